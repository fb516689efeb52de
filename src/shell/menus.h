#pragma once
// Menu items named as the program's documentation names them ("IDM_OPEN"), with their help
// context numbers, so that tests find them and F1 explains them.

#include <QFont>
#include <QHash>
#include <QMenuBar>
#include <QString>

class QAction;
class QActionEvent;
class QPaintEvent;
class QFrame;
class QMenu;
class QWidget;

namespace velnok {

// A menu bar that does not lay its titles out again when a command is only enabled or
// disabled, and repaints such a title only if it then looks other than it was drawn. QMenuBar
// measures every title anew on any change to any of its commands, has the window lay itself
// out again and repaints the title, though greying one moves nothing; and File > Open greys
// two titles and restores them before anything is drawn.
class MenuBar : public QMenuBar {
public:
    explicit MenuBar(QWidget* parent = nullptr) : QMenuBar(parent) {}

protected:
    void actionEvent(QActionEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // What the bar's layout of a title depends on.
    struct Look {
        QString text;
        qint64 icon = 0;
        bool visible = true;
        bool separator = false;
        QFont font;
        QMenu* menu = nullptr;
        bool operator==(const Look&) const = default;
    };
    static Look lookOf(const QAction* action);
    bool keepsItsLayout(const QAction* action) const;
    void repaintChangedTitles();

    QHash<const QAction*, Look> looks_;
    QHash<const QAction*, bool> drawn_enabled_; // as each title was last drawn
    bool repaint_pending_ = false;
};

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
