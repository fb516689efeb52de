#pragma once
// A briefing file as lines of text for reading and comparing: one line per field, each naming
// where it is ("Page 2 event 5 time 40", "Icon 3 designation \"RED\""), so that a line diff
// says what changed. Pages and events count from 1, icons, coordinate sets, viewport settings,
// tags and strings from 0, as the events and the check name them. Standard library only.

#include "tool/mission_json.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace velnok {

// One line per field, in file order. For bytes that are not a briefing: one line saying so and
// why, then the bytes in hexadecimal. Never fails.
std::vector<std::string> BriefingText(std::span<const std::uint8_t> file);

// The fields in which briefing `b` differs from briefing `a`, one line each, such as
// "Page 2 event 5 time: 40 -> 48"; a record that only one of them has is one line, "Icon 4:
// added". In file order. `error` is the reader's sentence when either is not a briefing.
DiffResult BriefingDifferences(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);

// The first words of the line for bytes that are not a briefing, as "text" prints it.
inline constexpr char kNotABriefing[] = "File is not an X-Wing *.BRF file";

} // namespace velnok
