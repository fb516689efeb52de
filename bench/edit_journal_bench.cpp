// Recording an edit and undoing it, beside one plain copy of the mission's bytes.

#include "mission/edit_journal.h"
#include "mission/xwi_file.h"
#include "support/mission_fixtures.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using velnok::AppState;
using velnok::testing::Bytes;

// Arguments: the number of ObjectGroups (with 16 ShipGroups).
void BM_CopyMissionBytes(benchmark::State& state) {
    const Bytes image = velnok::testing::MissionImage(16, static_cast<int>(state.range(0)));
    Bytes copy(image.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), image.data(), image.size());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyMissionBytes)->Arg(24)->Arg(10000);

// One field of one ObjectGroup in the middle changes: the common case of a dialog's OK.
void BM_RecordAndUndoEdit(benchmark::State& state) {
    AppState st;
    velnok::ReadMission(st, velnok::testing::MissionImage(16, static_cast<int>(state.range(0))));
    velnok::EditJournal journal(st);
    const int middle = st.ObjectCount / 2 + 1;
    for (auto _ : state) {
        ++st.ObjectGroups[middle].x;
        journal.Record("Edit ObjectGroup");
        journal.Undo();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RecordAndUndoEdit)->Arg(24)->Arg(10000);

// A new ObjectGroup at the front moves every record after it.
void BM_RecordAndUndoInsertAtFront(benchmark::State& state) {
    AppState st;
    velnok::ReadMission(st, velnok::testing::MissionImage(16, static_cast<int>(state.range(0))));
    velnok::EditJournal journal(st);
    for (auto _ : state) {
        auto& items = st.ObjectGroups.items();
        items.insert(items.begin(), velnok::ObjectGroup{});
        ++st.ObjectCount;
        journal.Record("New ObjectGroup 1");
        journal.Undo();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RecordAndUndoInsertAtFront)->Arg(24)->Arg(10000);

} // namespace
