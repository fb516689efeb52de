#include "mission/records.h"

#include "mission/byte_stream.h"

#include <algorithm>

namespace velnok {

MissionHeader MissionHeader::decode(std::span<const std::uint8_t, kSize> bytes) {
    ByteReader in(bytes);
    MissionHeader h;
    in.fields(h.format_id, h.time_limit, h.end_event, h.word_06, h.deathstar_surface);
    for (auto& line : h.completion_text)
        in.chars(line);
    in.fields(h.ship_group_count, h.object_group_count);
    return h;
}

void MissionHeader::encode(std::span<std::uint8_t, kSize> bytes) const {
    ByteWriter out(bytes);
    out.fields(format_id, time_limit, end_event, word_06, deathstar_surface);
    for (const auto& line : completion_text)
        out.chars(line);
    out.fields(ship_group_count, object_group_count);
}

namespace {

// One field list serves both directions, so the reader and the writer cannot drift apart.
// A walk is inlined wherever it is used, whatever the compiler thinks of its size: only there,
// beside the actual bytes, do its runs of words become block moves.
template <typename Group, typename Stream>
[[gnu::always_inline]] inline void WalkShipGroup(Group& g, Stream& s) {
    s.chars(g.designation);
    s.chars(g.cargo);
    s.chars(g.special_cargo);
    s.fields(g.special_craft, g.craft_type, g.side, g.status, g.craft_count, g.wave_count,
             g.arrival_condition, g.arrival_delay, g.arrival_group, g.mothership,
             g.hyperspace_arrive, g.hyperspace_depart, g.waypoint_x, g.waypoint_y, g.waypoint_z,
             g.waypoint_used, g.formation, g.player_craft, g.pilot_skill, g.orders, g.docking_time,
             g.markings, g.word_8c, g.objective, g.primary_target, g.secondary_target);
}

template <typename Group, typename Stream>
[[gnu::always_inline]] inline void WalkObjectGroup(Group& g, Stream& s) {
    s.chars(g.designation);
    s.chars(g.cargo);
    s.chars(g.special_cargo);
    s.fields(g.word_30, g.object_type, g.side, g.layout, g.object_count, g.x, g.y, g.z, g.word_40,
             g.word_42, g.word_44);
}

} // namespace

ShipGroup ShipGroup::decode(std::span<const std::uint8_t, kSize> bytes) {
    ShipGroup g;
    decode(bytes, g);
    return g;
}

void ShipGroup::decode(std::span<const std::uint8_t, kSize> bytes, ShipGroup& into) {
    DecodeRecords(bytes, std::span(&into, 1));
}

void ShipGroup::encode(std::span<std::uint8_t, kSize> bytes) const {
    EncodeRecords(std::span(this, 1), bytes);
}

ObjectGroup ObjectGroup::decode(std::span<const std::uint8_t, kSize> bytes) {
    ObjectGroup g;
    decode(bytes, g);
    return g;
}

void ObjectGroup::decode(std::span<const std::uint8_t, kSize> bytes, ObjectGroup& into) {
    DecodeRecords(bytes, std::span(&into, 1));
}

void ObjectGroup::encode(std::span<std::uint8_t, kSize> bytes) const {
    EncodeRecords(std::span(this, 1), bytes);
}

void DecodeRecords(std::span<const std::uint8_t> bytes, std::span<ShipGroup> records) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        ByteReader in(bytes.subspan(i * ShipGroup::kSize, ShipGroup::kSize));
        WalkShipGroup(records[i], in);
    }
}

void DecodeRecords(std::span<const std::uint8_t> bytes, std::span<ObjectGroup> records) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        ByteReader in(bytes.subspan(i * ObjectGroup::kSize, ObjectGroup::kSize));
        WalkObjectGroup(records[i], in);
    }
}

void EncodeRecords(std::span<const ShipGroup> records, std::span<std::uint8_t> bytes) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        ByteWriter out(bytes.subspan(i * ShipGroup::kSize, ShipGroup::kSize));
        WalkShipGroup(records[i], out);
    }
}

void EncodeRecords(std::span<const ObjectGroup> records, std::span<std::uint8_t> bytes) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        ByteWriter out(bytes.subspan(i * ObjectGroup::kSize, ObjectGroup::kSize));
        WalkObjectGroup(records[i], out);
    }
}

EndEventParts SplitEndEvent(std::int16_t end_event) {
    // C++ division truncates toward zero and the remainder takes the dividend's sign.
    return {static_cast<std::int16_t>(end_event % 4), static_cast<std::int16_t>(end_event / 4)};
}

std::int16_t JoinEndEvent(std::int16_t eject_outcome, std::int16_t deathstar_objective) {
    // Wraps like the 16-bit word it is stored in.
    const auto joined = static_cast<std::uint16_t>(eject_outcome + 4 * deathstar_objective);
    return static_cast<std::int16_t>(joined);
}

} // namespace velnok
