/*
 * Checks the tables of list texts and the functions that translate between mission records and
 * positions in those lists. Reading goes from a 16-bit record field through an index function to a
 * position, or -1 for none, and from there to a text, which is empty for a position outside the
 * table. Storing goes the other way and must leave the record untouched when a choice is not
 * valid. The expected sizes, texts and codes are written out here by hand, so a changed table or
 * formula shows up as a failure. Tests build their own records and share only the constant list of
 * tables, so they can run in any order.
 */
#include "mission/code_tables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velnok {
namespace {

// What one table must contain. The table is held by reference, so the test looks at the very
// object the program uses and not at a copy.
struct TableCase {
    const char* name;
    const CodeTable& table;
    // Stated separately from the table's own size(), which is checked against it.
    int size;
    // First, last and a few positions in between: a shifted, dropped or misspelt entry shows.
    std::vector<std::pair<int, std::string_view>> samples;
};

// Built on the first call and then shared by the tests that go through every table. Texts are
// compared character for character, so asterisks and ampersands count.
const std::vector<TableCase>& AllTables() {
    static const std::vector<TableCase> cases = {
        {"ShipType",
         tables::ShipType,
         18,
         {{0, "X-W"}, {1, "Y-W"}, {6, "GUN"}, {12, "CRS"}, {15, "STD"}, {16, "T/A"}, {17, "B-W"}}},
        {"Cripple",
         tables::Cripple,
         5,
         {{0, "None"}, {1, "No Missiles"}, {2, "Half Missiles"}, {4, "Half Shields"}}},
        {"Side", tables::Side, 4, {{0, "Default"}, {2, "Imperial"}, {3, "Neutral"}}},
        {"ArrivalCondition",
         tables::ArrivalCondition,
         7,
         {{0, "None"}, {3, "Engaged by Enemy"}, {6, "Disabled"}}},
        {"Assignment",
         tables::Assignment,
         32,
         {{0, "Stationary"},
          {6, "*Close Escort"},
          {11, "Rendevous"},
          {15, "*Board and Exchange"},
          {16, "*Board and Capture"},
          {26, "Cap: Sit and Fire"},
          {31, "*Cap: Wait Board"}}},
        {"Objective",
         tables::Objective,
         17,
         {{0, "None"}, {5, "Special Destroyed"}, {9, "50% Destroyed"}, {16, "Arrive"}}},
        {"Formation",
         tables::Formation,
         12,
         {{0, "Vic"}, {5, "Echelon Left"}, {10, "Hi-Low"}, {11, "Sprial"}}},
        {"PilotSkill", tables::PilotSkill, 5, {{0, "Rookie"}, {3, "Ace"}, {4, "Top Ace"}}},
        {"Markings", tables::Markings, 3, {{0, "Red"}, {1, "Gold"}, {2, "Blue"}}},
        {"ObjectType",
         tables::ObjectType,
         32,
         {{0, "Mine 1"},
          {5, "NavBouy"},
          {6, "Probe"},
          {7, "---"},
          {8, "Asteroid 1"},
          {21, "Planet w/Moon"},
          {30, "Orange Crescent 8"},
          {31, "Death Star"}}},
        {"Layout", tables::Layout, 4, {{0, "Flat"}, {1, "On Edge"}, {3, "Scattered"}}},
        {"OnEject", tables::OnEject, 2, {{0, "&Rescued"}, {1, "Ca&ptured"}}},
        {"DeathStarObjective",
         tables::DeathStarObjective,
         3,
         {{0, "&None"}, {1, "Destroy &Lasers"}, {2, "Hit Exhaust &Port"}}},
    };
    return cases;
}

TEST(CodeTables, EveryTableHasItsTextsInListOrder) {
    for (const TableCase& c : AllTables()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.table.size(), c.size);
        EXPECT_EQ(static_cast<int>(c.table.texts().size()), c.size);
        for (const auto& [index, text] : c.samples)
            EXPECT_EQ(c.table.Text(index), text) << "at " << index;
        // An empty entry would look the same as a position outside the table, since Text gives an
        // empty string there.
        for (int i = 0; i < c.table.size(); ++i)
            EXPECT_FALSE(c.table.Text(i).empty()) << "at " << i;
    }
}

