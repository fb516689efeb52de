// The briefing a mission starts from: one icon per group at its initial point, the usual
// settings, one map page, the mission's header.

#include "mission/briefing_check.h"
#include "mission/briefing_file.h"
#include "mission/code_tables.h"
#include "mission/new_briefing.h"
#include "mission/xwi_file.h"

#include <gtest/gtest.h>

namespace velnok {
namespace {

// Two ShipGroups (the second a B-W) and three ObjectGroups, each with its own values.
AppState Mission() {
    AppState st;
    st.format_id = 2;
    st.MissionPresent = true;
    st.time_limit = 15;
    st.eject_outcome = 1;
    st.deathstar_objective = 2;
    st.word_06 = 7;
    st.deathstar_surface = 1;
    SetFieldText(st.completion_text[1], "Well flown.");
    st.ShipCount = 2;
    // Groups are indexed from 1, so the loop below runs from 1 up to the count. The count and the
    // list are sized together here because they are separate members.
    st.ShipGroups.Recreate(2);
    for (int n = 1; n <= 2; ++n) {
        InitShipGroup(st, n);
        ShipGroup& g = st.ShipGroups[n];
        SetFieldText(g.designation, n == 1 ? "Red" : "Gold");
        SetFieldText(g.cargo, "Cargo " + std::to_string(n));
        SetFieldText(g.special_cargo, "Special " + std::to_string(n));
        g.side = std::int16_t(n);
        // Craft count, wave count and special craft each get their own formula, so a value copied
        // from the wrong member shows up. Group 2 gets 4 craft, 2 waves and special craft 1.
        g.craft_count = std::int16_t(n + 2);
        g.wave_count = std::int16_t(n);
        g.special_craft = std::int16_t(n - 1);
        // Only the first of the seven points differs between groups, and the 9s fill the rest. An
        // icon placed from another point would sit at 9 instead of 200, -400, 60 for group 2.
        g.waypoint_x = {std::int16_t(100 * n), 9, 9, 9, 9, 9, 9};
        g.waypoint_y = {std::int16_t(-200 * n), 9, 9, 9, 9, 9, 9};
        g.waypoint_z = {std::int16_t(30 * n), 9, 9, 9, 9, 9, 9};
    }
    StoreShipType(st.ShipGroups[1], 13, 0); // FRG
    StoreShipType(st.ShipGroups[2], 17, 2); // B-W
    st.ObjectCount = 3;
    st.ObjectGroups.Recreate(3);
    for (int n = 1; n <= 3; ++n) {
        InitObjectGroup(st, n);
        ObjectGroup& o = st.ObjectGroups[n];
        SetFieldText(o.designation, "Object " + std::to_string(n));
        o.side = 3;
        o.object_count = std::int16_t(n * 2);
        // Negative and large values check that sign and range survive the copy. Object 3 lands at
        // -3, 3000, 5.
        o.x = std::int16_t(-n);
        o.y = std::int16_t(n * 1000);
        o.z = 5;
    }
    StoreObjectType(st.ObjectGroups[1], 0);  // Mine 1
    StoreObjectType(st.ObjectGroups[2], 8);  // Asteroid 1
    StoreObjectType(st.ObjectGroups[3], 31); // Death Star
    return st;
}

TEST(NewBriefing, OneIconPerGroupAtItsInitialPoint) {
    const AppState st = Mission();
    const Briefing b = NewBriefing(st);
    ASSERT_EQ(b.icons.size(), 5u);
    // Ship icons come first, then object icons, each in group order. The frigate's type 13 becomes
    // 14, while the B-W is expected under its own constant. Object types are added to 0x12, so 0,
    // 8 and 31 give 18, 26 and 49.
    const std::vector<std::int16_t> types = {13 + 1, kBriefingBwingIcon, 0x12, 0x12 + 8, 0x12 + 31};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(b.icons[i].icon_type, types[i]) << i;

    // Icons count from 0 and groups from 1, so icon 1 is ship group 2.
    const BriefingIcon& gold = b.icons[1];
    EXPECT_EQ(FieldText(gold.designation), "Gold");
    EXPECT_EQ(FieldText(gold.cargo), "Cargo 2");
    EXPECT_EQ(FieldText(gold.special_cargo), "Special 2");
    EXPECT_EQ(gold.side, 2);
    EXPECT_EQ(gold.craft_count, 4);
    EXPECT_EQ(gold.wave_count, 2);
    EXPECT_EQ(gold.special_craft, 1);
    // The two ship icons come before the objects, so icon 3 is object group 2. Its craft_count of
    // 4 comes from that group's object_count, 2 * 2.
    const BriefingIcon& rocks = b.icons[3];
    EXPECT_EQ(FieldText(rocks.designation), "Object 2");
    EXPECT_EQ(rocks.side, 3);
    EXPECT_EQ(rocks.craft_count, 4);

    ASSERT_EQ(b.coordinate_sets.size(), 2u);
    // Both sets must list a point for all five icons in icon order, so the same index finds an
    // icon and its position. Index 1 is checked for a ship and index 4 for an object.
    for (const auto& set : b.coordinate_sets) {
        ASSERT_EQ(set.size(), 5u);
        EXPECT_EQ(set[1], (BriefingPoint{200, -400, 60}));
        EXPECT_EQ(set[4], (BriefingPoint{-3, 3000, 5}));
    }
    EXPECT_EQ(b.icon_extra, std::vector<BriefingIconExtra>(5, BriefingIconExtra{}));
}

TEST(NewBriefing, UsualSettingsOnePageAndTheMissionsHeader) {
    const AppState st = Mission();
    const Briefing b = NewBriefing(st);
    ASSERT_EQ(b.viewports.size(), 2u);
    // The casts are kept in one place so that the expected tables below can use plain int numbers.
    const auto element = [](int t, int l, int bo, int r, int v) {
        return ViewportElement{std::int16_t(t), std::int16_t(l), std::int16_t(bo), std::int16_t(r),
                               std::int16_t(v)};
    };
    EXPECT_EQ(b.viewports[0].elements,
              (std::array<ViewportElement, 5>{element(0, 0, 12, 212, 1),
                                              element(115, 0, 138, 212, 1),
                                              {},
                                              {},
                                              element(12, 0, 115, 212, 1)}));
    // The second viewport differs from the first in three numbers: its second element starts at 12
    // instead of 115, and its last ends at 114 instead of 115 with a final value of 0.
    EXPECT_EQ(b.viewports[1].elements,
              (std::array<ViewportElement, 5>{element(0, 0, 12, 212, 1),
                                              element(12, 0, 138, 212, 1),
                                              {},
                                              {},
                                              element(12, 0, 114, 212, 0)}));
    ASSERT_EQ(b.pages.size(), 1u);
    EXPECT_EQ(b.pages[0].duration, 360);
    EXPECT_EQ(b.pages[0].coordinate_set, 1);
    EXPECT_EQ(b.pages[0].page_type, 0);
    // Comparing the whole vector fixes the order and number of the events too, so swapped events
    // or an extra one fail.
    EXPECT_EQ(b.pages[0].events, (std::vector<BriefingEvent>{{0, 15, {0, 0}}, {0, 16, {48, 48}}}));
    EXPECT_TRUE(b.pages[0].rest.empty());

    EXPECT_EQ(b.header_copy.time_limit, 15);
    // One word carries two mission settings: eject_outcome 1 plus four times deathstar_objective
    // 2, which makes 9.
    EXPECT_EQ(b.header_copy.end_event, 1 + 4 * 2);
    EXPECT_EQ(b.header_copy.word_06, 7);
    EXPECT_EQ(b.header_copy.deathstar_surface, 1);
    EXPECT_EQ(b.header_copy.completion_text, st.completion_text);
    // Tags and strings are expected as 32 default entries each, not as empty lists.
    EXPECT_EQ(b.tags, std::vector<std::string>(32));
    EXPECT_EQ(b.strings, std::vector<BriefingString>(32));
    EXPECT_TRUE(b.trailing.empty());
}

TEST(NewBriefing, IsWrittenAndReadBackWholeAndTheCheckFindsNothing) {
    AppState st = Mission();
    const Briefing b = NewBriefing(st);
    // Comparing the text instead of a yes or no puts the reported problem into the failure
    // message.
    EXPECT_EQ(BriefingWriteProblem(b), "");
    const BriefingRead read = ReadBriefing(WriteBriefing(b));
    // This has to stop the test on failure, because the next line dereferences the briefing. The
    // read error is printed with it.
    ASSERT_TRUE(read.briefing) << read.error;
    EXPECT_EQ(*read.briefing, b);
    EXPECT_EQ(CheckBriefing(b, &st), std::vector<Finding>{});

    AppState none; // a mission without groups makes a briefing without icons
    // Only ShipCount is set. ObjectCount keeps its default, and the empty icon list expected below
    // depends on that default adding no objects.
    none.ShipCount = 0;
    const Briefing empty = NewBriefing(none);
    EXPECT_TRUE(empty.icons.empty());
    EXPECT_EQ(empty.coordinate_sets.size(), 2u);
    // The optional is compared directly with the briefing. An optional without a value never
    // equals one, so a failed read fails here without being dereferenced.
    EXPECT_EQ(ReadBriefing(WriteBriefing(empty)).briefing, empty);
}

} // namespace
} // namespace velnok
