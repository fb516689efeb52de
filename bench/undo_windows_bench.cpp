// Ctrl+Z in the program at 10,000 ObjectGroups: the step undone and every open window (the
// Ships & Objects lists, both group dialogs, the summary, the mission check and the map)
// refreshed and painted, until no event is left. Beside it, in the same rounds, the same undo
// of a mission that no window watches: what the windows add to the history's own work.

#include "check/check_window.h"
#include "editors/object_dialog.h"
#include "editors/ship_dialog.h"
#include "groups/group_form.h"
#include "mission/app_state.h"
#include "mission/edit_journal.h"
#include "mission/xwi_file.h"
#include "support/mission_fixtures.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>

namespace {

using velnok::AppState;
using Clock = std::chrono::steady_clock;
constexpr int kObjects = 10000;

bool LoadMission(AppState& st) {
    return velnok::ReadMission(st, velnok::testing::MissionImage(16, kObjects)) &&
           st.ObjectCount == kObjects;
}

// Until the windows have nothing left to do: refreshes posted, repaints done.
void RunToIdle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

// The edit a dialog's OK makes: one field of the middle ObjectGroup.
void EditMiddleObject(AppState& st) {
    ++st.ObjectGroups[kObjects / 2].x;
    st.Journal().Record("Edit ObjectGroup");
}

double SecondsOf(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_UndoToIdleWithEveryWindowOpen(benchmark::State& state) {
    AppState st, alone;
    velnok::bench::NullPlatform platform;
    if (!LoadMission(st) || !LoadMission(alone))
        return state.SkipWithError("the mission did not load");
    st.MissionPresent = true;
    st.Journal().Reset();
    alone.Journal().Reset();
    QPointer<velnok::group_form> form = new velnok::group_form(st, platform, nullptr);
    form->Load();
    form->ShowGroupList();
    form->List2->setCurrentRow(kObjects / 2 - 1);
    form->List2_dblclick();
    form->List1->setCurrentRow(0);
    form->List1_dblclick();
    form->ShowMissionCheck();
    form->IDM_SUMMARY->trigger();
    form->IDM_MAP->trigger();
    RunToIdle();
    int shown = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        shown += window->isVisible() ? 1 : 0;
    if (shown < 6) { // the list, two dialogs, the check, the summary and the map
        form->close();
        return state.SkipWithError("not every window is open");
    }

    double windows_s = 0, alone_s = 0;
    for (auto _ : state) {
        EditMiddleObject(st);
        RunToIdle();
        const double undo = SecondsOf([&] {
            form->IDM_UNDO->trigger();
            RunToIdle();
        });
        EditMiddleObject(alone);
        alone_s += SecondsOf([&] { alone.Journal().Undo(); });
        windows_s += undo;
        state.SetIterationTime(undo);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["undo_to_idle_ms"] = windows_s / n * 1e3;
    state.counters["undo_alone_ms"] = alone_s / n * 1e3;
    state.counters["windows"] = shown;
    if (form)
        form->close();
    RunToIdle();
}
BENCHMARK(BM_UndoToIdleWithEveryWindowOpen)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return velnok::bench::RunWindowBenchmarks(argc, argv, nullptr);
}
