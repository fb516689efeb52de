/*
 * Moves mission records between structs and the file's little-endian bytes. Each record has one
 * walk over its members in file order; paired with that record's layout table it serves both
 * decoding and encoding, so the two directions cannot disagree. Group records pass through the run
 * functions even when there is just one, as a span of length one, while the header goes straight
 * to the codec. Nothing here checks lengths at run time: the caller must size the bytes to match
 * the records.
 */
#include "mission/records.h"

#include "mission/record_codec.h"

namespace velnok {

namespace {

// Each record's members in file order; the descriptions in records.h give their places. A walk
// is inlined wherever it is used, whatever the compiler thinks of its size: only there, beside
// the actual bytes, do its fields become plain moves.
constexpr auto kHeaderWalk = [](auto& h, auto&& visit) __attribute__((always_inline)) {
    visit(h.format_id);
    visit(h.time_limit);
    visit(h.end_event);
    visit(h.word_06);
    visit(h.deathstar_surface);
    // This one visit uses up three layout entries (0x0a, 0x4a, 0x8a), which is what brings the
    // next member to 0xca.
    visit(h.completion_text);
    visit(h.ship_group_count);
    visit(h.object_group_count);
};

constexpr auto kShipWalk = [](auto& g, auto&& visit) __attribute__((always_inline)) {
    visit(g.designation);
    visit(g.cargo);
    visit(g.special_cargo);
    visit(g.special_craft);
    visit(g.craft_type);
    visit(g.side);
    visit(g.status);
    visit(g.craft_count);
    visit(g.wave_count);
    visit(g.arrival_condition);
    visit(g.arrival_delay);
    visit(g.arrival_group);
    visit(g.mothership);
    visit(g.hyperspace_arrive);
    visit(g.hyperspace_depart);
    // Waypoints are stored by coordinate, not by point: waypoint 2 has its x at 0x4c, y at 0x5a, z
    // at 0x68 and used word at 0x76.
    visit(g.waypoint_x);
    visit(g.waypoint_y);
    visit(g.waypoint_z);
    visit(g.waypoint_used);
    visit(g.formation);
    visit(g.player_craft);
    visit(g.pilot_skill);
    visit(g.orders);
    visit(g.docking_time);
    visit(g.markings);
    visit(g.word_8c);
    visit(g.objective);
    visit(g.primary_target);
    visit(g.secondary_target);
};

constexpr auto kObjectWalk = [](auto& g, auto&& visit) __attribute__((always_inline)) {
    visit(g.designation);
    visit(g.cargo);
    visit(g.special_cargo);
    visit(g.word_30);
    visit(g.object_type);
    visit(g.side);
    visit(g.layout);
    visit(g.object_count);
    visit(g.x);
    visit(g.y);
    visit(g.z);
    visit(g.word_40);
    visit(g.word_42);
    visit(g.word_44);
};

using record_codec::DescribesRecord;
// These compare kind, width and total size but not names, so two neighbouring words visited in
// swapped order would still compile. Keep each walk in the order of its table.
static_assert(DescribesRecord<MissionHeader>(kMissionHeaderLayout, kHeaderWalk));
static_assert(DescribesRecord<ShipGroup>(kShipGroupLayout, kShipWalk));
static_assert(DescribesRecord<ObjectGroup>(kObjectGroupLayout, kObjectWalk));

// The count comes from `records`, not from `bytes`: ship group 2 is read at byte 296, and an empty
// span reads nothing.
template <typename Record, std::size_t N, typename Walk>
void DecodeAll(std::span<const std::uint8_t> bytes, std::span<Record> records,
               const std::array<FieldLayout, N>& layout, Walk walk) {
    for (std::size_t i = 0; i < records.size(); ++i)
        record_codec::Decode(bytes.data() + i * Record::kSize, layout, records[i], walk);
}

template <typename Record, std::size_t N, typename Walk>
void EncodeAll(std::span<const Record> records, std::span<std::uint8_t> bytes,
               const std::array<FieldLayout, N>& layout, Walk walk) {
    for (std::size_t i = 0; i < records.size(); ++i)
        record_codec::Encode(records[i], layout, bytes.data() + i * Record::kSize, walk);
}

template <typename Record>
void Append(std::span<const Record> records, std::vector<std::uint8_t>& out) {
    // The old size is where the new records start. The span over `out` is made only after the
    // resize, which may move the buffer. Two ship groups added to 206 bytes give 502, written from
    // 206 on.
    const std::size_t at = out.size();
    out.resize(at + records.size() * Record::kSize);
    EncodeRecords(records, std::span(out).subspan(at));
}

} // namespace

MissionHeader MissionHeader::decode(std::span<const std::uint8_t, kSize> bytes) {
    MissionHeader h;
    record_codec::Decode(bytes.data(), kMissionHeaderLayout, h, kHeaderWalk);
    return h;
}

void MissionHeader::encode(std::span<std::uint8_t, kSize> bytes) const {
    record_codec::Encode(*this, kMissionHeaderLayout, bytes.data(), kHeaderWalk);
}

ShipGroup ShipGroup::decode(std::span<const std::uint8_t, kSize> bytes) {
    ShipGroup g;
    decode(bytes, g);
    return g;
}

// Overwrites every member of `into`; texts come over at full width, including bytes after the
// first NUL.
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
    DecodeAll(bytes, records, kShipGroupLayout, kShipWalk);
}

void DecodeRecords(std::span<const std::uint8_t> bytes, std::span<ObjectGroup> records) {
    DecodeAll(bytes, records, kObjectGroupLayout, kObjectWalk);
}

void EncodeRecords(std::span<const ShipGroup> records, std::span<std::uint8_t> bytes) {
    EncodeAll(records, bytes, kShipGroupLayout, kShipWalk);
}

void EncodeRecords(std::span<const ObjectGroup> records, std::span<std::uint8_t> bytes) {
    EncodeAll(records, bytes, kObjectGroupLayout, kObjectWalk);
}

void AppendRecords(std::span<const ShipGroup> records, std::vector<std::uint8_t>& out) {
    Append(records, out);
}

void AppendRecords(std::span<const ObjectGroup> records, std::vector<std::uint8_t>& out) {
    Append(records, out);
}

// Negative words split into parts that join again: -5 gives -1 and -1, and 7 gives 3 and 1.
EndEventParts SplitEndEvent(std::int16_t end_event) {
    // C++ division truncates toward zero and the remainder takes the dividend's sign.
    return {static_cast<std::int16_t>(end_event % 4), static_cast<std::int16_t>(end_event / 4)};
}

// An eject outcome outside -3 to 3 spills into the objective: 5 and 1 join to 9, which splits as 1
// and 2.
std::int16_t JoinEndEvent(std::int16_t eject_outcome, std::int16_t deathstar_objective) {
    // Wraps like the 16-bit word it is stored in.
    const auto joined = static_cast<std::uint16_t>(eject_outcome + 4 * deathstar_objective);
    // The sum is made in int, then reduced: 0 and 10000 make 40000, stored as -25536.
    return static_cast<std::int16_t>(joined);
}

} // namespace velnok
