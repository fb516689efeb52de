#pragma once
// Where the map looks: the shown point at the middle of the map area and the pixels per shown
// unit. The second axis of a view grows upwards, the screen's downwards.

#include <QPointF>
#include <QRectF>

namespace velnok {

class MapCamera {
public:
    static constexpr double kMinScale = 0.05; // the whole allowed space in 30 pixels
    static constexpr double kMaxScale = 400;  // 0.01 units in 4 pixels
    // Home shows at least this span of shown units, so a mission whose points all lie in one
    // place still shows its surroundings: 20 units are 12.5 km.
    static constexpr double kMinSpan = 20;

    void SetArea(const QRectF& area) { area_ = area; }
    const QRectF& Area() const { return area_; }
    QPointF Centre() const { return centre_; }
    double Scale() const { return scale_; }
    void Set(QPointF centre, double scale);

    QPointF ToScreen(QPointF shown) const {
        const QPointF mid = area_.center();
        return {mid.x() + (shown.x() - centre_.x()) * scale_,
                mid.y() - (shown.y() - centre_.y()) * scale_};
    }
    QPointF ToShown(QPointF screen) const {
        const QPointF mid = area_.center();
        return {centre_.x() + (screen.x() - mid.x()) / scale_,
                centre_.y() - (screen.y() - mid.y()) / scale_};
    }

    // Zooms by `factor`, keeping the point under `screen` where it is.
    void ZoomAt(QPointF screen, double factor);
    void PanBy(QPointF pixels);
    // Shows the box from `low` to `high` (shown units) as large as it fits in `room`, a part
    // of the area in pixels, with its middle on the middle of `room`.
    void Fit(QPointF low, QPointF high, const QRectF& room);

private:
    QRectF area_{0, 0, 100, 100};
    QPointF centre_;
    double scale_ = 1;
};

} // namespace velnok
