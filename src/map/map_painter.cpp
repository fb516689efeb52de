#include "map/map_painter.h"

#include "map/map_style.h"
#include "mission/code_tables.h"
#include "mission/ship_fields.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QStaticText>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>

namespace velnok {

using namespace map_style;

namespace {

// The marks, in the order of the sprite keys; the object symbols follow kFirstObject.
enum Shape { kInitial, kWaypoint, kAlternate, kJump, kPlayer, kFirstObject };

constexpr int kSprite = 25; // the largest cached mark fits in 25 x 25 pixels
constexpr int kLegendPad = 10;
constexpr int kLegendSymbol = 24; // the column of the legend's shapes
constexpr int kCell = 8;          // the grid the label placement books its space in
constexpr double kKmPerUnit = 0.625;
constexpr double kCoordinateLimitShown = kCoordinateLimit / 100.0;

double Radius(int shape) {
    switch (shape) {
    case kInitial:
        return kInitialRadius;
    case kWaypoint:
        return kWaypointRadius;
    case kAlternate:
        return kAlternateRadius;
    case kJump:
        return kJumpRadius;
    case kPlayer:
        return kPlayerRing;
    default:
        return shape == kFirstObject + static_cast<int>(ObjectSymbol::Planet) ||
                       shape == kFirstObject + static_cast<int>(ObjectSymbol::DeathStar)
                   ? kPlanetRadius
                   : kObjectRadius;
    }
}

// The side of the square a mark's cached picture is drawn in: odd, so that the mark sits on the
// middle of its centre pixel, with room for the pen and the antialiasing around it.
int SpriteSize(int shape) {
    return 2 * static_cast<int>(std::ceil(Radius(shape) + 1.5)) + 1;
}

// The smallest rectangle that holds every pixel of `image` that is not fully transparent.
QRect OpaqueBounds(const QImage& image) {
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    return right < 0 ? QRect(0, 0, 1, 1) : QRect(QPoint(left, top), QPoint(right, bottom));
}

QPolygonF Around(QPointF at, std::initializer_list<QPointF> corners) {
    QPolygonF polygon;
    for (const QPointF& corner : corners)
        polygon << at + corner;
    return polygon;
}

void DrawObjectSymbol(QPainter& p, ObjectSymbol symbol, const QColor& c, QPointF at) {
    const double r = kObjectRadius - 1;
    p.setPen(QPen(c, kLineWidth));
    p.setBrush(Qt::white);
    switch (symbol) {
    case ObjectSymbol::Mine:
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(at - QPointF(r, r), QSizeF(2 * r, 2 * r)));
        p.drawLine(at + QPointF(-r, -r), at + QPointF(r, r));
        p.drawLine(at + QPointF(-r, r), at + QPointF(r, -r));
        break;
    case ObjectSymbol::Satellite:
        p.drawPolygon(Around(at, {{0, -5.5}, {5, 4}, {-5, 4}}));
        break;
    case ObjectSymbol::Rock:
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawPolygon(Around(at, {{-4, -3}, {0, -5}, {4.5, -2}, {4, 3}, {0, 5}, {-4.5, 2.5}}));
        break;
    case ObjectSymbol::Planet: {
        QColor glow = c;
        glow.setAlpha(70);
        p.setBrush(glow);
        p.drawEllipse(at, kPlanetRadius, kPlanetRadius);
        break;
    }
    case ObjectSymbol::DeathStar:
        p.drawEllipse(at, kPlanetRadius, kPlanetRadius);
        p.drawLine(at + QPointF(-kPlanetRadius, 0), at + QPointF(kPlanetRadius, 0));
        p.setBrush(c);
        p.drawEllipse(at + QPointF(-3, -3.5), 2, 2);
        break;
    default:
        p.drawLine(at + QPointF(-r, 0), at + QPointF(r, 0));
        p.drawLine(at + QPointF(0, -r), at + QPointF(0, r));
    }
}

// One mark, centred on `at`. The filled marks keep the whole colour at their centre.
void DrawShape(QPainter& p, int shape, const QColor& c, QPointF at) {
    switch (shape) {
    case kInitial:
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(c);
        p.drawEllipse(at, kInitialRadius, kInitialRadius);
        break;
    case kWaypoint:
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(at, kWaypointRadius, kWaypointRadius);
        break;
    case kAlternate:
        p.setPen(QPen(c, kLineWidth));
        p.setBrush(Qt::white);
        p.drawEllipse(at, kAlternateRadius, kAlternateRadius);
        break;
    case kJump:
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(c);
        p.drawPolygon(
            Around(at, {{0, -kJumpRadius}, {kJumpRadius, 0}, {0, kJumpRadius}, {-kJumpRadius, 0}}));
        break;
    case kPlayer:
        p.setPen(QPen(QColor(kMark), kLineWidth));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(at, kPlayerRing, kPlayerRing);
        break;
    default:
        DrawObjectSymbol(p, static_cast<ObjectSymbol>(shape - kFirstObject), c, at);
    }
}

// The waypoint's mark: the initial point filled, the flight points smaller, the alternates
// hollow and the hyperspace point a diamond.
int WaypointShape(int r) {
    if (r == kInitialPoint)
        return kInitial;
    if (r == kJumpPoint)
        return kJump;
    return r >= kFirstAlternate ? kAlternate : kWaypoint;
}

// 1, 2 or 5 times a power of ten.
double NiceStep(double raw) {
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / power;
    return (f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10) * power;
}

QString StepText(double value, double step) {
    if (std::abs(value) < step / 2)
        return "0";
    const int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
    return QString::number(value, 'f', decimals);
}

QString SideName(int side) {
    const std::string_view name = tables::Side.Text(side);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

const char* ViewTitle(MapAxes axes) {
    switch (axes) {
    case MapAxes::Front:
        return "Front view";
    case MapAxes::Side:
        return "Side view";
    default:
        return "Top view";
    }
}

const char* ViewAxes(MapAxes axes) {
    switch (axes) {
    case MapAxes::Front:
        return "X right, Z up";
    case MapAxes::Side:
        return "Y right, Z up";
    default:
        return "X right, Y up";
    }
}

const char* const kObjectNames[kObjectSymbols] = {
    "Mine", "Satellite, buoy, probe", "Asteroid, debris", "Planet", "Death Star", "Other object"};
const char* const kPointNames[] = {"Initial point", "1st to 3rd", "Alternate", "Hyperspace point",
                                   "Player's group"};
const char* const kLegendHeads[] = {"Sides", "Waypoints", "Objects", "References"};
const char* const kPathNames[] = {"Flight order", "To hyperspace"};
const char* const kReferenceNames[] = {"Target", "Mothership"};
const char* const kScaleNote = "1 unit = 0.625 km";

bool Moves(const MapScene& s, int list, int group) {
    return s.dragged.valid() && s.dragged.list == list && s.dragged.group == group;
}

bool InLayer(const MapScene& s, MapLayer layer, int list, int group) {
    if (layer == MapLayer::All)
        return true;
    return Moves(s, list, group) == (layer == MapLayer::Moving);
}

const ShipMark& ShipOf(const MapScene& s, std::size_t i) {
    const ShipMark& m = s.model->ships[i];
    return s.live_ship && s.live_ship->group == m.group ? *s.live_ship : m;
}

const ObjectMark& ObjectOf(const MapScene& s, std::size_t i) {
    const ObjectMark& o = s.model->objects[i];
    return s.live_object && s.live_object->group == o.group ? *s.live_object : o;
}

void Arrow(QPainter& p, QPointF from, QPointF to, const QPen& pen) {
    const QPointF d = to - from;
    const double length = std::hypot(d.x(), d.y());
    if (length < 24)
        return;
    const QPointF u = d / length;
    const QPointF start = from + u * 8, end = to - u * 10;
    p.setPen(pen);
    p.drawLine(start, end);
    const QPointF n(-u.y(), u.x());
    p.setPen(Qt::NoPen);
    p.setBrush(pen.color());
    p.drawPolygon(QPolygonF{end + u * 2, end - u * 6 + n * 3, end - u * 6 - n * 3});
}

} // namespace

// The space taken by label blocks, booked in cells of the map area; a cell partly covered
// counts as taken, which errs towards fewer labels, never towards overlapping ones.
class MapPainter::Occupancy {
public:
    explicit Occupancy(const QRectF& area)
        : origin_(area.topLeft()), columns_(static_cast<int>(area.width()) / kCell + 1),
          rows_(static_cast<int>(area.height()) / kCell + 1),
          taken_(static_cast<std::size_t>(columns_ * rows_)) {}

