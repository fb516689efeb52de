#pragma once
// The check the briefing JSON fuzzer makes of every input: a JSON text that the reader takes
// gives bytes whose JSON reads back to the same bytes, and that JSON is the same text again.

#include <cstdint>
#include <span>
#include <string>

namespace velnok {

struct BriefingJsonRoundTripResult {
    bool accepted = false; // the JSON reader took the text, so it was checked
    std::string fault;     // the first check that failed; empty when none did
};

BriefingJsonRoundTripResult CheckBriefingJsonRoundTrip(std::span<const std::uint8_t> json);

} // namespace velnok
