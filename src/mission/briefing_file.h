#pragma once
// Reading and writing the briefing's bytes (NAME.BRF). Whatever reads is written back with the
// same bytes: unknown event types, pages without an end event, unusual counts and bytes after
// the strings are all kept.

#include "mission/briefing.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velnok {

struct BriefingRead {
    std::optional<Briefing> briefing; // when the file reads
    // Otherwise one sentence, without the file's name, that says what is damaged and where:
    // "page 3 runs past the end of the file". Pages count from 1; icons, coordinate sets,
    // tags and strings are named by their numbers from 0, as the events and pages name them.
    std::string error;
};

// Reads the whole of `file`; never reads outside it, whatever its bytes.
BriefingRead ReadBriefing(std::span<const std::uint8_t> file);

// The file's bytes. The counts are the sizes of the lists; every coordinate set and the extra
// data are written for exactly icons.size() icons (cut, or filled with zeros), and every
// string's highlight for exactly its text (cut, or filled with 0). BriefingWriteProblem says
// beforehand when the result would not read back as the same briefing.
std::vector<std::uint8_t> WriteBriefing(const Briefing& b);
std::size_t BriefingFileSize(const Briefing& b);

// "" when WriteBriefing(b) reads back as b; otherwise the first thing that does not fit, in
// one sentence like ReadBriefing's: "page 2 holds more than 32,767 words of events", "page 2,
// event 4 (Caption) has 2 parameters, but takes 1".
std::string BriefingWriteProblem(const Briefing& b);

// The words that `page` takes after its four-word head: its events and what follows them.
std::size_t PageEventWords(const BriefingPage& page);

} // namespace velnok