    bool Free(const QRectF& r) const { return Taken(r, 1) == 0; }
    // How many cells of `r` are taken, counting up to `enough`.
    int Taken(const QRectF& r, int enough) const {
        int c0, r0, c1, r1, count = 0;
        Cells(r, c0, r0, c1, r1);
        for (int row = r0; row <= r1; ++row)
            for (int column = c0; column <= c1; ++column)
                if (taken_[static_cast<std::size_t>(row * columns_ + column)] && ++count >= enough)
                    return count;
        return count;
    }
    void Take(const QRectF& r) {
        int c0, r0, c1, r1;
        Cells(r, c0, r0, c1, r1);
        for (int row = r0; row <= r1; ++row)
            for (int column = c0; column <= c1; ++column)
                taken_[static_cast<std::size_t>(row * columns_ + column)] = true;
    }

private:
    void Cells(const QRectF& r, int& c0, int& r0, int& c1, int& r1) const {
        const auto cell = [](double v, int last) {
            return std::clamp(static_cast<int>(std::floor(v / kCell)), 0, last);
        };
        c0 = cell(r.left() - origin_.x(), columns_ - 1);
        c1 = cell(r.right() - origin_.x() - 0.01, columns_ - 1);
        r0 = cell(r.top() - origin_.y(), rows_ - 1);
        r1 = cell(r.bottom() - origin_.y() - 0.01, rows_ - 1);
    }

