/*
 * Shows the start-up notice and lets the user either leave the program or go on. The constructor
 * builds a white panel of seven labels above a row of two buttons, then formLoad adds the title
 * and the last text. Leaving by the exit button, Esc or the close box runs through command1Click,
 * which ends the dialog and then closes the main window. Continue only ends the dialog. The
 * building steps fetch layouts made earlier, so their order matters.
 */
#include "shell/disclaimer.h"

#include "shell/context_help.h"
#include "shell/help_topics.h"
#include "shell/twips.h"
#include "version/version_info.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velnok {

namespace {

// At 15 twips to the pixel this is 392 by 397 pixels.
const QSize kClientSize = TwipSize(5880, 5955);
// At the program's 8 points Label1 would break "X-WING" at its hyphen; 9 points still fit.
constexpr int kPointSize = 9;
// Its help topic, numbered beside the About box's 5001.
const QColor kRed(0xC0, 0, 0);

// Changes a copy of the widget's current palette, so its other colours stay as they were.
// WindowText is the role a label draws its text with.
void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

} // namespace

form2::form2(Platform& platform, QWidget* main_window)
    : QDialog(main_window, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                               Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowCloseButtonHint),
      main_window_(main_window) {
    setObjectName("form2");
    QFont small = font();
    small.setPointSize(kPointSize);
    setFont(small);

    // Must exist before createNotice and createButtons, which both fetch it through layout() and
    // append to it. Their order puts the notice above the buttons.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    createNotice();
    createButtons();
    setFixedSize(kClientSize);
    SetHelpContext(this, help::kDisclaimer);
    InstallContextHelp(this, platform);
    formLoad();
}

void form2::createNotice() {
    Frame3D1 = new QFrame(this);
    Frame3D1->setObjectName("Frame3D1");
    Frame3D1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Frame3D1->setLineWidth(2);
    Picture1 = new QWidget(Frame3D1);
    Picture1->setObjectName("Picture1");
    // Set before the labels are created, as they inherit black on white from this widget. Without
    // the automatic fill below, a plain child widget would not paint its white background.
    QPalette paper = Picture1->palette();
    paper.setColor(QPalette::Window, Qt::white);
    paper.setColor(QPalette::WindowText, Qt::black);
    Picture1->setPalette(paper);
    Picture1->setAutoFillBackground(true);
    auto* frame_layout = new QVBoxLayout(Frame3D1);
    frame_layout->setContentsMargins(2, 2, 2, 2);
    frame_layout->addWidget(Picture1);
    // The stretch of 1 gives the notice all the spare height, while the button row keeps its
    // natural one.
    static_cast<QVBoxLayout*>(layout())->addWidget(Frame3D1, 1);
    createLabels();
}

void form2::createLabels() {
    // Has to be in place before the first addLabel call, which looks it up on Picture1. With the
    // spacing at 0, the stretches added there are the only gaps between labels.
    auto* notice = new QVBoxLayout(Picture1);
    notice->setContentsMargins(10, 10, 10, 10);
    notice->setSpacing(0);
    Label1 = addLabel("Label1", "This program modifies files supplied with the games "
                                "X-WING and B-WING by LucasArts");
    Label2 = addLabel("Label2", "The author accepts no liability for any loss or damage of any "
                                "kind that results from using this program.");
    Label3 = addLabel("Label3", "By choosing Continue after reading this notice, you accept it "
                                "and take all liability for your use of the program.");
    Label4 = addLabel("Label4", "The author is not affiliated with LucasArts, who have neither "
                                "sanctioned nor verified this program.");
    Label5 = addLabel("Label5", "Editing the game's files, or distributing edited files, may "
                                "violate copyright law and the game's licence agreement.");
    Label6 = addLabel("Label6", "I STRONGLY RECOMMEND making backup files of your mission (*.XWI) "
                                "files that are located in the \\XWING\\MISSION directory "
                                "before you begin.");
    // Gets its text in formLoad, but is created here to hold its place at the bottom of the
    // notice.
    Label7 = addLabel("Label7", QString());
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label7->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    SetTextColour(Label1, kRed);
    SetTextColour(Label6, kRed);
}

// The space the texts leave goes into equal gaps between the labels.
QLabel* form2::addLabel(const char* name, const QString& text) {
    auto* label = new QLabel(text, Picture1);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    auto* notice = static_cast<QVBoxLayout*>(Picture1->layout());
    // No stretch goes before the first label, so seven labels get six gaps and the text starts
    // right at the top margin.
    if (notice->count() > 0)
        notice->addStretch(1);
    notice->addWidget(label);
    return label;
}

void form2::createButtons() {
    Command1 = new QPushButton("E&XIT NOW", this);
    Command1->setObjectName("Command1");
    Command1->setDefault(true);
    Command2 = new QPushButton("&Continue", this);
    Command2->setObjectName("Command2");
    for (auto* button : {Command1, Command2})
        button->setMinimumWidth(96);
    setTabOrder(Command1, Command2);
    connect(Command1, &QPushButton::clicked, this, &form2::command1Click);
    connect(Command2, &QPushButton::clicked, this, &form2::command2Click);

    auto* row = new QHBoxLayout;
    row->addWidget(Command1);
    // The stretch between the buttons pushes them to opposite edges of the dialog.
    row->addStretch();
    row->addWidget(Command2);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

void form2::formLoad() {
    setWindowTitle(version::kFileDescription);
    Label7->setText(version::kTrademark);
}

// QDialog calls this for Esc and for the close box, so neither can dismiss the notice and leave
// the main window open for work.
void form2::reject() {
    command1Click();
}

// The disclaimer goes first, so the main window's close sequence runs with no modal window
// over it.
void form2::command1Click() {
    // Calls done directly because reject is overridden to come back here; calling reject would
    // recurse without end.
    QDialog::done(QDialog::Rejected);
    // The pointer turns null by itself if the main window is destroyed, and it is null from the
    // start when none was given.
    if (main_window_)
        main_window_->close();
}

void form2::command2Click() {
    // Accepting does not pass through reject, so the main window stays open.
    accept();
}

} // namespace velnok
