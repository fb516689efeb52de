#pragma once
// The check the JSON fuzzer makes of every input, kept apart so the tests replay it over the
// seeds: a JSON text the tool accepts must give a mission file that reads back to the same
// JSON, and a text it refuses must be refused with a short, printable message.

#include <string>
#include <string_view>

namespace velnok {

struct JsonRoundTripResult {
    bool mission = false; // the text was taken as a mission, so the whole round trip was checked
    std::string fault;    // the first check that failed; empty when none did
};

JsonRoundTripResult CheckJsonRoundTrip(std::string_view json);

} // namespace velnok
