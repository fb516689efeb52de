// The Ship Group dialog refreshed from each of 16 groups and stored back with OK, beside the
// same number of plain boxes, lists and check boxes filled and read back: what the dialog's
// checks, conversions and its host add on top of Qt's own widget work.

#include "editors/ship_dialog.h"
#include "groups/group_form.h"
#include "mission/app_state.h"
#include "mission/records.h"
#include "mission/xwi_file.h"
#include "shell/program_look.h"
#include "support/mission_fixtures.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <QtGlobal>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using velnok::AppState;
using velnok::ShipGroup;

constexpr int kShips = 16;
constexpr int kObjects = 3;

using velnok::bench::NullPlatform;

// ---- The mission ----

// The fixture's byte pattern gives every group other values; brought into the ranges the
// dialog accepts, OK stores every group instead of stopping at the first box it refuses.
// Every value also reads back as itself, so each pass does the same work.
void MakeStorable(ShipGroup& g, int n) {
    static const char* const kNames[kShips] = {
        "Red",   "Gold", "Green", "Blue",   "Tartan", "Alpha", "Beta",  "Gamma",
        "Delta", "Mu",   "Tau",   "Lambda", "Frenk",  "Storm", "Viper", "Black"};
    velnok::SetFieldText(g.designation, kNames[n - 1]);
    velnok::SetFieldText(g.cargo, n % 3 != 0 ? "Bacta Tanks" : "");
    velnok::SetFieldText(g.special_cargo, n % 4 == 0 ? "Rebel Spies" : "");
    const auto word = [](int value) { return static_cast<std::int16_t>(value); };
    g.craft_count = word(n % 6 + 1);
    g.wave_count = word(n % 4);
    g.special_craft = word(n % g.craft_count);
    // Every fifth group a B-W, whose type lives partly in the status word.
    g.craft_type = word(n % 5 == 4 ? 2 : n % 16 + 1);
    g.status = word((n % 5 == 4 ? 10 : 0) + n % 5);
    g.side = word(n % 4);
    g.arrival_condition = word(n % 7);
    // Whole minutes first, then 6-second steps beyond 20 that never fall on a full minute.
    g.arrival_delay = word(n <= 8 ? n * 2 : 21 + n * 7);
    g.arrival_group = word((n + 7) % 17 - 1);
    g.mothership = word((n + 3) % 17 - 1);
    g.hyperspace_arrive = word(n % 2);
    g.hyperspace_depart = word(n % 3 == 0 ? 1 : 0);
    for (int r = 0; r < ShipGroup::kWaypoints; ++r) {
        g.waypoint_x[r] = word((n * 1237 + r * 4111) % 59999 - 29999);
        g.waypoint_y[r] = word((n * 733 + r * 9007) % 59999 - 29999);
        g.waypoint_z[r] = word((n * 97 + r * 313) % 2001 - 1000);
        g.waypoint_used[r] = word((n + r) % 3 != 0 ? 1 : 0);
    }
    g.formation = word(n % 12);
    g.player_craft = word(n == 1 ? 1 : 0);
    g.pilot_skill = word(n % 5);
    g.orders = word(n * 3 % 32);
    g.docking_time = word(n % 10);
    g.markings = word(n % 3);
    g.objective = word(n % 17);
    g.primary_target = word((n + 2) % 17 - 1);
    g.secondary_target = word((n + 9) % 17 - 1);
}

// The fixture's mission, read as File > Open reads it, with every group made storable.
bool LoadMission(AppState& st) {
    const velnok::testing::Bytes image = velnok::testing::MissionImage(kShips, kObjects);
    if (!velnok::ReadMission(st, image) || st.ShipCount != kShips)
        return false;
    for (int n = 1; n <= kShips; ++n)
        MakeStorable(st.ShipGroups[n], n);
    return true;
}

// ---- The plain form ----

