/*
 * Creates named menu items with their help numbers, and a menu bar that repaints a title in place
 * when only its enabled state changes. actionEvent compares each changed action with the look
 * stored for it; if they match, it skips the base class and queues repaintChangedTitles, which
 * updates the titles whose state differs from what paintEvent last drew.
 */
#include "shell/menus.h"

#include "shell/context_help.h"
#include "shell/twips.h"

#include <QAction>
#include <QActionEvent>
#include <QFrame>
#include <QIcon>
#include <QMenu>
#include <QMetaObject>
#include <QPaintEvent>

namespace velnok {

// Leaves out the enabled state on purpose: that is how enabling or disabling compares as equal.
// The icon is compared by cache key because QIcon has no equality operator.
MenuBar::Look MenuBar::lookOf(const QAction* action) {
    return {action->text(),      action->icon().cacheKey(),
            action->isVisible(), action->isSeparator(),
            action->font(),      action->menu()};
}

// Only the command's state changed, so its title stays where it is. A native bar mirrors
// every change itself, and QMenuBar's own layout also takes the highlight off a highlighted
// title: those changes take the usual way.
bool MenuBar::keepsItsLayout(const QAction* action) const {
    if (isNativeMenuBar() || activeAction() != nullptr)
        return false;
    const auto known = looks_.constFind(action);
    return known != looks_.cend() && *known == lookOf(action);
}

void MenuBar::actionEvent(QActionEvent* event) {
    QAction* action = event->action();
    if (event->type() == QEvent::ActionChanged && keepsItsLayout(action)) {
        // Looked at once the program is idle, after whatever else the command changes.
        if (!repaint_pending_) {
            // One call serves a whole batch: when SetMissionMenus disables two titles on the bar,
            // the second finds the flag set.
            repaint_pending_ = true;
            QMetaObject::invokeMethod(
                this, [this] { repaintChangedTitles(); }, Qt::QueuedConnection);
        }
        return;
    }
    if (event->type() == QEvent::ActionRemoved) {
        // The keys are bare pointers; a later action at the same address must not match an old
        // entry.
        looks_.remove(action);
        drawn_enabled_.remove(action);
    } else {
        looks_.insert(action, lookOf(action));
    }
    QMenuBar::actionEvent(event);
}

void MenuBar::repaintChangedTitles() {
    repaint_pending_ = false;
    for (QAction* action : actions()) {
        const auto drawn = drawn_enabled_.constFind(action);
        // A title switched off and on again before this runs matches what was drawn and is not
        // repainted.
        if (drawn != drawn_enabled_.cend() && *drawn != action->isEnabled())
            update(actionGeometry(action));
    }
}

void MenuBar::paintEvent(QPaintEvent* event) {
    QMenuBar::paintEvent(event);
    // Titles outside the painted region still show their old state, so their entries stay.
    for (QAction* action : actions())
        if (event->region().intersects(actionGeometry(action)))
            drawn_enabled_.insert(action, action->isEnabled());
}

QMenu* AddNamedMenu(QMenuBar* bar, const char* name, const QString& text, int help_context,
                    QAction** item) {
    QMenu* menu = bar->addMenu(text);
    menu->setObjectName(name);
    *item = menu->menuAction();
    (*item)->setObjectName(name);
    SetHelpContext(*item, help_context);
    return menu;
}

QAction* AddNamedCommand(QWidget* menu_or_bar, const char* name, const QString& text,
                         int help_context) {
    // addAction does not take ownership, so the parent given here is what deletes the action.
    auto* action = new QAction(text, menu_or_bar);
    action->setObjectName(name);
    SetHelpContext(action, help_context);
    menu_or_bar->addAction(action);
    return action;
}

void AddNamedSeparator(QMenu* menu, const char* name) {
    menu->addSeparator()->setObjectName(name);
}

QFrame* AddMenuRule(QWidget* client, int width) {
    auto* rule = new QFrame(client);
    rule->setObjectName("Line1");
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(0, 0, width, 2);
    return rule;
}

} // namespace velnok
