/*
 * Draws a blank paper-like form in black on white: boxes, captions and titled frames, but no field
 * values. Constant tables in twips hold the layout, and helpers turn them into rectangles in
 * fractional pixels. The painting and the two lists of areas use the same helpers, so fieldBoxes
 * and captionAreas report the places where paintEvent draws. Each paint starts from a white ground
 * and goes on to boxes, captions and last the frames, whose titles blank what lies under them.
 */
#include "summary/paper_form.h"

#include "shell/twips.h"

#include <QPainter>

#include <array>

namespace velnok {

namespace {

// Positions in twips, relative to the form.
struct Box {
    int left, top, width, height;
};

// Serves for plain captions, where `at` is the area the text must fit in, and for frames, where
// `at` is the outline and the title's area is worked out from its font.
struct Caption {
    const char* text;
    Box at;
    // Qt alignment and text flags together in one int, as drawText and boundingRect take them. The
    // frames leave it 0, because DrawFrame centres their titles itself.
    int align;
};

constexpr int kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr int kCentre = Qt::AlignHCenter | Qt::AlignTop;
constexpr int kWrapped = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
constexpr int kWrappedCentre = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;

// Boxes with a caption inside at their top, or beside the field they hold.
constexpr std::array<Box, 22> kBoxes = {{
    {90, 60, 7920, 360},     // title
    {225, 495, 465, 825},    // Qty
    {765, 495, 810, 825},    // Ship Type
    {1650, 495, 2190, 825},  // Designation
    {3915, 495, 645, 825},   // Additional Waves
    {225, 1395, 1920, 465},  // Personnel Vessel
    {2220, 1395, 2340, 465}, // Speed/Docking Time
    {7230, 870, 405, 330},   // arrives after ship group
    {5805, 1335, 1980, 300}, // meets condition
    {4680, 1170, 780, 330},  // arrival time
    {6000, 1890, 1950, 765}, // MotherShip
    {300, 1935, 2040, 555},  // Assignment
    {300, 2550, 2040, 555},  // Objective
    {300, 3150, 1515, 555},  // Formation
    {2025, 3150, 1515, 555}, // Side
    {300, 3750, 1515, 555},  // Pilot Skill
    {2025, 3750, 1515, 555}, // Cripple
    {300, 4350, 1515, 555},  // Markings
    {150, 6480, 7800, 450},  // footer
    {1455, 5985, 405, 300},  // Special Ship
    {2505, 2295, 405, 330},  // primary target
    {3030, 2295, 405, 330},  // secondary target
}};

// The count must match the list: more entries than that do not compile, while fewer leave zeroed
// ones at the end, with a null text and an empty area.
constexpr std::array<Caption, 31> kCaptions = {{
    {"Qty", {240, 540, 435, 195}, kCentre},
    {"Ship Type", {780, 540, 780, 195}, kCentre},
    {"Designation", {1725, 540, 2040, 195}, Qt::AlignLeft | Qt::AlignTop},
    {"Additional Waves", {3930, 540, 615, 420}, kWrappedCentre},
    {"Personnel Vessel", {690, 1395, 1425, 465}, kLeft},
    {"Speed/Docking Time", {2295, 1395, 1185, 465}, kWrapped},
    {"Time", {4680, 975, 780, 195}, kCentre},
    {":", {5040, 1215, 60, 240}, Qt::AlignHCenter | Qt::AlignVCenter},
    {"min : sec", {4680, 1515, 780, 195}, kCentre},
    {"Arrives after ship", {5850, 690, 1380, 195}, kRight},
    {"group  ->", {5850, 930, 1380, 195}, kRight},
    {"meets condition", {5850, 1140, 1380, 190}, kLeft},
    {"Arrive", {5100, 1980, 750, 195}, kLeft},
    {"Depart", {5100, 2280, 750, 195}, kLeft},
    {"MotherShip", {6075, 1950, 1800, 195}, kCentre},
    {"Assignment", {375, 1965, 1890, 195}, Qt::AlignLeft | Qt::AlignTop},
    {"Pri", {2550, 2085, 315, 195}, kCentre},
    {"Sec", {3075, 2085, 315, 195}, kCentre},
    {"Objective", {375, 2580, 1890, 195}, Qt::AlignLeft | Qt::AlignTop},
    {"Formation", {375, 3180, 1365, 195}, Qt::AlignLeft | Qt::AlignTop},
    {"Side", {2100, 3180, 1365, 195}, Qt::AlignLeft | Qt::AlignTop},
    {"Pilot Skill", {375, 3780, 1365, 195}, Qt::AlignLeft | Qt::AlignTop},
    {"Cripple", {2100, 3780, 1365, 195}, Qt::AlignLeft | Qt::AlignTop},
    {"Markings", {375, 4380, 1365, 195}, Qt::AlignLeft | Qt::AlignTop},
    {"X loc", {4725, 3060, 765, 195}, kCentre},
    {"Y loc", {5550, 3060, 765, 195}, kCentre},
    {"Z loc", {6375, 3060, 765, 195}, kCentre},
    {"Used", {7290, 3060, 405, 195}, kCentre},
    {"1st", {375, 5340, 525, 240}, kLeft},
    {"2nd", {375, 5640, 525, 240}, kLeft},
    {"Special Ship", {375, 6015, 1050, 240}, kLeft},
}};

// Frames: a box whose caption sits on its top line.
constexpr std::array<Caption, 5> kFrames = {{
    {"Arrival Parameters", {4635, 585, 3315, 1185}, 0},
    {"HyperSpace", {4635, 1890, 1290, 765}, 0},
    {"*Target", {2430, 1980, 1080, 720}, 0},
    {"Waypoints", {3630, 2865, 4320, 2595}, 0},
    {"Cargo", {225, 5085, 3315, 1320}, 0},
}};

constexpr const char* kWaypointRows[7] = {"Initial", "1st",     "2nd", "3rd",
                                          "1st alt", "2nd alt", "Jump"};
constexpr int kWaypointTop = 3285, kWaypointStep = 300;
// Four edges bound three columns of 825 twips, or 55 pixels, each. The last edge only closes the
// third column.
constexpr std::array<int, 4> kWaypointColumns = {4695, 5520, 6345, 7170}; // cell edges

// Divides without rounding, unlike TwipRect: a height of 190 twips becomes 12.67 pixels here and
// 13 there.
QRectF Rect(const Box& b) {
    return QRectF(b.left / 15.0, b.top / 15.0, b.width / 15.0, b.height / 15.0);
}

// A small square in which a check mark of 135 twips lies, with one pixel around it.
QRectF CheckSquare(int mark_left, int mark_top) {
    // The mark's 135 twips are 9 pixels; 15 more on either side make a square of 165 twips, or 11
    // pixels.
    return Rect({mark_left - 15, mark_top - 15, 165, 165});
}

// Draws `text` in `area`, in a smaller size where the caption's font would not fit.
void DrawCaption(QPainter& painter, const QRectF& area, int flags, const QString& text) {
    QFont font = painter.font();
    // Sizes above 5 points are measured, from the painter's 7 down to 5.25 in quarter steps. If
    // none fits, the text is drawn at 5 points without another check, so it may still reach beyond
    // its area.
    while (font.pointSizeF() > 5.0) {
        // With the word-wrap flag the text is broken at the area's width before it is measured, so
        // such a caption may shrink because its lines are too high together. The half pixel
        // allowed below absorbs fractions in the metrics.
        const QRectF needed = QFontMetricsF(font).boundingRect(area, flags, text);
        if (needed.width() <= area.width() + 0.5 && needed.height() <= area.height() + 0.5)
            break;
        font.setPointSizeF(font.pointSizeF() - 0.25);
    }
    // Restoring brings back the full caption size. Without it the next caption would start from
    // this one's reduced font, since the search begins at the painter's own.
    painter.save();
    painter.setFont(font);
    painter.drawText(area, flags, text);
    painter.restore();
}

QFont CaptionFont(QFont font) {
    // A fixed size, whatever size the widget's font has; only its family and style carry over.
    font.setPointSizeF(7.0);
    return font;
}

QFont FrameTitleFont(QFont font) {
    font = CaptionFont(font);
    font.setBold(true);
    return font;
}

// A frame's title interrupts its top line, a little in from the left.
QRectF FrameTitleArea(const Caption& frame, const QFont& font) {
    const QRectF box = Rect(frame.at);
    const QFontMetricsF metrics(FrameTitleFont(font));
    // Half the title's height lies above the line and half below. The 6 pixels added to the width
    // leave 3 on each side of the centred text, as gaps in the line. For "Cargo", whose frame
    // starts at 15 pixels, the area starts at 21.
    return QRectF(box.left() + 6, box.top() - metrics.height() / 2,
                  metrics.horizontalAdvance(frame.text) + 6, metrics.height());
}

void DrawFrame(QPainter& painter, const Caption& frame, const QFont& font) {
    painter.drawRect(Rect(frame.at));
    const QRectF title = FrameTitleArea(frame, font);
    painter.save();
    painter.setFont(FrameTitleFont(font));
    // Must come after the outline and before the text: it wipes out the piece of the top line that
    // the title stands in.
    painter.fillRect(title, Qt::white);
    painter.drawText(title, Qt::AlignCenter, frame.text);
    painter.restore();
}

// `column` runs from 0 to 2, as the edge after it is read too; `row` runs from 0 to 6. Cells share
// their edges, so neighbours' lines fall on each other.
QRectF WaypointCell(int column, int row) {
    return Rect({kWaypointColumns[column], kWaypointTop + row * kWaypointStep,
                 kWaypointColumns[column + 1] - kWaypointColumns[column], kWaypointStep});
}

QRectF WaypointRowCaption(int row) {
    // The 240 twips of height with 30 above leave 30 below in a row of 300, which centres the
    // caption on its cells. It ends at 4680, one pixel short of the first column.
    return Rect({3705, kWaypointTop + row * kWaypointStep + 30, 975, 240});
}

QRectF UsedSquare(int row) {
    // Row 0 gives a square at 494, 223 in pixels; each further row lies 20 pixels lower.
    return CheckSquare(7425, 3360 + row * kWaypointStep);
}

// The boxes drawn besides those of the table.
constexpr std::array<Box, 2> kCargoBoxes = {{{930, 5310, 2130, 300}, {930, 5610, 2130, 300}}};
const std::array<QRectF, 2> kHyperSpaceSquares = {CheckSquare(4875, 2010),  // Arrive
                                                  CheckSquare(4875, 2310)}; // Depart

} // namespace

PaperForm::PaperForm(QWidget* parent) : QWidget(parent) {
    // Qt then does not clear the background before a paint, so paintEvent has to cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize PaperForm::designSize() {
    return TwipSize(8040, 6990);
}

std::vector<QRectF> PaperForm::fieldBoxes() {
    // The order is that of the tables, then cargo, Arrive and Depart, then for each waypoint row
    // its three cells and its square: 22 + 2 + 2 + 7 * 4 = 54 boxes. Frame outlines are not among
    // them.
    std::vector<QRectF> boxes;
    for (const Box& box : kBoxes)
        boxes.push_back(Rect(box));
    for (const Box& box : kCargoBoxes)
        boxes.push_back(Rect(box));
    boxes.insert(boxes.end(), kHyperSpaceSquares.begin(), kHyperSpaceSquares.end());
    for (int k = 0; k < 7; ++k) {
        for (int c = 0; c < 3; ++c)
            boxes.push_back(WaypointCell(c, k));
        boxes.push_back(UsedSquare(k));
    }
    return boxes;
}

std::vector<QRectF> PaperForm::captionAreas() const {
    std::vector<QRectF> areas;
    for (const Caption& caption : kCaptions)
        areas.push_back(Rect(caption.at));
    for (int k = 0; k < 7; ++k)
        areas.push_back(WaypointRowCaption(k));
    // These areas follow the widget's current font, so they change with it; the others are fixed
    // by the tables.
    for (const Caption& frame : kFrames)
        areas.push_back(FrameTitleArea(frame, font()));
    return areas;
}

void PaperForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QPen(Qt::black, 1.0));
    // Frames are drawn around boxes and captions already on the form; a filling brush would paint
    // over them.
    painter.setBrush(Qt::NoBrush);
    // Sets the size from which DrawCaption starts shrinking, so it has to precede the captions.
    painter.setFont(CaptionFont(font()));

    for (const QRectF& box : fieldBoxes())
        painter.drawRect(box);
    for (const Caption& caption : kCaptions)
        DrawCaption(painter, Rect(caption.at), caption.align, caption.text);
    for (int k = 0; k < 7; ++k)
        DrawCaption(painter, WaypointRowCaption(k), kLeft, kWaypointRows[k]);
    for (const Caption& frame : kFrames)
        DrawFrame(painter, frame, font());
}

} // namespace velnok
