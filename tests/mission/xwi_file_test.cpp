/*
 * Pins the byte layout and load rules of mission files by checking known images against the
 * in-memory state. The record tests encode a group, look at its raw words and decode it back. The
 * file tests build an image with MissionImage, patch header words where a case needs it, run
 * ReadMission on an AppState and often compare WriteMission's output with the input. A true result
 * from ReadMission means only that the data did not run out; IsMissionFile tells separately
 * whether the result is accepted as a mission.
 */
#include "mission/xwi_file.h"

#include "support/mission_fixtures.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

namespace velnok {
namespace {

using testing::Bytes;
using testing::GetWord;
using testing::MissionImage;
using testing::PutWord;

// The span has a fixed extent, so the buffer must be exactly kSize bytes before encode is called;
// a differing count would be undefined behaviour.
Bytes Encode(const ShipGroup& g) {
    Bytes b(ShipGroup::kSize);
    g.encode(std::span<std::uint8_t, ShipGroup::kSize>(b.data(), ShipGroup::kSize));
    return b;
}

Bytes Encode(const ObjectGroup& g) {
    Bytes b(ObjectGroup::kSize);
    g.encode(std::span<std::uint8_t, ObjectGroup::kSize>(b.data(), ObjectGroup::kSize));
    return b;
}

TEST(RecordLayout, ShipGroupFieldsSitAtTheirOffsets) {
    ShipGroup g;
    SetFieldText(g.designation, "Red");
    SetFieldText(g.cargo, "Spice");
    SetFieldText(g.special_cargo, "Plans");
    // Each value is 0x0100 plus the field's offset in the record, so swapped or shifted fields
    // show up in the loop below. The nonzero high byte also exposes a field written as one byte
    // only.
    g.special_craft = 0x0130, g.craft_type = 0x0132, g.side = 0x0134, g.status = 0x0136;
    g.craft_count = 0x0138, g.wave_count = 0x013a, g.arrival_condition = 0x013c;
    g.arrival_delay = 0x013e, g.arrival_group = 0x0140, g.mothership = 0x0142;
    g.hyperspace_arrive = 0x0144, g.hyperspace_depart = 0x0146;
    // Waypoints are stored axis by axis, not point by point: x[6] lies at 0x54 and y[0] follows at
    // 0x56.
    for (int i = 0; i < 7; ++i) {
        g.waypoint_x[i] = static_cast<std::int16_t>(0x0148 + 2 * i);
        g.waypoint_y[i] = static_cast<std::int16_t>(0x0156 + 2 * i);
        g.waypoint_z[i] = static_cast<std::int16_t>(0x0164 + 2 * i);
        g.waypoint_used[i] = static_cast<std::int16_t>(0x0172 + 2 * i);
    }
    g.formation = 0x0180, g.player_craft = 0x0182, g.pilot_skill = 0x0184, g.orders = 0x0186;
    g.docking_time = 0x0188, g.markings = 0x018a, g.word_8c = 0x018c, g.objective = 0x018e;
    // A negative value in the last word shows that the sign survives the trip.
    g.primary_target = 0x0190, g.secondary_target = -2;

    const Bytes b = Encode(g);
    // The s suffix keeps the embedded NUL in the expected string, so the terminator is compared as
    // well.
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "Red\0"s);
    EXPECT_EQ(b[0x10], 'S');
    EXPECT_EQ(b[0x20], 'P');
    EXPECT_EQ(b[0x25], 0);
    // Every word from 0x30 to 0x90 holds 0x0100 + its own offset.
    for (std::size_t offset = 0x30; offset <= 0x90; offset += 2)
        EXPECT_EQ(GetWord(b, offset), 0x0100 + static_cast<int>(offset)) << "offset " << offset;
    EXPECT_EQ(GetWord(b, 0x92), -2);
    EXPECT_EQ(ShipGroup::decode(std::span<const std::uint8_t, 148>(b.data(), 148)), g);
}

TEST(RecordLayout, ObjectGroupFieldsSitAtTheirOffsets) {
    ObjectGroup g;
    SetFieldText(g.designation, "Field");
    g.word_30 = 0x0130, g.object_type = 0x0132, g.side = 0x0134, g.layout = 0x0136;
    g.object_count = 0x0138, g.x = 0x013a, g.y = 0x013c, g.z = 0x013e;
    g.word_40 = 0x0140, g.word_42 = 0x0142, g.word_44 = 0x0144;
    const Bytes b = Encode(g);
    EXPECT_EQ(b[0], 'F');
    for (std::size_t offset = 0x30; offset <= 0x44; offset += 2)
        EXPECT_EQ(GetWord(b, offset), 0x0100 + static_cast<int>(offset)) << "offset " << offset;
    EXPECT_EQ(ObjectGroup::decode(std::span<const std::uint8_t, 70>(b.data(), 70)), g);
}

TEST(TextFields, AreNulPaddedCutAndShownUpToTheFirstNul) {
    Name16 name;
    // Filled beforehand so that bytes SetFieldText failed to clear would show.
    name.fill('x');
    SetFieldText(name, "Gold");
    EXPECT_EQ(FieldText(name), "Gold");
    EXPECT_EQ(name[4], '\0');
    EXPECT_EQ(name[15], '\0');
    // Nineteen letters into sixteen bytes: Q, R and S are cut.
    SetFieldText(name, "ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(FieldText(name), "ABCDEFGHIJKLMNOP"); // a full field has no NUL
    // The letters after the new NUL stay in the field but are no longer shown.
    name[3] = '\0';
    EXPECT_EQ(FieldText(name), "ABC");
}

TEST(EndEvent, SplitsAndJoinsBackForEveryWord) {
    EXPECT_EQ(SplitEndEvent(5).eject_outcome, 1);
    EXPECT_EQ(SplitEndEvent(5).deathstar_objective, 1);
    EXPECT_EQ(SplitEndEvent(-1).eject_outcome, -1);
    EXPECT_EQ(SplitEndEvent(-1).deathstar_objective, 0);
    EXPECT_EQ(JoinEndEvent(1, 1), 5);
    // The counter is an int because an int16_t could never exceed 32767 and the loop would not
    // end.
    for (int v = -32768; v <= 32767; ++v) {
        const auto parts = SplitEndEvent(static_cast<std::int16_t>(v));
        ASSERT_EQ(JoinEndEvent(parts.eject_outcome, parts.deathstar_objective), v);
    }
}

TEST(ReadMission, OpensAndSavesByteForByte) {
    Bytes file = MissionImage(16, 24);
    PutWord(file, 8, 1); // a surface mission: the reader takes it as it is
    AppState st;
    ASSERT_TRUE(ReadMission(st, file));
    EXPECT_TRUE(IsMissionFile(st));
    EXPECT_EQ(st.word_06, 0x1234);
    EXPECT_EQ(st.time_limit, 25);
    EXPECT_EQ(FieldText(st.completion_text[0]), "Well done, pilot.");
    // Groups count from 1, so group 16 is record 15, starting at 206 + 15 * 148 = 2426. Comparing
    // with the raw file catches an indexing mistake that reader and writer share, which the round
    // trip alone would miss.
    EXPECT_EQ(st.ShipGroups[16].word_8c, GetWord(file, 206 + 15 * 148 + 0x8c));
    EXPECT_EQ(WriteMission(st), file);
}

TEST(ReadMission, DropsWhatFollowsTheLastRecord) {
    Bytes file = MissionImage(2, 3);
    const Bytes mission = file;
    file.insert(file.end(), 900, 0xEE);
    AppState st;
    ASSERT_TRUE(ReadMission(st, file));
    const Bytes written = WriteMission(st);
    // 206 header bytes + 2 * 148 + 3 * 70 = 712.
    EXPECT_EQ(written.size(), 712u);
    EXPECT_EQ(written, mission);
}

TEST(ReadMission, LeavesNothingOfTheMissionReadBefore) {
    // The second mission is as large as the first, then smaller, then larger, so reused, dropped
    // and added records are all covered.
    struct Case {
        int ships_before, objects_before, ships, objects;
    } cases[] = {{16, 24, 16, 24}, {16, 24, 3, 2}, {2, 1, 16, 24}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.ships << " ships, " << c.objects << " objects");
        // Other bytes in every record than the mission before, group for group.
        Bytes file = MissionImage(c.ships, c.objects);
        // Starts after the header so that the format word and both counts stay valid.
        for (std::size_t i = MissionHeader::kSize; i < file.size(); ++i)
            file[i] ^= 0x5A;
        // A state that never held another mission supplies the expected records.
        AppState fresh;
        ASSERT_TRUE(ReadMission(fresh, file));
        AppState st;
        ASSERT_TRUE(ReadMission(st, MissionImage(c.ships_before, c.objects_before)));
        ASSERT_TRUE(ReadMission(st, file));
        ASSERT_EQ(st.ShipGroups.upper(), c.ships);
        ASSERT_EQ(st.ObjectGroups.upper(), c.objects);
        for (int n = 1; n <= c.ships; ++n)
            EXPECT_EQ(st.ShipGroups[n], fresh.ShipGroups[n]) << "ShipGroup " << n;
        for (int n = 1; n <= c.objects; ++n)
            EXPECT_EQ(st.ObjectGroups[n], fresh.ObjectGroups[n]) << "ObjectGroup " << n;
        EXPECT_EQ(WriteMission(st), file);
    }
}

TEST(ReadMission, StopsAtAForeignFormatWord) {
    Bytes file = MissionImage(3, 1);
    PutWord(file, 0, 3);
    AppState st;
    // A marker value that reading the header would overwrite.
    st.time_limit = 77;
    EXPECT_TRUE(ReadMission(st, file));
    EXPECT_FALSE(IsMissionFile(st));
    EXPECT_EQ(st.format_id, 3);
    EXPECT_EQ(st.time_limit, 77); // nothing after the first word was read
    EXPECT_EQ(st.ShipCount, 0);
    EXPECT_EQ(st.ObjectCount, 0);
}

TEST(ReadMission, ShipCountDecidesHowFarItReads) {
    struct Case {
        int ships, objects;
        bool accepted;
        int read_ships, read_objects;
    } cases[] = {
        {0, 5, false, 0, 0},   // no ShipGroups: the object count is not even read
        {-3, 5, false, -3, 0}, // likewise for a negative count
        {17, 2, false, 17, 2}, // read whole, then refused
        {16, 0, true, 16, 0},
        {1, 30, true, 1, 30}, // more ObjectGroups than the editor adds are read whole
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.ships << " ships, " << c.objects << " objects");
        // An image cannot have a negative number of records, so it is built with none and the real
        // count is patched in at offset 202.
        Bytes file = MissionImage(std::max(c.ships, 0), c.objects);
        PutWord(file, 202, static_cast<std::int16_t>(c.ships));
        AppState st;
        EXPECT_TRUE(ReadMission(st, file));
        EXPECT_EQ(IsMissionFile(st), c.accepted);
        EXPECT_EQ(st.ShipCount, c.read_ships);
        EXPECT_EQ(st.ObjectCount, c.read_objects);
        if (c.read_ships > 0) {
            EXPECT_EQ(st.ShipGroups.upper(), c.read_ships);
        }
        // With no objects read the array still keeps one element.
        EXPECT_EQ(st.ObjectGroups.upper(), std::max(c.read_objects, 1));
    }
}

