// Editing a briefing page with the mouse, frame by frame, in the real window (offscreen):
// - a mark of the time line dragged across a page of 200 events: each frame is one pointer
//   move handed to the lanes (the window previews the page at the dragged time) and the lanes
//   painted again; beside it a plain QPainter repaint of the same 200 marks into an image of
//   the lanes' size. Budget: within 2x the plain repaint, and the whole frame with the page
//   drawn at the dragged time under 8 ms.
// - an icon dragged on a map page of 16 icons: each move handed to the page, which is then
//   painted again; beside it the page's state painted alone. Budget: under 4 ms per move.
// Each pair is timed within one iteration, one after the other, and both are also registered
// in alternating rounds.

#include "briefing/briefing_lanes.h"
#include "briefing/briefing_painter.h"
#include "briefing/briefing_view.h"
#include "briefing/briefing_window.h"
#include "mission/app_state.h"

#include "bench_support.h"
#include "support/briefing_samples.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace velnok;

constexpr int kEvents = 200;
constexpr int kDragged = kEvents / 2;

// The crowded briefing with a first page of `events` events spread over its 45 seconds, in
// every lane, before its end.
Briefing WithEvents(int events) {
    Briefing b = testing::CrowdedBriefing();
    BriefingPage& page = b.pages[0];
    page.events.clear();
    const std::int16_t kinds[][2] = {{12, 1}, {15, 2}, {22, 1}, {27, 3}};
    for (int i = 0; i < events - 1; ++i) {
        const auto& kind = kinds[i % 4];
        page.events.push_back(
            {std::int16_t(i * 359 / events), kind[0], std::vector<std::int16_t>(kind[1], 0)});
    }
    page.events.push_back({360, briefing_event::kPageEnd, {}});
    return b;
}

void Move(QWidget* on, QPoint at, Qt::MouseButtons buttons = Qt::LeftButton) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(on->mapToGlobal(at)), Qt::NoButton,
                     buttons, Qt::NoModifier);
    QApplication::sendEvent(on, &move);
}

