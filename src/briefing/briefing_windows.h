#pragma once
// The briefing window as the main window opens it: at most one exists, and it closes with the
// mission.

#include "shell/briefing_forms.h"

#include <QPointer>

#include <functional>

namespace velnok {

struct AppState;
class WindowPlatform;
class briefing_window;

class BriefingWindows : public BriefingForms {
public:
    BriefingWindows(AppState& st, WindowPlatform& platform) : st_(st), platform_(platform) {}
    ~BriefingWindows() override;

    void Show() override;
    void Close() override;
    void ShowEvent(int page, int event) override;
    // What "&New Briefing" does: make the mission a new briefing, as one step of its history.
    // Until it is set the command is greyed.
    void SetNewBriefing(std::function<void()> make);
    // The open window, or nullptr.
    briefing_window* window() const;

private:
    AppState& st_;
    WindowPlatform& platform_;
    std::function<void()> new_briefing_;
    QPointer<briefing_window> window_;
};

} // namespace velnok
