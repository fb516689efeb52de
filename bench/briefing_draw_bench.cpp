// One state of a briefing map page drawn at 4 screen pixels to a briefing pixel (the window's
// usual scale), with 16 and 64 icons, two icon tags, two text tags, a title and a three-line
// highlighted caption, beside plain QPainter calls that draw the same number of marks, boxes,
// grid lines and texts (the lines of text already broken) into an image of the same size. The
// two are registered in alternating rounds, and one benchmark alternates them within each
// iteration and reports both times and their ratio. Budget: within 2x the plain calls, and
// under 4 ms at 16 icons (playback draws 8 states a second).

#include "briefing/briefing_painter.h"
#include "briefing/briefing_style.h"
#include "briefing/briefing_text.h"
#include "mission/briefing_playback.h"

#include "bench_support.h"
#include "support/briefing_samples.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

namespace {

using namespace velnok;
namespace style = briefing_style;

constexpr int kScale = 4;
constexpr std::size_t kShownEvents = 8; // title, caption, two icon tags, two text tags
constexpr int kGridLines = 11;          // as many as the page's grid at zoom 48

// The crowded briefing with `icons` icons (the first 16 repeated further out).
Briefing WithIcons(int icons) {
    Briefing b = testing::CrowdedBriefing();
    const std::vector<BriefingIcon> first = b.icons;
    const std::vector<BriefingPoint> points = b.coordinate_sets[1];
    b.icons.clear();
    for (auto& set : b.coordinate_sets)
        set.clear();
    for (int i = 0; i < icons; ++i) {
        b.icons.push_back(first[std::size_t(i % 16)]);
        BriefingPoint p = points[std::size_t(i % 16)];
        p.x = std::int16_t(p.x + (i / 16) * 37);
        p.y = std::int16_t(p.y + (i / 16) * 23);
        b.coordinate_sets[0].push_back({});
        b.coordinate_sets[1].push_back(p);
    }
    b.icon_extra.resize(std::size_t(icons));
    return b;
}

// What the plain calls draw: the marks' places and colours, and the texts' lines, worked out
// once before the timing.
struct PlainScene {
    std::vector<std::pair<QPointF, QColor>> marks;
    std::vector<QPointF> boxes;
    std::vector<std::pair<QPointF, QString>> texts;
    QFont font;
};

PlainScene Plain(const Briefing& b, const BriefingPageState& state) {
    PlainScene scene;
    scene.font.setPixelSize(int(style::kFontSize * kScale));
    const BriefingPage& page = b.pages[0];
    for (std::size_t i = 0; i < b.icons.size(); ++i) {
        QPointF at;
        BriefingPainter::IconPixel(b, page, state, int(i), at);
        scene.marks.push_back({at * kScale, style::SideColour(b.icons[i].side)});
    }
    for (int icon : state.icon_tags)
        if (icon >= 0)
            scene.boxes.push_back(scene.marks[std::size_t(icon)].first);
    const QFontMetricsF metrics(scene.font);
    double y = 10;
    for (int string : {state.title, state.caption})
        for (const auto& line :
             LayOutBriefingText(b.strings[std::size_t(string)], kBriefingWidth * kScale, metrics)) {
            for (const auto& run : line.runs)
                scene.texts.push_back({QPointF(0, y), run.text});
            y += style::kLineHeight * kScale;
        }
    const ViewportElement map = BriefingViewportOf(b, page)[ViewportPart::Map];
    for (const auto& tag : state.text_tags)
        if (tag.tag >= 0) {
            const BriefingPixel at = BriefingMapPixel(map, state, tag.x, tag.y);
            scene.texts.push_back({QPointF(at.x, at.y) * kScale,
                                   QString::fromStdString(b.tags[std::size_t(tag.tag)])});
        }
    return scene;
}

void DrawPlain(QImage& image, const PlainScene& scene) {
    QPainter p(&image);
    p.fillRect(image.rect(), Qt::black);
    p.fillRect(QRect(0, 12 * kScale, image.width(), 103 * kScale), QColor(style::kSpace));
    p.setPen(QColor(style::kGrid));
    for (int i = 0; i < kGridLines; ++i)
        p.drawLine(i * 80, 0, i * 80, image.height());
    p.setPen(Qt::NoPen);
    for (const auto& [at, colour] : scene.marks) {
        p.setBrush(colour);
        const QPointF points[] = {at + QPointF(0, -12), at + QPointF(-10, 6), at + QPointF(10, 6)};
        p.drawPolygon(points, 3);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(Qt::white);
    for (const QPointF& at : scene.boxes)
        p.drawRect(QRectF(at - QPointF(22, 22), QSizeF(44, 44)));
    p.setFont(scene.font);
    for (const auto& [at, text] : scene.texts)
        p.drawText(at, text);
}

struct Fixture {
    Briefing briefing;
    BriefingPageState state;
    QImage image{kBriefingWidth * kScale, kBriefingHeight* kScale, QImage::Format_RGB32};
    BriefingPainter painter;
    PlainScene plain;
    explicit Fixture(int icons) : briefing(WithIcons(icons)) {
        state = BriefingStateAfter(briefing.pages[0], kShownEvents);
        plain = Plain(briefing, state);
    }
    void DrawPage() {
        QPainter p(&image);
        painter.Paint(p, briefing, briefing.pages[0], state, kScale);
    }
};

void BM_BriefingPage(benchmark::State& run) {
    Fixture f(int(run.range(0)));
    for (auto _ : run) {
        f.DrawPage();
        benchmark::DoNotOptimize(f.image.constBits());
    }
}

void BM_PlainMarksAndText(benchmark::State& run) {
    Fixture f(int(run.range(0)));
    for (auto _ : run) {
        DrawPlain(f.image, f.plain);
        benchmark::DoNotOptimize(f.image.constBits());
    }
}

// Both in every iteration, one after the other, timed apart.
void BM_Interleaved(benchmark::State& run) {
    Fixture f(int(run.range(0)));
    qint64 page_ns = 0, plain_ns = 0;
    QElapsedTimer clock;
    for (auto _ : run) {
        clock.start();
        DrawPlain(f.image, f.plain);
        plain_ns += clock.nsecsElapsed();
        clock.start();
        f.DrawPage();
        page_ns += clock.nsecsElapsed();
        benchmark::DoNotOptimize(f.image.constBits());
    }
    const double n = double(run.iterations());
    run.counters["page_ms"] = page_ns / n / 1e6;
    run.counters["plain_ms"] = plain_ns / n / 1e6;
    run.counters["ratio"] = double(page_ns) / double(std::max<qint64>(plain_ns, 1));
}

void Register() {
    for (int round = 1; round <= 3; ++round)
        for (int icons : {16, 64}) {
            const std::string suffix = "/round" + std::to_string(round);
            benchmark::RegisterBenchmark(("BM_PlainMarksAndText" + suffix).c_str(),
                                         BM_PlainMarksAndText)
                ->Arg(icons)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("BM_BriefingPage" + suffix).c_str(), BM_BriefingPage)
                ->Arg(icons)
                ->Unit(benchmark::kMillisecond);
        }
    benchmark::RegisterBenchmark("BM_Interleaved", BM_Interleaved)
        ->Arg(16)
        ->Arg(64)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv) {
    Register();
    return velnok::bench::RunWindowBenchmarks(argc, argv, [] {
        Fixture warm(16); // fonts and glyphs loaded before any timing
        warm.DrawPage();
        DrawPlain(warm.image, warm.plain);
    });
}