TEST(ReadMission, NegativeObjectCountReadsNoRecords) {
    Bytes file = MissionImage(1, 0);
    PutWord(file, 204, -4);
    AppState st;
    ASSERT_TRUE(ReadMission(st, file));
    EXPECT_EQ(st.ObjectGroups.upper(), 1);
    EXPECT_EQ(st.ObjectGroups[1], ObjectGroup{});
    // The header and the single ship record: 354 bytes.
    EXPECT_EQ(WriteMission(st).size(), 206u + 148u); // and writes none
}

TEST(ReadMission, RefusesFilesThatEndEarly) {
    const Bytes whole = MissionImage(2, 3);
    // The cuts fall before and inside the format word, later in the header, halfway through each
    // count word (203 and 205), one byte short of the first ship, right after both ships, and one
    // byte short of the end.
    for (std::size_t length : {0, 1, 10, 203, 205, 206 + 147, 206 + 296, 711}) {
        SCOPED_TRACE(length);
        AppState st;
        EXPECT_FALSE(ReadMission(st, Bytes(whole.begin(), whole.begin() + length)));
    }
    // A huge count in a small file is refused without reading or allocating past the end.
    Bytes file = MissionImage(1, 0);
    // 32767 records of 70 bytes would need over two million bytes, while the file has 354.
    PutWord(file, 204, 32767);
    AppState st;
    EXPECT_FALSE(ReadMission(st, file));
}

