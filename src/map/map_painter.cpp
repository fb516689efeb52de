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

// The side's pattern in white over a filled mark, so that sides differ for those who cannot
// tell their colours apart: Default plain, Alliance a ring, Imperial a bar, Neutral a cross.
void DrawSidePattern(QPainter& p, int side, QPointF at, double r) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 1.5, Qt::SolidLine, Qt::FlatCap));
    switch (side) {
    case 1:
        p.drawEllipse(at, r * 0.5, r * 0.5);
        break;
    case 2:
        p.drawLine(at - QPointF(r * 0.7, 0), at + QPointF(r * 0.7, 0));
        break;
    case 3:
        p.drawLine(at - QPointF(r * 0.7, 0), at + QPointF(r * 0.7, 0));
        p.drawLine(at - QPointF(0, r * 0.7), at + QPointF(0, r * 0.7));
        break;
    default:
        break;
    }
}

// One mark, centred on `at`; the filled ones of a group carry its side's pattern.
void DrawShape(QPainter& p, int shape, const QColor& c, QPointF at, int side = 0) {
    switch (shape) {
    case kInitial:
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(c);
        p.drawEllipse(at, kInitialRadius, kInitialRadius);
        DrawSidePattern(p, side, at, kInitialRadius);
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
        DrawSidePattern(p, side, at, kJumpRadius * 0.75);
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

// What a row of the legend shows beside its text.
enum class Sample {
    Title,
    Heading,
    Side,
    Point,
    Player,
    Flight,
    ToHyperspace,
    Object,
    Target,
    Mothership,
    Note
};
// The sections a row belongs to: drawn always, when the mission has objects of its kind, or
// when references are shown.
enum class Section { Always, Objects, References };
struct LegendRow {
    Sample sample;
    int value; // the side, the waypoint's shape or the object symbol
    const char* text;
    Section section = Section::Always;
};
const LegendRow kLegendRows[] = {
    {Sample::Heading, 0, "Sides"},
    {Sample::Side, 0, nullptr}, // one row for each side of the side table
    {Sample::Heading, 0, "Waypoints"},
    {Sample::Point, kInitial, "Initial point"},
    {Sample::Point, kWaypoint, "1st to 3rd"},
    {Sample::Point, kAlternate, "Alternate"},
    {Sample::Point, kJump, "Hyperspace point"},
    {Sample::Player, 0, "Player's group"},
    {Sample::Flight, 0, "Flight order"},
    {Sample::ToHyperspace, 0, "To hyperspace"},
    {Sample::Heading, 0, "Objects", Section::Objects},
    {Sample::Object, static_cast<int>(ObjectSymbol::Mine), "Mine", Section::Objects},
    {Sample::Object, static_cast<int>(ObjectSymbol::Satellite), "Satellite, buoy, probe",
     Section::Objects},
    {Sample::Object, static_cast<int>(ObjectSymbol::Rock), "Asteroid, debris", Section::Objects},
    {Sample::Object, static_cast<int>(ObjectSymbol::Planet), "Planet", Section::Objects},
    {Sample::Object, static_cast<int>(ObjectSymbol::DeathStar), "Death Star", Section::Objects},
    {Sample::Object, static_cast<int>(ObjectSymbol::Unknown), "Other object", Section::Objects},
    {Sample::Heading, 0, "References", Section::References},
    {Sample::Target, 0, "Target", Section::References},
    {Sample::Mothership, 0, "Mothership", Section::References},
    {Sample::Note, 0, "1 unit = 0.625 km"},
};

bool Moves(const MapScene& s, int list, int group) {
    return s.dragged.valid() && s.dragged.list == list && s.dragged.group == group;
}

bool InLayer(const MapScene& s, MapLayer layer, int list, int group) {
    if (layer == MapLayer::All)
        return true;
    return Moves(s, list, group) == (layer == MapLayer::Moving);
}

bool Shown(const MapScene& s, int list, int side) {
    return s.filter.Shows(list, side);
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

MapPainter::MapPainter(const QFont& font) : font_(font), bold_(font) {
    bold_.setBold(true);
    const QFontMetricsF plain(font_), bold(bold_);
    double widest = plain.horizontalAdvance("Front view");
    const auto widen = [&](const QFontMetricsF& fm, const QString& text) {
        widest = std::max(widest, fm.horizontalAdvance(text));
    };
    for (int side = 0; side < tables::Side.size(); ++side)
        widen(plain, SideName(side));
    for (const LegendRow& row : kLegendRows)
        if (row.text)
            widen(row.sample == Sample::Heading ? bold : plain, row.text);
    widen(plain, "X right, Y up");
    legend_width_ = static_cast<int>(std::ceil(widest)) + kLegend.symbol_column + 2 * kLegend.pad;
}

QRectF MapPainter::MapArea(QSize size) const {
    const double top =
        heading_band_ && !heading_.isEmpty() ? std::ceil(QFontMetricsF(bold_).height() + 10) : 0;
    return QRectF(0, top, std::max(size.width() - LegendWidth(), 1),
                  std::max(size.height() - top, 1.0));
}

void MapPainter::SetHeading(const QString& title, const QString& date, bool band) {
    heading_ = title;
    heading_date_ = date;
    heading_band_ = band;
}

QRectF MapPainter::HeadingOverlay() const {
    if (heading_.isEmpty() || heading_band_)
        return {};
    const QFontMetricsF fm(bold_);
    return QRectF(area_.left() + 6, area_.top() + 6, fm.horizontalAdvance(heading_) + 12,
                  fm.height() + 8);
}

// The title on the left, the date on the right; over the map in a box like the scale bar's,
// or in a band of its own above it.
void MapPainter::PaintHeading(QPainter& p, QSize size) {
    heading_box_ = QRectF();
    if (heading_.isEmpty())
        return;
    const QFontMetricsF fm(bold_);
    if (heading_band_) {
        heading_box_ = QRectF(0, 0, size.width() - LegendWidth(), area_.top());
        p.fillRect(heading_box_, QColor(kBackground));
        p.setPen(QPen(QColor(kLegendRule), 1));
        p.drawLine(QPointF(0, heading_box_.bottom() - 0.5),
                   QPointF(heading_box_.right(), heading_box_.bottom() - 0.5));
    } else {
        heading_box_ = HeadingOverlay();
        p.fillRect(heading_box_, QColor(255, 255, 255, 215));
    }
    const double baseline = heading_box_.top() + (heading_band_ ? 5 : 4) + fm.ascent();
    p.setPen(QColor(kText));
    Text(p, QPointF(heading_box_.left() + 6, baseline), heading_, true);
    if (!heading_date_.isEmpty())
        Text(p, QPointF(heading_box_.right() - 8 - TextWidth(heading_date_), baseline),
             heading_date_, false);
}

// The camera's sums, with what stays the same over one picture worked out once: thousands of
// objects pass through here.
void MapPainter::Mapping::Set(const MapScene& scene) {
    mid = scene.camera.Area().center();
    centre = scene.camera.Centre();
    scale = scene.camera.Scale();
    right = scene.axes == MapAxes::Side ? &MapCoords::y : &MapCoords::x;
    up = scene.axes == MapAxes::Top ? &MapCoords::y : &MapCoords::z;
}

QPointF MapPainter::Screen(const MapScene&, const MapCoords& c) const {
    // As MapCamera::ToScreen of Project(c), term for term.
    const Mapping& m = mapping_;
    const QPointF at(m.mid.x() + (c.*m.right / 100.0 - m.centre.x()) * m.scale,
                     m.mid.y() - (c.*m.up / 100.0 - m.centre.y()) * m.scale);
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
        DrawShape(p, shape, colour, at, side);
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
        DrawShape(sp, shape, colour, {middle, middle}, side);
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
    mapping_.Set(scene);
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
        PaintHeading(p, size);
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
    ground_texts_.clear();
    const QRectF heading = HeadingOverlay();
    const auto number = [&](QPointF baseline, const QString& text, double w) {
        const QRectF box(baseline.x() - 1, baseline.y() - fm.ascent() - 1, w + 2, fm.height() + 2);
        if (box.intersects(heading))
            return; // the export's title stands there
        Text(p, baseline, text, false);
        ground_texts_.push_back(box);
    };
    const double band = fm.height() + 6; // the values along the bottom edge
    for (const Tick& t : columns) {
        const double w = fm.horizontalAdvance(t.text);
        if (t.at - w / 2 > area_.left() + 2 && t.at + w / 2 < area_.right() - 2)
            number(QPointF(t.at - w / 2, area_.bottom() - fm.descent() - 3), t.text, w);
    }
    for (const Tick& t : rows)
        if (t.at - fm.ascent() > area_.top() + 2 && t.at < area_.bottom() - band)
            number(QPointF(area_.left() + 4, t.at - 3), t.text, fm.horizontalAdvance(t.text));
}

void MapPainter::PaintReferences(QPainter& p, const MapScene& scene, MapLayer layer) {
    const auto& ships = scene.model->ships;
    for (std::size_t i = 0; i < ships.size(); ++i) {
        const ShipMark& m = ShipOf(scene, i);
        if (m.anchor < 0 || !Shown(scene, 1, m.side))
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
            if (to.anchor < 0 || !Shown(scene, 1, to.side))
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
        if (!InLayer(scene, layer, 2, objects[i].group) || !Shown(scene, 2, objects[i].side))
            continue;
        const ObjectMark& o = ObjectOf(scene, i);
        const QPointF at = Screen(scene, o.at);
        if (at.x() >= seen.left() && at.x() < seen.right() && at.y() >= seen.top() &&
            at.y() < seen.bottom())
            marks.push_back({at, kFirstObject + static_cast<int>(o.symbol), o.side});
    }
    if (!vector_)
        SortTopDown(seen.top(), static_cast<int>(seen.height()) + 1);
    for (const ObjectSpot& m : object_spots_)
        DrawMark(p, m.shape, m.side, m.at);
}

// Top to bottom, a pixel row at a time; marks in one row keep the model's order, the later one
// on top. Dealt out into their rows, which needs no comparison at all.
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
        dealt[ends[row(m)]++] = m;
    marks.swap(dealt);
}

// Every group's lines first, then every mark, so that no line crosses a mark.
void MapPainter::PaintShips(QPainter& p, const MapScene& scene, MapLayer layer) {
    const auto& ships = scene.model->ships;
    for (std::size_t i = 0; i < ships.size(); ++i) {
        if (!InLayer(scene, layer, 1, ships[i].group) || !Shown(scene, 1, ships[i].side))
            continue;
        const ShipMark& m = ShipOf(scene, i);
        PaintAlternateTies(p, scene, m);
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
    // The alternates lowest, the initial point on top; the player's group over every other.
    static constexpr int kOrder[] = {5, 4, 3, 2, 1, kJumpPoint, kInitialPoint};
    for (bool player : {false, true})
        for (std::size_t i = 0; i < ships.size(); ++i) {
            if (!InLayer(scene, layer, 1, ships[i].group) || !Shown(scene, 1, ships[i].side))
                continue;
            const ShipMark& m = ShipOf(scene, i);
            if (m.player != player)
                continue;
            for (int r : kOrder)
                if (m.used[r])
                    DrawMark(p, WaypointShape(r), m.side, Screen(scene, m.points[r]));
            if (m.player && m.anchor >= 0)
                DrawMark(p, kPlayer, m.side, Screen(scene, m.points[m.anchor]));
        }
}

// A thin dotted line from where the group starts to each alternate it uses, so that an
// alternate is seen to be its group's.
void MapPainter::PaintAlternateTies(QPainter& p, const MapScene& scene, const ShipMark& m) {
    if (m.anchor < 0)
        return;
    const QPointF from = Screen(scene, m.points[m.anchor]);
    QPen tie(SideColour(m.side), 1, Qt::DotLine, Qt::FlatCap);
    p.setPen(tie);
    p.setBrush(Qt::NoBrush);
    for (int r = kFirstAlternate; r < kJumpPoint; ++r)
        if (m.used[r] && r != m.anchor)
            p.drawLine(from, Screen(scene, m.points[r]));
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
    // The point the arrow keys move, one of the group's, wears a second ring.
    const MapPointRef& s = scene.selected;
    if (s.list == list && s.group == group && scene.model->Holds(s) && s.list == 1 &&
        InLayer(scene, layer, s.list, s.group)) {
        const ShipMark& m = ShipOf(scene, static_cast<std::size_t>(s.group - 1));
        const double radius =
            (s.waypoint == m.anchor && m.player ? kPlayerRing : Radius(WaypointShape(s.waypoint))) +
            6;
        p.setPen(QPen(QColor(kMark), 1));
        p.drawEllipse(Screen(scene, m.points[s.waypoint]), radius, radius);
    }
}

// Groups that share a point share one block of lines beside it. Marks, the numbers along the
// edges and the scale bar are booked first, so that no label covers them; then ShipGroups'
// blocks, each shown or folded into a neighbour's, then objects' where they find room, so
// that thousands of objects thin out instead of piling up.
void MapPainter::PaintLabels(QPainter& p, const MapScene& scene, MapLayer layer) {
    LabelSpace space(area_);
    BookOverlays(space, scene, layer);
    std::vector<LabelBlock> blocks;
    QHash<qint64, std::size_t> block_at;
    const auto add = [&](QPointF at, LabelEntry entry) {
        const auto cell = [](double v) {
            return static_cast<qint64>(std::floor(v / kLabelCluster));
        };
        const qint64 key = cell(at.x()) << 32 | static_cast<quint32>(cell(at.y()));
        auto found = block_at.constFind(key);
        if (found == block_at.constEnd()) {
            found = block_at.insert(key, blocks.size());
            blocks.push_back({at, entry.list == 1, {}});
        }
        blocks[*found].entries.push_back(std::move(entry));
    };
    const auto& ships = scene.model->ships;
    for (std::size_t i = 0; i < ships.size(); ++i) {
        const ShipMark& m = ShipOf(scene, i);
        if (m.anchor < 0 || !Shown(scene, 1, m.side) || !InLayer(scene, layer, 1, m.group))
            continue;
        const QPointF at = Screen(scene, m.points[m.anchor]);
        if (area_.contains(at)) // a point out of sight keeps its label out of sight too
            add(at, {1, m.group, m.label, m.number, m.player});
    }
    // Past a few hundred objects in view their names would only hide the flight paths; the
    // tooltips still name each one, and zooming in brings the names back.
    const auto& objects = scene.model->objects;
    if (ObjectsInView(scene) <= kObjectLabelLimit)
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const ObjectMark& o = ObjectOf(scene, i);
            if (!Shown(scene, 2, o.side) || !InLayer(scene, layer, 2, o.group))
                continue;
            const QPointF at = Screen(scene, o.at);
            if (area_.contains(at))
                add(at, {2, o.group, ObjectLabel(*scene.model, o), QString("Obj%1").arg(o.group),
                         false});
        }
    LabelMetrics metrics;
    metrics.width = [this](const QString& text, bool bold) {
        return bold ? QFontMetricsF(bold_).horizontalAdvance(text) : TextWidth(text);
    };
    metrics.line = QFontMetricsF(font_).height();
    metrics.gap = kLabelGap;
    metrics.max_lines = kLabelLines;
    std::vector<PlacedLabel> placed = PlaceLabels(blocks, space, metrics);
    for (const PlacedLabel& label : placed)
        DrawLabel(p, label);
    if (layer != MapLayer::Moving)
        labels_ = std::move(placed);
    if (layer == MapLayer::All)
        PaintHoverLabel(p, scene, space, metrics);
}

std::size_t MapPainter::ObjectsInView(const MapScene& scene) const {
    std::size_t in_view = 0;
    const auto& objects = scene.model->objects;
    for (std::size_t i = 0; i < objects.size() && in_view <= kObjectLabelLimit; ++i)
        in_view += Shown(scene, 2, objects[i].side) &&
                   area_.contains(Screen(scene, ObjectOf(scene, i).at));
    return in_view;
}

// What a label must leave visible: every mark, the grid's numbers, the scale bar and, while a
// point is dragged, the labels of the picture beneath.
void MapPainter::BookOverlays(LabelSpace& space, const MapScene& scene, MapLayer layer) {
    for (const QRectF& r : ground_texts_)
        space.Book(r, LabelSpace::kHard);
    space.Book(ScaleBarBox(scene), LabelSpace::kHard);
    space.Book(HeadingOverlay(), LabelSpace::kHard);
    if (layer == MapLayer::Moving)
        for (const PlacedLabel& label : labels_)
            space.Book(label.rect, LabelSpace::kHard);
    const auto book = [&](QPointF at, double radius, LabelSpace::Level level) {
        space.Book(QRectF(at - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius)), level);
    };
    for (std::size_t i = 0; i < scene.model->ships.size(); ++i) {
        const ShipMark& m = ShipOf(scene, i);
        if (!Shown(scene, 1, m.side))
            continue;
        for (int r = 0; r < kWaypointCount; ++r)
            if (m.used[r])
                book(Screen(scene, m.points[r]), Radius(WaypointShape(r)) + 1, LabelSpace::kHard);
        if (m.player && m.anchor >= 0)
            book(Screen(scene, m.points[m.anchor]), kPlayerRing + 1, LabelSpace::kHard);
    }
    // The objects as this picture drew them. Among thousands of them no label would find a
    // clear place; there a ShipGroup's label covers as few of their middles as it can.
    if (ObjectsInView(scene) <= kObjectLabelLimit) {
        for (const ObjectSpot& o : object_spots_)
            book(o.at, Radius(o.shape) + 1, LabelSpace::kHard);
    } else {
        for (const ObjectSpot& o : object_spots_)
            space.BookPoint(o.at, LabelSpace::kSoft);
    }
}

void MapPainter::DrawLabel(QPainter& p, const PlacedLabel& label) {
    const QFontMetricsF fm(font_);
    if (label.leader) {
        const QPointF end(std::clamp(label.anchor.x(), label.rect.left(), label.rect.right()),
                          std::clamp(label.anchor.y(), label.rect.top(), label.rect.bottom()));
        p.setPen(QPen(QColor(kMothership), 1));
        p.drawLine(label.anchor, end);
    }
    p.fillRect(label.rect, QColor(255, 255, 255, 215));
    p.setPen(QColor(kText));
    double y = label.rect.top() + 1 + fm.ascent();
    for (const auto& [text, bold] : label.lines) {
        Text(p, QPointF(label.rect.left() + 2, y), text, bold);
        y += fm.height();
    }
}

// The point under the pointer, when it is not the one its group's label stands beside, is
// named where it lies: an alternate shows whose it is.
void MapPainter::PaintHoverLabel(QPainter& p, const MapScene& scene, LabelSpace& space,
                                 const LabelMetrics& metrics) {
    const MapPointRef& h = scene.hovered;
    if (!scene.model->Holds(h) || h.list != 1 ||
        scene.model->ships[h.group - 1].anchor == h.waypoint)
        return;
    const QPointF at = Screen(scene, scene.model->At(h));
    LabelBlock block{at, false, {{1, h.group, PointTitle(*scene.model, h), {}, false}}};
    std::vector<PlacedLabel> placed = PlaceLabels({block}, space, metrics);
    if (placed.empty()) { // no clear place: it is asked for, so it goes over what is there
        PlacedLabel label;
        label.anchor = at;
        label.lines = {{block.entries.front().text, false}};
        const double w = metrics.width(label.lines.front().first, false) + 4;
        label.rect = QRectF(at.x() + kLabelGap, at.y() - metrics.line / 2 - 1, w, metrics.line + 2);
        if (label.rect.right() > area_.right())
            label.rect.moveRight(at.x() - kLabelGap);
        placed.push_back(label);
    }
    DrawLabel(p, placed.front());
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
    // Within the map, clear of the legend: to the left of the point near the right edge.
    if (box.right() > area_.right() - 2)
        box.moveRight(at.x() - kLabelGap);
    if (box.top() < area_.top() + 2)
        box.moveTop(at.y() + kLabelGap);
    box.moveLeft(std::max(box.left(), area_.left() + 2));
    readout_box_ = box;
    p.setPen(QPen(QColor(kMark), 1));
    p.setBrush(Qt::white);
    p.drawRect(box);
    p.drawText(box, Qt::AlignCenter, text);
}

// The scale bar's box: its height, and so what it leaves free above it, is the same at any zoom.
QRectF MapPainter::ScaleBarBox(const MapScene& scene) const {
    const double length =
        NiceStep(110 / (scene.camera.Scale() / kKmPerUnit)) * (scene.camera.Scale() / kKmPerUnit);
    const double h = QFontMetricsF(font_).height();
    const double right = area_.right() - 14, bottom = area_.bottom() - h - 12;
    return QRectF(right - length - 6, bottom - h - 8, length + 12, h + 14);
}

QRectF MapPainter::FitRoom(QSize size) const {
    const QRectF area = MapArea(size);
    const double h = QFontMetricsF(font_).height();
    const double below = std::max(kFitMargin, 2 * h + 20 + kFitGap); // above the scale bar
    return area.adjusted(kFitMargin, kFitMargin, -kFitMargin, -below);
}

// A bar of a round number of kilometres in the bottom right corner of the map.
void MapPainter::PaintScaleBar(QPainter& p, const MapScene& scene) {
    const double px_per_km = scene.camera.Scale() / kKmPerUnit;
    const double km = NiceStep(110 / px_per_km);
    const double length = km * px_per_km;
    const QFontMetricsF fm(font_);
    const QString text =
        QString("%1 km").arg(km < 1 ? QString::number(km, 'g', 3) : QString::number(km, 'f', 0));
    const QRectF back = scale_bar_ = ScaleBarBox(scene);
    const double right = back.right() - 6, bottom = back.bottom() - 6;
    p.fillRect(back, QColor(255, 255, 255, 215));
    p.setPen(QPen(QColor(kMark), 1.5, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(right - length, bottom), QPointF(right, bottom));
    p.drawLine(QPointF(right - length, bottom - 4), QPointF(right - length, bottom + 3));
    p.drawLine(QPointF(right, bottom - 4), QPointF(right, bottom + 3));
    p.setPen(QColor(kText));
    Text(p, QPointF(right - length / 2 - fm.horizontalAdvance(text) / 2, bottom - 5 - fm.descent()),
         text, false);
}

namespace {

bool RowShown(const LegendRow& row, const std::array<bool, kObjectSymbols>& present,
              bool references) {
    switch (row.section) {
    case Section::Objects:
        return row.sample == Sample::Heading
                   ? std::find(present.begin(), present.end(), true) != present.end()
                   : present[static_cast<std::size_t>(row.value)];
    case Section::References:
        return references;
    default:
        return true;
    }
}

std::array<bool, kObjectSymbols> SymbolsOf(const MapModel* model) {
    std::array<bool, kObjectSymbols> present{};
    if (model)
        for (const ObjectMark& o : model->objects)
            present[static_cast<std::size_t>(o.symbol)] = true;
    return present;
}

void DrawSample(QPainter& p, const LegendRow& row, QPointF at) {
    const QColor mark(kMark);
    const QPointF half(kLegend.sample_half, 0);
    switch (row.sample) {
    case Sample::Point:
        DrawShape(p, row.value, mark, at);
        break;
    case Sample::Player:
        DrawShape(p, kInitial, mark, at);
        DrawShape(p, kPlayer, mark, at);
        break;
    case Sample::Flight:
        p.setPen(QPen(mark, kLineWidth));
        p.drawLine(at - half, at + half);
        break;
    case Sample::ToHyperspace: {
        QPen dashed(mark, kLineWidth, Qt::CustomDashLine, Qt::FlatCap);
        dashed.setDashPattern({4, 3});
        p.setPen(dashed);
        p.drawLine(at - half, at + half);
        break;
    }
    case Sample::Object:
        DrawObjectSymbol(p, static_cast<ObjectSymbol>(row.value), mark, at);
        break;
    case Sample::Target:
        Arrow(p, at - QPointF(kLegend.arrow_back, 0), at + QPointF(kLegend.arrow_ahead, 0),
              QPen(mark, 1));
        break;
    case Sample::Mothership:
        Arrow(p, at - QPointF(kLegend.arrow_back, 0), at + QPointF(kLegend.arrow_ahead, 0),
              QPen(QColor(kMothership), 1, Qt::DotLine));
        break;
    default:
        break;
    }
}

} // namespace

int MapPainter::LegendHeight(const MapModel& model, bool references) const {
    const double line = QFontMetricsF(font_).height() + kLegend.line_gap;
    const std::array<bool, kObjectSymbols> present = SymbolsOf(&model);
    double height = 2 * kLegend.pad + 2 * line; // the view's title and axes
    for (const LegendRow& row : kLegendRows) {
        if (!RowShown(row, present, references))
            continue;
        const int rows = row.sample == Sample::Side ? tables::Side.size() : 1;
        height += rows * line;
        if (row.sample == Sample::Heading || row.sample == Sample::Note)
            height += kLegend.section_gap;
    }
    return static_cast<int>(std::ceil(height + 2 * line));
}

// On the screen the legend is drawn once into a picture of its strip and copied from then on,
// until what it shows changes; SVG, PDF and paper get it drawn.
void MapPainter::PaintLegend(QPainter& p, const MapScene& scene, QSize size) {
    if (!legend_shown_)
        return;
    const std::array<bool, kObjectSymbols> present = SymbolsOf(scene.model);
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
    const double line = fm.height() + kLegend.line_gap;
    const double text_x = strip.left() + kLegend.pad + kLegend.symbol_column;
    const double symbol_x = strip.left() + kLegend.pad + kLegend.symbol_column / 2.0;
    double y = kLegend.pad;
    const auto text = [&](const QString& t, bool bold, bool indent) {
        p.setPen(QColor(kText));
        Text(p, QPointF(indent ? text_x : strip.left() + kLegend.pad, y + fm.ascent()), t, bold);
        y += line;
    };
    text(ViewName(axes), true, false);
    text(ViewAxes(axes), false, false);
    for (const LegendRow& row : kLegendRows) {
        if (!RowShown(row, present, references))
            continue;
        if (row.sample == Sample::Heading || row.sample == Sample::Note) {
            y += kLegend.section_gap;
            text(row.text, row.sample == Sample::Heading, false);
            continue;
        }
        if (row.sample == Sample::Side) {
            for (int side = 0; side < tables::Side.size(); ++side) {
                DrawShape(p, kInitial, SideColour(side), QPointF(symbol_x, y + line / 2 - 2), side);
                text(SideName(side), false, true);
            }
            continue;
        }
        DrawSample(p, row, QPointF(symbol_x, y + line / 2 - 2));
        text(row.text, false, true);
    }
}

} // namespace velnok
