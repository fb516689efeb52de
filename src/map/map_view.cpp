/*
 * Turns mouse, wheel and key input into a selection, a view and moves of single points, and hands
 * the painter a scene built from that state. A mode, idle, pressed, dragging, panning or
 * cancelled, decides what each mouse event means. A drag changes a live copy of the group, not the
 * model: the move goes out as a signal, and changed data comes in through SetModel. Each choice of
 * axes has its own camera and its own flags for whether it has been fitted and whether it is
 * fitted again on a resize.
 */
#include "map/map_view.h"

#include "map/map_style.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>

namespace velnok {

using namespace map_style;

namespace {

constexpr double kWheelStep = 1.25; // the zoom of one notch of the wheel

// Left squared, so callers compare it with a squared radius and need no root.
double Distance2(QPointF a, QPointF b) {
    const QPointF d = a - b;
    return d.x() * d.x() + d.y() * d.y();
}

// The big marks reach 8 + 1 = 9 pixels, the others 7: a pointer 8 pixels from a planet's centre
// still picks it, but 8 pixels from a waypoint it does not.
double PickRadius(ObjectSymbol symbol) {
    const bool large = symbol == ObjectSymbol::Planet || symbol == ObjectSymbol::DeathStar;
    return large ? kPlanetRadius + 1 : kPickRadius;
}

} // namespace

// Mouse tracking brings move events with no button held, which Hover depends on. With the opaque
// attribute Qt does not clear the background first, so a paint has to cover the whole widget.
MapView::MapView(QWidget* parent) : QWidget(parent), painter_(font()) {
    setObjectName("MapView");
    setAccessibleName("Mission map");
    setAccessibleDescription("The groups and objects of the mission; the arrow keys move the "
                             "selected point, 1, 2 and 3 choose the view");
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(painter_.LegendWidth() + 200, 240);
    UpdateArea();
}

// Points are remembered by list, group and waypoint, not by address, so each one kept is checked
// against the new model before anything looks it up. A press or drag under way survives if its
// point still exists.
void MapView::SetModel(MapModel model) {
    model_ = std::move(model);
    if (!model_.Holds(selected_))
        selected_ = {};
    if (mode_ == Mode::Pressed || mode_ == Mode::Dragging) {
        if (!model_.Holds(dragged_)) {
            CancelDrag();
        } else if (mode_ == Mode::Pressed) {
            // Not moving yet, so the drag will start from the new position.
            drag_from_ = model_.At(dragged_);
        } else {
            // The rest of the group as it is now, the dragged point where the pointer holds it.
            const MapCoords held =
                dragged_.list == 1 ? live_ship_.points[dragged_.waypoint] : live_object_.at;
            // StartDrag copies the group from the new model over the live mark and redraws the
            // still picture. That is why the held position is saved before it and put back after
            // it.
            StartDrag();
            if (dragged_.list == 1)
                live_ship_.points[dragged_.waypoint] = held;
            else
                live_object_.at = held;
        }
    }
    if (!model_.Holds(hovered_))
        hovered_ = {};
    if (!model_.Holds(named_))
        named_ = {};
    // The window may not shrink below the legend's height, nor below 240.
    setMinimumHeight(std::max(240, painter_.LegendHeight(model_, references_)));
    if (mode_ == Mode::Idle)
        ShowReadout(); // the status line shows the point as it now is, after an undo too
    update();
}

// The drag is cancelled before the axes change, as its positions are worked out in the old ones. A
// view is fitted the first time it is shown; after that it keeps its own zoom and place.
void MapView::SetAxes(MapAxes axes) {
    if (mode_ == Mode::Dragging)
        CancelDrag();
    axes_ = axes;
    if (!fitted_[Index()])
        FitAll();
    update();
}

void MapView::SetReferences(bool shown) {
    references_ = shown;
    setMinimumHeight(std::max(240, painter_.LegendHeight(model_, references_)));
    update();
}

// Groups count from 1, hence the group - 1 in the lookups. A ship group with a negative anchor, or
// a number outside the list, leaves nothing selected.
void MapView::SetHighlight(int list, int group) {
    // One selection: the list's. The arrow keys move its point, where it starts unless a
    // click chose another of its points.
    if (selected_.list != list || selected_.group != group) {
        selected_ = {};
        if (list == 1 && group >= 1 && group <= static_cast<int>(model_.ships.size()) &&
            model_.ships[static_cast<std::size_t>(group - 1)].anchor >= 0)
            selected_ = {1, group, model_.ships[static_cast<std::size_t>(group - 1)].anchor};
        else if (list == 2 && group >= 1 && group <= static_cast<int>(model_.objects.size()))
            selected_ = {2, group, 0};
    }
    if (list == highlight_list_ && group == highlight_group_)
        return;
    highlight_list_ = list;
    highlight_group_ = group;
    update();
}

// The selected point is kept even if the filter now hides it; Nudge checks ShowsPoint, so the
// arrow keys do not move it while it is hidden.
void MapView::SetFilter(const MapFilter& filter) {
    if (mode_ == Mode::Dragging)
        CancelDrag();
    filter_ = filter;
    if (!ShowsPoint(hovered_))
        hovered_ = {};
    if (!ShowsPoint(named_))
        named_ = {};
    update();
}

// Folding the legend changes the map area, so the cameras need the new area before any fit.
void MapView::SetLegendShown(bool shown) {
    painter_.SetLegendShown(shown);
    UpdateArea();
    if (follow_size_[Index()])
        FitAll();
    update();
}

// Zooms about the middle of the map area. It is refused during a drag because the still picture
// was drawn with the present camera. Clearing follow_size_ keeps a later resize from undoing the
// user's zoom.
void MapView::ZoomBy(double factor) {
    if (mode_ == Mode::Dragging)
        return;
    Camera().ZoomAt(Camera().Area().center(), factor);
    follow_size_[Index()] = false;
    update();
}

// Both distances are parts of the map area: 0.125 to the right in an area 800 pixels wide moves
// the map 100 pixels to the left.
void MapView::PanBy(double right, double down) {
    if (mode_ == Mode::Dragging)
        return;
    const QRectF area = Camera().Area();
    // The map moves the other way: showing what lies to the right moves it left.
    Camera().PanBy(QPointF(-right * area.width(), -down * area.height()));
    follow_size_[Index()] = false;
    update();
}

// Holds comes first, since the lookups below index with group - 1 unchecked.
bool MapView::ShowsPoint(const MapPointRef& p) const {
    if (!model_.Holds(p))
        return false;
    const int side = p.list == 1 ? model_.ships[static_cast<std::size_t>(p.group - 1)].side
                                 : model_.objects[static_cast<std::size_t>(p.group - 1)].side;
    return filter_.Shows(p.list, side);
}

// The area is set before the fit, which works within it. Bounds is not given the filter, so hiding
// groups does not change the framing.
void MapView::FitAll() {
    QPointF low, high;
    model_.Bounds(axes_, low, high);
    MapCamera& camera = Camera();
    camera.SetArea(painter_.MapArea(PaintSize()));
    camera.Fit(low, high, painter_.FitRoom(PaintSize()));
    fitted_[Index()] = follow_size_[Index()] = true;
    update();
}

QPointF MapView::ToScreen(const MapCoords& c) const {
    return Camera().ToScreen(Project(c, axes_));
}

void MapView::UpdateArea() {
    for (MapCamera& camera : cameras_)
        camera.SetArea(painter_.MapArea(PaintSize()));
}

// The scene points into this view's model and live marks, so it is meant for one paint and must
// not outlive a change to them. The live pointers stay null outside a drag, and during one only
// that of the dragged list is set.
MapScene MapView::Scene() const {
    MapScene s;
    s.model = &model_;
    s.axes = axes_;
    s.camera = Camera();
    s.references = references_;
    s.highlight_list = highlight_list_;
    s.highlight_group = highlight_group_;
    s.selected = selected_;
    s.hovered = hovered_;
    s.filter = filter_;
    if (mode_ == Mode::Dragging) {
        s.dragged = dragged_;
        s.live_ship = dragged_.list == 1 ? &live_ship_ : nullptr;
        s.live_object = dragged_.list == 2 ? &live_object_ : nullptr;
    }
    return s;
}

// Paints at another size through a copy of the camera, so the view on screen keeps its own.
// Selection, hover, highlight and drag are left out. The heading is set before the map area is
// asked for, and cleared at the end so the next screen paint has none.
void MapView::Render(QPainter& p, QSize size, bool vector, const QString& title) {
    MapScene s = Scene();
    s.dragged = s.selected = s.hovered = {};
    s.highlight_list = s.highlight_group = 0;
    s.live_ship = nullptr;
    s.live_object = nullptr;
    painter_.SetHeading(title, {}, false);
    s.camera.SetArea(painter_.MapArea(size));
    painter_.Paint(p, s, size, MapLayer::All, vector);
    painter_.SetHeading({}, {}, false);
}

// The legend, heading and turn are set before UpdateArea because the map area depends on them. The
// smaller ratio keeps all of the visible area on the page: from 800 by 600 to 1600 by 900 the
// ratios are 2 and 1.5, so the scale grows by 1.5. Marking the page fitted, but not following its
// size, stops resizeEvent from replacing this view with a fit.
void MapView::CopyViewTo(MapView& page, const QString& title, const QString& date,
                         bool turned) const {
    page.model_ = model_;
    page.axes_ = axes_;
    page.references_ = references_;
    page.filter_ = filter_;
    page.painter_.SetLegendShown(painter_.LegendShown());
    page.painter_.SetHeading(title, date, true);
    page.turned_ = turned;
    page.UpdateArea();
    const QRectF ours = Camera().Area(), theirs = page.Camera().Area();
    const double factor = std::min(theirs.width() / ours.width(), theirs.height() / ours.height());
    page.Camera().Set(Camera().Centre(), Camera().Scale() * factor);
    page.fitted_[Index()] = true;
    page.follow_size_[Index()] = false;
    page.paper_ = true;
}

// ---- Painting ----

void MapView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The still picture covers the widget; only what moves with the point is painted afresh.
    if (mode_ == Mode::Dragging && !still_.isNull()) {
        p.drawPixmap(0, 0, still_);
        painter_.Paint(p, Scene(), size(), MapLayer::Moving, false);
        return;
    }
    // A point (x, y) of the picture lands at (width - y, x): on a page 600 wide, (100, 50) goes to
    // (550, 100).
    if (turned_) { // the page's top edge on the left, as a landscape page is read
        p.translate(width(), 0);
        p.rotate(90);
    }
    painter_.Paint(p, Scene(), PaintSize(), MapLayer::All, paper_);
}

