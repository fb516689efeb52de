// The briefing as JSON: every byte of the file there and back, the same text every time, and
// one message naming the key for each kind of bad input.

#include "mission/briefing_file.h"
#include "support/briefing_fixtures.h"
#include "tool/briefing_json.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <functional>
#include <string>
#include <vector>

namespace velnok {
namespace {

using testing::BrfSpec;
using testing::BriefingBytes;
using Bytes = std::vector<std::uint8_t>;

// Starts from a default BrfSpec, so a case states just how it differs from the usual briefing.
BrfSpec With(std::function<void(BrfSpec&)> change) {
    BrfSpec s;
    change(s);
    return s;
}

// One icon, set and setting, a caption and an unknown event with words after it, a tag and a
// string in the upper half of the code page, a highlight byte that is neither 0 nor 1, and a
// byte after the strings.
BrfSpec Small() {
    BrfSpec s;
    s.icons = 1;
    s.coordinate_sets = 1;
    s.viewports = 1;
    // Duration 80, coordinate set 0, page type 0, then seven event words. 0, 12, 0 is a caption at
    // time 0 with parameter 0. 8, 99 is an event at time 8 whose parameter count is unknown, so
    // reading stops there and 5, 6 are kept as rest words, "05000600" in the JSON with the low
    // byte of each word first.
    s.pages = {{80, 0, 0, {0, 12, 0, 8, 99, 5, 6}}};
    s.tags = {"Tag\x81"};
    // The highlights hold zero bytes, so their lengths are given; a plain literal would end at the
    // first zero. There is one mark per byte of text: four for the first string, two for the
    // second. The 2 in the second is what forces highlight_hex in place of highlight.
    s.strings = {{"A$\x01z", std::string("\0\1\1\0", 4)}, {"ab", std::string("\2\0", 2)}};
    s.trailing = "\xff";
    return s;
}

// The writer's output is compared with this character for character, so key order, spacing and
// line breaks count. Edited() also searches it by text, so a change of layout here can leave the
// cases below without their match. The events_length of 7 is 3 words of caption, 2 of the type 99
// event and 2 rest words. The icon_extra_data bytes run from 00 to 59 in hex, which makes the 90
// that the reader asks for.
const char kSmallJson[] = R"json({
  "format_id": 2,
  "icon_count": 1,
  "coordinate_set_count": 1,
  "coordinate_sets": [
    [
      {"x": -500, "y": -499, "z": -498}
    ]
  ],
  "icons": [
    {"icon_type": 256, "side": 258, "craft_count": 260, "wave_count": 262, "designation": "IconAd", "cargo": "IconAc", "special_cargo": "IconAs", "special_craft": 312, "yaw": 314, "pitch": 316, "roll": 318}
  ],
  "viewport_count": 1,
  "viewport_settings": [
    {
      "title": {"top": 0, "left": 1, "bottom": 2, "right": 3, "visible": 4},
      "caption": {"top": 10, "left": 11, "bottom": 12, "right": 13, "visible": 14},
      "unused_2": {"top": 20, "left": 21, "bottom": 22, "right": 23, "visible": 24},
      "unused_3": {"top": 30, "left": 31, "bottom": 32, "right": 33, "visible": 34},
      "map": {"top": 40, "left": 41, "bottom": 42, "right": 43, "visible": 44}
    }
  ],
  "page_count": 1,
  "pages": [
    {
      "duration": 80,
      "events_length": 7,
      "coordinate_set": 0,
      "page_type": 0,
      "events": [
        {"time": 0, "type": 12, "type_text": "Caption", "params": [0]},
        {"time": 8, "type": 99, "params": []}
      ],
      "rest_words": "05000600"
    }
  ],
  "mission_header_copy": {
    "time_limit": 25,
    "end_event": 9,
    "word_06": 4660,
    "deathstar_surface": 1,
    "completion_text": ["First line", "Second line", "Third line"]
  },
  "icon_extra_data": [
    "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f202122232425262728292a2b2c2d2e2f303132333435363738393a3b3c3d3e3f404142434445464748494a4b4c4d4e4f50515253545556575859"
  ],
  "tag_count": 1,
  "tags": [
    "Tagü"
  ],
  "string_count": 2,
  "strings": [
    {"text": "A$\u0001z", "highlight": "0110"},
    {"text": "ab", "highlight_hex": "0200"}
  ],
  "trailing_bytes": "ff"
}
)json";

