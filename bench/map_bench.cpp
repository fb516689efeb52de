// The mission map at 1600 x 1200: a full repaint of 16 ShipGroups with every waypoint in use
// beside 24, 10,000 and 32,767 ObjectGroups, paired in one run with a widget of the same size
// that stamps the same number of plain antialiased dots from one prepared picture per colour
// and size, each at the place and of the size of a mark (as the map draws its marks); the two
// repaints take turns, so that both meet the same machine. Then the repaint of each move while
// a waypoint or an object is dragged among 10,000 objects.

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

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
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

// Dots where the map draws its marks, each as wide as the mark and stamped from a prepared
// picture on whole pixels, as the map puts its marks: the baseline of what painting that many
// marks costs.
class PlainMarkers : public QWidget {
public:
    struct Dot {
        QPointF at;
        QColor colour;
        double radius;
    };
    std::vector<Dot> dots;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), Qt::white);
        p.setPen(Qt::NoPen);
        for (const Dot& d : dots) {
            const QPixmap& stamp = Stamp(d);
            p.drawPixmap((d.at - QPointF(stamp.width(), stamp.height()) / 2).toPoint(), stamp);
        }
    }

private:
    const QPixmap& Stamp(const Dot& d) {
        const auto key = std::make_pair(d.colour.rgb(), d.radius);
        auto found = stamps_.find(key);
        if (found == stamps_.end()) {
            const int side = 2 * static_cast<int>(std::ceil(d.radius)) + 2;
            QPixmap dot(side, side);
            dot.fill(Qt::transparent);
            QPainter p(&dot);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(d.colour);
            p.drawEllipse(QPointF(side / 2.0, side / 2.0), d.radius, d.radius);
            p.end();
            found = stamps_.emplace(key, dot).first;
        }
        return found->second;
    }

    std::map<std::pair<QRgb, double>, QPixmap> stamps_;
};

// The radius of the map's mark of waypoint `r`.
double WaypointRadius(int r) {
    using namespace velnok::map_style;
    if (r == velnok::kInitialPoint)
        return kInitialRadius;
    if (r == velnok::kJumpPoint)
        return kJumpRadius;
    return r >= velnok::kFirstAlternate ? kAlternateRadius : kWaypointRadius;
}

double ObjectRadius(velnok::ObjectSymbol symbol) {
    using velnok::ObjectSymbol;
    const bool large = symbol == ObjectSymbol::Planet || symbol == ObjectSymbol::DeathStar;
    return large ? velnok::map_style::kPlanetRadius : velnok::map_style::kObjectRadius;
}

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

double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration repaints the map (the time reported) and then the plain stamped dots of the
// same marks; "plain_ms" is the dots' mean, "ratio" the map's time over theirs.
void BM_MapRepaint(benchmark::State& state) {
    AppState st;
    Mission(st, static_cast<int>(state.range(0)));
    MapView view;
    OpenMap(view, st);
    PlainMarkers plain;
    const MapModel& model = view.Model();
    for (const auto& m : model.ships)
        for (int r = 0; r < velnok::kWaypointCount; ++r)
            plain.dots.push_back({view.ToScreen(m.points[r]), velnok::map_style::SideColour(m.side),
                                  WaypointRadius(r)});
    for (const auto& o : model.objects)
        plain.dots.push_back(
            {view.ToScreen(o.at), velnok::map_style::SideColour(o.side), ObjectRadius(o.symbol)});
    Show(plain);
    plain.repaint();
    double map_total = 0, plain_total = 0;
    for (auto _ : state) {
        const double map = Seconds([&] { view.repaint(); });
        plain_total += Seconds([&] { plain.repaint(); });
        map_total += map;
        state.SetIterationTime(map);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["plain_ms"] = plain_total / n * 1e3;
    state.counters["ratio"] = plain_total > 0 ? map_total / plain_total : 0;
    state.counters["marks"] = static_cast<double>(plain.dots.size());
}
BENCHMARK(BM_MapRepaint)
    ->Arg(24)
    ->Arg(10000)
    ->Arg(32767)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void SendMouse(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton, buttons, {});
    QApplication::sendEvent(&widget, &event);
}

// Where a drag takes hold: the initial point of ShipGroup 8, or an ObjectGroup in the middle.
QPointF Grip(const MapView& view, const AppState& st, int list) {
    if (list == 1) {
        const auto& g = st.ShipGroups[8];
        return view.ToScreen({g.waypoint_x[0], g.waypoint_y[0], g.waypoint_z[0]});
    }
    return view.ToScreen(view.Model().objects[view.Model().objects.size() / 2].at);
}

// Counts the points that a drag moved, so that a benchmark can tell that it dragged at all.
struct MovedPoints {
    explicit MovedPoints(MapView& view) {
        QObject::connect(&view, &MapView::pointMoved, [this] { ++count; });
    }
    int count = 0;
};

// Arguments: the number of ObjectGroups, and what is dragged (1 a ShipGroup's initial point,
// 2 an ObjectGroup).
//
// One move of the pointer while the point is held, and the repaint it asks for: what the user
// waits for between two positions of the pointer.
void BM_MapDragMove(benchmark::State& state) {
    AppState st;
    Mission(st, static_cast<int>(state.range(0)));
    MapView view;
    OpenMap(view, st);
    MovedPoints moved(view);
    const QPointF from = Grip(view, st, static_cast<int>(state.range(1)));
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
    if (moved.count != 1)
        state.SkipWithError("the pointer did not drag the point");
}
BENCHMARK(BM_MapDragMove)
    ->Args({24, 1})
    ->Args({10000, 1})
    ->Args({10000, 2})
    ->Unit(benchmark::kMillisecond);

// The first move of a drag, which draws what stays put before it draws the point: the press,
// that move and its repaint.
void BM_MapDragStart(benchmark::State& state) {
    AppState st;
    Mission(st, static_cast<int>(state.range(0)));
    MapView view;
    OpenMap(view, st);
    MovedPoints moved(view);
    const QPointF from = Grip(view, st, static_cast<int>(state.range(1)));
    const auto take = [&] {
        SendMouse(view, QEvent::MouseButtonPress, from, Qt::LeftButton);
        SendMouse(view, QEvent::MouseMove, from + QPointF(20, 0), Qt::LeftButton);
        view.repaint();
    };
    // Nothing applies the move, so the point stays where it was for the next drag.
    take();
    SendMouse(view, QEvent::MouseButtonRelease, from, Qt::NoButton);
    if (moved.count != 1) {
        state.SkipWithError("the pointer did not drag the point");
        return;
    }
    for (auto _ : state) {
        take();
        state.PauseTiming();
        SendMouse(view, QEvent::MouseButtonRelease, from, Qt::NoButton);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MapDragStart)
    ->Args({24, 1})
    ->Args({10000, 1})
    ->Args({10000, 2})
    ->Unit(benchmark::kMillisecond);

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
