/*
 * Reads a briefing, writes it back and puts the result through a chain of comparisons, where the
 * first failure names the fault and skips the rest. The check rules run after the chain either
 * way, but set a fault only if none is there yet. A file refused with an error sentence is no
 * fault.
 */
#include "fuzz/briefing_round_trip_check.h"

#include "mission/briefing_check.h"
#include "mission/briefing_file.h"
#include "mission/code_page_437.h"

#include <algorithm>
#include <vector>

namespace velnok {

namespace {

// Every text of the briefing survives the code page there and back.
bool TextsSurviveTheCodePage(const Briefing& b) {
    // Starts from the stored bytes, so two bytes that decoded to the same character would show as
    // a changed text.
    const auto survives = [](const std::string& bytes) {
        return Utf8ToCp437(Cp437ToUtf8(bytes)) == bytes;
    };
    return std::all_of(b.tags.begin(), b.tags.end(), survives) &&
           std::all_of(b.strings.begin(), b.strings.end(),
                       [&](const BriefingString& s) { return survives(s.text); });
}

} // namespace

BriefingRoundTripResult CheckBriefingRoundTrip(std::span<const std::uint8_t> file) {
    BriefingRoundTripResult result;
    const BriefingRead read = ReadBriefing(file);
    if (!read.briefing) {
        if (read.error.empty())
            result.fault = "the reader refused the file without a sentence";
        return result;
    }
    result.briefing = true;
    const Briefing& b = *read.briefing;
    const std::vector<std::uint8_t> written = WriteBriefing(b);
    // With both ends given, std::equal compares the lengths too, so a byte left over after the
    // briefing is also a fault.
    if (!std::equal(written.begin(), written.end(), file.begin(), file.end()))
        result.fault = "the written briefing differs from the file";
    else if (written.size() != BriefingFileSize(b))
        result.fault = "the written size differs from BriefingFileSize";
    else if (!BriefingWriteProblem(b).empty())
        result.fault = "a briefing read from a file has a write problem";
    else if (ReadBriefing(written).briefing != read.briefing)
        result.fault = "the written briefing reads back differently";
    else if (!TextsSurviveTheCodePage(b))
        result.fault = "a text does not survive the code page";
    // The rules must take whatever the file holds.
    for (const Finding& f : CheckBriefing(b, nullptr))
        if (f.text.empty() && result.fault.empty())
            result.fault = "a finding without a text";
    return result;
}

} // namespace velnok
