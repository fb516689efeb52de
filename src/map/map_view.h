#pragma once
// The map itself: one of three views of the mission, zoomed with the wheel, panned by dragging
// the background; points are picked, opened and dragged with the mouse and nudged with the
// arrow keys.

#include "map/map_camera.h"
#include "map/map_model.h"
#include "map/map_painter.h"

#include <QPixmap>
#include <QPoint>
#include <QWidget>

#include <array>
#include <optional>

namespace velnok {

class MapView : public QWidget {
    Q_OBJECT
public:
    explicit MapView(QWidget* parent = nullptr);

    // The mission to show; a drag in progress ends without a change.
    void SetModel(MapModel model);
    const MapModel& Model() const { return model_; }

    MapAxes Axes() const { return axes_; }
    void SetAxes(MapAxes axes);
    bool References() const { return references_; }
    void SetReferences(bool shown);
    // The group selected in the group list (list 1 ships, 2 objects; 0 none); the point the
    // arrow keys move is one of its points.
    void SetHighlight(int list, int group);
    // What the view leaves out; its points cannot be picked either.
    const MapFilter& Filter() const { return filter_; }
    void SetFilter(const MapFilter& filter);
    bool LegendShown() const { return painter_.LegendShown(); }
    void SetLegendShown(bool shown);
    // Zooms by `factor` about the middle of the map; pans by a fraction of the map area.
    void ZoomBy(double factor);
    void PanBy(double right, double down);

    // Home: everything in view, with a margin.
    void FitAll();
    // Where the current view looks; each view keeps its own.
    MapCamera& Camera() { return cameras_[Index()]; }
    const MapCamera& Camera() const { return cameras_[Index()]; }
    // Where a point of the mission lands on the widget, in the current view.
    QPointF ToScreen(const MapCoords& c) const;
    const MapPainter& Painter() const { return painter_; }

    // The current view as the screen shows it, without the selection and headed by `title`,
    // drawn on `p` over `size` (shapes as paths when `vector`): for export.
    void Render(QPainter& p, QSize size, bool vector, const QString& title);
    // Gives `page` this view without the selection, headed by `title` and `date`, zoomed so
    // that it shows at least the same part of space over the whole page, drawn with shapes as
    // paths, for paper. `turned`: the map lies across the page (landscape).
    void CopyViewTo(MapView& page, const QString& title, const QString& date, bool turned) const;

    QSize sizeHint() const override { return {900, 640}; }

signals:
    // A click on a point's mark.
    void pointPicked(int list, int group);
    // A double-click on a point's mark.
    void groupOpened(int list, int group);
    // A dragged point let go, or a point moved with the arrow keys: where it now belongs.
    void pointMoved(const velnok::MapPointRef& point, const velnok::MapCoords& at);
    // What the status line says: the point under the pointer or being dragged.
    void readoutChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    enum class Mode { Idle, Pressed, Dragging, Panning, Cancelled };

    std::size_t Index() const { return static_cast<std::size_t>(axes_); }
    // The size the map is drawn at: on a turned page, the page across.
    QSize PaintSize() const { return turned_ ? size().transposed() : size(); }
    bool ShowsPoint(const MapPointRef& p) const;
    void ShowReadout();
    void UpdateArea();
    MapScene Scene() const;
    std::optional<MapPointRef> PointAt(QPointF at) const;
    const PlacedLabel* LabelAt(QPointF at) const;
    void StartDrag();
    void DragTo(QPointF at);
    void FinishDrag();
    void CancelDrag();
    void Nudge(int right, int up);
    void Hover(QPointF at);
    QString Readout(const MapPointRef& p, const MapCoords& c) const;

    MapModel model_;
    MapPainter painter_;
    MapAxes axes_ = MapAxes::Top;
    std::array<MapCamera, 3> cameras_;
    std::array<bool, 3> fitted_{};
    std::array<bool, 3> follow_size_{}; // fitted and untouched since: a resize fits again
    bool references_ = true;
    bool paper_ = false;
    bool turned_ = false;
    MapFilter filter_;
    MapPointRef hovered_; // the point under the pointer
    MapPointRef named_;   // the point the status line names: under the pointer or nudged
    int highlight_list_ = 0, highlight_group_ = 0;
    MapPointRef selected_;

    Mode mode_ = Mode::Idle;
    QPointF press_at_, last_at_;
    QPointF grab_;        // from the pointer to the mark of the point being dragged
    MapPointRef dragged_; // the point being dragged
    MapCoords drag_from_; // where it was
    ShipMark live_ship_;  // its group as dragged
    ObjectMark live_object_;
    QPixmap still_; // everything that stays put while it is dragged
};

} // namespace velnok