// The still picture has the old size, so a drag cannot go on. Only the view on show is fitted at
// once.
void MapView::resizeEvent(QResizeEvent*) {
    if (mode_ == Mode::Dragging)
        CancelDrag();
    UpdateArea();
    if (follow_size_[Index()] || !fitted_[Index()])
        FitAll();
    for (std::size_t i = 0; i < cameras_.size(); ++i)
        if (i != Index() && follow_size_[i])
            fitted_[i] = false; // fitted again to the new size when it is shown
}

// ---- Picking ----

std::optional<MapPointRef> MapView::PointAt(QPointF at) const {
    // The nearest mark within its own radius wins. On equal distances the later one does, because
    // of the <= below: a ship point exactly over an object replaces it, while an object 2 pixels
    // away still beats a ship point 5 pixels away.
    std::optional<MapPointRef> best;
    double best_d2 = 0;
    const auto consider = [&](const MapPointRef& p, const MapCoords& c, double radius) {
        const double d2 = Distance2(ToScreen(c), at);
        if (d2 <= radius * radius && (!best || d2 <= best_d2)) {
            best = p;
            best_d2 = d2;
        }
    };
    for (const ObjectMark& o : model_.objects)
        if (filter_.Shows(2, o.side))
            consider({2, o.group, 0}, o.at, PickRadius(o.symbol));
    // ShipGroups are drawn over objects, and so they are picked first where both lie.
    for (const ShipMark& m : model_.ships)
        for (int r = 0; r < kWaypointCount; ++r)
            if (m.used[r] && filter_.Shows(1, m.side))
                consider({1, m.group, r}, m.points[r], kPickRadius);
    return best;
}

