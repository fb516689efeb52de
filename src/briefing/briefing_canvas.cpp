/*
 * Turns mouse, wheel and key events on the briefing view into changes of the mission's briefing or
 * of the view. An event filter hands them to the handlers: a press decides whether an icon, a text
 * tag or the bare map is dragged and stores the state and point it starts from, and moves are
 * reckoned from that start until a release or Esc. Icon and tag drags work on a copy that replaces
 * the mission's briefing on release, while map drags and the wheel only emit ViewChanged.
 * SetMoment has to name a page before the map responds.
 */
#include "briefing/briefing_canvas.h"

#include "briefing/briefing_style.h"
#include "briefing/briefing_view.h"
#include "briefing/briefing_words.h"
#include "mission/app_state.h"
#include "mission/edit_journal.h"

#include <QFont>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace velnok {

namespace {

namespace ev = briefing_event;

constexpr double kZoomStep = 1.25; // per notch of the wheel
constexpr double kTagReach = 4;    // briefing pixels around a text tag's point
constexpr int kNudgeFar = 10;      // map units with Shift

// Clamps instead of wrapping: 32770 becomes 32767, where a plain cast would give -32766 and throw
// the point across the map.
std::int16_t Word(int value) {
    return std::int16_t(std::clamp(value, -32768, 32767));
}

} // namespace

BriefingCanvas::BriefingCanvas(BriefingView* view, AppState& st)
    : QObject(view), view_(view), st_(st) {
    // A click has to give the view the focus, or the arrow keys and Esc would not reach the
    // filter.
    view_->setFocusPolicy(Qt::StrongFocus);
    view_->setMouseTracking(true); // the pointer shows what a drag would move
    view_->installEventFilter(this);
}

// A zoom of 256 is one map unit to a briefing pixel. For example, 30 screen pixels at scale 2 and
// zoom 128 are 15 briefing pixels and so 30 units. A zoom of zero gives no movement rather than a
// division by zero.
int BriefingCanvas::Units(double pixels, int scale, int zoom) {
    if (zoom == 0 || scale <= 0)
        return 0;
    return int(std::lround(pixels / scale * 256.0 / zoom));
}

void BriefingCanvas::SetMoment(int page, std::size_t done) {
    // The selection and the clicked point belong to the page they were made on, so another page
    // drops them; a step through the events of the same page keeps them. IconSelected goes out
    // while page_ still holds the old page.
    if (page != page_) {
        Select(-1);
        clicked_.reset();
    }
    page_ = page;
    done_ = done;
}

void BriefingCanvas::Select(int icon) {
    const Briefing* b = Source();
    // An index past the last icon, or any index without a briefing, becomes -1 for no selection.
    if (!b || icon >= int(b->icons.size()))
        icon = -1;
    // No signal for an unchanged selection, so a listener that selects the same icon again does
    // not loop.
    if (icon == selected_)
        return;
    selected_ = icon;
    view_->SetSelectedIcon(icon);
    emit IconSelected(icon);
}

const Briefing* BriefingCanvas::Source() const {
    // This is the mission's own briefing even during a drag, not the preview copy.
    return st_.MissionBriefing ? &*st_.MissionBriefing : nullptr;
}

// Null before the first SetMoment and when the page number is past the end. The pointer leads into
// the mission's briefing, which Finish() replaces, so it is fetched anew for each use.
const BriefingPage* BriefingCanvas::Page() const {
    const Briefing* b = Source();
    if (!b || page_ < 0 || std::size_t(page_) >= b->pages.size())
        return nullptr;
    return &b->pages[std::size_t(page_)];
}

QPointF BriefingCanvas::BriefingAt(QPoint pos) const {
    // With the origin at (10, 10) and scale 2, the widget point (31, 20) becomes (10.5, 5).
    return QPointF(pos - view_->Origin()) / view_->Scale();
}

bool BriefingCanvas::OnMap(QPointF at) const {
    const BriefingPage* page = Page();
    if (!page || !IsBriefingMapPage(*Source(), *page))
        return false;
    const ViewportElement map = BriefingViewportOf(*Source(), *page)[ViewportPart::Map];
    // The right and bottom edges lie outside, so a map from 0 to 100 takes 0 but not 100.
    return at.x() >= map.left && at.x() < map.right && at.y() >= map.top && at.y() < map.bottom;
}

