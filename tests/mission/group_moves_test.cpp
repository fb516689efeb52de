// Inserting and deleting groups in the mission arrays, and the questions that ask first.

#include "mission/group_moves.h"

#include "mission/group_texts.h"
#include "mission/xwi_file.h"
#include "support/mission_fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::string_literals;

namespace velnok {
namespace {

// Groups named "G1", "G2", ... so that the order after a move reads as a list of names; each
// ShipGroup's arrival group points at the group before it.
AppState Named(int ships, int objects) {
    AppState st;
    testing::NewGroupsMission(st, ships, objects);
    for (int n = 1; n <= ships; ++n) {
        SetFieldText(st.ShipGroups[n].designation, "G" + std::to_string(n));
        // Stored group numbers count from 0 and -1 means none, while the array counts from 1. G1
        // therefore holds -1, G2 holds 0 for G1, and G5 holds 3 for G4.
        st.ShipGroups[n].arrival_group = static_cast<std::int16_t>(n - 2);
    }
    for (int n = 1; n <= objects; ++n)
        SetFieldText(st.ObjectGroups[n].designation, "O" + std::to_string(n));
    return st;
}

// Reads up to ShipCount and not to the array's bound, so an entry beyond the count doesn't show.
std::vector<std::string> ShipNames(const AppState& st) {
    std::vector<std::string> names;
    for (int n = 1; n <= st.ShipCount; ++n)
        names.push_back(DisplayName(st.ShipGroups[n]));
    return names;
}

std::vector<std::string> ObjectNames(const AppState& st) {
    std::vector<std::string> names;
    for (int n = 1; n <= st.ObjectCount; ++n)
        names.push_back(DisplayName(st.ObjectGroups[n]));
    return names;
}

TEST(GroupMoves, InsertingAShipGroupMovesTheLaterOnesUp) {
    // k is the place of the new group counted from 1; selected is the same place counted from 0,
    // since the new group ends up selected. A k beyond the end is pulled back: 9 with three groups
    // gives place 4, selected 3. An empty order means that the names are not compared.
    const struct {
        const char* name;
        int ships, k;
        std::vector<std::string> order;
        int selected;
    } cases[] = {
        {"after group 3 of 5", 5, 4, {"G1", "G2", "G3", "NoName", "G4", "G5"}, 3},
        {"at the top", 3, 1, {"NoName", "G1", "G2", "G3"}, 0},
        {"after the last", 3, 4, {"G1", "G2", "G3", "NoName"}, 3},
        {"past the end is after the last", 3, 9, {"G1", "G2", "G3", "NoName"}, 3},
        {"into an empty list", 0, 1, {"NoName"}, 0},
        {"a stale selection in an empty list", 0, 2, {"NoName"}, 0},
        {"up to sixteen", 15, 16, {}, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppState st = Named(c.ships, 1);
        InsertShipRecord(st, c.k);
        ASSERT_EQ(st.ShipCount, c.ships + 1);
        // The count must never run ahead of the array, or the loops from 1 to ShipCount would read
        // outside it.
        ASSERT_GE(st.ShipGroups.upper(), st.ShipCount);
        if (!c.order.empty()) {
            EXPECT_EQ(ShipNames(st), c.order);
        }
        EXPECT_EQ(st.SelectedShip, c.selected);
        EXPECT_TRUE(st.ModifiedFlag);
        const ShipGroup& added = st.ShipGroups[c.selected + 1];
        EXPECT_EQ(DisplayName(added), "NoName");
        // The player flies the mission's only ShipGroup; a later one gets no mark.
        EXPECT_EQ(added.player_craft, c.ships == 0 ? 1 : 0);
        // None has to be written as -1; a record of zeros would name the first group here.
        EXPECT_EQ(added.arrival_group, -1);
        // Groups that moved keep their stored numbers.
        for (int n = 1; n <= st.ShipCount; ++n) {
            // The name tells what a group held before the move: G4 must still hold 4 - 2 = 2
            // although it now stands at place 5. The new group is skipped because its name has no
            // number, and std::stoi would throw on "oName".
            if (n != c.selected + 1) {
                EXPECT_EQ(st.ShipGroups[n].arrival_group,
                          std::stoi(DisplayName(st.ShipGroups[n]).substr(1)) - 2)
                    << "group " << n;
            }
        }
    }
}

TEST(GroupMoves, DeletingAShipGroupClosesTheGap) {
    // The last three rows are deletions that are refused: the last remaining ShipGroup, a number
    // beyond the list and number 0. They leave names and selection as they were. Deleting group 5
    // of 5 moves the selection from 4 to 3, as index 4 no longer exists.
    const struct {
        const char* name;
        int ships, k, selected_before;
        std::vector<std::string> order;
        int selected;
    } cases[] = {
        {"group 2 of 5", 5, 2, 1, {"G1", "G3", "G4", "G5"}, 1},
        {"the first", 3, 1, 0, {"G2", "G3"}, 0},
        {"the last selects the one before", 5, 5, 4, {"G1", "G2", "G3", "G4"}, 3},
        {"the only one stays", 1, 1, 0, {"G1"}, 0},
        {"a number past the end", 3, 4, 2, {"G1", "G2", "G3"}, 2},
        {"number 0", 3, 0, 0, {"G1", "G2", "G3"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppState st = Named(c.ships, 0);
        st.SelectedShip = static_cast<std::int16_t>(c.selected_before);
        DeleteShipRecord(st, c.k);
        EXPECT_EQ(ShipNames(st), c.order);
        EXPECT_EQ(st.SelectedShip, c.selected);
        // The array follows the count down, but keeps at least one entry.
        EXPECT_EQ(st.ShipGroups.upper(), std::max<int>(1, st.ShipCount)) << "array shrunk";
        // A deletion is a change the user must be asked to save.
        EXPECT_EQ(st.ModifiedFlag, st.ShipCount < c.ships);
    }
}

// After deleting ShipGroup 2, a group whose arrival group was 2 (stored 1) still holds 1, so it
// now refers to what was ShipGroup 3.
TEST(GroupMoves, StoredGroupNumbersAreNotRenumbered) {
    AppState st = Named(4, 0);
    st.ShipGroups[4].arrival_group = 1;
    st.ShipGroups[4].mothership = 1;
    st.ShipGroups[4].primary_target = 2;
    st.ShipGroups[4].secondary_target = 3;
    DeleteShipRecord(st, 2);
    // G4 has moved from place 4 to 3 with its numbers untouched. Its primary target 2 meant G3 and
    // now means G4 itself; its secondary target 3 meant itself and now lies outside the three
    // groups.
    const ShipGroup& moved = st.ShipGroups[3];
    ASSERT_EQ(DisplayName(moved), "G4");
    EXPECT_EQ(moved.arrival_group, 1);
    EXPECT_EQ(moved.mothership, 1);
    EXPECT_EQ(moved.primary_target, 2);
    EXPECT_EQ(moved.secondary_target, 3);
    // The + 1 turns a stored number into an array index: 1 becomes 2, where G3 now stands.
    EXPECT_EQ(DisplayName(st.ShipGroups[moved.arrival_group + 1]), "G3");
}

TEST(GroupMoves, ObjectGroupsMoveTheSameWayAndMayAllGo) {
    // Unlike ShipGroups, the last ObjectGroup can be deleted. The selection is then 0, not -1; -1
    // remains where there was nothing to delete and the call did nothing.
    const struct {
        const char* name;
        bool insert;
        int objects, k, selected_before;
        std::vector<std::string> order;
        int selected;
    } cases[] = {
        {"insert after 1 of 3", true, 3, 2, 0, {"O1", "", "O2", "O3"}, 1},
        {"insert into an empty list", true, 0, 1, -1, {""}, 0},
        {"delete the middle", false, 3, 2, 1, {"O1", "O3"}, 1},
        {"delete the last", false, 3, 3, 2, {"O1", "O2"}, 1},
        {"delete the only one", false, 1, 1, 0, {}, 0},
        {"delete from an empty list", false, 0, 1, -1, {}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppState st = Named(1, c.objects);
        st.SelectedObject = static_cast<std::int16_t>(c.selected_before);
        if (c.insert)
            InsertObjectRecord(st, c.k);
        else
            DeleteObjectRecord(st, c.k);
        EXPECT_EQ(ObjectNames(st), c.order);
        EXPECT_EQ(st.SelectedObject, c.selected);
        // Just one row leaves the mission untouched, the deletion from an empty list.
        EXPECT_EQ(st.ModifiedFlag, c.objects > 0 || c.insert);
        if (c.insert) {
            const ObjectGroup& added = st.ObjectGroups[c.selected + 1];
            // A new ObjectGroup starts as one object of type 18, the type that the questions below
            // call "Mine 1".
            EXPECT_EQ(added.object_type, 18);
            EXPECT_EQ(added.object_count, 1);
        }
    }
}

// The array of an emptied list is one zero entry again, which is neither shown nor saved.
TEST(GroupMoves, DeletingTheLastObjectGroupLeavesOneEmptyEntry) {
    AppState st = Named(2, 1);
    DeleteObjectRecord(st, 1);
    EXPECT_EQ(st.ObjectCount, 0);
    ASSERT_EQ(st.ObjectGroups.upper(), 1);
    EXPECT_EQ(st.ObjectGroups[1], ObjectGroup{});
    // The size counts two ship records and no object record, so it goes by ObjectCount and not by
    // the array, which still has an entry.
    EXPECT_EQ(MissionFileSize(st), MissionHeader::kSize + 2 * ShipGroup::kSize);
}

TEST(GroupQuestions, EachCommandAsksWithItsExactText) {
    ShipGroup red;
    red.craft_type = 1;
    SetFieldText(red.designation, "Red");
    ShipGroup gold;
    gold.craft_type = 2;
    SetFieldText(gold.designation, "Gold");
    // Keeps gold's craft type 2, which reads as Y-W by itself; status 11 turns the name into B-W.
    // The sixteen characters of the designation must appear uncut.
    ShipGroup bw = gold;
    bw.status = 11;
    SetFieldText(bw.designation, "Sixteen chars!!!");
    ObjectGroup mine;
    mine.object_type = 18;
    ObjectGroup star;
    star.object_type = 49;
    // Expected where ShipGroups are added or deleted, since that shifts the places stored numbers
    // refer to. Copy and paste leave the places alone, and no ship record refers to ObjectGroups
    // through these fields, so their questions go without it.
    const std::string reminder = "Remember: You will have to manually\r"
                                 "revise Arrive Conditions, Pri/Sec Targets,\r"
                                 "and MotherShip for all ship groups.";
    const struct {
        std::string asked, expected;
    } cases[] = {
        {AddShipGroupQuestion(4), "Add New ShipGroup 4 ?\r\r" + reminder},
        {AddObjectGroupQuestion(1), "Add New ObjectGroup 1 ?"},
        {CopyShipGroupQuestion(12, red), "Copy ShipGroup 12 - X-W Red ?"},
        {CopyShipGroupQuestion(3, bw), "Copy ShipGroup 3 - B-W Sixteen chars!!! ?"},
        {CopyObjectGroupQuestion(2, star), "Copy ObjectGroup 2 - Death Star ?"},
        {PasteShipGroupQuestion(red, 4, gold),
         "Paste ShipGroup - X-W Red\r\tover\rShipGroup 4 - Y-W Gold ?"},
        {PasteObjectGroupQuestion(star, 1, mine),
         "Paste ObjectGroup - Death Star\r\tover\rObjectGroup 1 - Mine 1 ?"},
        {DeleteShipGroupQuestion(2, gold), "Delete ShipGroup 2 - Y-W Gold ?\r\r" + reminder},
        {DeleteObjectGroupQuestion(24, mine), "Delete ObjectGroup 24 - Mine 1 ?"},
        {ShipGroupTitle(2, ShipGroup{}), "ShipGroup 2 - ? "},
    };
    // The texts are compared whole, including the carriage returns, the tab before "over" and the
    // space that ends the title of a blank group.
    for (const auto& c : cases)
        EXPECT_EQ(c.asked, c.expected);
}

} // namespace
} // namespace velnok
