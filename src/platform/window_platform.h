#pragma once
// The platform as the windows see it: the toolkit-free operations plus those on windows.

#include "platform/platform.h"

class QDialog;
class QString;
class QWidget;

namespace velnok {

class WindowPlatform : public Platform {
public:
    // Shows `dialog` modally and returns once it has closed. The dialog is released on close.
    virtual void ShowModal(QDialog& dialog) = 0;
    // Prints the image of `window` (never shown) on one page of the default printer, as one
    // job called `title`.
    virtual void PrintWindow(QWidget& window, const QString& title) = 0;
};

} // namespace velnok
