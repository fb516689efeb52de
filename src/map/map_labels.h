#pragma once
// Where the map's labels go: beside their points where nothing is drawn yet, never over a
// mark, another label or the numbers along the edges; what finds no room is folded into a
// neighbour's "+N more", whose tooltip names every group it stands for.

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace velnok {

// The space of the map area, booked in small cells. A cell partly covered counts as taken,
// which errs towards fewer labels, never towards overlapping ones.
class LabelSpace {
public:
    // Hard: marks, labels and the numbers along the edges, never covered. Soft: the marks of a
    // crowd of objects, covered as little as may be where nothing else is left.
    enum Level { kSoft, kHard };

    explicit LabelSpace(const QRectF& area);
    const QRectF& Area() const { return area_; }
    void Book(const QRectF& r, Level level);
    // The one cell that holds `at`, if any.
    void BookPoint(QPointF at, Level level);
    void Release(const QRectF& r, Level level);
    // How many cells of `r` hold something of `level`, counting up to `enough`.
    int Taken(const QRectF& r, Level level, int enough) const;
    bool Free(const QRectF& r) const { return Taken(r, kHard, 1) == 0 && Taken(r, kSoft, 1) == 0; }

private:
    void Cells(const QRectF& r, int& c0, int& r0, int& c1, int& r1) const;
    std::vector<std::uint16_t>& Of(Level level) { return level == kHard ? hard_ : soft_; }

    QRectF area_;
    int columns_, rows_;
    std::vector<std::uint16_t> hard_, soft_;
};

// One group a label names.
struct LabelEntry {
    int list = 0, group = 0; // 1: ShipGroup, 2: ObjectGroup; counted from 1
    QString text;            // "Gp3 X-W Red"
    QString number;          // "Gp3", what a crowded label shortens it to
    bool bold = false;       // the player's group
};

// The groups whose points lie within a few pixels of each other, named in one block.
struct LabelBlock {
    QPointF anchor;
    bool ship = false; // a ShipGroup's label is always shown or folded; an object's only where
                       // it finds room
    std::vector<LabelEntry> entries;
};

// A block as it is drawn.
struct PlacedLabel {
    QRectF rect;
    QPointF anchor;
    bool leader = false;                         // a thin line joins it to its point
    std::vector<std::pair<QString, bool>> lines; // the text, and whether it is bold
    std::vector<LabelEntry> entries;             // every group it stands for, folded ones too
    int list = 0, group = 0;                     // the first group it names
    int groups = 0;                              // how many groups it stands for
};

struct LabelMetrics {
    std::function<double(const QString&, bool)> width; // of a text, bold or not
    double line = 0;                                   // the height of one line
    double gap = 12;                                   // from a point to its label
    int max_lines = 6;                                 // the rest is counted in the last line
};

// Places the ShipGroups' blocks first, then the objects', each in `space`, which books them.
std::vector<PlacedLabel> PlaceLabels(const std::vector<LabelBlock>& blocks, LabelSpace& space,
                                     const LabelMetrics& metrics);

} // namespace velnok
