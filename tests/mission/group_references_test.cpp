// References that follow their groups: each rule at the first, middle and last group, with
// self-references, none and an out-of-range 40, read back from the written bytes; and random
// runs in which every reference keeps naming the same group.

#include "mission/group_references.h"

#include "mission/group_moves.h"
#include "mission/group_texts.h"
#include "mission/xwi_file.h"
#include "support/mission_fixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace velnok {
namespace {

using Refs = std::array<std::int16_t, 4>; // arrival group, mothership, primary, secondary

// Four groups named G1 to G4 with references to the first, middle and last group, to
// themselves, to none, and outside the mission (40, -2).
AppState FourGroups() {
    AppState st;
    testing::NewGroupsMission(st, 4);
    // One row for each group, in the order of Refs and counted from 0. G1 has itself as arrival
    // group, G2 as mothership, G4 as primary target and no secondary one. The rules must leave 40
    // and -2 alone, as they name no group.
    const std::array<Refs, 4> refs = {
        {{0, 1, 3, -1}, {40, 2, 0, 3}, {-1, -1, 1, 2}, {3, -2, -1, 0}}};
    for (int n = 1; n <= 4; ++n) {
        ShipGroup& g = st.ShipGroups[n];
        SetFieldText(g.designation, "G" + std::to_string(n));
        g.arrival_group = refs[n - 1][0];
        g.mothership = refs[n - 1][1];
        g.primary_target = refs[n - 1][2];
        g.secondary_target = refs[n - 1][3];
    }
    return st;
}

// Each group's name and references, as the saved file holds them.
std::vector<std::pair<std::string, Refs>> Saved(const AppState& st) {
    // Going through the written bytes checks what a saved mission would hold, and not just the
    // fields in memory.
    const auto bytes = WriteMission(st);
    std::vector<std::pair<std::string, Refs>> out;
    for (int n = 0; n < st.ShipCount; ++n) {
        // Ship records follow the header without gaps, so group n, counted from 0, starts n record
        // sizes after it. The four references are words at fixed offsets in that record, and the
        // name at its start is read up to its first zero byte.
        const std::size_t at = MissionHeader::kSize + n * ShipGroup::kSize;
        std::string name(reinterpret_cast<const char*>(&bytes[at]));
        out.push_back({name,
                       {testing::GetWord(bytes, at + 0x40), testing::GetWord(bytes, at + 0x42),
                        testing::GetWord(bytes, at + 0x90), testing::GetWord(bytes, at + 0x92)}});
    }
    return out;
}

// Here at counts from 0 like the references, hence the + 1 for the record functions. The count is
// taken before the insertion, because the references still speak of the old list: with four
// groups, 3 is a group and 4 is not. Taken afterwards, it would make 4 look like a group and move
// it.
void Insert(AppState& st, int at) {
    const int count = st.ShipCount;
    InsertShipRecord(st, at + 1);
    SetFieldText(st.ShipGroups[at + 1].designation, "NEW");
    FollowInsertedShip(st, at, count);
}

// As with Insert, the count is that of the list before the change. Read after the deletion, it
// would leave out the last group, and references to that group would not follow it down.
void Delete(AppState& st, int gone) {
    const int count = st.ShipCount;
    DeleteShipRecord(st, gone + 1);
    FollowDeletedShip(st, gone, count);
}

// A swap doesn't change the number of groups, so ShipCount can be read at any point. The random
// runs also pass equal a and b, which must change nothing.
void Swap(AppState& st, int a, int b) {
    std::swap(st.ShipGroups[a + 1], st.ShipGroups[b + 1]);
    FollowSwappedShips(st, a, b, st.ShipCount);
}

struct RuleCase {
    const char* what;
    std::function<void(AppState&)> apply;
    std::vector<std::pair<std::string, Refs>> expected;
};

TEST(GroupReferences, EachRuleAtTheFirstMiddleAndLastGroup) {
    const Refs none = {-1, -1, -1, -1};
    // Insert at 2 raises the references 2 and 3 by one: G2's mothership goes from 2 to 3, and G4's
    // arrival group, itself, from 3 to 4. Delete of 1 turns 1 into -1 and lowers the higher ones:
    // G1's mothership becomes none, its primary target goes from 3 to 2. Swap of 0 and 3 exchanges
    // those two values, also inside the swapped groups, so G4 goes on naming itself with 0.
    const std::vector<RuleCase> cases = {
        {"new first",
         [](AppState& st) { Insert(st, 0); },
         {{"NEW", none},
          {"G1", {1, 2, 4, -1}},
          {"G2", {40, 3, 1, 4}},
          {"G3", {-1, -1, 2, 3}},
          {"G4", {4, -2, -1, 1}}}},
        {"new in the middle",
         [](AppState& st) { Insert(st, 2); },
         {{"G1", {0, 1, 4, -1}},
          {"G2", {40, 3, 0, 4}},
          {"NEW", none},
          {"G3", {-1, -1, 1, 3}},
          {"G4", {4, -2, -1, 0}}}},
        {"new last",
         [](AppState& st) { Insert(st, 4); },
         {{"G1", {0, 1, 3, -1}},
          {"G2", {40, 2, 0, 3}},
          {"G3", {-1, -1, 1, 2}},
          {"G4", {3, -2, -1, 0}},
          {"NEW", none}}},
        {"delete first",
         [](AppState& st) { Delete(st, 0); },
         {{"G2", {40, 1, -1, 2}}, {"G3", {-1, -1, 0, 1}}, {"G4", {2, -2, -1, -1}}}},
        {"delete in the middle",
         [](AppState& st) { Delete(st, 1); },
         {{"G1", {0, -1, 2, -1}}, {"G3", {-1, -1, -1, 1}}, {"G4", {2, -2, -1, 0}}}},
        {"delete last",
         [](AppState& st) { Delete(st, 3); },
         {{"G1", {0, 1, -1, -1}}, {"G2", {40, 2, 0, -1}}, {"G3", {-1, -1, 1, 2}}}},
        {"swap first and last",
         [](AppState& st) { Swap(st, 0, 3); },
         {{"G4", {0, -2, -1, 3}},
          {"G2", {40, 2, 3, 0}},
          {"G3", {-1, -1, 1, 2}},
          {"G1", {3, 1, 0, -1}}}},
        {"swap in the middle",
         [](AppState& st) { Swap(st, 1, 2); },
         {{"G1", {0, 2, 3, -1}},
          {"G3", {-1, -1, 2, 1}},
          {"G2", {40, 1, 0, 3}},
          {"G4", {3, -2, -1, 0}}}},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh mission for each rule, so the expected numbers all start from the same table.
        AppState st = FourGroups();
        c.apply(st);
        EXPECT_EQ(Saved(st), c.expected);
    }
}

// A reference one past the last group is outside the mission already: New and Delete leave it
// as it is, whatever it names afterwards.
TEST(GroupReferences, AReferenceJustPastTheLastGroupStaysAsItIs) {
    AppState st;
    testing::NewGroupsMission(st, 3);
    st.ShipGroups[1].mothership = 3;
    st.ShipGroups[2].primary_target = 3;
    // The new group takes place 3, the very number the two references hold. Raising everything
    // from 3 upwards would make them 4; they stay because 3 was no group in the list of three.
    // They name the new group from now on.
    Insert(st, 3);
    EXPECT_EQ(Saved(st)[0].second[1], 3);
    EXPECT_EQ(Saved(st)[1].second[2], 3);

    AppState other;
    testing::NewGroupsMission(other, 3);
    other.ShipGroups[3].secondary_target = 3;
    // Lowering everything above 0 would turn the 3 into 2. The referring group itself moves from
    // index 2 to 1, which is why it is read from there.
    Delete(other, 0);
    EXPECT_EQ(Saved(other)[1].second[3], 3);
}

TEST(GroupReferences, DeleteNamesWhatWillChange) {
    // The number counts from 0, so 1 asks about G2. The state is const: this is a forecast, and
    // its lines use the group numbers from before the deletion. G2's own references aren't listed,
    // as they go with it. The closing note is there because others, such as G1's primary target 3,
    // would be renumbered.
    const AppState st = FourGroups();
    EXPECT_EQ(DeleteReferenceChanges(st, 1),
              (std::vector<std::string>{"ShipGroup 1 - X-W G1: mothership becomes none",
                                        "ShipGroup 3 - X-W G3: primary target becomes none",
                                        kInsertReferenceNote}));
    EXPECT_EQ(DeleteReferenceChanges(st, 0),
              (std::vector<std::string>{"ShipGroup 2 - X-W G2: primary target becomes none",
                                        "ShipGroup 4 - X-W G4: secondary target becomes none",
                                        kInsertReferenceNote}));
    AppState chain;
    testing::NewGroupsMission(chain, 3);
    // Two fields of one group that lose the same target share a line, with "become" in place of
    // "becomes".
    chain.ShipGroups[1].mothership = chain.ShipGroups[1].primary_target = 2;
    EXPECT_EQ(DeleteReferenceChanges(chain, 2),
              (std::vector<std::string>{"ShipGroup 1 - X-W NoName: mothership, primary target "
                                        "become none"}));
    // Nobody refers to group 1, but the two references to 2 would drop to 1. That gives the note
    // alone, while deleting 2 above gave no note because no higher reference was left to move.
    EXPECT_EQ(DeleteReferenceChanges(chain, 1), (std::vector<std::string>{kInsertReferenceNote}));
    EXPECT_TRUE(DeleteReferenceChanges(chain, 0).empty()); // only the deleted group refers
}

// New says references are renumbered only where one names the new group's place or a later one.
TEST(GroupReferences, NewNamesWhatWillChange) {
    const AppState four = FourGroups();
    AppState first_only;
    testing::NewGroupsMission(first_only, 3);
    first_only.ShipGroups[3].mothership = 0;
    first_only.ShipGroups[2].primary_target = 3; // past the last group: left as it is
    first_only.ShipGroups[2].arrival_group = -2;
    const struct {
        const char* what;
        const AppState& st;
        int at;
        std::string note;
    } cases[] = {
        {"before the first", four, 0, kInsertReferenceNote},
        {"before the last", four, 3, kInsertReferenceNote},
        {"after the last", four, 4, kNoReferenceChange},
        {"before the one referred to", first_only, 0, kInsertReferenceNote},
        {"after the one referred to", first_only, 1, kNoReferenceChange},
        {"after the last, with references", first_only, 3, kNoReferenceChange},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InsertReferenceNote(c.st, c.at), c.note) << c.what;
}

// Random New, Delete, Swap and moves to a neighbour: every reference that named a group still
// names it, and one whose group was deleted names none.
TEST(GroupReferences, RandomRunsKeepEveryReferenceOnItsGroup) {
    for (unsigned seed = 1; seed <= 50; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution(lo, hi)(rng); };
        AppState st;
        testing::NewGroupsMission(st, 6);
        // Ids are handed out once and not used again, so a new group can't be mistaken for a
        // deleted one.
        int next_id = 1;
        // The group a reference names, by the id in its name; "" for none, "?" outside.
        auto name_of = [&](int r) {
            // The references start between -1 and 5 with six groups, so none is outside at first.
            // A "?" in a later snapshot means that a rule let one slip out of the list, and the
            // comparison fails.
            return r == -1                      ? std::string()
                   : r < 0 || r >= st.ShipCount ? std::string("?")
                                                : DisplayName(st.ShipGroups[r + 1]);
        };
        for (int n = 1; n <= st.ShipCount; ++n)
            SetFieldText(st.ShipGroups[n].designation, std::to_string(next_id++));
        for (int n = 1; n <= st.ShipCount; ++n) {
            st.ShipGroups[n].arrival_group = static_cast<std::int16_t>(pick(-1, 5));
            st.ShipGroups[n].mothership = static_cast<std::int16_t>(pick(-1, 5));
            st.ShipGroups[n].primary_target = static_cast<std::int16_t>(pick(-1, 5));
        }
        // Expected: for each group id, the ids its three references name.
        auto snapshot = [&] {
            // Keyed by id and not by place, so the order of the groups doesn't matter. A swap must
            // therefore leave the snapshot as it was, and its branch below doesn't touch expected.
            std::map<std::string, std::array<std::string, 3>> m;
            for (int n = 1; n <= st.ShipCount; ++n) {
                const ShipGroup& g = st.ShipGroups[n];
                m[DisplayName(g)] = {name_of(g.arrival_group), name_of(g.mothership),
                                     name_of(g.primary_target)};
            }
            return m;
        };
        auto expected = snapshot();
        for (int move = 0; move < 60; ++move) {
            // An insertion with sixteen groups falls through to a swap. A deletion with a single
            // group left does nothing, since that group can't be deleted.
            const int what = pick(0, 3);
            if (what == 0 && st.ShipCount < 16) {
                const int at = pick(0, st.ShipCount);
                Insert(st, at);
                const std::string id = std::to_string(next_id++);
                // Insert names the group "NEW". Two groups of that name would share one key in the
                // map, so it gets its own id at once.
                SetFieldText(st.ShipGroups[at + 1].designation, id);
                expected[id] = {"", "", ""};
            } else if (what == 1 && st.ShipCount > 1) {
                const int gone = pick(0, st.ShipCount - 1);
                // Read before the deletion; afterwards this place holds the next group, or none.
                const std::string id = DisplayName(st.ShipGroups[gone + 1]);
                Delete(st, gone);
                // The model does by name what the code does by number: the group goes, and whoever
                // named it names none. The other references keep their ids, however their numbers
                // shift.
                expected.erase(id);
                for (auto& [_, refs] : expected)
                    for (auto& r : refs)
                        if (r == id)
                            r.clear();
            } else if (st.ShipCount > 1) {
                // Stops one short of the last group so that a + 1 is still a group.
                const int a = pick(0, st.ShipCount - 2);
                Swap(st, a, what == 2 ? a + 1 : pick(0, st.ShipCount - 1));
            }
            ASSERT_EQ(snapshot(), expected) << "move " << move;
        }
    }
}

} // namespace
} // namespace velnok
