// Feeds arbitrary bytes to the mission reader. Besides the sanitizers' own checks, a file the
// program accepts must be written back byte for byte and read again to the same image, and
// every code table lookup on its groups must answer inside its table.

#include "mission/app_state.h"
#include "mission/code_tables.h"
#include "mission/records.h"
#include "mission/xwi_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

namespace {

using namespace velnok;

void Require(bool ok, const char* what) {
    if (ok)
        return;
    std::fprintf(stderr, "read_mission_fuzzer: %s\n", what);
    std::abort();
}

// The lookups' results end here so that none of them is optimised away.
volatile std::size_t g_sink = 0;

// Touches every character, so a text view that points outside its table shows under ASan.
void Use(std::string_view text) {
    std::size_t sum = text.size();
    for (char c : text)
        sum += static_cast<unsigned char>(c);
    g_sink = g_sink + sum;
}

// A list position is -1 or has an entry; whatever it is, asking for its text must be safe.
void CheckPosition(const CodeTable& table, int index, const char* what) {
    const std::string_view text = table.Text(index);
    Use(text);
    if (index == -1) {
        Require(text.empty(), what);
        return;
    }
    Require(index >= 0 && index < table.size(), what);
    Require(!text.empty(), what);
}

// The lists that show a stored word as its own position.
void CheckValue(const CodeTable& table, std::int16_t value, const char* what) {
    const int index = table.IndexOf(value);
    Require(index == -1 || index == value, what);
    CheckPosition(table, index, what);
    Use(table.Text(value));
}

void CheckShipLookups(const ShipGroup& g) {
    CheckPosition(tables::ShipType, ShipTypeIndex(g), "ShipTypeIndex outside ShipType");
    CheckPosition(tables::Cripple, CrippleIndex(g), "CrippleIndex outside Cripple");
    const int assignment = AssignmentIndex(g);
    Require(assignment >= 0, "AssignmentIndex below 0");
    CheckPosition(tables::Assignment, assignment, "AssignmentIndex outside Assignment");
    CheckValue(tables::Side, g.side, "ship side");
    CheckValue(tables::ArrivalCondition, g.arrival_condition, "arrival condition");
    CheckValue(tables::Objective, g.objective, "objective");
    CheckValue(tables::Formation, g.formation, "formation");
    CheckValue(tables::PilotSkill, g.pilot_skill, "pilot skill");
    CheckValue(tables::Markings, g.markings, "markings");
    g_sink = g_sink + (ObjectiveNamesSpecialShip(g.objective) ? 1u : 0u);
}

void CheckObjectLookups(const ObjectGroup& g) {
    const int type = ObjectTypeIndex(g);
    CheckPosition(tables::ObjectType, type, "ObjectTypeIndex outside ObjectType");
    g_sink = g_sink + (IsStorableObjectType(type) ? 1u : 0u);
    const int layout = LayoutIndex(g);
    Require(layout >= 0, "LayoutIndex below 0");
    CheckPosition(tables::Layout, layout, "LayoutIndex outside Layout");
    g_sink = g_sink + (MustBeDestroyed(g) ? 1u : 0u);
    CheckValue(tables::Side, g.side, "object side");
}

void CheckHeaderLookups(const AppState& st) {
    CheckValue(tables::OnEject, st.eject_outcome, "eject outcome");
    CheckValue(tables::DeathStarObjective, st.deathstar_objective, "Death Star objective");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    AppState st;
    if (!ReadMission(st, file) || !IsMissionFile(st))
        return 0;

    CheckHeaderLookups(st);
    for (int n = 1; n <= st.ShipCount; ++n)
        CheckShipLookups(st.ShipGroups[n]);
    for (int n = 1; n <= st.ObjectCount; ++n)
        CheckObjectLookups(st.ObjectGroups[n]);

    const std::vector<std::uint8_t> written = WriteMission(st);
    const std::size_t expected = MissionHeader::kSize + ShipGroup::kSize * st.ShipCount +
                                 ObjectGroup::kSize * std::max<int>(st.ObjectCount, 0);
    Require(written.size() == expected, "written size does not match the group counts");

    // A file read whole holds every byte that was written, so nothing may change on the way.
    Require(size >= written.size(), "read a file shorter than its groups");
    Require(std::equal(written.begin(), written.end(), data), "written bytes differ from the file");

    AppState again;
    Require(ReadMission(again, written), "the written image ends early");
    Require(IsMissionFile(again), "the written image is not a mission");
    Require(again.ShipCount == st.ShipCount && again.ObjectCount == st.ObjectCount,
            "the written image has other group counts");
    Require(WriteMission(again) == written, "reading the written image changes it");
    return 0;
}
