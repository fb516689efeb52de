/*
 * Checks the path of a value from typed text to the stored 16-bit number and back to the text
 * shown, then the texts built for group lists. BoxValue parses what was typed and is the input to
 * rounding, range checks and the arrival delay, so its tables come first. The delay and coordinate
 * tests then join both directions, partly by running through all 65536 stored values. The group
 * tests build small ships and objects with local helpers and compare names and whole rows. The
 * tests share no state and can run in any order.
 */
#include "mission/group_texts.h"
#include "mission/numbers.h"
#include "mission/ship_fields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

using namespace std::string_literals;

namespace velnok {
namespace {

// --- BoxValue --------------------------------------------------------------------------------

TEST(BoxValueOf, ReadsTheNumberTheTextBeginsWith) {
    // Each text is read once and asked for both results, so a row checks the parsing and two
    // scales together: "12.5" is 13 when rounded to a whole number and 1250 in hundredths.
    struct Case {
        std::string_view text;
        std::int16_t rounded;
        std::int16_t hundredths;
    };
    const Case cases[] = {
        // Text that begins with no number is 0.
        {"", 0, 0},
        {"abc", 0, 0},
        {"-", 0, 0},
        {"+", 0, 0},
        {".", 0, 0},
        {"-.", 0, 0},
        {" ", 0, 0},
        {"--5", 0, 0},
        {"+-5", 0, 0},
        {"a1", 0, 0},
        // Leading blanks, one sign, digits, one decimal point and digits; the rest is ignored.
        {"7", 7, 700},
        {" 7", 7, 700},
        {"\t 7", 7, 700},
        {"+7", 7, 700},
        {"-7", -7, -700},
        {"  -7", -7, -700},
        {"1a", 1, 100},
        {"5-3", 5, 500},
        {"5 3", 5, 500},
        {"12.5", 13, 1250},
        {"12.5.7", 13, 1250},
        {".5", 1, 50},
        {"-.5", -1, -50},
        {"3.", 3, 300},
        {"- 3", 0, 0}, // a blank after the sign ends the number
        {"0007", 7, 700},
    };
    for (const Case& c : cases) {
        // The quotes make leading blanks and empty text visible in a failure message.
        SCOPED_TRACE("\"" + std::string(c.text) + "\"");
        const BoxValue v = BoxValue::Of(c.text);
        EXPECT_EQ(v.Rounded(), c.rounded);
        EXPECT_EQ(v.Hundredths(), c.hundredths);
    }
}

// Compare gives -1, 0 or 1 for the typed value against a whole number, without rounding first.
// "5.9999999" is below 6 although it would round to 6.
TEST(BoxValueCompare, CountsEveryDecimal) {
    struct Case {
        std::string_view text;
        long whole;
        int compare;
    };
    // The rows near zero matter most: "-0.0000001" must stay below 0 although its whole part and
    // first six decimals are all zero, while "-0.000" must equal 0. The last two rows have values
    // far outside 16 bits, which must still compare on the correct side of the limits.
    const Case cases[] = {
        {"6", 6, 0},
        {"6.0", 6, 0},
        {"6.000000000", 6, 0},
        {" +6", 6, 0},
        {"6.0000001", 6, 1}, // digits beyond the sixth decimal still count
        {"6.0000000001", 6, 1},
        {"5.9999999", 6, -1},
        {"6.000001", 6, 1},
        {"5.999999", 6, -1},
        {"7", 6, 1},
        {"5", 6, -1},
        {"0", 0, 0},
        {"-0", 0, 0},
        {"-0.000", 0, 0},
        {"", 0, 0},
        {"abc", 0, 0},
        {"-0.0000001", 0, -1},
        {"0.0000001", 0, 1},
        {"-6.0000001", -6, -1},
        {"-6", -6, 0},
        {"-5.9999999", -6, 1},
        {"20", 20, 0},
        {"20.5", 20, 1},
        {"-1", 0, -1},
        {"99999999999", 32767, 1},
        {"-99999999999", -32768, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + std::string(c.text) + "\" vs " + std::to_string(c.whole));
        const BoxValue v = BoxValue::Of(c.text);
        EXPECT_EQ(v.Compare(c.whole), c.compare);
        // Above and Below must agree with the sign of Compare, and both must be false when the
        // values are equal.
        EXPECT_EQ(v.Above(c.whole), c.compare > 0);
        EXPECT_EQ(v.Below(c.whole), c.compare < 0);
    }
}

// The offset is added before rounding, and the order shows in the result: "0.5" with offset -1 is
// -0.5 and gives -1, while rounding first would give 1 - 1 = 0. The sum is then held within -32768
// and 32767, so "32767" with offset 1 stays 32767 instead of wrapping to a negative number.
TEST(BoxValueRounded, RoundsHalfAwayFromZeroWithinSixteenBits) {
    struct Case {
        std::string_view text;
        long offset;
        std::int16_t rounded;
    };
    const Case cases[] = {
        {"2.5", 0, 3},
        {"-2.5", 0, -3},
        {"2.4999999", 0, 2},
        {"-2.4999999", 0, -2},
        {"2.4", 0, 2},
        {"-2.4", 0, -2},
        {"0.5", 0, 1},
        {"-0.5", 0, -1},
        {"0.4", 0, 0},
        {"1.5", -1, 1},  // 0.5, away from zero
        {"0.5", -1, -1}, // -0.5, away from zero
        {"0.4", -1, -1}, // -0.6
        {"1", 19, 20},
        {"-3", 5, 2},
        {"32767", 0, 32767},
        {"32768", 0, 32767},
        {"32767.5", 0, 32767},
        {"-32768", 0, -32768},
        {"-32769", 0, -32768},
        {"-32768.5", 0, -32768},
        {"32767", 1, 32767},
        {"-32768", -1, -32768},
        {"99999999999", 0, 32767},
        {"-99999999999", 0, -32768},
        {"99999999999999999999999999", 0, 32767},
        {"-99999999999999999999999999", 0, -32768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + std::string(c.text) + "\" + " + std::to_string(c.offset));
        EXPECT_EQ(BoxValue::Of(c.text).Rounded(c.offset), c.rounded);
    }
}

TEST(BoxValueRoundedTimes, RoundsTheProductAndIsNotCutToSixteenBits) {
    struct Case {
        std::string_view text;
        long factor, offset;
        std::int64_t result;
    };
    // "0.05" * 10 - 1 is -0.5 and "0.15" * 10 - 1 is 0.5: both round away from zero.
    const Case cases[] = {
        {"25", 10, 20, 270},      {"1.25", 10, 0, 13},          {"-1.25", 10, 0, -13},
        {"1.24", 10, 0, 12},      {"2.5", -1, 0, -3},           {"0.05", 10, -1, -1},
        {"0.15", 10, -1, 1},      {"1.015", 100, 0, 102},       {"0", 10, 20, 20},
        {"100000", 1, 0, 100000}, {"-100000", 10, 0, -1000000}, {"3276.8", 10, 0, 32768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + std::string(c.text) + "\" * " + std::to_string(c.factor) + " + " +
                     std::to_string(c.offset));
        EXPECT_EQ(BoxValue::Of(c.text).RoundedTimes(c.factor, c.offset), c.result);
    }
}

// The decimal digits decide, not a binary approximation: "1.015" is exactly 101.5 hundredths and
// gives 102. Halves go away from zero on both sides, and values past the 16-bit range stop at its
// ends, as "327.675" does at 32767.
TEST(BoxValueHundredths, IsExactAndRoundsHalfAwayFromZero) {
    struct Case {
        std::string_view text;
        std::int16_t hundredths;
    };
    const Case cases[] = {
        {"1.015", 102}, // a double holds 1.01499999... and would give 101
        {"-1.015", -102},
        {"0.125", 13},
        {"-0.125", -13},
        {"0.005", 1},
        {"-0.005", -1},
        {"0.0049999", 0},
        {"-0.0049999", 0},
        {"0.0050001", 1},
        {"-0.5", -50},
        {"12.5", 1250},
        {"299.99", 29999},
        {"-299.99", -29999},
        {"299.995", 30000},
        {"4.35", 435},
        {"0.29", 29},
        {"1.005", 101},
        {"327.67", 32767},
        {"327.675", 32767},
        {"327.68", 32767},
        {"-327.68", -32768},
        {"-327.69", -32768},
        {"1000", 32767},
        {"-1000", -32768},
        {"99999999999", 32767},
        {"-99999999999", -32768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + std::string(c.text) + "\"");
        EXPECT_EQ(BoxValue::Of(c.text).Hundredths(), c.hundredths);
    }
}

// The limit is compared with the value as typed, not with its rounded hundredths. "299.991" would
// round to 29999 and seem to fit, yet it is refused, while "299.9899999" is accepted because it
// really lies below 299.99.
TEST(BoxValueWithinHundredths, AcceptsTheCoordinateRangeExactly) {
    struct Case {
        std::string_view text;
        bool within;
    };
    const Case cases[] = {
        {"0", true},
        {"", true},
        {"299.99", true},
        {"299.990000", true},
        {"299.9900000000", true},
        {"299.991", false},
        {"299.9900001", false}, // beyond the sixth decimal still counts
        {"299.9899999", true},
        {"-299.99", true},
        {"-299.991", false},
        {"-299.9900001", false},
        {"300", false},
        {"-300", false},
        {"299.995", false}, // would round to 300.00
        {"99999999999", false},
        {"-99999999999", false},
        {"12.5", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + std::string(c.text) + "\"");
        EXPECT_EQ(BoxValue::Of(c.text).WithinHundredths(kCoordinateLimit), c.within);
    }
    // The table is written for this limit, so a changed constant shows up here as well as in the
    // rows near the edge.
    EXPECT_EQ(kCoordinateLimit, 29999);
}

// --- Arrival delay ---------------------------------------------------------------------------

TEST(ArrivalDelayRoundTrip, TypedStoredAndShownAgain) {
    // A stored delay up to 20 is whole minutes; above that it is 20 plus the number of 6-second
    // steps. Typed 20 min 6 s is 1206 seconds, or 201 steps, stored as 221. Typed 99 min 59 s is
    // 5999 seconds, cut to 999 steps and stored as 1019, which shows as 99:54.
    struct Case {
        std::string_view minutes, seconds; // as typed
        std::int16_t stored;
        std::string_view shown_minutes, shown_seconds;
    };
    // Some input cannot come back as typed. Less than 6 seconds makes no step and is stored as 0,
    // and 3276 minutes would need 32780, so it stops at 32767 and shows as 3274:42. Minutes may
    // carry a fraction: 20.5 is 1230 seconds, 205 steps, stored as 225.
    const Case cases[] = {
        {"20", "0", 20, "20", "00"},  // still whole minutes
        {"20", "6", 221, "20", "06"}, // seconds: 6-second steps beyond 20
        {"21", "0", 230, "21", "00"}, // above 20 minutes: steps even without seconds
        {"1", "3", 30, "1", "00"},    // seconds cut down to a multiple of 6
        {"99", "59", 1019, "99", "54"},
        {"25", "30", 275, "25", "30"},
        {"0", "10", 21, "0", "06"},
        {"0", "0", 0, "0", "00"},
        {"0", "3", 0, "0", "00"}, // 20 would read back as 20 whole minutes
        {"0", "5", 0, "0", "00"},
        {"0", "1", 0, "0", "00"},
        {"0", "6", 21, "0", "06"},
        {"5", "0", 5, "5", "00"},
        {"5", "", 5, "5", "00"}, // an empty seconds box is 0
        {"", "", 0, "0", "00"},
        {"0", "120", 40, "2", "00"},
        {"20.5", "0", 225, "20", "30"},
        {"-5", "0", -5, "-5", "00"},
        {"3274", "42", 32767, "3274", "42"},
        {"3276", "0", 32767, "3274", "42"}, // kept within 16 bits
        {"9999", "59", 32767, "3274", "42"},
        {"-9999", "6", -32768, "-32768", "00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("typed \"" + std::string(c.minutes) + "\" min \"" + std::string(c.seconds) +
                     "\" s");
        const std::int16_t stored =
            ArrivalDelayOf(BoxValue::Of(c.minutes), BoxValue::Of(c.seconds));
        EXPECT_EQ(stored, c.stored);
        // The text is made from the stored number alone, so the row shows what a user sees after
        // the typed value was cut or limited.
        const DelayText shown = ArrivalDelayText(stored);
        EXPECT_EQ(shown.minutes, c.shown_minutes);
        EXPECT_EQ(shown.seconds, c.shown_seconds);
    }
}

// The meaning changes between 20 and 21: 20 shows twenty minutes, but 21 is one step and shows six
// seconds. One length can therefore have two stored forms, as 1 and 30 both show 1:00. Negative
// values stay whole minutes.
TEST(ArrivalDelayText, ShowsWholeMinutesUpToTwentyThenSixSecondSteps) {
    struct Case {
        std::int16_t stored;
        std::string_view minutes, seconds;
    };
    const Case cases[] = {
        {0, "0", "00"},        {1, "1", "00"},   {19, "19", "00"}, {20, "20", "00"},
        {21, "0", "06"},       {29, "0", "54"},  {30, "1", "00"},  {31, "1", "06"},
        {221, "20", "06"},     {-5, "-5", "00"}, {-1, "-1", "00"}, {-32768, "-32768", "00"},
        {32767, "3274", "42"}, // (32767 - 20) * 6 = 196482 seconds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const DelayText shown = ArrivalDelayText(c.stored);
        EXPECT_EQ(shown.minutes, c.minutes);
        EXPECT_EQ(shown.seconds, c.seconds);
    }
}

TEST(ArrivalDelayText, EveryStoredValueShowsTwoDigitSeconds) {
    // The counter is an int because a 16-bit one could never exceed 32767 and the loop would not
    // end. ASSERT stops at the first bad value instead of reporting thousands.
    for (int v = -32768; v <= 32767; ++v) {
        const DelayText shown = ArrivalDelayText(static_cast<std::int16_t>(v));
        ASSERT_EQ(shown.seconds.size(), 2u) << v;
        ASSERT_FALSE(shown.minutes.empty()) << v;
    }
}

// --- Coordinates -----------------------------------------------------------------------------

TEST(CoordinateText, FormatsHundredthsWithTwoDecimals) {
    // Values between -99 and -1 need care: their whole part is 0, which has no sign of its own, so
    // -5 must still become "-0.05". The lowest value, -32768, has no positive counterpart in 16
    // bits and is in the table for that reason.
    struct Case {
        std::int16_t hundredths;
        std::string_view text;
    };
    const Case cases[] = {
        {0, "0.00"},       {5, "0.05"},         {-5, "-0.05"},       {50, "0.50"},
        {-50, "-0.50"},    {100, "1.00"},       {-100, "-1.00"},     {1250, "12.50"},
        {-1250, "-12.50"}, {29999, "299.99"},   {-29999, "-299.99"}, {30000, "300.00"},
        {32767, "327.67"}, {-32768, "-327.68"}, {-1, "-0.01"},       {99, "0.99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hundredths);
        EXPECT_EQ(CoordinateText(c.hundredths), c.text);
    }
}

// Showing a coordinate and reading it back must not change it, or a mission would drift merely by
// passing through the boxes. This ties CoordinateText to the exact reading in BoxValue over the
// full range.
TEST(CoordinateText, EveryStoredValueReadsBackUnchanged) {
    for (int v = -32768; v <= 32767; ++v) {
        const std::string text = CoordinateText(static_cast<std::int16_t>(v));
        ASSERT_EQ(BoxValue::Of(text).Hundredths(), v) << text;
    }
}

// --- Group texts -----------------------------------------------------------------------------

Name16 Name(const std::string& text) {
    // The field starts as all NULs, so shorter text is padded and text past 16 characters is cut.
    // The copy goes by length and not up to a NUL, so embedded NULs reach the field. Exactly 16
    // characters leave no NUL at the end.
    Name16 field{};
    for (std::size_t i = 0; i < field.size() && i < text.size(); ++i)
        field[i] = text[i];
    return field;
}

// Sets only the fields the group texts are tested with; the defaults give an unnamed group without
// a player.
ShipGroup Ship(std::int16_t craft_type, std::int16_t status, const std::string& name = "",
               std::int16_t player_craft = 0) {
    ShipGroup g;
    g.craft_type = craft_type;
    g.status = status;
    g.designation = Name(name);
    g.player_craft = player_craft;
    return g;
}

ObjectGroup Object(std::int16_t object_type, const std::string& name = "") {
    ObjectGroup o;
    o.object_type = object_type;
    o.designation = Name(name);
    return o;
}

// The tens digit of the status moves the type 16 positions on. Type 2 with status 11 reaches 18,
// the same "B-W" as type 18 with status 3. Type 3 with status 12 reaches 19, which is past the
// last name and gives "?".
TEST(GroupTextsCraftType, ReadsTheShipTypeFormula) {
    struct Case {
        std::int16_t craft_type, status;
        std::string_view name;
    };
    // The two extreme rows combine the largest and smallest values of both fields, where the sum
    // no longer fits in 16 bits and must still end as "?".
    const Case cases[] =
        {
            {1, 0, "X-W"},         {2, 0, "Y-W"},
            {2, 1, "Y-W"},         {2, 11, "B-W"}, // the B-W mark: 10 added to the status
            {2, 10, "B-W"},        {2, 14, "B-W"},
            {18, 3, "B-W"}, // the formula reaches "B-W" directly too
            {17, 0, "T/A"},        {16, 4, "STD"},
            {1, 10, "T/A"}, // the tens digit counts 16 positions on
            {0, 0, "?"},           {19, 0, "?"},
            {-1, 0, "?"},          {1, 25, "?"},
            {3, 12, "?"},          {2, -12, "?"},
            {-32768, -32768, "?"}, {32767, 32767, "?"},
        };
    for (const Case& c : cases) {
        SCOPED_TRACE("craft_type " + std::to_string(c.craft_type) + " status " +
                     std::to_string(c.status));
        EXPECT_EQ(CraftTypeName(Ship(c.craft_type, c.status)), c.name);
    }
}

// The name's position is the type minus 18: 18 is position 0, 21 is position 3 and 49 is position
// 31. The neighbours 17 and 50 fall just outside and give "?", unlike 25, whose own entry is
// "---".
TEST(GroupTextsObjectType, ReadsObjectTypeMinusEighteen) {
    struct Case {
        std::int16_t object_type;
        std::string_view name;
    };
    const Case cases[] = {
        {18, "Mine 1"},     {21, "Mine 4"},     {24, "Probe"}, {25, "---"},
        {26, "Asteroid 1"}, {49, "Death Star"}, {17, "?"},     {50, "?"},
        {0, "?"},           {-18, "?"},         {32767, "?"},  {-32768, "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object_type);
        EXPECT_EQ(ObjectTypeName(Object(c.object_type)), c.name);
    }
}

TEST(GroupTextsDisplayName, StopsAtTheFirstNul) {
    struct Case {
        // A std::string is needed here, with the s suffix on literals that hold a NUL; a plain
        // literal would end at the first one and the hidden tail would never be stored.
        std::string designation; // the 16 stored bytes (NUL-padded by Name)
        std::string name;
    };
    const Case cases[] = {
        {"Red", "Red"},
        {"NoName"s + std::string(10, '\0'), "NoName"},
        {"", ""},
        {"AB\0CD"s, "AB"},
        {"\0Hidden"s, ""},
        {"Sixteen chars!!!", "Sixteen chars!!!"}, // no NUL: all 16 characters
        {"Red Squadron 123", "Red Squadron 123"},
        {"with blanks  ", "with blanks  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ships and objects must treat the same stored bytes alike, so each row runs through both
        // overloads.
        EXPECT_EQ(DisplayName(Ship(1, 0, c.designation)), c.name);
        EXPECT_EQ(DisplayName(Object(18, c.designation)), c.name);
    }
}

// The star appears only for a player_craft above 0, so both -1 and -32768 leave it out. The tab
// separates the number from the type, and the blank after the type stays even when the name is
// empty.
TEST(GroupTextsShipRow, NumberPlayerMarkTypeAndName) {
    struct Case {
        int n;
        ShipGroup g;
        std::string row;
    };
    const Case cases[] = {
        {3, Ship(1, 0, "Red", 1), "Gp3*\tX-W Red"},
        // A new group: "NoName" padded with NULs, an X-W nobody flies.
        {2, Ship(1, 0, "NoName"s + std::string(10, '\0'), 0), "Gp2\tX-W NoName"},
        {1, Ship(2, 11, "Blue", 0), "Gp1\tB-W Blue"},
        {1, Ship(2, 1, "Gold", 2), "Gp1*\tY-W Gold"},
        {4, Ship(5, 0, "Alpha", -1), "Gp4\tT/I Alpha"}, // negative: no player
        {16, Ship(0, 0, "Odd", 0), "Gp16\t? Odd"},
        {5, Ship(1, 0, "", 1), "Gp5*\tX-W "},
        {12, Ship(13, 0, "Sixteen chars!!!", 0), "Gp12\tCRS Sixteen chars!!!"},
        {7, Ship(1, 0, "Red", 32767), "Gp7*\tX-W Red"},
        {7, Ship(1, 0, "Red", -32768), "Gp7\tX-W Red"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(ShipRowText(c.n, c.g), c.row);
    }
}

// An object row ends with the type, and an unknown type still gets its row, with "?" in place of
// the name.
TEST(GroupTextsObjectRow, NumberAndType) {
    struct Case {
        int n;
        ObjectGroup o;
        std::string row;
    };
    const Case cases[] = {
        {2, Object(18), "Obj2\tMine 1"},
        {1, Object(49, "Big one"), "Obj1\tDeath Star"}, // the name is not shown
        {10, Object(26), "Obj10\tAsteroid 1"},
        {3, Object(17), "Obj3\t?"},
        {4, Object(25), "Obj4\t---"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(ObjectRowText(c.n, c.o), c.row);
    }
}

TEST(GroupTextsReminder, ThreeLinesBrokenByCarriageReturnsOnly) {
    // The text is split into pieces after each \x0D on purpose: a hex escape takes in every hex
    // digit that follows, so "and" directly behind it would lose its "a" to the escape.
    EXPECT_EQ(kReminderText, "Remember: You will have to manually\x0D"
                             "revise Arrive Conditions, Pri/Sec Targets,\x0D"
                             "and MotherShip for all ship groups.");
    EXPECT_EQ(kReminderText.find('\n'), std::string_view::npos);
    int returns = 0;
    for (char ch : kReminderText)
        returns += ch == 13 ? 1 : 0;
    // Two returns separate three lines, with none after the last.
    EXPECT_EQ(returns, 2);
}

} // namespace
} // namespace velnok
