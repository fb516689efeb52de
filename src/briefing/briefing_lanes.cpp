/*
 * Shows a page's events as marks in four lanes under a ruler of seconds, and turns mouse work on
 * them into signals. It never changes the briefing: it reads it through the pointer given to
 * SetPage, and during a drag draws the held mark at drag_tick_ instead of its stored time.
 * Pressing a mark starts a drag, MarkMoved follows it, and MarkDropped or DragCancelled ends it; a
 * press elsewhere asks for a seek. XOf and TickAt convert between ticks and pixels by span_, which
 * SetPage works out, so SetPage must be called again when times change.
 */
#include "briefing/briefing_lanes.h"

#include "briefing/briefing_words.h"
#include "mission/briefing_edit.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace velnok {

namespace {

namespace ev = briefing_event;

// Names and colours are indexed by the lane number from BriefingLaneOf, so the three must keep the
// same order.
const char* const kLaneNames[kBriefingLaneCount] = {"Text", "Map", "Icon tags", "Text tags"};
const QRgb kLaneColours[kBriefingLaneCount] = {0xD8D8D8, 0x58D0FF, 0xFFFFFF, 0xFFE040};
constexpr int kPad = 6;       // pixels beside the track, so that a mark at either end shows whole
constexpr int kMarkWidth = 7; // pixels
// With the 7 pixels of the mark itself, a strip 15 pixels wide can be grabbed.
constexpr int kReach = 4;     // pixels beside a mark that still grab it
constexpr int kHalfSecond = kBriefingTicksPerSecond / 2;

} // namespace

int BriefingLaneOf(std::int16_t type) {
    // -1 means no lane: paintEvent draws such an event as a dashed line across all lanes, and
    // MarkAt passes over it, so it can't be dragged.
    if (IsEndEvent(type))
        return -1;
    if (type == ev::kMoveMap || type == ev::kZoomMap)
        return 1;
    if (type == ev::kClearIconTags || (type >= ev::kIconTag1 && type <= ev::kIconTag4))
        return 2;
    if (type == ev::kClearTextTags || (type >= ev::kTextTag1 && type <= ev::kTextTag4))
        return 3;
    if (type == ev::kTitle || type == ev::kCaption || type == ev::kCaption2 ||
        type == ev::kClearTexts || type == ev::kWaitForClick)
        return 0;
    return -1; // a type of unknown meaning ends what can be read of the list, as an end does
}

BriefingLanes::BriefingLanes(QWidget* parent) : QWidget(parent) {
    // A click has to bring the focus here, or Esc during a drag would go to another widget.
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true); // the pointer shows where a mark can be dragged
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Qt no longer clears the background, so paintEvent must fill the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BriefingLanes::SetPage(const std::optional<Briefing>* source, int page, int tick) {
    // A held event number means nothing on another page. On the same page the drag goes on, so a
    // slot of MarkMoved may call this.
    if (source != source_ || page != page_)
        dragged_ = -1;
    source_ = source;
    page_ = page;
    tick_ = tick;
    // The page's time, and further when an event comes after its end, so that every mark shows.
    span_ = 1;
    // span_ starts from 1 so that XOf never divides by zero. A page of 120 ticks with an event at
    // 150 gets a span of 150.
    if (const BriefingPage* shown = Page()) {
        span_ = std::max<int>(span_, shown->duration);
        for (const BriefingEvent& e : shown->events)
            span_ = std::max<int>(span_, e.time);
    }
    update();
}

const BriefingPage* BriefingLanes::Page() const {
    // The sign is tested before the cast, which would turn -1 into a huge number.
    if (!source_ || !*source_ || page_ < 0 || std::size_t(page_) >= (*source_)->pages.size())
        return nullptr;
    return &(*source_)->pages[std::size_t(page_)];
}

// Measured once per font: every mark's place depends on it.
int BriefingLanes::LabelWidth() const {
    if (label_width_ < 0) {
        int widest = 0;
        for (const char* name : kLaneNames)
            widest = std::max(widest, fontMetrics().horizontalAdvance(name));
        label_width_ = widest + 2 * kPad;
    }
    return label_width_;
}

void BriefingLanes::changeEvent(QEvent* event) {
    // Forgets the width measured with the old font; LabelWidth measures again at the next call.
    if (event->type() == QEvent::FontChange)
        label_width_ = -1;
    QWidget::changeEvent(event);
}

QSize BriefingLanes::sizeHint() const {
    const int lane = fontMetrics().height() + 6;
    // One row more than there are lanes, for the ruler on top.
    return {LabelWidth() + 400, lane * (kBriefingLaneCount + 1) + 1};
}

QSize BriefingLanes::minimumSizeHint() const {
    return {LabelWidth() + 100, sizeHint().height()};
}

