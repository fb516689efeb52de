/*
 * Draws one briefing page, in a given playback state, onto a QPainter at a whole-number scale.
 * Paint first sets the scale and font that the other methods read, then draws the map, title and
 * caption where the page's viewport makes them visible. In the map the grid comes first, then the
 * icons, then the tags, so later layers lie on top. Positions are worked out in unscaled page
 * pixels and multiplied by the scale only when drawn. Icons and their tag boxes get their place
 * from the same method, so they line up.
 */
#include "briefing/briefing_painter.h"

#include "briefing/briefing_style.h"
#include "briefing/briefing_text.h"
#include "briefing/briefing_words.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace velnok {

namespace {

namespace style = briefing_style;

constexpr std::int16_t kFirstObjectIcon = 0x12;
constexpr std::int16_t kFirstCapital = 12, kLastCapital = 16; // FRT, CRS, FRG, CRV, STD
constexpr double kGridStep = 160;                             // one kilometre in map units

// Right and bottom are edges, not last pixels, so no 1 is added: left 10 and right 50 at scale 2
// give x 20 and width 80.
QRectF ElementRect(const ViewportElement& e, int scale) {
    return QRectF(e.left * scale, e.top * scale, (e.right - e.left) * scale,
                  (e.bottom - e.top) * scale);
}

// The map units at which the grid's lines stand: a kilometre, doubled until the lines are far
// enough apart at this zoom.
double GridSpacing(int zoom) {
    double spacing = kGridStep;
    // A distance in map units is zoom / 256 of that in pixels: at zoom 32, 160 units are 20 pixels
    // and 320 are 40. abs lets a negative zoom work, and the upper bound ends the loop when the
    // zoom is too small to reach the minimum.
    while (std::abs(zoom) * spacing / 256.0 < style::kGridMinimum && spacing < 1e6)
        spacing *= 2;
    return spacing;
}

// `at` and the sizes are in scaled pixels, and the caller sets pen and brush. A kind of None draws
// nothing.
void DrawMark(QPainter& p, BriefingIconKind kind, QPointF at, double scale) {
    if (kind == BriefingIconKind::Fighter) {
        // 0.866 is about half the root of 3, the height of an equilateral triangle of side 1. With
        // two thirds of it above `at` and one third below, the triangle's centre lies on the
        // icon's point.
        const double s = style::kFighterSize * scale, h = s * 0.866;
        const QPointF points[] = {at + QPointF(0, -h * 2 / 3), at + QPointF(-s / 2, h / 3),
                                  at + QPointF(s / 2, h / 3)};
        p.drawPolygon(points, 3);
    } else if (kind == BriefingIconKind::Capital) {
        const double l = style::kCapitalLength * scale, w = style::kCapitalWidth * scale;
        p.drawRect(QRectF(at.x() - l / 2, at.y() - w / 2, l, w));
    } else if (kind == BriefingIconKind::Object) {
        const double d = style::kObjectSize * scale / 2;
        const QPointF points[] = {at + QPointF(0, -d), at + QPointF(d, 0), at + QPointF(0, d),
                                  at + QPointF(-d, 0)};
        p.drawPolygon(points, 4);
    }
}

// A brick pattern: rows 8 pixels high with an upright every 16, odd rows shifted by 8. The pen of
// width 0 stays one pixel wide at any scale, and the uprights of the last row stop at the bottom
// edge.
void PaintSurface(QPainter& p, const QRectF& r, int scale) {
    p.fillRect(r, QColor(style::kSurface));
    p.setPen(QPen(QColor(style::kSurfaceLine), 0));
    const double row = 8.0 * scale, panel = 16.0 * scale;
    int n = 0;
    for (double y = r.top(); y < r.bottom(); y += row, ++n) {
        p.drawLine(QLineF(r.left(), y, r.right(), y));
        for (double x = r.left() + (n % 2) * panel / 2; x < r.right(); x += panel)
            p.drawLine(QLineF(x, y, x, std::min(y + row, r.bottom())));
    }
}

} // namespace

// The one special icon is tested before the ranges, so its number does not matter to them. Of the
// rest, 0 and below is None, 12 to 16 Capital, 18 and up Object; 1 to 11 and also 17 fall through
// to Fighter.
BriefingIconKind BriefingIconKindOf(std::int16_t icon_type) {
    if (icon_type == kBriefingBwingIcon)
        return BriefingIconKind::Fighter;
    if (icon_type <= 0)
        return BriefingIconKind::None;
    if (icon_type >= kFirstObjectIcon)
        return BriefingIconKind::Object;
    if (icon_type >= kFirstCapital && icon_type <= kLastCapital)
        return BriefingIconKind::Capital;
    return BriefingIconKind::Fighter;
}