// The size itself is the first position past the end. The limits of 16-bit and int values are
// tried as well, because a record can hold any 16-bit number and index arithmetic can go beyond
// that.
TEST(CodeTables, PositionsOutsideATableHaveNoTextAndNoIndex) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    for (const TableCase& c : AllTables()) {
        SCOPED_TRACE(c.name);
        for (int outside : {-1, c.size, c.size + 1, -32768, 32767, kMin, kMax}) {
            EXPECT_EQ(c.table.Text(outside), "") << "at " << outside;
            EXPECT_EQ(c.table.IndexOf(outside), -1) << "value " << outside;
        }
        // Inside the table IndexOf gives back its argument; its work is to turn everything else
        // into -1.
        for (int value = 0; value < c.size; ++value)
            EXPECT_EQ(c.table.IndexOf(value), value);
    }
}

// Takes int so that tests can write plain numbers; the casts keep just 16 bits, so callers pass
// values within that range. Other fields keep their defaults.
ShipGroup Ship(int craft_type, int status) {
    ShipGroup g;
    g.craft_type = static_cast<std::int16_t>(craft_type);
    g.status = static_cast<std::int16_t>(status);
    return g;
}

TEST(ShipTypeCodes, ReadShipTypeAndCrippleFromCraftTypeAndStatus) {
    struct Case {
        int craft_type, status;
        std::string_view ship_type, cripple;
    };
    // The expected texts follow position = craft_type - 1 + 16 * (status / 10) and cripple =
    // status % 10. For 2 and 12 that is 1 + 16 = 17, "B-W", and 2, "Half Missiles". For 3 and 12
    // it is 18, one past the end, so no ship type shows while the cripple still does.
    const Case cases[] = {
        {2, 12, "B-W", "Half Missiles"}, // the B-W mark in the tens digit
        {2, 2, "Y-W", "Half Missiles"},
        {2, 10, "B-W", "None"},
        {1, 0, "X-W", "None"},
        {16, 3, "STD", "No Shields"},
        {17, 4, "T/A", "Half Shields"},
        // Codes no list shows: each part that has an entry still shows it.
        {0, 0, "", "None"},
        {18, 0, "B-W", "None"}, // the formula reads an object code as "B-W"
        {-5, 1, "", "No Missiles"},
        {1, 10, "T/A", "None"}, // the tens digit counts 16 positions on
        {3, 12, "", "Half Missiles"},
        {2, 25, "", ""},
        {1, 17, "T/A", ""},
        {1, 9, "X-W", ""},
        {2, -12, "", ""},
        {-32768, -32768, "", ""},
        {32767, 32767, "", ""},
    };
    for (const Case& c : cases) {
        const ShipGroup g = Ship(c.craft_type, c.status);
        SCOPED_TRACE("craft_type " + std::to_string(c.craft_type) + " status " +
                     std::to_string(c.status));
        EXPECT_EQ(tables::ShipType.Text(ShipTypeIndex(g)), c.ship_type);
        EXPECT_EQ(tables::Cripple.Text(CrippleIndex(g)), c.cripple);
    }
}

TEST(ShipTypeCodes, StoreWritesCraftTypeAndStatus) {
    struct Case {
        int ship_type, cripple;
        int craft_type, status;
    };
    // Only the last ship type uses the tens digit: position 17 becomes craft_type 2 with 10 added
    // to status, so cripple 3 gives 13. Its plain code would be 18, which is where the object
    // codes begin. Position 16 is stored directly as 17, although reading also accepts 1 with
    // status 10 for it.
    const Case cases[] = {
        {17, 3, 2, 13}, // B-W + No Shields
        {16, 0, 17, 0}, // T/A + None
        {1, 2, 2, 2},
        {0, 4, 1, 4},
    };
    for (const Case& c : cases) {
        // Both fields start with values that none of the rows expects, so a field left unwritten
        // is noticed.
        ShipGroup g = Ship(5, 19);
        StoreShipType(g, c.ship_type, c.cripple);
        EXPECT_EQ(g.craft_type, c.craft_type) << c.ship_type << "/" << c.cripple;
        EXPECT_EQ(g.status, c.status) << c.ship_type << "/" << c.cripple;
    }
}

// All 18 * 5 = 90 pairs. Several codes can read as the same ship type, so the round trip is
// promised from choices to codes and back, not from codes to choices.
TEST(ShipTypeCodes, StoreThenReadGivesTheSameChoicesForEveryCombination) {
    for (int ship_type = 0; ship_type < tables::ShipType.size(); ++ship_type) {
        for (int cripple = 0; cripple < tables::Cripple.size(); ++cripple) {
            ShipGroup g = Ship(0, 25); // start from codes no list shows
            StoreShipType(g, ship_type, cripple);
            EXPECT_EQ(ShipTypeIndex(g), ship_type) << ship_type << "/" << cripple;
            EXPECT_EQ(CrippleIndex(g), cripple) << ship_type << "/" << cripple;
        }
    }
}

