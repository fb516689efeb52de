/*
 * Turns a JSON text into mission bytes, then checks those bytes as a mission file and against
 * their own JSON. A refused text ends early, with only its message checked. An accepted one stops
 * at the first failed step, so each step can rely on those before it.
 */
#include "fuzz/json_round_trip_check.h"

#include "fuzz/round_trip_check.h"
#include "tool/mission_json.h"

#include <algorithm>

namespace velnok {

namespace {

// A message reaches a terminal: no control character, raw or UTF-8 encoded C1.
bool Printable(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Where plain char is signed, a UTF-8 byte such as 0xc3 would be negative and count as
        // below 0x20.
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x20 || b == 0x7f)
            return false;
        // C1 controls are encoded as c2 80 to c2 9f: c2 85 is refused, while c2 a0, a no-break
        // space, passes.
        if (b == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xa0)
            return false;
    }
    return true;
}

// Values are quoted cut short, so a message stays far below the size of a huge input.
constexpr std::size_t kLongestMessage = 600;

} // namespace

JsonRoundTripResult CheckJsonRoundTrip(std::string_view json) {
    JsonRoundTripResult result;
    const BytesResult first = JsonToMission(json);
    if (!first.error.empty()) {
        if (!first.bytes.empty())
            result.fault = "a refused text still gave bytes";
        else if (!Printable(first.error))
            result.fault = "a refusal holds a control character: " + first.error.substr(0, 200);
        else if (first.error.size() > kLongestMessage)
            result.fault = "a refusal is longer than " + std::to_string(kLongestMessage) + " bytes";
        return result;
    }
    result.mission = true;
    const auto fail = [&](const char* what) {
        if (result.fault.empty())
            result.fault = what;
        return result;
    };
    // Bytes that are not a mission come back with an empty fault, so the mission flag has to be
    // asked first.
    const RoundTripResult file = CheckRoundTrip(first.bytes);
    if (!file.mission)
        return fail("the bytes of an accepted text are not a mission");
    if (!file.fault.empty())
        return fail("the file of an accepted text fails the mission round trip");

    const JsonResult json_again = MissionToJson(first.bytes);
    if (!json_again.error.empty())
        return fail("the file of an accepted text has no JSON");
    const BytesResult second = JsonToMission(json_again.json);
    if (!second.error.empty())
        return fail("the tool's own JSON is refused");
    if (second.bytes != first.bytes)
        return fail("the tool's own JSON gives other bytes");
    if (MissionToJson(second.bytes).json != json_again.json)
        return fail("the JSON of the file read back differs");
    if (!MissionDifferences(first.bytes, second.bytes).lines.empty())
        return fail("a file differs from itself");
    // std::all_of is true for an empty list, so emptiness needs its own test.
    const std::vector<std::string> text = MissionText(first.bytes);
    if (text.empty() || !std::all_of(text.begin(), text.end(), Printable))
        return fail("the text lines of a mission are empty or hold a control character");
    return result;
}

} // namespace velnok
