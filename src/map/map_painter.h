#pragma once
// Drawing the map: the grid in shown units, the flight paths and objects coloured by side,
// labels that never pile up, the references, the legend and the scale bar.

#include "map/map_camera.h"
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
#include <vector>

class QPainter;

namespace velnok {

// What one picture of the map shows.
struct MapScene {
    const MapModel* model = nullptr;
    MapAxes axes = MapAxes::Top;
    MapCamera camera;
    bool references = true;
    int highlight_list = 0, highlight_group = 0; // the group selected in the group list
    MapPointRef selected;                        // the point the arrow keys move
    // The point being dragged; its group is drawn from the dragged copy instead of the model.
    MapPointRef dragged;
    const ShipMark* live_ship = nullptr;
    const ObjectMark* live_object = nullptr;
};

// While a point is dragged, everything that stays put is drawn once (Still) and what moves
// with the point is drawn over that picture on every move (Moving).
enum class MapLayer { All, Still, Moving };

// A block of labels as the last picture placed it.
struct PlacedLabel {
    QRectF rect;
    int list = 0, group = 0; // the first group the block names
    int groups = 0;          // how many groups share the block's point
};

class MapPainter {
public:
    explicit MapPainter(const QFont& font);

    // The legend stands in a strip along the right edge; the map takes the rest.
    QRectF MapArea(QSize size) const;
    int LegendWidth() const { return legend_width_; }
    int LegendHeight(const MapModel& model, bool references) const;

    // `vector` draws every shape as a path (for SVG, PDF and paper) instead of from the small
    // cached pictures that keep the screen fast.
    void Paint(QPainter& p, const MapScene& scene, QSize size, MapLayer layer, bool vector);

    const std::vector<PlacedLabel>& Labels() const { return labels_; }

private:
    struct Block;
    class Occupancy;

    void PaintGround(QPainter& p, const MapScene& scene);
    void PaintReferences(QPainter& p, const MapScene& scene, MapLayer layer);
    void PaintObjects(QPainter& p, const MapScene& scene, MapLayer layer);
    void PaintShips(QPainter& p, const MapScene& scene, MapLayer layer);
    void PaintHighlight(QPainter& p, const MapScene& scene, MapLayer layer);
    void PaintLabels(QPainter& p, const MapScene& scene, MapLayer layer);
    void PaintReadout(QPainter& p, const MapScene& scene);
    void PaintScaleBar(QPainter& p, const MapScene& scene);
    void PaintLegend(QPainter& p, const MapScene& scene, QSize size);
    void DrawLegend(QPainter& p, MapAxes axes, const std::array<bool, kObjectSymbols>& present,
                    bool references, QSize size);

    QRectF Crowded(const QPointF* candidates, QSizeF size, const Occupancy& taken) const;
    QSizeF BlockSize(const Block& b);
    bool Place(Block& b, const Occupancy& taken, QRectF& chosen, bool& leader);
    static void Shorten(Block& b);
    void SortTopDown(double top, int rows);
    void DrawMark(QPainter& p, int shape, int side, QPointF at);
    QPointF Screen(const MapScene& scene, const MapCoords& c) const;
    void Text(QPainter& p, QPointF baseline, const QString& text, bool bold);
    double TextWidth(const QString& text);

    QFont font_;
    QFont bold_;
    int legend_width_ = 0;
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