QRect BriefingLanes::LaneRect(int lane) const {
    const int h = fontMetrics().height() + 6;
    // Row 0 is the ruler, so lane 0 starts one row down.
    return {0, h * (lane + 1), width(), h};
}

double BriefingLanes::XOf(int tick) const {
    const double left = LabelWidth() + kPad, right = width() - kPad;
    // With the track from 80 to 680 and a span of 300, tick 150 lies at 80 + 600 * 150 / 300 =
    // 380.
    return left + (right - left) * tick / span_;
}

int BriefingLanes::TickAt(double x) const {
    const double left = LabelWidth() + kPad, right = width() - kPad;
    // A widget too narrow for a track would make the division below one by zero or a negative
    // width.
    if (right <= left)
        return 0;
    // The reverse of XOf, rounded to the nearest tick. Points beside the track give ticks below 0
    // or past the span, so callers clamp the result.
    return int(std::lround((x - left) * span_ / (right - left)));
}

int BriefingLanes::LastTick() const {
    if (!Page())
        return 0;
    // A mark can't be dragged past the end event, even on a longer page: with the end at 90 and a
    // duration of 120 the limit is 90.
    if (const auto end = EndEventIndex(*Page()))
        return std::max<int>(0, Page()->events[std::size_t(*end)].time);
    return std::max<int>(0, Page()->duration);
}

QRectF BriefingLanes::MarkRect(int lane, int tick) const {
    const QRect r = LaneRect(lane);
    return {XOf(tick) - kMarkWidth / 2.0, r.top() + 3.0, double(kMarkWidth), r.height() - 6.0};
}

int BriefingLanes::TickOf(int event) const {
    // The single place where a drag overrides the stored time, so drawing and hit testing agree.
    // It needs a page and an event number within it.
    return event == dragged_ ? drag_tick_ : Page()->events[std::size_t(event)].time;
}

int BriefingLanes::MarkAt(QPoint pos) const {
    const BriefingPage* page = Page();
    if (!page)
        return -1;
    // The last drawn is on top.
    for (int e = int(page->events.size()) - 1; e >= 0; --e) {
        const int lane = BriefingLaneOf(page->events[std::size_t(e)].type);
        if (lane >= 0 &&
            MarkRect(lane, TickOf(e)).adjusted(-kReach, 0, kReach, 0).contains(QPointF(pos)))
            return e;
    }
    return -1;
}

int BriefingLanes::DragTick(QPoint pos, Qt::KeyboardModifiers modifiers) const {
    // The offset is how far from the mark's centre it was pressed, so a mark at 200 grabbed at 203
    // doesn't jump by 3 pixels.
    int tick = TickAt(pos.x() - press_offset_);
    if (modifiers & Qt::ShiftModifier)
        tick = int(std::lround(double(tick) / kHalfSecond)) * kHalfSecond;
    // Clamped after the rounding, which could otherwise step past the limit; the limit itself need
    // not be a half second.
    return std::clamp(tick, 0, LastTick());
}

void BriefingLanes::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !Page())
        return QWidget::mousePressEvent(event);
    const QPoint pos = event->position().toPoint();
    dragged_ = MarkAt(pos);
    if (dragged_ < 0) {
        // Seeking stops at the page's duration, although the track can reach further for late
        // events.
        emit SeekRequested(std::clamp(TickAt(pos.x()), 0, std::max<int>(0, Page()->duration)));
        return;
    }
    drag_tick_ = Page()->events[std::size_t(dragged_)].time;
    press_offset_ = pos.x() - int(std::lround(XOf(drag_tick_)));
    update();
}

void BriefingLanes::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (!Page() || !(event->buttons() & Qt::LeftButton)) {
        // No button held: the pointer only shows whether a mark is under it.
        setCursor(MarkAt(pos) >= 0 ? Qt::SizeHorCursor : Qt::ArrowCursor);
        return QWidget::mouseMoveEvent(event);
    }
    // The press began beside the marks, so moving on keeps seeking and grabs no mark on the way.
    if (dragged_ < 0) {
        emit SeekRequested(std::clamp(TickAt(pos.x()), 0, std::max<int>(0, Page()->duration)));
        return;
    }
    const int tick = DragTick(pos, event->modifiers());
    // Several pixels can share a tick; a signal goes out only when the tick changes.
    if (tick == drag_tick_)
        return;
    drag_tick_ = tick;
    update();
    emit MarkMoved(dragged_, tick);
}

