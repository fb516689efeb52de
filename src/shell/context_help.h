#pragma once
// Help context numbers for F1. A widget's or action's number lives in its "helpContext"
// property; F1 asks the help engine for the topic of the highlighted menu item, else the
// focused control (or the nearest container that has a number), else the window.

class QObject;
class QWidget;

namespace velnok {

class Platform;

void SetHelpContext(QObject* object, int context);
int HelpContextOf(const QObject* object); // 0 when it has none

// The context F1 asks for in `window` right now.
int CurrentHelpContext(QWidget* window);

// Makes F1 work in `window` and in every menu it owns.
void InstallContextHelp(QWidget* window, Platform& platform);

} // namespace velnok
