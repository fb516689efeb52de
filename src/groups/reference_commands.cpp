// The Ships & Objects window's Keep References option and its Move Up and Move Down commands.

#include "groups/group_form.h"

#include "editors/object_dialog.h"
#include "editors/ship_dialog.h"
#include "mission/app_state.h"
#include "mission/edit_journal.h"
#include "mission/group_references.h"
#include "platform/program_settings.h"
#include "platform/window_platform.h"
#include "shell/help_topics.h"
#include "shell/menus.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>

#include <utility>

namespace velnok {

namespace {

constexpr const char* kKeepReferencesKey = "groups/keepReferences";

} // namespace

void group_form::createReferenceCommands(QMenu* edit) {
    IDM_MOVEUP = AddNamedCommand(edit, "IDM_MOVEUP", "Mo&ve Up", help::kMoveUpDown);
    IDM_MOVEDOWN = AddNamedCommand(edit, "IDM_MOVEDOWN", "Move Do&wn", help::kMoveUpDown);
    AddNamedSeparator(edit, "s2");
    IDM_KEEPREFS = AddNamedCommand(edit, "IDM_KEEPREFS", "&Keep References", help::kKeepReferences);
    IDM_MOVEUP->setShortcut(QKeySequence("Ctrl+Up"));
    IDM_MOVEDOWN->setShortcut(QKeySequence("Ctrl+Down"));
    IDM_KEEPREFS->setCheckable(true);
    // The stored choice is restored before `toggled` is connected, so opening the window does not
    // write the setting back. With nothing stored, the option starts unchecked.
    IDM_KEEPREFS->setChecked(ProgramSettings()->value(kKeepReferencesKey, false).toBool());

    connect(IDM_MOVEUP, &QAction::triggered, this, [this] { MoveGroup(-1); });
    connect(IDM_MOVEDOWN, &QAction::triggered, this, [this] { MoveGroup(+1); });
    connect(IDM_KEEPREFS, &QAction::toggled, this,
            [](bool on) { ProgramSettings()->setValue(kKeepReferencesKey, on); });
}

bool group_form::KeepReferences() const {
    return IDM_KEEPREFS->isChecked();
}

// A neighbour in the current list; the moves wait while a swap is pending, as the menu does.
void group_form::updateMoveCommands() {
    const bool ships = st_.CurrentList == 1;
    const int n = ships ? st_.ShipCount : st_.ObjectCount;
    const int row = ships ? st_.SelectedShip : st_.SelectedObject;
    // Row -1, no selection, turns both commands off. With three groups, row 0 allows only Down,
    // row 1 both and row 2 only Up; a single group allows neither.
    const bool free = !st_.SwapMode && row >= 0 && row < n;
    IDM_MOVEUP->setEnabled(free && row > 0);
    IDM_MOVEDOWN->setEnabled(free && row < n - 1);
}

// Rows count from 0 but group numbers from 1: with SelectedShip 2 and step -1, k is 3 and d is 2,
// so groups 3 and 2 trade places and SelectedShip becomes 1. At either end of the list d falls out
// of range and nothing changes or is recorded.
void group_form::MoveGroup(int step) {
    if (st_.SwapMode || (step != -1 && step != 1))
        return;
    // Taken before the selection moves, because the journal entry needs the one the command
    // started from.
    const ListSelection before = CurrentSelection(st_);
    const char* way = step < 0 ? " Up" : " Down";
    if (st_.CurrentList == 1) {
        const int k = st_.SelectedShip + 1, d = k + step;
        if (k < 1 || k > st_.ShipCount || d < 1 || d > st_.ShipCount)
            return;
        Hourglass busy(platform_);
        std::swap(st_.ShipGroups[k], st_.ShipGroups[d]);
        // References are to ShipGroup numbers, so only this branch has any to follow. The call
        // takes rows counted from 0, hence the - 1.
        if (KeepReferences())
            FollowSwappedShips(st_, k - 1, d - 1, st_.ShipCount);
        // The selection goes with the moved group, so repeating the command carries the same group
        // further.
        st_.SelectedShip = static_cast<std::int16_t>(d - 1);
        FillShipList();
        SelectShipList();
        ShipDialog()->Form_Activate();
        // Recorded last, with records, references and selection already in their new state. The
        // name uses the number the group had before the move.
        st_.Journal().Record("Move ShipGroup " + std::to_string(k) + way, before);
    } else if (st_.CurrentList == 2) {
        const int k = st_.SelectedObject + 1, d = k + step;
        if (k < 1 || k > st_.ObjectCount || d < 1 || d > st_.ObjectCount)
            return;
        Hourglass busy(platform_);
        std::swap(st_.ObjectGroups[k], st_.ObjectGroups[d]);
        st_.SelectedObject = static_cast<std::int16_t>(d - 1);
        FillObjectList();
        SelectObjectList();
        ObjectDialog()->Form_Activate();
        st_.Journal().Record("Move ObjectGroup " + std::to_string(k) + way, before);
    }
}

} // namespace velnok
