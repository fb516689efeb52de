#include "mission/records.h"

#include "mission/byte_stream.h"

#include <algorithm>

namespace velnok {

MissionHeader MissionHeader::decode(std::span<const std::uint8_t, kSize> bytes) {
    ByteReader in(bytes);
    MissionHeader h;
    h.format_id = in.word();
    h.time_limit = in.word();
    h.end_event = in.word();
    h.word_06 = in.word();
    h.deathstar_surface = in.word();
    for (auto& line : h.completion_text)
        in.chars(line);
    h.ship_group_count = in.word();
    h.object_group_count = in.word();
    return h;
}

void MissionHeader::encode(std::span<std::uint8_t, kSize> bytes) const {
    ByteWriter out(bytes);
    out.word(format_id);
    out.word(time_limit);
    out.word(end_event);
    out.word(word_06);
    out.word(deathstar_surface);
    for (const auto& line : completion_text)
        out.chars(line);
    out.word(ship_group_count);
    out.word(object_group_count);
}

// One field list serves both directions, so the reader and the writer cannot drift apart.
template <typename Group, typename Stream> void WalkShipGroup(Group& g, Stream& s) {
    s.chars(g.designation);
    s.chars(g.cargo);
    s.chars(g.special_cargo);
    s.fields(g.special_craft, g.craft_type, g.side, g.status, g.craft_count, g.wave_count,
             g.arrival_condition, g.arrival_delay, g.arrival_group, g.mothership,
             g.hyperspace_arrive, g.hyperspace_depart);
    s.words(g.waypoint_x);
    s.words(g.waypoint_y);
    s.words(g.waypoint_z);
    s.words(g.waypoint_used);
    s.fields(g.formation, g.player_craft, g.pilot_skill, g.orders, g.docking_time, g.markings,
             g.word_8c, g.objective, g.primary_target, g.secondary_target);
}

template <typename Group, typename Stream> void WalkObjectGroup(Group& g, Stream& s) {
    s.chars(g.designation);
    s.chars(g.cargo);
    s.chars(g.special_cargo);
    s.fields(g.word_30, g.object_type, g.side, g.layout, g.object_count, g.x, g.y, g.z, g.word_40,
             g.word_42, g.word_44);
}

namespace {

struct DecodeStream : ByteReader {
    using ByteReader::ByteReader;
    template <typename... Words> void fields(Words&... w) { ((w = word()), ...); }
};

struct EncodeStream : ByteWriter {
    using ByteWriter::ByteWriter;
    template <typename... Words> void fields(const Words&... w) { (word(w), ...); }
};

} // namespace

ShipGroup ShipGroup::decode(std::span<const std::uint8_t, kSize> bytes) {
    ShipGroup g;
    decode(bytes, g);
    return g;
}

// The walk reads a local copy of the bytes, which no store into the record can touch, so the
// compiler may move several fields at once.
void ShipGroup::decode(std::span<const std::uint8_t, kSize> bytes, ShipGroup& into) {
    std::array<std::uint8_t, kSize> local;
    std::copy(bytes.begin(), bytes.end(), local.begin());
    DecodeStream in(local);
    WalkShipGroup(into, in);
}

void ShipGroup::encode(std::span<std::uint8_t, kSize> bytes) const {
    EncodeStream out(bytes);
    WalkShipGroup(*this, out);
}

ObjectGroup ObjectGroup::decode(std::span<const std::uint8_t, kSize> bytes) {
    ObjectGroup g;
    decode(bytes, g);
    return g;
}

void ObjectGroup::decode(std::span<const std::uint8_t, kSize> bytes, ObjectGroup& into) {
    std::array<std::uint8_t, kSize> local;
    std::copy(bytes.begin(), bytes.end(), local.begin());
    DecodeStream in(local);
    WalkObjectGroup(into, in);
}

void ObjectGroup::encode(std::span<std::uint8_t, kSize> bytes) const {
    EncodeStream out(bytes);
    WalkObjectGroup(*this, out);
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
