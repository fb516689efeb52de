#pragma once
// The page's events on a time line of four lanes, one per kind (texts, map moves and zooms,
// icon tags, text tags), each event a mark that can be dragged to another time. The lanes only
// report the drag; the window previews and records it.

#include "mission/briefing.h"

#include <QWidget>

#include <optional>

namespace velnok {

// The lane an event type is drawn in, or -1 for the end of the page and for a type of unknown
// meaning, which stay where they are and are drawn as a line across the lanes.
int BriefingLaneOf(std::int16_t type);
inline constexpr int kBriefingLaneCount = 4;

class BriefingLanes : public QWidget {
    Q_OBJECT
public:
    explicit BriefingLanes(QWidget* parent = nullptr);

    // Page `page` of the briefing held in `source`, looked at on every use, so that a
    // briefing taken away or a page gone is never drawn; and the time shown.
    void SetPage(const std::optional<Briefing>* source, int page, int tick);
    const BriefingPage* Page() const;
    // The widget's x of `tick`, and the tick nearest to an x.
    double XOf(int tick) const;
    int TickAt(double x) const;
    // The event whose mark is at `pos`, or -1.
    int MarkAt(QPoint pos) const;
    int Dragged() const { return dragged_; }
    // Ends a drag with nothing recorded, as Esc does.
    void CancelDrag();
    QRect LaneRect(int lane) const;
    // The last tick an event may be dragged to: the end event's time, else the duration.
    int LastTick() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void MarkMoved(int event, int tick);   // while dragging, on every change of tick
    void MarkDropped(int event, int tick); // on release at another tick
    void DragCancelled();
    void SeekRequested(int tick); // a click beside the marks

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int LabelWidth() const;
    QRectF MarkRect(int lane, int tick) const;
    int DragTick(QPoint pos, Qt::KeyboardModifiers modifiers) const;
    int TickOf(int event) const;
    void PaintRuler(QPainter& p);

    const std::optional<Briefing>* source_ = nullptr;
    int page_ = -1;
    int tick_ = 0;
    int dragged_ = -1; // the event being dragged
    int drag_tick_ = 0;
    int press_offset_ = 0; // from the pointer to the mark's tick, in pixels
    mutable int label_width_ = -1;
    int span_ = 1; // ticks across the lanes
};

} // namespace velnok