void Press(QWidget* on, QPoint at, QEvent::Type type = QEvent::MouseButtonPress) {
    QMouseEvent press(type, QPointF(at), QPointF(on->mapToGlobal(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(on, &press);
}

struct Window {
    AppState st;
    bench::NullPlatform platform;
    std::unique_ptr<briefing_window> window;
    explicit Window(Briefing b) {
        st.MissionPresent = true;
        st.MissionFileName = "BENCH.XWI";
        st.MissionBriefing = std::move(b);
        window = std::make_unique<briefing_window>(st, platform, nullptr);
        window->resize(1420, 900);
        window->show();
        QApplication::processEvents();
    }
};

// ---- The time line ----

struct LanesFixture : Window {
    QImage lanes, page;
    QPoint mark;
    int step = 0;
    std::vector<QRectF> plain; // the marks' rectangles, for the plain repaint
    LanesFixture() : Window(WithEvents(kEvents)) {
        window->ShowEvent(0, 0);
        BriefingLanes* l = window->Lanes;
        lanes = QImage(l->size(), QImage::Format_RGB32);
        page = QImage(window->View->size(), QImage::Format_RGB32);
        const BriefingEvent& e = st.MissionBriefing->pages[0].events[kDragged];
        const int lane = BriefingLaneOf(e.type);
        mark = {int(std::lround(l->XOf(e.time))), l->LaneRect(lane).center().y()};
        Press(l, mark);
        for (const BriefingEvent& event : st.MissionBriefing->pages[0].events) {
            const int at = BriefingLaneOf(event.type);
            if (at >= 0) {
                const QRect r = l->LaneRect(at);
                plain.push_back({l->XOf(event.time) - 3.5, r.top() + 3.0, 7.0, r.height() - 6.0});
            }
        }
    }
    ~LanesFixture() { Press(window->Lanes, mark, QEvent::MouseButtonRelease); }
    // One move to the next tick of a sweep over the page, and the lanes painted.
    void DragFrame() {
        step = (step + 7) % 350;
        Move(window->Lanes, {int(std::lround(window->Lanes->XOf(step))), mark.y()});
        window->Lanes->render(&lanes);
    }
    void PageFrame() { window->View->render(&page); }
    void PlainRepaint() {
        QPainter p(&lanes);
        p.fillRect(lanes.rect(), Qt::white);
        p.setPen(Qt::black);
        for (int lane = 0; lane < kBriefingLaneCount; ++lane)
            p.drawLine(0, (lane + 1) * 20, lanes.width(), (lane + 1) * 20);
        p.setBrush(QColor(0xFFE040));
        for (const QRectF& r : plain)
            p.drawRect(r);
    }
};

void BM_LaneDragFrame(benchmark::State& run) {
    LanesFixture f;
    for (auto _ : run) {
        f.DragFrame();
        benchmark::DoNotOptimize(f.lanes.constBits());
    }
}

void BM_PlainMarksRepaint(benchmark::State& run) {
    LanesFixture f;
    for (auto _ : run) {
        f.PlainRepaint();
        benchmark::DoNotOptimize(f.lanes.constBits());
    }
}

void BM_LaneDragInterleaved(benchmark::State& run) {
    LanesFixture f;
    qint64 drag_ns = 0, page_ns = 0, plain_ns = 0;
    QElapsedTimer clock;
    for (auto _ : run) {
        clock.start();
        f.PlainRepaint();
        plain_ns += clock.nsecsElapsed();
        clock.start();
        f.DragFrame();
        drag_ns += clock.nsecsElapsed();
        clock.start();
        f.PageFrame();
        page_ns += clock.nsecsElapsed();
        benchmark::DoNotOptimize(f.page.constBits());
    }
    const double n = double(run.iterations());
    run.counters["lanes_ms"] = drag_ns / n / 1e6;
    run.counters["plain_ms"] = plain_ns / n / 1e6;
    run.counters["ratio"] = double(drag_ns) / double(std::max<qint64>(plain_ns, 1));
    run.counters["frame_ms"] = (drag_ns + page_ns) / n / 1e6; // with the page drawn again
}

// ---- An icon on the map ----

struct IconFixture : Window {
    QImage page;
    QPoint from;
    int step = 0;
    BriefingPainter painter;
    IconFixture() : Window(testing::CrowdedBriefing()) {
        window->ShowEvent(0, 2);
        BriefingView* v = window->View;
        page = QImage(v->size(), QImage::Format_RGB32);
        const BriefingPoint p = st.MissionBriefing->coordinate_sets[1][10];
        const BriefingPixel at =
            BriefingMapPixel(UsualBriefingViewport(0)[ViewportPart::Map], v->State(), p.x, p.y);
        from = v->Origin() + QPointF(at.x * v->Scale(), at.y * v->Scale()).toPoint();
        if (v->IconAt(from) != 10)
            std::abort(); // the benchmark would time a drag of the map instead
        Press(v, from);
    }
    ~IconFixture() { Press(window->View, from, QEvent::MouseButtonRelease); }
    void DragFrame() {
        step = (step + 1) % 40;
        Move(window->View, from + QPoint(step * 3, step * 2));
        window->View->render(&page);
    }
    void PaintAlone() {
        QPainter p(&page);
        p.translate(window->View->Origin());
        painter.Paint(p, *st.MissionBriefing, st.MissionBriefing->pages[0], window->View->State(),
                      window->View->Scale());
    }
};

void BM_IconDragFrame(benchmark::State& run) {
    IconFixture f;
    for (auto _ : run) {
        f.DragFrame();
        benchmark::DoNotOptimize(f.page.constBits());
    }
}

void BM_PagePaintedAlone(benchmark::State& run) {
    IconFixture f;
    for (auto _ : run) {
        f.PaintAlone();
        benchmark::DoNotOptimize(f.page.constBits());
    }
}

void BM_IconDragInterleaved(benchmark::State& run) {
    IconFixture f;
    qint64 drag_ns = 0, alone_ns = 0;
    QElapsedTimer clock;
    for (auto _ : run) {
        clock.start();
        f.PaintAlone();
        alone_ns += clock.nsecsElapsed();
        clock.start();
        f.DragFrame();
        drag_ns += clock.nsecsElapsed();
        benchmark::DoNotOptimize(f.page.constBits());
    }
    const double n = double(run.iterations());
    run.counters["drag_ms"] = drag_ns / n / 1e6;
    run.counters["alone_ms"] = alone_ns / n / 1e6;
    run.counters["ratio"] = double(drag_ns) / double(std::max<qint64>(alone_ns, 1));
}

void Register() {
    for (int round = 1; round <= 3; ++round) {
        const std::string suffix = "/round" + std::to_string(round);
        using Bench = void (*)(benchmark::State&);
        const std::pair<const char*, Bench> pairs[] = {
            {"BM_PlainMarksRepaint", BM_PlainMarksRepaint},
            {"BM_LaneDragFrame", BM_LaneDragFrame},
            {"BM_PagePaintedAlone", BM_PagePaintedAlone},
            {"BM_IconDragFrame", BM_IconDragFrame}};
        for (const auto& [name, fn] : pairs)
            benchmark::RegisterBenchmark((name + suffix).c_str(), fn)
                ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_LaneDragInterleaved", BM_LaneDragInterleaved)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_IconDragInterleaved", BM_IconDragInterleaved)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv) {
    Register();
    return velnok::bench::RunWindowBenchmarks(argc, argv, [] {
        LanesFixture lanes; // fonts, glyphs and the style loaded before any timing
        lanes.DragFrame();
        lanes.PageFrame();
        IconFixture icon;
        icon.DragFrame();
    });
}