TEST(InitGroups, FillTheValuesOfANewGroup) {
    AppState st;
    st.ShipCount = 1;
    InitShipGroup(st, 1);
    const ShipGroup& g = st.ShipGroups[1];
    // Compares all sixteen bytes, so the padding after the name must be NUL too.
    EXPECT_EQ(std::string(g.designation.begin(), g.designation.end()),
              "NoName\0\0\0\0\0\0\0\0\0\0"s);
    EXPECT_EQ(g.craft_type, 1);
    EXPECT_EQ(g.craft_count, 1);
    EXPECT_EQ(g.player_craft, 1);
    EXPECT_EQ(g.arrival_group, -1);
    EXPECT_EQ(g.mothership, -1);
    EXPECT_EQ(g.primary_target, -1);
    EXPECT_EQ(g.secondary_target, -1);
    // Of the seven waypoints only the first and the last start out in use.
    EXPECT_EQ(g.waypoint_used, (std::array<std::int16_t, 7>{1, 0, 0, 0, 0, 0, 1}));
    EXPECT_TRUE(st.ModifiedFlag);

    st.ShipCount = 2; // a second group is not the player's
    // Index 2 must exist before InitShipGroup fills it; index 1 needed no Resize in a new
    // AppState.
    st.ShipGroups.Resize(2);
    InitShipGroup(st, 2);
    EXPECT_EQ(st.ShipGroups[2].player_craft, 0);

    st.ObjectGroups.Resize(1);
    InitObjectGroup(st, 1);
    EXPECT_EQ(st.ObjectGroups[1].object_type, 18);
    EXPECT_EQ(st.ObjectGroups[1].object_count, 1);
    EXPECT_EQ(st.ObjectGroups[1].word_42, 64);
    EXPECT_EQ(FieldText(st.ObjectGroups[1].designation), "");
}

TEST(GroupArray, RecreateZeroFillsAndResizeKeeps) {
    GroupArray<ObjectGroup> groups;
    groups.Recreate(3);
    groups[2].x = 5;
    // Growing from 3 to 4 keeps record 2 and adds a zeroed record 4.
    groups.Resize(4);
    EXPECT_EQ(groups[2].x, 5);
    EXPECT_EQ(groups[4], ObjectGroup{});
    // Zero still leaves one element, so index 1 stays valid; ReadMission shows the same for a
    // mission without objects.
    groups.Recreate(0);
    EXPECT_EQ(groups.upper(), 1);
    EXPECT_EQ(groups[1], ObjectGroup{});
}

} // namespace
} // namespace velnok
