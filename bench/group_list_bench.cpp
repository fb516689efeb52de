// The object list of the Ships & Objects window refilled from 24 and from 10,000 ObjectGroups,
// beside a plain list given the same row texts with one addItems(): what building the rows
// from the records and keeping the selection add on top of Qt's own list work.
//
// Arguments: the number of rows; whether every row changes between two refills (1: two
// missions in turn whose every object differs, as after deleting the first group; 0: the same
// mission again, as after a paste or a swap, which change a row or two); whether the event
// loop's layout and repaint that follow are timed too.

#include "groups/group_form.h"
#include "mission/app_state.h"
#include "mission/group_texts.h"
#include "mission/records.h"
#include "mission/xwi_file.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace {

using velnok::AppState;
using velnok::GroupArray;
using velnok::ObjectGroup;

// Every object type in turn, so the rows have texts of every length; `variant` 1 gives every
// group another type than variant 0.
GroupArray<ObjectGroup> MakeObjects(int objects, int variant) {
    GroupArray<ObjectGroup> groups;
    groups.Recreate(objects);
    for (int n = 1; n <= objects; ++n)
        groups[n].object_type = static_cast<std::int16_t>(18 + (n + variant) % 32);
    return groups;
}

void MakeMission(AppState& st, int objects) {
    st.MissionPresent = true;
    st.MissionFileName = "bench.XWI";
    st.ShipCount = 1;
    st.ShipGroups.Recreate(1);
    velnok::InitShipGroup(st, 1);
    st.ObjectCount = static_cast<std::int16_t>(objects);
    st.ObjectGroups = MakeObjects(objects, 0);
    st.SelectedObject = static_cast<std::int16_t>(objects / 2);
}

QStringList RowsOf(const GroupArray<ObjectGroup>& groups, int count) {
    QStringList rows;
    for (int n = 1; n <= count; ++n)
        rows << QString::fromLatin1(velnok::ObjectRowText(n, groups[n]));
    return rows;
}

// Runs `refill` once per iteration, then the event loop as the program does before the user
// sees the list. With the last argument 1 that loop's layout and repaint are timed too; with 0
// only the refill is, and the loop runs untimed so that nothing piles up in between.
template <typename Refill> void RunRefills(benchmark::State& state, Refill refill) {
    const bool paint = state.range(2) != 0;
    for (auto _ : state) {
        refill();
        benchmark::ClobberMemory();
        if (!paint)
            state.PauseTiming();
        QApplication::processEvents();
        if (!paint)
            state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void CloseAndRelease(velnok::group_form* form) {
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool Shows(const QListWidget& list, const QStringList& rows, int selected) {
    if (list.count() != rows.size() || list.currentRow() != selected ||
        list.selectedItems().size() != 1)
        return false;
    for (int r = 0; r < list.count(); ++r)
        if (list.item(r)->text() != rows[r])
            return false;
    return true;
}

void BM_FillObjectList(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool changed = state.range(1) != 0;
    AppState st;
    velnok::bench::NullPlatform platform;
    MakeMission(st, count);
    // The groups not in the mission now; swapped in and out, which costs nothing.
    GroupArray<ObjectGroup> other = MakeObjects(count, changed ? 1 : 0);
    const std::array<QStringList, 2> rows = {RowsOf(st.ObjectGroups, count), RowsOf(other, count)};
    const int selected = st.SelectedObject;

    // As the user sees it: the window shown with the object list current.
    auto* form = new velnok::group_form(st, platform, nullptr);
    form->Load();
    form->ShowGroupList();
    form->List2->setFocus();
    QApplication::processEvents();
    for (int turn : {1, 0}) {
        std::swap(st.ObjectGroups, other);
        form->FillObjectList();
        if (!Shows(*form->List2, rows[turn], selected)) {
            state.SkipWithError("the object list does not show the mission's rows and selection");
            CloseAndRelease(form);
            return;
        }
    }
    RunRefills(state, [&] {
        std::swap(st.ObjectGroups, other);
        form->FillObjectList();
    });
    CloseAndRelease(form);
}
BENCHMARK(BM_FillObjectList)
    ->ArgsProduct({{24, 10000}, {0, 1}, {0, 1}})
    ->ArgNames({"rows", "changed", "paint"})
    ->Unit(benchmark::kMicrosecond);

// A list of the same size where the window has it, given the finished texts.
void BM_PlainAddItems(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool changed = state.range(1) != 0;
    AppState st;
    MakeMission(st, count);
    const std::array<QStringList, 2> rows = {RowsOf(st.ObjectGroups, count),
                                             RowsOf(MakeObjects(count, changed ? 1 : 0), count)};
    QWidget window;
    auto* list = new QListWidget(&window);
    {
        // The geometry is taken from a real window, so both lists show the same rows.
        velnok::bench::NullPlatform platform;
        auto* form = new velnok::group_form(st, platform, nullptr);
        form->Load();
        window.resize(form->size());
        list->setGeometry(form->List2->geometry());
        // Laid out as the window's list is: every row as high as the first.
        list->setUniformItemSizes(form->List2->uniformItemSizes());
        CloseAndRelease(form);
    }
    window.show();
    QApplication::processEvents();
    int turn = 0;
    RunRefills(state, [&] {
        turn ^= 1;
        list->clear();
        list->addItems(rows[turn]);
    });
}
BENCHMARK(BM_PlainAddItems)
    ->ArgsProduct({{24, 10000}, {0, 1}, {0, 1}})
    ->ArgNames({"rows", "changed", "paint"})
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return velnok::bench::RunWindowBenchmarks(argc, argv, [] {
        AppState st;
        velnok::bench::NullPlatform platform;
        MakeMission(st, 24);
        auto* form = new velnok::group_form(st, platform, nullptr);
        form->Load();
        form->ShowGroupList();
        QApplication::processEvents();
        CloseAndRelease(form);
    });
}
