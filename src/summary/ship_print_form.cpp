/*
 * Builds one printable page from what another window's controls display at the moment of
 * construction. The source window is only read, by looking up its controls by object name, and no
 * reference to it is kept. A table pairs single paper labels with controls, while the waypoint
 * rows and their marks derive names and positions from a row index. Picture1 has to exist first,
 * because the labels and squares made afterwards are its children and are placed relative to its
 * top left corner.
 */
#include "summary/ship_print_form.h"

#include "shell/named.h"
#include "shell/twips.h"
#include "summary/fitted_text.h"
#include "summary/paper_form.h"
#include "summary/print_window.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace velnok {

namespace {

// The rectangle is in twips from the top left of Picture1. A null source means the window's own
// title instead of a control.
struct PrintField {
    const char* name;
    int left, top, width, height;
    bool centred;
    const char* source; // the Ship Group window's control
};

// Paper names and window names are numbered independently: paper Text14 reads Text15, while paper
// Text15 reads Combo6. The array size must equal the number of rows, since a missing row would be
// zero-filled and its null source would pass for the caption.
constexpr std::array<PrintField, 25> kFields = {{
    {"Text1", 300, 990, 315, 240, true, "Text1"},
    {"Text2", 900, 990, 540, 240, true, "Combo1"},
    {"Text3", 1800, 990, 1965, 240, false, "text3"},
    {"Text4", 3975, 990, 315, 240, true, "Text2"},
    {"Text5", 300, 1515, 315, 240, true, "Text17"},
    {"Text6", 3525, 1425, 315, 240, true, "Text16"},
    {"Text7", 4725, 1215, 315, 240, true, "Text7"},
    {"Text8", 5100, 1215, 315, 240, true, "Text8"},
    {"Text10", 7275, 915, 315, 240, true, "Text9"},
    {"Text9", 5850, 1365, 1890, 240, false, "Combo2"},
    {"Text11", 6750, 2190, 315, 240, true, "Text10"},
    {"Text12", 375, 2190, 1890, 240, false, "Combo5"},
    {"Text13", 2550, 2340, 315, 240, true, "Text14"},
    {"Text14", 3075, 2340, 315, 240, true, "Text15"},
    {"Text15", 375, 2790, 1890, 240, false, "Combo6"},
    {"Text16", 375, 3390, 1365, 240, false, "Combo7"},
    {"Text17", 2100, 3390, 1365, 240, false, "Combo3"},
    {"Text18", 375, 3990, 1365, 240, false, "Combo9"},
    {"Text19", 2100, 3990, 1365, 240, false, "Combo4"},
    {"Text20", 375, 4590, 1365, 240, false, "Combo8"},
    {"Text21", 975, 5340, 2040, 240, false, "Text4"},
    {"Text22", 975, 5640, 2040, 240, false, "Text5"},
    {"Text23", 1500, 6015, 315, 240, true, "Text6"},
    {"Text27", 225, 6555, 7665, 315, false, "Label15"},
    {"Text28", 150, 105, 7815, 270, false, nullptr}, // the caption
}};

// Names one element of a control array: "Text24" and 3 give "Text24(3)".
QString Indexed(const char* name, int k) {
    return QString("%1(%2)").arg(name).arg(k);
}

// What a control of the source window shows: a box's text, a list's shown entry, a
// label's caption.
QString ShownText(const QWidget& source, const QString& name) {
    // An unknown name gives null, which the casts below pass on as null, so the field stays blank.
    const QWidget* control = source.findChild<QWidget*>(name);
    if (const auto* box = qobject_cast<const QLineEdit*>(control))
        return box->text();
    if (const auto* list = qobject_cast<const QComboBox*>(control))
        return list->currentText();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    return {};
}

bool Checked(const QWidget& source, const QString& name) {
    // A name without a button counts as unchecked.
    const auto* check = source.findChild<QAbstractButton*>(name);
    return check && check->isChecked();
}

// A field shows any value its box can hold whole, in a smaller type where it must.
QLabel* Field(QWidget* paper, const QString& name, QRect at, bool centred, const QString& text,
              const QFont& font) {
    auto* field = Named(new QLabel(paper), name);
    field->setGeometry(at);
    // Plain text keeps typed characters such as < from being read as markup.
    field->setTextFormat(Qt::PlainText);
    field->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    Colour(field, Qt::white, Qt::black);
    ShowFitted(field, text, font);
    return field;
}

QFont TitleFont(QFont font) {
    font.setPointSizeF(9.75);
    font.setBold(true);
    return font;
}

} // namespace

ship_print_form::ship_print_form(const QWidget& source) {
    SetUpPrintWindow(this, "ship_print_form", "Ship Group Print Form", 9960, 10275);
    Picture1 = Named(new PaperForm(this), "Picture1");
    Picture1->setGeometry(QRect(QPoint(Px(1725), Px(3225)), PaperForm::designSize()));
    createFields(source);
    createWaypoints(source);
    createMarks(source);
}

ship_print_form::~ship_print_form() = default;

void ship_print_form::createFields(const QWidget& source) {
    for (const PrintField& f : kFields) {
        const bool title = f.source == nullptr; // the caption
        const QString text = title ? source.windowTitle() : ShownText(source, f.source);
        QLabel* field = Field(Picture1, f.name, TwipRect(f.left, f.top, f.width, f.height),
                              f.centred, text, title ? TitleFont(font()) : font());
        // Just the footer and the title are kept as members; the other labels can be reached by
        // object name. The test is on the paper's name, not on the source's.
        if (field->objectName() == "Text27")
            Text27 = field;
        if (title)
            Text28 = field;
    }
}

void ship_print_form::createWaypoints(const QWidget& source) {
    // Each pair is the paper's name, then the window's. Row k starts at 3315 + 300 * k twips, so
    // the last row, 6, starts at 5115.
    constexpr std::array<std::pair<const char*, const char*>, 3> kColumns = {
        {{"Text24", "Text11"}, {"Text25", "Text12"}, {"Text26", "Text13"}}};
    constexpr std::array<int, 3> kLeft = {4725, 5550, 6375};
    for (std::size_t c = 0; c < kColumns.size(); ++c)
        for (int k = 0; k < kWaypoints; ++k)
            Field(Picture1, Indexed(kColumns[c].first, k),
                  TwipRect(kLeft[c], 3315 + 300 * k, 765, 240), true,
                  ShownText(source, Indexed(kColumns[c].second, k)), font());
}

// Small grey squares that lie on the drawn check boxes.
void ship_print_form::createMarks(const QWidget& source) {
    const auto mark = [this](const QString& name, int left, int top, bool checked) {
        auto* square = Named(new QWidget(Picture1), name);
        square->setGeometry(TwipRect(left, top, 135, 135));
        const QColor grey(128, 128, 128);
        Colour(square, grey, grey);
        // Unchecked boxes get a square too, merely hidden, so the member pointers are set whatever
        // the source shows.
        square->setHidden(!checked);
        return square;
    };
    Text29 = mark("Text29", 4875, 2010, Checked(source, "Check1"));
    Text30 = mark("Text30", 4875, 2310, Checked(source, "Check2"));
    // A mark starts 45 twips below the top of its waypoint fields (3360 against 3315). Both use
    // the step of 300, so the two must change together.
    for (int k = 0; k < kWaypoints; ++k)
        Text31[k] =
            mark(Indexed("Text31", k), 7425, 3360 + 300 * k, Checked(source, Indexed("Check3", k)));
}

} // namespace velnok