    QPointF origin_;
    int columns_, rows_;
    std::vector<bool> taken_;
};

// Labels whose points lie within a few pixels of each other, listed in one block.
struct MapPainter::Block {
    QPointF anchor;
    int list = 0, group = 0;
    bool ship = false; // a ShipGroup's label is always shown; an object's only where it fits
    std::vector<std::pair<QString, bool>> lines; // the text, and whether it is bold
    int groups = 0;
};

MapPainter::MapPainter(const QFont& font) : font_(font), bold_(font) {
    bold_.setBold(true);
    const QFontMetricsF plain(font_), bold(bold_);
    double widest = plain.horizontalAdvance("Front view");
    const auto widen = [&](const QFontMetricsF& fm, const QString& text) {
        widest = std::max(widest, fm.horizontalAdvance(text));
    };
    for (int side = 0; side < tables::Side.size(); ++side)
        widen(plain, SideName(side));
    for (const char* text : kObjectNames)
        widen(plain, text);
    for (const char* text : kPointNames)
        widen(plain, text);
    for (const char* text : kLegendHeads)
        widen(bold, text);
    for (const char* text : kPathNames)
        widen(plain, text);
    for (const char* text : kReferenceNames)
        widen(plain, text);
    widen(plain, kScaleNote);
    widen(plain, "X right, Y up");
    legend_width_ = static_cast<int>(std::ceil(widest)) + kLegendSymbol + 2 * kLegendPad;
}

QRectF MapPainter::MapArea(QSize size) const {
    return QRectF(0, 0, std::max(size.width() - legend_width_, 1), std::max(size.height(), 1));
}

QPointF MapPainter::Screen(const MapScene& scene, const MapCoords& c) const {
    const QPointF at = scene.camera.ToScreen(Project(c, scene.axes));
    if (vector_)
        return at;
    // On the screen a mark sits on the middle of the pixel its point falls in, so that it is
    // drawn sharp and the same wherever it is.
    return {std::floor(at.x()) + 0.5, std::floor(at.y()) + 0.5};
}

// On the screen each text is laid out once and kept; SVG and PDF get plain text.
void MapPainter::Text(QPainter& p, QPointF baseline, const QString& text, bool bold) {
    const QFont& font = bold ? bold_ : font_;
    p.setFont(font);
    if (vector_) {
        p.drawText(baseline, text);
    } else {
        QHash<QString, QStaticText>& laid_out = bold ? bold_texts_ : texts_;
        auto found = laid_out.constFind(text);
        if (found == laid_out.constEnd()) {
            if (laid_out.size() > 4096)
                laid_out.clear(); // grid values of many zooms; any of them is quickly made again
            QStaticText fixed(text);
            fixed.setTextFormat(Qt::PlainText);
            fixed.prepare(QTransform(), font);
            found = laid_out.insert(text, fixed);
        }
        p.drawStaticText(QPointF(baseline.x(), baseline.y() - QFontMetricsF(font).ascent()),
                         *found);
    }
    p.setFont(font_);
}

double MapPainter::TextWidth(const QString& text) {
    auto found = widths_.constFind(text);
    if (found == widths_.constEnd())
        found = widths_.insert(text, QFontMetricsF(font_).horizontalAdvance(text));
    return *found;
}

void MapPainter::DrawMark(QPainter& p, int shape, int side, QPointF at) {
    const QColor colour = shape == kPlayer ? QColor(kMark) : SideColour(side);
    if (vector_) {
        DrawShape(p, shape, colour, at);
        return;
    }
    const int key = shape * 8 + (side >= 0 && side < 4 ? side + 1 : 0);
    auto sprite = sprites_.constFind(key);
    if (sprite == sprites_.constEnd()) {
        const double middle = SpriteSize(shape) / 2.0;
        QImage image(QSize(SpriteSize(shape), SpriteSize(shape)) * sprite_ratio_,
                     QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(sprite_ratio_);
        image.fill(Qt::transparent);
        QPainter sp(&image);
        sp.setRenderHint(QPainter::Antialiasing);
        DrawShape(sp, shape, colour, {middle, middle});
        sp.end();
        // Every pixel of the picture is blended onto the map, so the clear rows and columns
        // around the mark go; where the rest lands stays as it was.
        const QRect used = OpaqueBounds(image);
        QImage cropped = image.copy(used);
        cropped.setDevicePixelRatio(sprite_ratio_);
        const QPointF offset = QPointF(used.topLeft()) / sprite_ratio_ - QPointF(middle, middle);
        sprite = sprites_.insert(key, {QPixmap::fromImage(std::move(cropped)), offset});
    }
    p.drawPixmap(at + sprite->offset, sprite->pixmap);
}

void MapPainter::Paint(QPainter& p, const MapScene& scene, QSize size, MapLayer layer,
                       bool vector) {
    vector_ = vector;
    area_ = MapArea(size);
    const qreal ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    if (ratio != sprite_ratio_) {
        sprites_.clear();
        sprite_ratio_ = ratio;
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font_);
    if (layer != MapLayer::Moving)
        PaintGround(p, scene);
    p.save();
    p.setClipRect(area_);
    if (scene.model) {
        if (scene.references)
            PaintReferences(p, scene, layer);
        PaintObjects(p, scene, layer);
        PaintShips(p, scene, layer);
        PaintHighlight(p, scene, layer);
        PaintLabels(p, scene, layer);
        if (layer == MapLayer::Moving)
            PaintReadout(p, scene);
    }
    p.restore();
    if (layer != MapLayer::Moving) {
        PaintScaleBar(p, scene);
        PaintLegend(p, scene, size);
    }
}

// The allowed space on white, the rest grey, and the grid with its values in shown units.
void MapPainter::PaintGround(QPainter& p, const MapScene& scene) {
    const MapCamera& cam = scene.camera;
    const double limit = kCoordinateLimitShown;
    // Each pixel filled once: the allowed space white, the bands around it grey.
    const QRectF allowed =
        QRectF(cam.ToScreen({-limit, limit}), cam.ToScreen({limit, -limit})).intersected(area_);
    if (allowed.isEmpty()) {
        p.fillRect(area_, QColor(kOutsideLimits));
    } else {
        const QColor grey(kOutsideLimits);
        p.fillRect(QRectF(area_.left(), area_.top(), area_.width(), allowed.top() - area_.top()),
                   grey);
        p.fillRect(QRectF(area_.left(), allowed.bottom(), area_.width(),
                          area_.bottom() - allowed.bottom()),
                   grey);
        p.fillRect(
            QRectF(area_.left(), allowed.top(), allowed.left() - area_.left(), allowed.height()),
            grey);
        p.fillRect(QRectF(allowed.right(), allowed.top(), area_.right() - allowed.right(),
                          allowed.height()),
                   grey);
        p.fillRect(allowed, QColor(kBackground));
    }

    const double step = NiceStep(90 / cam.Scale());
    const QPointF low = cam.ToShown(area_.bottomLeft()), high = cam.ToShown(area_.topRight());
    const auto snap = [this](double v) { return vector_ ? v : std::floor(v) + 0.5; };
    const QFontMetricsF fm(font_);
    struct Tick {
        double at;
        QString text;
    };
    std::vector<Tick> columns, rows;
    // A grid line one pixel wide: on the screen it lies on pixel middles and is filled as a
    // column or row of whole pixels, far cheaper than a stroke; antialiasing would only make
    // the same fill slower.
    if (!vector_)
        p.setRenderHint(QPainter::Antialiasing, false);
    const auto rule = [&](QPointF from, QPointF to, bool axis) {
        const QColor colour(axis ? kAxis : kGrid);
        if (vector_) {
            p.setPen(QPen(colour, 1));
            p.drawLine(from, to);
        } else {
            p.fillRect(QRectF(from - QPointF(0.5, 0.5), to + QPointF(0.5, 0.5)), colour);
        }
    };
    for (double k = std::ceil(low.x() / step); k * step <= high.x(); ++k) {
        const double x = snap(cam.ToScreen({k * step, 0}).x());
        rule(QPointF(x, area_.top() + 0.5), QPointF(x, area_.bottom() - 0.5), k == 0);
        columns.push_back({x, StepText(k * step, step)});
    }
    for (double k = std::ceil(low.y() / step); k * step <= high.y(); ++k) {
        const double y = snap(cam.ToScreen({0, k * step}).y());
        rule(QPointF(area_.left() + 0.5, y), QPointF(area_.right() - 0.5, y), k == 0);
        rows.push_back({y, StepText(k * step, step)});
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(kGridText));
    const double band = fm.height() + 6; // the values along the bottom edge
    for (const Tick& t : columns) {
        const double w = fm.horizontalAdvance(t.text);
        if (t.at - w / 2 > area_.left() + 2 && t.at + w / 2 < area_.right() - 2)
            Text(p, QPointF(t.at - w / 2, area_.bottom() - fm.descent() - 3), t.text, false);
    }
    for (const Tick& t : rows)
        if (t.at - fm.ascent() > area_.top() + 2 && t.at < area_.bottom() - band)
            Text(p, QPointF(area_.left() + 4, t.at - 3), t.text, false);
}

void MapPainter::PaintReferences(QPainter& p, const MapScene& scene, MapLayer layer) {
    const auto& ships = scene.model->ships;
    for (std::size_t i = 0; i < ships.size(); ++i) {
        const ShipMark& m = ShipOf(scene, i);
        if (m.anchor < 0)
            continue;
        const QPointF from = Screen(scene, m.points[m.anchor]);
        const QPen target(SideColour(m.side), 1);
        QPen mothership(QColor(kMothership), 1, Qt::DotLine);
        const std::pair<int, const QPen*> references[] = {
            {m.primary, &target},
            {m.secondary != m.primary ? m.secondary : 0, &target},
            {m.mothership, &mothership}};
        for (const auto& [n, pen] : references) {
            if (n == 0 || n == m.group)
                continue;
            const ShipMark& to = ShipOf(scene, static_cast<std::size_t>(n - 1));
            if (to.anchor < 0)
                continue;
            const bool moving = Moves(scene, 1, m.group) || Moves(scene, 1, n);
            if (layer != MapLayer::All && moving != (layer == MapLayer::Moving))
                continue;
            Arrow(p, from, Screen(scene, to.points[to.anchor]), *pen);
        }
    }
}

// Drawn from the top of the map down: thousands of small pictures blended into the map in the
// order of its memory, not scattered over it.
void MapPainter::PaintObjects(QPainter& p, const MapScene& scene, MapLayer layer) {
    const QRectF seen = area_.adjusted(-kSprite, -kSprite, kSprite, kSprite);
    std::vector<ObjectSpot>& marks = object_spots_;
    marks.clear();
    const auto& objects = scene.model->objects;
    marks.reserve(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (!InLayer(scene, layer, 2, objects[i].group))
            continue;
        const ObjectMark& o = ObjectOf(scene, i);
        const QPointF at = Screen(scene, o.at);
        if (seen.contains(at))
            marks.push_back({at, kFirstObject + static_cast<int>(o.symbol), o.side});
    }
    if (!vector_)
        SortTopDown(seen.top(), static_cast<int>(seen.height()) + 1);
    for (const ObjectSpot& m : object_spots_)
        DrawMark(p, m.shape, m.side, m.at);
}

// Top to bottom, and left to right along a row; marks at the same place keep the model's order,
// the later one on top. On the screen each mark sits on a pixel middle, so the marks are dealt
// out into their rows first, which leaves only the few in one row to compare.
void MapPainter::SortTopDown(double top, int rows) {
    std::vector<ObjectSpot>& marks = object_spots_;
    std::vector<ObjectSpot>& dealt = object_rows_;
    std::vector<std::size_t>& ends = row_ends_;
    const auto row = [&](const ObjectSpot& m) {
        return static_cast<std::size_t>(std::clamp(static_cast<int>(m.at.y() - top), 0, rows - 1));
    };
    ends.assign(static_cast<std::size_t>(rows) + 1, 0);
    for (const ObjectSpot& m : marks)
        ++ends[row(m) + 1];
    std::partial_sum(ends.begin(), ends.end(), ends.begin());
    dealt.resize(marks.size());
    for (const ObjectSpot& m : marks)
        dealt[ends[row(m)]++] = m; // now ends[r] is where row r ends
    const auto before = [](const ObjectSpot& a, const ObjectSpot& b) {
        return a.at.y() != b.at.y() ? a.at.y() < b.at.y() : a.at.x() < b.at.x();
    };
    std::size_t begin = 0;
    for (int r = 0; r < rows; ++r) {
        const std::size_t end = ends[static_cast<std::size_t>(r)];
        const auto first = dealt.begin() + static_cast<std::ptrdiff_t>(begin);
        const auto last = dealt.begin() + static_cast<std::ptrdiff_t>(end);
        if (end - begin > 32) {
            std::stable_sort(first, last, before);
        } else {
            for (auto i = first + (first != last); i < last; ++i)
                for (auto j = i; j != first && before(*j, *(j - 1)); --j)
                    std::iter_swap(j, j - 1);
        }
        begin = end;
    }
    marks.swap(dealt);
}

// Every group's lines first, then every mark, so that no line crosses a mark.
void MapPainter::PaintShips(QPainter& p, const MapScene& scene, MapLayer layer) {
    const auto& ships = scene.model->ships;
    for (std::size_t i = 0; i < ships.size(); ++i) {
        if (!InLayer(scene, layer, 1, ships[i].group))
            continue;
        const ShipMark& m = ShipOf(scene, i);
        QPolygonF path;
        for (int r = kInitialPoint; r < kFirstAlternate; ++r)
            if (m.used[r])
                path << Screen(scene, m.points[r]);
        const QColor colour = SideColour(m.side);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(colour, kLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        if (path.size() > 1)
            p.drawPolyline(path);
        if (m.used[kJumpPoint] && !path.isEmpty()) {
            QPen dashed(colour, kLineWidth, Qt::CustomDashLine, Qt::FlatCap);
            dashed.setDashPattern({4, 3});
            p.setPen(dashed);
            p.drawLine(path.last(), Screen(scene, m.points[kJumpPoint]));
        }
    }
    // The alternates lowest, the initial point on top.
    static constexpr int kOrder[] = {5, 4, 3, 2, 1, kJumpPoint, kInitialPoint};
    for (std::size_t i = 0; i < ships.size(); ++i) {
        if (!InLayer(scene, layer, 1, ships[i].group))
            continue;
        const ShipMark& m = ShipOf(scene, i);
        for (int r : kOrder)
            if (m.used[r])
                DrawMark(p, WaypointShape(r), m.side, Screen(scene, m.points[r]));
        if (m.player && m.anchor >= 0)
            DrawMark(p, kPlayer, m.side, Screen(scene, m.points[m.anchor]));
    }
}

// The group selected in the list wears a dark ring on each of its marks; the point the arrow
// keys move is framed.
void MapPainter::PaintHighlight(QPainter& p, const MapScene& scene, MapLayer layer) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(kMark), 2));
    const int list = scene.highlight_list, group = scene.highlight_group;
    if (list == 1 && group >= 1 && group <= static_cast<int>(scene.model->ships.size()) &&
        InLayer(scene, layer, 1, group)) {
        const ShipMark& m = ShipOf(scene, static_cast<std::size_t>(group - 1));
        for (int r = 0; r < kWaypointCount; ++r)
            if (m.used[r]) {
                const double radius =
                    (r == m.anchor && m.player ? kPlayerRing : Radius(WaypointShape(r))) + 3;
                p.drawEllipse(Screen(scene, m.points[r]), radius, radius);
            }
    }
    if (list == 2 && group >= 1 && group <= static_cast<int>(scene.model->objects.size()) &&
        InLayer(scene, layer, 2, group)) {
        const ObjectMark& o = ObjectOf(scene, static_cast<std::size_t>(group - 1));
        const double radius = Radius(kFirstObject + static_cast<int>(o.symbol)) + 3;
        p.drawEllipse(Screen(scene, o.at), radius, radius);
    }
    const MapPointRef& s = scene.selected;
    if (scene.model->Holds(s) && InLayer(scene, layer, s.list, s.group)) {
        const MapCoords at = s.list == 1 ? ShipOf(scene, s.group - 1).points[s.waypoint]
                                         : ObjectOf(scene, s.group - 1).at;
        const QPointF c = Screen(scene, at);
        p.setPen(QPen(QColor(kMark), 1));
        p.drawRect(QRectF(c - QPointF(14, 14), QSizeF(28, 28)));
    }
}