// Checks the writer against text written by hand and then the reader against the first bytes, so a
// mistake made alike in both directions still shows.
TEST(BriefingJson, NamesEveryFieldAndKeepsTheUnknownBytesInHex) {
    const BriefingJsonText out = BriefingToJson(BriefingBytes(Small()));
    EXPECT_EQ(out.error, "");
    EXPECT_EQ(out.json.toStdString(), kSmallJson);
    const BriefingJsonBytes back = JsonToBriefing(out.json);
    EXPECT_EQ(back.error, "");
    EXPECT_EQ(back.bytes, BriefingBytes(Small()));
}

TEST(BriefingJson, EveryShapeComesBackByteForByteAndAsTheSameText) {
    // Holds each of the 256 byte values once, zero included, for the "every byte" case.
    std::string all;
    for (int c = 0; c < 256; ++c)
        all += char(c);
    // Each shape is one the file format can hold but the usual briefing does not show, apart from
    // the first. In "no icons" the four coordinate sets remain, each with no points.
    const std::vector<std::pair<const char*, BrfSpec>> cases = {
        {"usual", BrfSpec{}},
        {"every event type", With([](BrfSpec& s) {
             // Nineteen events whose times count up from 0 to 18, which makes the words easy to
             // split: 5, 15, -7, 8 is time 5, type 15 and two parameters, and 13, 27, 0, 1, 2 is
             // time 13, type 27 and three. The list closes with type 41 at time 18.
             s.pages = {{900, 0, 1, {0,  1,  1,  10, 2,  11, 0,  3, 12, 1,  4,  14, 2, 5,  15, -7,
                                     8,  6,  16, 96, 24, 7,  21, 8, 22, 0,  9,  23, 1, 10, 24, 2,
                                     11, 25, 0,  12, 26, 13, 27, 0, 1,  2,  14, 28, 1, -3, -4, 15,
                                     29, 2,  5,  6,  16, 30, 3,  7, 8,  17, 0,  18, 41}}};
         })},
        {"no end event", With([](BrfSpec& s) { s.pages[0].words = {0, 12, 0, 16, 12, 1}; })},
        {"end, then words", With([](BrfSpec& s) {
             // Type 41 ends the list, so 12 and -1 are not an event and have to survive as rest
             // words.
             s.pages[0].words = {0, 41, 12, -1};
         })},
        {"cut event", With([](BrfSpec& s) {
             // After a whole event (0, 1) comes type 27 at time 4 with one parameter where it
             // takes three, so the page's words run out inside the event.
             s.pages[0].words = {0, 1, 4, 27, 2};
         })},
        {"no tags", With([](BrfSpec& s) { s.tags.clear(); })},
        {"40 tags", With([](BrfSpec& s) { s.tags.assign(40, "Red"); })},
        {"1,022 bytes", With([](BrfSpec& s) {
             // Text and highlight are filled to the same length, as the highlight holds one mark
             // per byte of text.
             s.strings[0] = {std::string(1022, '\xdb'), std::string(1022, '\1')};
         })},
        {"every byte", With([&](BrfSpec& s) {
             // The text uses the whole code page, control bytes and zero included. The same bytes
             // serve as the highlight, where values other than 0 and 1 need the hex form.
             s.tags[1] = all;
             s.strings[2] = {all, all};
         })},
        {"trailing bytes", With([](BrfSpec& s) { s.trailing = std::string("\0\0\x7f", 3); })},
        {"no icons", With([](BrfSpec& s) { s.icons = 0, s.coordinate_sets = 4; })},
        {"nothing at all", With([](BrfSpec& s) {
             // With the lists below cleared too, the counts are zero and each list in the JSON is
             // empty; the reader must accept that as it stands.
             s.icons = s.coordinate_sets = s.viewports = 0;
             s.pages.clear(), s.tags.clear(), s.strings.clear();
         })},
    };
    for (const auto& [name, contents] : cases) {
        SCOPED_TRACE(name);
        const Bytes bytes = BriefingBytes(contents);
        const BriefingJsonText json = BriefingToJson(bytes);
        // The steps after this one use the JSON and the briefing read from the same bytes, so a
        // failure here has to stop the test.
        ASSERT_EQ(json.error, "");
        const BriefingJsonBytes back = JsonToBriefing(json.json);
        ASSERT_EQ(back.error, "");
        EXPECT_EQ(back.bytes, bytes);
        // Writing the rebuilt bytes out again must give the same text, so a file taken through
        // JSON and back shows no change in its JSON.
        EXPECT_EQ(BriefingToJson(back.bytes).json, json.json);
        // BriefingJson starts from a briefing already read, BriefingToJson from the file's bytes;
        // both must give the same text. The dereference relies on the check above that the bytes
        // could be read.
        EXPECT_EQ(BriefingJson(*ReadBriefing(bytes).briefing), json.json);
    }
}

