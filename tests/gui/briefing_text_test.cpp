// A briefing string laid out as the game lays it out: its line breaks, end, headings,
// highlighting by markup and by highlight bytes, and wrapping at spaces.

#include "briefing/briefing_text.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velnok {
namespace {

// The system's fixed-pitch font at ten pixels measures every case in this file. Its real widths
// differ between machines, so no test may rely on a width written as a number if the wrapping
// depends on it.
QFontMetricsF Metrics() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(10);
    return QFontMetricsF(font);
}

// Gives each byte of the text a highlight byte of zero, so that only markup can highlight. The
// size is read before the text is moved from; after the move it could no longer be relied on.
BriefingString Plain(std::string text) {
    BriefingString s;
    s.highlight.assign(text.size(), '\0');
    s.text = std::move(text);
    return s;
}

// Puts "^" before a heading, so that one string comparison checks both the text and the heading
// flag of a line.
std::vector<std::string> Texts(const std::vector<BriefingTextLine>& lines) {
    std::vector<std::string> texts;
    for (const BriefingTextLine& line : lines)
        texts.push_back((line.heading ? "^" : "") + line.Text().toStdString());
    return texts;
}

TEST(BriefingText, LinesBreakAtDollarAndNulAndEndAtTwoNuls) {
    using namespace std::string_literals;
    // The cases with a NUL need the s suffix, since a plain literal would end at the first NUL.
    // Breaks in the middle keep empty lines, as "A$$B" gives three, but a break at the very end
    // opens no further line, and empty text still gives one line.
    const struct {
        std::string text;
        std::vector<std::string> lines; // "^" marks a heading
    } cases[] = {
        {"ONE$TWO", {"ONE", "TWO"}},
        {"ONE\0TWO"s, {"ONE", "TWO"}},
        {"ONE\0\0TWO"s, {"ONE"}},
        {"A$$B", {"A", "", "B"}},
        {"A$", {"A"}},
        {">HEAD$body", {"^HEAD", "body"}},
        {"A>B$>C", {"A>B", "^C"}},
        {">>X", {"^>X"}},
        {"", {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Texts(LayOutBriefingText(Plain(c.text), 1000, Metrics())), c.lines) << c.text;
}

TEST(BriefingText, HighlightingByBytesAndByMarkupThatEndsWithTheLine) {
    // The markup literal is written in pieces because a hex escape takes in every hex digit after
    // it: "\x02b" in one piece would be a single escape, not a mark and a "b".
    const struct {
        const char* what;
        BriefingString string;
        std::vector<std::vector<BriefingTextRun>> lines;
    } cases[] = {
        {"highlight bytes",
         {"abcd", std::string("\0\1\1\0", 4)},
         {{{"a", false}, {"bc", true}, {"d", false}}}},
        {"a highlight byte other than 1", {"abc", std::string("\0\2\0", 3)}, {{{"abc", false}}}},
        {"markup",
         Plain("a\x02"
               "b\x01"
               "c"),
         {{{"a", false}, {"b", true}, {"c", false}}}},
        {"markup to the end of the line",
         Plain("\x02LIT$plain"),
         {{{"LIT", true}}, {{"plain", false}}}},
        {"highlight bytes shorter than the text",
         {"abc", std::string("\1", 1)},
         {{{"a", true}, {"bc", false}}}},
    };
    for (const auto& c : cases) {
        const auto lines = LayOutBriefingText(c.string, 1000, Metrics());
        // The counts must agree before the loop, which uses the index of one list in the other.
        ASSERT_EQ(lines.size(), c.lines.size()) << c.what;
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].runs, c.lines[i]) << c.what << ", line " << i;
    }
}

TEST(BriefingText, LinesWrapAtTheLastSpaceThatFitsAndLongWordsBreakAtTheEdge) {
    // The widths below come from the same metrics that the layout gets, so the cases hold for
    // whatever font is found. The added 0.5 leaves room for rounding without letting another
    // character in. With room for "aaa bbb c" the line still goes back to the space, and a heading
    // that wraps stays a heading on each of its lines.
    const QFontMetricsF m = Metrics();
    const struct {
        std::string text;
        double width;
        std::vector<std::string> lines;
    } cases[] = {
        {"aaa bbb ccc", m.horizontalAdvance("aaa bbb") + 0.5, {"aaa bbb", "ccc"}},
        {"aaa bbb ccc", m.horizontalAdvance("aaa bbb c") + 0.5, {"aaa bbb", "ccc"}},
        {"aaa bbb ccc", m.horizontalAdvance("aaa") + 0.5, {"aaa", "bbb", "ccc"}},
        {"abcdefghij", m.horizontalAdvance("abcd") + 0.5, {"abcd", "efgh", "ij"}},
        {">aa bb$cc", m.horizontalAdvance("aa") + 0.5, {"^aa", "^bb", "cc"}},
        {"  indented", 1000, {"  indented"}},
    };
    for (const auto& c : cases) {
        const auto lines = LayOutBriefingText(Plain(c.text), c.width, m);
        EXPECT_EQ(Texts(lines), c.lines) << c.text << " in " << c.width;
        for (const BriefingTextLine& line : lines)
            EXPECT_LE(line.width, c.width) << c.text;
    }
}

} // namespace
} // namespace velnok
