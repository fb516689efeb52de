#pragma once
// Reading and writing the XWI byte image, and the contents of new groups.

#include "mission/app_state.h"

#include <cstdint>
#include <span>
#include <vector>

namespace velnok {

// Reads a mission from the first byte of `file` into `st`, in file order. Stops early, as the
// game's own layout dictates, when the format word is not 2 or there are no ShipGroups.
// Returns false when the file ends before everything its header announces; nothing is read
// past the end, and the caller must then treat the file as not a mission.
bool ReadMission(AppState& st, std::span<const std::uint8_t> file);

// The byte image of the mission: header, ShipGroups 1..ShipCount, ObjectGroups 1..ObjectCount.
// time_limit is written as stored; the caller brings it up to date first.
std::vector<std::uint8_t> WriteMission(const AppState& st);
// The same into `out`, which must hold exactly MissionFileSize(st) bytes.
void WriteMission(const AppState& st, std::span<std::uint8_t> out);
std::size_t MissionFileSize(const AppState& st);

// The file holds a mission the program accepts: format 2 and 1 to 16 ShipGroups.
bool IsMissionFile(const AppState& st);

// The largest file a mission can need: any more bytes are never read.
constexpr std::size_t kMaxMissionFileSize =
    MissionHeader::kSize + (ShipGroup::kSize + ObjectGroup::kSize) * 32767u;

// Fill group n with the values of a new group and mark the mission modified.
void InitShipGroup(AppState& st, int n);
void InitObjectGroup(AppState& st, int n);

} // namespace velnok
