#pragma once
// The "&Undo" and "&Redo" items of a window's Edit menu. They follow the edit history: their
// texts name the step ("&Undo Delete ShipGroup 2"), and they are disabled with the plain texts
// when there is nothing to undo or redo, while a swap is pending and while a modal box is open.

#include "mission/edit_journal.h"

#include <QObject>

class QAction;
class QMenu;

namespace velnok {

struct AppState;

class UndoActions : public QObject {
public:
    // Adds both items to the top of `menu`, followed by a separator when it holds more.
    UndoActions(AppState& st, QMenu* menu, int undo_help, int redo_help);

    // Brings texts and enabled states up to date with the history and the program's state.
    void Refresh();

    QAction* IDM_UNDO = nullptr;
    QAction* IDM_REDO = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Blocked() const;

    AppState& st_;
    JournalSubscription listening_;
};

} // namespace velnok
