/*
 * Takes a JSON text through reader, writer, reader and writer again, and reports the first step
 * that disagrees. A text the reader refuses is no fault as long as no bytes come with the error;
 * it returns early with accepted still false.
 */
#include "fuzz/briefing_json_round_trip_check.h"

#include "mission/briefing_file.h"
#include "tool/briefing_json.h"

#include <QByteArray>

namespace velnok {

BriefingJsonRoundTripResult CheckBriefingJsonRoundTrip(std::span<const std::uint8_t> json) {
    BriefingJsonRoundTripResult result;
    const QByteArray text(reinterpret_cast<const char*>(json.data()), qsizetype(json.size()));
    const BriefingJsonBytes in = JsonToBriefing(text);
    if (!in.error.empty()) {
        if (!in.bytes.empty())
            result.fault = "the JSON reader gave bytes beside its error";
        return result;
    }
    result.accepted = true;
    const BriefingJsonText out = BriefingToJson(in.bytes);
    if (!out.error.empty()) {
        result.fault = "the bytes from the JSON do not read as a briefing";
        return result;
    }
    // The input text is not compared with the written one, since the same JSON values can be
    // spaced in many ways.
    const BriefingJsonBytes again = JsonToBriefing(out.json);
    if (!again.error.empty())
        result.fault = "the written JSON is refused";
    else if (again.bytes != in.bytes)
        result.fault = "the written JSON gives other bytes";
    else if (BriefingToJson(again.bytes).json != out.json)
        result.fault = "the written JSON is not the same text the second time";
    return result;
}

} // namespace velnok