// The map point under `at` (briefing pixels): the map formula turned round.
QPoint BriefingCanvas::MapPointAt(const BriefingPage& page, QPointF at) const {
    // Reads the zoom and centre from shown_, so Press() stores the state first. Units() divides by
    // the scale, hence the multiplication here: 10 briefing pixels right of the middle at zoom
    // 128, with the centre at 1000, give 1020.
    const ViewportElement map = BriefingViewportOf(*Source(), page)[ViewportPart::Map];
    const QPointF middle((map.left + map.right) / 2.0, (map.top + map.bottom) / 2.0);
    const int scale = view_->Scale();
    return {shown_.centre_x + Units((at.x() - middle.x()) * scale, scale, shown_.zoom_x),
            shown_.centre_y + Units((at.y() - middle.y()) * scale, scale, shown_.zoom_y)};
}

// The event that shows the text tag drawn at `at`, or -1: its text starts at its point.
int BriefingCanvas::TextTagEventAt(QPointF at) const {
    const BriefingPage* page = Page();
    const Briefing* b = Source();
    if (!page)
        return -1;
    // Replays the events that have taken effect to find which one last filled each of the four
    // slots. A first-slot tag, a clear and a first-slot tag again leave event 2 in slot 0. Events
    // with fewer than three parameters are passed over, because Press() and PreviewTextTag() use
    // params[1] and params[2] of the event returned.
    std::array<int, 4> shown_by{-1, -1, -1, -1};
    for (std::size_t e = 0; e < std::min(done_, page->events.size()); ++e) {
        const BriefingEvent& event = page->events[e];
        if (event.type == ev::kClearTextTags)
            shown_by.fill(-1);
        else if (event.type >= ev::kTextTag1 && event.type <= ev::kTextTag4 &&
                 event.params.size() >= 3)
            shown_by[std::size_t(event.type - ev::kTextTag1)] = int(e);
    }
    QFont font;
    // The text is measured at the briefing's pixel size, so its width is in the same units as
    // `at`.
    font.setPixelSize(int(briefing_style::kFontSize));
    const QFontMetricsF metrics(font);
    const BriefingPageState& state = view_->State();
    const ViewportElement map = BriefingViewportOf(*b, *page)[ViewportPart::Map];
    // From the last slot down, so where tags overlap the higher slot is taken.
    for (int slot = 3; slot >= 0; --slot) {
        const BriefingTextTagState& tag = state.text_tags[std::size_t(slot)];
        if (shown_by[std::size_t(slot)] < 0 || tag.tag < 0 ||
            std::size_t(tag.tag) >= b->tags.size())
            continue;
        const BriefingPixel p = BriefingMapPixel(map, state, tag.x, tag.y);
        const double w =
            metrics.horizontalAdvance(BriefingPlainText(b->tags[std::size_t(tag.tag)]));
        // A tag at (100, 50) with text 30 wide is hit from 96 to 134 across and from 46 to 54
        // down.
        const QRectF area(p.x - kTagReach, p.y - kTagReach, w + 2 * kTagReach, 2 * kTagReach);
        if (area.contains(at))
            return shown_by[std::size_t(slot)];
    }
    return -1;
}

QPoint BriefingCanvas::UnitsMoved(QPoint pos) const {
    // Measured from the press, not from the last move, so rounding does not add up over a long
    // drag. The zoom is also the one at the press.
    const QPoint d = pos - press_;
    return {Units(d.x(), view_->Scale(), shown_.zoom_x),
            Units(d.y(), view_->Scale(), shown_.zoom_y)};
}

