#pragma once
// Mission files built in code, byte by byte, for the tests.

#include "mission/app_state.h"
#include "mission/records.h"
#include "mission/xwi_file.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velnok::testing {

using Bytes = std::vector<std::uint8_t>;

inline void PutWord(Bytes& b, std::size_t offset, std::int16_t value) {
    if (b.size() < offset + 2)
        b.resize(offset + 2);
    b[offset] = static_cast<std::uint8_t>(value & 0xff);
    b[offset + 1] = static_cast<std::uint8_t>((static_cast<std::uint16_t>(value) >> 8) & 0xff);
}

inline std::int16_t GetWord(const Bytes& b, std::size_t offset) {
    return static_cast<std::int16_t>(b.at(offset) | (b.at(offset + 1) << 8));
}

// A mission image with `ships` ShipGroups and `objects` ObjectGroups. Each record's bytes are
// filled with a pattern that tells its group and offset apart, so a record written to the
// wrong place or in the wrong order shows; `player` marks which ShipGroup the player flies.
inline Bytes MissionImage(int ships, int objects, int player = 1) {
    Bytes b(MissionHeader::kSize + ShipGroup::kSize * std::max(ships, 0) +
            ObjectGroup::kSize * std::max(objects, 0));
    PutWord(b, 0, 2);
    PutWord(b, 2, 25);
    PutWord(b, 4, 1);
    PutWord(b, 6, 0x1234);
    const std::string line = "Well done, pilot.";
    std::copy(line.begin(), line.end(), b.begin() + 10);
    PutWord(b, 202, static_cast<std::int16_t>(ships));
    PutWord(b, 204, static_cast<std::int16_t>(objects));
    std::size_t at = MissionHeader::kSize;
    for (int n = 1; n <= ships; ++n, at += ShipGroup::kSize) {
        for (std::size_t i = 0; i < ShipGroup::kSize; ++i)
            b[at + i] = static_cast<std::uint8_t>(n * 16 + i);
        PutWord(b, at + 0x82, n == player ? 1 : 0);
    }
    for (int n = 1; n <= objects; ++n, at += ObjectGroup::kSize)
        for (std::size_t i = 0; i < ObjectGroup::kSize; ++i)
            b[at + i] = static_cast<std::uint8_t>(200 + n * 7 + i);
    return b;
}

// MissionImage with every group reference (arrival group, mothership, both targets) set to
// none, so that the mission check finds no error and Save asks for nothing but the file.
inline Bytes MissionImageWithoutErrors(int ships, int objects, int player = 1) {
    Bytes b = MissionImage(ships, objects, player);
    for (int n = 0; n < ships; ++n)
        for (std::size_t field : {0x40, 0x42, 0x90, 0x92})
            PutWord(b, MissionHeader::kSize + ShipGroup::kSize * n + field, -1);
    return b;
}

// A mission "TEST.XWI" in memory of `ships` new ShipGroups (the player in group 1) and
// `objects` new ObjectGroups, unmodified.
inline void NewGroupsMission(AppState& st, int ships, int objects = 0) {
    st.MissionPresent = true;
    st.MissionFileName = "TEST.XWI";
    st.ShipCount = static_cast<std::int16_t>(ships);
    st.ShipGroups.Recreate(ships);
    for (int n = 1; n <= ships; ++n)
        InitShipGroup(st, n);
    st.ShipGroups[1].player_craft = 1;
    st.ObjectCount = static_cast<std::int16_t>(objects);
    st.ObjectGroups.Recreate(objects);
    for (int n = 1; n <= objects; ++n)
        InitObjectGroup(st, n);
    st.ModifiedFlag = false;
}

} // namespace velnok::testing
