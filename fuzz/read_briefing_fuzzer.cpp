// Feeds arbitrary bytes to the briefing reader. Besides the sanitizers' own checks, every input
// goes through the briefing round-trip check; a fault stops the run.

#include "fuzz/briefing_round_trip_check.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const velnok::BriefingRoundTripResult result = velnok::CheckBriefingRoundTrip({data, size});
    if (!result.fault.empty()) {
        std::fprintf(stderr, "read_briefing_fuzzer: %s\n", result.fault.c_str());
        std::abort();
    }
    return 0;
}
