#include "briefing/briefing_text.h"

#include "mission/code_page_437.h"

#include <QFontMetricsF>

namespace velnok {

namespace {

constexpr unsigned char kHighlightOn = 0x02, kHighlightOff = 0x01;

struct Glyph {
    QChar c;
    bool highlight;
    double advance;
};

// One line of the string as written, before wrapping.
struct SourceLine {
    std::vector<Glyph> glyphs;
    bool heading = false;
};

QChar CharOf(unsigned char byte) {
    const char32_t code = Cp437CodePoint(byte);
    return code <= 0xFFFF ? QChar(char16_t(code)) : QChar('?');
}

std::vector<SourceLine> SplitLines(const BriefingString& string, const QFontMetricsF& metrics) {
    std::vector<SourceLine> lines(1);
    bool marked = false; // between 0x02 and 0x01
    const std::string& text = string.text;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        SourceLine& line = lines.back();
        if (byte == 0 && i + 1 < text.size() && text[i + 1] == '\0')
            break;
        if (byte == '$' || byte == 0) {
            lines.emplace_back();
            marked = false;
        } else if (byte == kHighlightOn || byte == kHighlightOff) {
            marked = byte == kHighlightOn;
        } else if (byte == '>' && line.glyphs.empty() && !line.heading) {
            line.heading = true;
        } else if (byte >= 0x20) {
            const bool lit = marked || (i < string.highlight.size() && string.highlight[i] == 1);
            const QChar c = CharOf(byte);
            line.glyphs.push_back({c, lit, metrics.horizontalAdvance(c)});
        }
    }
    return lines;
}

BriefingTextLine MakeLine(const std::vector<Glyph>& glyphs, std::size_t from, std::size_t to,
                          bool heading) {
    BriefingTextLine line;
    line.heading = heading;
    for (std::size_t i = from; i < to; ++i) {
        const Glyph& g = glyphs[i];
        if (line.runs.empty() || line.runs.back().highlight != g.highlight)
            line.runs.push_back({QString(), g.highlight});
        line.runs.back().text += g.c;
        line.width += g.advance;
    }
    return line;
}

// Greedy wrapping: a line ends at the last space that fits; the space itself is not drawn.
void Wrap(const SourceLine& source, double width, std::vector<BriefingTextLine>& out) {
    const std::vector<Glyph>& g = source.glyphs;
    std::size_t start = 0;
    while (true) {
        while (start < g.size() && start > 0 && g[start].c == ' ')
            ++start; // a wrapped line does not begin with the spaces it broke at
        double used = 0;
        std::size_t end = start, last_space = std::string::npos;
        while (end < g.size() && (used + g[end].advance <= width || end == start)) {
            if (g[end].c == ' ')
                last_space = end;
            used += g[end].advance;
            ++end;
        }
        // A word that ends at the edge stays whole; one cut by the edge moves to the next line.
        const bool cut = end < g.size() && g[end].c != ' ';
        if (cut && last_space != std::string::npos && last_space > start)
            end = last_space;
        out.push_back(MakeLine(g, start, end, source.heading));
        if (end >= g.size())
            return;
        start = end;
    }
}

} // namespace

QString BriefingTextLine::Text() const {
    QString text;
    for (const BriefingTextRun& run : runs)
        text += run.text;
    return text;
}

std::vector<BriefingTextLine> LayOutBriefingText(const BriefingString& string, double width,
                                                 const QFontMetricsF& metrics) {
    std::vector<BriefingTextLine> lines;
    for (const SourceLine& source : SplitLines(string, metrics))
        Wrap(source, width, lines);
    // The empty line after a closing break is no line of its own on the screen.
    if (lines.size() > 1 && lines.back().runs.empty())
        lines.pop_back();
    return lines;
}

} // namespace velnok
