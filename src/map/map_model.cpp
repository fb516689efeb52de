/*
 * Turns the mission state into a snapshot of marks for drawing, and converts between stored
 * coordinates and the two axes of a view. MapModel::Of copies the groups in order, so group n sits
 * at index n - 1, which the lookups by MapPointRef depend on. Project leads from stored hundredths
 * to shown units; WithShown and Nudged lead back through StoredCoordinate, which does the rounding
 * and limiting. The texts for points are built from the labels prepared in the snapshot.
 */
#include "map/map_model.h"

#include "mission/app_state.h"
#include "mission/group_texts.h"
#include "mission/numbers.h"
#include "mission/ship_fields.h"

#include <QByteArray>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace velnok {

const char* ViewName(MapAxes axes) {
    switch (axes) {
    case MapAxes::Front:
        return "Front view";
    case MapAxes::Side:
        return "Side view";
    default:
        return "Top view";
    }
}

namespace {

QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// A stored 0-based group reference as a group number of this mission, 0 when it names none.
int Referenced(std::int16_t stored, int ship_count) {
    // The sum is an int, so even 32767 does not overflow. In a mission of 5 groups a stored 4
    // gives group 5, while -1 and 5 both give 0.
    const int n = stored + 1;
    return n >= 1 && n <= ship_count ? n : 0;
}

ShipMark ShipMarkOf(int n, const ShipGroup& g, int ship_count) {
    ShipMark m;
    m.group = n;
    m.side = g.side;
    m.player = g.player_craft > 0;
    for (int r = 0; r < kWaypointCount; ++r) {
        m.points[r] = {g.waypoint_x[r], g.waypoint_y[r], g.waypoint_z[r]};
        m.used[r] = g.waypoint_used[r] != 0;
    }
    // The label stays where the group starts; a group without an initial point starts at the
    // first point it uses.
    for (int r = 0; r < kWaypointCount && m.anchor < 0; ++r)
        if (m.used[r])
            m.anchor = r;
    m.number = QString("Gp%1").arg(n);
    // One arg() call with three texts fills them in a single pass, so a "%1" inside a name is not
    // replaced. Trimming drops the space left by an empty name.
    m.label = QString("%1 %2 %3")
                  .arg(m.number, Latin1(CraftTypeName(g)), QString::fromLatin1(DisplayName(g)))
                  .trimmed();
    m.mothership = Referenced(g.mothership, ship_count);
    m.primary = Referenced(g.primary_target, ship_count);
    m.secondary = Referenced(g.secondary_target, ship_count);
    return m;
}

QString ObjectLabelOf(const ObjectGroup& o) {
    QString label = Latin1(ObjectTypeName(o));
    // Both %1 marks take the same count, so 3 gives "(3 x 3)".
    if (IsMineType(o.object_type))
        label += QString(" (%1 x %1)").arg(o.object_count);
    return label;
}

void Widen(QPointF p, QPointF& low, QPointF& high) {
    low = {std::min(low.x(), p.x()), std::min(low.y(), p.y())};
    high = {std::max(high.x(), p.x()), std::max(high.y(), p.y())};
}

} // namespace

MapModel MapModel::Of(const AppState& st) {
    MapModel model;
    // The stored count is limited to the array's range before it is used as a loop bound; a
    // negative one gives no groups.
    const int ships = std::clamp<int>(st.ShipCount, 0, st.ShipGroups.upper());
    model.ships.reserve(static_cast<std::size_t>(ships));
    for (int n = 1; n <= ships; ++n)
        model.ships.push_back(ShipMarkOf(n, st.ShipGroups[n], ships));

    const int objects = std::clamp<int>(st.ObjectCount, 0, st.ObjectGroups.upper());
    model.objects.reserve(static_cast<std::size_t>(objects));
    // Object labels repeat a few texts: each is made once, keyed by what it shows.
    QHash<std::uint32_t, int> label_of;
    for (int n = 1; n <= objects; ++n) {
        const ObjectGroup& o = st.ObjectGroups[n];
        const bool mine = IsMineType(o.object_type);
        // The type fills the upper 16 bits and a mine's count the lower: type 18 with count 3
        // gives 1179651. Other types use 0 there, so groups differing only in count share a label.
        // The casts to unsigned keep a negative count from spreading into the type's bits.
        const std::uint32_t key = static_cast<std::uint16_t>(o.object_type) << 16 |
                                  (mine ? static_cast<std::uint16_t>(o.object_count) : 0);
        auto found = label_of.constFind(key);
        if (found == label_of.constEnd()) {
            // The size before push_back is the index the new label will get, so the two steps must
            // stay in this order.
            found = label_of.insert(key, static_cast<int>(model.object_labels.size()));
            model.object_labels.push_back(ObjectLabelOf(o));
        }
        model.objects.push_back(
            {n, o.side, {o.x, o.y, o.z}, SymbolOf(o.object_type), *found, o.designation});
    }
    return model;
}

bool MapModel::Holds(const MapPointRef& p) const {
    // The ranges are tested before `used` is indexed. A waypoint that exists but is not used is
    // not held.
    if (p.list == 1)
        return p.group >= 1 && p.group <= static_cast<int>(ships.size()) && p.waypoint >= 0 &&
               p.waypoint < kWaypointCount && ships[p.group - 1].used[p.waypoint];
    if (p.list == 2)
        return p.group >= 1 && p.group <= static_cast<int>(objects.size());
    return false;
}

// Indexes without a check and treats any list other than 1 as objects, so Holds must be true
// first.
MapCoords MapModel::At(const MapPointRef& p) const {
    return p.list == 1 ? ships[p.group - 1].points[p.waypoint] : objects[p.group - 1].at;
}