// One plain box per line edit of the dialog, in the dialog's order: its width and its limit.
struct BoxShape {
    int width;
    int limit;
};
constexpr BoxShape kFieldBoxes[] = {
    {22, 1},   // Qty
    {22, 1},   // Additional Waves
    {132, 16}, // Designation
    {132, 16}, // Cargo 1st
    {132, 16}, // Cargo 2nd
    {22, 1},   // Special Ship
    {26, 2},   // minutes
    {26, 2},   // seconds
    {26, 2},   // arrival group
    {26, 2},   // MotherShip
    {26, 2},   // primary target
    {26, 2},   // secondary target
    {22, 1},   // Speed/Docking Time
    {22, 1},   // Personnel Vessel
};
constexpr int kFieldBoxCount = static_cast<int>(std::size(kFieldBoxes));
constexpr int kCoordinateBoxes = 3 * ShipGroup::kWaypoints;
constexpr int kBoxCount = kFieldBoxCount + kCoordinateBoxes;

// The dialog's lists in Combo1..Combo9 order: their widths and numbers of entries.
constexpr BoxShape kLists[] = {{96, 18},  {138, 7},  {96, 4}, {96, 5}, {160, 32},
                               {160, 17}, {112, 12}, {96, 3}, {96, 5}};
constexpr int kListCount = static_cast<int>(std::size(kLists));
// Arrive, Depart and one Used box per waypoint.
constexpr int kCheckCount = 2 + ShipGroup::kWaypoints;

// The dialog's controls with nothing behind them, in a window of the dialog's size.
class PlainShipForm {
public:
    PlainShipForm() {
        window_.setWindowTitle("Ship Group");
        window_.resize(520, 425);
        int x = 4, y = 4;
        const auto place = [&x, &y](QWidget* control, int width, int height) {
            if (x + width > 516) {
                x = 4;
                y += 26;
            }
            control->setGeometry(x, y, width, height);
            x += width + 4;
        };
        for (int i = 0; i < kBoxCount; ++i) {
            const BoxShape shape = i < kFieldBoxCount ? kFieldBoxes[i] : BoxShape{50, 7};
            auto* box = new QLineEdit(&window_);
            box->setMaxLength(shape.limit);
            if (i != 2 && i != 3 && i != 4)
                box->setAlignment(Qt::AlignCenter);
            place(box, shape.width, 21);
            boxes_[i] = box;
        }
        for (int i = 0; i < kListCount; ++i) {
            auto* list = new QComboBox(&window_);
            for (int e = 0; e < kLists[i].limit; ++e)
                list->addItem(QString("Entry %1").arg(e));
            list->setMaxVisibleItems(16);
            place(list, kLists[i].width, 22);
            lists_[i] = list;
        }
        for (int i = 0; i < kCheckCount; ++i) {
            auto* check = new QCheckBox(i < 2 ? "Arrive" : "-", &window_);
            place(check, i < 2 ? 90 : 24, 18);
            checks_[i] = check;
        }
    }

    QWidget& window() { return window_; }

    void Show(const ShipGroup& g) {
        const auto text = [](const auto& field) {
            return QString::fromLatin1(velnok::FieldText(field));
        };
        const QString values[kFieldBoxCount] = {QString::number(g.craft_count),
                                                QString::number(g.wave_count),
                                                text(g.designation),
                                                text(g.cargo),
                                                text(g.special_cargo),
                                                QString::number(g.special_craft + 1),
                                                QString::number(g.arrival_delay),
                                                QString::number(g.arrival_delay % 60),
                                                QString::number(g.arrival_group + 1),
                                                QString::number(g.mothership + 1),
                                                QString::number(g.primary_target + 1),
                                                QString::number(g.secondary_target + 1),
                                                QString::number(g.docking_time),
                                                QString::number(g.player_craft)};
        for (int i = 0; i < kFieldBoxCount; ++i)
            boxes_[i]->setText(values[i]);
        const auto coordinate = [](std::int16_t hundredths) {
            return QString::number(hundredths / 100.0, 'f', 2);
        };
        for (int r = 0; r < ShipGroup::kWaypoints; ++r) {
            boxes_[kFieldBoxCount + 3 * r]->setText(coordinate(g.waypoint_x[r]));
            boxes_[kFieldBoxCount + 3 * r + 1]->setText(coordinate(g.waypoint_y[r]));
            boxes_[kFieldBoxCount + 3 * r + 2]->setText(coordinate(g.waypoint_z[r]));
        }
        const int indexes[kListCount] = {
            g.craft_type - 1, g.arrival_condition, g.side,     g.status % 10, g.orders,
            g.objective,      g.formation,         g.markings, g.pilot_skill};
        for (int i = 0; i < kListCount; ++i)
            lists_[i]->setCurrentIndex(indexes[i]);
        checks_[0]->setChecked(g.hyperspace_arrive != 0);
        checks_[1]->setChecked(g.hyperspace_depart != 0);
        for (int r = 0; r < ShipGroup::kWaypoints; ++r)
            checks_[2 + r]->setChecked(g.waypoint_used[r] != 0);
    }

