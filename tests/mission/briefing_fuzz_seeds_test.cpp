// The briefing fuzzer's seeds through its round-trip check, so a regression shows without a
// fuzz build.

#include "fuzz/briefing_round_trip_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace velnok {
namespace {

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(BriefingFuzzSeeds, EverySeedPassesTheRoundTripCheck) {
    // Whether each seed reads, and so is checked whole: a reader that began to refuse one
    // would otherwise pass the check by skipping it.
    const std::map<std::string, bool> known = {
        {"new_briefing.brf", true},
        {"busy_briefing.brf", true},
        {"truncated.brf", false},
        {"format3.brf", false},
    };
    std::vector<std::filesystem::path> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(VELNOK_FUZZ_SEEDS))
        if (entry.path().extension() == ".brf")
            seeds.push_back(entry.path());
    std::sort(seeds.begin(), seeds.end());
    ASSERT_GE(seeds.size(), known.size()) << VELNOK_FUZZ_SEEDS;

    for (const auto& seed : seeds) {
        const std::string name = seed.filename().string();
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t> bytes = ReadBytes(seed);
        ASSERT_FALSE(bytes.empty());
        const BriefingRoundTripResult result = CheckBriefingRoundTrip(bytes);
        EXPECT_EQ(result.fault, "");
        if (const auto it = known.find(name); it != known.end()) {
            EXPECT_EQ(result.briefing, it->second);
        }
    }
}

} // namespace
} // namespace velnok
