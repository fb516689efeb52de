// The baseline of the start-up benchmark: a bare Qt program with the windows the program shows
// at start-up (the main window with its menus and controls, the disclaimer over it) and nothing
// behind them: no mission state, no help, no printing, no icon, no font of its own.

#include "shell/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using velnok::Px;
using velnok::TwipRect;
using velnok::TwipSize;

// Every control sits at a fixed place in its parent, with no layout, so the client area must keep
// the size `main` gives it. The parent passed to each constructor owns the control, which is why
// nothing here is deleted.
void AddControls(QWidget* client) {
    auto* line = new QFrame(client);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // Longer than the window is wide (6300 against 4980 twips), so the line reaches the right edge
    // and is clipped there.
    line->setGeometry(0, 0, Px(6300), 2);
    auto* label = new QLabel("Mission &Time", client);
    label->setGeometry(TwipRect(75, 75, 690, 465));
    auto* text = new QLineEdit(client);
    text->setGeometry(TwipRect(150, 525, 465, 315));
    // The buddy gives Alt+T in the label something to focus, so the line edit has to exist first.
    label->setBuddy(text);

    // Radio buttons are exclusive among siblings, so parenting them to their group box keeps this
    // choice independent of the objective's. Their rectangles count from the box's corner:
    // "Rescued" at 120, 255 lands at 945, 405 in the client area.
    auto* eject = new QGroupBox("On Eject", client);
    eject->setGeometry(TwipRect(825, 150, 1365, 915));
    (new QRadioButton("&Rescued", eject))->setGeometry(TwipRect(120, 255, 1185, 285));
    (new QRadioButton("Ca&ptured", eject))->setGeometry(TwipRect(120, 555, 1185, 285));

    auto* surface = new QCheckBox("&Enable DeathStar Surface", client);
    surface->setGeometry(TwipRect(2400, 150, 2565, 285));
    auto* objective = new QGroupBox("DeathStar Objective", client);
    // Ends at 2250 + 2715 = 4965 across and 450 + 915 = 1365 down, just inside the 4980 by 1395
    // client area.
    objective->setGeometry(TwipRect(2250, 450, 2715, 915));
    (new QRadioButton("&None", objective))->setGeometry(TwipRect(90, 255, 900, 285));
    (new QRadioButton("Destroy &Lasers", objective))->setGeometry(TwipRect(960, 255, 1710, 285));
    (new QRadioButton("Hit Exhaust &Port", objective))->setGeometry(TwipRect(960, 555, 1710, 285));
}

// Entries added to the bar itself open no submenu. No action is connected to a slot.
void AddMenus(QMenuBar* bar) {
    QMenu* file = bar->addMenu("&File");
    file->addAction("&Open...");
    file->addAction("&Save...");
    file->addSeparator();
    file->addAction("&New XWI");
    file->addAction("&Clear");
    file->addSeparator();
    file->addAction("&Exit");
    bar->addAction("&Ships/Objects");
    bar->addAction("&Completion Text");
    QMenu* help = bar->addMenu("&Help");
    help->addAction("&Help");
    help->addAction("&About");
}

// The notice: a sunken frame round a white panel of word-wrapped lines, two buttons below.
void ShowNotice(QWidget* main_window) {
    QDialog notice(main_window);
    notice.setWindowTitle("X-WING Mission Editor");
    auto* layout = new QVBoxLayout(&notice);
    auto* frame = new QFrame(&notice);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* panel = new QWidget(frame);
    QPalette paper = panel->palette();
    paper.setColor(QPalette::Window, Qt::white);
    panel->setPalette(paper);
    // A plain child widget doesn't paint its own background by default, so without this the white
    // palette would not show.
    panel->setAutoFillBackground(true);
    (new QVBoxLayout(frame))->addWidget(panel);
    auto* lines = new QVBoxLayout(panel);
    // Adjacent literals join into one string and only the commas separate entries, which gives
    // seven labels.
    for (const char* text :
         {"This program modifies files supplied with the games X-WING and B-WING by LucasArts",
          "The author accepts no liability for any loss or damage of any kind that results from "
          "using this program.",
          "By choosing Continue after reading this notice, you accept it and take all liability "
          "for your use of the program.",
          "The author is not affiliated with LucasArts, who have neither sanctioned nor verified "
          "this program.",
          "Editing the game's files, or distributing edited files, may violate copyright law and "
          "the game's licence agreement.",
          "I STRONGLY RECOMMEND making backup files of your mission (*.XWI) files that are "
          "located in the \\XWING\\MISSION directory before you begin.",
          "X-WING is a trademark"}) {
        auto* label = new QLabel(text, panel);
        // Without wrapping, the longest line would set a minimum width far beyond the fixed dialog
        // size.
        label->setWordWrap(true);
        lines->addWidget(label);
    }
    // The stretch factor hands spare height to the frame, leaving the button row at its natural
    // height.
    layout->addWidget(frame, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QPushButton("E&XIT NOW", &notice));
    buttons->addStretch();
    buttons->addWidget(new QPushButton("&Continue", &notice));
    layout->addLayout(buttons);
    notice.setFixedSize(TwipSize(5880, 5955));
    // Blocks in the dialog's own event loop, the only one this program runs. The main window's
    // paint events are handled here too.
    notice.exec();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("VELNOK");
    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    AddControls(client);
    AddMenus(window.menuBar());
    // The menu bar takes its height from the window, so it is added on top of the client's 1395
    // twips. Its hint depends on its entries, so the menus must be filled before this.
    const QSize size(Px(4980), Px(1395) + window.menuBar()->sizeHint().height());
    window.resize(size);
    window.setMaximumSize(size);
    // Shown before the notice, because `ShowNotice` doesn't return until the dialog closes, and
    // the program ends right after.
    window.show();
    ShowNotice(&window);
    return 0;
}
