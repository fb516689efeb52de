#include "mission/records.h"

#include "mission/byte_stream.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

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

namespace {

// On a little-endian host a ShipGroup or an ObjectGroup is its own file image: its members are
// the record's fields in file order with nothing between them (the RecordLayout tests hold
// each to its offset), so a run of records moves as one block. Elsewhere each word is walked.
template <typename Record> constexpr bool IsFileImage() {
    return std::endian::native == std::endian::little && sizeof(Record) == Record::kSize &&
           std::is_trivially_copyable_v<Record> && std::is_standard_layout_v<Record>;
}

template <typename Record, typename Walk>
void Decode(std::span<const std::uint8_t> bytes, std::span<Record> records, Walk walk) {
    if constexpr (IsFileImage<Record>()) {
        std::memcpy(records.data(), bytes.data(), records.size_bytes());
    } else {
        for (std::size_t i = 0; i < records.size(); ++i) {
            ByteReader in(bytes.subspan(i * Record::kSize, Record::kSize));
            walk(records[i], in);
        }
    }
}

template <typename Record, typename Walk>
void Encode(std::span<const Record> records, std::span<std::uint8_t> bytes, Walk walk) {
    if constexpr (IsFileImage<Record>()) {
        std::memcpy(bytes.data(), records.data(), records.size_bytes());
    } else {
        for (std::size_t i = 0; i < records.size(); ++i) {
            ByteWriter out(bytes.subspan(i * Record::kSize, Record::kSize));
            walk(records[i], out);
        }
    }
}

template <typename Record>
void Append(std::span<const Record> records, std::vector<std::uint8_t>& out) {
    if constexpr (IsFileImage<Record>()) {
        const auto* image = reinterpret_cast<const std::uint8_t*>(records.data());
        out.insert(out.end(), image, image + records.size_bytes());
    } else {
        const std::size_t at = out.size();
        out.resize(at + records.size() * Record::kSize);
        EncodeRecords(records, std::span(out).subspan(at));
    }
}

constexpr auto kShipWalk = [](auto& g, auto& stream) { WalkShipGroup(g, stream); };
constexpr auto kObjectWalk = [](auto& g, auto& stream) { WalkObjectGroup(g, stream); };

} // namespace

void DecodeRecords(std::span<const std::uint8_t> bytes, std::span<ShipGroup> records) {
    Decode(bytes, records, kShipWalk);
}

void DecodeRecords(std::span<const std::uint8_t> bytes, std::span<ObjectGroup> records) {
    Decode(bytes, records, kObjectWalk);
}

void EncodeRecords(std::span<const ShipGroup> records, std::span<std::uint8_t> bytes) {
    Encode(records, bytes, kShipWalk);
}

void EncodeRecords(std::span<const ObjectGroup> records, std::span<std::uint8_t> bytes) {
    Encode(records, bytes, kObjectWalk);
}

void AppendRecords(std::span<const ShipGroup> records, std::vector<std::uint8_t>& out) {
    Append(records, out);
}

void AppendRecords(std::span<const ObjectGroup> records, std::vector<std::uint8_t>& out) {
    Append(records, out);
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
