#include "shell/undo_actions.h"

#include "mission/app_state.h"
#include "mission/edit_journal.h"
#include "shell/menus.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>

namespace velnok {

namespace {

// An access key in a step's label would steal the item's own.
QString MenuText(const char* verb, std::string_view label) {
    QString text = QString::fromLatin1(verb);
    if (!label.empty())
        text += " " + QString::fromLatin1(label.data(), qsizetype(label.size())).replace("&", "&&");
    return text;
}

} // namespace

UndoActions::UndoActions(AppState& st, QMenu* menu, int undo_help, int redo_help)
    : QObject(menu), st_(st) {
    QAction* first = menu->actions().value(0);
    IDM_UNDO = AddNamedCommand(menu, "IDM_UNDO", "&Undo", undo_help);
    IDM_REDO = AddNamedCommand(menu, "IDM_REDO", "&Redo", redo_help);
    IDM_UNDO->setShortcut(QKeySequence::Undo);
    IDM_REDO->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // Text boxes keep Ctrl+Z for their own typing: Qt gives the key to the focused box first.
    // Above other commands, a separator parts the two from them.
    if (first) {
        QAction* separator = new QAction(menu);
        separator->setSeparator(true);
        separator->setObjectName("s_undo");
        menu->removeAction(IDM_UNDO);
        menu->removeAction(IDM_REDO);
        menu->insertActions(first, {IDM_UNDO, IDM_REDO, separator});
    }
    connect(IDM_UNDO, &QAction::triggered, this, [this] {
        if (!Blocked())
            st_.Journal().Undo();
    });
    connect(IDM_REDO, &QAction::triggered, this, [this] {
        if (!Blocked())
            st_.Journal().Redo();
    });
    // A modal box can come and go without the history changing; the items look again when
    // the window is blocked or let go, and when the menu opens.
    connect(menu, &QMenu::aboutToShow, this, &UndoActions::Refresh);
    if (QWidget* owner = menu->parentWidget())
        owner->window()->installEventFilter(this);
    listening_ = JournalSubscription(st_, [this](JournalChange) { Refresh(); });
    Refresh();
}

bool UndoActions::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::WindowBlocked:
    case QEvent::WindowUnblocked:
    case QEvent::WindowActivate:
        Refresh();
        break;
    default:
        break;
    }
    return false;
}

bool UndoActions::Blocked() const {
    return st_.SwapMode || QApplication::activeModalWidget() != nullptr;
}

void UndoActions::Refresh() {
    const EditJournal& journal = st_.Journal();
    const bool blocked = Blocked();
    const bool can_undo = !blocked && journal.CanUndo();
    const bool can_redo = !blocked && journal.CanRedo();
    IDM_UNDO->setText(MenuText("&Undo", can_undo ? journal.UndoLabel() : std::string_view()));
    IDM_REDO->setText(MenuText("&Redo", can_redo ? journal.RedoLabel() : std::string_view()));
    IDM_UNDO->setEnabled(can_undo);
    IDM_REDO->setEnabled(can_redo);
}

} // namespace velnok
