// The mission check of a full mission (16 ShipGroups, 24 ObjectGroups) and of one with 10,000
// ObjectGroups, beside one plain pass that reads every field of every record once.

#include "mission/app_state.h"
#include "mission/mission_check.h"
#include "mission/records.h"
#include "mission/xwi_file.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>

namespace {

using velnok::AppState;
using velnok::CountFindings;
using velnok::ObjectGroup;
using velnok::Severity;
using velnok::ShipGroup;

std::int16_t Word(int v) {
    return static_cast<std::int16_t>(v);
}

constexpr std::array<const char*, 16> kNames = {
    "Red", "Gold", "Green", "Blue", "Alpha", "Beta",  "Gamma", "Delta",
    "Tau", "Mu",   "Rho",   "Zeta", "Kappa", "Sigma", "Omega", "Theta",
};

// A mission as a designer leaves it: the player's flight and five other groups at the start,
// ten more that come and go by hyperspace, some from a mothership or when another group is
// hit, some with waves; targets, waypoints, objectives and special cargo set; and `objects`
// ObjectGroups of every type, the mines among them. It has the notes of a finished mission
// (the craft in all, the mines) and nothing worse.
void Mission(AppState& st, int objects) {
    st.MissionPresent = true;
    st.MissionFileName = "BENCH.XWI";
    st.ShipCount = 16;
    st.ShipGroups.Recreate(16);
    for (int n = 1; n <= 16; ++n) {
        velnok::InitShipGroup(st, n);
        ShipGroup& g = st.ShipGroups[n];
        velnok::SetFieldText(g.designation, kNames[n - 1]);
        velnok::SetFieldText(g.cargo, "Supplies");
        g.craft_type = Word(1 + n % 17);
        g.side = Word(n % 4);
        g.craft_count = Word(1 + n % 4);
        g.wave_count = Word(n % 3 == 0 ? 1 : 0);
        g.formation = Word(n % 12);
        g.pilot_skill = Word(n % 5);
        g.markings = Word(n % 3);
        g.objective = Word(n % 17);
        if (n % 5 == 0)
            velnok::SetFieldText(g.special_cargo, "Plans");
        g.special_craft = 0;
        // Every order acts on its targets or flies its waypoints; both are there.
        g.orders = Word((n * 7) % 32);
        g.primary_target = Word(n % 16);
        g.secondary_target = Word((n + 5) % 16);
        for (int r = 0; r < ShipGroup::kWaypoints; ++r) {
            g.waypoint_used[r] = r == 4 || r == 5 ? 0 : 1;
            g.waypoint_x[r] = Word(-12000 + n * 1500 + r * 900);
            g.waypoint_y[r] = Word(-9000 + (n % 5) * 4000 + r * 700);
            g.waypoint_z[r] = Word(-3000 + n * 400 - r * 250);
        }
        if (n > 6) {
            g.hyperspace_arrive = 1;
            g.hyperspace_depart = 1;
            g.arrival_delay = Word(n % 2 == 0 ? n : 0);
            if (n % 2 == 1) {
                g.arrival_condition = Word(1 + n % 6);
                g.arrival_group = Word(n - 4); // an earlier group: no circle
            }
            if (n % 3 == 1)
                g.mothership = 3; // ShipGroup 4
        }
    }
    st.ShipGroups[1].craft_type = 1;
    st.ShipGroups[1].player_craft = 1;
    st.ShipGroups[1].primary_target = 3;

    st.ObjectCount = Word(objects);
    st.ObjectGroups.Recreate(objects);
    for (int n = 1; n <= objects; ++n) {
        velnok::InitObjectGroup(st, n);
        ObjectGroup& o = st.ObjectGroups[n];
        const int type = 18 + n % 32;
        o.object_type = Word(type == 25 ? 26 : type);
        o.side = Word(n % 4);
        o.layout = Word(n % 4);
        o.object_count = Word(1 + n % 4);
        o.x = Word((n * 7919) % 50000 - 25000);
        o.y = Word((n * 104729) % 40000 - 20000);
        o.z = Word((n * 31) % 20000 - 10000);
        o.word_40 = Word(n % 256);
    }
}

// What the benchmarks check before they measure: the mission holds what the comment above says.
bool AsDescribed(const AppState& st, benchmark::State& state) {
    const auto findings = velnok::CheckMission(st);
    state.counters["findings"] = static_cast<double>(findings.size());
    if (CountFindings(findings, Severity::Error) + CountFindings(findings, Severity::Warning)) {
        state.SkipWithError(("the mission is not as described: " + findings[0].text).c_str());
        return false;
    }
    return true;
}

template <std::size_t N> unsigned Sum(const std::array<char, N>& text) {
    unsigned sum = 0;
    for (char c : text)
        sum += static_cast<unsigned char>(c);
    return sum;
}

template <std::size_t N> unsigned Sum(const std::array<std::int16_t, N>& words) {
    unsigned sum = 0;
    for (std::int16_t w : words)
        sum += static_cast<std::uint16_t>(w);
    return sum;
}

unsigned Sum(std::int16_t w) {
    return static_cast<std::uint16_t>(w);
}

unsigned Sum(const ShipGroup& g) {
    return Sum(g.designation) + Sum(g.cargo) + Sum(g.special_cargo) + Sum(g.special_craft) +
           Sum(g.craft_type) + Sum(g.side) + Sum(g.status) + Sum(g.craft_count) +
           Sum(g.wave_count) + Sum(g.arrival_condition) + Sum(g.arrival_delay) +
           Sum(g.arrival_group) + Sum(g.mothership) + Sum(g.hyperspace_arrive) +
           Sum(g.hyperspace_depart) + Sum(g.waypoint_x) + Sum(g.waypoint_y) + Sum(g.waypoint_z) +
           Sum(g.waypoint_used) + Sum(g.formation) + Sum(g.player_craft) + Sum(g.pilot_skill) +
           Sum(g.orders) + Sum(g.docking_time) + Sum(g.markings) + Sum(g.word_8c) +
           Sum(g.objective) + Sum(g.primary_target) + Sum(g.secondary_target);
}

unsigned Sum(const ObjectGroup& o) {
    return Sum(o.designation) + Sum(o.cargo) + Sum(o.special_cargo) + Sum(o.word_30) +
           Sum(o.object_type) + Sum(o.side) + Sum(o.layout) + Sum(o.object_count) + Sum(o.x) +
           Sum(o.y) + Sum(o.z) + Sum(o.word_40) + Sum(o.word_42) + Sum(o.word_44);
}

// Arguments: the number of ObjectGroups (with 16 ShipGroups).
void BM_PlainPassOverRecords(benchmark::State& state) {
    AppState st;
    Mission(st, static_cast<int>(state.range(0)));
    if (!AsDescribed(st, state))
        return;
    for (auto _ : state) {
        benchmark::DoNotOptimize(st);
        unsigned sum = 0;
        for (const ShipGroup& g : st.ShipGroups.items())
            sum += Sum(g);
        for (const ObjectGroup& o : st.ObjectGroups.items())
            sum += Sum(o);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PlainPassOverRecords)->Arg(24)->Arg(10000);

void BM_CheckMission(benchmark::State& state) {
    AppState st;
    Mission(st, static_cast<int>(state.range(0)));
    if (!AsDescribed(st, state))
        return;
    for (auto _ : state) {
        benchmark::DoNotOptimize(st);
        auto findings = velnok::CheckMission(st);
        benchmark::DoNotOptimize(findings.data());
    }
}
BENCHMARK(BM_CheckMission)->Arg(24)->Arg(10000);

} // namespace

BENCHMARK_MAIN();
