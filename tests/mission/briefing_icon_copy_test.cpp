// The icons made again from the mission's groups: what the copy says it changes, and that after
// it the icons and the first two sets are the mission's, with no event naming a removed icon.

#include "mission/briefing_icon_copy.h"
#include "mission/new_briefing.h"
#include "support/mission_fixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace velnok {
namespace {

// Builds a briefing from a small mission as the standard, then edits a copy of it in a different
// way for each table row. IconCopyChangesFor has to be asked before CopyIconsFromMission runs,
// because it compares the edited briefing with the mission. After the copy, the icons and sets
// must equal the standard and a second query must come back empty.
TEST(BriefingIconCopy, SaysWhatChangesAndLeavesTheMissionsIcons) {
    AppState st;
    testing::NewGroupsMission(st, 3, 1);
    st.ShipGroups[2].waypoint_x[0] = 480;
    const Briefing fresh = NewBriefing(st);
    ASSERT_EQ(fresh.icons.size(), 4u);
    const struct {
        const char* name;
        std::function<void(Briefing&)> change;
        // Icon indices as the copy will treat them, not as the edit did: deleting icon 3 puts 3 in
        // added, since the copy brings it back.
        std::vector<int> added, removed, changed;
        std::vector<EventPlace> dropped;
    } cases[] = {
        {"as made", [](Briefing&) {}, {}, {}, {}, {}},
        {"an icon fewer", [](Briefing& b) { DeleteIcon(b, 3); }, {3}, {}, {}, {}},
        {"two icons more, one tagged",
         [](Briefing& b) {
             AddIcon(b, 4, {});
             AddIcon(b, 5, {});
             // Names icon 5, which the copy removes, so this event is dropped. It lands at index 2
             // of page 0, hence {0, 2}; the next one names icon 1 and stays.
             b.pages[0].events.push_back({8, 22, {5}});
             b.pages[0].events.push_back({9, 23, {1}});
         },
         {},
         {4, 5},
         {},
         {{0, 2}}},
        {"a designation", [](Briefing& b) { b.icons[1].designation[0] = 'Z'; }, {}, {}, {1}, {}},
        {"a point in set 1", [](Briefing& b) { b.coordinate_sets[1][2].y = 7; }, {}, {}, {2}, {}},
        {"a point in set 0", [](Briefing& b) { b.coordinate_sets[0][0].z = 7; }, {}, {}, {0}, {}},
        {"a point in a third set",
         [](Briefing& b) {
             // Sets from index 2 on are not compared with the mission, so the moved point is
             // expected in no list.
             b.coordinate_sets.push_back(b.coordinate_sets[1]);
             b.coordinate_sets[2][0].x = 99;
         },
         {},
         {},
         {},
         {}},
        {"no sets at all",
         [](Briefing& b) { b.coordinate_sets.clear(); },
         {},
         {},
         {0, 1, 2, 3},
         {}},
    };
    for (const auto& c : cases) {
        Briefing b = fresh;
        // Marks icon 0 before the edit, so the check after the copy can tell kept extra data from
        // data made afresh.
        b.icon_extra[0][5] = 0x5A;
        c.change(b);
        const IconCopyChanges changes = IconCopyChangesFor(b, st);
        EXPECT_EQ(changes.added, c.added) << c.name;
        EXPECT_EQ(changes.removed, c.removed) << c.name;
        EXPECT_EQ(changes.changed, c.changed) << c.name;
        EXPECT_EQ(changes.dropped, c.dropped) << c.name;

        const Briefing was = b;
        CopyIconsFromMission(b, st);
        EXPECT_EQ(b.icons, fresh.icons) << c.name;
        // Stops the test before the indexing below; the row without sets relies on the copy to
        // create both.
        ASSERT_GE(b.coordinate_sets.size(), 2u) << c.name;
        EXPECT_EQ(b.coordinate_sets[0], fresh.coordinate_sets[0]) << c.name;
        EXPECT_EQ(b.coordinate_sets[1], fresh.coordinate_sets[1]) << c.name;
        for (std::size_t set = 2; set < b.coordinate_sets.size(); ++set)
            EXPECT_EQ(b.coordinate_sets[set][0], was.coordinate_sets[set][0])
                << c.name << ": a later set keeps its points";
        EXPECT_EQ(b.icon_extra.size(), fresh.icons.size()) << c.name;
        EXPECT_EQ(b.icon_extra[0][5], 0x5A) << c.name << ": a kept icon keeps its extra data";
        for (const auto& page : b.pages)
            for (const auto& e : page.events) {
                // The type is tested first because other events may have no parameters, or ones
                // that are not icon indices.
                if (NamesIcon(e)) {
                    EXPECT_LT(e.params[0], 4) << c.name;
                }
            }
        EXPECT_TRUE(IconCopyChangesFor(b, st).empty()) << c.name;
        EXPECT_EQ(b.pages[0].events.size(), was.pages[0].events.size() - c.dropped.size())
            << c.name << ": only the events of removed icons go";
    }
}

} // namespace
} // namespace velnok
