#pragma once
// The mission map opened from a real Ships & Objects window, and what its tests look for in
// its pixels.

#include "groups/group_form.h"
#include "groups/group_map.h"
#include "map/map_style.h"
#include "map/map_view.h"
#include "map/map_window.h"
#include "platform/program_settings.h"
#include "support/group_form_fixture.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>

namespace velnok::testing {

inline bool SameColour(QRgb pixel, QColor colour, int tolerance = 0) {
    return std::abs(qRed(pixel) - colour.red()) <= tolerance &&
           std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
           std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

// The middle of the pixels of `colour` within `radius` of `around`, in pixel coordinates
// (a pixel's middle is at +0.5); nothing when there is none.
inline std::optional<QPointF> Centroid(const QImage& image, QPointF around, QColor colour,
                                       int radius, int tolerance = 0) {
    double x = 0, y = 0;
    int count = 0;
    for (int py = static_cast<int>(around.y()) - radius;
         py <= static_cast<int>(around.y()) + radius; ++py)
        for (int px = static_cast<int>(around.x()) - radius;
             px <= static_cast<int>(around.x()) + radius; ++px)
            if (image.rect().contains(px, py) &&
                std::hypot(px + 0.5 - around.x(), py + 0.5 - around.y()) <= radius &&
                SameColour(image.pixel(px, py), colour, tolerance)) {
                x += px + 0.5;
                y += py + 0.5;
                ++count;
            }
    if (count == 0)
        return std::nullopt;
    return QPointF(x / count, y / count);
}

inline int CountColour(const QImage& image, const QRect& rect, QColor colour, int tolerance = 0) {
    int count = 0;
    for (int py = rect.top(); py <= rect.bottom(); ++py)
        for (int px = rect.left(); px <= rect.right(); ++px)
            if (image.rect().contains(px, py) && SameColour(image.pixel(px, py), colour, tolerance))
                ++count;
    return count;
}

inline double Distance(QPointF a, QPointF b) {
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// Whether a mark of side `side` is drawn with its middle within a pixel of `at`.
inline bool MarkAt(const QImage& image, QPointF at, int side) {
    const auto middle = Centroid(image, at, map_style::SideColour(side), 4);
    return middle && Distance(*middle, at) <= 1;
}

inline std::int16_t Word(int v) {
    return static_cast<std::int16_t>(v);
}

inline void SetWaypoint(ShipGroup& g, int r, int x, int y, int z, bool used = true) {
    g.waypoint_x[r] = Word(x);
    g.waypoint_y[r] = Word(y);
    g.waypoint_z[r] = Word(z);
    g.waypoint_used[r] = used ? 1 : 0;
}

class MapFixture : public GroupFormFixture {
protected:
    QPointer<map_window> map;

    void SetUp() override { ProgramSettings()->remove("map"); }
    void TearDown() override {
        if (map)
            map->close();
        GroupFormFixture::TearDown();
    }

    // Three ShipGroups (the player in 1) and two ObjectGroups at known places, every group
    // with its initial point only.
    void KnownMission() {
        ASSERT_NO_FATAL_FAILURE(PlainShips(3, 2));
        const int at[3][3] = {{0, 0, 0}, {4000, 2000, 500}, {-4000, -2000, -500}};
        for (int n = 1; n <= 3; ++n) {
            ShipGroup& g = st.ShipGroups[n];
            g.waypoint_used = {};
            SetWaypoint(g, 0, at[n - 1][0], at[n - 1][1], at[n - 1][2]);
            g.side = Word(n);
        }
        const int objects[2][3] = {{2000, -3000, 1000}, {-2000, 3000, 0}};
        for (int n = 1; n <= 2; ++n) {
            InitObjectGroup(st, n);
            st.ObjectGroups[n].x = Word(objects[n - 1][0]);
            st.ObjectGroups[n].y = Word(objects[n - 1][1]);
            st.ObjectGroups[n].z = Word(objects[n - 1][2]);
            st.ObjectGroups[n].side = Word(n);
        }
        st.ModifiedFlag = false;
    }

    // Opens the Ships & Objects window and from it the map, in the top view, fitted.
    void OpenMap() {
        ASSERT_NO_FATAL_FAILURE(Open());
        form->IDM_MAP->trigger();
        map = form->findChild<GroupMap*>()->window();
        ASSERT_NE(map, nullptr);
        map->resize(1000, 720);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(map));
        map->SetView(MapAxes::Top);
        map->View->FitAll();
        QApplication::processEvents();
    }

    MapView* View() const { return map->View; }
    QPointF ShipAt(int n, int r = 0) const {
        const ShipGroup& g = st.ShipGroups[n];
        return View()->ToScreen({g.waypoint_x[r], g.waypoint_y[r], g.waypoint_z[r]});
    }
    QPointF ObjectAt(int n) const {
        const ObjectGroup& o = st.ObjectGroups[n];
        return View()->ToScreen({o.x, o.y, o.z});
    }
    QImage Picture() const { return View()->grab().toImage(); }
    // Whether the mark of side `side` is drawn with its middle at `at`.
    bool MarkAt(QPointF at, int side) const { return testing::MarkAt(Picture(), at, side); }
};

} // namespace velnok::testing