BriefingPainter::BriefingPainter(const QFont& font) : font_(font) {}

void BriefingPainter::UseScale(int scale) {
    if (scale == scale_)
        return;
    scale_ = scale;
    // The size is rounded to whole pixels and kept at 1 or more, as Qt does not accept a pixel
    // size of 0.
    font_.setPixelSize(std::max(1, int(std::lround(style::kFontSize * scale))));
}

// Gives the icon's place in unscaled pixels. Point i of the page's coordinate set belongs to icon
// i; when the set or the point does not exist it returns false and leaves `at` as it was.
bool BriefingPainter::IconPixel(const Briefing& briefing, const BriefingPage& page,
                                const BriefingPageState& state, int icon, QPointF& at) {
    const int set = page.coordinate_set;
    if (set < 0 || std::size_t(set) >= briefing.coordinate_sets.size())
        return false;
    const auto& points = briefing.coordinate_sets[std::size_t(set)];
    if (icon < 0 || std::size_t(icon) >= points.size())
        return false;
    const ViewportElement map = BriefingViewportOf(briefing, page)[ViewportPart::Map];
    const BriefingPixel pixel =
        BriefingMapPixel(map, state, points[std::size_t(icon)].x, points[std::size_t(icon)].y);
    at = QPointF(pixel.x, pixel.y);
    return true;
}

void BriefingPainter::Paint(QPainter& p, const Briefing& briefing, const BriefingPage& page,
                            const BriefingPageState& state, int scale) {
    // Must come first: everything below reads scale_ and font_.
    UseScale(scale);
    p.save();
    p.fillRect(QRectF(0, 0, kBriefingWidth * scale, kBriefingHeight * scale),
               QColor(style::kScreen));
    const ViewportSetting viewport = BriefingViewportOf(briefing, page);
    if (viewport[ViewportPart::Map].visible)
        PaintMap(p, briefing, page, state, viewport[ViewportPart::Map]);
    // Set after the map, because PaintMap restores the painter and with it the earlier font.
    // PaintText relies on this one.
    p.setFont(font_);
    if (viewport[ViewportPart::Title].visible)
        PaintText(p, briefing, state.title, viewport[ViewportPart::Title]);
    if (viewport[ViewportPart::Caption].visible)
        PaintText(p, briefing, state.caption, viewport[ViewportPart::Caption]);
    p.restore();
}

void BriefingPainter::PaintMap(QPainter& p, const Briefing& briefing, const BriefingPage& page,
                               const BriefingPageState& state, const ViewportElement& map) {
    const QRectF area = ElementRect(map, scale_);
    p.save();
    // Grid lines, marks and tags near the edge would otherwise run into the title and caption.
    p.setClipRect(area);
    p.setRenderHint(QPainter::Antialiasing, false); // the game's pixels are square
    if (briefing.header_copy.deathstar_surface == 1)
        PaintSurface(p, area, scale_);
    else
        p.fillRect(area, QColor(style::kSpace));
    PaintGrid(p, state, map);
    PaintIcons(p, briefing, page, state);
    PaintTags(p, briefing, page, state, map);
    p.restore();
}

void BriefingPainter::PaintGrid(QPainter& p, const BriefingPageState& state,
                                const ViewportElement& map) {
    const double middle_x = (map.left + map.right) / 2.0, middle_y = (map.top + map.bottom) / 2.0;
    const auto lines = [&](int zoom, int centre, double middle, double from, double to,
                           bool vertical) {
        // A zoom of 0 has no scale to invert; the division below would fail.
        if (zoom == 0)
            return;
        const double spacing = GridSpacing(zoom);
        // The map units at both edges, whichever way round the zoom puts them.
        double a = centre + (from - middle) * 256.0 / zoom,
               b = centre + (to - middle) * 256.0 / zoom;
        // A negative zoom mirrors the axis, which puts the larger unit at the first edge.
        if (a > b)
            std::swap(a, b);
        // Starts at the first multiple of the spacing inside the map. With zoom 64, centre 0 and
        // middle 100, edge 0 is unit -400; at a spacing of 160 the first line is -320, drawn at
        // pixel 20 before scaling.
        for (double u = std::ceil(a / spacing) * spacing; u <= b; u += spacing) {
            const double at = (middle + zoom * (u - centre) / 256.0) * scale_;
            // The comparison with 0 is exact because the units are whole multiples of the spacing.
            p.setPen(QPen(QColor(u == 0 ? style::kAxis : style::kGrid), 0));
            if (vertical)
                p.drawLine(QLineF(at, map.top * scale_, at, map.bottom * scale_));
            else
                p.drawLine(QLineF(map.left * scale_, at, map.right * scale_, at));
        }
    };
    lines(state.zoom_x, state.centre_x, middle_x, map.left, map.right, true);
    lines(state.zoom_y, state.centre_y, middle_y, map.top, map.bottom, false);
}

