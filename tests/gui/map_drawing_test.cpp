// The map's picture, pixel by pixel: after Home every mark lies where its coordinates put it
// in each of the three views, in the colour of its side, with its label beside it; lines join
// the waypoints in flight order; alternates not in use are not drawn; groups in one place
// share a readable block of labels.

#include "map/map_model.h"
#include "map/map_style.h"
#include "map/map_view.h"
#include "mission/app_state.h"
#include "mission/xwi_file.h"
#include "support/map_fixture.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace velnok {
namespace {

using map_style::SideColour;
using testing::Centroid;
using testing::CountColour;
using testing::Distance;
using testing::SetWaypoint;
using testing::Word;

const char* SideName(int side) {
    const char* const names[] = {"Default", "Alliance", "Imperial", "Neutral"};
    return names[side];
}

constexpr QSize kViewSize(760, 520);

class MapDrawing : public ::testing::Test {
protected:
    AppState st;
    MapView view;

    void SetUp() override {
        view.resize(kViewSize);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    void Show(MapAxes axes) {
        view.SetModel(MapModel::Of(st));
        view.SetAxes(axes);
        view.FitAll();
    }
    QImage Picture() { return view.grab().toImage(); }

    // Where Home puts a shown point: the box of all points, at least 20 units each way, in
    // the map area left of the legend, 48 pixels from its edges and clear of the scale bar
    // along the bottom.
    QPointF Expected(QPointF p, QPointF low, QPointF high) const {
        const QRectF room = view.Painter().FitRoom(view.size());
        EXPECT_NEAR(room.left(), 48, 0.01);
        EXPECT_NEAR(room.top(), 48, 0.01);
        EXPECT_NEAR(room.right(), view.width() - view.Painter().LegendWidth() - 48, 0.01);
        EXPECT_LE(room.bottom(), view.height() - 48);
        const double span_x = std::max(high.x() - low.x(), 20.0);
        const double span_y = std::max(high.y() - low.y(), 20.0);
        const double scale = std::min(room.width() / span_x, room.height() / span_y);
        const QPointF mid = (low + high) / 2;
        return {room.center().x() + (p.x() - mid.x()) * scale,
                room.center().y() - (p.y() - mid.y()) * scale};
    }
};

// The two coordinates a view shows of (x, y, z), in shown units.
QPointF InView(MapAxes axes, double x, double y, double z) {
    switch (axes) {
    case MapAxes::Front:
        return {x, z};
    case MapAxes::Side:
        return {y, z};
    default:
        return {x, y};
    }
}

// One mark of each kind, each alone in its group so that no line runs near it.
enum class Middle { Filled, Hollow, Crossed };
struct Mark {
    int waypoint; // -1: an ObjectGroup
    int side;
    double x, y, z;
    Middle middle;
};
// The mine field lies farthest right in every view, so that each group's label has room on
// the right of its point.
const Mark kMarks[] = {
    {0, 1, -60, 40, 10, Middle::Filled},     // the initial point, Alliance
    {2, 2, 50, -30, -40, Middle::Filled},    // the 2nd waypoint, Imperial
    {5, 3, 10, 60, 50, Middle::Hollow},      // the 2nd alternate, Neutral
    {6, 0, -20, -50, -60, Middle::Filled},   // the hyperspace point, Default
    {-1, 3, 150, 150, 150, Middle::Crossed}, // a mine field, Neutral
};

void OneMarkEach(AppState& st) {
    st.ShipCount = 4;
    st.ShipGroups.Recreate(4);
    st.ObjectCount = 1;
    st.ObjectGroups.Recreate(1);
    InitObjectGroup(st, 1);
    for (int n = 1; n <= 5; ++n) {
        const Mark& m = kMarks[n - 1];
        const int x = static_cast<int>(m.x * 100), y = static_cast<int>(m.y * 100),
                  z = static_cast<int>(m.z * 100);
        if (m.waypoint < 0) {
            ObjectGroup& o = st.ObjectGroups[1];
            o.x = Word(x);
            o.y = Word(y);
            o.z = Word(z);
            o.side = Word(m.side);
            continue;
        }
        InitShipGroup(st, n);
        ShipGroup& g = st.ShipGroups[n];
        g.waypoint_used = {};
        SetWaypoint(g, m.waypoint, x, y, z);
        g.side = Word(m.side);
    }
}

TEST_F(MapDrawing, EveryMarkLiesWhereItsCoordinatesPutItInEachView) {
    OneMarkEach(st);
    for (MapAxes axes : {MapAxes::Top, MapAxes::Front, MapAxes::Side}) {
        const std::string name = "view " + std::to_string(static_cast<int>(axes));
        Show(axes);
        const QImage image = Picture();
        QPointF low(1e9, 1e9), high(-1e9, -1e9);
        for (const Mark& m : kMarks) {
            const QPointF p = InView(axes, m.x, m.y, m.z);
            low = {std::min(low.x(), p.x()), std::min(low.y(), p.y())};
            high = {std::max(high.x(), p.x()), std::max(high.y(), p.y())};
        }
        for (const Mark& m : kMarks) {
            const QPointF at = Expected(InView(axes, m.x, m.y, m.z), low, high);
            const QColor colour = SideColour(m.side);
            // The pixels of the side's colour around the point have their middle on it.
            const auto middle = Centroid(image, at, colour, 10);
            ASSERT_TRUE(middle.has_value()) << name << " waypoint " << m.waypoint;
            EXPECT_LE(Distance(*middle, at), 1.0)
                << name << " waypoint " << m.waypoint << " at " << middle->x() << "," << middle->y()
                << " not " << at.x() << "," << at.y();
            const QRgb centre = image.pixel(static_cast<int>(at.x()), static_cast<int>(at.y()));
            if (m.middle == Middle::Filled) {
                EXPECT_EQ(centre & 0xFFFFFF, colour.rgb() & 0xFFFFFF)
                    << name << " waypoint " << m.waypoint << ": not filled with its side";
            } else if (m.middle == Middle::Hollow) {
                EXPECT_FALSE(testing::SameColour(centre, colour, 60))
                    << name << " waypoint " << m.waypoint << ": not hollow";
            }
        }
    }
}

TEST_F(MapDrawing, EachGroupIsLabelledBesideTheFirstPointItUses) {
    OneMarkEach(st);
    SetFieldText(st.ShipGroups[2].designation, "Red");
    for (MapAxes axes : {MapAxes::Top, MapAxes::Front, MapAxes::Side}) {
        Show(axes);
        const QImage image = Picture();
        const auto& labels = view.Painter().Labels();
        for (int n = 1; n <= 4; ++n) {
            const Mark& m = kMarks[n - 1];
            const auto label = std::find_if(labels.begin(), labels.end(), [n](const auto& l) {
                return l.list == 1 && l.group == n;
            });
            ASSERT_NE(label, labels.end()) << "no label for Gp" << n;
            const QPointF at = view.ToScreen({Word(m.x * 100), Word(m.y * 100), Word(m.z * 100)});
            EXPECT_NEAR(label->rect.left(), at.x() + map_style::kLabelGap, 1.0) << "Gp" << n;
            EXPECT_NEAR(label->rect.center().y(), at.y(), 1.0) << "Gp" << n;
            // Its text is there to read, in the label's dark colour, and nowhere left of it.
            const QRect box = label->rect.toAlignedRect();
            EXPECT_GT(CountColour(image, box, QColor(map_style::kText), 40), 20) << "Gp" << n;
            EXPECT_EQ(CountColour(image, box.translated(-box.width() - 2 * map_style::kLabelGap, 0),
                                  QColor(map_style::kText), 40),
                      0)
                << "Gp" << n;
        }
    }
    EXPECT_EQ(view.Model().ships[1].label, "Gp2 X-W Red");
}

// One group: initial, 1st and 2nd in use and the hyperspace point; the 3rd and the alternates
// are not used, but hold places of their own.
void OnePath(AppState& st) {
    st.ShipCount = 1;
    st.ShipGroups.Recreate(1);
    InitShipGroup(st, 1);
    ShipGroup& g = st.ShipGroups[1];
    g.side = 1;
    SetWaypoint(g, 0, -5000, 0, 0);
    SetWaypoint(g, 1, 0, 3000, 0);
    SetWaypoint(g, 2, 5000, 0, 0);
    SetWaypoint(g, 3, 2500, -1500, 0, false);
    SetWaypoint(g, 4, 0, -3000, 0, false);
    SetWaypoint(g, 5, -3000, -3000, 0, false);
    SetWaypoint(g, 6, 5000, -4000, 0);
}

// The pixel of `colour` nearest to the line from a to b, looked for around the points a
// quarter, half and three quarters of the way: the middle of each lies within a pixel of the
// line.
void ExpectLine(const QImage& image, QPointF a, QPointF b, QColor colour, const char* what) {
    const QPointF d = (b - a) / Distance(a, b);
    const QPointF across(-d.y(), d.x());
    for (double t : {0.25, 0.5, 0.75}) {
        const QPointF on = a + (b - a) * t;
        double nearest = 1e9;
        for (int y = static_cast<int>(on.y()) - 4; y <= static_cast<int>(on.y()) + 4; ++y)
            for (int x = static_cast<int>(on.x()) - 4; x <= static_cast<int>(on.x()) + 4; ++x)
                if (testing::SameColour(image.pixel(x, y), colour, 40)) {
                    const QPointF off = QPointF(x + 0.5, y + 0.5) - on;
                    nearest =
                        std::min(nearest, std::abs(off.x() * across.x() + off.y() * across.y()));
                }
        EXPECT_LE(nearest, 1.0) << what << " at " << t;
    }
}

TEST_F(MapDrawing, LinesJoinTheWaypointsInFlightOrderAndDashedToHyperspace) {
    OnePath(st);
    Show(MapAxes::Top);
    const QImage image = Picture();
    const ShipGroup& g = st.ShipGroups[1];
    const auto at = [&](int r) {
        return view.ToScreen({g.waypoint_x[r], g.waypoint_y[r], g.waypoint_z[r]});
    };
    const QColor blue = SideColour(1);
    ExpectLine(image, at(0), at(1), blue, "initial to 1st");
    ExpectLine(image, at(1), at(2), blue, "1st to 2nd");
    // No line from the initial point straight to the 2nd.
    const QPointF skipped = (at(0) + at(2)) / 2;
    EXPECT_EQ(CountColour(image, QRect(skipped.toPoint() - QPoint(3, 3), QSize(7, 7)), blue, 60),
              0);

    // From the 2nd, the last point in flight order, a dashed line to the hyperspace point.
    int on = 0, off = 0;
    const QPointF from = at(2), to = at(6);
    for (double t = 0.1; t <= 0.9; t += 0.01) {
        const QPoint p = (from + (to - from) * t).toPoint();
        (testing::SameColour(image.pixel(p), blue, 60) ? on : off)++;
    }
    EXPECT_GT(on, 20) << "the line to the hyperspace point is missing";
    EXPECT_GT(off, 10) << "the line to the hyperspace point is not dashed";
}

TEST_F(MapDrawing, WaypointsNotInUseAreNotDrawnUntilTheyAre) {
    OnePath(st);
    Show(MapAxes::Top);
    const ShipGroup& g = st.ShipGroups[1];
    const QColor blue = SideColour(1);
    const auto around = [&](int r) {
        const QPointF p = view.ToScreen({g.waypoint_x[r], g.waypoint_y[r], g.waypoint_z[r]});
        return QRect(p.toPoint() - QPoint(7, 7), QSize(15, 15));
    };
    for (int r : {3, 4, 5})
        EXPECT_EQ(CountColour(Picture(), around(r), blue, 60), 0) << r;

    st.ShipGroups[1].waypoint_used[4] = 1;
    view.SetModel(MapModel::Of(st));
    const QImage image = Picture();
    EXPECT_GT(CountColour(image, around(4), blue, 60), 10) << "the 1st alternate, now in use";
    EXPECT_EQ(CountColour(image, around(5), blue, 60), 0);
}

TEST_F(MapDrawing, SidesHaveTheirOwnColoursReadableForColourBlindUsers) {
    // Every pair of side colours stays apart in lightness or in the blue-yellow axis that
    // red-green colour blindness keeps, and none is pale enough to vanish on white.
    for (int a = 0; a < 4; ++a) {
        const QColor ca = SideColour(a);
        EXPECT_LT(ca.lightness(), 200) << a;
        for (int b = a + 1; b < 4; ++b) {
            const QColor cb = SideColour(b);
            const int lightness = std::abs(ca.lightness() - cb.lightness());
            const int blue_yellow = std::abs((ca.blue() - (ca.red() + ca.green()) / 2) -
                                             (cb.blue() - (cb.red() + cb.green()) / 2));
            EXPECT_TRUE(lightness >= 25 || blue_yellow >= 60) << a << " and " << b;
        }
    }
    EXPECT_EQ(SideColour(7).rgb(), QColor(map_style::kUnknownSide).rgb());
}

TEST_F(MapDrawing, AMissionWithEveryPointAtTheOriginShowsTwentyUnitsAroundIt) {
    st.MissionFileName = "Untitled.XWI";
    st.ShipCount = 1;
    InitShipGroup(st, 1);
    Show(MapAxes::Top);
    const MapCamera& camera = view.Camera();
    const QRectF room = view.Painter().FitRoom(view.size());
    EXPECT_NEAR(view.ToScreen({}).x(), room.center().x(), 0.01);
    EXPECT_NEAR(view.ToScreen({}).y(), room.center().y(), 0.01);
    const double shown = std::min(room.width(), room.height()) / camera.Scale();
    EXPECT_GE(shown, 20.0);
    EXPECT_LE(shown, 40.0);
    const auto middle = Centroid(Picture(), room.center(), SideColour(0), 4);
    ASSERT_TRUE(middle.has_value());
    EXPECT_LE(Distance(*middle, room.center()), 1.0);
}

// Sixteen groups with names of 16 capitals: ten in one place, six in another close by.
void Crowd(AppState& st) {
    st.ShipCount = 16;
    st.ShipGroups.Recreate(16);
    for (int n = 1; n <= 16; ++n) {
        InitShipGroup(st, n);
        ShipGroup& g = st.ShipGroups[n];
        SetFieldText(g.designation, "WWWWWWWWWWWWWWWW");
        g.waypoint_used = {};
        SetWaypoint(g, 0, n <= 10 ? 0 : 300, n <= 10 ? 0 : 150, 0);
        SetWaypoint(g, 1, 6000, 4000, 0);
        SetWaypoint(g, 6, -6000, -4000, 0);
    }
}

TEST_F(MapDrawing, GroupsInOnePlaceShareOneBlockAndNoBlocksOverlap) {
    Crowd(st);
    Show(MapAxes::Top);
    (void)Picture();
    const auto& labels = view.Painter().Labels();
    ASSERT_EQ(labels.size(), 2u);
    const auto ten =
        std::find_if(labels.begin(), labels.end(), [](const auto& l) { return l.groups == 10; });
    const auto six =
        std::find_if(labels.begin(), labels.end(), [](const auto& l) { return l.groups == 6; });
    ASSERT_NE(ten, labels.end());
    ASSERT_NE(six, labels.end());
    EXPECT_FALSE(ten->rect.intersects(six->rect));
    // Six lines at most: five names and "+5 more".
    const double line = QFontMetricsF(view.font()).height();
    EXPECT_NEAR(ten->rect.height(), 6 * line + 2, 0.5);
    EXPECT_NEAR(six->rect.height(), 6 * line + 2, 0.5);
    for (const auto& l : labels)
        EXPECT_TRUE(view.Painter().MapArea(view.size()).contains(l.rect)) << "a label is cut off";
}

TEST_F(MapDrawing, SixteenLongNamesCloseTogetherAreEachNamedWithoutOverlapping) {
    st.ShipCount = 16;
    st.ShipGroups.Recreate(16);
    for (int n = 1; n <= 16; ++n) {
        InitShipGroup(st, n);
        ShipGroup& g = st.ShipGroups[n];
        SetFieldText(g.designation, "MMMMMMMMMMMMMMMM");
        g.waypoint_used = {};
        SetWaypoint(g, 0, n * 300, n * 150, 0);
    }
    Show(MapAxes::Top);
    const QImage image = Picture();
    const auto& labels = view.Painter().Labels();
    ASSERT_EQ(labels.size(), 16u);
    const QRectF area = view.Painter().MapArea(view.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_TRUE(area.contains(labels[i].rect)) << "Gp" << labels[i].group;
        EXPECT_GT(CountColour(image, labels[i].rect.toAlignedRect(), QColor(map_style::kText), 40),
                  10)
            << "Gp" << labels[i].group;
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(labels[i].rect.intersects(labels[j].rect))
                << "Gp" << labels[i].group << " and Gp" << labels[j].group;
    }
}

// The marks of every used waypoint and object, as squares a little smaller than the marks.
std::vector<QRectF> MarkBoxes(const MapView& view) {
    std::vector<QRectF> boxes;
    const auto box = [&](const MapCoords& c) {
        boxes.push_back(QRectF(view.ToScreen(c) - QPointF(3, 3), QSizeF(6, 6)));
    };
    for (const ShipMark& m : view.Model().ships)
        for (int r = 0; r < kWaypointCount; ++r)
            if (m.used[r])
                box(m.points[r]);
    for (const ObjectMark& o : view.Model().objects)
        box(o.at);
    return boxes;
}

// Sixteen names of 16 capitals a few units apart, a mine field among them and one beside.
void LongNamesInACluster(AppState& st) {
    st.ShipCount = 16;
    st.ShipGroups.Recreate(16);
    for (int n = 1; n <= 16; ++n) {
        InitShipGroup(st, n);
        ShipGroup& g = st.ShipGroups[n];
        SetFieldText(g.designation, "WWWWWWWWWWWWWWWW");
        g.waypoint_used = {};
        SetWaypoint(g, 0, (n % 4) * 150, (n / 4) * 120, 0);
        SetWaypoint(g, 1, 4000 + n * 100, 3000, 0);
    }
    st.ObjectCount = 2;
    st.ObjectGroups.Recreate(2);
    for (int n = 1; n <= 2; ++n) {
        InitObjectGroup(st, n);
        st.ObjectGroups[n].object_type = 18; // a mine field
        st.ObjectGroups[n].object_count = 3;
        st.ObjectGroups[n].x = Word(n == 1 ? 200 : -3000);
        st.ObjectGroups[n].y = Word(n == 1 ? 200 : -2000);
    }
}

// A label never covers a mark or another label, whatever is crowded; every ShipGroup is named
// by a label, its own or one it is folded into, and a mine beside the crowd keeps its name.
TEST_F(MapDrawing, NoLabelCoversAMarkOrAnotherAndEveryShipGroupIsNamed) {
    struct Case {
        const char* what;
        void (*mission)(AppState&);
        QSize size;
    } cases[] = {
        {"ten and six in two places", Crowd, kViewSize},
        {"sixteen long names in a cluster", LongNamesInACluster, kViewSize},
        {"the cluster in a small window", LongNamesInACluster, QSize(520, 420)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        st = AppState();
        c.mission(st);
        view.resize(c.size);
        Show(MapAxes::Top);
        (void)Picture();
        const auto& labels = view.Painter().Labels();
        const std::vector<QRectF> marks = MarkBoxes(view);
        std::vector<int> named(17);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            for (const LabelEntry& e : labels[i].entries)
                if (e.list == 1)
                    ++named[static_cast<std::size_t>(e.group)];
            for (const QRectF& mark : marks)
                EXPECT_FALSE(labels[i].rect.intersects(mark)) << "a label covers a mark";
            for (std::size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(labels[i].rect.intersects(labels[j].rect));
            EXPECT_TRUE(view.Painter().MapArea(view.size()).contains(labels[i].rect));
            EXPECT_LE(labels[i].lines.size(), 6u);
        }
        for (int n = 1; n <= st.ShipCount; ++n)
            EXPECT_EQ(named[static_cast<std::size_t>(n)], 1) << "Gp" << n;
        if (c.mission == LongNamesInACluster && c.size == kViewSize) {
            const bool mine_named =
                std::any_of(labels.begin(), labels.end(), [](const PlacedLabel& l) {
                    return l.list == 2 && l.group == 2 && l.lines.front().first.startsWith("Obj2 ");
                });
            EXPECT_TRUE(mine_named) << "the mine beside the crowd has no label";
        }
    }
}

// A block that stands for more groups than it shows says how many more, and its tooltip names
// every one.
TEST_F(MapDrawing, AFoldedLabelNamesEveryGroupInItsTooltip) {
    Crowd(st);
    Show(MapAxes::Top);
    (void)Picture();
    const auto& labels = view.Painter().Labels();
    const auto ten =
        std::find_if(labels.begin(), labels.end(), [](const auto& l) { return l.groups == 10; });
    ASSERT_NE(ten, labels.end());
    EXPECT_EQ(ten->lines.back().first, "+5 more");
    const QPoint at = ten->rect.center().toPoint();
    QHelpEvent help(QEvent::ToolTip, at, view.mapToGlobal(at));
    QApplication::sendEvent(&view, &help);
    const QStringList names = QToolTip::text().split('\n');
    EXPECT_EQ(names.size(), 10);
    for (int n = 1; n <= 10; ++n)
        EXPECT_TRUE(names.contains(view.Model().ships[static_cast<std::size_t>(n - 1)].label)) << n;
    QToolTip::hideText();
}

// Panned so that points lie just beyond the left and the bottom edge: their labels are not
// drawn over the numbers along those edges, and no label stands for a point out of sight.
TEST_F(MapDrawing, LabelsOfPointsOutOfSightDoNotCoverTheEdgeNumbers) {
    Crowd(st);
    Show(MapAxes::Top);
    const QRectF area = view.Painter().MapArea(view.size());
    for (QPointF to : {QPointF(area.left() - 3, area.center().y()),
                       QPointF(area.center().x(), area.bottom() + 3)}) {
        view.Camera().PanBy(to - view.ToScreen({0, 0, 0}));
        (void)Picture();
        const auto& numbers = view.Painter().EdgeNumbers();
        ASSERT_FALSE(numbers.empty());
        for (const PlacedLabel& label : view.Painter().Labels()) {
            EXPECT_TRUE(area.contains(label.anchor));
            for (const QRectF& number : numbers)
                EXPECT_FALSE(label.rect.intersects(number));
        }
    }
}

TEST_F(MapDrawing, FitAllLeavesEveryMarkClearOfTheScaleBar) {
    // The corners of the box of points, one of them at the bottom right.
    st.ShipCount = 4;
    st.ShipGroups.Recreate(4);
    const int corners[4][2] = {{-8000, -6000}, {8000, -6000}, {-8000, 6000}, {8000, 6000}};
    for (int n = 1; n <= 4; ++n) {
        InitShipGroup(st, n);
        st.ShipGroups[n].waypoint_used = {};
        SetWaypoint(st.ShipGroups[n], 0, corners[n - 1][0], corners[n - 1][1], 0);
    }
    for (QSize size : {kViewSize, QSize(520, 300), QSize(1200, 400)}) {
        view.resize(size);
        Show(MapAxes::Top);
        (void)Picture();
        const QRectF bar = view.Painter().ScaleBar();
        ASSERT_FALSE(bar.isEmpty());
        for (const QRectF& mark : MarkBoxes(view)) {
            const QRectF whole = mark.adjusted(-5, -5, 5, 5); // the initial point's whole mark
            EXPECT_FALSE(whole.intersects(bar)) << size.width() << "x" << size.height();
            for (const QRectF& number : view.Painter().EdgeNumbers())
                EXPECT_FALSE(whole.intersects(number));
        }
    }
}

// Red-green colour blindness as Vienot, Brettel and Mollon model it for deuteranopes, in
// linear light.
QRgb AsDeuteranopeSees(QRgb c) {
    const auto linear = [](int v) { return std::pow(v / 255.0, 2.2); };
    const double r = linear(qRed(c)), g = linear(qGreen(c)), b = linear(qBlue(c));
    const double rd = 0.29275 * r + 0.70725 * g, bd = -0.02234 * r + 0.02234 * g + b;
    const auto back = [](double v) {
        return static_cast<int>(std::lround(255 * std::pow(std::clamp(v, 0.0, 1.0), 1 / 2.2)));
    };
    return qRgb(back(rd), back(rd), back(bd));
}

// The four sides' initial points differ in shape to one who sees no red and green: the light
// pixels of each mark, seen so, are not those of any other.
TEST_F(MapDrawing, EachSideHasAPatternAsWellAsAColour) {
    st.ShipCount = 4;
    st.ShipGroups.Recreate(4);
    for (int n = 1; n <= 4; ++n) {
        InitShipGroup(st, n);
        st.ShipGroups[n].waypoint_used = {};
        st.ShipGroups[n].side = Word(n - 1);
        SetWaypoint(st.ShipGroups[n], 0, (n - 1) * 3000, 0, 0);
    }
    Show(MapAxes::Top);
    const QImage image = Picture();
    std::vector<std::vector<bool>> light(4);
    std::vector<int> grey(4);
    for (int n = 1; n <= 4; ++n) {
        const ShipGroup& g = st.ShipGroups[n];
        const QPoint at = view.ToScreen({g.waypoint_x[0], 0, 0}).toPoint();
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx) {
                const QRgb seen = AsDeuteranopeSees(image.pixel(at + QPoint(dx, dy)));
                light[n - 1].push_back(qGray(seen) > 200);
            }
        grey[n - 1] = qGray(AsDeuteranopeSees(SideColour(n - 1).rgb()));
    }
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) {
            int differ = 0;
            for (std::size_t i = 0; i < light[a].size(); ++i)
                differ += light[a][i] != light[b][i];
            EXPECT_GE(differ, 4) << SideName(a) << " and " << SideName(b) << " look alike";
        }
    // Which is what the colours alone would not do: Default and Neutral are one grey.
    EXPECT_LT(std::abs(grey[0] - grey[3]), 25);
}

TEST_F(MapDrawing, ThePlayersMarkIsDrawnOverAnyOtherInThePlace) {
    st.ShipCount = 2;
    st.ShipGroups.Recreate(2);
    for (int n = 1; n <= 2; ++n) {
        InitShipGroup(st, n);
        st.ShipGroups[n].waypoint_used = {};
        SetWaypoint(st.ShipGroups[n], 0, 1000, 1000, 0);
        st.ShipGroups[n].side = Word(n == 1 ? 0 : 2);
        st.ShipGroups[n].player_craft = Word(n == 1 ? 1 : 0); // the later group lies over it
    }
    Show(MapAxes::Top);
    const QPointF at = view.ToScreen({1000, 1000, 0});
    const QRect mark(at.toPoint() - QPoint(3, 3), QSize(7, 7));
    const QImage image = Picture();
    EXPECT_GT(CountColour(image, mark, SideColour(0), 20), 30) << "the player's mark is covered";
    EXPECT_EQ(CountColour(image, mark, SideColour(2), 20), 0);
}

TEST_F(MapDrawing, AnAlternateIsTiedToItsGroupAndNamedUnderThePointer) {
    OnePath(st);
    st.ShipGroups[1].waypoint_used[4] = 1;
    Show(MapAxes::Top);
    const ShipGroup& g = st.ShipGroups[1];
    const QPointF start = view.ToScreen({g.waypoint_x[0], g.waypoint_y[0], 0});
    const QPointF alternate = view.ToScreen({g.waypoint_x[4], g.waypoint_y[4], 0});
    QImage image = Picture();
    int tied = 0;
    for (double t = 0.2; t <= 0.8; t += 0.02) {
        const QPointF p = start + (alternate - start) * t;
        tied += CountColour(image, QRect(p.toPoint() - QPoint(1, 1), QSize(3, 3)), SideColour(1),
                            90) > 0;
    }
    EXPECT_GT(tied, 10) << "no line from the group's start to its alternate";

    const QRect beside(alternate.toPoint() + QPoint(-140, -30), QSize(280, 60));
    const int before = CountColour(image, beside, QColor(map_style::kText), 60);
    QTest::mouseMove(&view, alternate.toPoint());
    image = Picture();
    EXPECT_GT(CountColour(image, beside, QColor(map_style::kText), 60), before + 40)
        << "the alternate is not named under the pointer";
}

} // namespace
} // namespace velnok
