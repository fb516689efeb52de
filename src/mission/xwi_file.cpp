#include "mission/xwi_file.h"

#include "mission/byte_stream.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

namespace velnok {

namespace {

// Hands out consecutive blocks of the file, refusing any block that runs past its end.
class BlockReader {
public:
    explicit BlockReader(std::span<const std::uint8_t> file) : file_(file) {}

    bool has(std::size_t n) const { return file_.size() - pos_ >= n; }

    std::span<const std::uint8_t> take(std::size_t n) {
        auto block = file_.subspan(pos_, n);
        pos_ += n;
        return block;
    }
    std::int16_t word() { return ByteReader(take(2)).word(); }

private:
    std::span<const std::uint8_t> file_;
    std::size_t pos_ = 0;
};

// Elements 1 to `count` of a group array, which like any array keeps them in one block. A
// count beyond the array throws, as indexing past its end does.
template <typename Groups> auto Elements(Groups& groups, int count) {
    if (count > 0)
        static_cast<void>(groups[count]);
    return std::span(&groups[1], static_cast<std::size_t>(std::max(count, 0)));
}

constexpr std::size_t kHeaderUpToShipCount = MissionHeader::kSize - 2;

} // namespace

bool ReadMission(AppState& st, std::span<const std::uint8_t> file) {
    BlockReader in(file);
    if (!in.has(2))
        return false;
    st.format_id = in.word();
    if (st.format_id != 2)
        return true;

    if (!in.has(kHeaderUpToShipCount - 2))
        return false;
    st.time_limit = in.word();
    const auto parts = SplitEndEvent(in.word());
    st.eject_outcome = parts.eject_outcome;
    st.deathstar_objective = parts.deathstar_objective;
    st.word_06 = in.word();
    st.deathstar_surface = in.word();
    ByteReader text(in.take(3 * 64));
    for (auto& line : st.completion_text)
        text.chars(line);
    st.ShipCount = in.word();
    if (st.ShipCount <= 0)
        return true;

    if (!in.has(2))
        return false;
    st.ObjectCount = in.word();
    const int ships = st.ShipCount;
    const std::size_t ship_bytes = static_cast<std::size_t>(ships) * ShipGroup::kSize;
    if (!in.has(ship_bytes))
        return false;
    // Re-created only when its size changes: every element in range is read whole below, so
    // zero-filling an array that already has the right size would change nothing but the time.
    if (st.ShipGroups.upper() != ships)
        st.ShipGroups.Recreate(ships);
    DecodeRecords(in.take(ship_bytes), Elements(st.ShipGroups, ships));
    const int objects = st.ObjectCount;
    if (objects <= 0)
        return true;

    const std::size_t object_bytes = static_cast<std::size_t>(objects) * ObjectGroup::kSize;
    if (!in.has(object_bytes))
        return false;
    if (st.ObjectGroups.upper() != objects)
        st.ObjectGroups.Recreate(objects);
    DecodeRecords(in.take(object_bytes), Elements(st.ObjectGroups, objects));
    return true;
}

std::size_t MissionFileSize(const AppState& st) {
    const auto ships = static_cast<std::size_t>(std::max<int>(st.ShipCount, 0));
    const auto objects = static_cast<std::size_t>(std::max<int>(st.ObjectCount, 0));
    return MissionHeader::kSize + ShipGroup::kSize * ships + ObjectGroup::kSize * objects;
}

namespace {

// The header straight from the mission variables, as the reader reads it into them.
void WriteHeader(const AppState& st, std::span<std::uint8_t, MissionHeader::kSize> bytes) {
    ByteWriter header(bytes);
    header.fields(st.format_id, st.time_limit,
                  JoinEndEvent(st.eject_outcome, st.deathstar_objective), st.word_06,
                  st.deathstar_surface);
    for (const auto& line : st.completion_text)
        header.chars(line);
    header.fields(st.ShipCount, st.ObjectCount);
}

} // namespace

void WriteMission(const AppState& st, std::span<std::uint8_t> out) {
    WriteHeader(st, out.first<MissionHeader::kSize>());
    const auto ships = Elements(std::as_const(st.ShipGroups), st.ShipCount);
    const auto objects = Elements(std::as_const(st.ObjectGroups), st.ObjectCount);
    auto rest = out.subspan(MissionHeader::kSize);
    EncodeRecords(ships, rest.first(ships.size() * ShipGroup::kSize));
    EncodeRecords(objects, rest.subspan(ships.size() * ShipGroup::kSize));
}

// Each part is added as it is encoded, so no byte is written twice (a vector of the whole size
// would be zero-filled first).
std::vector<std::uint8_t> WriteMission(const AppState& st) {
    std::vector<std::uint8_t> out;
    out.reserve(MissionFileSize(st));
    std::array<std::uint8_t, MissionHeader::kSize> header;
    WriteHeader(st, header);
    out.insert(out.end(), header.begin(), header.end());
    AppendRecords(Elements(std::as_const(st.ShipGroups), st.ShipCount), out);
    AppendRecords(Elements(std::as_const(st.ObjectGroups), st.ObjectCount), out);
    return out;
}

bool IsMissionFile(const AppState& st) {
    return st.format_id == 2 && st.ShipCount >= 1 && st.ShipCount <= kMaxShipGroups;
}

void InitShipGroup(AppState& st, int n) {
    ShipGroup g;
    SetFieldText(g.designation, "NoName");
    g.craft_type = 1;
    g.craft_count = 1;
    g.arrival_group = -1;
    g.mothership = -1;
    g.waypoint_used = {1, 0, 0, 0, 0, 0, 1};
    g.player_craft = st.ShipCount == 1 ? 1 : 0;
    g.primary_target = -1;
    g.secondary_target = -1;
    st.ShipGroups[n] = g;
    st.ModifiedFlag = true;
}

void InitObjectGroup(AppState& st, int n) {
    ObjectGroup g;
    g.object_type = 18;
    g.object_count = 1;
    g.word_42 = 64;
    st.ObjectGroups[n] = g;
    st.ModifiedFlag = true;
}

} // namespace velnok
