// The briefing's bytes: where each field lands, round trips of every shape a file can take,
// and the one sentence for each kind of damage.

#include "mission/briefing_events.h"
#include "mission/briefing_file.h"
#include "support/briefing_fixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace velnok {
namespace {

using testing::BrfPage;
using testing::BrfSpec;
using testing::BrfString;
using testing::BriefingBytes;
using Bytes = std::vector<std::uint8_t>;

// A failed read is recorded, and the test goes on with an empty briefing. Tests must therefore
// check a list's size before they index into it.
Briefing ReadOrFail(const Bytes& bytes) {
    BriefingRead read = ReadBriefing(bytes);
    EXPECT_EQ(read.error, "");
    return read.briefing.value_or(Briefing{});
}

// One event of every documented type, each with its own parameters, in time order.
std::vector<int> EveryEventType() {
    // Types that end the list are left out of the loop, since events behind them would be read as
    // plain words; one end of page closes the list instead. Parameters come from the type, as in
    // 270, 271 and 272 for type 27, so swapped ones show up.
    std::vector<int> words;
    int time = 0;
    for (const BriefingEventInfo& e : BriefingEventTable()) {
        if (e.ends_list)
            continue;
        words.push_back(time += 8);
        words.push_back(e.type);
        for (int i = 0; i < e.param_count; ++i)
            words.push_back(e.type * 10 + i);
    }
    words.insert(words.end(), {time + 8, 41});
    return words;
}

// Starts from the default contents, so a case states just what is different.
BrfSpec With(std::function<void(BrfSpec&)> change) {
    BrfSpec s;
    change(s);
    return s;
}

TEST(BriefingFile, FieldsLandWhereTheLayoutPutsThem) {
    BrfSpec s;
    // The words split by the parameter count of each type: 4, 12, 7 is a caption with string 7,
    // then 9, 15, -30, 40 a map move with two values, then 20, 22, 2 an icon tag.
    s.pages = {BrfPage{200, 1, 1, {4, 12, 7, 9, 15, -30, 40, 20, 22, 2}}};
    s.tags[3] = "Tag three";
    s.strings[5] = {"Hi$there", std::string("\1\1\0\0\0\0\1\2", 8)};
    s.trailing = "tail";
    const Briefing b = ReadOrFail(BriefingBytes(s));

    ASSERT_EQ(b.coordinate_sets.size(), 2u);
    ASSERT_EQ(b.coordinate_sets[1].size(), 3u);
    // The expected words come from the set, the icon and the position within the point, so reading
    // the sets in the wrong order would show.
    EXPECT_EQ(b.coordinate_sets[1][2], (BriefingPoint{std::int16_t(testing::PointWord(1, 2, 0)),
                                                      std::int16_t(testing::PointWord(1, 2, 1)),
                                                      std::int16_t(testing::PointWord(1, 2, 2))}));
    ASSERT_EQ(b.icons.size(), 3u);
    const BriefingIcon& icon = b.icons[2];
    // The second argument is the word's offset in the icon record. Four words fill 0x00 to 0x07,
    // the three texts lie between them and 0x38, and the last word at 0x3E ends the record at 64
    // bytes.
    EXPECT_EQ(icon.icon_type, testing::IconWord(2, 0x00));
    EXPECT_EQ(icon.side, testing::IconWord(2, 0x02));
    EXPECT_EQ(icon.craft_count, testing::IconWord(2, 0x04));
    EXPECT_EQ(icon.wave_count, testing::IconWord(2, 0x06));
    EXPECT_EQ(FieldText(icon.designation), testing::IconText(2, 'd'));
    EXPECT_EQ(FieldText(icon.cargo), testing::IconText(2, 'c'));
    EXPECT_EQ(FieldText(icon.special_cargo), testing::IconText(2, 's'));
    EXPECT_EQ(icon.special_craft, testing::IconWord(2, 0x38));
    EXPECT_EQ(icon.yaw, testing::IconWord(2, 0x3A));
    EXPECT_EQ(icon.pitch, testing::IconWord(2, 0x3C));
    EXPECT_EQ(icon.roll, testing::IconWord(2, 0x3E));

    ASSERT_EQ(b.viewports.size(), 2u);
    const ViewportElement& map = b.viewports[1][ViewportPart::Map];
    // Five numbers in a row show that the element's words are read in order.
    EXPECT_EQ(map, (ViewportElement{140, 141, 142, 143, 144}));
    EXPECT_EQ(b.viewports[0][ViewportPart::Caption].top, 10);

    ASSERT_EQ(b.pages.size(), 1u);
    const BriefingPage& page = b.pages[0];
    EXPECT_EQ(page.duration, 200);
    EXPECT_EQ(page.coordinate_set, 1);
    EXPECT_EQ(page.page_type, 1);
    EXPECT_EQ(page.events,
              (std::vector<BriefingEvent>{{4, 12, {7}}, {9, 15, {-30, 40}}, {20, 22, {2}}}));
    EXPECT_TRUE(page.rest.empty());

    EXPECT_EQ(b.header_copy.time_limit, 25);
    EXPECT_EQ(b.header_copy.end_event, 9);
    // The two bytes differ, so reading them in the wrong order would give 0x3412.
    EXPECT_EQ(b.header_copy.word_06, 0x1234);
    EXPECT_EQ(b.header_copy.deathstar_surface, 1);
    EXPECT_EQ(FieldText(b.header_copy.completion_text[2]), "Third line");
    ASSERT_EQ(b.icon_extra.size(), 3u);
    // Byte 89 is the last of an icon's 90, so a record of another length would fail here.
    EXPECT_EQ(b.icon_extra[1][89], testing::ExtraByte(1, 89));
    EXPECT_EQ(b.tags[3], "Tag three");
    EXPECT_EQ(b.strings[5].text, "Hi$there");
    // A highlight byte of 2 is kept as it is and not turned into 1.
    EXPECT_EQ(b.strings[5].highlight, std::string("\1\1\0\0\0\0\1\2", 8));
    EXPECT_EQ(b.trailing, (std::vector<std::uint8_t>{'t', 'a', 'i', 'l'}));
}

TEST(BriefingFile, EventsAfterAnEndOrAnUnknownTypeAreKeptAsWords) {
    struct Case {
        const char* name;
        std::vector<int> words;
        std::vector<BriefingEvent> events;
        std::vector<std::int16_t> rest;
    };
    // Reading stops at an end event, at an unknown type, or where a whole event no longer fits,
    // and what is left goes into rest. Type 27 takes three parameters, so 4, 27, 2, 5 is one word
    // short and stays in rest complete with its tick and type. An unknown type still becomes an
    // event itself, without parameters.
    const std::vector<Case> cases = {
        {"no end event", {0, 11, 3, 8, 1}, {{0, 11, {3}}, {8, 1, {}}}, {}},
        {"end of page, then words", {0, 1, 5, 41, 9, 12, 4}, {{0, 1, {}}, {5, 41, {}}}, {9, 12, 4}},
        {"type 0 ends the list", {0, 0, 3, 12, 1}, {{0, 0, {}}}, {3, 12, 1}},
        {"unknown type",
         {0, 1, 6, 7, 100, 200, 8, 12},
         {{0, 1, {}}, {6, 7, {}}},
         {100, 200, 8, 12}},
        {"negative unknown type", {2, -5, 1}, {{2, -5, {}}}, {1}},
        {"an event cut by the length", {0, 1, 4, 27, 2, 5}, {{0, 1, {}}}, {4, 27, 2, 5}},
        {"one word left", {0, 10, 7}, {{0, 10, {}}}, {7}},
        {"nothing", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = BriefingBytes(With([&](BrfSpec& s) {
            s.pages = {{360, 1, 0, c.words}};
        }));
        const Briefing b = ReadOrFail(bytes);
        ASSERT_EQ(b.pages.size(), 1u);
        EXPECT_EQ(b.pages[0].events, c.events);
        EXPECT_EQ(b.pages[0].rest, c.rest);
        // Splitting the words into events and rest must lose nothing, so writing puts them back as
        // they were.
        EXPECT_EQ(WriteBriefing(b), bytes);
        EXPECT_EQ(BriefingWriteProblem(b), "");
    }
}

TEST(BriefingFile, EveryShapeThatReadsIsWrittenBackByteForByte) {
    const std::string longest(kBriefingStringLimit, 'x');
    std::string marks(kBriefingStringLimit, '\0');
    // One byte in three is marked: 0 gets a 2, 3 gets a 1, and 21 is the next to get a 2.
    for (std::size_t i = 0; i < marks.size(); i += 3)
        marks[i] = char(i % 7 == 0 ? 2 : 1); // a 2 is no usual mark, but it is kept
    const std::vector<std::pair<const char*, BrfSpec>> cases = {
        {"usual", BrfSpec{}},
        {"every event type", With([](BrfSpec& s) {
             s.pages = {{900, 0, 1, EveryEventType()}};
         })},
        {"unknown type", With([](BrfSpec& s) {
             // Type 99 becomes the last event, and 1, 2, 3 are kept behind it as words.
             s.pages[0].words = {0, 99, 1, 2, 3};
         })},
        {"no end event", With([](BrfSpec& s) { s.pages[0].words = {0, 12, 0, 16, 12, 1}; })},
        {"no tags", With([](BrfSpec& s) { s.tags.clear(); })},
        {"40 tags",
         With([](BrfSpec& s) { s.tags.assign(40, "label"), s.tags[39] = std::string(300, 'T'); })},
        {"no strings", With([](BrfSpec& s) { s.strings.clear(); })},
        {"a 1,022-byte string", With([&](BrfSpec& s) {
             // String 31 is the last of 32, so a wrong size for it would upset the end of the
             // file.
             s.strings[31] = {longest, marks};
         })},
        {"texts with every byte", With([](BrfSpec& s) {
             // The text holds all 256 byte values with 0 among them, so it can survive only if the
             // stored length, and not a zero byte, decides where it ends.
             std::string all;
             for (int c = 0; c < 256; ++c)
                 all += char(c);
             s.tags[0] = all;
             s.strings[0] = {all, std::string(256, '\1')};
         })},
        {"trailing bytes", With([](BrfSpec& s) { s.trailing = std::string("\0\xff tail", 7); })},
        {"no icons, three sets", With([](BrfSpec& s) { s.icons = 0, s.coordinate_sets = 3; })},
        {"icons, no sets", With([](BrfSpec& s) { s.coordinate_sets = 0; })},
        {"no viewports, no pages", With([](BrfSpec& s) { s.viewports = 0, s.pages.clear(); })},
        {"five viewports, four pages", With([](BrfSpec& s) {
             // A negative duration, coordinate set -3 and page type 9 must read and write
             // unchanged. Reading takes care of the shape of the file and leaves such values to
             // the caller.
             s.viewports = 5;
             s.pages = {{1, 0, 4, {}}, {-1, -3, 9, {0, 41}}, {0, 1, 0, {5}}, {32767, 2, 1, {}}};
         })},
        {"odd events length", With([](BrfSpec& s) {
             // Five words split evenly into a caption of three and a wait for click of two, so an
             // odd length is no sign of damage.
             s.pages[0].words = {0, 12, 1, 4, 1};
         })},
    };
    for (const auto& [name, contents] : cases) {
        SCOPED_TRACE(name);
        const Bytes bytes = BriefingBytes(contents);
        const Briefing b = ReadOrFail(bytes);
        EXPECT_EQ(WriteBriefing(b), bytes);
        // The size is worked out from the briefing and not from the bytes, so it must agree with
        // the writer for all these shapes.
        EXPECT_EQ(BriefingFileSize(b), bytes.size());
        EXPECT_EQ(BriefingWriteProblem(b), "");
        EXPECT_EQ(b.tags.size(), contents.tags.size());
        EXPECT_EQ(b.strings.size(), contents.strings.size());
    }
}

// Bytes of the usual briefing with the word at `at` replaced, or cut at `at`.
Bytes Patched(Bytes b, std::size_t at, int word) {
    // Words are stored low byte first, and a negative one as its two's complement, so -1 becomes
    // two bytes of 0xff. Access through at throws if the offset lies outside the file.
    b.at(at) = std::uint8_t(word & 0xff);
    b.at(at + 1) = std::uint8_t((word >> 8) & 0xff);
    return b;
}
Bytes Cut(const BrfSpec& s, std::size_t size) {
    Bytes b = BriefingBytes(s);
    // The size must not exceed that of the whole file, or resize would add zeros instead of
    // cutting.
    b.resize(size);
    return b;
}

TEST(BriefingFile, EachDamageIsRefusedWithItsSentence) {
    BrfSpec s;
    s.icons = 2;
    s.pages = {{360, 1, 0, {0, 1}}, {360, 1, 0, {0, 12, 0}}, {360, 1, 0, {0, 11, 1, 5, 41}}};
    s.tags = {"one", "two", "three", "four", "five"};
    s.strings = {{"ab", "01"}, {"cde", "000"}, {"fg", "11"}};
    const std::size_t pages = testing::PagesOffset(s);
    // Skips the page count and two pages. A page has a head of 8 bytes and 2 for each word, so
    // those with two and three words take 12 and 14, and page 3 starts at pages + 28.
    const std::size_t page3 = pages + 2 + (8 + 4) + (8 + 6);
    // Page 3 has five words and so 10 bytes behind its head. The header copy takes the next 200
    // bytes, and the extra data 90 for each of the two icons.
    const std::size_t copy = page3 + 8 + 10;
    const std::size_t extra = copy + 200;
    const std::size_t tags = extra + 2 * 90;
    // Skips the tag count and three tags, each with a 2-byte length, which is 2 + 5 + 5 + 7 = 19
    // bytes. This is the fourth tag, which the sentences call tag 3 because tags and strings count
    // from 0.
    const std::size_t tag4 = tags + 2 + (2 + 3) + (2 + 3) + (2 + 5);
    const std::size_t strings = tag4 + (2 + 4) + (2 + 4);
    // A string stores its text and a highlight of the same length, so "ab" takes 2 + 4 bytes and
    // "cde" 2 + 6.
    const std::size_t string2 = strings + 2 + (2 + 4) + (2 + 6);
    const std::size_t size = BriefingBytes(s).size();
    // Confirms the offsets worked out by hand. If one were wrong, a case below would damage
    // another field than the one it names.
    ASSERT_EQ(size, string2 + 2 + 4);
    // The undamaged file must read, so that each sentence below is due to the damage alone.
    ASSERT_EQ(ReadBriefing(BriefingBytes(s)).error, "");
    const auto patched = [&](std::size_t at, int word) {
        return Patched(BriefingBytes(s), at, word);
    };

    // Some cases need two changes to reach their section. The huge counts ask for 32,767 times
    // 32,767 points of 6 bytes, a size that overflows 32 bits and has to be refused before memory
    // is taken. The icons case sets the set count to 0 so that reading gets as far as the icons.
    // The page count of 4 comes with a cut after page 3, or the header copy would be read as a
    // fourth page.
    const std::vector<std::tuple<const char*, Bytes, const char*>> cases = {
        {"empty", {}, "the header runs past the end of the file"},
        {"short header", Cut(s, 5), "the header runs past the end of the file"},
        {"format 3", patched(0, 3), "format_id is 3, not 2"},
        {"header only", Cut(s, 6), "the coordinate sets run past the end of the file"},
        {"icon count", patched(2, -1), "icon_count is negative (-1)"},
        {"set count", patched(4, -32768), "coordinate_set_count is negative (-32768)"},
        {"huge counts", Patched(patched(2, 32767), 4, 32767) /* 6 GB of points */,
         "the coordinate sets run past the end of the file"},
        {"icons", Patched(patched(4, 0), 2, 1000), "the icons run past the end of the file"},
        {"no viewport count", Cut(s, pages - 2 - 100),
         "the file ends before the viewport settings"},
        {"viewport count", patched(pages - 102, -2), "viewport_count is negative (-2)"},
        {"viewports", patched(pages - 102, 30000),
         "the viewport settings run past the end of the file"},
        {"no page count", Cut(s, pages), "the file ends before the pages"},
        {"page count", patched(pages, -1), "page_count is negative (-1)"},
        {"page count too big", Patched(Cut(s, copy), pages, 4),
         "page 4 runs past the end of the file"},
        {"page head cut", Cut(s, page3 + 7), "page 3 runs past the end of the file"},
        {"events length", patched(page3 + 2, -4), "page 3 has a negative events_length (-4)"},
        {"events cut", Cut(s, page3 + 8 + 9), "page 3 runs past the end of the file"},
        {"events too long", patched(page3 + 2, 20000), "page 3 runs past the end of the file"},
        {"header copy", Cut(s, copy + 199),
         "the mission header copy runs past the end of the file"},
        {"extra data", Cut(s, extra + 179), "the icon extra data runs past the end of the file"},
        {"no tag count", Cut(s, tags + 1), "the file ends before the tags"},
        {"tag count", patched(tags, -7), "tag_count is negative (-7)"},
        {"tag length", patched(tag4, -1), "tag 3 has a negative length (-1)"},
        {"tag cut", Cut(s, tag4 + 3), "tag 3 runs past the end of the file"},
        {"tag too long", patched(tag4, 9999), "tag 3 runs past the end of the file"},
        {"no string count", Cut(s, strings), "the file ends before the strings"},
        {"string count", patched(strings, -300), "string_count is negative (-300)"},
        {"string length", patched(string2, -2), "string 2 has a negative length (-2)"},
        {"highlight cut", Cut(s, size - 1), "string 2 runs past the end of the file"},
        {"string count too big", patched(strings, 4), "string 3 runs past the end of the file"},
    };
    for (const auto& [name, bytes, sentence] : cases) {
        SCOPED_TRACE(name);
        const BriefingRead read = ReadBriefing(bytes);
        // A refused file gives no partial briefing, just the sentence.
        EXPECT_FALSE(read.briefing.has_value());
        EXPECT_EQ(read.error, sentence);
    }
}

TEST(BriefingFile, NoShortenedFileReads) {
    BrfSpec s;
    s.pages = {{360, 1, 0, EveryEventType()}};
    s.tags = {"a", "", "bc"};
    s.strings = {{"xyz", "010"}};
    // The file has no trailing bytes, since those could be cut off without making it unreadable.
    // Here each shorter length takes away something that a count or a length promises, and the
    // empty tag is included because it still has its 2-byte length.
    const Bytes whole = BriefingBytes(s);
    for (std::size_t size = 0; size < whole.size(); ++size) {
        const Bytes part(whole.begin(), whole.begin() + std::ptrdiff_t(size));
        const BriefingRead read = ReadBriefing(part);
        EXPECT_FALSE(read.briefing.has_value()) << size;
        EXPECT_NE(read.error, "") << size;
    }
}

TEST(BriefingFile, WriteProblemsAreFoundBeforeTheBytesWouldReadBackOtherwise) {
    const Briefing good = ReadOrFail(BriefingBytes(BrfSpec{}));
    // Each change is made on a copy, so the good briefing is still whole for the next one.
    const auto changed = [&](std::function<void(Briefing&)> change) {
        Briefing b = good;
        change(b);
        return b;
    };
    const std::vector<std::tuple<const char*, Briefing, const char*>> cases = {
        {"format", changed([](Briefing& b) { b.format_id = 1; }), "format_id is 1, not 2"},
        {"set too short", changed([](Briefing& b) { b.coordinate_sets[1].pop_back(); }),
         "coordinate set 1 holds 2 points for 3 icons"},
        {"extra data", changed([](Briefing& b) { b.icon_extra.push_back({}); }),
         "the icon extra data holds 4 records for 3 icons"},
        {"parameters", changed([](Briefing& b) { b.pages[0].events[0].params.push_back(1); }),
         "page 1, event 1 (Move map) has 3 parameters, but takes 2"},
        {"unknown type's parameters", changed([](Briefing& b) {
             b.pages[0].events[1] = {0, 77, {1}};
         }),
         "page 1, event 2 (type 77) has parameters, but its type takes none that are known"},
        {"after the end", changed([](Briefing& b) {
             // With the end event in front, the page's former first event becomes event 2 and
             // would come back as plain words.
             b.pages[0].events.insert(b.pages[0].events.begin(), {0, 41, {}});
         }),
         "page 1, event 2 follows the end of the list"},
        {"rest that reads as events", changed([](Briefing& b) {
             // The page's list is not ended, so on reading 5, 1 would become a wait for click at
             // tick 5 and move from rest into the events.
             b.pages[0].rest = {5, 1};
         }),
         "page 1 keeps words after its events that would read as more events"},
        {"too many words", changed([](Briefing& b) { b.pages[0].rest.assign(32767, 0); }),
         "page 1 holds more than 32,767 words of events"},
        {"highlight", changed([](Briefing& b) {
             // The file stores one length for text and highlight together, so three bytes of text
             // with one of highlight cannot be written as they stand.
             b.strings[4] = {"abc", "1"};
         }),
         "string 4 has 1 highlight byte for 3 bytes of text"},
    };
    EXPECT_EQ(BriefingWriteProblem(good), "");
    for (const auto& [name, b, problem] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(BriefingWriteProblem(b), problem);
        // Whatever the problem, the writer stays inside its own bytes.
        const Bytes bytes = WriteBriefing(b);
        // Even a briefing with a problem must give exactly the number of bytes worked out for it,
        // so a list of the wrong length does not make the writer overrun or stop short.
        EXPECT_EQ(bytes.size(), BriefingFileSize(b));
    }
}

TEST(BriefingFile, WrittenPointsAndExtraDataFollowTheIcons) {
    Briefing b = ReadOrFail(BriefingBytes(BrfSpec{}));
    // The icon is added directly, without points or extra data, so the sets hold three points for
    // four icons. The writer has to go by the icon count and fill the gaps with zeros.
    b.icons.push_back({});
    const BriefingRead read = ReadBriefing(WriteBriefing(b));
    ASSERT_TRUE(read.briefing);
    EXPECT_EQ(read.briefing->coordinate_sets[0].size(), 4u);
    EXPECT_EQ(read.briefing->coordinate_sets[0][3], BriefingPoint{});
    // If set 0 were written with three points, the reader would take the first point of set 1 as
    // its fourth, and the rest would shift. This point and the tags below show that later data
    // keeps its place.
    EXPECT_EQ(read.briefing->coordinate_sets[1][2], b.coordinate_sets[1][2]);
    EXPECT_EQ(read.briefing->icon_extra.size(), 4u);
    EXPECT_EQ(read.briefing->icon_extra[3], BriefingIconExtra{});
    EXPECT_EQ(read.briefing->tags, b.tags);
}

} // namespace
} // namespace velnok
