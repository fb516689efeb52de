#pragma once
// The three fixed-layout records of an XWI mission file and their byte codecs.
// Every number is a 16-bit signed little-endian word; texts are fixed-width, NUL-padded.

#include "mission/record_layout.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velnok {

using Name16 = std::array<char, 16>;
using Line64 = std::array<char, 64>;

// A mission holds 1 to kMaxShipGroups ShipGroups. The group list's New stops at
// kMaxObjectGroups ObjectGroups, though a file may hold more.
inline constexpr int kMaxShipGroups = 16;
inline constexpr int kMaxObjectGroups = 24;

// The text of a fixed-width field up to its first NUL.
template <std::size_t N> std::string FieldText(const std::array<char, N>& field) {
    std::size_t n = 0;
    while (n < N && field[n] != '\0')
        ++n;
    return std::string(field.data(), n);
}

// Stores text the way the game expects: NUL-padded, cut at the field's width.
template <std::size_t N> void SetFieldText(std::array<char, N>& field, std::string_view text) {
    field.fill('\0');
    for (std::size_t i = 0; i < N && i < text.size(); ++i)
        field[i] = text[i];
}

struct MissionHeader {
    static constexpr std::size_t kSize = 206;
    std::int16_t format_id = 0;
    std::int16_t time_limit = 0;
    std::int16_t end_event = 0;
    std::int16_t word_06 = 0;
    std::int16_t deathstar_surface = 0;
    std::array<Line64, 3> completion_text{};
    std::int16_t ship_group_count = 0;
    std::int16_t object_group_count = 0;

    static MissionHeader decode(std::span<const std::uint8_t, kSize> bytes);
    void encode(std::span<std::uint8_t, kSize> bytes) const;
};

struct ShipGroup {
    static constexpr std::size_t kSize = 148;
    static constexpr int kWaypoints = 7;
    Name16 designation{};
    Name16 cargo{};
    Name16 special_cargo{};
    std::int16_t special_craft = 0;
    std::int16_t craft_type = 0;
    std::int16_t side = 0;
    std::int16_t status = 0;
    std::int16_t craft_count = 0;
    std::int16_t wave_count = 0;
    std::int16_t arrival_condition = 0;
    std::int16_t arrival_delay = 0;
    std::int16_t arrival_group = 0;
    std::int16_t mothership = 0;
    std::int16_t hyperspace_arrive = 0;
    std::int16_t hyperspace_depart = 0;
    std::array<std::int16_t, kWaypoints> waypoint_x{};
    std::array<std::int16_t, kWaypoints> waypoint_y{};
    std::array<std::int16_t, kWaypoints> waypoint_z{};
    std::array<std::int16_t, kWaypoints> waypoint_used{};
    std::int16_t formation = 0;
    std::int16_t player_craft = 0;
    std::int16_t pilot_skill = 0;
    std::int16_t orders = 0;
    std::int16_t docking_time = 0;
    std::int16_t markings = 0;
    std::int16_t word_8c = 0;
    std::int16_t objective = 0;
    std::int16_t primary_target = 0;
    std::int16_t secondary_target = 0;

    static ShipGroup decode(std::span<const std::uint8_t, kSize> bytes);
    static void decode(std::span<const std::uint8_t, kSize> bytes, ShipGroup& into);
    void encode(std::span<std::uint8_t, kSize> bytes) const;
    bool operator==(const ShipGroup&) const = default;
};

struct ObjectGroup {
    static constexpr std::size_t kSize = 70;
    Name16 designation{};
    Name16 cargo{};
    Name16 special_cargo{};
    std::int16_t word_30 = 0;
    std::int16_t object_type = 0;
    std::int16_t side = 0;
    std::int16_t layout = 0;
    std::int16_t object_count = 0;
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t z = 0;
    std::int16_t word_40 = 0;
    std::int16_t word_42 = 0;
    std::int16_t word_44 = 0;

    static ObjectGroup decode(std::span<const std::uint8_t, kSize> bytes);
    static void decode(std::span<const std::uint8_t, kSize> bytes, ObjectGroup& into);
    void encode(std::span<std::uint8_t, kSize> bytes) const;
    bool operator==(const ObjectGroup&) const = default;
};

// Each record described once, in file order: the codecs, the JSON names, the text and diff lines
// and the check's field names come from these. A field named on several lines in a row (the
// completion lines) is an array of that kind, one element per line.
inline constexpr std::array<FieldLayout, 10> kMissionHeaderLayout = {{
    {"format_id", 0x00, 2, FieldKind::Word},
    {"time_limit", 0x02, 2, FieldKind::Word},
    {"end_event", 0x04, 2, FieldKind::Word},
    {"word_06", 0x06, 2, FieldKind::Word},
    {"deathstar_surface", 0x08, 2, FieldKind::Word},
    {"completion_text", 0x0a, 64, FieldKind::Text},
    {"completion_text", 0x4a, 64, FieldKind::Text},
    {"completion_text", 0x8a, 64, FieldKind::Text},
    {"ship_group_count", 0xca, 2, FieldKind::Word},
    {"object_group_count", 0xcc, 2, FieldKind::Word},
}};

