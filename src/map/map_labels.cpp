/*
 * Finds a rectangle for each label by trying candidate spots against a grid of booked cells.
 * PlaceLabels takes the ShipGroups' blocks first, folds those without room into placed neighbours,
 * and then fits the objects' blocks into what is left. PlaceOne builds the lines, SpotsFor lists
 * the spots in order of preference, and Find tests them against the LabelSpace. The caller books
 * marks and other obstacles beforehand; a placed label is booked as hard at once, so later labels
 * avoid it and the order of the blocks decides who gets the better spot.
 */
#include "map/map_labels.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velnok {

namespace {

constexpr int kCell = 4; // pixels
constexpr double kFarthestLeader = 140;

using Lines = std::vector<std::pair<QString, bool>>;

// Up to `max` lines, the last counting the rest; shortened, one line of group numbers.
Lines LinesOf(const std::vector<LabelEntry>& entries, int max, bool shortened) {
    const int n = static_cast<int>(entries.size());
    Lines lines;
    if (shortened) {
        QStringList numbers;
        for (int i = 0; i < std::min(n, max); ++i)
            numbers << entries[static_cast<std::size_t>(i)].number;
        QString text = numbers.join(' ');
        // With 8 entries and a `max` of 6 this gives six numbers followed by " +2".
        if (n > numbers.size())
            text += QString(" +%1").arg(n - numbers.size());
        lines.emplace_back(text, false);
        return lines;
    }
    // The counting line takes one of the `max` lines: 6 entries with a `max` of 6 are all named,
    // but 8 give five names and "+3 more".
    const int named = n <= max ? n : max - 1;
    for (int i = 0; i < named; ++i)
        lines.emplace_back(entries[static_cast<std::size_t>(i)].text,
                           entries[static_cast<std::size_t>(i)].bold);
    if (named < n)
        lines.emplace_back(QString("+%1 more").arg(n - named), false);
    return lines;
}

QSizeF SizeOf(const Lines& lines, const LabelMetrics& m) {
    double width = 0;
    for (const auto& [text, bold] : lines)
        width = std::max(width, m.width(text, bold));
    // Adds padding around the text: 4 pixels to the width and 2 to the height.
    return {width + 4, m.line * static_cast<double>(lines.size()) + 2};
}

struct Spot {
    QRectF rect;
    bool leader = false;
};

// Beside the point first; for a ShipGroup then a little above or below, with a thin line to
// its point.
std::vector<Spot> SpotsFor(QPointF a, QSizeF size, bool ship, double g) {
    const double w = size.width(), h = size.height();
    // Order is preference, since Find takes the first clear spot: right, left, the corners on the
    // right, those on the left, then centred above and below.
    const QPointF beside[] = {{a.x() + g, a.y() - h / 2},     {a.x() - g - w, a.y() - h / 2},
                              {a.x() + g, a.y() - h - 2},     {a.x() + g, a.y() + 2},
                              {a.x() - g - w, a.y() - h - 2}, {a.x() - g - w, a.y() + 2},
                              {a.x() - w / 2, a.y() - g - h}, {a.x() - w / 2, a.y() + g}};
    std::vector<Spot> spots;
    for (const QPointF& corner : beside)
        spots.push_back({QRectF(corner, size), false});
    // The further spots step by the block's height plus 4: a block 20 high moves by 24 pixels, up
    // to 120, as a sixth step of 144 would pass kFarthestLeader.
    if (!ship)
        return spots;
    // Not so far that the line to the point is lost among the others.
    for (int k = 1; k * (h + 4) <= kFarthestLeader; ++k)
        for (double x : {a.x() + g, a.x() - g - w})
            for (double dy : {-k * (h + 4), k * (h + 4)})
                spots.push_back({QRectF(QPointF(x, a.y() - h / 2 + dy), size), true});
    return spots;
}

// The first spot free of everything or, with `soft`, the free of hard bookings that covers
// the fewest soft ones.
bool Find(const std::vector<Spot>& spots, const LabelSpace& space, bool soft, Spot& chosen) {
    // Fewest soft cells covered so far; the starting value also marks that no spot was found.
    int least = std::numeric_limits<int>::max();
    for (const Spot& s : spots) {
        if (!space.Area().contains(s.rect) || space.Taken(s.rect, LabelSpace::kHard, 1) > 0)
            continue;
        // Counting stops at `least`, since a spot that reaches it cannot win; on a tie the
        // earlier, preferred spot stays. Without `soft`, one covered cell already rules a spot
        // out.
        const int covered = space.Taken(s.rect, LabelSpace::kSoft, soft ? least : 1);
        if (covered == 0) {
            chosen = s;
            return true;
        }
        if (soft && covered < least) {
            least = covered;
            chosen = s;
        }
    }
    return soft && least != std::numeric_limits<int>::max();
}

// Tries the whole names, then the numbers alone; clear places before crowded ones.
bool PlaceOne(PlacedLabel& label, bool ship, LabelSpace& space, const LabelMetrics& m) {
    // A ShipGroup tries whole names in clear space, numbers in clear space, whole names over soft
    // marks, then numbers over soft marks. An object gets the first of these attempts alone.
    const bool softs[] = {false, true};
    for (bool soft : softs) {
        if (soft && !ship)
            break;
        for (bool shortened : {false, true}) {
            if (shortened && !ship)
                break;
            const Lines lines = LinesOf(label.entries, m.max_lines, shortened);
            Spot spot;
            if (Find(SpotsFor(label.anchor, SizeOf(lines, m), ship, m.gap), space, soft, spot)) {
                label.rect = spot.rect;
                label.leader = spot.leader;
                label.lines = lines;
                space.Book(label.rect, LabelSpace::kHard);
                return true;
            }
        }
    }
    return false;
}

// The squared distance orders points as the distance does, without a square root.
double Distance2(QPointF a, QPointF b) {
    const QPointF d = a - b;
    return d.x() * d.x() + d.y() * d.y();
}

// A ShipGroup's block that found no room joins the nearest placed one, which is placed again
// with its "+N more"; where that grown block finds no room either, it stays as it was and only
// its tooltip names the newcomers.
void Fold(std::vector<PlacedLabel>& placed, const std::vector<const LabelBlock*>& homeless,
          LabelSpace& space, const LabelMetrics& m) {
    if (placed.empty())
        return;
    std::vector<bool> grown(placed.size());
    for (const LabelBlock* b : homeless) {
        std::size_t nearest = 0;
        for (std::size_t i = 1; i < placed.size(); ++i)
            if (Distance2(placed[i].anchor, b->anchor) <
                Distance2(placed[nearest].anchor, b->anchor))
                nearest = i;
        // Entries are gathered before anything moves, so a label that takes in several blocks is
        // placed again just once. The anchor does not change, which keeps the choice of nearest
        // independent of earlier folds.
        placed[nearest].entries.insert(placed[nearest].entries.end(), b->entries.begin(),
                                       b->entries.end());
        grown[nearest] = true;
    }
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (!grown[i])
            continue;
        PlacedLabel& label = placed[i];
        const PlacedLabel was = label;
        // The label's own booking must go first, or its old rectangle would block the spots that
        // overlap it.
        space.Release(was.rect, LabelSpace::kHard);
        if (!PlaceOne(label, true, space, m)) {
            // PlaceOne changes rectangle, leader and lines only on success, and the old booking is
            // restored here. The added entries are kept, so the label still stands for the folded
            // groups.
            label.rect = was.rect;
            label.leader = was.leader;
            label.lines = was.lines;
            space.Book(was.rect, LabelSpace::kHard);
        }
    }
}

} // namespace

