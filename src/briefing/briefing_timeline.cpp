/*
 * Draws a slider with short marks under it, each at the place the handle's centre takes for that
 * tick. SetMarks stores the ticks and asks for a repaint; paintEvent draws the plain slider and
 * then the marks, in the strip that both size hints add.
 */
#include "briefing/briefing_timeline.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace velnok {

namespace {

constexpr int kMarkHeight = 5;

} // namespace

BriefingTimeline::BriefingTimeline(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setSingleStep(1);
    setPageStep(8); // a second
}

void BriefingTimeline::SetMarks(std::vector<int> ticks) {
    marks_ = std::move(ticks);
    update();
}

int BriefingTimeline::PositionOf(int tick) const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    // The handle's centre travels the groove less one handle width. With a groove of 210 from x 0
    // and a handle of 10, the middle of the range is at 5 + 100 = 105.
    const int span = groove.width() - handle.width();
    return groove.left() + handle.width() / 2 +
           QStyle::sliderPositionFromValue(minimum(), maximum(), tick, span);
}

QSize BriefingTimeline::sizeHint() const {
    const QSize hint = QSlider::sizeHint();
    // A line from bottom - 5 to bottom covers 6 pixel rows, hence the 1.
    return {hint.width(), hint.height() + kMarkHeight + 1};
}

QSize BriefingTimeline::minimumSizeHint() const {
    const QSize hint = QSlider::minimumSizeHint();
    return {hint.width(), hint.height() + kMarkHeight + 1};
}

void BriefingTimeline::paintEvent(QPaintEvent* event) {
    QSlider::paintEvent(event);
    QPainter p(this);
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const int bottom = height() - 1;
    for (const int tick : marks_) {
        if (tick < minimum() || tick > maximum())
            continue;
        const int x = PositionOf(tick);
        p.drawLine(x, bottom - kMarkHeight, x, bottom);
    }
}

} // namespace velnok
