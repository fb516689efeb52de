#include "fuzz/round_trip_check.h"

#include "mission/app_state.h"
#include "mission/code_tables.h"
#include "mission/records.h"
#include "mission/xwi_file.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace velnok {

namespace {

// The lookups' results end here so that none of them is optimised away.
volatile std::size_t g_sink = 0;

// Touches every character, so a text view that points outside its table shows under ASan.
void Use(std::string_view text) {
    std::size_t sum = text.size();
    for (char c : text)
        sum += static_cast<unsigned char>(c);
    g_sink = g_sink + sum;
}

class Checks {
public:
    // Keeps the first failure; later checks still run, as none of them reads past an end.
    bool Require(bool ok, const char* what) {
        if (!ok && fault_.empty())
            fault_ = what;
        return ok;
    }

    // A list position is -1 or has an entry; whatever it is, asking for its text must be safe.
    void Position(const CodeTable& table, int index, const char* what) {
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
    void Value(const CodeTable& table, std::int16_t value, const char* what) {
        const int index = table.IndexOf(value);
        Require(index == -1 || index == value, what);
        Position(table, index, what);
        Use(table.Text(value));
    }

    void ShipLookups(const ShipGroup& g) {
        Position(tables::ShipType, ShipTypeIndex(g), "ShipTypeIndex outside ShipType");
        Position(tables::Cripple, CrippleIndex(g), "CrippleIndex outside Cripple");
        const int assignment = AssignmentIndex(g);
        Require(assignment >= 0, "AssignmentIndex below 0");
        Position(tables::Assignment, assignment, "AssignmentIndex outside Assignment");
        Value(tables::Side, g.side, "ship side");
        Value(tables::ArrivalCondition, g.arrival_condition, "arrival condition");
        Value(tables::Objective, g.objective, "objective");
        Value(tables::Formation, g.formation, "formation");
        Value(tables::PilotSkill, g.pilot_skill, "pilot skill");
        Value(tables::Markings, g.markings, "markings");
        g_sink = g_sink + (ObjectiveNamesSpecialShip(g.objective) ? 1u : 0u);
    }

    void ObjectLookups(const ObjectGroup& g) {
        const int type = ObjectTypeIndex(g);
        Position(tables::ObjectType, type, "ObjectTypeIndex outside ObjectType");
        g_sink = g_sink + (IsStorableObjectType(type) ? 1u : 0u);
        const int layout = LayoutIndex(g);
        Require(layout >= 0, "LayoutIndex below 0");
        Position(tables::Layout, layout, "LayoutIndex outside Layout");
        g_sink = g_sink + (MustBeDestroyed(g) ? 1u : 0u);
        Value(tables::Side, g.side, "object side");
    }

    void HeaderLookups(const AppState& st) {
        Value(tables::OnEject, st.eject_outcome, "eject outcome");
        Value(tables::DeathStarObjective, st.deathstar_objective, "Death Star objective");
    }

    std::string TakeFault() { return std::move(fault_); }

private:
    std::string fault_;
};

} // namespace

RoundTripResult CheckRoundTrip(std::span<const std::uint8_t> file) {
    RoundTripResult result;
    AppState st;
    if (!ReadMission(st, file) || !IsMissionFile(st))
        return result;
    result.mission = true;

    Checks checks;
    checks.HeaderLookups(st);
    for (int n = 1; n <= st.ShipCount; ++n)
        checks.ShipLookups(st.ShipGroups[n]);
    for (int n = 1; n <= st.ObjectCount; ++n)
        checks.ObjectLookups(st.ObjectGroups[n]);

    const std::vector<std::uint8_t> written = WriteMission(st);
    const std::size_t expected = MissionHeader::kSize + ShipGroup::kSize * st.ShipCount +
                                 ObjectGroup::kSize * std::max<int>(st.ObjectCount, 0);
    checks.Require(written.size() == expected, "written size does not match the group counts");

    // A file read whole holds every byte that was written, so nothing may change on the way.
    if (checks.Require(file.size() >= written.size(), "read a file shorter than its groups"))
        checks.Require(std::equal(written.begin(), written.end(), file.begin()),
                       "written bytes differ from the file");

    AppState again;
    if (checks.Require(ReadMission(again, written), "the written image ends early")) {
        checks.Require(IsMissionFile(again), "the written image is not a mission");
        checks.Require(again.ShipCount == st.ShipCount && again.ObjectCount == st.ObjectCount,
                       "the written image has other group counts");
        checks.Require(WriteMission(again) == written, "reading the written image changes it");
    }
    result.fault = checks.TakeFault();
    return result;
}

} // namespace velnok
