#pragma once
// Menu items named as the program's documentation names them ("IDM_OPEN"), with their help
// context numbers, so that tests find them and F1 explains them.

#include <QString>

class QAction;
class QFrame;
class QMenu;
class QMenuBar;
class QWidget;

namespace velnok {

// A drop-down menu on the bar; its item on the bar is returned through `item`.
QMenu* AddNamedMenu(QMenuBar* bar, const char* name, const QString& text, int help_context,
                    QAction** item);

// A command in a drop-down menu or, for commands on the bar itself, in the bar.
QAction* AddNamedCommand(QWidget* menu_or_bar, const char* name, const QString& text,
                         int help_context);

void AddNamedSeparator(QMenu* menu, const char* name);

// The rule "Line1" along the top of a window's client area, just under its menu bar; `width`
// in pixels (420 is 6300 twips).
QFrame* AddMenuRule(QWidget* client, int width = 420);

} // namespace velnok
