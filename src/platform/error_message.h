#pragma once
// How a window tells the user that something failed: one message with the critical icon, an
// OK button and the program's title.

#include <QString>

namespace velnok {

class Platform;

void ShowErrorMessage(Platform& platform, const QString& text);

} // namespace velnok
