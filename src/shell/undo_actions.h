#pragma once
// The "&Undo" and "&Redo" items of a window's Edit menu. They follow the edit history: their
// texts name the step ("&Undo Delete ShipGroup 2"), and they are disabled with the plain texts
// when there is nothing to undo or redo, while a swap is pending and while a modal box is open.

#include "mission/edit_journal.h"

#include <QObject>

class QAction;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QWidget;

namespace velnok {

struct AppState;

class UndoActions : public QObject {
public:
    // Adds both items to the top of `menu`, followed by a separator when it holds more.
    UndoActions(AppState& st, QMenu* menu, int undo_help, int redo_help);

    // Brings texts and enabled states up to date with the history and the program's state.
    void Refresh();
    // The undo and redo keys in `box` take back and replay its typing while it has some; once
    // it has none left they reach these items, so that the box holding the focus does not
    // swallow them.
    void ShareKeysWith(QLineEdit* box);

    QAction* IDM_UNDO = nullptr;
    QAction* IDM_REDO = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Blocked() const;
    bool LeftToTheBox(QLineEdit* box, const QKeyEvent& key) const;

    AppState& st_;
    QWidget* owner_ = nullptr; // the window whose menu holds the items
    JournalSubscription listening_;
};

} // namespace velnok
