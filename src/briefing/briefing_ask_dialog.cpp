/*
 * Turns a BriefingAsk into a modal form and writes the answers back into the same struct. One
 * control is made per field, in field order, so a shared index ties controls to fields from
 * building to reading. On OK the typed answers are all checked before the first is copied, so a
 * refused or cancelled dialog leaves the caller's fields as they were. The result reaches
 * AskBriefing through a bool that it owns and the dialog refers to.
 */
#include "briefing/briefing_ask_dialog.h"

#include "briefing/briefing_text_input.h"
#include "mission/briefing.h"
#include "platform/window_platform.h"
#include "shell/refused_mark.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace velnok {

namespace {

// Holds references to the caller's ask and result flag, so both must outlive the dialog's use.
class AskDialog : public QDialog {
public:
    AskDialog(WindowPlatform& platform, QWidget* parent, BriefingAsk& ask, bool& accepted)
        : QDialog(parent), platform_(platform), ask_(ask), accepted_(accepted) {
        setObjectName(ask.name);
        setWindowTitle(ask.caption);
        auto* column = new QVBoxLayout(this);
        auto* form = new QFormLayout;
        column->addLayout(form);
        for (const BriefingAskField& field : ask.fields)
            controls_.push_back(addField(form, field));
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        buttons->button(QDialogButtonBox::Ok)->setObjectName("OK");
        buttons->button(QDialogButtonBox::Cancel)->setObjectName("Cancel");
        column->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        // Measured in the dialog's own font, so the width follows the font size.
        setMinimumWidth(fontMetrics().horizontalAdvance(QString(56, 'M')));
    }

    void accept() override {
        // Two passes: a refusal in the last field must not leave earlier answers already copied.
        // Returning without QDialog::accept() keeps the dialog open.
        for (std::size_t i = 0; i < ask_.fields.size(); ++i) {
            // A list gives null here, so a Choice field skips both checks.
            auto* box = qobject_cast<QLineEdit*>(controls_[i]);
            const bool number = ask_.fields[i].kind == BriefingAskField::Number;
            // Typing and pasting by key are filtered; the context menu's Paste is not.
            if (box && number && !BriefingWordOf(box->text())) {
                marker_.Mark(box, "A whole number from -32768 to 32767", platform_);
                return;
            }
            if (box && !number && !Cp437Holds(box->text())) {
                marker_.Mark(box, BriefingTextTakes(), platform_);
                return;
            }
        }
        for (std::size_t i = 0; i < ask_.fields.size(); ++i)
            take(ask_.fields[i], controls_[i]);
        // Set only here, so Cancel, Esc and closing the window leave it false.
        accepted_ = true;
        QDialog::accept();
    }

private:
    QWidget* addField(QFormLayout* form, const BriefingAskField& field) {
        QWidget* control = nullptr;
        if (field.kind == BriefingAskField::Choice) {
            auto* list = new QListWidget(this);
            list->addItems(field.choices);
            list->setCurrentRow(field.choice);
            // Room for eight rows; the height comes from row 0, so the rows are added first.
            list->setMinimumHeight(list->sizeHintForRow(0) * 8);
            control = list;
        } else {
            auto* box = new QLineEdit(this);
            if (field.kind == BriefingAskField::Text) {
                box->setText(field.text);
                Cp437Guard::Install(box, platform_, int(kBriefingStringLimit));
            } else {
                box->setText(QString::number(field.number));
            }
            control = box;
        }
        control->setObjectName(field.name);
        auto* label = new QLabel(field.label, this);
        label->setBuddy(control);
        form->addRow(label, control);
        return control;
    }

    // Reads one answer back. The number is dereferenced unchecked, which relies on the first pass
    // of accept(). A list with no current row gives -1.
    static void take(BriefingAskField& field, QWidget* control) {
        if (field.kind == BriefingAskField::Choice)
            field.choice = static_cast<QListWidget*>(control)->currentRow();
        else if (field.kind == BriefingAskField::Text)
            field.text = static_cast<QLineEdit*>(control)->text();
        else
            field.number = *BriefingWordOf(static_cast<QLineEdit*>(control)->text());
    }

    WindowPlatform& platform_;
    BriefingAsk& ask_;
    bool& accepted_;
    std::vector<QWidget*> controls_;
    RefusedMarker marker_{this};
};

} // namespace

bool AskBriefing(WindowPlatform& platform, QWidget* parent, BriefingAsk& ask) {
    bool accepted = false;
    // The dialog refers to the local `accepted`, so this call has to last until the dialog is
    // done.
    platform.ShowModal(*new AskDialog(platform, parent, ask, accepted));
    return accepted;
}

} // namespace velnok