QString MapView::Readout(const MapPointRef& p, const MapCoords& c) const {
    return PointTitle(model_, p) + "    " + CoordinatesText(c);
}

// Repaints only when the point under the pointer changes, not on each mouse move.
void MapView::Hover(QPointF at) {
    const std::optional<MapPointRef> hit = PointAt(at);
    setCursor(hit ? Qt::OpenHandCursor : Qt::ArrowCursor);
    const MapPointRef now = hit.value_or(MapPointRef{});
    if (!(now == hovered_)) {
        hovered_ = now;
        update(); // an alternate under the pointer is named
    }
    named_ = now;
    ShowReadout();
}

// The named point is the one the status line tells of: the hovered one, or the one last moved by
// keys. With none, or a hidden one, the text is empty, which clears the line.
void MapView::ShowReadout() {
    emit readoutChanged(ShowsPoint(named_) ? Readout(named_, model_.At(named_)) : QString());
}

bool MapView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // A point goes before a label that covers the same spot. Where neither lies, the old tip
        // is taken down.
        if (const std::optional<MapPointRef> hit = PointAt(help->pos())) {
            QToolTip::showText(help->globalPos(),
                               PointTitle(model_, *hit) + "\n" + CoordinatesText(model_.At(*hit)),
                               this);
        } else if (const PlacedLabel* label = LabelAt(help->pos())) {
            QStringList names;
            for (const LabelEntry& e : label->entries)
                names << e.text;
            QToolTip::showText(help->globalPos(), names.join('\n'), this);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

// The result points into the painter's own list, so use it before the next paint.
const PlacedLabel* MapView::LabelAt(QPointF at) const {
    for (const PlacedLabel& label : painter_.Labels())
        if (label.rect.contains(at))
            return &label;
    return nullptr;
}

void MapView::leaveEvent(QEvent* event) {
    // With a button held the pointer may leave the widget in mid-drag; the readout then stays.
    if (mode_ == Mode::Idle) {
        if (hovered_.valid())
            update();
        hovered_ = named_ = {};
        emit readoutChanged(QString());
    }
    QWidget::leaveEvent(event);
}

// ---- Mouse and keys ----

void MapView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
    press_at_ = last_at_ = event->position();
    if (const std::optional<MapPointRef> hit = PointAt(press_at_)) {
        selected_ = dragged_ = *hit;
        drag_from_ = model_.At(*hit);
        // Held where it was grabbed, so the point does not jump to the pointer.
        grab_ = ToScreen(drag_from_) - press_at_;
        mode_ = Mode::Pressed;
        // Sent after the selection and mode are set: a SetHighlight for the same group that comes
        // in answer keeps the clicked waypoint instead of going back to the anchor.
        emit pointPicked(hit->list, hit->group);
        update();
    } else {
        mode_ = Mode::Panning;
        setCursor(Qt::SizeAllCursor);
    }
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    switch (mode_) {
    case Mode::Pressed:
        // Until the pointer has gone this far, across plus down, it counts as a click, so a shaky
        // hand does not move a point.
        if ((at - press_at_).manhattanLength() >= QApplication::startDragDistance()) {
            StartDrag();
            DragTo(at);
        }
        break;
    case Mode::Dragging:
        DragTo(at);
        break;
    case Mode::Panning:
        Camera().PanBy(at - last_at_);
        follow_size_[Index()] = false;
        update();
        break;
    case Mode::Idle:
        Hover(at);
        break;
    // The button is still down after a cancel; moves do nothing until its release makes the mode
    // idle again.
    case Mode::Cancelled:
        break;
    }
    last_at_ = at;
}

