/*
 * Lists one kind of a briefing's texts, strings or tags, and hands the user's changes on through
 * callbacks without writing to the briefing itself. Fill rebuilds the rows and keeps the pointer
 * it was given, which ShowChosen reads again when the selection moves, so the briefing must stay
 * in place until the next Fill. A chosen string goes to StringEdit and returns through
 * on_string_edited; a tag is edited in its cell by TagDelegate, and TagChanged passes its bytes
 * on. While rows are refilled the table's signals are blocked, so that a refill is not taken for
 * typing.
 */
#include "briefing/briefing_texts_table.h"

#include "briefing/briefing_string_edit.h"
#include "briefing/briefing_text_input.h"
#include "briefing/briefing_words.h"
#include "mission/briefing_edit.h"
#include "platform/platform.h"
#include "shell/named.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velnok {

namespace {

// The column of the text, whose cells hold two forms: the plain words on display, and under
// Qt::UserRole the full text for editing.
constexpr int kText = 1;

// A tag typed in place takes only what the file holds.
class TagDelegate : public QStyledItemDelegate {
public:
    TagDelegate(Platform& platform, QObject* parent)
        : QStyledItemDelegate(parent), platform_(platform) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        auto* box = new QLineEdit(parent);
        box->setObjectName("TagEdit");
        box->setFrame(false);
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* box = static_cast<QLineEdit*>(editor);
        // Takes the full text and not the displayed one, or opening and closing the editor could
        // store the display form as the tag.
        box->setText(index.data(Qt::UserRole).toString());
        Cp437Guard::Install(box, platform_, int(kBriefingStringLimit));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        const QString text = static_cast<QLineEdit*>(editor)->text();
        if (!Cp437Holds(text)) { // pasted through the box's own menu
            platform_.Beep();
            // Without setData the cell keeps its old tag and no change is announced.
            return;
        }
        // Storing a different text makes the table emit cellChanged, which leads to TagChanged.
        // The displayed words stay as they were until the next Fill.
        model->setData(index, text, Qt::UserRole);
    }

private:
    Platform& platform_;
};

} // namespace

// Builds the parts that both kinds share and those of one kind. For tags, DeleteButton and
// StringEdit stay null, and ShowChosen tests them for that reason.
BriefingTextsTable::BriefingTextsTable(Kind kind, Platform& platform, QWidget* parent)
    : QWidget(parent), kind_(kind), platform_(platform) {
    const bool strings = kind == Strings;
    setObjectName(strings ? "StringsPanel" : "TagsPanel");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    Table = Named(new QTableWidget(0, 3, this), strings ? "StringTable" : "TagTable");
    Table->setAccessibleName(strings ? "Strings" : "Tags");
    Table->setHorizontalHeaderLabels({"Number", "Text", "Where used"});
    Table->verticalHeader()->hide();
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setSelectionMode(QAbstractItemView::SingleSelection);
    Table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    Table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    Table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Interactive);
    // Wide enough for one place and the start of a second. The column can be dragged wider, and
    // the cell's tip holds the whole list.
    Table->setColumnWidth(
        2, Table->fontMetrics().horizontalAdvance("Page 20, event 30 (Caption); Page 2") + 8);
    Table->setWordWrap(false);
    auto* buttons = new QHBoxLayout;
    AddSlotButton = Named(new QPushButton(strings ? "Add string s&lot" : "Add tag s&lot", this),
                          "AddSlotButton");
    buttons->addWidget(AddSlotButton);
    if (strings) {
        DeleteButton = Named(new QPushButton("Delete s&tring", this), "DeleteButton");
        buttons->addWidget(DeleteButton);
        connect(DeleteButton, &QPushButton::clicked, this, [this] {
            if (on_delete && CurrentRow() >= 0)
                on_delete(CurrentRow());
        });
    }
    buttons->addStretch();
    if (strings) {
        auto* split = new QSplitter(Qt::Horizontal, this);
        split->addWidget(Table);
        // In a box of its own: a splitter would take a refused value's frame for a pane.
        auto* holder = new QWidget(split);
        auto* holding = new QVBoxLayout(holder);
        holding->setContentsMargins(0, 0, 0, 0);
        StringEdit = Named(new BriefingStringEdit(platform_, holder), "StringEdit");
        StringEdit->setAccessibleName("Text of the string");
        holding->addWidget(StringEdit);
        split->addWidget(holder);
        split->setStretchFactor(0, 3);
        split->setStretchFactor(1, 2);
        column->addWidget(split, 1);
        // The edit is reported under shown_row_ and not the table's current row, because a commit
        // can come after the table has already moved to another row.
        StringEdit->on_edited = [this](const BriefingString& s) {
            if (on_string_edited && shown_row_ >= 0)
                on_string_edited(shown_row_, s);
        };
        Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    } else {
        column->addWidget(Table, 1);
        // The delegate serves the text column alone; Fill leaves the cells of the other two
        // columns without the editable flag.
        Table->setItemDelegateForColumn(kText, new TagDelegate(platform_, this));
        Table->setEditTriggers(QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
        connect(Table, &QTableWidget::cellChanged, this, &BriefingTextsTable::TagChanged);
    }
    column->addLayout(buttons);
    connect(AddSlotButton, &QPushButton::clicked, this, [this] {
        if (on_add_slot)
            on_add_slot();
    });
    // Both kinds follow the selection, though for tags this sets no more than the state of a
    // button that they lack.
    connect(Table, &QTableWidget::currentCellChanged, this, [this] { ShowChosen(); });
}