void BriefingLanes::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || dragged_ < 0)
        return QWidget::mouseReleaseEvent(event);
    const int e = dragged_;
    // Taken from the release itself, since the pointer or the Shift key may have changed after the
    // last move.
    const int tick = DragTick(event->position().toPoint(), event->modifiers());
    // The drag ends before the signals go out, so whatever a slot does, TickOf reads stored times
    // again.
    dragged_ = -1;
    update();
    if (std::size_t(e) >= Page()->events.size() || tick == Page()->events[std::size_t(e)].time)
        emit DragCancelled(); // back where it was: nothing to record
    else
        emit MarkDropped(e, tick);
}

void BriefingLanes::CancelDrag() {
    if (dragged_ < 0)
        return;
    dragged_ = -1;
    update();
    emit DragCancelled();
}

void BriefingLanes::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && dragged_ >= 0)
        return CancelDrag();
    QWidget::keyPressEvent(event);
}

bool BriefingLanes::event(QEvent* event) {
    // Esc ends a drag here before any shortcut of the window sees it.
    if (event->type() == QEvent::ShortcutOverride && dragged_ >= 0 &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // An accepted override makes Qt deliver the key as an ordinary press, which keyPressEvent
        // turns into CancelDrag.
        event->accept();
        return true;
    }
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const int e = MarkAt(help->pos());
    if (e < 0) {
        QToolTip::hideText();
    } else {
        const BriefingEvent& shown = Page()->events[std::size_t(e)];
        QToolTip::showText(help->globalPos(),
                           BriefingEventWords(shown.type) + " at " + BriefingSeconds(shown.time),
                           this);
    }
    return true;
}

void BriefingLanes::PaintRuler(QPainter& p) {
    const int duration = span_;
    const QRect ruler(0, 0, width(), LaneRect(0).top());
    const int label = fontMetrics().horizontalAdvance("0000 s") + kPad;
    // Pixels for one second. A 60 second span over 600 pixels gives 10, and with labels 45 wide
    // the steps 1 and 2 are too tight (10 and 20), so 5 is taken at 50.
    const double per_second = (XOf(duration) - XOf(0)) * kBriefingTicksPerSecond / duration;
    int step = 1; // seconds between numbers, far enough apart to read
    for (const int s : {1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 1200, 3000})
        if ((step = s) * per_second >= label)
            break;
    p.setPen(palette().color(QPalette::WindowText));
    for (int s = 0; s * kBriefingTicksPerSecond <= duration; s += step) {
        const double x = XOf(s * kBriefingTicksPerSecond);
        p.drawLine(QPointF(x, ruler.bottom() - 3), QPointF(x, ruler.bottom()));
        const QString text = QString("%1 s").arg(s);
        const double w = fontMetrics().horizontalAdvance(text);
        // A number that would be cut off at the right edge is left out; its tick line stays.
        if (x + w + 2 <= width())
            p.drawText(QPointF(x + 2, ruler.bottom() - 4), text);
    }
}

void BriefingLanes::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Has to cover everything, since the widget is declared opaque.
    p.fillRect(rect(), palette().color(QPalette::Window));
    PaintRuler(p);
    const QColor line = palette().color(QPalette::Mid);
    for (int lane = 0; lane < kBriefingLaneCount; ++lane) {
        const QRect r = LaneRect(lane);
        p.fillRect(r.adjusted(LabelWidth(), 1, 0, -1), palette().color(QPalette::Base));
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(r.adjusted(kPad, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, kLaneNames[lane]);
        p.setPen(line);
        p.drawLine(r.bottomLeft(), r.bottomRight());
    }
    const BriefingPage* page = Page();
    // Without a page the ruler and the empty lanes still show.
    if (!page)
        return;
    const double top = LaneRect(0).top(), bottom = LaneRect(kBriefingLaneCount - 1).bottom();
    const QColor frame = palette().color(QPalette::Text);
    // Drawn in list order, so of two marks in one place the later covers the earlier; MarkAt
    // searches backwards to match.
    for (std::size_t e = 0; e < page->events.size(); ++e) {
        const int lane = BriefingLaneOf(page->events[e].type);
        const int tick = TickOf(int(e));
        if (lane < 0) {
            p.setPen(QPen(frame, 1, Qt::DashLine));
            p.drawLine(QPointF(XOf(tick), top), QPointF(XOf(tick), bottom));
            continue;
        }
        p.setPen(int(e) == dragged_ ? QPen(palette().color(QPalette::Highlight), 2) : frame);
        p.setBrush(QColor(kLaneColours[lane]));
        p.drawRect(MarkRect(lane, tick));
    }
    p.setPen(QPen(palette().color(QPalette::Highlight), 1));
    // The time line is drawn last, over the marks, and follows a dragged mark instead of the tick
    // given to SetPage.
    const int now = dragged_ >= 0 ? drag_tick_ : tick_;
    p.drawLine(QPointF(XOf(now), 0), QPointF(XOf(now), bottom));
}

} // namespace velnok
