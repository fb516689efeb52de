#pragma once
// A briefing string laid out as the game lays it out: "$" and NUL break the line, two NULs end
// the string, a ">" at the start of a line makes it a centred heading, highlighted characters
// (by their highlight byte, or between the bytes 0x02 and 0x01 up to the end of the line) are
// drawn in a second colour, and lines wrap at spaces to the width they have.

#include "mission/briefing.h"

#include <QString>

#include <vector>

class QFontMetricsF;

namespace velnok {

struct BriefingTextRun {
    QString text;
    bool highlight = false;
    bool operator==(const BriefingTextRun&) const = default;
};

struct BriefingTextLine {
    std::vector<BriefingTextRun> runs;
    bool heading = false;
    double width = 0; // in the metrics' pixels
    QString Text() const;
};

// The lines of `string` in `width` pixels of `metrics`' font. A word longer than the width is
// broken where it reaches the edge.
std::vector<BriefingTextLine> LayOutBriefingText(const BriefingString& string, double width,
                                                 const QFontMetricsF& metrics);

} // namespace velnok
