#pragma once
// The check the fuzzer makes of every input, kept apart so the tests replay it over the seeds:
// a file the program accepts must be written back byte for byte and read again to the same
// image, and every code table lookup on its groups must answer inside its table.

#include <cstdint>
#include <span>
#include <string>

namespace velnok {

struct RoundTripResult {
    bool mission = false; // the reader took the file whole and it is a mission, so it was checked
    std::string fault;    // the first check that failed; empty when none did
};

RoundTripResult CheckRoundTrip(std::span<const std::uint8_t> file);

} // namespace velnok