void MapView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    // The drag ends before Hover, which looks for points in the model.
    if (mode_ == Mode::Dragging)
        FinishDrag();
    mode_ = Mode::Idle;
    Hover(event->position());
}

void MapView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseDoubleClickEvent(event);
    if (mode_ == Mode::Dragging)
        CancelDrag();
    mode_ = Mode::Cancelled; // the release that follows moves nothing
    if (const std::optional<MapPointRef> hit = PointAt(event->position()))
        emit groupOpened(hit->list, hit->group);
}

void MapView::wheelEvent(QWheelEvent* event) {
    // Qt reports 120 for one notch; finer wheels send parts of it. Here 60 zooms by about 1.118,
    // and -120 by 0.8, which exactly undoes one notch inwards.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0 || mode_ == Mode::Dragging)
        return event->ignore();
    // Zooms about the pointer, unlike ZoomBy.
    Camera().ZoomAt(event->position(), std::pow(kWheelStep, notches));
    follow_size_[Index()] = false;
    update();
}

void MapView::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Escape && (mode_ == Mode::Pressed || mode_ == Mode::Dragging)) {
        CancelDrag();
        return;
    }
    // With Ctrl the arrows move the view; without it they move the selected point.
    if (event->modifiers() & Qt::ControlModifier) {
        const double by = 0.125; // of the map area
        switch (key) {
        case Qt::Key_Left:
            return PanBy(-by, 0);
        case Qt::Key_Right:
            return PanBy(by, 0);
        case Qt::Key_Up:
            return PanBy(0, -by);
        case Qt::Key_Down:
            return PanBy(0, by);
        default:
            return QWidget::keyPressEvent(event);
        }
    }
    const int step = event->modifiers() & Qt::ShiftModifier ? 100 : 10; // 1.0 or 0.1
    switch (key) {
    case Qt::Key_Left:
        return Nudge(-step, 0);
    case Qt::Key_Right:
        return Nudge(step, 0);
    case Qt::Key_Up:
        return Nudge(0, step);
    case Qt::Key_Down:
        return Nudge(0, -step);
    default:
        QWidget::keyPressEvent(event);
    }
}

