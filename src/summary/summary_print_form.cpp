/*
 * Lays out a fixed-size table page and fills it with the texts that the Summary window's labels
 * hold at construction. One type size is chosen for headers and rows by trying ever smaller fonts
 * against the drawn column widths. The frame, title, headers and cells are then created empty or
 * with fixed captions, and the copying comes last because it needs the labels with their geometry
 * and fonts in place. Later changes in the window do not reach the page.
 */
#include "summary/summary_print_form.h"

#include "shell/named.h"
#include "shell/twips.h"
#include "summary/fitted_text.h"
#include "summary/print_window.h"
#include "summary/summary_dialog.h"
#include "summary/text_widths.h"

#include <QLabel>

namespace velnok {

namespace {

constexpr int kRowTop = 1125, kRowStep = 225, kRowHeight = 225;
constexpr int kTableRight = 10575; // the frame's right edge
constexpr int kGap = 30;           // twips kept free before the next column

// Left edges in twips within Picture1, indexed by SummaryColumn like the table of text columns
// below; a change of column order must be made in both.
constexpr std::array<int, kSummaryColumns> kColumnLeft = {225,  600,  975,  1425, 2775, 3525,
                                                          4950, 6525, 7200, 7500, 9000, 9525};
constexpr std::array<bool, kSummaryColumns> kTextColumn = {false, false, false, true, false, true,
                                                           true,  false, false, true, false, false};

// The centred flag also turns on word wrap, so it belongs to the headers that are two lines high.
struct HeaderLayout {
    const char* text;
    int left, top, width, height;
    bool centred;
};
// Ten headers serve twelve columns: "Name" spans craft type and name, and "Arrives when Group..."
// spans arrival group and condition.
constexpr std::array<HeaderLayout, 10> kHeaders = {{
    {"Ship Gp", 225, 600, 390, 465, true},
    {"Qty", 600, 675, 600, 240, false},
    {"Name", 1200, 675, 1575, 240, false},
    {"Waves", 2775, 675, 750, 240, false},
    {"Objective", 3525, 675, 1425, 240, false},
    {"Assignment", 4950, 675, 1575, 240, false},
    {" Pri/Sec Target", 6525, 600, 690, 465, true},
    {"Arrives when Group...", 7275, 675, 1725, 240, false},
    {"Time", 9000, 675, 600, 240, false},
    {"MotherShip", 9600, 675, 975, 240, false},
}};

// The width ends kGap before the next column, or before the frame for the last one: column 3 gets
// 2775 - 1425 - 30 = 1320 twips, column 11 gets 10575 - 9525 - 30 = 1020.
int ColumnWidth(int column) {
    const int right = column + 1 < kSummaryColumns ? kColumnLeft[column + 1] : kTableRight;
    return right - kColumnLeft[column] - kGap;
}

bool TableFits(const QFont& font) {
    const QFontMetricsF metrics(font);
    const std::array<double, kSummaryColumns> usual = UsualColumnTexts(metrics);
    // Columns without a usual text have width 0 here and so never force a smaller type; their
    // cells are fitted one by one in copyFrom.
    for (int c = 0; c < kSummaryColumns; ++c)
        if (usual[c] > Px(ColumnWidth(c)))
            return false;
    // Headers 465 twips high are left out because they wrap, so their full text need not fit on
    // one line.
    for (const HeaderLayout& header : kHeaders)
        if (header.height < 465 && metrics.horizontalAdvance(header.text) > Px(header.width))
            return false;
    return true;
}

// The page's columns lie where the table was drawn for a narrower font than today's
// desktops have, and paper cannot be widened: the table's type is made as small as it must
// be for the usual texts to end before the next column, but no smaller than 6 points. A cell
// whose text is wider still, such as a name in capitals, has a smaller type of its own.
QFont TableFont(QFont font) {
    // The first size that fits is the largest in quarter-point steps. From 9 points it tries 9,
    // 8.75 and so on to 6.25, then settles for 6 untested. A font sized in pixels reports -1 and
    // goes straight to 6.
    for (double size = font.pointSizeF(); size > 6.0; size -= 0.25) {
        font.setPointSizeF(size);
        if (TableFits(font))
            return font;
    }
    font.setPointSizeF(6.0);
    return font;
}

} // namespace

summary_print_form::summary_print_form(const summary_dlg& source) {
    SetUpPrintWindow(this, "summary_print_form", "Mission Summary", 11280, 6915);
    Picture1 = Named(new QWidget(this), "Picture1");
    Picture1->setGeometry(TwipRect(450, 1620, 10740, 5190));
    Colour(Picture1, Qt::white, Qt::black);
    createFrame();
    createHeaders();
    createRows();
    copyFrom(source);
}

summary_print_form::~summary_print_form() = default;

void summary_print_form::createFrame() {
    struct LineLayout {
        int x1, y1, x2, y2;
    };
    constexpr std::array<LineLayout, 5> kLines = {{
        {150, 150, kTableRight, 150},
        {kTableRight, 150, kTableRight, 5025},
        {150, 5025, kTableRight, 5025},
        {150, 150, 150, 5025},
        {150, 525, kTableRight, 525},
    }};
    // A QRect of two points includes both, so a horizontal line is one pixel high until the
    // adjustment makes it two. The extra pixel at the end also fills the corner where two lines
    // meet.
    for (std::size_t i = 0; i < kLines.size(); ++i) {
        const LineLayout& at = kLines[i];
        auto* line = Named(new QWidget(Picture1), QString("Line1(%1)").arg(i));
        // Two pixels wide, the line's own coordinates on its first pixel.
        line->setGeometry(
            QRect(QPoint(Px(at.x1), Px(at.y1)), QPoint(Px(at.x2), Px(at.y2))).adjusted(0, 0, 1, 1));
        Colour(line, Qt::black, Qt::black);
        Line1[i] = line;
    }
    // This box reaches down to 540, past the rule at 525. The label is given no background of its
    // own, so the rule stays visible through it.
    Label13 = Named(new QLabel(Picture1), "Label13");
    Label13->setGeometry(TwipRect(225, 225, 10290, 315));
    Label13->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label13->setTextFormat(Qt::PlainText);
    QFont bold = font();
    bold.setPointSizeF(9.75);
    bold.setBold(true);
    // copyFrom starts from this font when it fits the title, so it must be set before then.
    Label13->setFont(bold);
}

void summary_print_form::createHeaders() {
    const QFont table = TableFont(font());
    for (std::size_t h = 0; h < kHeaders.size(); ++h) {
        const HeaderLayout& at = kHeaders[h];
        // Numbering from 100 keeps these names apart from Label13 and the column arrays.
        auto* header = Named(new QLabel(at.text, Picture1), QString("Label%1").arg(100 + h));
        header->setGeometry(TwipRect(at.left, at.top, at.width, at.height));
        header->setAlignment((at.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        header->setWordWrap(at.centred);
        header->setFont(table);
        Headers[h] = header;
    }
}

void summary_print_form::createRows() {
    // The same call as in createHeaders on the same form font, so rows and headers come out in one
    // size.
    const QFont table = TableFont(font());
    for (int c = 0; c < kSummaryColumns; ++c)
        for (int r = 0; r < kRows; ++r) {
            // Column 3, row 2 becomes "Label4(2)", at left 1425 and top 1125 + 2 * 225 = 1575.
            auto* label = Named(new QLabel(Picture1), QString("Label%1(%2)").arg(c + 1).arg(r));
            label->setGeometry(
                TwipRect(kColumnLeft[c], kRowTop + r * kRowStep, ColumnWidth(c), kRowHeight));
            label->setAlignment((kTextColumn[c] ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignTop);
            label->setTextFormat(Qt::PlainText);
            label->setFont(table);
            Labels[c][r] = label;
        }
}

void summary_print_form::copyFrom(const summary_dlg& source) {
    // PrintSummary passes this label's text to PrintWindow, so it has to be filled by the end of
    // construction.
    ShowFitted(Label13, source.windowTitle(), Label13->font());
    // Both classes take kRows from kMaxShipGroups, so the indexes match. Each cell starts again
    // from the table's font, so a wide text affects its own cell alone, and rows without a group
    // copy as empty.
    for (int c = 0; c < kSummaryColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            ShowFitted(Labels[c][r], source.Labels[c][r]->text(), Labels[c][r]->font());
}

} // namespace velnok
