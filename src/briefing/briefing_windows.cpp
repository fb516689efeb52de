/*
 * Keeps a single briefing window, made by the first Show with a mission present and only brought
 * to the front by later ones. ShowEvent goes through Show, so it makes the window too where
 * needed.
 */
#include "briefing/briefing_windows.h"

#include "briefing/briefing_window.h"
#include "mission/app_state.h"
#include "platform/window_platform.h"

namespace velnok {

BriefingWindows::~BriefingWindows() {
    delete window_.data();
}

void BriefingWindows::Show() {
    if (!st_.MissionPresent)
        return;
    Hourglass busy(platform_);
    // The QPointer turns null when the window is deleted, so the next Show makes another.
    if (!window_)
        window_ = new briefing_window(st_, platform_, new_briefing_);
    if (window_->isMinimized())
        window_->showNormal();
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void BriefingWindows::ShowEvent(int page, int event) {
    Show();
    if (window_)
        window_->ShowEvent(page, event);
}

void BriefingWindows::Close() {
    if (window_)
        window_->close();
}

void BriefingWindows::SetNewBriefing(std::function<void()> make) {
    // Passed on by value when a window is made: an open window keeps the one it got.
    new_briefing_ = std::move(make);
}

briefing_window* BriefingWindows::window() const {
    return window_;
}

} // namespace velnok
