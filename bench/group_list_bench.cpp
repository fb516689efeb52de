// The object list of the Ships & Objects window refilled from 24 and from 10,000 ObjectGroups,
// beside a plain QListWidget refilled the plain way from the same records: each row's text
// built from its group, set where the row shows another, and the selection put back. Both
// refill in turn in every iteration, so that both see the same machine; the ratio is what the
// window's list adds on top of that.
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
#include <chrono>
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

// How long `refill` takes, with the event loop's layout and repaint that follow when `paint`;
// without, the loop still runs, untimed, so that nothing piles up in between.
template <typename Refill> double Seconds(bool paint, Refill&& refill) {
    const auto start = std::chrono::steady_clock::now();
    refill();
    benchmark::ClobberMemory();
    auto end = std::chrono::steady_clock::now();
    QApplication::processEvents();
    if (paint)
        end = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(end - start).count();
}

// The plain refill of the same rows: texts built from the records, set where they differ, the
// list rebuilt only when its length changes, the selection put back.
void PlainRefill(QListWidget& list, const GroupArray<ObjectGroup>& groups, int count,
                 int selected) {
    if (list.count() != count) {
        list.clear();
        list.addItems(RowsOf(groups, count));
    } else {
        for (int r = 0; r < count; ++r) {
            const QString text = QString::fromLatin1(velnok::ObjectRowText(r + 1, groups[r + 1]));
            if (list.item(r)->text() != text)
                list.item(r)->setText(text);
        }
    }
    list.setCurrentRow(selected);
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

void BM_RefillObjectList(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool changed = state.range(1) != 0, paint = state.range(2) != 0;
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
    // The plain list where the window has its list, laid out as it is: every row as high as
    // the first.
    QWidget window;
    window.resize(form->size());
    auto* list = new QListWidget(&window);
    list->setGeometry(form->List2->geometry());
    list->setUniformItemSizes(form->List2->uniformItemSizes());
    window.show();
    QApplication::processEvents();
    GroupArray<ObjectGroup> plain_groups = st.ObjectGroups, plain_other = other;
    bool shown = true;
    for (int turn : {1, 0}) {
        std::swap(st.ObjectGroups, other);
        form->FillObjectList();
        std::swap(plain_groups, plain_other);
        PlainRefill(*list, plain_groups, count, selected);
        shown = shown && Shows(*form->List2, rows[turn], selected) &&
                Shows(*list, rows[turn], selected);
    }
    if (!shown) {
        state.SkipWithError("a list does not show the mission's rows and selection");
        CloseAndRelease(form);
        return;
    }
    double velnok_s = 0, plain_s = 0;
    for (auto _ : state) {
        const double a = Seconds(paint, [&] {
            std::swap(st.ObjectGroups, other);
            form->FillObjectList();
        });
        const double b = Seconds(paint, [&] {
            std::swap(plain_groups, plain_other);
            PlainRefill(*list, plain_groups, count, selected);
        });
        state.SetIterationTime(a + b);
        velnok_s += a;
        plain_s += b;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["velnok_us"] = velnok_s * 1e6 / n;
    state.counters["plain_us"] = plain_s * 1e6 / n;
    state.counters["ratio"] = velnok_s / plain_s;
    CloseAndRelease(form);
}
BENCHMARK(BM_RefillObjectList)
    ->ArgsProduct({{24, 10000}, {0, 1}, {0, 1}})
    ->ArgNames({"rows", "changed", "paint"})
    ->UseManualTime()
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
