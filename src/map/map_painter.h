#pragma once
// Drawing the map: the grid in shown units, the flight paths and objects coloured by side,
// labels that never pile up, the references, the legend and the scale bar.

#include "map/map_camera.h"
#include "map/map_labels.h"
#include "map/map_model.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QStaticText>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class QPainter;

namespace velnok {

// What the view leaves out: ShipGroups, ObjectGroups, or the groups of a side.
struct MapFilter {
    bool ships = true, objects = true;
    std::array<bool, 5> sides{true, true, true, true, true}; // the side table's four, then others
    static std::size_t SideSlot(int side) {
        return side >= 0 && side < 4 ? static_cast<std::size_t>(side) : 4;
    }
    bool Shows(int list, int side) const {
        return (list == 1 ? ships : objects) && sides[SideSlot(side)];
    }
    bool operator==(const MapFilter&) const = default;
};

// What one picture of the map shows.
struct MapScene {
    const MapModel* model = nullptr;
    MapAxes axes = MapAxes::Top;
    MapCamera camera;
    bool references = true;
    int highlight_list = 0, highlight_group = 0; // the group selected in the group list
    MapPointRef selected;                        // the point the arrow keys move
    MapPointRef hovered;                         // the point under the pointer
    MapFilter filter;
    // The point being dragged; its group is drawn from the dragged copy instead of the model.
    MapPointRef dragged;
    const ShipMark* live_ship = nullptr;
    const ObjectMark* live_object = nullptr;
};

// While a point is dragged, everything that stays put is drawn once (Still) and what moves
// with the point is drawn over that picture on every move (Moving).
enum class MapLayer { All, Still, Moving };

class MapPainter {
public:
    explicit MapPainter(const QFont& font);

    // The legend stands in a strip along the right edge, unless it is folded away; a heading,
    // when there is one, across the top; the map takes the rest.
    QRectF MapArea(QSize size) const;
    // Where Fit All puts the points: the map area less its margins and the scale bar.
    QRectF FitRoom(QSize size) const;
    int LegendWidth() const { return legend_shown_ ? legend_width_ : 0; }
    void SetLegendShown(bool shown) { legend_shown_ = shown; }
    bool LegendShown() const { return legend_shown_; }
    // The mission and the view over a picture for export, in a box in the map's top left
    // corner; on paper, with the date, in a band across the top of the page.
    void SetHeading(const QString& title, const QString& date, bool band);
    int LegendHeight(const MapModel& model, bool references) const;

    // `vector` draws every shape as a path (for SVG, PDF and paper) instead of from the small
    // cached pictures that keep the screen fast.
    void Paint(QPainter& p, const MapScene& scene, QSize size, MapLayer layer, bool vector);

    const std::vector<PlacedLabel>& Labels() const { return labels_; }
    // What the last picture drew over the map's edges: the scale bar's box and the grid's
    // numbers.
    const QRectF& ScaleBar() const { return scale_bar_; }
    const std::vector<QRectF>& EdgeNumbers() const { return ground_texts_; }
    // Where the last picture of a drag showed the dragged point's values.
    const QRectF& ReadoutBox() const { return readout_box_; }

private:
    void PaintGround(QPainter& p, const MapScene& scene);
    void PaintReferences(QPainter& p, const MapScene& scene, MapLayer layer);
    void PaintObjects(QPainter& p, const MapScene& scene, MapLayer layer);
    void PaintShips(QPainter& p, const MapScene& scene, MapLayer layer);
    void PaintHighlight(QPainter& p, const MapScene& scene, MapLayer layer);
    void PaintAlternateTies(QPainter& p, const MapScene& scene, const ShipMark& m);
    void PaintLabels(QPainter& p, const MapScene& scene, MapLayer layer);
    std::size_t ObjectsInView(const MapScene& scene) const;
    void BookOverlays(LabelSpace& space, const MapScene& scene, MapLayer layer);
    void DrawLabel(QPainter& p, const PlacedLabel& label);
    void PaintHoverLabel(QPainter& p, const MapScene& scene, LabelSpace& space,
                         const LabelMetrics& metrics);
    void PaintHeading(QPainter& p, QSize size);
    QRectF HeadingOverlay() const; // the export's title over the map; empty without one
    QRectF ScaleBarBox(const MapScene& scene) const;
    void PaintReadout(QPainter& p, const MapScene& scene);
    void PaintScaleBar(QPainter& p, const MapScene& scene);
    void PaintLegend(QPainter& p, const MapScene& scene, QSize size);
    void DrawLegend(QPainter& p, MapAxes axes, const std::array<bool, kObjectSymbols>& present,
                    bool references, QSize size);

    void SortTopDown(double top, int rows);
    void DrawMark(QPainter& p, int shape, int side, QPointF at);
    QPointF Screen(const MapScene& scene, const MapCoords& c) const;
    void Text(QPainter& p, QPointF baseline, const QString& text, bool bold);
    double TextWidth(const QString& text);

    struct Mapping {
        QPointF mid, centre;
        double scale = 1;
        std::int16_t MapCoords::*right = &MapCoords::x;
        std::int16_t MapCoords::*up = &MapCoords::y;
        void Set(const MapScene& scene);
    };
    Mapping mapping_;
    QFont font_;
    QFont bold_;
    int legend_width_ = 0;
    bool legend_shown_ = true;
    QString heading_, heading_date_;
    bool heading_band_ = false;
    QRectF heading_box_;               // where the last picture put its heading
    std::vector<QRectF> ground_texts_; // the grid's numbers as the last picture drew them
    QRectF scale_bar_, readout_box_;
    bool vector_ = false;
    QRectF area_;
    qreal sprite_ratio_ = 0;
    // A mark's picture, and where its top left corner lies from the mark's centre.
    struct Sprite {
        QPixmap pixmap;
        QPointF offset;
    };
    QHash<int, Sprite> sprites_;
    QHash<QString, double> widths_;
    QHash<QString, QStaticText> texts_, bold_texts_;
    std::vector<PlacedLabel> labels_;

    // An object's mark as the picture will show it. The lists are kept from one paint to the
    // next: lists of thousands made anew each time cost more in fresh memory than in filling.
    struct ObjectSpot {
        QPointF at;
        int shape, side;
    };
    std::vector<ObjectSpot> object_spots_, object_rows_;
    std::vector<std::size_t> row_ends_;

    // What the legend's picture shows.
    struct LegendKey {
        MapAxes axes = MapAxes::Top;
        std::array<bool, kObjectSymbols> present{};
        bool references = false;
        QSize size;
        qreal ratio = 0;
        bool operator==(const LegendKey&) const = default;
    };
    LegendKey legend_key_;
    QImage legend_;
};

} // namespace velnok
