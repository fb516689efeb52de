// The briefing window's editing on the page: the canvas, the lanes of the time line and the
// icons panel, wired to the moment shown.

#include "briefing/briefing_canvas.h"
#include "briefing/briefing_icons_panel.h"
#include "briefing/briefing_lanes.h"
#include "briefing/briefing_timeline.h"
#include "briefing/briefing_view.h"
#include "briefing/briefing_window.h"
#include "briefing/briefing_words.h"
#include "mission/app_state.h"
#include "mission/briefing_edit.h"
#include "mission/briefing_playback.h"
#include "mission/edit_journal.h"
#include "shell/context_help.h"
#include "shell/help_topics.h"
#include "shell/named.h"

#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

namespace velnok {

QWidget* briefing_window::createLanes(QWidget* parent) {
    Lanes = Named(new BriefingLanes(parent), "Lanes");
    Lanes->setAccessibleName("Events of the page on a time line");
    SetHelpContext(Lanes, help::kBriefingEditing);
    connect(Lanes, &BriefingLanes::MarkMoved, this, &briefing_window::DragMark);
    connect(Lanes, &BriefingLanes::MarkDropped, this, &briefing_window::DropMark);
    connect(Lanes, &BriefingLanes::DragCancelled, this, &briefing_window::CancelMarkDrag);
    // Playback is stopped first, so that it cannot carry the moment on from the tick asked for.
    connect(Lanes, &BriefingLanes::SeekRequested, this, [this](int tick) {
        Pause();
        SeekTick(tick);
    });
    return Lanes;
}

// Needs View and PageList made already: the canvas is built on the one, and the other's font is
// measured here.
void briefing_window::createEditing() {
    Canvas = new BriefingCanvas(View, st_);
    Canvas->setObjectName("Canvas");
    SetHelpContext(View, help::kBriefingEditing);
    // Made without a parent: the dock takes ownership of the panel in setWidget, and the dock
    // belongs to the window.
    IconsPanel = new BriefingIconsPanel(st_, platform_);
    // The pages' list keeps room for its longest row beside the icons.
    PageList->setMinimumWidth(PageList->fontMetrics().horizontalAdvance("000. Text, 0000.0 s") +
                              PageList->frameWidth() * 2 + 8);
    IconsDock = Named(new QDockWidget("Icons", this), "IconsDock");
    IconsDock->setWidget(IconsPanel);
    IconsDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable |
                           QDockWidget::DockWidgetClosable);
    IconsDock->toggleViewAction()->setText("&Icons");
    IconsDock->toggleViewAction()->setObjectName("IDM_ICONS");
    SetHelpContext(IconsDock->toggleViewAction(), help::kBriefingIcons);
    SetHelpContext(IconsPanel, help::kBriefingIcons);
    addDockWidget(Qt::RightDockWidgetArea, IconsDock);
    // Has an effect only on a dock already in the window's layout, so it comes after
    // addDockWidget.
    resizeDocks({IconsDock}, {IconsPanel->sizeHint().width()}, Qt::Horizontal);
    // The centre is read when the panel asks for it, so a new icon lands in the middle of the map
    // as it is shown then, dragged or not.
    IconsPanel->SetNewIconPoint([this] {
        const QPoint centre = PendingCentre();
        return BriefingPoint{std::int16_t(centre.x()), std::int16_t(centre.y()), 0};
    });
    connect(Canvas, &BriefingCanvas::DragStarted, this, &briefing_window::Pause);
    // The choice of an icon is passed both ways, here to the panel and below to the canvas, so
    // that both mark the same one.
    connect(Canvas, &BriefingCanvas::IconSelected, IconsPanel, &BriefingIconsPanel::Select);
    connect(Canvas, &BriefingCanvas::IconOpened, this, &briefing_window::OpenIcon);
    connect(IconsPanel, &BriefingIconsPanel::IconSelected, Canvas, &BriefingCanvas::Select);
    connect(Canvas, &BriefingCanvas::ViewChanged, this,
            [this](std::int16_t cx, std::int16_t cy, std::int16_t zx, std::int16_t zy) {
                // Only the window remembers the dragged view; the briefing is not changed.
                // ShowState lays it over the page's own centre and zoom.
                pending_ = PendingView{cx, cy, zx, zy};
                ShowState();
            });
}

bool briefing_window::Dragging() const {
    // The lanes give the index of the dragged mark, and a negative one when there is none.
    return Canvas->Dragging() || Lanes->Dragged() >= 0;
}

// No look at pending_ is needed: ShowState has already merged it into the state the view holds.
// While a mark is dragged this is the centre of the preview.
QPoint briefing_window::PendingCentre() const {
    const BriefingPageState& state = View->State();
    return {state.centre_x, state.centre_y};
}

QPoint briefing_window::PendingZoom() const {
    const BriefingPageState& state = View->State();
    return {state.zoom_x, state.zoom_y};
}

// The view set on the canvas holds for one moment; another moment shows the page's own.
void briefing_window::FollowMoment(int tick, std::size_t done) {
    // To be called while tick_ and done_ still hold the old moment. Both are compared because
    // events can share a tick: stepping from the second to the third event at tick 100 changes
    // only the count, from 2 to 3, and is still another moment.
    if (tick != tick_ || done != done_)
        pending_.reset();
}