// Where no place is free: the one that covers the fewest labels, moved inside the map.
QRectF MapPainter::Crowded(const QPointF* candidates, QSizeF size, const Occupancy& taken) const {
    QRectF best;
    int least = 0;
    for (int c = 0; c < 8; ++c) {
        QRectF r(candidates[c], size);
        r.moveLeft(
            std::clamp(r.left(), area_.left(), std::max(area_.left(), area_.right() - r.width())));
        r.moveTop(
            std::clamp(r.top(), area_.top(), std::max(area_.top(), area_.bottom() - r.height())));
        const int covered = taken.Taken(r, std::numeric_limits<int>::max());
        if (best.isNull() || covered < least) {
            best = r;
            least = covered;
        }
    }
    return best;
}

// Groups that share a point share one block of lines beside it. Blocks are placed where they
// overlap none placed before: ShipGroups first, each always shown; an object's block only
// where it finds room, so thousands of objects thin out instead of piling up.
void MapPainter::PaintLabels(QPainter& p, const MapScene& scene, MapLayer layer) {
    std::vector<Block> blocks;
    QHash<qint64, std::size_t> block_at;
    const auto add = [&](QPointF at, int list, int group, const QString& text, bool bold) {
        const auto cell = [](double v) {
            return static_cast<qint64>(std::floor(v / kLabelCluster));
        };
        const qint64 key = cell(at.x()) << 32 | static_cast<quint32>(cell(at.y()));
        auto found = block_at.constFind(key);
        if (found == block_at.constEnd()) {
            found = block_at.insert(key, blocks.size());
            blocks.push_back({at, list, group, list == 1, {}, 0});
        }
        Block& b = blocks[*found];
        if (static_cast<int>(b.lines.size()) < kLabelLines)
            b.lines.emplace_back(text, bold);
        ++b.groups;
    };
    const auto& ships = scene.model->ships;
    for (std::size_t i = 0; i < ships.size(); ++i) {
        const ShipMark& m = ShipOf(scene, i);
        if (m.anchor >= 0 && InLayer(scene, layer, 1, m.group))
            add(Screen(scene, m.points[m.anchor]), 1, m.group, m.label, m.player);
    }
    // Past a few hundred objects in view their names would only hide the flight paths; the
    // tooltips still name each one, and zooming in brings the names back.
    const auto& objects = scene.model->objects;
    std::size_t in_view = 0;
    for (std::size_t i = 0; i < objects.size() && in_view <= kObjectLabelLimit; ++i)
        in_view += area_.contains(Screen(scene, ObjectOf(scene, i).at));
    for (std::size_t i = 0; i < objects.size() && in_view <= kObjectLabelLimit; ++i) {
        if (!InLayer(scene, layer, 2, objects[i].group))
            continue;
        const ObjectMark& o = ObjectOf(scene, i);
        const QPointF at = Screen(scene, o.at);
        if (area_.contains(at))
            add(at, 2, o.group, scene.model->object_labels[o.label], false);
    }

    const QFontMetricsF fm(font_);
    const double line = fm.height();
    Occupancy taken(area_);
    if (layer != MapLayer::Moving)
        labels_.clear();
    for (Block& b : blocks) {
        if (b.groups > static_cast<int>(b.lines.size()))
            b.lines.back() = {QString("+%1 more").arg(b.groups - kLabelLines + 1), false};
        QRectF chosen;
        bool leader = false;
        if (!Place(b, taken, chosen, leader))
            continue; // an object's name where there is no room for it
        taken.Take(chosen);
        if (layer != MapLayer::Moving)
            labels_.push_back({chosen, b.list, b.group, b.groups});
        if (leader) {
            const QPointF end(std::clamp(b.anchor.x(), chosen.left(), chosen.right()),
                              std::clamp(b.anchor.y(), chosen.top(), chosen.bottom()));
            p.setPen(QPen(QColor(kMothership), 1));
            p.drawLine(b.anchor, end);
        }
        p.fillRect(chosen, QColor(255, 255, 255, 215));
        p.setPen(QColor(kText));
        double y = chosen.top() + 1 + fm.ascent();
        for (const auto& [text, bold] : b.lines) {
            Text(p, QPointF(chosen.left() + 2, y), text, bold);
            y += line;
        }
    }
}