// The extra column and row hold a remainder and the far edge: a width of 100 gives 26 columns. The
// cell vectors are sized from columns_ and rows_, so those members must stay declared before them.
LabelSpace::LabelSpace(const QRectF& area)
    : area_(area), columns_(static_cast<int>(area.width()) / kCell + 1),
      rows_(static_cast<int>(area.height()) / kCell + 1),
      hard_(static_cast<std::size_t>(columns_ * rows_)),
      soft_(static_cast<std::size_t>(columns_ * rows_)) {}

// Turns a rectangle into inclusive cell ranges, clamped to the grid. A rectangle wholly outside
// would therefore land on the edge cells, which is why Book and Release test for an intersection
// first.
void LabelSpace::Cells(const QRectF& r, int& c0, int& r0, int& c1, int& r1) const {
    const auto cell = [](double v, int last) {
        return std::clamp(static_cast<int>(std::floor(v / kCell)), 0, last);
    };
    c0 = cell(r.left() - area_.left(), columns_ - 1);
    // The 0.01 keeps an edge that lies exactly on a cell border out of the next cell: 0 to 8
    // covers cells 0 and 1, not 2.
    c1 = cell(r.right() - area_.left() - 0.01, columns_ - 1);
    r0 = cell(r.top() - area_.top(), rows_ - 1);
    r1 = cell(r.bottom() - area_.top() - 0.01, rows_ - 1);
}