// True keeps the event from the view; false lets the view handle it as well.
bool BriefingCanvas::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return Press(static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove:
        return Move(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
        return Release(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonDblClick: {
        // Starts no drag, so the release that follows a double-click finds nothing to finish.
        const int icon = view_->IconAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (icon >= 0)
            emit IconOpened(icon);
        return icon >= 0;
    }
    case QEvent::Wheel:
        return Wheel(static_cast<QWheelEvent*>(event));
    case QEvent::ShortcutOverride:
        // Arrows nudge the selected icon rather than step through the events; Esc ends a drag.
        if (WantsKey(static_cast<QKeyEvent*>(event))) {
            // Once the override is accepted, Qt delivers the key as a KeyPress instead of
            // triggering a shortcut, and Key() then acts on it.
            event->accept();
            return true;
        }
        return false;
    case QEvent::KeyPress:
        return Key(static_cast<QKeyEvent*>(event));
    default:
        return false;
    }
}

bool BriefingCanvas::Press(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || drag_ != Drag::None)
        return false;
    const BriefingPage* page = Page();
    const QPoint pos = event->position().toPoint();
    const QPointF at = BriefingAt(pos);
    if (!page || !OnMap(at))
        return false;
    press_ = pos;
    // The moves, the release and Esc all go back to this state, whatever the view has been shown
    // since.
    shown_ = view_->State();
    moved_ = false;
    const Briefing& b = *Source();
    const auto set = std::size_t(page->coordinate_set);
    // Icons come before text tags, and both before the bare map, where they lie on top of each
    // other.
    if (const int icon = view_->IconAt(pos); icon >= 0) {
        Select(icon);
        drag_ = Drag::Icon;
        item_ = icon;
        start_ = b.coordinate_sets[set][std::size_t(icon)];
    } else if (const int e = TextTagEventAt(at); e >= 0) {
        drag_ = Drag::TextTag;
        item_ = e;
        const auto& params = page->events[std::size_t(e)].params;
        start_ = {params[1], params[2], 0};
    } else {
        Select(-1);
        drag_ = Drag::Map;
        start_ = {shown_.centre_x, shown_.centre_y, 0};
        // Set by the press itself, so it stays even if the map is then dragged or the drag is
        // cancelled.
        clicked_ = MapPointAt(*page, at);
    }
    // A map drag changes no briefing, so preview_ stays empty for it.
    if (drag_ != Drag::Map)
        preview_ = b;
    emit DragStarted();
    return true;
}

bool BriefingCanvas::Move(QMouseEvent* event) {
    // Without a drag only the cursor changes, and the view still gets the event.
    if (drag_ == Drag::None) {
        const QPoint pos = event->position().toPoint();
        const QPointF at = BriefingAt(pos);
        const bool grabs = view_->IconAt(pos) >= 0 || (OnMap(at) && TextTagEventAt(at) >= 0);
        view_->setCursor(grabs ? Qt::OpenHandCursor : Qt::ArrowCursor);
        return false;
    }
    const QPoint units = UnitsMoved(event->position().toPoint());
    // Stays true once the pointer has been a whole unit away, even if it returns; Finish()
    // compares the briefings for that case.
    moved_ = moved_ || units != QPoint();
    if (drag_ == Drag::Icon)
        PreviewIcon(units);
    else if (drag_ == Drag::TextTag)
        PreviewTextTag(units);
    else // the map follows the pointer, so its centre goes the other way
        emit ViewChanged(Word(start_.x - units.x()), Word(start_.y - units.y()), shown_.zoom_x,
                         shown_.zoom_y);
    return true;
}

void BriefingCanvas::PreviewIcon(QPoint units) {
    const auto set = std::size_t(Page()->coordinate_set);
    BriefingPoint& p = preview_->coordinate_sets[set][std::size_t(item_)];
    // The point is set from the start each time and keeps its z.
    p = {Word(start_.x + units.x()), Word(start_.y + units.y()), start_.z};
    view_->Show(&preview_, page_, view_->State());
}

void BriefingCanvas::PreviewTextTag(QPoint units) {
    BriefingEvent& e = preview_->pages[std::size_t(page_)].events[std::size_t(item_)];
    e.params[1] = Word(start_.x + units.x());
    e.params[2] = Word(start_.y + units.y());
    // The page state carries the tag's point apart from the event that set it. The event's
    // parameters are what gets recorded and the state is what is shown, so both are moved.
    BriefingPageState state = view_->State();
    auto& tag = state.text_tags[std::size_t(e.type - ev::kTextTag1)];
    tag.x = e.params[1];
    tag.y = e.params[2];
    view_->Show(&preview_, page_, state);
}

bool BriefingCanvas::Release(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || drag_ == Drag::None)
        return false;
    // Takes in the release position, which may differ from that of the last move.
    Move(event);
    Finish();
    return true;
}