TEST(BriefingJson, ADamagedFileGivesTheReadersSentence) {
    // The default briefing has nothing after its strings, so dropping one byte cuts the last of
    // them, string 31 counted from 0.
    Bytes bytes = BriefingBytes(BrfSpec{});
    bytes.pop_back();
    const BriefingJsonText out = BriefingToJson(bytes);
    EXPECT_TRUE(out.json.isEmpty());
    EXPECT_EQ(out.error, "string 31 runs past the end of the file");
}

// kSmallJson with `from` replaced by `to` (once, and it must be there).
QByteArray Edited(const std::string& from, const std::string& to) {
    std::string json = kSmallJson;
    // Finds the first match, so `from` must be written so that the first one is the place meant:
    // "params": [0] hits the caption in the page's first event.
    const std::size_t at = json.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // replace() throws when given npos. Without a match the text goes back unedited, and the
    // failed expectation above names what was not found.
    if (at != std::string::npos)
        json.replace(at, from.size(), to);
    return QByteArray::fromStdString(json);
}

TEST(BriefingJson, BadInputIsRefusedWithOneMessageNamingTheKey) {
    const std::string icon_type = "\"icon_type\": 256";
    // One event exactly as kSmallJson spells it, used both as the text to replace and as an extra
    // event to insert.
    const std::string caption =
        "{\"time\": 0, \"type\": 12, \"type_text\": \"Caption\", \"params\": [0]}";
    // Columns count from 1 and point at the character that is wrong: in "{}}" the third is the one
    // too many, and the 65th bracket is the first beyond 64 levels. The range is tested before
    // wholeness, so -32768.5 is called outside the range while 1.5 must be a whole number. 1e-400
    // is too small for a double but must not pass as 0. In the "rest words" case, type 1 takes no
    // parameters and lets the list go on, so the words 5, 6 would be read as another event.
    const std::vector<std::tuple<const char*, QByteArray, std::string>> cases = {
        {"not JSON", "{", "not valid JSON at line 1, column 2: a key in quotes should be here"},
        {"not an object", "[]", "the JSON text must be one object"},
        {"more after it", "{}}",
         "not valid JSON at line 1, column 3: more text after the end of the value"},
        {"a key twice", Edited("\"format_id\": 2,", "\"format_id\": 2, \"format_id\": 2,"),
         "not valid JSON at line 2, column 19: the key \"format_id\" appears twice in one object"},
        {"a key twice inside", "{\"a\": {\"b\": 1, \"b\": 1}}",
         "not valid JSON at line 1, column 16: the key \"b\" appears twice in one object"},
        {"a raw control character", "{\"a\": \"x\ty\"}",
         "not valid JSON at line 1, column 9: a control character inside a string must be "
         "written as an escape"},
        {"not UTF-8", "{\"a\": \"\xfc\"}",
         "not valid JSON at line 1, column 8: the text is not valid UTF-8"},
        {"an overlong form", "{\"a\": \"\xc1\x81\"}",
         "not valid JSON at line 1, column 8: the text is not valid UTF-8"},
        {"half a surrogate pair", "{\"a\": \"\\ud800\"}",
         "not valid JSON at line 1, column 14: a lone first half of a surrogate pair"},
        {"a huge number", Edited(icon_type, "\"icon_type\": 1e57"),
         "icons[0]: icon_type: 1e57 is outside -32768 .. 32767"},
        {"beyond a word", Edited(icon_type, "\"icon_type\": 32768"),
         "icons[0]: icon_type: 32768 is outside -32768 .. 32767"},
        {"below a word", Edited(icon_type, "\"icon_type\": -32769"),
         "icons[0]: icon_type: -32769 is outside -32768 .. 32767"},
        {"the lowest word is fine, a fraction is not", Edited(icon_type, "\"icon_type\": -32768.5"),
         "icons[0]: icon_type: -32768.5 is outside -32768 .. 32767"},
        {"a fraction", Edited(icon_type, "\"icon_type\": 1.5"),
         "icons[0]: icon_type: must be a whole number"},
        {"a tiny fraction", Edited(icon_type, "\"icon_type\": 1e-400"),
         "icons[0]: icon_type: must be a whole number"},
        {"a text for a number", Edited(icon_type, "\"icon_type\": \"256\""),
         "icons[0]: icon_type: must be a number"},
        {"a missing key", Edited("\"side\": 258, ", ""), "icons[0]: side: is missing"},
        {"an unknown key", Edited("\"roll\": 318", "\"roll\": 318, \"spin\": 1"),
         "icons[0]: spin: is not a known key"},
        {"an unknown key at the root", Edited("\"format_id\": 2,", "\"format_id\": 2, \"x\": 1,"),
         "x: is not a known key"},
        {"a count that differs", Edited("\"tag_count\": 1", "\"tag_count\": 2"),
         "tags: holds 1 entries, but tag_count says 2"},
        {"a negative count", Edited("\"page_count\": 1", "\"page_count\": -1"),
         "page_count: must not be negative"},
        {"a set of another size", Edited("\"icon_count\": 1", "\"icon_count\": 0"),
         "coordinate_sets[0]: must be a list of 0 points, one per icon (icon_count)"},
        {"a long designation", Edited("\"IconAd\"", "\"IconAd4567890abcd\""),
         "icons[0]: designation: \"IconAd4567890abcd\" is longer than 16 bytes"},
        {"a character the code page lacks", Edited("\"IconAd\"", "\"Icon\u20ac\""),
         "icons[0]: designation: \"Icon\u20ac\" holds a character that code page 437 does not "
         "have"},
        {"a completion line missing", Edited(", \"Third line\"", ""),
         "mission_header_copy: completion_text: must be a list of 3 texts"},
        {"too many parameters", Edited(caption, "{\"time\": 0, \"type\": 12, \"params\": [0, 1]}"),
         "pages[0].events[0]: params: holds 2 numbers, but a Caption event takes 1"},
        {"parameters of an unknown type",
         Edited("{\"time\": 8, \"type\": 99, \"params\": []}",
                "{\"time\": 8, \"type\": 99, \"params\": [5]}"),
         "pages[0].events[1]: params: holds 1 numbers, but the parameters of type 99 are unknown: "
         "its words go in rest_words"},
        {"a parameter out of range", Edited("\"params\": [0]", "\"params\": [99999]"),
         "pages[0].events[0]: params[0]: 99999 is outside -32768 .. 32767"},
        {"a type text that does not match",
         Edited("\"type_text\": \"Caption\"", "\"type_text\": \"Title\""),
         "pages[0].events[0]: type_text: \"Title\" does not match type 12 (\"Caption\")"},
        {"an event after the end",
         Edited("\"params\": []}", "\"params\": []},\n        " + caption),
         "pages[0].events[2]: type: follows an event after which the list holds no events: its "
         "words go in rest_words"},
        {"a length that differs", Edited("\"events_length\": 7", "\"events_length\": 8"),
         "pages[0]: events_length: 8, but the events and rest_words hold 7 words"},
        {"half a word", Edited("\"05000600\"", "\"050006\""),
         "pages[0]: rest_words: must hold whole words (four digits each)"},
        {"not hex", Edited("\"05000600\"", "\"0500060x\""),
         "pages[0]: rest_words: must be a text of hexadecimal digit pairs"},
        {"extra data of another size", Edited("\"000102", "\"0102"),
         "icon_extra_data[0]: must hold 90 bytes"},
        {"a highlight of another length", Edited("\"0110\"", "\"011\""),
         "strings[0]: highlight: must be a text of 0s and 1s, one per byte of text (4)"},
        {"a highlight mark that is no mark", Edited("\"0110\"", "\"0120\""),
         "strings[0]: highlight: must be a text of 0s and 1s, one per byte of text (4)"},
        {"both highlights",
         Edited("\"highlight\": \"0110\"",
                "\"highlight\": \"0110\", \"highlight_hex\": \"00010100\""),
         "strings[0]: highlight: give either highlight or highlight_hex"},
        {"a hex highlight of another length", Edited("\"0200\"", "\"02\""),
         "strings[1]: highlight_hex: must hold one byte per byte of text"},
        {"format", Edited("\"format_id\": 2", "\"format_id\": 3"),
         "format_id: 3 is not 2, so the game would not read it"},
        {"rest words that read as events",
         Edited("\"type\": 99, \"params\": []",
                "\"type\": 1, \"type_text\": \"Wait for click\", \"params\": []"),
         "the briefing cannot be written as it stands: page 1 keeps words after its events that "
         "would read as more events"},
        {"nested too deep", QByteArray(70, '[') + QByteArray(70, ']'),
         "not valid JSON at line 1, column 65: nested deeper than 64 levels"},
    };
    // The unedited text has to be accepted first, so that each refusal below comes from its edit
    // and not from the text around it.
    ASSERT_EQ(JsonToBriefing(kSmallJson).error, "");
    for (const auto& [name, json, message] : cases) {
        SCOPED_TRACE(name);
        const BriefingJsonBytes out = JsonToBriefing(json);
        // The whole message is compared, so a second message or extra words around the first would
        // fail too.
        EXPECT_EQ(out.error, message);
        // Refused input must give no bytes, not the part converted before the fault was found.
        EXPECT_TRUE(out.bytes.empty());
    }
}

TEST(BriefingJson, TheLimitsOfAWordAreTakenAsTheyAre) {
    // Both ends of the 16-bit range, then other spellings of whole numbers: an exponent or a
    // fraction of zero is fine as long as the value is whole, so 1e2 is 100 and -1E+1 is -10.
    const std::vector<std::pair<std::string, std::int16_t>> cases = {
        {"-32768", -32768}, {"32767", 32767}, {"-0", 0}, {"1e2", 100}, {"2.0", 2}, {"-1E+1", -10}};
    for (const auto& [number, word] : cases) {
        const BriefingJsonBytes out =
            JsonToBriefing(Edited("\"icon_type\": 256", "\"icon_type\": " + number));
        // The next line reads these bytes and dereferences the briefing, which needs the
        // conversion to have worked.
        ASSERT_EQ(out.error, "") << number;
        // Reads the value back from the file's bytes, so the stored word is checked and not just
        // the absence of an error.
        EXPECT_EQ(ReadBriefing(out.bytes).briefing->icons[0].icon_type, word) << number;
    }
}

} // namespace
} // namespace velnok
