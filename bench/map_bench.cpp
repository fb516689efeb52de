// The mission map at 1600 x 1200: a full repaint of 16 ShipGroups with every waypoint in use
// beside 24 and beside 10,000 ObjectGroups, each next to a widget that paints the same number of
// plain antialiased dots at the same places; and the repaint of each move while a point is
// dragged among 10,000 objects.

#include "map/map_model.h"
#include "map/map_style.h"
#include "map/map_view.h"
#include "mission/app_state.h"
#include "mission/xwi_file.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <cstdint>
#include <vector>

namespace {

using velnok::AppState;
using velnok::MapCoords;
using velnok::MapModel;
using velnok::MapView;

constexpr QSize kSize(1600, 1200);

std::int16_t Word(int v) {
    return static_cast<std::int16_t>(v);
}

// 16 ShipGroups spread over the space, all seven waypoints used, and `objects` ObjectGroups of
// every type scattered among them.
void Mission(AppState& st, int objects) {
    st.ShipCount = 16;
    st.ShipGroups.Recreate(16);
    for (int n = 1; n <= 16; ++n) {
        velnok::InitShipGroup(st, n);
        auto& g = st.ShipGroups[n];
        velnok::SetFieldText(g.designation, "IMPERIAL CONVOY1");
        g.side = Word(n % 4);
        g.primary_target = Word((n + 3) % 16);
        g.mothership = Word(n % 5 == 0 ? 0 : -1);
        for (int r = 0; r < 7; ++r) {
            g.waypoint_used[r] = 1;
            g.waypoint_x[r] = Word(-12000 + n * 1500 + r * 900);
            g.waypoint_y[r] = Word(-9000 + (n % 5) * 4000 + r * (n % 2 ? 700 : -600));
            g.waypoint_z[r] = Word(-3000 + n * 400 - r * 250);
        }
    }
    st.ObjectCount = Word(objects);
    st.ObjectGroups.Recreate(objects);
    for (int n = 1; n <= objects; ++n) {
        velnok::InitObjectGroup(st, n);
        auto& o = st.ObjectGroups[n];
        o.object_type = Word(18 + n % 32 == 25 ? 26 : 18 + n % 32);
        o.side = Word(n % 4);
        o.x = Word((n * 7919) % 50000 - 25000);
        o.y = Word((n * 104729) % 40000 - 20000);
        o.z = Word((n * 31) % 20000 - 10000);
    }
}

// Dots where the map draws its marks: the baseline of what painting that many marks costs.
class PlainMarkers : public QWidget {
public:
    std::vector<QPointF> at;
    std::vector<QColor> colour;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), Qt::white);
        p.setPen(Qt::NoPen);
        for (std::size_t i = 0; i < at.size(); ++i) {
            p.setBrush(colour[i]);
            p.drawEllipse(at[i], 5, 5);
        }
    }
};

void Show(QWidget& widget) {
    widget.resize(kSize);
    widget.show();
    QApplication::processEvents();
}

void OpenMap(MapView& view, const AppState& st) {
    Show(view);
    view.SetModel(MapModel::Of(st));
    view.FitAll();
    view.repaint();
}

void BM_MapRepaint(benchmark::State& state) {
    AppState st;
    Mission(st, static_cast<int>(state.range(0)));
    MapView view;
    OpenMap(view, st);
    for (auto _ : state)
        view.repaint();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MapRepaint)->Arg(24)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_PlainMarkers(benchmark::State& state) {
    AppState st;
    Mission(st, static_cast<int>(state.range(0)));
    MapView view;
    OpenMap(view, st);
    PlainMarkers plain;
    const MapModel& model = view.Model();
    for (const auto& m : model.ships)
        for (int r = 0; r < velnok::kWaypointCount; ++r) {
            plain.at.push_back(view.ToScreen(m.points[r]));
            plain.colour.push_back(velnok::map_style::SideColour(m.side));
        }
    for (const auto& o : model.objects) {
        plain.at.push_back(view.ToScreen(o.at));
        plain.colour.push_back(velnok::map_style::SideColour(o.side));
    }
    view.hide();
    Show(plain);
    for (auto _ : state)
        plain.repaint();
    state.counters["marks"] = static_cast<double>(plain.at.size());
}
BENCHMARK(BM_PlainMarkers)->Arg(24)->Arg(10000)->Unit(benchmark::kMillisecond);

void SendMouse(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton, buttons, {});
    QApplication::sendEvent(&widget, &event);
}

// One move of the pointer while the initial point of a ShipGroup is held, and the repaint it
// asks for: what the user waits for between two positions of the pointer.
void BM_MapDragMove(benchmark::State& state) {
    AppState st;
    Mission(st, static_cast<int>(state.range(0)));
    MapView view;
    OpenMap(view, st);
    const auto& g = st.ShipGroups[8];
    const QPointF from = view.ToScreen({g.waypoint_x[0], g.waypoint_y[0], g.waypoint_z[0]});
    SendMouse(view, QEvent::MouseButtonPress, from, Qt::LeftButton);
    SendMouse(view, QEvent::MouseMove, from + QPointF(20, 0), Qt::LeftButton);
    view.repaint();
    int step = 0;
    for (auto _ : state) {
        const QPointF to = from + QPointF(20 + step % 200, (step % 50) * 2);
        ++step;
        SendMouse(view, QEvent::MouseMove, to, Qt::LeftButton);
        view.repaint();
    }
    SendMouse(view, QEvent::MouseButtonRelease, from, Qt::NoButton);
}
BENCHMARK(BM_MapDragMove)->Arg(24)->Arg(10000)->Unit(benchmark::kMillisecond);

// What follows an edit: the map rebuilt from the mission and painted again.
void BM_MapRefresh(benchmark::State& state) {
    AppState st;
    Mission(st, static_cast<int>(state.range(0)));
    MapView view;
    OpenMap(view, st);
    for (auto _ : state) {
        view.SetModel(MapModel::Of(st));
        view.repaint();
    }
}
BENCHMARK(BM_MapRefresh)->Arg(24)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return velnok::bench::RunWindowBenchmarks(argc, argv, [] {
        AppState st;
        Mission(st, 24);
        MapView view;
        OpenMap(view, st);
    });
}
