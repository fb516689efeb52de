// Feeds arbitrary text to the briefing JSON reader. Besides the sanitizers' own checks, every
// text it takes goes through the JSON round-trip check; a fault stops the run.

#include "fuzz/briefing_json_round_trip_check.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const velnok::BriefingJsonRoundTripResult result =
        velnok::CheckBriefingJsonRoundTrip({data, size});
    if (!result.fault.empty()) {
        std::fprintf(stderr, "briefing_json_fuzzer: %s\n", result.fault.c_str());
        std::abort();
    }
    return 0;
}
