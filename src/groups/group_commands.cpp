// The Edit commands of the Ships & Objects window: New, Copy, Paste and Delete.

#include "groups/group_form.h"

#include "editors/object_dialog.h"
#include "editors/ship_dialog.h"
#include "mission/app_state.h"
#include "mission/group_moves.h"
#include "mission/group_references.h"
#include "mission/group_texts.h"
#include "platform/window_platform.h"
#include "summary/summary_dialog.h"
#include "version/version_info.h"

#include <QAction>

#include <algorithm>
#include <string>

namespace velnok {

namespace {

// Numbers of the button preselected in a question: OK for Copy and Paste, Cancel for New and
// Delete.
constexpr int kOkDefault = 1, kCancelDefault = 2;

// The name of a step in the edit history: "Delete ShipGroup 2".
std::string StepLabel(const char* verb, const char* kind, int k) {
    return std::string(verb) + " " + kind + " " + std::to_string(k);
}

} // namespace

// The questions name groups by their designations, which are Latin-1 in the file.
bool group_form::confirm(const std::string& question, int default_button) {
    // fromLatin1 followed by toStdString turns the one-byte characters into UTF-8: the byte E9 in
    // a designation becomes C3 A9.
    const MessageRequest request{QString::fromLatin1(question).toStdString(), Buttons::OkCancel,
                                 Icon::Question, default_button, version::kProductName};
    return platform_.MessageBox(request) == Answer::Ok;
}

// The upper limits are tested here and not again in InsertShipGroup or InsertObjectGroup, so those
// two must not be called with a full list. With no current list, or during a swap, nothing
// happens.
void group_form::newClicked() {
    if (st_.SwapMode)
        return;
    if (st_.CurrentList == 1 && st_.ShipCount < kMaxShipGroups)
        InsertShipGroup();
    else if (st_.CurrentList == 2 && st_.ObjectCount < kMaxObjectGroups)
        InsertObjectGroup();
}

// The limits differ by kind: the last ShipGroup cannot be deleted, while the object list may
// become empty.
void group_form::deleteClicked() {
    if (st_.SwapMode)
        return;
    if (st_.CurrentList == 1 && st_.ShipCount > 1)
        DeleteShipGroup();
    else if (st_.CurrentList == 2 && st_.ObjectCount > 0)
        DeleteObjectGroup();
}

// ---- New ----

void group_form::InsertShipGroup() {
    // Taken before anything changes, because refilling and selecting below overwrite the selection
    // that the history step has to carry.
    const ListSelection before = CurrentSelection(st_);
    // Rows count from 0 and groups from 1, so row + 2 is the place just after the selected group.
    // With 5 groups, row 2 (group 3) gives 4, row 4 gives 6, which appends, and no selection (-1)
    // gives 1.
    const int k = std::clamp(st_.SelectedShip + 2, 1, st_.ShipCount + 1);
    // Read once, so that the note in the question and the step after the insertion agree.
    const bool follow = KeepReferences();
    if (!confirm(follow ? AddShipGroupQuestion(k, InsertReferenceNote(st_, k - 1))
                        : AddShipGroupQuestion(k),
                 kCancelDefault))
        return;
    Hourglass busy(platform_);
    // The reference step needs the number of groups from before the insertion, together with the
    // zero-based number k - 1.
    const int count = st_.ShipCount;
    InsertShipRecord(st_, k);
    if (follow)
        FollowInsertedShip(st_, k - 1, count);
    FillShipList();
    // Must follow the refill: it reads the list's current row back into SelectedShip and enables
    // the Edit commands for the new count.
    SelectShipList();
    ShipDialog()->Form_Activate();
    // Comes last, when records, rows and selection agree; the refreshRows that follows a recorded
    // step then finds nothing to change.
    st_.Journal().Record(StepLabel("New", "ShipGroup", k), before);
}

void group_form::InsertObjectGroup() {
    const ListSelection before = CurrentSelection(st_);
    const int k =
        st_.ObjectCount == 0 ? 1 : std::clamp(st_.SelectedObject + 2, 1, st_.ObjectCount + 1);
    // Unlike a ship insertion, no reference note is shown and no reference step follows.
    if (!confirm(AddObjectGroupQuestion(k), kCancelDefault))
        return;
    Hourglass busy(platform_);
    InsertObjectRecord(st_, k);
    FillObjectList();
    SelectObjectList();
    object_dialog* dialog = ObjectDialog();
    if (dialog->isMinimized())
        dialog->ForgetShownGroup(); // refilled when restored
    else
        dialog->Form_Activate();
    st_.Journal().Record(StepLabel("New", "ObjectGroup", k), before);
}

// ---- Copy and Paste ----

void group_form::CopyGroup() {
    if (st_.SwapMode)
        return;
    if (st_.CurrentList == 1 && st_.ShipCount > 0) {
        const int k = st_.SelectedShip + 1;
        // The range test must stand before the question, which indexes the array: with no row
        // selected SelectedShip is -1 and k is 0.
        if (k < 1 || k > st_.ShipCount ||
            !confirm(CopyShipGroupQuestion(k, st_.ShipGroups[k]), kOkDefault))
            return;
        Hourglass busy(platform_);
        st_.ShipClipboard = st_.ShipGroups[k];
        st_.ShipClipboardFull = true;
        // Run again after the flag is set, since this is what enables Paste. The mission itself is
        // unchanged, so no history step is recorded.
        SelectShipList();
    } else if (st_.CurrentList == 2 && st_.ObjectCount > 0) {
        const int k = st_.SelectedObject + 1;
        if (k < 1 || k > st_.ObjectCount ||
            !confirm(CopyObjectGroupQuestion(k, st_.ObjectGroups[k]), kOkDefault))
            return;
        Hourglass busy(platform_);
        st_.ObjectClipboard = st_.ObjectGroups[k];
        st_.ObjectClipboardFull = true;
        SelectObjectList();
    }
}

// The whole record is overwritten: the player mark and the stored group numbers too.
void group_form::PasteGroup() {
    if (st_.SwapMode)
        return;
    const ListSelection before = CurrentSelection(st_);
    if (st_.CurrentList == 1 && st_.ShipClipboardFull) {
        const int k = st_.SelectedShip + 1;
        if (k < 1 || k > st_.ShipCount ||
            !confirm(PasteShipGroupQuestion(st_.ShipClipboard, k, st_.ShipGroups[k]), kOkDefault))
            return;
        Hourglass busy(platform_);
        // The number of groups and their order stay the same, so no reference step is needed. The
        // clipboard stays full and can be pasted again.
        st_.ShipGroups[k] = st_.ShipClipboard;
        FillShipList();
        SelectShipList();
        ShipDialog()->Form_Activate();
        st_.Journal().Record(StepLabel("Paste", "ShipGroup", k), before);
    } else if (st_.CurrentList == 2 && st_.ObjectClipboardFull) {
        const int k = st_.SelectedObject + 1;
        if (k < 1 || k > st_.ObjectCount ||
            !confirm(PasteObjectGroupQuestion(st_.ObjectClipboard, k, st_.ObjectGroups[k]),
                     kOkDefault))
            return;
        Hourglass busy(platform_);
        st_.ObjectGroups[k] = st_.ObjectClipboard;
        FillObjectList();
        SelectObjectList();
        ObjectDialog()->Form_Activate();
        st_.Journal().Record(StepLabel("Paste", "ObjectGroup", k), before);
    }
}

// ---- Delete ----

void group_form::DeleteShipGroup() {
    const ListSelection before = CurrentSelection(st_);
    const int k = st_.SelectedShip + 1;
    if (st_.ShipCount <= 1 || k < 1 || k > st_.ShipCount)
        return;
    const bool follow = KeepReferences();
    // Built before the deletion, while record k and the references to it can still be read.
    const std::string question =
        follow ? DeleteShipGroupQuestion(k, st_.ShipGroups[k], DeleteReferenceNote(st_, k - 1))
               : DeleteShipGroupQuestion(k, st_.ShipGroups[k]);
    if (!confirm(question, kCancelDefault))
        return;
    Hourglass busy(platform_);
    // As for an insertion, the count from before the change: deleting group 3 of 5 passes 2 and 5
    // to FollowDeletedShip.
    const int count = st_.ShipCount;
    DeleteShipRecord(st_, k);
    if (follow)
        FollowDeletedShip(st_, k - 1, count);
    FillShipList();
    SelectShipList();
    ship_dialog* dialog = ShipDialog();
    if (dialog->isMinimized()) {
        // SelectShipList has already updated SelectedShip, so the caption names the group now
        // selected and not the deleted one.
        dialog->SetCaptionFor(st_.SelectedShip + 1);
        dialog->ForgetShownGroup(); // refilled when restored
    } else {
        dialog->Form_Activate();
    }
    st_.Journal().Record(StepLabel("Delete", "ShipGroup", k), before);
}

void group_form::DeleteObjectGroup() {
    const ListSelection before = CurrentSelection(st_);
    const int k = st_.SelectedObject + 1;
    if (k < 1 || k > st_.ObjectCount ||
        !confirm(DeleteObjectGroupQuestion(k, st_.ObjectGroups[k]), kCancelDefault))
        return;
    Hourglass busy(platform_);
    DeleteObjectRecord(st_, k);
    FillObjectList();
    SelectObjectList();
    // Recorded ahead of the early return below, so that deleting the last ObjectGroup enters the
    // history too.
    st_.Journal().Record(StepLabel("Delete", "ObjectGroup", k), before);
    if (st_.ObjectCount == 0) {
        // Tests the member instead of calling ObjectDialog(), which would create a dialog only to
        // close it.
        if (object_dialog_)
            object_dialog_->close(); // nothing left to show; loaded again when needed
        return;
    }
    object_dialog* dialog = ObjectDialog();
    if (dialog->isMinimized())
        dialog->ForgetShownGroup();
    else
        dialog->Form_Activate();
}

} // namespace velnok
