// The guard that holds a record's description and its struct to each other: every way a
// description can drift from its record (a gap, an overlap, a wrong width or kind, a field too
// many or too few) is refused, and the mission's own descriptions pass it.

#include "mission/record_codec.h"
#include "mission/records.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace velnok {
namespace {

// A small record with one member of each shape the tests need: a word, an array of words, a text
// and an array of texts. kSize counts the record's bytes, 2 + 6 + 4 + 8 = 20.
struct Sample {
    static constexpr std::size_t kSize = 2 + 6 + 4 + 8;
    std::int16_t word = 0;
    std::array<std::int16_t, 3> words{};
    std::array<char, 4> name{};
    std::array<std::array<char, 4>, 2> lines{};
};

// Visits the members in the order of their fields in the layout. The lines member is visited once
// although it takes two layout entries, one per text.
constexpr auto kSampleWalk = [](auto& s, auto&& visit) {
    visit(s.word);
    visit(s.words);
    visit(s.name);
    visit(s.lines);
};

using K = FieldKind;
using Layout = std::array<FieldLayout, 5>;
// Each offset is the previous offset plus its width: 0, 2, 8, 12, 16. The last entry ends at 20,
// which is kSize.
constexpr Layout kGood = {{{"word", 0, 2, K::Word},
                           {"words", 2, 6, K::WordArray},
                           {"name", 8, 4, K::Text},
                           {"lines", 12, 4, K::Text},
                           {"lines", 16, 4, K::Text}}};

// Changes one entry in a copy of the good layout, so each refused case differs from an accepted
// one in a single field.
constexpr Layout With(std::size_t i, FieldLayout f) {
    Layout l = kGood;
    l[i] = f;
    return l;
}

TEST(RecordLayout, ADescriptionThatDriftsFromItsRecordIsRefused) {
    static_assert(record_codec::DescribesRecord<Sample>(kGood, kSampleWalk));
    // Words moved to offset 3 leave byte 2 uncovered, and name moved to 6 falls inside words,
    // which covers bytes 2 to 7.
    const struct {
        const char* what;
        Layout layout;
    } cases[] = {
        {"a gap", With(1, {"words", 3, 6, K::WordArray})},
        {"an overlap", With(2, {"name", 6, 4, K::Text})},
        {"a wrong width", With(1, {"words", 2, 4, K::WordArray})},
        {"a wrong kind", With(2, {"name", 8, 4, K::WordArray})},
        {"a word of odd width", With(0, {"word", 0, 3, K::Word})},
        {"no name", With(0, {"", 0, 2, K::Word})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(record_codec::DescribesRecord<Sample>(c.layout, kSampleWalk));
    }
    // This case stands apart because Layout always has five entries. Four entries end at byte 16
    // and leave the second text undescribed.
    const std::array<FieldLayout, 4> one_line_short = {{kGood[0], kGood[1], kGood[2], kGood[3]}};
    EXPECT_FALSE(record_codec::DescribesRecord<Sample>(one_line_short, kSampleWalk));
}

TEST(RecordLayout, TheCodecPutsEachMemberWhereItsFieldSays) {
    Sample s;
    // Words are stored low byte first: -2 is 0xfffe and becomes fe ff, and 0x0102 becomes 02 01.
    s.word = -2;
    s.words = {0x0102, 0x0304, 0x0506};
    s.name = {'A', 'B', 'C', 'D'};
    s.lines = {{{'e', 'f', 'g', 'h'}, {'i', 'j', 'k', 'l'}}};
    std::array<std::uint8_t, Sample::kSize> bytes{};
    record_codec::Encode(s, kGood, bytes.data(), kSampleWalk);
    const std::array<std::uint8_t, Sample::kSize> expected = {
        0xfe, 0xff, 0x02, 0x01, 0x04, 0x03, 0x06, 0x05, 'A', 'B',
        'C',  'D',  'e',  'f',  'g',  'h',  'i',  'j',  'k', 'l'};
    EXPECT_EQ(bytes, expected);
    // Decoding starts from a fresh Sample, so matching values can only have come from the bytes.
    Sample back;
    record_codec::Decode(bytes.data(), kGood, back, kSampleWalk);
    EXPECT_EQ(back.word, s.word);
    EXPECT_EQ(back.words, s.words);
    EXPECT_EQ(back.name, s.name);
    EXPECT_EQ(back.lines, s.lines);
}

TEST(RecordLayout, TheMissionsDescriptionsTileTheirRecords) {
    EXPECT_TRUE(record_codec::TilesRecord(kMissionHeaderLayout, MissionHeader::kSize));
    EXPECT_TRUE(record_codec::TilesRecord(kShipGroupLayout, ShipGroup::kSize));
    EXPECT_TRUE(record_codec::TilesRecord(kObjectGroupLayout, ObjectGroup::kSize));
    EXPECT_EQ(FieldIndex(kShipGroupLayout, "mothership"), 12u);
    EXPECT_EQ(kShipGroupLayout[FieldIndex(kShipGroupLayout, "mothership")].offset, 0x42u);
    // A name that is not in the layout gives the layout's size, so the result must be compared
    // with it before being used as an index.
    EXPECT_EQ(FieldIndex(kObjectGroupLayout, "craft_count"), kObjectGroupLayout.size());
}

} // namespace
} // namespace velnok
