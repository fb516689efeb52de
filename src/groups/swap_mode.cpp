// The swap mode of the Ships & Objects window: while the swap dialog is open, only the list
// being swapped, that dialog and this window accept input.

#include "groups/group_form.h"

#include "check/check_window.h"
#include "editors/object_dialog.h"
#include "editors/ship_dialog.h"
#include "groups/group_map.h"
#include "groups/swap_dialog.h"
#include "mission/app_state.h"
#include "mission/group_references.h"
#include "mission/group_texts.h"
#include "platform/window_platform.h"
#include "shell/undo_actions.h"
#include "summary/summary_dialog.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace velnok {

void group_form::StartSwap() {
    if (st_.SwapMode)
        return;
    const bool ships = st_.CurrentList == 1 && st_.ShipCount >= 2;
    const bool objects = st_.CurrentList == 2 && st_.ObjectCount >= 2;
    const int source = (ships ? st_.SelectedShip : st_.SelectedObject) + 1;
    if ((!ships && !objects) || source < 1 || source > (ships ? st_.ShipCount : st_.ObjectCount))
        return;
    Hourglass busy(platform_);
    swap_selection_ = CurrentSelection(st_);
    st_.SwapSource = static_cast<std::int16_t>(source);
    if (ships)
        st_.SwapShipBuffer = st_.ShipGroups[source];
    else
        st_.SwapObjectBuffer = st_.ObjectGroups[source];
    swap_list_ = ships ? 1 : 2;
    lockForSwap(true);
    st_.SwapMode = true;
    undo_->Refresh();
    swap_ = new swap_dialog(st_, platform_, *this);
    swap_->show();
}

void group_form::SwapPartnerClicked(int list) {
    if (!st_.SwapMode || list != swap_list_ || !swap_)
        return;
    Hourglass busy(platform_);
    if (!swap_->isVisible())
        swap_->show();
    if (list == 1) {
        const int k = List1->currentRow() + 1;
        if (k < 1 || k > st_.ShipCount)
            return;
        swap_->Label2->setText(QString::fromLatin1(ShipGroupTitle(k, st_.ShipGroups[k])));
        swap_->Label5->setText(KeepReferences() ? QString(kSwapReferenceNote) : ReminderText);
    } else {
        const int k = List2->currentRow() + 1;
        if (k < 1 || k > st_.ObjectCount)
            return;
        swap_->Label2->setText(QString::fromLatin1(ObjectGroupTitle(k, st_.ObjectGroups[k])));
    }
}

// Called once by the closing swap dialog, after OK, Cancel or its close command.
void group_form::EndSwap() {
    Hourglass busy(platform_);
    // Over before the windows take input again: the main window's Edit menu looks as they do.
    // A summary on the screen was rebuilt when the swap was recorded; Cancel changed nothing.
    st_.SwapMode = false;
    lockForSwap(false);
    swap_list_ = 0;
    undo_->Refresh();
    updateMoveCommands();
}

swap_dialog* group_form::SwapDialog() const {
    return swap_;
}

// Locking disables the other list and its label; unlocking enables both lists.
void group_form::lockForSwap(bool locked) {
    if (locked) {
        (swap_list_ == 1 ? Label2 : Label1)->setEnabled(false);
        (swap_list_ == 1 ? List2 : List1)->setEnabled(false);
    } else {
        for (QWidget* side : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(List1),
                              static_cast<QWidget*>(Label2), static_cast<QWidget*>(List2)})
            side->setEnabled(true);
    }
    IDM_E->setEnabled(!locked);
    if (locked) {
        IDM_MOVEUP->setEnabled(false);
        IDM_MOVEDOWN->setEnabled(false);
    }
    IDM_SUMMARY->setEnabled(!locked);
    IDM_CHECK->setEnabled(!locked);
    IDM_MAP->setEnabled(!locked);
    map_->SetLocked(locked);
    Button1->setEnabled(!locked);
    for (QWidget* window :
         {main_window_, static_cast<QWidget*>(ship_dialog_), static_cast<QWidget*>(object_dialog_),
          static_cast<QWidget*>(summary_), static_cast<QWidget*>(check_)})
        if (window)
            window->setEnabled(!locked);
}

} // namespace velnok
