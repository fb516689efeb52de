// The summary table rebuilt from 16 ShipGroups, beside the same 192 texts set on plain labels:
// what the table's text rules and cell sizing add on top of Qt's own label work.

#include "groups/group_form.h"
#include "mission/app_state.h"
#include "mission/records.h"
#include "mission/summary_rows.h"
#include "mission/xwi_file.h"
#include "shell/program_look.h"
#include "summary/summary_dialog.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using velnok::AppState;
using velnok::ShipGroup;
using velnok::summary_dlg;

constexpr int kShips = summary_dlg::kRows;
constexpr int kColumns = velnok::kSummaryColumns;

using Mission = std::array<ShipGroup, kShips>;
// Every cell's text of one mission: [row][column].
using Table = std::array<std::array<QString, kColumns>, kShips>;

// Two missions whose every summary cell differs, so that each rebuild changes all 192 texts;
// between them they use every kind of text: marks, "-" forms, long vocabulary entries.
Mission MakeMission(int variant) {
    static const char* const kNames[2][kShips] = {
        {"Red", "Gold", "Green", "Blue", "Tartan", "Alpha", "Beta", "Gamma", "Delta", "Mu", "Tau",
         "Lambda", "Frenk", "Storm", "Viper", "Black"},
        {"Imperial Convoy", "Rebel Spies", "Omicron", "Epsilon", "Zeta", "Eta", "Theta", "Iota",
         "Kappa", "Nu", "Xi", "Pi", "Rho", "Sigma", "Upsilon", "Omega"}};
    const auto word = [](int value) { return static_cast<std::int16_t>(value); };
    Mission groups{};
    for (int r = 0; r < kShips; ++r) {
        const int n = r + 1, v = variant;
        ShipGroup& g = groups[static_cast<std::size_t>(r)];
        velnok::SetFieldText(g.designation, kNames[v][r]);
        g.player_craft = word(v == (r % 2) ? 1 : 0);
        g.craft_count = word((n + v * 3) % 6 + 1);
        g.craft_type = word((n + v * 8) % 17 + 1);
        g.wave_count = word(v == 0 ? n % 4 + 1 : 0);
        g.objective = word(v == 0 ? n : 0);
        g.orders = word((n * 2 + v) % 32 + 32 * v);
        g.primary_target = word(v == 0 ? r : -1);
        g.secondary_target = word(v == 0 ? -1 : 15 - r);
        g.arrival_group = word(v == 0 ? (r + 5) % 16 : -1);
        g.arrival_condition = word(n % 6 + 1);
        g.arrival_delay = word(v == 0 ? n : 21 + n * 11);
        g.mothership = word(v == 0 ? -1 : r);
    }
    return groups;
}

Table TextsOf(const Mission& groups) {
    Table table;
    for (int r = 0; r < kShips; ++r) {
        const velnok::SummaryRow row = velnok::SummaryRowTexts(r + 1, groups[r]);
        for (int c = 0; c < kColumns; ++c)
            table[r][c] = QString::fromLatin1(row[c]);
    }
    return table;
}

void Put(AppState& st, const Mission& groups) {
    for (int n = 1; n <= kShips; ++n)
        st.ShipGroups[n] = groups[static_cast<std::size_t>(n - 1)];
}

// Runs `rebuild` once per iteration on the two missions in turn. With argument 1 the event loop
// runs after each rebuild as it does before the user sees it, so the repaint is measured too.
template <typename Rebuild> void RunAlternating(benchmark::State& state, Rebuild rebuild) {
    const bool paint = state.range(0) != 0;
    int turn = 0;
    for (auto _ : state) {
        rebuild(turn);
        turn ^= 1;
        if (paint)
            QApplication::processEvents();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kShips * kColumns);
}

void CloseAndRelease(velnok::group_form* form) {
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool Shows(const summary_dlg& summary, const Table& table) {
    for (int r = 0; r < kShips; ++r)
        for (int c = 0; c < kColumns; ++c)
            if (summary.Labels[c][r]->text() != table[r][c])
                return false;
    return true;
}

void BM_SummaryRebuild(benchmark::State& state) {
    const std::array<Mission, 2> missions = {MakeMission(0), MakeMission(1)};
    const std::array<Table, 2> tables = {TextsOf(missions[0]), TextsOf(missions[1])};
    AppState st;
    velnok::bench::NullPlatform platform;
    st.MissionPresent = true;
    st.ShipCount = kShips;
    st.ShipGroups.Recreate(kShips);
    Put(st, missions[0]);

    // Opened as the user opens it: Summary Info... in the Ships & Objects window.
    auto* form = new velnok::group_form(st, platform, nullptr);
    form->Load();
    form->ShowGroupList();
    form->IDM_SUMMARY->trigger();
    QApplication::processEvents();
    const QPointer<summary_dlg> summary = form->SummaryDialog();
    for (int turn : {1, 0}) {
        Put(st, missions[turn]);
        summary->Form_Activate();
        if (!summary->isVisible() || !Shows(*summary, tables[turn])) {
            state.SkipWithError("the summary is hidden or does not show the mission's texts");
            CloseAndRelease(form);
            return;
        }
    }
    RunAlternating(state, [&](int turn) {
        Put(st, missions[turn ^ 1]);
        summary->Form_Activate();
    });
    CloseAndRelease(form);
}
BENCHMARK(BM_SummaryRebuild)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same 192 labels, where the table puts them, given the same texts and nothing else.
void BM_PlainLabels(benchmark::State& state) {
    const std::array<Table, 2> tables = {TextsOf(MakeMission(0)), TextsOf(MakeMission(1))};
    AppState st;
    velnok::bench::NullPlatform platform;
    velnok::group_form* form = nullptr;
    QWidget window;
    std::array<std::array<QLabel*, kColumns>, kShips> labels{};
    {
        // The geometry is taken from a real summary window, so both paint the same area.
        st.ShipCount = kShips;
        st.ShipGroups.Recreate(kShips);
        form = new velnok::group_form(st, platform, nullptr);
        form->Load();
        summary_dlg* summary = form->SummaryDialog();
        window.resize(summary->size());
        for (int r = 0; r < kShips; ++r)
            for (int c = 0; c < kColumns; ++c) {
                labels[r][c] = new QLabel(&window);
                labels[r][c]->setGeometry(summary->Labels[c][r]->geometry());
                labels[r][c]->setAlignment(summary->Labels[c][r]->alignment());
            }
        CloseAndRelease(form);
    }
    window.show();
    QApplication::processEvents();
    RunAlternating(state, [&](int turn) {
        const Table& table = tables[turn ^ 1];
        for (int r = 0; r < kShips; ++r)
            for (int c = 0; c < kColumns; ++c)
                labels[r][c]->setText(table[r][c]);
    });
}
BENCHMARK(BM_PlainLabels)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return velnok::bench::RunWindowBenchmarks(argc, argv, [] {
        AppState st;
        velnok::bench::NullPlatform platform;
        st.ShipCount = kShips;
        st.ShipGroups.Recreate(kShips);
        auto* form = new velnok::group_form(st, platform, nullptr);
        form->Load();
        form->IDM_SUMMARY->trigger();
        QApplication::processEvents();
        CloseAndRelease(form);
    });
}
