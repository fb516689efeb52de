// The briefing JSON fuzzer's seeds through its round-trip check, and the JSON of each briefing
// seed through it too, so a regression shows without a fuzz build.

#include "fuzz/briefing_json_round_trip_check.h"
#include "tool/briefing_json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace velnok {
namespace {

// Binary mode keeps the bytes as stored, with no line-end translation on platforms that do it. A
// file that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::filesystem::path> Seeds(const char* extension) {
    std::vector<std::filesystem::path> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(VELNOK_FUZZ_SEEDS))
        if (entry.path().extension() == extension)
            seeds.push_back(entry.path());
    // directory_iterator gives entries in no set order, so the sort makes the seeds and their
    // failure traces come in the same order everywhere.
    std::sort(seeds.begin(), seeds.end());
    return seeds;
}

TEST(BriefingJsonFuzzSeeds, EverySeedPassesTheRoundTripCheck) {
    const auto seeds = Seeds(".json");
    // With no .json seed in the folder the loop below would check nothing and pass.
    ASSERT_FALSE(seeds.empty()) << VELNOK_FUZZ_SEEDS;
    for (const auto& seed : seeds) {
        SCOPED_TRACE(seed.filename().string());
        const BriefingJsonRoundTripResult result = CheckBriefingJsonRoundTrip(ReadBytes(seed));
        EXPECT_EQ(result.fault, "");
        // A seed that is refused fails here even if the check reports no fault.
        EXPECT_TRUE(result.accepted);
    }
}

TEST(BriefingJsonFuzzSeeds, TheJsonOfEveryBriefingSeedPassesItToo) {
    int briefings = 0;
    for (const auto& seed : Seeds(".brf")) {
        SCOPED_TRACE(seed.filename().string());
        const BriefingJsonText json = BriefingToJson(ReadBytes(seed));
        if (!json.error.empty())
            continue; // a damaged seed
        ++briefings;
        const auto* data = reinterpret_cast<const std::uint8_t*>(json.json.constData());
        const BriefingJsonRoundTripResult result =
            CheckBriefingJsonRoundTrip({data, std::size_t(json.json.size())});
        EXPECT_EQ(result.fault, "");
        EXPECT_TRUE(result.accepted);
    }
    // Damaged seeds are skipped above, so without this floor the test could pass with nothing
    // converted; at least two must reach the check.
    EXPECT_GE(briefings, 2);
}

} // namespace
} // namespace velnok
