#pragma once
// The briefing window as the main window opens and closes it; it lives above the main window,
// which reaches it only through this.

namespace velnok {

class BriefingForms {
public:
    virtual ~BriefingForms() = default;
    virtual void Show() = 0;  // show modeless, in the normal state, in front
    virtual void Close() = 0; // close it, if open
    // Show it at event `event` of page `page` (both from 0), as a finding of the check names.
    virtual void ShowEvent(int page, int event) = 0;
};

} // namespace velnok
