/*
 * Creates the Ships & Objects window on demand, and anew once the old one is destroyed and the
 * QPointer reads null.
 */
#include "groups/group_windows.h"

#include "groups/group_form.h"

namespace velnok {

void GroupWindows::Show() {
    if (!form_) {
        form_ = new group_form(st_, platform_, main_window_);
        form_->SetBriefingForms(briefing_forms_);
        form_->Load();
    }
    form_->ShowGroupList();
}

void GroupWindows::ShowCheck() {
    Show();
    form_->ShowMissionCheck();
}

group_form* GroupWindows::form() const {
    return form_;
}

// Kept as well as passed on, so that a window created later gets it too.
void GroupWindows::SetBriefingForms(BriefingForms* forms) {
    briefing_forms_ = forms;
    if (form_)
        form_->SetBriefingForms(forms);
}

void GroupWindows::Close() {
    if (form_)
        form_->close();
}

} // namespace velnok