TEST(ShipTypeCodes, StoreWithAnUnselectedListLeavesTheGroupAlone) {
    // 18 and 5 are the table sizes, the first invalid positions. One bad choice blocks both
    // writes: with 0 and -1 the ship type is valid, yet craft_type must keep its value.
    const std::pair<int, int> unselected[] = {{-1, 0}, {18, 0}, {0, -1}, {0, 5}, {-1, -1}};
    for (const auto& [ship_type, cripple] : unselected) {
        // Codes that a store would never write, so even a partial or normalising write would make
        // the records differ.
        const ShipGroup before = Ship(18, 27);
        ShipGroup g = before;
        StoreShipType(g, ship_type, cripple);
        EXPECT_EQ(g, before) << ship_type << "/" << cripple;
    }
}

// The table has 32 entries, exactly what five bits can address, so no value of orders lacks a
// text. 38 is 32 + 6 and reads as 6; -1 has every bit set and reads as 31.
TEST(AssignmentCodes, ShowsTheLowFiveBitsOfOrders) {
    const std::pair<int, std::string_view> cases[] = {
        {38, "*Close Escort"},       {6, "*Close Escort"},     {0, "Stationary"},
        {31, "*Cap: Wait Board"},    {-1, "*Cap: Wait Board"}, {-32768, "Stationary"},
        {32767, "*Cap: Wait Board"},
    };
    for (const auto& [orders, text] : cases) {
        ShipGroup g;
        g.orders = static_cast<std::int16_t>(orders);
        EXPECT_EQ(tables::Assignment.Text(AssignmentIndex(g)), text) << "orders " << orders;
    }
    ShipGroup g;
    g.orders = 38;
    EXPECT_EQ(AssignmentIndex(g), 6); // what OK writes back unchanged
}

TEST(ObjectiveCodes, OnlyTheSpecialObjectivesNameTheSpecialShip) {
    // Runs past both ends of the 17 entries, so that -1, 17 and 18 are also known to answer false.
    for (int objective = -1; objective <= 18; ++objective) {
        const bool special = (objective >= 5 && objective <= 8) || objective == 14;
        EXPECT_EQ(ObjectiveNamesSpecialShip(objective), special) << objective;
    }
    // 17 is the first position outside: IndexOf turns it into -1 and Text turns that into an empty
    // string, so the two calls can be chained without a check between them.
    EXPECT_EQ(tables::Objective.Text(tables::Objective.IndexOf(17)), "");
    EXPECT_EQ(tables::Objective.Text(tables::Objective.IndexOf(14)), "Special Identified");
}

ObjectGroup Object(int object_type, int layout = 0) {
    ObjectGroup g;
    g.object_type = static_cast<std::int16_t>(object_type);
    g.layout = static_cast<std::int16_t>(layout);
    return g;
}

