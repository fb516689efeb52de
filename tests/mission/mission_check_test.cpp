// The mission check: a clean mission has no findings, and each mission below is made to break
// exactly one rule, with the finding it must give.

#include "mission/mission_check.h"

#include "mission/code_tables.h"
#include "mission/xwi_file.h"
#include "support/mission_fixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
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
    // Every case starts from a fresh copy of this mission. Each group needs a name here, because a
    // ShipGroup without one gives a warning of its own and would add a second finding to every
    // case.
    AppState st;
    testing::NewGroupsMission(st, 3, 1);
    SetFieldText(st.ShipGroups[1].designation, "Red");
    SetFieldText(st.ShipGroups[2].designation, "Gold");
    SetFieldText(st.ShipGroups[3].designation, "Blue");
    // A new ObjectGroup is a mine, so the type is set to 26, which the check prints as "Asteroid
    // 1". It comes just after the separator at 25, the entry the check refuses.
    st.ObjectGroups[1].object_type = 26;
    return st;
}

// Clean() with new ShipGroups added after Blue, up to `count` in all.
void AddShips(AppState& st, int count) {
    // The slots must exist before InitShipGroup fills them. ShipGroups is used from 1, so
    // Resize(5) makes ShipGroups[5] the last one.
    st.ShipGroups.Resize(count);
    // The loop reads the old ShipCount, so the count is raised only afterwards. From Clean() with
    // a count of 5, it fills groups 4 and 5 and leaves Red, Gold and Blue as they are. The new
    // groups have no names, so the caller must name them to avoid the warning.
    for (int n = st.ShipCount + 1; n <= count; ++n)
        InitShipGroup(st, n);
    st.ShipCount = static_cast<std::int16_t>(count);
}

// One row of the rule table: a change that breaks a single rule of Clean(), and the finding that
// must come of it.
struct RuleCase {
    const char* rule;
    // Edits the mission in place. Where the change would also break a neighbouring rule, it sets
    // that rule's fields too, so that one finding is left.
    std::function<void(AppState&)> make;
    // Compared as a whole, text included, so rewording a message in the check means changing it
    // here as well.
    Finding expected;
};

// Short names keep each row of the table readable.
constexpr auto E = Severity::Error, W = Severity::Warning, N = Severity::Note;
// None goes with group 0 in findings about the mission as a whole. Ship and Object findings number
// their groups from 1.
constexpr auto None = GroupKind::None, Ship = GroupKind::Ship, Object = GroupKind::Object;

