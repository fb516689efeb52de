// The JSON fuzzer's seeds through its round-trip check, so a regression shows without a fuzz
// build.

#include "fuzz/json_round_trip_check.h"

#include "support/fuzz_seeds.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace velnok {
namespace {

TEST(JsonFuzzSeeds, EverySeedPassesTheRoundTripCheck) {
    // Whether each seed is taken as a mission, and so checked whole: a reader that began to
    // refuse one would otherwise pass the check by skipping it.
    const std::map<std::string, bool> known = {
        {"new_mission.json", true},    {"two_ships_three_objects.json", true},
        {"trailing_bytes.json", true}, {"escapes.json", true},
        {"key_twice.json", false},     {"far_out_of_range.json", false},
        {"not_latin1.json", false},    {"raw_control.json", false},
        {"nested.json", false},
    };
    const auto seeds = testing::SeedFiles(VELNOK_FUZZ_JSON_SEEDS, ".json");
    ASSERT_GE(seeds.size(), known.size()) << VELNOK_FUZZ_JSON_SEEDS;

    for (const auto& seed : seeds) {
        const std::string name = seed.filename().string();
        SCOPED_TRACE(name);
        const auto text = testing::FileBytes<std::string>(seed);
        ASSERT_FALSE(text.empty());
        const JsonRoundTripResult result = CheckJsonRoundTrip(text);
        EXPECT_EQ(result.fault, "");
        if (const auto it = known.find(name); it != known.end()) {
            EXPECT_EQ(result.mission, it->second);
        }
    }
}

// Inputs the fuzzer must never fault on, kept here by their bytes.
TEST(JsonFuzzSeeds, HostileTextsAreRefusedCleanly) {
    const std::string cases[] = {
        "",
        "{",
        std::string(5000, '['),
        "{\"format_id\": 1e999999999}",
        "{\"format_id\": -0.0000000000000000000000000000001e-400}",
        "{\"format_id\": 2, \"time_limit\": \"\\ud800\\udc00\"}",
        std::string("{\"\x1b[2J\": 1}"),
        std::string("{\"\xc2\x9b\": 1}"),
        "{\"" + std::string(100000, 'k') + "\": 1}",
        "\"\\u0000\"",
    };
    for (const std::string& json : cases) {
        SCOPED_TRACE(json.substr(0, 40));
        const JsonRoundTripResult result = CheckJsonRoundTrip(json);
        EXPECT_EQ(result.fault, "");
        EXPECT_FALSE(result.mission);
    }
}

} // namespace
} // namespace velnok