inline constexpr std::array<FieldLayout, 29> kShipGroupLayout = {{
    {"designation", 0x00, 16, FieldKind::Text},
    {"cargo", 0x10, 16, FieldKind::Text},
    {"special_cargo", 0x20, 16, FieldKind::Text},
    {"special_craft", 0x30, 2, FieldKind::Word},
    {"craft_type", 0x32, 2, FieldKind::Word},
    {"side", 0x34, 2, FieldKind::Word},
    {"status", 0x36, 2, FieldKind::Word},
    {"craft_count", 0x38, 2, FieldKind::Word},
    {"wave_count", 0x3a, 2, FieldKind::Word},
    {"arrival_condition", 0x3c, 2, FieldKind::Word},
    {"arrival_delay", 0x3e, 2, FieldKind::Word},
    {"arrival_group", 0x40, 2, FieldKind::Word},
    {"mothership", 0x42, 2, FieldKind::Word},
    {"hyperspace_arrive", 0x44, 2, FieldKind::Word},
    {"hyperspace_depart", 0x46, 2, FieldKind::Word},
    {"waypoint_x", 0x48, 14, FieldKind::WordArray},
    {"waypoint_y", 0x56, 14, FieldKind::WordArray},
    {"waypoint_z", 0x64, 14, FieldKind::WordArray},
    {"waypoint_used", 0x72, 14, FieldKind::WordArray},
    {"formation", 0x80, 2, FieldKind::Word},
    {"player_craft", 0x82, 2, FieldKind::Word},
    {"pilot_skill", 0x84, 2, FieldKind::Word},
    {"orders", 0x86, 2, FieldKind::Word},
    {"docking_time", 0x88, 2, FieldKind::Word},
    {"markings", 0x8a, 2, FieldKind::Word},
    {"word_8c", 0x8c, 2, FieldKind::Word},
    {"objective", 0x8e, 2, FieldKind::Word},
    {"primary_target", 0x90, 2, FieldKind::Word},
    {"secondary_target", 0x92, 2, FieldKind::Word},
}};

inline constexpr std::array<FieldLayout, 14> kObjectGroupLayout = {{
    {"designation", 0x00, 16, FieldKind::Text},
    {"cargo", 0x10, 16, FieldKind::Text},
    {"special_cargo", 0x20, 16, FieldKind::Text},
    {"word_30", 0x30, 2, FieldKind::Word},
    {"object_type", 0x32, 2, FieldKind::Word},
    {"side", 0x34, 2, FieldKind::Word},
    {"layout", 0x36, 2, FieldKind::Word},
    {"object_count", 0x38, 2, FieldKind::Word},
    {"x", 0x3a, 2, FieldKind::Word},
    {"y", 0x3c, 2, FieldKind::Word},
    {"z", 0x3e, 2, FieldKind::Word},
    {"word_40", 0x40, 2, FieldKind::Word},
    {"word_42", 0x42, 2, FieldKind::Word},
    {"word_44", 0x44, 2, FieldKind::Word},
}};

// The position of the field named `name` in `layout` (its first line for an array of texts),
// or layout.size() when the record has none.
constexpr std::size_t FieldIndex(std::span<const FieldLayout> layout, std::string_view name) {
    std::size_t i = 0;
    while (i < layout.size() && layout[i].name != name)
        ++i;
    return i;
}

// Records that follow each other in a file, as many as `records` holds; `bytes` holds exactly
// their bytes. A run of records moves as one block wherever the host allows.
void DecodeRecords(std::span<const std::uint8_t> bytes, std::span<ShipGroup> records);
void DecodeRecords(std::span<const std::uint8_t> bytes, std::span<ObjectGroup> records);
void EncodeRecords(std::span<const ShipGroup> records, std::span<std::uint8_t> bytes);
void EncodeRecords(std::span<const ObjectGroup> records, std::span<std::uint8_t> bytes);
// The same encoding added at the end of `out`.
void AppendRecords(std::span<const ShipGroup> records, std::vector<std::uint8_t>& out);
void AppendRecords(std::span<const ObjectGroup> records, std::vector<std::uint8_t>& out);

// The end-event word packs On Eject (remainder by 4) and the Death Star objective (quotient).
struct EndEventParts {
    std::int16_t eject_outcome;
    std::int16_t deathstar_objective;
};
EndEventParts SplitEndEvent(std::int16_t end_event);
std::int16_t JoinEndEvent(std::int16_t eject_outcome, std::int16_t deathstar_objective);

} // namespace velnok
