/*
 * Finishes a swap that group_form::StartSwap began: by then SwapSource holds the first partner's
 * number and the buffer for its kind holds a copy of its record. The second partner is not stored
 * here; it is whichever row is current in the swapped list when OK is clicked, and
 * SwapPartnerClicked writes its title into Label2. OK exchanges the records, refreshes the list
 * and the group dialog, and records one journal step. OK, Cancel and Esc all lead to closeEvent,
 * which hands control back through EndSwap.
 */
#include "groups/swap_dialog.h"

#include "editors/object_dialog.h"
#include "editors/ship_dialog.h"
#include "groups/group_form.h"
#include "mission/app_state.h"
#include "mission/edit_journal.h"
#include "mission/group_references.h"
#include "mission/group_texts.h"
#include "platform/line_breaks.h"
#include "platform/window_platform.h"
#include "shell/context_help.h"
#include "shell/elided_label.h"
#include "shell/help_topics.h"
#include "shell/named.h"
#include "shell/twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>

#include <string>

namespace velnok {

namespace {

const QSize kClientSize = TwipSize(4470, 1875);

// A label whose text keeps the program's carriage-return line breaks and shows them as lines.
class LineBreakLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // Line breaks are converted only for drawing, so text() still returns the string exactly as it
    // was set.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const int flags = QStyle::visualAlignment(layoutDirection(), alignment()) |
                          (wordWrap() ? Qt::TextWordWrap : 0);
        style()->drawItemText(&painter, contentsRect(), flags, palette(), isEnabled(),
                              ShownLineBreaks(text()), foregroundRole());
    }
};

} // namespace

swap_dialog::swap_dialog(AppState& st, WindowPlatform& platform, group_form& form)
    : QDialog(&form, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      st_(st), platform_(platform), form_(form) {
    setObjectName("swap_dialog");
    setAttribute(Qt::WA_DeleteOnClose); // a new dialog for every swap
    setWindowTitle("Swap Mission Files");
    SetHelpContext(this, help::kSwapBox);
    createControls();
    setFixedSize(kClientSize);
    move(Px(4740), Px(5265));
    InstallContextHelp(this, platform_);
    // Needs the labels from createControls, and the source number and buffer that StartSwap fills
    // before it constructs the dialog.
    load();
}

// Created in tab order.
void swap_dialog::createControls() {
    Label1 = addPartner("Label1", 225);
    Label2 = addPartner("Label2", 450);
    Command1 = Named(new QPushButton("&OK", this), "Command1");
    Command1->setGeometry(TwipRect(975, 1500, 1065, 315));
    // A push button in a dialog is otherwise auto-default and would take over Enter on getting the
    // focus; this way Cancel stays the default.
    Command1->setAutoDefault(false);
    Command2 = Named(new QPushButton("&Cancel", this), "Command2");
    Command2->setGeometry(TwipRect(2475, 1500, 1065, 330));
    Command2->setDefault(true);
    Label3 = addLabel("Label3", "with", TwipRect(825, 450, 840, 255));
    Label4 = addLabel("Label4", "Swap", TwipRect(825, 225, 840, 255));
    for (QLabel* word : {Label3, Label4}) {
        QFont bold = word->font();
        bold.setBold(true);
        word->setFont(bold);
        word->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    // Stays empty in a swap of ObjectGroups: SwapPartnerClicked sets it only for ships.
    Label5 = Named(new LineBreakLabel(this), "Label5");
    Label5->setGeometry(TwipRect(675, 750, 3765, 690));
    Label5->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label5->setWordWrap(true);
    Image1 = addLabel("Image1", QString(), TwipRect(240, 240, 480, 480));
    Image1->setPixmap(QPixmap(":/icons/velnok-32.png"));

    connect(Command1, &QPushButton::clicked, this, &swap_dialog::okClicked);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

// A partner too wide for its box (a long name) ends in an ellipsis and shows whole on hover.
QLabel* swap_dialog::addPartner(const char* name, int top) {
    auto* label = Named(new ElidedLabel(this), name);
    label->setGeometry(TwipRect(1650, top, 2790, 255));
    // Left to detect the format itself, a label could take a name that looks like markup for rich
    // text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* swap_dialog::addLabel(const char* name, const QString& text, const QRect& at) {
    auto* label = Named(new QLabel(text, this), name);
    label->setGeometry(at);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void swap_dialog::load() {
    Hourglass busy(platform_);
    const int k = st_.SwapSource;
    const std::string first = st_.CurrentList == 1 ? ShipGroupTitle(k, st_.SwapShipBuffer)
                                                   : ObjectGroupTitle(k, st_.SwapObjectBuffer);
    Label1->setText(QString::fromLatin1(first));
    // Stands until the user picks a row in the swapped list.
    Label2->setText("?");
}

// The first partner receives the second, the second the copy taken when the swap began.
void swap_dialog::okClicked() {
    {
        Hourglass busy(platform_);
        const int k = st_.SwapSource;
        if (st_.CurrentList == 1) {
            const int d = form_.List1->currentRow() + 1;
            // With no current row d is 0, and picking the first partner again gives d equal to k;
            // both leave the records alone and add no journal step, yet the dialog still closes.
            const bool swapped = d >= 1 && d <= st_.ShipCount && d != k;
            if (swapped) {
                // Group k is overwritten first, so its old record survives only in the buffer.
                // With k = 2 and row 4 current, d is 5: group 2 takes record 5, then group 5 takes
                // the buffered record 2.
                st_.ShipGroups[k] = st_.ShipGroups[d];
                st_.ShipGroups[d] = st_.SwapShipBuffer;
                if (form_.KeepReferences())
                    FollowSwappedShips(st_, k - 1, d - 1, st_.ShipCount);
            }
            form_.FillShipList();
            form_.ShipDialog()->Form_Activate();
            if (swapped)
                record("ShipGroups", k, d);
        } else if (st_.CurrentList == 2) {
            // Same exchange as for ships, but without references to follow.
            const int d = form_.List2->currentRow() + 1;
            const bool swapped = d >= 1 && d <= st_.ObjectCount && d != k;
            if (swapped) {
                st_.ObjectGroups[k] = st_.ObjectGroups[d];
                st_.ObjectGroups[d] = st_.SwapObjectBuffer;
            }
            form_.FillObjectList();
            form_.ObjectDialog()->Form_Activate();
            if (swapped)
                record("ObjectGroups", k, d);
        }
    }
    // Outside the block above, so the hourglass is gone before closeEvent ends the swap.
    close();
}

// One step from the selection the swap began with; undoing it shows that selection again.
void swap_dialog::record(const char* kind, int first, int second) {
    // The group selected at the start comes first, whatever the order in the list, as in "Swap
    // ShipGroups 5 and 2".
    st_.Journal().Record("Swap " + std::string(kind) + " " + std::to_string(first) + " and " +
                             std::to_string(second),
                         form_.SwapStartSelection());
}

// Esc arrives here; going through Cancel's click makes it a real close, so closeEvent gets to end
// the swap.
void swap_dialog::reject() {
    Command2->click();
}

// However the dialog closes, the swap ends exactly once and the windows accept input again.
void swap_dialog::closeEvent(QCloseEvent* event) {
    // Set before the call, so a further close event, even one arriving during EndSwap, does not
    // end the swap again.
    if (!ended_) {
        ended_ = true;
        form_.EndSwap();
    }
    // QDialog's own handler is not called: it would call reject(), which clicks Cancel and closes
    // again.
    event->accept();
}

} // namespace velnok