// Built on the first call and shared after that. References in the rows are stored from 0 but
// printed from 1: a mothership of 40 is reported as ShipGroup 41, and with three groups a stored 3
// is the first that names none.
const std::vector<RuleCase>& RuleCases() {
    static const std::vector<RuleCase> cases = {
        {"no player group",
         [](AppState& st) { st.ShipGroups[1].player_craft = 0; },
         {E, None, 0, "player_craft",
          "No ShipGroup is flown by the player: give one group a Personnel Vessel above 0."}},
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
          "ShipGroup 3 - X-W Blue: its secondary target is stored as -2, which names no "
          "ShipGroup."}},
        {"reference at the lowest stored value",
         [](AppState& st) { st.ShipGroups[1].arrival_group = -32768; },
         {E, Ship, 1, "arrival_group",
          "ShipGroup 1 - X-W Red: its arrival group is stored as -32768, which names no "
          "ShipGroup."}},
        {"special ship outside the group",
         [](AppState& st) {
             // special_craft counts from 0, so 1 means the second craft of a group that has one.
             // It only matters once something needs the special ship, which is why the cargo is
             // set too.
             SetFieldText(st.ShipGroups[2].special_cargo, "Plans");
             st.ShipGroups[2].special_craft = 1;
         },
         {W, Ship, 2, "special_craft",
          "ShipGroup 2 - X-W Gold: the special cargo \"Plans\" needs the special ship, but it "
          "is craft 2 of a group of 1, so the game ignores the special cargo."}},
        {"special cargo in blanks around its name, special ship outside the group",
         [](AppState& st) {
             // The blanks are there to show that the message quotes the trimmed name, "Plans",
             // while the field itself holds them.
             SetFieldText(st.ShipGroups[2].special_cargo, "  Plans ");
             st.ShipGroups[2].special_craft = 3;
         },
         {W, Ship, 2, "special_craft",
          "ShipGroup 2 - X-W Gold: the special cargo \"Plans\" needs the special ship, but it "
          "is craft 4 of a group of 1, so the game ignores the special cargo."}},
        {"special cargo and objective, special ship outside the group",
         [](AppState& st) {
             // Cargo and objective both need the special ship, and the check joins them into one
             // finding rather than giving two.
             SetFieldText(st.ShipGroups[2].special_cargo, "Plans");
             st.ShipGroups[2].objective = 6;
             st.ShipGroups[2].special_craft = 1;
         },
         {W, Ship, 2, "special_craft",
          "ShipGroup 2 - X-W Gold: the special cargo \"Plans\" and the objective \"Special "
          "Survive\" need the special ship, but it is craft 2 of a group of 1, so the game "
          "ignores the special cargo."}},
        {"special objective, special ship outside the group",
         [](AppState& st) {
             // The low side of the range: -1 is printed as craft 0. With no special cargo set, the
             // message drops its closing words about the game ignoring the cargo.
             st.ShipGroups[2].objective = 14;
             st.ShipGroups[2].special_craft = -1;
         },
         {W, Ship, 2, "special_craft",
          "ShipGroup 2 - X-W Gold: the objective \"Special Identified\" needs the special ship, "
          "but it is craft 0 of a group of 1."}},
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
             // Both hyperspace flags are set because a group that waits on a condition arrives
             // after the start. Without them, the rules on arriving from and departing to nowhere
             // would add their own findings.
             for (int n : {2, 3}) {
                 st.ShipGroups[n].arrival_condition = 2;
                 st.ShipGroups[n].hyperspace_arrive = 1;
                 st.ShipGroups[n].hyperspace_depart = 1;
             }
             // Stored from 0, so group 2 waits on ShipGroup 3 and group 3 on ShipGroup 2. The
             // circle is reported once, at its lowest group.
             st.ShipGroups[2].arrival_group = 2;
             st.ShipGroups[3].arrival_group = 1;
         },
         {W, Ship, 2, "arrival_group",
          "ShipGroup 2 - X-W Gold: its arrival waits in a circle (ShipGroups 2, 3, then 2 "
          "again), so none of them arrives."}},
        {"condition without a group",
         [](AppState& st) {
             // The new group's arrival group is still none, which is what breaks the rule. The
             // hyperspace flags again keep the two late-arrival rules quiet.
             st.ShipGroups[2].arrival_condition = 3;
             st.ShipGroups[2].hyperspace_arrive = 1;
             st.ShipGroups[2].hyperspace_depart = 1;
         },
         {W, Ship, 2, "arrival_condition",
          "ShipGroup 2 - X-W Gold: it arrives when a group is \"Engaged by Enemy\", but no "
          "arrival group is set."}},
        {"late arrival out of nowhere",
         [](AppState& st) {
             // The delay alone makes the arrival late. Departure by hyperspace is allowed here so
             // that only the missing way in is reported; the next case turns the two flags round.
             st.ShipGroups[3].arrival_delay = 5;
             st.ShipGroups[3].hyperspace_depart = 1;
         },
         {W, Ship, 3, "hyperspace_arrive",
          "ShipGroup 3 - X-W Blue: it arrives after the start, but neither by hyperspace nor "
          "from a mothership."}},
        {"late arrival by hyperspace, departure to nowhere",
         [](AppState& st) {
             st.ShipGroups[3].arrival_delay = 5;
             st.ShipGroups[3].hyperspace_arrive = 1;
         },
         {W, Ship, 3, "hyperspace_depart",
          "ShipGroup 3 - X-W Blue: it arrives after the start, but departs neither by "
          "hyperspace nor to a mothership."}},
        {"arrival on a condition by hyperspace, departure to nowhere",
         [](AppState& st) {
             // No delay is set: a condition is enough to count as arriving after the start.
             // Arrival group 0 is ShipGroup 1, which waits for nothing, so neither the circle rule
             // nor the missing-group rule applies.
             st.ShipGroups[2].arrival_condition = 1;
             st.ShipGroups[2].arrival_group = 0;
             st.ShipGroups[2].hyperspace_arrive = 1;
         },
         {W, Ship, 2, "hyperspace_depart",
          "ShipGroup 2 - X-W Gold: it arrives after the start, but departs neither by "
          "hyperspace nor to a mothership."}},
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
          "ShipGroup 2 - T/A Gold: its status 15 is not one of the Ship Type and Cripple "
          "entries."}},
        {"too many craft at the start",
         [](AppState& st) {
             // Three groups of at most 6 craft hold only 18, so two more are needed to pass 28
             // without breaking the Qty rule.
             AddShips(st, 5);
             for (int n = 1; n <= 5; ++n)
                 SetFieldText(st.ShipGroups[n].designation, "Wing");
             // Four groups of 6 and one of 5 make 29, one craft over the limit.
             for (int n = 1; n <= 4; ++n)
                 st.ShipGroups[n].craft_count = 6;
             st.ShipGroups[5].craft_count = 5;
         },
         {W, None, 0, "craft_count",
          "29 craft are in space at the start; the game holds at most 28."}},
        {"no name",
         [](AppState& st) { st.ShipGroups[3].designation.fill('\0'); },
         {W, Ship, 3, "designation", "ShipGroup 3 - X-W has no name."}},
        {"a name of blanks only",
         [](AppState& st) { SetFieldText(st.ShipGroups[3].designation, "    "); },
         {W, Ship, 3, "designation", "ShipGroup 3 - X-W has no name."}},
        {"no craft in the group",
         [](AppState& st) { st.ShipGroups[2].craft_count = 0; },
         {W, Ship, 2, "craft_count",
          "ShipGroup 2 - X-W Gold: its Qty is 0; a group has 1 to 6 "
          "craft."}},
        {"more craft than the window takes",
         [](AppState& st) { st.ShipGroups[2].craft_count = 7; },
         {W, Ship, 2, "craft_count",
          "ShipGroup 2 - X-W Gold: its Qty is 7; a group has 1 to 6 "
          "craft."}},
        {"craft type below the table",
         [](AppState& st) { st.ShipGroups[2].craft_type = 0; },
         {W, Ship, 2, "craft_type",
          "ShipGroup 2 - ? Gold: its craft type 0 is not one of the Ship Type entries."}},
        {"craft type of the first object",
         [](AppState& st) { st.ShipGroups[2].craft_type = 18; },
         {W, Ship, 2, "craft_type",
          "ShipGroup 2 - B-W Gold: its craft type 18 is not one of the Ship Type entries."}},
        {"side past the table",
         [](AppState& st) { st.ShipGroups[3].side = 4; },
         {W, Ship, 3, "side",
          "ShipGroup 3 - X-W Blue: its side 4 is not one of the Side "
          "entries."}},
        {"formation past the table",
         [](AppState& st) { st.ShipGroups[1].formation = 12; },
         {W, Ship, 1, "formation",
          "ShipGroup 1 - X-W Red: its formation 12 is not one of the Formation entries."}},
        {"objective below the table",
         [](AppState& st) { st.ShipGroups[1].objective = -1; },
         {W, Ship, 1, "objective",
          "ShipGroup 1 - X-W Red: its objective -1 is not one of the Objective entries."}},
        {"object type of the separator",
         [](AppState& st) { st.ObjectGroups[1].object_type = 25; },
         {W, Object, 1, "object_type",
          "ObjectGroup 1 - ---: its object type 25 is not one of the Object Type entries."}},
        {"object type past the table",
         [](AppState& st) { st.ObjectGroups[1].object_type = 50; },
         {W, Object, 1, "object_type",
          "ObjectGroup 1 - ?: its object type 50 is not one of the Object Type entries."}},
        {"object side below the table",
         [](AppState& st) { st.ObjectGroups[1].side = -1; },
         {W, Object, 1, "side",
          "ObjectGroup 1 - Asteroid 1: its side -1 is not one of the Side entries."}},
        {"no objects in the group",
         [](AppState& st) { st.ObjectGroups[1].object_count = 0; },
         {W, Object, 1, "object_count",
          "ObjectGroup 1 - Asteroid 1: its Qty is 0, so it holds no objects."}},
        {"no mines in a mine group",
         [](AppState& st) {
             // An empty mine group gives only the warning about its Qty, and no note of 0 x 0
             // mines.
             st.ObjectGroups[1].object_type = 21;
             st.ObjectGroups[1].object_count = 0;
         },
         {W, Object, 1, "object_count",
          "ObjectGroup 1 - Mine 4: its Qty is 0, so it holds no "
          "objects."}},
        {"several start points",
         [](AppState& st) { st.ShipGroups[1].waypoint_used[5] = 1; },
         {N, Ship, 1, "waypoint_used",
          "ShipGroup 1 - X-W Red: 2 start points are used (Initial, 2nd alt); the game picks "
          "one."}},
        {"mines",
         [](AppState& st) {
             // A mine group is laid as a square, so the count is squared: 3 gives 9. A group of
             // one gets no note, which is why the count is raised here.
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

// The text must match the check's own word for word. wave_count holds the waves after the first,
// so in the case above Gold's one craft with a wave_count of 2 counts as 3, and the mission as 1 +
// 3 + 1 = 5, with 3 at the start.
Finding CraftTotal(int total, int at_start) {
    return {Severity::Note, GroupKind::None, 0, "craft_count",
            "The mission holds " + std::to_string(total) + " craft in all, waves included; " +
                std::to_string(at_start) + " of them at the start."};
}

// The craft total is given for every mission with ShipGroups, whether or not any come later.
TEST(MissionCheck, ACleanMissionHasOnlyItsCraftTotal) {
    // Three groups of one craft in a single wave, none of them late, so both numbers are 3.
    EXPECT_EQ(CheckMission(Clean()), std::vector<Finding>{CraftTotal(3, 3)});
    AppState fresh;
    testing::NewGroupsMission(fresh, 1, 24); // new ObjectGroups are single mines: no note
    EXPECT_EQ(CheckMission(fresh), std::vector<Finding>{CraftTotal(1, 1)});
}

// Every value at the edge of its rule, on the side the game takes.
TEST(MissionCheck, AMissionAtTheEdgeOfEachRuleHasNoFindings) {
    AppState st = Clean();
    AddShips(st, 5);
    // The two added groups come without names, and each would otherwise bring a warning.
    for (int n = 4; n <= 5; ++n)
        SetFieldText(st.ShipGroups[n].designation, "Wing");
    ShipGroup& red = st.ShipGroups[1];
    ShipGroup& gold = st.ShipGroups[2];
    ShipGroup& blue = st.ShipGroups[3];
    red.craft_count = red.player_craft = 6; // the player flies the group's last craft
    gold.craft_count = 6;
    SetFieldText(gold.special_cargo, "Plans");
    // player_craft counts from 1 and special_craft from 0, so 6 there and 5 here both name the
    // sixth craft.
    gold.special_craft = 5; // the last craft carries it
    blue.craft_count = 6;
    SetFieldText(blue.special_cargo, "   "); // blanks are no cargo
    // Far outside a group of 6, yet no finding follows, since blue has neither a special cargo nor
    // an objective that needs the special ship.
    blue.special_craft = 7;
    st.ShipGroups[4].craft_count = 6;
    st.ShipGroups[5].craft_count = 4;     // 28 in space at the start
    // Stored from 0, so 4 is ShipGroup 5. The group count was raised to 5 first; with Clean()'s
    // three groups this would be an error.
    red.primary_target = 4;               // the last group
    blue.mothership = 0;                  // the first
    SetFieldText(gold.designation, " G"); // a name is more than its blanks
    // The first and the last entry of each list.
    red.craft_type = 17;
    gold.craft_type = 2;
    gold.status = 14; // B-W, Half Shields
    red.side = 3;
    red.formation = 11;
    red.objective = 16;
    blue.objective = 0;
    // The highest object type the check accepts; 50 is already past the table.
    st.ObjectGroups[1].object_type = 49;
    st.ObjectGroups[1].side = 3;
    // As with the ships, the slots come before InitObjectGroup writes to them.
    st.ObjectGroups.Resize(3);
    st.ObjectCount = 3;
    InitObjectGroup(st, 2); // Mine 1, a group of one
    InitObjectGroup(st, 3);
    st.ObjectGroups[3].object_type = 24; // the last before the separator
    EXPECT_EQ(CheckMission(st), std::vector<Finding>{CraftTotal(28, 28)});
}

// Sixteen groups of 32767 craft, each in 32768 waves, pass a 32-bit total ("-524288 craft").
TEST(MissionCheck, TheCraftTotalIsNeverCutShort) {
    const struct {
        // late is how many groups, counted from the first, get an arrival delay: 0 leaves them all
        // at the start, and 16 takes them all away from it.
        int craft, waves, late;
        // Text rather than numbers, as the totals pass a 32-bit int: 16 x 32767 x 32768 =
        // 17179344896. The count at the start leaves the waves out: 16 x 32767 = 524272.
        std::string total, at_start;
    } cases[] = {
        {32767, 32767, 0, "17179344896", "524272"},
        {32767, 32767, 16, "17179344896", "0"},
        {-32768, 3, 0, "0", "0"}, // fewer than no craft are none
        {2, -32768, 0, "0", "32"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        AppState st;
        testing::NewGroupsMission(st, 16);
        for (int n = 1; n <= 16; ++n) {
            ShipGroup& g = st.ShipGroups[n];
            g.craft_count = static_cast<std::int16_t>(c.craft);
            g.wave_count = static_cast<std::int16_t>(c.waves);
            g.arrival_delay = n <= c.late ? 30 : 0;
        }
        // Spelled out here because CraftTotal takes int and could not hold the largest total.
        const std::string expected = "The mission holds " + c.total +
                                     " craft in all, waves included; " + c.at_start +
                                     " of them at the start.";
        std::vector<std::string> notes;
        // Quantities this far out of range bring findings of their own for each group, so only
        // notes about the whole mission are picked out. Comparing the list also proves that there
        // is just one.
        for (const Finding& f : CheckMission(st))
            if (f.severity == Severity::Note && f.kind == GroupKind::None)
                notes.push_back(f.text);
        EXPECT_EQ(notes, std::vector<std::string>{expected});
    }
}

// What the dialogs can store is exactly what the check takes: every code a list entry stores
// gives no finding about its field, and every other code gives one.
TEST(MissionCheck, CodesAreCheckedAgainstTheCodeTables) {
    // Gives the fields named by any finding, whatever the group. That is enough because Clean()
    // itself names only craft_count, in its total, so any other field must come from the value
    // under test.
    auto fields = [](const AppState& st) {
        std::set<std::string> named;
        for (const Finding& f : CheckMission(st))
            named.insert(f.field);
        return named;
    };
    // The ship type and its cripple state are stored together in two fields, so the valid values
    // are pairs and cannot be checked one field at a time.
    std::set<std::pair<int, int>> stored; // craft_type, status
    for (int type = 0; type < tables::ShipType.size(); ++type)
        for (int cripple = 0; cripple < tables::Cripple.size(); ++cripple) {
            // A new group for each pair, so nothing is carried over from the one before.
            ShipGroup g;
            StoreShipType(g, type, cripple);
            stored.emplace(g.craft_type, g.status);
        }
    // Values on both sides of each edge, with the lowest and highest a 16-bit field can hold.
    // Every craft type is tried with every status.
    for (int craft_type : {-32768, -1, 0, 1, 2, 3, 16, 17, 18, 19, 32767})
        for (int status : {-32768, -1, 0, 4, 5, 9, 10, 14, 15, 20, 24, 32767}) {
            SCOPED_TRACE(::testing::Message() << craft_type << " " << status);
            AppState st = Clean();
            st.ShipGroups[2].craft_type = static_cast<std::int16_t>(craft_type);
            st.ShipGroups[2].status = static_cast<std::int16_t>(status);
            const auto named = fields(st);
            // A bad pair may be reported under either field: type 0 is named as craft_type, status
            // 15 as status. Only the two together can be compared with the stored pairs.
            const bool flagged = named.contains("craft_type") || named.contains("status");
            EXPECT_EQ(flagged, !stored.contains({craft_type, status}));
        }

    const struct {
        const char* field;
        const CodeTable& table;
        // A pointer to the member lets one loop set any of the three fields.
        std::int16_t ShipGroup::*member;
    } lists[] = {{"side", tables::Side, &ShipGroup::side},
                 {"formation", tables::Formation, &ShipGroup::formation},
                 {"objective", tables::Objective, &ShipGroup::objective}};
    for (const auto& list : lists)
        for (int value : {-32768, -1, 0, 1, list.table.size() - 1, list.table.size(), 32767}) {
            SCOPED_TRACE(::testing::Message() << list.field << " " << value);
            AppState st = Clean();
            st.ShipGroups[2].*list.member = static_cast<std::int16_t>(value);
            EXPECT_EQ(fields(st).contains(list.field), list.table.IndexOf(value) < 0);
        }

    for (int code : {-32768, 0, 17, 18, 24, 25, 26, 49, 50, 32767})
        for (int side : {-1, 0, 3, 4}) {
            SCOPED_TRACE(::testing::Message() << "object " << code << " side " << side);
            AppState st = Clean();
            ObjectGroup stored_type;
            // StoreObjectType takes a place in the list, and the list starts at code 18: code 26
            // is place 8, and code 17 is place -1. A code counts as storable only if the call
            // succeeds and writes that same code back.
            const bool storable =
                StoreObjectType(stored_type, code - 18) && stored_type.object_type == code;
            st.ObjectGroups[1].object_type = static_cast<std::int16_t>(code);
            st.ObjectGroups[1].side = static_cast<std::int16_t>(side);
            const auto named = fields(st);
            // Type and side are judged apart, so a group with both wrong must show both fields.
            EXPECT_EQ(named.contains("object_type"), !storable);
            EXPECT_EQ(named.contains("side"), tables::Side.IndexOf(side) < 0);
        }
}

// Both tests are needed: the missing player and the 29 craft at the start are also about the whole
// mission, but as an error and a warning.
bool IsCraftTotal(const Finding& f) {
    return f.severity == Severity::Note && f.kind == GroupKind::None;
}

// A group that arrives later also brings the note with the mission's craft total; it is left
// out here except for its own case.
TEST(MissionCheck, EachRuleGivesItsOneFinding) {
    for (const RuleCase& c : RuleCases()) {
        SCOPED_TRACE(c.rule);
        AppState st = Clean();
        c.make(st);
        auto findings = CheckMission(st);
        // The case about the total itself must keep its note; filtering it would leave no finding
        // to compare.
        if (!IsCraftTotal(c.expected))
            std::erase_if(findings, IsCraftTotal);
        // Stops the test here if the count is wrong, as the next line reads findings[0]. The
        // message shows up to two findings, and tests the size before it touches either.
        ASSERT_EQ(findings.size(), 1u) << (findings.empty() ? "" : findings[0].text)
                                       << (findings.size() > 1 ? " | " + findings[1].text : "");
        EXPECT_EQ(findings[0], c.expected) << findings[0].text;
    }
}

TEST(MissionCheck, FindingsComeInAFixedOrder) {
    AppState st = Clean();
    // The changes are made out of order on purpose, such as the target before the mothership, so
    // the result can't simply follow the order of the edits.
    st.ShipGroups[1].player_craft = 0;       // error, mission
    st.ShipGroups[3].primary_target = 20;    // error, group 3
    st.ShipGroups[3].mothership = 30;        // error, group 3, before the target
    st.ShipGroups[2].designation.fill('\0'); // warning, group 2
    st.ShipGroups[2].waypoint_used[4] = 1;   // note, group 2
    st.ShipGroups[2].side = 9;               // warning, group 2, after the name
    st.ObjectGroups.Resize(2);
    st.ObjectCount = 2;
    InitObjectGroup(st, 2);
    // Clean()'s asteroid becomes a mine group of 2, which brings the note on how many mines it
    // lays.
    st.ObjectGroups[1].object_type = 18; // note, object 1
    st.ObjectGroups[1].object_count = 2;
    st.ObjectGroups[2].object_count = 0; // warning, object 2, after its side
    st.ObjectGroups[2].side = 5;
    const auto findings = CheckMission(st);
    // Each finding is cut down to severity, group and field, so the order can be checked without
    // depending on the message texts.
    std::vector<std::string> order;
    for (const Finding& f : findings)
        order.push_back(std::string(SeverityName(f.severity)) + " " +
                        (f.kind == GroupKind::Object ? "object " : "") + std::to_string(f.group) +
                        " " + f.field);
    // Severity comes first, then the whole mission, the ShipGroups and the ObjectGroups by number,
    // then the fields within a group. That is why the note on object 1 comes after the warnings on
    // object 2.
    EXPECT_EQ(order, (std::vector<std::string>{
                         "error 0 player_craft", "error 3 mothership", "error 3 primary_target",
                         "warning 2 designation", "warning 2 side", "warning object 2 side",
                         "warning object 2 object_count", "note 0 craft_count",
                         "note 2 waypoint_used", "note object 1 object_count"}));
    EXPECT_EQ(CheckMission(st), findings);
    // Of the ten findings, three are errors and three notes, which leaves the four warnings.
    EXPECT_EQ(CountFindings(findings, Severity::Error), 3);
    EXPECT_EQ(CountFindings(findings, Severity::Note), 3);
}

// A circle of three reported once; a chain into a circle is not itself a circle.
TEST(MissionCheck, ArrivalCirclesAreFoundOnceWhateverTheirLength) {
    AppState st;
    testing::NewGroupsMission(st, 5);
    // Takes both group numbers from 1 and stores the reference from 0. Departure and names are
    // left alone, so other findings appear too, and the loop below looks only at those that
    // mention a circle.
    auto wait = [&](int n, int on) {
        st.ShipGroups[n].arrival_condition = 2;
        st.ShipGroups[n].arrival_group = static_cast<std::int16_t>(on - 1);
        st.ShipGroups[n].hyperspace_arrive = 1;
    };
    // The circle skips group 3: 2 waits on 4, 4 on 5, and 5 on 2 again.
    wait(2, 4);
    wait(4, 5);
    wait(5, 2);
    wait(3, 2); // waits on the circle, is not in it
    const auto findings = CheckMission(st);
    int circles = 0;
    for (const Finding& f : findings)
        if (f.text.find("circle") != std::string::npos) {
            ++circles;
            // Reported at the lowest group of the circle, with the members listed in the order in
            // which they wait on each other.
            EXPECT_EQ(f.group, 2);
            EXPECT_NE(f.text.find("(ShipGroups 2, 4, 5, then 2 again)"), std::string::npos);
        }
    // One report per member would give 3 here, and counting group 3 as well would give 4.
    EXPECT_EQ(circles, 1);
}

TEST(MissionCheck, TenThousandObjectGroupsAreChecked) {
    AppState st;
    ASSERT_TRUE(ReadMission(st, testing::MissionImage(16, 10000)));
    // The findings themselves are not spelled out. There is at least the craft total, given for
    // any mission with ShipGroups, and a second run must return the same list in the same order.
    const auto findings = CheckMission(st);
    EXPECT_FALSE(findings.empty());
    EXPECT_EQ(CheckMission(st), findings);
}

} // namespace
} // namespace velnok