int BriefingTextsTable::CurrentRow() const {
    return Table->currentRow();
}

void BriefingTextsTable::SelectRow(int row) {
    Table->setCurrentCell(row, kText);
}

void BriefingTextsTable::Fill(const Briefing* briefing) {
    briefing_ = briefing;
    // Read before setRowCount, which can remove the current row. No choice (-1) becomes row 0.
    const int keep = std::max(0, CurrentRow());
    filling_ = true;
    // Filling and selecting cells would otherwise emit cellChanged and currentCellChanged for
    // half-built rows.
    const QSignalBlocker quiet(Table);
    // Without a briefing there are no rows, so the loop below never follows the null pointer.
    const std::size_t rows = !briefing          ? 0
                             : kind_ == Strings ? briefing->strings.size()
                                                : briefing->tags.size();
    Table->setRowCount(int(rows));
    for (int r = 0; r < int(rows); ++r) {
        const std::string& bytes = kind_ == Strings ? briefing->strings[std::size_t(r)].text
                                                    : briefing->tags[std::size_t(r)];
        const auto used =
            kind_ == Strings ? EventsUsingString(*briefing, r) : EventsUsingTag(*briefing, r);
        auto* number = new QTableWidgetItem(QString::number(r));
        number->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        auto* text = new QTableWidgetItem(BriefingPlainText(bytes));
        text->setData(Qt::UserRole, Cp437Text(bytes));
        // The paragraph tag makes the tip rich text, which wraps long lines; escaping keeps a "<"
        // in the text from being read as markup.
        text->setToolTip("<p>" + BriefingPlainText(bytes).toHtmlEscaped() + "</p>");
        text->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable |
                       (kind_ == Tags ? Qt::ItemIsEditable : Qt::NoItemFlags));
        auto* where = new QTableWidgetItem(BriefingPlacesWords(*briefing, used));
        where->setToolTip("<p>" + where->text().toHtmlEscaped() + "</p>");
        where->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        Table->setItem(r, 0, number);
        Table->setItem(r, kText, text);
        Table->setItem(r, 2, where);
    }
    // The chosen row is kept by number, not by content: with row 5 chosen and 3 rows left, min(5,
    // 2) selects row 2.
    if (rows > 0)
        Table->setCurrentCell(std::min(keep, int(rows) - 1), kText);
    filling_ = false;
    // The table was silent during the refill, so the selection has to be followed by hand.
    ShowChosen();
    AddSlotButton->setEnabled(briefing != nullptr);
}

void BriefingTextsTable::ShowChosen() {
    const int row = CurrentRow();
    // The row is checked against the briefing's own list, since it is used as an index into it
    // below.
    const bool chosen =
        briefing_ && row >= 0 &&
        std::size_t(row) < (kind_ == Strings ? briefing_->strings.size() : briefing_->tags.size());
    if (DeleteButton)
        DeleteButton->setEnabled(chosen);
    if (StringEdit) {
        if (!filling_)
            StringEdit->Commit(); // the string it showed, before it shows another
        // Moved only after the commit. Going from string 2 to string 5, the table already says 5
        // while the typed text still belongs to 2.
        shown_row_ = chosen ? row : -1;
        StringEdit->ShowString(chosen ? &briefing_->strings[std::size_t(row)] : nullptr);
    }
}

void BriefingTextsTable::TagChanged(int row, int column) {
    // Passes over refills and the number and use columns, and does nothing when nobody listens.
    if (filling_ || column != kText || !on_tag_edited)
        return;
    const QString text = Table->item(row, column)->data(Qt::UserRole).toString();
    // Cp437Bytes would turn a text it cannot convert into an empty one, and the tag would be
    // blanked.
    if (Cp437Holds(text))
        on_tag_edited(row, Cp437Bytes(text));
}

} // namespace velnok
