// The mission check: a clean mission has no findings, and each mission below is made to break
// exactly one rule, with the finding it must give.

#include "mission/mission_check.h"

#include "mission/xwi_file.h"
#include "support/mission_fixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace velnok {

// Found by gtest through the type's namespace, so failures print the finding.
void PrintTo(const Finding& f, std::ostream* os) {
    *os << SeverityName(f.severity) << " " << int(f.kind) << ":" << f.group << " " << f.field
        << ": " << f.text;
}

namespace {

// Three new ShipGroups named Red, Gold and Blue, the player in Red, and one asteroid.
AppState Clean() {
    // ShipGroups and ObjectGroups are numbered from 1, so index 1 is the group the messages call
    // ShipGroup 1. Fields that refer to another group store one less than that number, and -1
    // stands for none.
    AppState st;
    testing::NewGroupsMission(st, 3, 1);
    SetFieldText(st.ShipGroups[1].designation, "Red");
    SetFieldText(st.ShipGroups[2].designation, "Gold");
    SetFieldText(st.ShipGroups[3].designation, "Blue");
    // Types 18 and 19 bring a note about mines in the tests below, so the one ObjectGroup gets a
    // type that brings none. Otherwise no case could expect a single finding.
    st.ObjectGroups[1].object_type = 26;
    return st;
}

// One row of the table: a label for the failure trace, an edit that breaks the rule, and the whole
// finding, text included, that must come back.
struct RuleCase {
    const char* rule;
    // Gets a mission fresh from Clean(). The edit must set whatever else keeps other rules quiet,
    // because a second finding fails the case; only the note with the craft total is forgiven.
    std::function<void(AppState&)> make;
    // A finding about the mission as a whole has kind None and group 0; otherwise group is the
    // number counted from 1.
    Finding expected;
};

constexpr auto E = Severity::Error, W = Severity::Warning, N = Severity::Note;
constexpr auto None = GroupKind::None, Ship = GroupKind::Ship, Object = GroupKind::Object;

// The table is built on the first call and lives until the program ends, so the reference handed
// out stays valid.
const std::vector<RuleCase>& RuleCases() {
    static const std::vector<RuleCase> cases = {
        {"no player group",
         [](AppState& st) { st.ShipGroups[1].player_craft = 0; },
         {E, None, 0, "player_craft",
          "No ShipGroup is flown by the player: give one group a Player Craft."}},
        {"player craft beyond the group",
         [](AppState& st) { st.ShipGroups[1].player_craft = 3; },
         {E, Ship, 1, "player_craft",
          "ShipGroup 1 - X-W Red: the player flies craft 3, but the group has 1."}},
        {"reference past the last group",
         [](AppState& st) { st.ShipGroups[2].mothership = 40; },
         {E, Ship, 2, "mothership",
          "ShipGroup 2 - X-W Gold: its mothership is ShipGroup 41, which does not exist."}},
        {"reference one past the last group",
         [](AppState& st) { st.ShipGroups[1].primary_target = 3; },
         {E, Ship, 1, "primary_target",
          "ShipGroup 1 - X-W Red: its primary target is ShipGroup 4, which does not exist."}},
        {"reference below none",
         [](AppState& st) { st.ShipGroups[3].secondary_target = -2; },
         {E, Ship, 3, "secondary_target",
          "ShipGroup 3 - X-W Blue: its secondary target is ShipGroup -1, which does not exist."}},
        {"special ship outside the group",
         [](AppState& st) {
             // special_craft counts from 0 while the message counts from 1: the stored 1 is craft
             // 2, and the group has only craft 1.
             SetFieldText(st.ShipGroups[2].special_cargo, "Plans");
             st.ShipGroups[2].special_craft = 1;
         },
         {W, Ship, 2, "special_craft",
          "ShipGroup 2 - X-W Gold: the special ship is craft 2 of a group of 1, so the game "
          "ignores the special cargo."}},
        {"special objective, special ship outside the group",
         [](AppState& st) {
             // No cargo text is set here; the objective alone makes the special ship matter. The
             // stored -1 lies below the range and is shown as craft 0.
             st.ShipGroups[2].objective = 14;
             st.ShipGroups[2].special_craft = -1;
         },
         {W, Ship, 2, "special_craft",
          "ShipGroup 2 - X-W Gold: the special ship is craft 0 of a group of 1, so the game "
          "ignores the special cargo."}},
        {"two player groups",
         [](AppState& st) { st.ShipGroups[3].player_craft = 1; },
         {W, Ship, 1, "player_craft",
          "ShipGroup 1 - X-W Red is flown by the player, and so is ShipGroup 3 - X-W Blue; the "
          "game flies the last one."}},
        {"arrival group is itself",
         [](AppState& st) { st.ShipGroups[2].arrival_group = 1; },
         {W, Ship, 2, "arrival_group", "ShipGroup 2 - X-W Gold: its arrival group is itself."}},
        {"mothership is itself",
         [](AppState& st) { st.ShipGroups[3].mothership = 2; },
         {W, Ship, 3, "mothership", "ShipGroup 3 - X-W Blue: its mothership is itself."}},
        {"arrival circle",
         [](AppState& st) {
             // Both groups also arrive by hyperspace, or each would bring the warning about a late
             // arrival with no way in. The circle must then be the only warning left, given once,
             // on its lowest group.
             for (int n : {2, 3}) {
                 st.ShipGroups[n].arrival_condition = 2;
                 st.ShipGroups[n].hyperspace_arrive = 1;
             }
             // Stored values are one less than the group number: group 2 waits on 2 + 1 = 3, and
             // group 3 waits on 1 + 1 = 2, which closes the circle.
             st.ShipGroups[2].arrival_group = 2;
             st.ShipGroups[3].arrival_group = 1;
         },
         {W, Ship, 2, "arrival_group",
          "ShipGroup 2 - X-W Gold: its arrival waits in a circle (ShipGroups 2, 3, then 2 "
          "again), so none of them arrives."}},
        {"condition without a group",
         [](AppState& st) {
             // The condition needs a group to watch, and arrival_group stays at none. The
             // hyperspace flag again keeps the late arrival rule quiet.
             st.ShipGroups[2].arrival_condition = 3;
             st.ShipGroups[2].hyperspace_arrive = 1;
         },
         {W, Ship, 2, "arrival_condition",
          "ShipGroup 2 - X-W Gold: it arrives when a group is \"Engaged by Enemy\", but no "
          "arrival group is set."}},
        {"late arrival out of nowhere",
         [](AppState& st) {
             // The delay alone makes the group late. Neither the hyperspace flag nor a mothership
             // is set, so nothing says how it gets in.
             st.ShipGroups[3].arrival_delay = 5;
             st.ShipGroups[3].wave_count = 0;
         },
         {W, Ship, 3, "hyperspace_arrive",
          "ShipGroup 3 - X-W Blue: it arrives after the start, but neither by hyperspace nor "
          "from a mothership."}},
        {"target order without targets",
         [](AppState& st) { st.ShipGroups[2].orders = 9; },
         {W, Ship, 2, "orders",
          "ShipGroup 2 - X-W Gold: the assignment \"*Attack Pri / Sec\" acts on its targets, "
          "but it has none."}},
        {"waypoint order without waypoints",
         [](AppState& st) { st.ShipGroups[2].orders = 2; },
         {W, Ship, 2, "waypoint_used",
          "ShipGroup 2 - X-W Gold: the assignment \"Circle and Ignore\" flies waypoints, but "
          "none after the initial one is used."}},
        {"no initial waypoint",
         [](AppState& st) { st.ShipGroups[1].waypoint_used[0] = 0; },
         {W, Ship, 1, "waypoint_used", "ShipGroup 1 - X-W Red: the initial waypoint is not used."}},
        {"status not in the tables",
         [](AppState& st) { st.ShipGroups[2].status = 15; },
         {W, Ship, 2, "status",
          "ShipGroup 2 - T/A Gold: status 15 is not defined for its craft type."}},
        {"too many craft at the start",
         [](AppState& st) {
             // 9 + 10 + 10 = 29, one more than the limit. The test of the edges below uses 9 + 9 +
             // 10 = 28, which is still accepted.
             st.ShipGroups[1].craft_count = 9;
             st.ShipGroups[2].craft_count = 10;
             st.ShipGroups[3].craft_count = 10;
         },
         {W, None, 0, "craft_count",
          "29 craft are in space at the start; the game holds at most 28."}},
        {"no name",
         [](AppState& st) { st.ShipGroups[3].designation.fill('\0'); },
         {W, Ship, 3, "designation", "ShipGroup 3 - X-W has no name."}},
        {"several start points",
         [](AppState& st) { st.ShipGroups[1].waypoint_used[5] = 1; },
         {N, Ship, 1, "waypoint_used",
          "ShipGroup 1 - X-W Red: 2 start points are used (Initial, 2nd alt); the game picks "
          "one."}},
        {"mines",
         [](AppState& st) {
             // The count is the side of a square, not the number of mines: 3 gives 3 x 3 = 9.
             st.ObjectGroups[1].object_type = 19;
             st.ObjectGroups[1].object_count = 3;
         },
         {N, Object, 1, "object_count",
          "ObjectGroup 1 - Mine 2: a mine group of 3 lays 3 x 3 = 9 mines."}},
        {"craft over the mission",
         [](AppState& st) { st.ShipGroups[2].wave_count = 2; },
         {N, None, 0, "craft_count",
          "The mission holds 5 craft in all, waves included; 3 of them at the start."}},
    };
    return cases;
}

// The second mission is a new one with nothing filled in, so the defaults of a new group must
// satisfy the rules by themselves.
TEST(MissionCheck, ACleanMissionHasNoFindings) {
    EXPECT_TRUE(CheckMission(Clean()).empty());
    AppState fresh;
    testing::NewGroupsMission(fresh, 1);
    EXPECT_TRUE(CheckMission(fresh).empty());
}

// Every value at the edge of its rule, on the side the game takes.
TEST(MissionCheck, AMissionAtTheEdgeOfEachRuleHasNoFindings) {
    // Two ways of counting meet here. player_craft counts from 1, so 9 is the last craft of nine,
    // while special_craft and the references to groups count from 0, so 8 is also the ninth craft
    // and a primary_target of 2 is group 3.
    AppState st = Clean();
    ShipGroup& red = st.ShipGroups[1];
    ShipGroup& gold = st.ShipGroups[2];
    ShipGroup& blue = st.ShipGroups[3];
    red.craft_count = red.player_craft = 9; // the player flies the group's last craft
    gold.craft_count = 9;
    SetFieldText(gold.special_cargo, "Plans");
    gold.special_craft = 8; // the last craft carries it
    blue.craft_count = 10;  // 28 in space at the start
    red.primary_target = 2; // the last group
    blue.mothership = 0;    // the first
    EXPECT_TRUE(CheckMission(st).empty());
}

// Tells the craft total by severity and kind alone. The missing player is an error and the crowded
// start a warning, so neither is dropped, but a new note about the whole mission would be.
bool IsCraftTotal(const Finding& f) {
    return f.severity == Severity::Note && f.kind == GroupKind::None;
}

// A group that arrives later also brings the note with the mission's craft total; it is left
// out here except for its own case.
TEST(MissionCheck, EachRuleGivesItsOneFinding) {
    // Each case edits its own copy of the clean mission, so no edit reaches the next case.
    for (const RuleCase& c : RuleCases()) {
        SCOPED_TRACE(c.rule);
        AppState st = Clean();
        c.make(st);
        auto findings = CheckMission(st);
        // When the expected finding is itself the craft total, nothing is removed, and the case
        // still has to give exactly one finding.
        if (!IsCraftTotal(c.expected))
            std::erase_if(findings, IsCraftTotal);
        // An ASSERT ends the whole test, so later cases do not run after a wrong count. It also
        // guards findings[0] below against an empty list. The first two texts are printed to show
        // what was found instead.
        ASSERT_EQ(findings.size(), 1u) << (findings.empty() ? "" : findings[0].text)
                                       << (findings.size() > 1 ? " | " + findings[1].text : "");
        EXPECT_EQ(findings[0], c.expected) << findings[0].text;
    }
}

// The breaks are made out of order on purpose. Severity sorts first, then the mission before its
// groups, then the ShipGroups before the ObjectGroups; within group 3 the mothership comes before
// the target although it is set later.
TEST(MissionCheck, FindingsComeInAFixedOrder) {
    AppState st = Clean();
    st.ShipGroups[1].player_craft = 0;       // error, mission
    st.ShipGroups[3].primary_target = 20;    // error, group 3
    st.ShipGroups[3].mothership = 30;        // error, group 3, before the target
    st.ShipGroups[2].designation.fill('\0'); // warning, group 2
    st.ShipGroups[2].waypoint_used[4] = 1;   // note, group 2
    st.ObjectGroups[1].object_type = 18;     // note, object 1
    const auto findings = CheckMission(st);
    // Short strings make a wrong order readable in the failure output. They leave out the kind, so
    // the ObjectGroup is checked separately below.
    std::vector<std::string> order;
    for (const Finding& f : findings)
        order.push_back(std::string(SeverityName(f.severity)) + " " + std::to_string(f.group) +
                        " " + f.field);
    EXPECT_EQ(order, (std::vector<std::string>{"error 0 player_craft", "error 3 mothership",
                                               "error 3 primary_target", "warning 2 designation",
                                               "note 2 waypoint_used", "note 1 object_count"}));
    EXPECT_EQ(findings[5].kind, GroupKind::Object);
    EXPECT_EQ(CheckMission(st), findings);
    EXPECT_EQ(CountFindings(findings, Severity::Error), 3);
    EXPECT_EQ(CountFindings(findings, Severity::Note), 2);
}

// A circle of three reported once; a chain into a circle is not itself a circle.
TEST(MissionCheck, ArrivalCirclesAreFoundOnceWhateverTheirLength) {
    AppState st;
    testing::NewGroupsMission(st, 5);
    // Takes both group numbers counted from 1 and stores the one waited on less 1. The hyperspace
    // flag gives each group a way in.
    auto wait = [&](int n, int on) {
        st.ShipGroups[n].arrival_condition = 2;
        st.ShipGroups[n].arrival_group = static_cast<std::int16_t>(on - 1);
        st.ShipGroups[n].hyperspace_arrive = 1;
    };
    // Group 2 waits on 4, 4 on 5 and 5 on 2, so following the numbers upwards would not find the
    // circle.
    wait(2, 4);
    wait(4, 5);
    wait(5, 2);
    wait(3, 2); // waits on the circle, is not in it
    const auto findings = CheckMission(st);
    int circles = 0;
    for (const Finding& f : findings)
        if (f.text.find("circle") != std::string::npos) {
            // The finding belongs to the lowest group in the circle, and the text lists the groups
            // in the order they wait, not sorted. Group 3 must not appear: following it leads into
            // the circle but never back to 3.
            ++circles;
            EXPECT_EQ(f.group, 2);
            EXPECT_NE(f.text.find("(ShipGroups 2, 4, 5, then 2 again)"), std::string::npos);
        }
    EXPECT_EQ(circles, 1);
}

TEST(MissionCheck, TenThousandObjectGroupsAreChecked) {
    AppState st;
    // 16 is the most ShipGroups used here, since a file with 17 is refused as no mission. The size
    // is in the ObjectGroups, and the second run must give the same list as the first.
    ASSERT_TRUE(ReadMission(st, testing::MissionImage(16, 10000)));
    const auto findings = CheckMission(st);
    EXPECT_FALSE(findings.empty());
    EXPECT_EQ(CheckMission(st), findings);
}

} // namespace
} // namespace velnok
