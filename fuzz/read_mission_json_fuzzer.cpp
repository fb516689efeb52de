// Feeds arbitrary text to the mission JSON reader. Besides the sanitizers' own checks, every
// input goes through the JSON round-trip check; a fault stops the run.

#include "fuzz/json_round_trip_check.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const velnok::JsonRoundTripResult result =
        velnok::CheckJsonRoundTrip({reinterpret_cast<const char*>(data), size});
    if (!result.fault.empty()) {
        std::fprintf(stderr, "read_mission_json_fuzzer: %s\n", result.fault.c_str());
        std::abort();
    }
    return 0;
}
