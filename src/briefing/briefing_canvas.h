#pragma once
// The map page as a canvas: icons and text tags dragged to new points, the map dragged and
// zoomed to a view that "Move map here" and "Zoom here" then record, icons nudged by the
// arrow keys. A drag is previewed on a copy of the briefing and recorded as one step on
// release; Esc puts everything back.

#include "mission/briefing.h"
#include "mission/briefing_playback.h"

#include <QObject>
#include <QPoint>

#include <cstddef>
#include <optional>

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

namespace velnok {

struct AppState;
class BriefingView;

class BriefingCanvas : public QObject {
    Q_OBJECT
public:
    BriefingCanvas(BriefingView* view, AppState& st);

    // The page shown and how many of its events have taken effect.
    void SetMoment(int page, std::size_t done);
    int Selected() const { return selected_; }
    // The map point, in the page's units, of the last click on the map beside every icon and
    // tag: where "Text tag here" puts its tag. Nothing until then, and again on another page.
    std::optional<QPoint> ClickedPoint() const { return clicked_; }
    void Select(int icon);
    bool Dragging() const { return drag_ != Drag::None; }
    // Ends a drag with nothing recorded, as Esc does.
    void CancelDrag() {
        if (Dragging())
            Cancel();
    }

    // Map units of a move of the pointer by `pixels` screen pixels along an axis shown at
    // `zoom`, at `scale` screen pixels to a briefing pixel: the map formula turned round.
    static int Units(double pixels, int scale, int zoom);

signals:
    void IconSelected(int icon);
    void IconOpened(int icon); // double-click
    void DragStarted();
    // The centre and zoom the user has set by dragging the map and turning the wheel.
    void ViewChanged(std::int16_t centre_x, std::int16_t centre_y, std::int16_t zoom_x,
                     std::int16_t zoom_y);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Drag { None, Icon, TextTag, Map };

    const Briefing* Source() const;
    const BriefingPage* Page() const;
    QPointF BriefingAt(QPoint pos) const;
    bool OnMap(QPointF at) const;
    int TextTagEventAt(QPointF at) const;
    QPoint UnitsMoved(QPoint pos) const;
    QPoint MapPointAt(const BriefingPage& page, QPointF at) const;

    bool Press(QMouseEvent* event);
    bool Move(QMouseEvent* event);
    bool Release(QMouseEvent* event);
    bool Wheel(QWheelEvent* event);
    bool Key(QKeyEvent* event);
    bool WantsKey(const QKeyEvent* event) const;
    void PreviewIcon(QPoint units);
    void PreviewTextTag(QPoint units);
    void Finish();
    void Cancel();
    void Nudge(int dx, int dy);

    BriefingView* view_;
    AppState& st_;
    std::optional<QPoint> clicked_;
    int page_ = -1;
    std::size_t done_ = 0;
    int selected_ = -1;

    Drag drag_ = Drag::None;
    QPoint press_;            // widget pixels
    int item_ = -1;           // the icon, or the text tag's event
    BriefingPoint start_;     // the icon's or text tag's point at the press
    BriefingPageState shown_; // the state at the press
    std::optional<Briefing> preview_;
    bool moved_ = false;
};

} // namespace velnok
