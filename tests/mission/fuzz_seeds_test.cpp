// The fuzzer's seeds through its round-trip check, so a regression shows without a fuzz build.

#include "fuzz/round_trip_check.h"

#include "support/fuzz_seeds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace velnok {
namespace {

TEST(FuzzSeeds, EverySeedPassesTheRoundTripCheck) {
    // Whether each seed is a mission, and so checked whole: a reader that began to refuse one
    // would otherwise pass the check by skipping it.
    const std::map<std::string, bool> known = {
        {"new_mission.xwi", true},
        {"two_ships_three_objects.xwi", true},
        {"truncated.xwi", false},
        {"format3.xwi", false},
    };
    const auto seeds = testing::SeedFiles(VELNOK_FUZZ_SEEDS, ".xwi");
    ASSERT_GE(seeds.size(), known.size()) << VELNOK_FUZZ_SEEDS;

    for (const auto& seed : seeds) {
        const std::string name = seed.filename().string();
        SCOPED_TRACE(name);
        const auto bytes = testing::FileBytes<std::vector<std::uint8_t>>(seed);
        ASSERT_FALSE(bytes.empty());
        const RoundTripResult result = CheckRoundTrip(bytes);
        EXPECT_EQ(result.fault, "");
        if (const auto it = known.find(name); it != known.end()) {
            EXPECT_EQ(result.mission, it->second);
        }
    }
}

} // namespace
} // namespace velnok
