#include "map/map_camera.h"

#include <algorithm>
#include <cmath>

namespace velnok {

namespace {

// Far enough beyond the allowed -300 .. 300 that panning never gets lost.
constexpr double kFarthest = 2000;

QPointF Kept(QPointF p) {
    return {std::clamp(p.x(), -kFarthest, kFarthest), std::clamp(p.y(), -kFarthest, kFarthest)};
}

} // namespace

void MapCamera::Set(QPointF centre, double scale) {
    centre_ = Kept(centre);
    // NaN would pass through std::clamp unchanged, hence the separate test.
    scale_ = std::isfinite(scale) ? std::clamp(scale, kMinScale, kMaxScale) : 1.0;
}

void MapCamera::ZoomAt(QPointF screen, double factor) {
    // Taken before the scale changes. Zooming from 1 to 2 at 50 pixels right of the middle turns
    // offset 50 into 25, so the centre moves 25 right.
    const QPointF held = ToShown(screen);
    Set(centre_, scale_ * factor);
    // Moves the centre so that `held` is under `screen` again.
    const QPointF now = ToShown(screen);
    Set(centre_ + (held - now), scale_);
}

void MapCamera::PanBy(QPointF pixels) {
    Set({centre_.x() - pixels.x() / scale_, centre_.y() + pixels.y() / scale_}, scale_);
}

void MapCamera::Fit(QPointF low, QPointF high, const QRectF& room) {
    const QPointF mid = (low + high) / 2;
    const double span_x = std::max(high.x() - low.x(), kMinSpan);
    const double span_y = std::max(high.y() - low.y(), kMinSpan);
    const double scale =
        std::min(std::max(room.width(), 1.0) / span_x, std::max(room.height(), 1.0) / span_y);
    Set(mid, scale);
    // The middle of the box on the middle of the room, which need not be the area's.
    const QPointF off = room.center() - area_.center();
    Set({mid.x() - off.x() / scale_, mid.y() + off.y() / scale_}, scale_);
}

} // namespace velnok