TEST(ObjectTypeCodes, ReadObjectTypeFromItsCode) {
    // A code is its position plus 18: 18 is position 0 and 49 is position 31, the last. 17 and 50
    // lie just outside and have no text.
    const std::pair<int, std::string_view> cases[] = {
        {18, "Mine 1"}, {24, "Probe"}, {25, "---"}, {26, "Asteroid 1"}, {49, "Death Star"},
        {17, ""},       {50, ""},      {0, ""},     {-32768, ""},       {32767, ""},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(tables::ObjectType.Text(ObjectTypeIndex(Object(code))), text) << code;
    // The separator still reads as an ordinary position even though it can never be stored.
    EXPECT_EQ(ObjectTypeIndex(Object(25)), 7);
    EXPECT_EQ(ObjectTypeIndex(Object(-32768)), -1);
}

// Position 7 is the "---" entry. The loop also takes in -1 and 32, the positions on either side of
// the table.
TEST(ObjectTypeCodes, StoresEveryTypeButTheSeparator) {
    for (int index = -1; index <= tables::ObjectType.size(); ++index) {
        const bool storable = index >= 0 && index < 32 && index != 7;
        EXPECT_EQ(IsStorableObjectType(index), storable) << index;
        // Starts as a separator with a layout of 6, so the comparison after a refused store covers
        // both fields.
        const ObjectGroup before = Object(25, 6);
        ObjectGroup g = before;
        EXPECT_EQ(StoreObjectType(g, index), storable) << index;
        if (storable) {
            EXPECT_EQ(g.object_type, index + 18);
            EXPECT_EQ(ObjectTypeIndex(g), index);
        } else {
            EXPECT_EQ(g, before) << index;
        }
    }
}

TEST(LayoutCodes, LayoutAndMustBeDestroyedShareOneWord) {
    // 6 is 4 + 2: the low two bits hold layout 2, "Broadside", and the bit worth 4 says that the
    // group must be destroyed.
    const ObjectGroup g = Object(30, 6);
    EXPECT_EQ(tables::Layout.Text(LayoutIndex(g)), "Broadside");
    EXPECT_TRUE(MustBeDestroyed(g));
    ObjectGroup written = Object(30, 0);
    StoreLayout(written, LayoutIndex(g), MustBeDestroyed(g));
    EXPECT_EQ(written.layout, 6);
}

TEST(LayoutCodes, StoreThenReadGivesTheSameChoices) {
    for (int layout = 0; layout < tables::Layout.size(); ++layout) {
        for (bool must : {false, true}) {
            // Starting with every bit set shows that a store replaces the whole word. Layout 3
            // with the mark must give exactly 7, with no old bits left over.
            ObjectGroup g = Object(30, -1);
            StoreLayout(g, layout, must);
            EXPECT_EQ(g.layout, layout + (must ? 4 : 0));
            EXPECT_EQ(LayoutIndex(g), layout);
            EXPECT_EQ(MustBeDestroyed(g), must);
        }
    }
}

TEST(LayoutCodes, UnknownBitsAndAnUnselectedList) {
    const ObjectGroup negative = Object(30, -1); // every bit set
    EXPECT_EQ(tables::Layout.Text(LayoutIndex(negative)), "Scattered");
    EXPECT_TRUE(MustBeDestroyed(negative));
    // 11 is 8 + 2 + 1: the bit worth 4 is clear, so a higher unknown bit must not be taken for the
    // mark.
    EXPECT_FALSE(MustBeDestroyed(Object(30, 8 + 3)));

    // 4 is the number of layouts, so it is the first position out of range. Masking it to two bits
    // would wrongly store layout 0; the store has to refuse it.
    for (int unselected : {-1, 4}) {
        const ObjectGroup before = Object(30, 6);
        ObjectGroup g = before;
        StoreLayout(g, unselected, true);
        EXPECT_EQ(g, before) << unselected;
    }
}

// Whatever a file holds, reading never yields a position a caller could index past a table with.
TEST(CodeTables, EverySixteenBitCodeReadsAsAnEntryOrAsNone) {
    // -1 is the one value outside a table that is allowed, because Text answers it with an empty
    // string.
    auto valid = [](const CodeTable& table, int index) {
        return index == -1 || (index >= 0 && index < table.size());
    };
    // Counts in int: a 16-bit counter could not go past 32767, and the loop would never end.
    for (int v = std::numeric_limits<std::int16_t>::min();
         v <= std::numeric_limits<std::int16_t>::max(); ++v) {
        const auto word = static_cast<std::int16_t>(v);
        // The word is tried as craft_type without and with the tens digit in status, as status
        // beside a fixed craft_type, and as both at once, since the two fields are combined into
        // one position.
        for (const ShipGroup& g :
             {Ship(word, 0), Ship(word, 12), Ship(2, word), Ship(word, word)}) {
            // ASSERT stops at the first bad value; otherwise one wrong formula could report tens
            // of thousands of failures.
            ASSERT_TRUE(valid(tables::ShipType, ShipTypeIndex(g))) << v;
            ASSERT_TRUE(valid(tables::Cripple, CrippleIndex(g))) << v;
        }
        ShipGroup orders;
        orders.orders = word;
        ASSERT_TRUE(valid(tables::Assignment, AssignmentIndex(orders))) << v;
        // Orders and layout are masked to as many bits as their tables have entries for, so unlike
        // the other codes these must never read as none.
        ASSERT_NE(AssignmentIndex(orders), -1) << v;
        const ObjectGroup object = Object(word, word);
        ASSERT_TRUE(valid(tables::ObjectType, ObjectTypeIndex(object))) << v;
        ASSERT_NE(LayoutIndex(object), -1) << v;
        ASSERT_TRUE(valid(tables::Layout, LayoutIndex(object))) << v;
    }
}

} // namespace
} // namespace velnok
