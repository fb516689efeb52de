#pragma once
// The check the briefing fuzzer makes of every input, kept apart so the tests replay it over
// the seeds: a briefing that reads must be written back byte for byte and read again the same,
// and the check rules and the code page must be safe on whatever it holds.

#include <cstdint>
#include <span>
#include <string>

namespace velnok {

struct BriefingRoundTripResult {
    bool briefing = false; // the reader took the file, so it was checked
    std::string fault;     // the first check that failed; empty when none did
};

BriefingRoundTripResult CheckBriefingRoundTrip(std::span<const std::uint8_t> file);

} // namespace velnok
