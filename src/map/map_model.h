#pragma once
// What the map shows of a mission: the used waypoints of every ShipGroup, every ObjectGroup and
// the references between ShipGroups, with positions in the stored hundredths of the mission.

#include <QPointF>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace velnok {

struct AppState;

// The three views; each shows two axes, the first to the right and the second up.
enum class MapAxes { Top, Front, Side };
// "Top view", "Front view", "Side view".
const char* ViewName(MapAxes axes);

// A position as the mission stores it, in hundredths of the unit the dialogs show.
struct MapCoords {
    std::int16_t x = 0, y = 0, z = 0;
    bool operator==(const MapCoords&) const = default;
};

// A point the user can pick: a waypoint of a ShipGroup or the position of an ObjectGroup.
struct MapPointRef {
    int list = 0;     // 1: ShipGroup, 2: ObjectGroup, 0: none
    int group = 0;    // counted from 1
    int waypoint = 0; // 0 to 6 for a ShipGroup (the ship dialog's rows)
    bool valid() const { return list != 0; }
    bool operator==(const MapPointRef&) const = default;
};

enum MapWaypoint { kInitialPoint = 0, kFirstAlternate = 4, kJumpPoint = 6, kWaypointCount = 7 };

// How an ObjectGroup is drawn, by the family of its type.
enum class ObjectSymbol { Mine, Satellite, Rock, Planet, DeathStar, Unknown };
inline constexpr int kObjectSymbols = 6;

struct ShipMark {
    int group = 0;
    int side = 0;
    bool player = false;
    std::array<MapCoords, kWaypointCount> points{};
    std::array<bool, kWaypointCount> used{};
    int anchor = -1; // the waypoint that carries the label and the references; -1 if none is used
    QString label;   // "Gp3 X-W Red"
    QString number;  // "Gp3", what a crowded label shortens it to
    // Referenced ShipGroups, counted from 1; 0 for none or a number outside the mission.
    int mothership = 0, primary = 0, secondary = 0;
};

struct ObjectMark {
    int group = 0;
    int side = 0;
    MapCoords at;
    ObjectSymbol symbol = ObjectSymbol::Unknown;
    int label = 0; // index into MapModel::object_labels
    std::array<char, 16> designation{};
};

struct MapModel {
    std::vector<ShipMark> ships;     // ShipGroup n at n - 1
    std::vector<ObjectMark> objects; // ObjectGroup n at n - 1
    // The distinct object types as labels show them ("Mine 1 (3 x 3)", "Asteroid 2"); many
    // groups share one.
    std::vector<QString> object_labels;

    static MapModel Of(const AppState& st);

    bool Holds(const MapPointRef& p) const;
    MapCoords At(const MapPointRef& p) const; // only for a point the model holds
    // Whether anything is drawn at all, and the bounds of it in the shown units of `axes`.
    bool Empty() const;
    void Bounds(MapAxes axes, QPointF& low, QPointF& high) const;
};

// The shown coordinates (stored / 100) of `c` in the plane of `axes`: to the right, up.
QPointF Project(const MapCoords& c, MapAxes axes);
// `c` with the two axes of `axes` moved to `shown`, each rounded and limited as a coordinate
// typed into the ship dialog is; the third axis stays as it was.
MapCoords WithShown(MapCoords c, MapAxes axes, QPointF shown);
// `c` moved by `right` and `up` hundredths in the plane of `axes`. Only the axis that moves
// changes, rounded and limited as the dialogs do; a move that the limit would turn the other
// way (a stored value beyond the limit) leaves it as it was.
MapCoords Nudged(MapCoords c, MapAxes axes, int right, int up);
// A shown coordinate as it is stored: rounded to hundredths, kept within -299.99 .. 299.99.
std::int16_t StoredCoordinate(double shown);

ObjectSymbol SymbolOf(std::int16_t object_type);
bool IsMineType(std::int16_t object_type);

// "Obj3 ComSat Relay": an object as its label names it, the designation last.
QString ObjectLabel(const MapModel& model, const ObjectMark& o);
// "Gp3 X-W Red, Initial" or "Obj2 Mine 1 (3 x 3)": a point as tooltips and the status line
// name it.
QString PointTitle(const MapModel& model, const MapPointRef& p);
// "X 12.34  Y -5.00  Z 0.00", each as the dialogs show it.
QString CoordinatesText(const MapCoords& c);

} // namespace velnok