bool MapModel::Empty() const {
    // The anchor is -1 exactly when a ShipGroup uses no waypoint, and such a group has no point to
    // draw.
    return objects.empty() && std::none_of(ships.begin(), ships.end(),
                                           [](const ShipMark& m) { return m.anchor >= 0; });
}

void MapModel::Bounds(MapAxes axes, QPointF& low, QPointF& high) const {
    // The bounds start inside out, so the first point sets both corners. Stored values divided by
    // 100 stay within about 328, far inside these limits.
    low = {1e9, 1e9};
    high = {-1e9, -1e9};
    for (const ShipMark& m : ships)
        for (int r = 0; r < kWaypointCount; ++r)
            if (m.used[r])
                Widen(Project(m.points[r], axes), low, high);
    for (const ObjectMark& o : objects)
        Widen(Project(o.at, axes), low, high);
    // Still inside out means no point was found; both corners then become the origin.
    if (low.x() > high.x())
        low = high = {0, 0};
}

QPointF Project(const MapCoords& c, MapAxes axes) {
    switch (axes) {
    case MapAxes::Front:
        return {c.x / 100.0, c.z / 100.0};
    case MapAxes::Side:
        return {c.y / 100.0, c.z / 100.0};
    default:
        return {c.x / 100.0, c.y / 100.0};
    }
}

MapCoords WithShown(MapCoords c, MapAxes axes, QPointF shown) {
    const std::int16_t right = StoredCoordinate(shown.x());
    const std::int16_t up = StoredCoordinate(shown.y());
    switch (axes) {
    case MapAxes::Front:
        c.x = right;
        c.z = up;
        break;
    case MapAxes::Side:
        c.y = right;
        c.z = up;
        break;
    default:
        c.x = right;
        c.y = up;
    }
    return c;
}

MapCoords Nudged(MapCoords c, MapAxes axes, int right, int up) {
    // The pointers refer to the by-value copy `c`, so writing through them changes the returned
    // position and not the caller's.
    std::int16_t* axis[2] = {&c.x, &c.y};
    if (axes == MapAxes::Front)
        axis[1] = &c.z;
    else if (axes == MapAxes::Side)
        axis[0] = &c.y, axis[1] = &c.z;
    const int by[2] = {right, up};
    for (int a = 0; a < 2; ++a) {
        // An axis that does not move is skipped, or rounding and limiting could change its stored
        // value.
        if (by[a] == 0)
            continue;
        const std::int16_t was = *axis[a];
        const std::int16_t now = StoredCoordinate((was + by[a]) / 100.0);
        // Accepts a step only in the direction asked for. With a limit of 299.99, a stored 30500
        // nudged by +1 would become 29999, a change of -501, and is left alone; nudged by -1 it
        // also becomes 29999, which is accepted.
        if ((now - was) * by[a] > 0)
            *axis[a] = now;
    }
    return c;
}

// Through the text a user would type, so that the map rounds exactly as the dialogs do.
std::int16_t StoredCoordinate(double shown) {
    // A NaN would pass through std::clamp unchanged, so it is caught here along with the
    // infinities.
    if (!std::isfinite(shown))
        return 0;
    // Fixed notation avoids an exponent in the text, and the wide clamp keeps it short; the real
    // limit is applied after parsing. `typed` must outlive the view taken of it.
    const QByteArray typed = QByteArray::number(std::clamp(shown, -1e6, 1e6), 'f', 6);
    const BoxValue value = BoxValue::Of(std::string_view(typed.constData(), typed.size()));
    return static_cast<std::int16_t>(
        std::clamp<long>(value.Hundredths(), -kCoordinateLimit, kCoordinateLimit));
}

bool IsMineType(std::int16_t object_type) {
    return object_type >= 18 && object_type <= 21;
}

// The ranges do not overlap; a type in none of them, such as 25 or 50, is Unknown.
ObjectSymbol SymbolOf(std::int16_t object_type) {
    if (IsMineType(object_type))
        return ObjectSymbol::Mine;
    if (object_type >= 22 && object_type <= 24)
        return ObjectSymbol::Satellite;
    if (object_type >= 26 && object_type <= 33)
        return ObjectSymbol::Rock;
    if (object_type >= 34 && object_type <= 48)
        return ObjectSymbol::Planet;
    if (object_type == 49)
        return ObjectSymbol::DeathStar;
    return ObjectSymbol::Unknown;
}

QString ObjectLabel(const MapModel& model, const ObjectMark& o) {
    // A designation that fills all 16 characters has no terminating zero; the search then stops at
    // the end of the array.
    const auto end = std::find(o.designation.begin(), o.designation.end(), '\0');
    const std::string_view name(o.designation.data(),
                                static_cast<std::size_t>(end - o.designation.begin()));
    return QString("Obj%1 %2 %3")
        .arg(o.group)
        .arg(model.object_labels[static_cast<std::size_t>(o.label)], Latin1(name))
        .trimmed();
}

QString PointTitle(const MapModel& model, const MapPointRef& p) {
    // This test guards the indexing below, so a stale or empty reference gives an empty text.
    if (!model.Holds(p))
        return {};
    if (p.list == 1)
        return model.ships[p.group - 1].label + ", " + Latin1(kWaypointNames[p.waypoint]);
    return ObjectLabel(model, model.objects[p.group - 1]);
}

QString CoordinatesText(const MapCoords& c) {
    return QString("X %1  Y %2  Z %3")
        .arg(QString::fromStdString(CoordinateText(c.x)),
             QString::fromStdString(CoordinateText(c.y)),
             QString::fromStdString(CoordinateText(c.z)));
}

} // namespace velnok
