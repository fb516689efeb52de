/*
 * Builds a dialog's controls at fixed positions and moves values between them and stored fields.
 * Each control belongs to the parent it is given, so Qt deletes it along with that parent and
 * callers only borrow the pointer. Select and StoreSelection work as a pair: a code without an
 * entry leaves the list unselected, and storing then leaves the field alone.
 */
#include "editors/editor_controls.h"

#include "mission/code_tables.h"
#include "platform/window_platform.h"
#include "shell/context_help.h"
#include "shell/key_filters.h"
#include "shell/named.h"
#include "shell/twips.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace velnok {

// Characters outside Latin-1 do not survive this conversion.
BoxValue ValueOf(const QLineEdit* box) {
    return BoxValue::Of(box->text().toLatin1().toStdString());
}

void Select(QComboBox* list, const CodeTable& table, int value) {
    list->setCurrentIndex(table.IndexOf(value));
}

// The row number itself is stored, counted from 0: picking the third entry stores 2. This fits
// only tables whose codes are their row numbers.
void StoreSelection(const QComboBox* list, std::int16_t& field) {
    if (list->currentIndex() >= 0)
        field = static_cast<std::int16_t>(list->currentIndex());
}

QLineEdit* ControlMaker::Box(QWidget* parent, const char* name, const QRect& at, int limit,
                             const KeyFilterKind* filter, int help) const {
    auto* box = Named(new QLineEdit(parent), name);
    box->setGeometry(at);
    box->setMaxLength(limit);
    if (filter)
        KeyFilter::Install(box, *filter, st_, platform_);
    else
        KeyFilter::InstallUnfiltered(box, platform_);
    SetHelpContext(box, help);
    return box;
}

QLineEdit* ControlMaker::NumberBox(QWidget* parent, const char* name, const QRect& at, int limit,
                                   KeyFilterKind filter, int help) const {
    QLineEdit* box = Box(parent, name, at, limit, &filter, help);
    box->setAlignment(Qt::AlignCenter);
    InstallEmptyFieldRule(box, [] { return true; });
    return box;
}

QComboBox* ControlMaker::List(QWidget* parent, const char* name, const QRect& at,
                              const CodeTable& table, int help) const {
    auto* list = Named(new QComboBox(parent), name);
    list->setGeometry(at);
    // Entries go in by table order without sorting, because the selection functions treat a row of
    // the list as a position in the table.
    for (std::string_view text : table.texts())
        list->addItem(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    list->setMaxVisibleItems(16);
    SetHelpContext(list, help);
    return list;
}

QLabel* ControlMaker::Label(QWidget* parent, const QString& text, const QRect& at,
                            QWidget* buddy) const {
    auto* label = new QLabel(text, parent);
    label->setGeometry(at);
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

// The label is a child of the frame, so its position counts from the frame's corner. It starts 60
// twips in and 30 down and is 120 narrower and 60 lower than the frame, which leaves equal gaps on
// opposite sides. `text` is written without a test and must not be null.
QFrame* ControlMaker::StatusLine(QWidget* parent, const char* frame_name, const char* label_name,
                                 const QRect& at, QLabel** text) const {
    auto* frame = Named(new QFrame(parent), frame_name);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setGeometry(at);
    *text = Named(new QLabel(frame), label_name);
    (*text)->setGeometry(QRect(QPoint(Px(60), Px(30)), at.size() - TwipSize(120, 60)));
    return frame;
}

} // namespace velnok
