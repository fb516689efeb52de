#pragma once
// The real main window with the briefing window it opens, a mission open and a briefing built
// in code put beside it.

#include "briefing/briefing_view.h"
#include "briefing/briefing_window.h"
#include "briefing/briefing_windows.h"
#include "support/briefing_samples.h"
#include "support/main_window_fixture.h"

#include <optional>

namespace velnok::testing {

class BriefingWindowFixture : public MainWindowFixture {
protected:
    std::optional<BriefingWindows> briefings;
    int new_briefings = 0; // how often "&New Briefing" reached the command behind it

    void SetUp() override {
        MainWindowFixture::SetUp();
        briefings.emplace(st, platform);
        briefings->SetNewBriefing([this] {
            ++new_briefings;
            st.MissionBriefing = CrowdedBriefing();
        });
        w->SetBriefingForms(&*briefings);
        groups->SetBriefingForms(&*briefings); // as the program wires the mission check
    }
    void TearDown() override {
        MainWindowFixture::TearDown();
        briefings.reset();
    }
    // Opens m.XWI with `briefing` beside it, then the briefing window from the menu bar.
    briefing_window* Open(std::optional<Briefing> briefing = CrowdedBriefing()) {
        OpenFile("m.XWI", 3, 2);
        st.MissionBriefing = std::move(briefing);
        w->IDM_BRIEFING->trigger();
        briefing_window* window = briefings->window();
        if (window) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        }
        return window;
    }
};

} // namespace velnok::testing