void LabelSpace::Book(const QRectF& r, Level level) {
    if (!r.intersects(area_))
        return;
    int c0, r0, c1, r1;
    Cells(r, c0, r0, c1, r1);
    std::vector<std::uint16_t>& cells = Of(level);
    for (int row = r0; row <= r1; ++row)
        for (int column = c0; column <= c1; ++column) {
            // Cells count bookings instead of holding a flag, so releasing one of two overlapping
            // rectangles leaves the other booked. The count stops at 65535, as wrapping to 0 would
            // make the cell look free.
            std::uint16_t& c = cells[static_cast<std::size_t>(row * columns_ + column)];
            c = static_cast<std::uint16_t>(std::min<int>(c + 1, 0xFFFF));
        }
}

void LabelSpace::BookPoint(QPointF at, Level level) {
    const double x = (at.x() - area_.left()) / kCell, y = (at.y() - area_.top()) / kCell;
    // Tested before the conversion to int, which rounds towards zero and would put a point just
    // left of or above the area into the first cell.
    if (x < 0 || y < 0 || x >= columns_ || y >= rows_)
        return;
    std::uint16_t& c =
        Of(level)[static_cast<std::size_t>(static_cast<int>(y) * columns_ + static_cast<int>(x))];
    c = static_cast<std::uint16_t>(std::min<int>(c + 1, 0xFFFF));
}

// Undoes one Book of the same rectangle and level; the same rectangle gives the same cells.
void LabelSpace::Release(const QRectF& r, Level level) {
    if (!r.intersects(area_))
        return;
    int c0, r0, c1, r1;
    Cells(r, c0, r0, c1, r1);
    std::vector<std::uint16_t>& cells = Of(level);
    for (int row = r0; row <= r1; ++row)
        for (int column = c0; column <= c1; ++column) {
            std::uint16_t& c = cells[static_cast<std::size_t>(row * columns_ + column)];
            c = static_cast<std::uint16_t>(c > 0 ? c - 1 : 0);
        }
}

// Counts occupied cells, not bookings: a cell booked three times adds 1.
int LabelSpace::Taken(const QRectF& r, Level level, int enough) const {
    int c0, r0, c1, r1, count = 0;
    Cells(r, c0, r0, c1, r1);
    const std::vector<std::uint16_t>& cells = level == kHard ? hard_ : soft_;
    for (int row = r0; row <= r1; ++row)
        for (int column = c0; column <= c1; ++column)
            if (cells[static_cast<std::size_t>(row * columns_ + column)] && ++count >= enough)
                return count;
    return count;
}

std::vector<PlacedLabel> PlaceLabels(const std::vector<LabelBlock>& blocks, LabelSpace& space,
                                     const LabelMetrics& metrics) {
    std::vector<PlacedLabel> placed;
    // Points into `blocks`, which stays unchanged during the call.
    std::vector<const LabelBlock*> homeless;
    const auto place = [&](const LabelBlock& b) {
        PlacedLabel label;
        label.anchor = b.anchor;
        label.entries = b.entries;
        // front() needs at least one entry; both loops below skip empty blocks.
        label.list = b.entries.front().list;
        label.group = b.entries.front().group;
        if (PlaceOne(label, b.ship, space, metrics))
            placed.push_back(std::move(label));
        else if (b.ship)
            homeless.push_back(&b);
    };
    for (const LabelBlock& b : blocks)
        if (b.ship && !b.entries.empty())
            place(b);
    // Folding comes before the objects are placed, so that a grown label does not compete with
    // them for room.
    Fold(placed, homeless, space, metrics);
    for (const LabelBlock& b : blocks)
        if (!b.ship && !b.entries.empty())
            place(b);
    // Counted last, so that entries added by folding are included.
    for (PlacedLabel& label : placed)
        label.groups = static_cast<int>(label.entries.size());
    return placed;
}

} // namespace velnok