    // Everything read back into `g`, with the toolkit's own conversions.
    void Store(ShipGroup& g) const {
        const auto number = [this](int i) {
            return static_cast<std::int16_t>(boxes_[i]->text().toInt());
        };
        const auto text = [this](int i) { return boxes_[i]->text().toLatin1().toStdString(); };
        g.craft_count = number(0);
        g.wave_count = number(1);
        velnok::SetFieldText(g.designation, text(2));
        velnok::SetFieldText(g.cargo, text(3));
        velnok::SetFieldText(g.special_cargo, text(4));
        g.special_craft = static_cast<std::int16_t>(number(5) - 1);
        g.arrival_delay = static_cast<std::int16_t>(number(6) + number(7));
        g.arrival_group = static_cast<std::int16_t>(number(8) - 1);
        g.mothership = static_cast<std::int16_t>(number(9) - 1);
        g.primary_target = static_cast<std::int16_t>(number(10) - 1);
        g.secondary_target = static_cast<std::int16_t>(number(11) - 1);
        g.docking_time = number(12);
        g.player_craft = number(13);
        const auto coordinate = [this](int i) {
            return static_cast<std::int16_t>(qRound(boxes_[i]->text().toDouble() * 100));
        };
        for (int r = 0; r < ShipGroup::kWaypoints; ++r) {
            g.waypoint_x[r] = coordinate(kFieldBoxCount + 3 * r);
            g.waypoint_y[r] = coordinate(kFieldBoxCount + 3 * r + 1);
            g.waypoint_z[r] = coordinate(kFieldBoxCount + 3 * r + 2);
        }
        std::int16_t* const indexes[kListCount] = {
            &g.craft_type, &g.arrival_condition, &g.side,     &g.status,     &g.orders,
            &g.objective,  &g.formation,         &g.markings, &g.pilot_skill};
        for (int i = 0; i < kListCount; ++i)
            *indexes[i] = static_cast<std::int16_t>(lists_[i]->currentIndex());
        g.hyperspace_arrive = checks_[0]->isChecked() ? 1 : 0;
        g.hyperspace_depart = checks_[1]->isChecked() ? 1 : 0;
        for (int r = 0; r < ShipGroup::kWaypoints; ++r)
            g.waypoint_used[r] = checks_[2 + r]->isChecked() ? 1 : 0;
    }

private:
    QWidget window_;
    std::array<QLineEdit*, kBoxCount> boxes_{};
    std::array<QComboBox*, kListCount> lists_{};
    std::array<QCheckBox*, kCheckCount> checks_{};
};

// ---- The loop ----