QSizeF MapPainter::BlockSize(const Block& b) {
    const QFontMetricsF fm(font_), fm_bold(bold_);
    double width = 0;
    for (const auto& [text, bold] : b.lines)
        width = std::max(width, bold ? fm_bold.horizontalAdvance(text) : TextWidth(text));
    return {width + 4, fm.height() * static_cast<double>(b.lines.size()) + 2};
}

// Beside the point first; for a ShipGroup then a little above or below, with a thin line to
// its point; and where even that finds no room, its number alone ("Gp3"), which the tooltip
// completes. Only where nothing is free does a ShipGroup's label cover another.
bool MapPainter::Place(Block& b, const Occupancy& taken, QRectF& chosen, bool& leader) {
    const auto fits = [&](const QRectF& r) { return area_.contains(r) && taken.Free(r); };
    for (int attempt = 0; attempt < 2; ++attempt) {
        const QSizeF size = BlockSize(b);
        const QPointF a = b.anchor;
        const double g = kLabelGap, w = size.width(), h = size.height();
        const QPointF beside[] = {{a.x() + g, a.y() - h / 2},     {a.x() + g, a.y() - h - 2},
                                  {a.x() + g, a.y() + 2},         {a.x() - g - w, a.y() - h / 2},
                                  {a.x() - g - w, a.y() - h - 2}, {a.x() - g - w, a.y() + 2},
                                  {a.x() - w / 2, a.y() - g - h}, {a.x() - w / 2, a.y() + g}};
        for (int c = 0; c < (b.ship ? 8 : 4); ++c)
            if (fits(QRectF(beside[c], size))) {
                chosen = QRectF(beside[c], size);
                leader = false;
                return true;
            }
        if (!b.ship)
            return false;
        for (int k = 1; k <= 4; ++k)
            for (double x : {a.x() + g, a.x() - g - w})
                for (double dy : {-k * (h + 4), k * (h + 4)}) {
                    const QRectF r(QPointF(x, a.y() - h / 2 + dy), size);
                    if (fits(r)) {
                        chosen = r;
                        leader = true;
                        return true;
                    }
                }
        if (attempt == 0)
            Shorten(b);
        else
            chosen = Crowded(beside, size, taken);
    }
    leader = false;
    return true;
}