void BriefingCanvas::Finish() {
    const Drag drag = drag_;
    // Cleared first, so that listeners called from here on see no drag under way.
    drag_ = Drag::None;
    if (drag == Drag::Map)
        return; // only a view: "Move map here" records it
    std::optional<Briefing> changed = std::move(preview_);
    // A moved-from optional still counts as holding a value, so it is emptied by hand.
    preview_.reset();
    // A click, or a drag that ends where it began, leaves no step in the journal. The view is
    // still pointed back at the mission's briefing, since it may have been showing the copy.
    if (!changed || !moved_ || *changed == *st_.MissionBriefing) {
        view_->Show(&st_.MissionBriefing, page_, shown_);
        return;
    }
    st_.MissionBriefing = std::move(changed);
    view_->Show(&st_.MissionBriefing, page_, shown_);
    st_.Journal().Record(drag == Drag::Icon ? "Move Icon " + std::to_string(item_)
                                            : "Move Text Tag");
}

void BriefingCanvas::Cancel() {
    const Drag drag = drag_;
    // The mission's briefing was not touched during the drag, so showing it again undoes an icon
    // or tag move. A map drag is undone by sending out the starting centre.
    drag_ = Drag::None;
    preview_.reset();
    if (drag == Drag::Map)
        emit ViewChanged(start_.x, start_.y, shown_.zoom_x, shown_.zoom_y);
    else
        view_->Show(&st_.MissionBriefing, page_, shown_);
}

bool BriefingCanvas::Wheel(QWheelEvent* event) {
    const BriefingPage* page = Page();
    if (!page || drag_ != Drag::None || !OnMap(BriefingAt(event->position().toPoint())))
        return false;
    // A notch is 120, so 240 gives two; less than a full notch gives zero and is swallowed without
    // effect.
    const int notches = event->angleDelta().y() / 120;
    if (notches == 0)
        return true;
    const BriefingPageState& state = view_->State();
    const auto zoomed = [notches](int zoom) {
        // One notch takes 100 to 125 or to 80. From 1 upwards, 1.25 rounds back to 1, so the line
        // below steps to 2 instead.
        const int z = int(std::lround(std::max(1, zoom) * std::pow(kZoomStep, notches)));
        // Each notch changes the zoom, however small it is.
        return std::clamp(z == zoom ? zoom + (notches > 0 ? 1 : -1) : z, 1, 32767);
    };
    emit ViewChanged(state.centre_x, state.centre_y, Word(zoomed(state.zoom_x)),
                     Word(zoomed(state.zoom_y)));
    return true;
}

bool BriefingCanvas::WantsKey(const QKeyEvent* event) const {
    // Esc is claimed only while there is a drag or a selection to drop; otherwise it is left to
    // the rest of the window. Key() asks the same question as the shortcut override, so the two
    // agree.
    if (event->key() == Qt::Key_Escape)
        return drag_ != Drag::None || selected_ >= 0;
    const bool arrow = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right ||
                       event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    return arrow && selected_ >= 0 && Page() && drag_ == Drag::None;
}

bool BriefingCanvas::Key(QKeyEvent* event) {
    if (!WantsKey(event))
        return false;
    if (event->key() == Qt::Key_Escape) {
        // Esc during a drag ends the drag and keeps the selection; a further Esc clears that.
        if (drag_ != Drag::None)
            Cancel();
        else
            Select(-1);
        return true;
    }
    const int step = event->modifiers() & Qt::ShiftModifier ? kNudgeFar : 1;
    switch (event->key()) {
    case Qt::Key_Left:
        Nudge(-step, 0);
        break;
    case Qt::Key_Right:
        Nudge(step, 0);
        break;
    case Qt::Key_Up: // y grows downwards on the map
        Nudge(0, -step);
        break;
    default:
        Nudge(0, step);
        break;
    }
    return true;
}

void BriefingCanvas::Nudge(int dx, int dy) {
    // Not null, because Key() has gone through WantsKey(), which asks for a page and a selected
    // icon.
    const BriefingPage* page = Page();
    const auto set = std::size_t(page->coordinate_set);
    Briefing& b = *st_.MissionBriefing;
    // The page may name a set that does not exist, or one with fewer points than there are icons.
    if (set >= b.coordinate_sets.size() || std::size_t(selected_) >= b.coordinate_sets[set].size())
        return;
    const BriefingPoint p = b.coordinate_sets[set][std::size_t(selected_)];
    const BriefingPoint to{Word(p.x + dx), Word(p.y + dy), p.z};
    // At the end of the range, such as 32767 moved right, the clamp gives the same point and
    // nothing is recorded. Otherwise each key press is a step of its own.
    if (to == p)
        return;
    b.coordinate_sets[set][std::size_t(selected_)] = to;
    st_.Journal().Record("Nudge Icon " + std::to_string(selected_));
}

} // namespace velnok
