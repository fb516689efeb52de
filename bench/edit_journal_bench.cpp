// Recording a step and undoing it, beside one plain copy of the mission's bytes. Each round
// times a batch of copies and then a batch of steps on the same mission, so both sides share
// the machine's state of the moment; the ratio is the budget's measure.

#include "mission/edit_journal.h"
#include "mission/group_moves.h"
#include "mission/xwi_file.h"
#include "support/mission_fixtures.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <functional>

namespace {

using velnok::AppState;
using velnok::testing::Bytes;
using Clock = std::chrono::steady_clock;

// Enough repeats of an operation for the clock's own cost to vanish beside them.
int BatchFor(int objects) {
    return objects >= 1000 ? 4 : 400;
}

double Seconds(int repeats, const std::function<void()>& operation) {
    const auto start = Clock::now();
    for (int i = 0; i < repeats; ++i)
        operation();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// `step` against one copy of the image of 16 ShipGroups and state.range(0) ObjectGroups.
void RunBesideCopy(benchmark::State& state, const std::function<void(AppState&)>& step) {
    const int objects = static_cast<int>(state.range(0));
    const Bytes image = velnok::testing::MissionImage(16, objects);
    Bytes copy(image.size());
    AppState st;
    velnok::ReadMission(st, image);
    st.Journal().Reset();
    const int batch = BatchFor(objects);
    double copy_s = 0, step_s = 0;
    for (auto _ : state) {
        copy_s += Seconds(batch, [&] {
            std::memcpy(copy.data(), image.data(), image.size());
            benchmark::ClobberMemory();
        });
        step_s += Seconds(batch, [&] {
            step(st);
            benchmark::ClobberMemory();
        });
    }
    const double n = static_cast<double>(state.iterations()) * batch;
    state.counters["copy_us"] = copy_s / n * 1e6;
    state.counters["step_us"] = step_s / n * 1e6;
    state.counters["ratio"] = step_s / copy_s;
}

// One field of the middle ObjectGroup changes: the common case of a dialog's OK.
void BM_ObjectDialogOk(benchmark::State& state) {
    RunBesideCopy(state, [](AppState& st) {
        ++st.ObjectGroups[st.ObjectCount / 2 + 1].x;
        st.Journal().Record("Edit ObjectGroup");
        st.Journal().Undo();
    });
}
BENCHMARK(BM_ObjectDialogOk)->Arg(24)->Arg(10000);

void BM_ShipDialogOk(benchmark::State& state) {
    RunBesideCopy(state, [](AppState& st) {
        ++st.ShipGroups[8].waypoint_x[0];
        st.Journal().Record("Edit ShipGroup 8");
        st.Journal().Undo();
    });
}
BENCHMARK(BM_ShipDialogOk)->Arg(24)->Arg(10000);

// A new ObjectGroup at the front moves every record after it, in the mission and in the
// journal's copy of it.
void BM_NewObjectGroupAtFront(benchmark::State& state) {
    RunBesideCopy(state, [](AppState& st) {
        velnok::InsertObjectRecord(st, 1);
        st.Journal().Record("New ObjectGroup 1");
        st.Journal().Undo();
    });
}
BENCHMARK(BM_NewObjectGroupAtFront)->Arg(24)->Arg(10000);

// The history after 200 deletes in the middle of 10,000 ObjectGroups, beside the mission.
void BM_MemoryOf200Deletes(benchmark::State& state) {
    const Bytes image = velnok::testing::MissionImage(16, 10000);
    std::size_t history = 0;
    for (auto _ : state) {
        AppState st;
        velnok::ReadMission(st, image);
        st.Journal().Reset();
        for (int i = 0; i < 200; ++i) {
            velnok::DeleteObjectRecord(st, 5000 - i);
            st.Journal().Record("Delete ObjectGroup");
        }
        history = st.Journal().MemoryUse();
    }
    state.counters["history_MB"] = static_cast<double>(history) / (1 << 20);
    state.counters["mission_MB"] = static_cast<double>(image.size()) / (1 << 20);
}
BENCHMARK(BM_MemoryOf200Deletes)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