// ---- Moving a point ----

void MapView::StartDrag() {
    // The mode and the live copy must be in place before Scene is called below, or the still
    // picture would not know which group to leave to the moving layer.
    mode_ = Mode::Dragging;
    if (dragged_.list == 1)
        live_ship_ = model_.ships[static_cast<std::size_t>(dragged_.group - 1)];
    else
        live_object_ = model_.objects[static_cast<std::size_t>(dragged_.group - 1)];
    // What stays put is drawn once; each move draws only the dragged group over it.
    still_ = QPixmap(size() * devicePixelRatioF());
    // The pixmap is made in device pixels, 1200 by 900 for an 800 by 600 widget at ratio 1.5, and
    // given the ratio so that painting still uses widget coordinates.
    still_.setDevicePixelRatio(devicePixelRatioF());
    QPainter p(&still_);
    painter_.Paint(p, Scene(), size(), MapLayer::Still, false);
    setCursor(Qt::ClosedHandCursor);
}

void MapView::DragTo(QPointF at) {
    // A point at (200, 100) grabbed at (203, 102) has a grab_ of (-3, -2), so a pointer at (213,
    // 102) puts it at (210, 100).
    const QPointF shown = Camera().ToShown(at + grab_);
    // Worked out from where the drag began, not from the last step, so rounding does not build up.
    const MapCoords c = WithShown(drag_from_, axes_, shown);
    MapCoords& live = dragged_.list == 1 ? live_ship_.points[dragged_.waypoint] : live_object_.at;
    if (live == c)
        return;
    live = c;
    emit readoutChanged(Readout(dragged_, c));
    update();
}

// The state is cleared before the signal goes out, because a SetModel called in answer would
// otherwise take the drag to be still running and start it anew. A point brought back to its start
// sends nothing.
void MapView::FinishDrag() {
    const MapCoords to =
        dragged_.list == 1 ? live_ship_.points[dragged_.waypoint] : live_object_.at;
    const MapPointRef point = dragged_;
    mode_ = Mode::Idle;
    dragged_ = {};
    still_ = QPixmap();
    update();
    if (!(to == drag_from_))
        emit pointMoved(point, to);
}

// The model was not touched, so dropping the live copy is enough to show the point in its old
// place. The mode becomes Cancelled, not Idle, as the button may still be held.
void MapView::CancelDrag() {
    mode_ = Mode::Cancelled;
    dragged_ = {};
    still_ = QPixmap();
    setCursor(Qt::ArrowCursor);
    emit readoutChanged(QString());
    update();
}

// Moves the selected point by hundredths along the shown axes, and only when no mouse action is
// under way.
void MapView::Nudge(int right, int up) {
    if (mode_ != Mode::Idle || !ShowsPoint(selected_))
        return;
    const MapCoords from = model_.At(selected_);
    const MapCoords to = Nudged(from, axes_, right, up);
    if (to == from)
        return; // already at the limit
    // Named before the signal, so that when SetModel brings the new data, ShowReadout tells of
    // this point and not of the one under the pointer.
    named_ = selected_;
    emit readoutChanged(Readout(selected_, to));
    emit pointMoved(selected_, to);
}

} // namespace velnok