// "Gp3 Gp4 +2": the numbers of the ShipGroups a block names, the rest counted.
void MapPainter::Shorten(Block& b) {
    QStringList numbers;
    for (const auto& [text, bold] : b.lines)
        if (text.startsWith("Gp"))
            numbers << text.section(' ', 0, 0);
    QString shortened = numbers.join(' ');
    if (b.groups > numbers.size())
        shortened += QString(" +%1").arg(b.groups - numbers.size());
    b.lines = {{shortened, false}};
}

// The value being dragged, beside the point, in the two axes of the view.
void MapPainter::PaintReadout(QPainter& p, const MapScene& scene) {
    if (!scene.model->Holds(scene.dragged))
        return;
    const MapPointRef& d = scene.dragged;
    const MapCoords c = d.list == 1 && scene.live_ship ? scene.live_ship->points[d.waypoint]
                        : scene.live_object            ? scene.live_object->at
                                                       : scene.model->At(d);
    const QPointF shown = Project(c, scene.axes);
    const QString text = QString("%1, %2").arg(shown.x(), 0, 'f', 2).arg(shown.y(), 0, 'f', 2);
    const QFontMetricsF fm(font_);
    const QPointF at = Screen(scene, c);
    QRectF box(at + QPointF(kLabelGap, -kLabelGap - fm.height() - 4),
               QSizeF(fm.horizontalAdvance(text) + 8, fm.height() + 4));
    p.setPen(QPen(QColor(kMark), 1));
    p.setBrush(Qt::white);
    p.drawRect(box);
    p.drawText(box, Qt::AlignCenter, text);
}