// Runs `group` for rows 0..15 once per iteration. With argument 1 the event loop runs between
// groups as it does between two clicks of the user, so the repaint of what changed is measured
// too; with 0 only the filling and storing are.
template <typename Group> void RunOverGroups(benchmark::State& state, Group group) {
    const bool paint = state.range(0) != 0;
    for (auto _ : state) {
        for (int row = 0; row < kShips; ++row) {
            group(row);
            if (paint)
                QApplication::processEvents();
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kShips);
}

// The dialog must still have the controls the plain form copies, or B no longer matches A.
bool PlainFormMatches(velnok::ship_dialog& dialog) {
    const QComboBox* const lists[kListCount] = {dialog.Combo1, dialog.Combo2, dialog.Combo3,
                                                dialog.Combo4, dialog.Combo5, dialog.Combo6,
                                                dialog.Combo7, dialog.Combo8, dialog.Combo9};
    for (int i = 0; i < kListCount; ++i)
        if (lists[i]->count() != kLists[i].limit)
            return false;
    return dialog.findChildren<QLineEdit*>().size() == kBoxCount &&
           dialog.findChildren<QComboBox*>().size() == kListCount &&
           dialog.findChildren<QCheckBox*>().size() == kCheckCount;
}

// Shows group `row` in the dialog and presses OK, which stores it and rewrites its row.
bool ShowAndStore(AppState& st, velnok::ship_dialog& dialog, int row) {
    st.SelectedShip = static_cast<std::int16_t>(row);
    dialog.Form_Activate();
    dialog.Button1->click();
    return dialog.ShownGroup() == row + 1;
}

// Closing the Ships & Objects window unloads the dialog too; both go before the next run.
void CloseAndRelease(velnok::group_form* form) {
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_ShipDialogShowAndStore(benchmark::State& state) {
    AppState st;
    NullPlatform platform;
    if (!LoadMission(st)) {
        state.SkipWithError("the fixture's mission did not load");
        return;
    }
    std::vector<ShipGroup> loaded;
    for (int n = 1; n <= kShips; ++n)
        loaded.push_back(st.ShipGroups[n]);

    // Opened as the user opens it: the first row double-clicked, the dialog shown offscreen.
    auto* form = new velnok::group_form(st, platform, nullptr);
    form->Load();
    form->ShowGroupList();
    form->List1->setCurrentRow(0);
    form->List1_dblclick();
    QApplication::processEvents();
    const QPointer<velnok::ship_dialog> dialog = form->ShipDialog();
    if (!dialog->isVisible() || !PlainFormMatches(*dialog)) {
        state.SkipWithError("the dialog is hidden or no longer has the plain form's controls");
        CloseAndRelease(form);
        return;
    }

    // A refused box stops OK before "Updated !"; a value that reads back otherwise changes
    // the group. Either way the passes would not be measuring the same work.
    for (int row = 0; row < kShips; ++row) {
        if (!ShowAndStore(st, *dialog, row) || dialog->Label15->text() != "Updated !" ||
            !(st.ShipGroups[row + 1] == loaded[static_cast<std::size_t>(row)])) {
            state.SkipWithError(
                ("OK did not store group " + std::to_string(row + 1) + " as it was shown").c_str());
            CloseAndRelease(form);
            return;
        }
    }

    RunOverGroups(state, [&st, &dialog](int row) { ShowAndStore(st, *dialog, row); });
    CloseAndRelease(form);
}
BENCHMARK(BM_ShipDialogShowAndStore)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PlainFormShowAndStore(benchmark::State& state) {
    AppState st;
    if (!LoadMission(st)) {
        state.SkipWithError("the fixture's mission did not load");
        return;
    }
    PlainShipForm form;
    form.window().show();
    QApplication::processEvents();
    ShipGroup stored;
    RunOverGroups(state, [&](int row) {
        form.Show(st.ShipGroups[row + 1]);
        form.Store(stored);
        benchmark::DoNotOptimize(stored);
    });
}
BENCHMARK(BM_PlainFormShowAndStore)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return velnok::bench::RunWindowBenchmarks(argc, argv, [] {
        AppState st;
        NullPlatform platform;
        LoadMission(st);
        auto* form = new velnok::group_form(st, platform, nullptr);
        form->Load();
        form->List1_dblclick();
        PlainShipForm plain;
        plain.window().show();
        QApplication::processEvents();
        CloseAndRelease(form);
    });
}
