#include "shell/undo_actions.h"

#include "mission/app_state.h"
#include "mission/edit_journal.h"
#include "shell/menus.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>

namespace velnok {

namespace {

// An access key in a step's label would steal the item's own.
QString MenuText(const char* verb, const std::string& label) {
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
    // A modal box or a pending swap can come and go without the history changing; the items
    // look again when the window is blocked or let go, disabled or enabled, and when the menu
    // opens.
    connect(menu, &QMenu::aboutToShow, this, &UndoActions::Refresh);
    if (QWidget* owner = menu->parentWidget()) {
        owner_ = owner->window();
        owner_->installEventFilter(this);
    }
    listening_ = JournalSubscription(st_, [this](JournalChange) { Refresh(); });
    Refresh();
}

void UndoActions::ShareKeysWith(QLineEdit* box) {
    box->installEventFilter(this);
}

bool UndoActions::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::WindowBlocked:
    case QEvent::WindowUnblocked:
    case QEvent::WindowActivate:
    case QEvent::EnabledChange:
        if (watched == owner_)
            Refresh();
        break;
    case QEvent::ShortcutOverride:
        // Not taken by the box: the key goes on to the shortcuts of the window's items.
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            return !LeftToTheBox(box, *static_cast<QKeyEvent*>(event));
        break;
    default:
        break;
    }
    return false;
}

// Whether the box keeps the key: any key but undo and redo, and those while it has typing of
// its own to take back or replay.
bool UndoActions::LeftToTheBox(QLineEdit* box, const QKeyEvent& key) const {
    const QKeySequence pressed(key.keyCombination());
    if (IDM_UNDO->shortcuts().contains(pressed) || key.matches(QKeySequence::Undo))
        return box->isUndoAvailable();
    if (IDM_REDO->shortcuts().contains(pressed) || key.matches(QKeySequence::Redo))
        return box->isRedoAvailable();
    return true;
}

// A window disabled meanwhile, as the main window is while a swap is pending, takes no command.
bool UndoActions::Blocked() const {
    return st_.SwapMode || QApplication::activeModalWidget() != nullptr ||
           (owner_ && !owner_->isEnabled());
}

void UndoActions::Refresh() {
    const EditJournal& journal = st_.Journal();
    const bool blocked = Blocked();
    const bool can_undo = !blocked && journal.CanUndo();
    const bool can_redo = !blocked && journal.CanRedo();
    IDM_UNDO->setText(MenuText("&Undo", can_undo ? journal.UndoLabel() : std::string()));
    IDM_REDO->setText(MenuText("&Redo", can_redo ? journal.RedoLabel() : std::string()));
    IDM_UNDO->setEnabled(can_undo);
    IDM_REDO->setEnabled(can_redo);
}

} // namespace velnok
