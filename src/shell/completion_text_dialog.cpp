/*
 * Edits the three completion lines of the mission in a dialog of fixed size. Form_Load copies the
 * lines from the application state into the boxes, and from then on the user works on those
 * copies. OK writes them back and records one journal entry, while Cancel, Esc and the close box
 * leave the state alone. The state and the platform are held by reference and must outlive the
 * dialog.
 */
#include "shell/completion_text_dialog.h"

#include "mission/edit_journal.h"

#include "mission/app_state.h"
#include "platform/platform.h"
#include "shell/context_help.h"
#include "shell/field_text.h"
#include "shell/help_topics.h"
#include "shell/key_filters.h"
#include "shell/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velnok {

namespace {

// At 15 twips to the pixel this is 349 by 125 pixels.
const QSize kClientSize = TwipSize(5235, 1875);
// One byte of each 64-byte line is left for the NUL the game expects.
constexpr int kTypedLimit = 63;
// In twips: the boxes start at 150, 525 and 900, and their labels 75 lower at 225, 600 and 975. A
// box is 315 high, which leaves 60 between two of them.
constexpr int kLineTop = 150, kLabelTop = 225, kLineStep = 375;

} // namespace

completion_text_dlg::completion_text_dlg(AppState& st, Platform& platform, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      st_(st), platform_(platform) {
    setObjectName("completion_text_dlg");
    setWindowTitle("Completion Text");
    SetHelpContext(this, help::kCompletionTextBox);
    createControls();
    setFixedSize(kClientSize);
    InstallContextHelp(this, platform_);
    Form_Load();
}

// Created in tab order: the lines, the buttons, then the labels.
void completion_text_dlg::createControls() {
    for (int i = 0; i < 3; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        box->setGeometry(TwipRect(675, kLineTop + i * kLineStep, 4515, 315));
        SetHelpContext(box, help::kCompletionTextBox);
        box->setMaxLength(kTypedLimit);
        KeyFilter::Install(box, KeyFilterKind::Text, st_, platform_);
        Text1[i] = box;
    }
    Button1 = addButton("Button1", "&OK", 1575);
    Button2 = addButton("Button2", "&Cancel", 2775);
    connect(Button1, &QPushButton::clicked, this, &completion_text_dlg::storeLinesAndClose);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    // The labels come after the boxes because addLabel reads Text1 to find its buddy.
    Label1 = addLabel("Label1", "Line&1", 0);
    Label2 = addLabel("Label2", "Line&2", 1);
    Label3 = addLabel("Label3", "Line&3", 2);
}

// Neither button is a default one, so Enter in a line reaches the key filter, which refuses
// it, instead of closing the dialog.
QPushButton* completion_text_dlg::addButton(const char* name, const char* text, int left) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setGeometry(TwipRect(left, 1425, 930, 315));
    return button;
}

QLabel* completion_text_dlg::addLabel(const char* name, const char* text, int line) {
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    label->setGeometry(TwipRect(150, kLabelTop + line * kLineStep, 495, 255));
    // The buddy makes the label's mnemonic work: Alt+1 moves the focus to the first line.
    label->setBuddy(Text1[line]);
    return label;
}

void completion_text_dlg::Form_Load() {
    Hourglass busy(platform_);
    for (std::size_t i = 0; i < Text1.size(); ++i)
        SetTextKeepingLimit(Text1[i], FieldQString(st_.completion_text[i]), kTypedLimit);
}

void completion_text_dlg::storeLinesAndClose() {
    for (std::size_t i = 0; i < Text1.size(); ++i)
        StoreTrimmed(st_.completion_text[i], Text1[i]->text());
    // Recorded once, after all three lines are in the state, so that a single entry covers the
    // whole edit.
    st_.Journal().Record("Completion Text");
    accept();
}

} // namespace velnok