// Builds the state afresh from the first done_ events of the page, then replaces only centre and
// zoom by the user's. Texts and tags stay those of the moment. Without a page the view is left as
// it was.
void briefing_window::ShowState() {
    const BriefingPage* page = ShownPage();
    if (!page)
        return;
    BriefingPageState state = BriefingStateAfter(*page, done_);
    if (pending_) {
        state.centre_x = pending_->centre_x;
        state.centre_y = pending_->centre_y;
        state.zoom_x = pending_->zoom_x;
        state.zoom_y = pending_->zoom_y;
    }
    View->Show(&st_.MissionBriefing, page_, state);
    Canvas->SetMoment(page_, done_);
    Lanes->SetPage(&st_.MissionBriefing, page_, tick_);
}

void briefing_window::RefreshEditing() {
    // A drag began on the briefing as it was; an undo or another window changed it since.
    if (Dragging()) {
        // Both are cancelled, since Dragging does not tell which of them it was; ShowState then
        // draws the briefing as it now is.
        Canvas->CancelDrag();
        Lanes->CancelDrag();
        ShowState();
    }
    IconsPanel->Refresh();
    // Without a briefing there are no icons: the panel goes, and comes back with one.
    const bool briefing = Shown() != nullptr;
    // A panel the user has closed is hidden already, so the flag stays false and a later briefing
    // does not bring it back.
    if (!briefing && !IconsDock->isHidden()) {
        icons_put_away_ = true;
        IconsDock->hide();
    } else if (briefing && icons_put_away_) {
        // Cleared at once, so that the panel is not opened again by the next refresh if the user
        // closes it meanwhile.
        icons_put_away_ = false;
        IconsDock->show();
    }
    IconsDock->toggleViewAction()->setEnabled(briefing);
    const BriefingPage* page = ShownPage();
    Lanes->SetPage(&st_.MissionBriefing, page ? page_ : -1, tick_);
    Lanes->setEnabled(page != nullptr);
    if (!page)
        Canvas->SetMoment(-1, 0);
    // Comes after the panel's own refresh, so that the canvas takes over the choice that is left
    // after it.
    Canvas->Select(IconsPanel->Selected());
}

// The page as it would be with the event at `tick`, drawn at that time.
void briefing_window::DragMark(int event, int tick) {
    const BriefingPage* page = ShownPage();
    if (!page || event < 0 || std::size_t(event) >= page->events.size())
        return;
    Pause();
    // The whole briefing is copied once, at the first move of a drag; later moves reuse the copy
    // until DropMark or CancelMarkDrag lets it go.
    if (!lane_preview_)
        lane_preview_ = st_.MissionBriefing;
    BriefingPage& preview = lane_preview_->pages[std::size_t(page_)];
    // Each move starts again from the real page, because `event` counts in that page's list and an
    // earlier move must leave nothing behind.
    preview = *page;
    SetEventTime(preview, event, tick);
    // tick_ and done_ are left alone during the drag: CancelMarkDrag needs them to find the way
    // back.
    View->Show(&lane_preview_, page_, BriefingStateAt(preview, tick));
    {
        // With its signals blocked, the time line follows the mark without announcing the new
        // value as a move of its own.
        const QSignalBlocker quiet(Timeline);
        Timeline->setValue(tick);
    }
    TimeReadout->setText(BriefingSeconds(tick) + " of " + BriefingSeconds(page->duration));
}

void briefing_window::DropMark(int event, int tick) {
    const BriefingPage* page = ShownPage();
    // Let go before the checks, so that a drop which changes nothing ends the preview too.
    lane_preview_.reset();
    if (!page || event < 0 || std::size_t(event) >= page->events.size())
        return;
    BriefingPage& edited = st_.MissionBriefing->pages[std::size_t(page_)];
    // Read before SetEventTime overwrites it; the name of the history step needs the old time.
    const int was = edited.events[std::size_t(event)].time;
    SetEventTime(edited, event, tick);
    // The moment shown is the dropped one, once the event has taken effect.
    pending_.reset();
    // Set before Record, so that whatever reads the moment from then on finds the dropped one. The
    // count is taken from the edited page, as the old one may no longer fit.
    tick_ = tick;
    done_ = BriefingEventsDone(edited, tick);
    // The times are in ticks: a mark taken from 100 to 150 is named "Event Time 100 to 150".
    st_.Journal().Record("Event Time " + std::to_string(was) + " to " + std::to_string(tick));
}

// Returns to the moment from before the drag, which tick_ and done_ still hold.
void briefing_window::CancelMarkDrag() {
    lane_preview_.reset();
    if (ShownPage())
        SetPosition(tick_, done_);
}

void briefing_window::OpenIcon(int icon) {
    // The order matters: a field in a hidden dock cannot take the focus, and the icon is chosen
    // before selectAll so that the text marked is its designation, ready to be typed over.
    IconsDock->show();
    IconsDock->raise();
    IconsPanel->Select(icon);
    IconsPanel->Designation->setFocus(Qt::OtherFocusReason);
    IconsPanel->Designation->selectAll();
}

} // namespace velnok
