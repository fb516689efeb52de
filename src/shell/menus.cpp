#include "shell/menus.h"

#include "shell/context_help.h"
#include "shell/twips.h"

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>

namespace velnok {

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