// A bar of a round number of kilometres in the bottom right corner of the map.
void MapPainter::PaintScaleBar(QPainter& p, const MapScene& scene) {
    const double px_per_km = scene.camera.Scale() / kKmPerUnit;
    const double km = NiceStep(110 / px_per_km);
    const double length = km * px_per_km;
    const QFontMetricsF fm(font_);
    const QString text =
        QString("%1 km").arg(km < 1 ? QString::number(km, 'g', 3) : QString::number(km, 'f', 0));
    const double right = area_.right() - 14, bottom = area_.bottom() - fm.height() - 12;
    const QRectF back(right - length - 6, bottom - fm.height() - 8, length + 12, fm.height() + 14);
    p.fillRect(back, QColor(255, 255, 255, 215));
    p.setPen(QPen(QColor(kMark), 1.5, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(right - length, bottom), QPointF(right, bottom));
    p.drawLine(QPointF(right - length, bottom - 4), QPointF(right - length, bottom + 3));
    p.drawLine(QPointF(right, bottom - 4), QPointF(right, bottom + 3));
    p.setPen(QColor(kText));
    Text(p, QPointF(right - length / 2 - fm.horizontalAdvance(text) / 2, bottom - 5 - fm.descent()),
         text, false);
}

int MapPainter::LegendHeight(const MapModel& model, bool references) const {
    const QFontMetricsF fm(font_);
    const double line = fm.height() + 5;
    int lines = 2 + 1 + tables::Side.size() + 1 + 5 + 2 + 1;
    std::array<bool, kObjectSymbols> present{};
    for (const ObjectMark& o : model.objects)
        present[static_cast<int>(o.symbol)] = true;
    const int kinds = static_cast<int>(std::count(present.begin(), present.end(), true));
    if (kinds > 0)
        lines += 1 + kinds;
    if (references)
        lines += 1 + 2;
    return static_cast<int>(std::ceil(line * (lines + 2) + 3 * 8 + 2 * kLegendPad));
}

// On the screen the legend is drawn once into a picture of its strip and copied from then on,
// until what it shows changes; SVG, PDF and paper get it drawn.
void MapPainter::PaintLegend(QPainter& p, const MapScene& scene, QSize size) {
    std::array<bool, kObjectSymbols> present{};
    if (scene.model)
        for (const ObjectMark& o : scene.model->objects)
            present[static_cast<int>(o.symbol)] = true;
    const int left = size.width() - legend_width_;
    // A picture can only be copied pixel for pixel at a whole number of pixels per point.
    if (vector_ || sprite_ratio_ != std::floor(sprite_ratio_)) {
        DrawLegend(p, scene.axes, present, scene.references, size);
        return;
    }
    LegendKey key{scene.axes, present, scene.references, size, sprite_ratio_};
    if (legend_.isNull() || !(key == legend_key_)) {
        const QSize strip(legend_width_, size.height());
        legend_ = QImage(strip * sprite_ratio_, QImage::Format_RGB32);
        legend_.setDevicePixelRatio(sprite_ratio_);
        QPainter lp(&legend_);
        lp.setRenderHint(QPainter::Antialiasing);
        lp.setFont(font_);
        lp.translate(-left, 0);
        DrawLegend(lp, scene.axes, present, scene.references, size);
        legend_key_ = key;
    }
    p.drawImage(QPointF(left, 0), legend_);
}

void MapPainter::DrawLegend(QPainter& p, MapAxes axes,
                            const std::array<bool, kObjectSymbols>& present, bool references,
                            QSize size) {
    const QRectF strip(size.width() - legend_width_, 0, legend_width_, size.height());
    p.fillRect(strip, QColor(kLegendBack));
    p.setPen(QPen(QColor(kLegendRule), 1));
    p.drawLine(QPointF(strip.left() + 0.5, 0), QPointF(strip.left() + 0.5, size.height()));

    const QFontMetricsF fm(font_);
    const double line = fm.height() + 5;
    const double text_x = strip.left() + kLegendPad + kLegendSymbol;
    const double symbol_x = strip.left() + kLegendPad + kLegendSymbol / 2.0;
    double y = kLegendPad;
    const auto text = [&](const QString& t, bool bold, bool indent) {
        p.setPen(QColor(kText));
        Text(p, QPointF(indent ? text_x : strip.left() + kLegendPad, y + fm.ascent()), t, bold);
    };
    const auto entry = [&](const QString& t, auto&& draw) {
        draw(QPointF(symbol_x, y + line / 2 - 2));
        text(t, false, true);
        y += line;
    };
    const auto heading = [&](const char* t) {
        y += 8;
        text(t, true, false);
        y += line;
    };
    text(ViewTitle(axes), true, false);
    y += line;
    text(ViewAxes(axes), false, false);
    y += line;
    heading(kLegendHeads[0]);
    for (int side = 0; side < tables::Side.size(); ++side)
        entry(SideName(side), [&](QPointF at) { DrawShape(p, kInitial, SideColour(side), at); });
    heading(kLegendHeads[1]);
    const QColor mark(kMark);
    for (int shape : {kInitial, kWaypoint, kAlternate, kJump})
        entry(kPointNames[shape], [&](QPointF at) { DrawShape(p, shape, mark, at); });
    entry(kPointNames[4], [&](QPointF at) {
        DrawShape(p, kInitial, mark, at);
        DrawShape(p, kPlayer, mark, at);
    });
    entry(kPathNames[0], [&](QPointF at) {
        p.setPen(QPen(mark, kLineWidth));
        p.drawLine(at - QPointF(9, 0), at + QPointF(9, 0));
    });
    entry(kPathNames[1], [&](QPointF at) {
        QPen dashed(mark, kLineWidth, Qt::CustomDashLine, Qt::FlatCap);
        dashed.setDashPattern({4, 3});
        p.setPen(dashed);
        p.drawLine(at - QPointF(10, 0), at + QPointF(10, 0));
    });
    if (std::count(present.begin(), present.end(), true) > 0) {
        heading(kLegendHeads[2]);
        for (int s = 0; s < kObjectSymbols; ++s)
            if (present[s])
                entry(kObjectNames[s], [&](QPointF at) {
                    DrawObjectSymbol(p, static_cast<ObjectSymbol>(s), mark, at);
                });
    }
    if (references) {
        heading(kLegendHeads[3]);
        entry(kReferenceNames[0], [&](QPointF at) {
            Arrow(p, at - QPointF(20, 0), at + QPointF(16, 0), QPen(mark, 1));
        });
        entry(kReferenceNames[1], [&](QPointF at) {
            Arrow(p, at - QPointF(20, 0), at + QPointF(16, 0),
                  QPen(QColor(kMothership), 1, Qt::DotLine));
        });
    }
    y += 8;
    text(kScaleNote, false, false);
}

} // namespace velnok