void BriefingPainter::PaintIcons(QPainter& p, const Briefing& briefing, const BriefingPage& page,
                                 const BriefingPageState& state) {
    p.setPen(Qt::NoPen);
    // Drawn in list order, so a later icon covers an earlier one. An icon of no kind, or without a
    // point in the page's set, is skipped.
    for (std::size_t i = 0; i < briefing.icons.size(); ++i) {
        QPointF at;
        const BriefingIconKind kind = BriefingIconKindOf(briefing.icons[i].icon_type);
        if (kind == BriefingIconKind::None || !IconPixel(briefing, page, state, int(i), at))
            continue;
        p.setBrush(style::SideColour(briefing.icons[i].side));
        DrawMark(p, kind, at * scale_, scale_);
    }
}

void BriefingPainter::PaintTags(QPainter& p, const Briefing& briefing, const BriefingPage& page,
                                const BriefingPageState& state, const ViewportElement& map) {
    p.setBrush(Qt::NoBrush);
    // The width is half the scale in whole pixels, at least 1: scale 3 gives 1, scale 4 gives 2.
    p.setPen(QPen(QColor(style::kIconTag), std::max(1, scale_ / 2), Qt::SolidLine, Qt::SquareCap,
                  Qt::MiterJoin));
    const double half = style::kTagBox * scale_ / 2;
    for (const int icon : state.icon_tags) {
        QPointF at;
        if (icon >= 0 && IconPixel(briefing, page, state, icon, at))
            p.drawRect(QRectF(at * scale_ - QPointF(half, half), QSizeF(2 * half, 2 * half)));
    }
    p.setFont(font_);
    p.setPen(QColor(style::kTextTag));
    const QFontMetricsF metrics(font_);
    for (const BriefingTextTagState& tag : state.text_tags) {
        if (tag.tag < 0 || std::size_t(tag.tag) >= briefing.tags.size())
            continue;
        const BriefingPixel at = BriefingMapPixel(map, state, tag.x, tag.y);
        // Centres the text's height on the point: with ascent 12 and descent 4 the baseline is 4
        // below it, so the text reaches 8 up and 8 down. The point is the text's left end.
        const double baseline = at.y * scale_ + (metrics.ascent() - metrics.descent()) / 2;
        p.drawText(QPointF(at.x * scale_, baseline),
                   BriefingPlainText(briefing.tags[std::size_t(tag.tag)]));
    }
}

void BriefingPainter::PaintText(QPainter& p, const Briefing& briefing, int string,
                                const ViewportElement& element) {
    if (string < 0 || std::size_t(string) >= briefing.strings.size())
        return;
    const QRectF area = ElementRect(element, scale_);
    const QFontMetricsF metrics(font_);
    // Laid out with the scaled width and the same metrics used for drawing, so the line breaks fit
    // what is drawn.
    const auto lines =
        LayOutBriefingText(briefing.strings[std::size_t(string)], area.width(), metrics);
    p.save();
    p.setClipRect(area);
    const double step = style::kLineHeight * scale_;
    // Splits the spare height of a line evenly: a step of 20 and a font 16 high leave 2 above the
    // text.
    double top = area.top() + (step - metrics.height()) / 2;
    for (const BriefingTextLine& line : lines) {
        // Lines starting below the area are dropped; one that crosses its bottom edge is cut by
        // the clip.
        if (top >= area.bottom())
            break;
        double x = line.heading ? area.left() + (area.width() - line.width) / 2 : area.left();
        for (const BriefingTextRun& run : line.runs) {
            // In a heading the heading colour wins, even for a highlighted run.
            p.setPen(QColor(line.heading    ? style::kHeading
                            : run.highlight ? style::kHighlight
                                            : style::kText));
            p.drawText(QPointF(x, top + metrics.ascent()), run.text);
            x += metrics.horizontalAdvance(run.text);
        }
        top += step;
    }
    p.restore();
}

} // namespace velnok
