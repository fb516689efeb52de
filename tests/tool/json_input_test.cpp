// The mission JSON reader on texts that a merge, a script or a hostile sender could produce:
// each is refused with a message that names the key and shows little of the value, or read to
// the bytes it means.

#include "tool/mission_json.h"

#include "mission/xwi_file.h"
#include "support/mission_fixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace velnok {
namespace {

// Feeds edited JSON to JsonToMission and checks both sides of the reader: the message when a text
// is refused, and the bytes when it is taken. GoodJson builds a mission in memory, writes it and
// turns the bytes into JSON, so the starting text is what the program itself produces. Edited then
// changes one spot, which leaves that edit as the cause of a refusal. Expected messages are
// searched for as parts of the error, while expected bytes are compared at fixed offsets in the
// mission.
std::string GoodJson(int ships, int objects) {
    AppState st;
    testing::NewGroupsMission(st, ships, objects);
    st.format_id = 2;
    return MissionToJson(WriteMission(st)).json;
}

// `json` with its first `from` replaced by `to`.
std::string Edited(std::string json, const std::string& from, const std::string& to) {
    // EXPECT and not ASSERT, because gtest's ASSERT macros need a function that returns void.
    const std::size_t at = json.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // A text without `from` comes back unchanged after the failure is recorded; replace() at npos
    // would throw instead.
    return at == std::string::npos ? json : json.replace(at, from.size(), to);
}

TEST(JsonInput, RefusalsNameTheKeyAndWhere) {
    const std::string good = GoodJson(2, 1);
    // With the 1 before it this makes a number of 100,001 digits, of which the message may show 60
    // characters: the 1, 59 zeros, then the dots.
    const std::string huge(100000, '0');
    // Numbers must be judged by their text: as doubles 1e400 would be infinity and 1e-400 would be
    // 0, a whole number that hides the mistake.
    const struct {
        const char* what;
        std::string json;
        std::string error;
    } cases[] = {
        {"a key twice", Edited(good, "\"time_limit\": 0,", "\"time_limit\": 0, \"time_limit\": 5,"),
         "not valid JSON at line 3, column 20: the key \"time_limit\" appears twice in one "
         "object"},
        {"a key twice in a group", Edited(good, "\"side\": 0,", "\"side\": 0,\n      \"side\": 1,"),
         "the key \"side\" appears twice in one object"},
        {"a raw tab in a text", Edited(good, "\"designation\": \"", "\"designation\": \"\t"),
         "a control character inside a string must be written as an escape"},
        {"far out of range", Edited(good, "\"time_limit\": 0", "\"time_limit\": 1e57"),
         "time_limit: 1e57 is outside -32768 .. 32767"},
        {"far out of range below", Edited(good, "\"time_limit\": 0", "\"time_limit\": -1e57"),
         "time_limit: -1e57 is outside -32768 .. 32767"},
        {"beyond a double", Edited(good, "\"time_limit\": 0", "\"time_limit\": 1e400"),
         "time_limit: 1e400 is outside -32768 .. 32767"},
        {"too small for a double", Edited(good, "\"time_limit\": 0", "\"time_limit\": 1e-400"),
         "time_limit: must be a whole number"},
        {"a fraction", Edited(good, "\"craft_count\": 1", "\"craft_count\": 0.5"),
         "ShipGroup 1: craft_count: must be a whole number"},
        {"a long number", Edited(good, "\"time_limit\": 0", "\"time_limit\": 1" + huge),
         "time_limit: 1" + std::string(59, '0') + "... is outside -32768 .. 32767"},
        {"a header key missing", Edited(good, "\"time_limit\": 0,", ""), "time_limit: is missing"},
        {"the groups missing", Edited(good, "\"object_groups\"", "\"objects\""),
         "object_groups: is missing"},
        {"one group, singular",
         Edited(good, "\"object_group_count\": 1", "\"object_group_count\": 5"),
         "object_groups: holds 1 group, but the count says 5"},
        {"a lone surrogate", Edited(good, "\"designation\": \"", "\"designation\": \"\\ud800"),
         "a lone first half of a surrogate pair"},
        {"not UTF-8", Edited(good, "\"designation\": \"", "\"designation\": \"\xff"),
         "the text is not valid UTF-8"},
        {"nested without end", std::string(100000, '['), "nested deeper than 64 levels"},
        {"cut short", good.substr(0, 40), "not valid JSON at line 4, column"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const BytesResult result = JsonToMission(c.json);
        // A refusal hands back no bytes, so a caller cannot save a half-read mission.
        EXPECT_TRUE(result.bytes.empty());
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    }
}

// The values are refused for their length: the escape sequence decodes to 1 + 4 + 20 = 25
// characters against the 16 a designation may have. The JSON holds the escape in its written form,
// so the reader decodes it and the message has to escape it again.
TEST(JsonInput, AHugeValueIsQuotedShortAndEscaped) {
    const std::string good = GoodJson(1, 0);
    const struct {
        const char* what;
        std::string value;
        std::string shown;
    } cases[] = {
        {"100,000 letters", std::string(100000, 'W'), "\"" + std::string(60, 'W') + "...\""},
        {"an escape sequence", "\\u001b[31m" + std::string(20, 'R'),
         "\"\\u001b[31m" + std::string(20, 'R') + "\""},
        {"a C1 control", "\\u009b" + std::string(20, 'C'), "\"\\u009b" + std::string(20, 'C')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string error = JsonToMission(Edited(good, "\"designation\": \"NoName\"",
                                                       "\"designation\": \"" + c.value + "\""))
                                      .error;
        EXPECT_NE(error.find("ShipGroup 1: designation: " + c.shown), std::string::npos) << error;
        EXPECT_LT(error.size(), 160u);
        EXPECT_EQ(error.find('\x1b'), std::string::npos);
        // U+009B as its two UTF-8 bytes.
        EXPECT_EQ(error.find("\xc2\x9b"), std::string::npos);
    }
}

// Words are stored low byte first: 10000 is 0x2710, so 10 27; -2 is 0xfffe, so fe ff. Offset 206
// is where the first ShipGroup's designation starts.
TEST(JsonInput, NumbersAndEscapesReadAsTheyMean) {
    const std::string good = GoodJson(1, 0);
    const struct {
        const char* what;
        std::string from, to;
        std::size_t offset;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"an exponent", "\"time_limit\": 0", "\"time_limit\": 1E4", 2, {0x10, 0x27}},
        {"a whole fraction", "\"time_limit\": 0", "\"time_limit\": -2.0", 2, {0xfe, 0xff}},
        {"the lowest word", "\"time_limit\": 0", "\"time_limit\": -32768", 2, {0x00, 0x80}},
        {"Latin-1 escaped",
         "\"designation\": \"NoName\"",
         "\"designation\": \"\\u00e9\\/\"",
         206,
         {0xe9, '/', 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const BytesResult result = JsonToMission(Edited(good, c.from, c.to));
        // ASSERT, because a refused text gives empty bytes and the loop below would index past
        // their end.
        ASSERT_EQ(result.error, "");
        for (std::size_t i = 0; i < c.bytes.size(); ++i)
            EXPECT_EQ(result.bytes[c.offset + i], c.bytes[i]) << i;
    }
}

} // namespace
} // namespace velnok
