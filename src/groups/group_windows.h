#pragma once
// The Ships & Objects window as the main window opens and closes it: at most one exists.

#include "shell/main_window.h"

#include <QPointer>

namespace velnok {

struct AppState;
class WindowPlatform;
class group_form;

class GroupWindows : public GroupForms {
public:
    GroupWindows(AppState& st, WindowPlatform& platform, QWidget* main_window)
        : st_(st), platform_(platform), main_window_(main_window) {}

    void Show() override;
    void Close() override;
    void ShowCheck() override;
    // The open window, or nullptr.
    group_form* form() const;
    // Where the mission check's briefing findings open.
    void SetBriefingForms(BriefingForms* forms);

private:
    AppState& st_;
    WindowPlatform& platform_;
    QWidget* main_window_;
    QPointer<group_form> form_;
    BriefingForms* briefing_forms_ = nullptr;
};

} // namespace velnok
