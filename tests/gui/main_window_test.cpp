/*
 * Drives the window form1 through menu commands, key presses and mouse clicks, then checks its
 * widgets, the AppState behind it and the bytes it saves. A ScriptedWindowPlatform answers the
 * questions, file dialogs and modal boxes, and records the help requests, beeps and hourglass
 * depth. Its replies are queued before the command that uses them, because the command runs to its
 * end inside trigger(). The fixture carries each test past the disclaimer and closes the window
 * afterwards. The MainWindowStart tests build their own window, since start-up itself is what they
 * look at.
 */
#include "shell/main_window.h"

#include "shell/context_help.h"

#include "mission/app_state.h"
#include "mission/xwi_file.h"
#include "support/main_window_fixture.h"
#include "support/mission_fixtures.h"
#include "support/scripted_window_platform.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

#include <vector>

namespace velnok {
namespace {

using testing::Bytes;
using testing::FlushDeletes;
using testing::GetWord;
using testing::MissionImage;
using testing::MissionImageWithoutErrors;
using testing::PutWord;
using testing::ScriptedWindowPlatform;

class MainWindowTest : public ::testing::Test {
protected:
    AppState st;
    ScriptedWindowPlatform platform;
    // The window releases itself once closed, so it is held by a QPointer, which turns null at
    // that moment; TearDown relies on this to tell whether a test has already closed it.
    QPointer<form1> w;
    QTemporaryDir dir;

    void SetUp() override {
        w = new form1(st, platform);
        // Start-up ends with the disclaimer; the tests go on past it.
        platform.OnNextModal(testing::ContinuePastTheDisclaimer);
        w->Load();
        // An empty script list proves that Load() really ran the disclaimer's script. Had it
        // stayed queued, the next modal box in a test would have taken it instead.
        ASSERT_TRUE(platform.modal_scripts.empty()) << "start-up showed no disclaimer";
        ASSERT_EQ(QApplication::activeModalWidget(), nullptr);
        // Qt gives a widget the keyboard focus only inside the active window, and several tests
        // depend on setFocus() and on what happens when the focus leaves a box.
        QApplication::setActiveWindow(w);
    }
    void TearDown() override {
        if (w) {
            // Clearing the flag first lets close() go through without the question about saving
            // changes, for which no answer would be queued here.
            st.ModifiedFlag = false;
            w->close();
        }
        QApplication::processEvents();
    }

    std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }

    // A failed ASSERT leaves just this helper, not the calling test. The file is flushed and
    // closed when f goes out of scope, before anyone reads it.
    void WriteImage(const char* name, const Bytes& image) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(image.size()));
    }
    // Goes through the real Open command. With ModifiedFlag set, the command would first ask about
    // saving, so callers clear the flag or start from an unmodified state.
    void Open(const char* name, const Bytes& image) {
        WriteImage(name, image);
        platform.ChooseFile(Path(name));
        w->IDM_OPEN->trigger();
    }
    // Runs the Save command into the test's directory and returns the bytes read back. This also
    // gives the window the new file name. The open check is an EXPECT because gtest's ASSERT
    // cannot be used in a function that returns a value.
    Bytes Saved(const char* name) {
        platform.ChooseFile(Path(name));
        w->IDM_SAVE->trigger();
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray data = f.readAll();
        return Bytes(data.begin(), data.end());
    }
    // The state shared by start-up, Clear and a refused file: the bare title, an empty time, no
    // choice made, and the commands that need a mission greyed.
    void ExpectNoMissionShown() {
        EXPECT_EQ(w->windowTitle(), "VELNOK");
        // The element type is spelled out because the list mixes labels, line edits, group boxes
        // and radio buttons, from which no common type would be deduced.
        for (QWidget* c : std::initializer_list<QWidget*>{w->Label1, w->Text1, w->Frame1,
                                                          w->Option1, w->Option2})
            EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
        EXPECT_EQ(w->Text1->text(), "");
        for (auto* option : {w->Option1, w->Option2, w->Option3, w->Option4, w->Option5})
            EXPECT_FALSE(option->isChecked()) << option->objectName().toStdString();
        EXPECT_FALSE(w->Check1->isChecked());
        EXPECT_FALSE(w->IDM_SAVE->isEnabled());
        EXPECT_FALSE(w->IDM_GROUPS->isEnabled());
        EXPECT_FALSE(w->IDM_CPLTEXT->isEnabled());
    }
};

TEST_F(MainWindowTest, StartsWithNoMissionAndAllMenusInPlace) {
    ExpectNoMissionShown();
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->Check1->isEnabled());
    EXPECT_FALSE(w->Frame2->isEnabled());
    EXPECT_EQ(w->Label1->text(), "Mission &Time");
    EXPECT_EQ(w->Label1->buddy(), w->Text1);
    EXPECT_EQ(w->Frame1->title(), "On Eject");
    EXPECT_EQ(w->Frame2->title(), "DeathStar Objective");
    EXPECT_EQ(w->Check1->text(), "&Enable DeathStar Surface");

    // The context numbers are what F1 passes to the help; for instance, 114 for Clear comes up
    // again in the test of F1 in an open menu. The disabled entries are those that need a mission.
    struct Item {
        const char* name;
        const char* text;
        int context;
        bool enabled;
    } items[] = {
        {"IDM_F", "&File", 110, true},
        {"IDM_OPEN", "&Open...", 111, true},
        {"IDM_SAVE", "&Save...", 112, false},
        {"IDM_NEW", "&New XWI", 113, true},
        {"IDM_CLEAR", "&Clear", 114, true},
        {"IDM_EXIT", "&Exit", 115, true},
        {"IDM_GROUPS", "&Ships/Objects", 120, false},
        {"IDM_CPLTEXT", "&Completion Text", 130, false},
        {"IDM_BRIEFING", "&Briefing...", 135, false},
        {"IDM_H", "&Help", 140, true},
        {"IDM_HELP", "&Help", 141, true},
        {"IDM_ABOUT", "&About", 142, true},
    };
    for (const auto& item : items) {
        SCOPED_TRACE(item.name);
        auto* action = w->findChild<QAction*>(item.name);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), item.text);
        EXPECT_EQ(action->property("helpContext").toInt(), item.context);
        EXPECT_EQ(action->isEnabled(), item.enabled);
        EXPECT_TRUE(action->shortcut().isEmpty());
    }
    QStringList bar;
    for (QAction* a : w->menuBar()->actions())
        bar << a->text();
    EXPECT_EQ(bar, (QStringList{"&File", "E&dit", "&Ships/Objects", "&Completion Text",
                                "&Briefing...", "&Help"}));
    // The fixed-size window still holds its whole menu bar on one line.
    QRect last = w->menuBar()->actionGeometry(w->menuBar()->actions().back());
    EXPECT_LE(last.right(), w->menuBar()->width());
    // Sharing its top with the first title shows that the last one has not wrapped to a second
    // row; the width check alone would not.
    EXPECT_EQ(last.top(), w->menuBar()->actionGeometry(w->IDM_F).top());
    QStringList file;
    for (QAction* a : w->IDM_F->menu()->actions())
        file << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(file, (QStringList{"&Open...", "&Save...", "-", "&New XWI", "&Clear", "-", "&Exit"}));
}

TEST_F(MainWindowTest, NewShowsTheNewMission) {
    w->IDM_NEW->trigger();
    EXPECT_EQ(w->windowTitle(), "VELNOK - Untitled.XWI");
    EXPECT_EQ(w->Text1->text(), "20");
    EXPECT_TRUE(w->Text1->isEnabled());
    EXPECT_TRUE(w->Option1->isChecked());
    EXPECT_TRUE(w->Option1->isEnabled());
    EXPECT_FALSE(w->Check1->isChecked());
    EXPECT_TRUE(w->IDM_SAVE->isEnabled());
    EXPECT_TRUE(w->IDM_GROUPS->isEnabled());
    EXPECT_TRUE(w->IDM_CPLTEXT->isEnabled());
    // A new mission counts as modified from the start, which is why other tests clear the flag
    // after New before a command that would ask about it.
    EXPECT_TRUE(st.ModifiedFlag);
    EXPECT_EQ(Saved("new.XWI").size(), 354u);
    EXPECT_EQ(w->windowTitle(), "VELNOK - new.XWI");
}

// Counts the layout requests that reach a window.
class LayoutRequests : public QObject {
public:
    explicit LayoutRequests(QWidget* window) { window->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest)
            ++count;
        // Returning false lets the event carry on to the window, so that counting does not
        // suppress the layout being measured.
        return false;
    }
};

std::vector<QRect> TitleRects(QMenuBar* bar) {
    std::vector<QRect> rects;
    for (QAction* title : bar->actions())
        rects.push_back(bar->actionGeometry(title));
    return rects;
}

TEST_F(MainWindowTest, GreyingMenuTitlesLaysNothingOutAgain) {
    QMenuBar* bar = w->menuBar();
    WriteImage("other.XWI", MissionImage(2, 1));
    w->IDM_NEW->trigger();
    st.ModifiedFlag = false;
    // Delivers the layout requests still pending from start-up and New. Otherwise they would
    // arrive later and be counted against Open and Clear.
    QApplication::processEvents();
    const std::vector<QRect> titles = TitleRects(bar);

    // Open greys and restores the mission's commands; Clear greys them.
    LayoutRequests requests(w);
    platform.ChooseFile(Path("other.XWI"));
    w->IDM_OPEN->trigger();
    w->IDM_CLEAR->trigger();
    // Layout requests are posted rather than sent, so the count means nothing until the event loop
    // has delivered them.
    QApplication::processEvents();
    EXPECT_FALSE(w->IDM_GROUPS->isEnabled());
    EXPECT_EQ(requests.count, 0);
    EXPECT_EQ(TitleRects(bar), titles);

    // A title that changes its text or shows or hides still moves the others.
    const int help_left = bar->actionGeometry(w->IDM_H).left();
    // The counterpart of the check above: a window that ignored every change to its titles would
    // also report no layout requests. A longer text must push Help to the right, and hiding a
    // title must pull it to the left.
    w->IDM_CPLTEXT->setText("&Completion Text of the Mission");
    EXPECT_GT(bar->actionGeometry(w->IDM_H).left(), help_left);
    w->IDM_CPLTEXT->setText("&Completion Text");
    EXPECT_EQ(bar->actionGeometry(w->IDM_H).left(), help_left);
    w->IDM_GROUPS->setVisible(false);
    EXPECT_LT(bar->actionGeometry(w->IDM_H).left(), help_left);
    w->IDM_GROUPS->setVisible(true);
    EXPECT_EQ(TitleRects(bar), titles);
}

// What the menu bar shows on screen, and what it would show drawn afresh.
std::pair<QImage, QImage> ShownAndFresh(form1* w) {
    // Lets pending repaints reach the screen first, so a difference between the two pictures means
    // a stale title and not just a late one.
    QApplication::processEvents();
    QMenuBar* bar = w->menuBar();
    // The screen grab covers the whole window, so the bar's place is worked out in window
    // coordinates before it is cut out.
    const QRect rect(bar->mapTo(w, QPoint(0, 0)), bar->size());
    const QImage shown = w->screen()->grabWindow(w->winId()).copy(rect).toImage();
    const QImage fresh = bar->grab().toImage();
    // QImage compares format as well as pixels; bringing both to RGB32 leaves just the colours to
    // differ.
    return {shown.convertToFormat(QImage::Format_RGB32),
            fresh.convertToFormat(QImage::Format_RGB32)};
}

TEST_F(MainWindowTest, MenuTitlesShowTheirCommandsState) {
    WriteImage("other.XWI", MissionImage(2, 1));
    const auto [no_mission, no_mission_fresh] = ShownAndFresh(w);
    EXPECT_EQ(no_mission, no_mission_fresh);

    w->IDM_NEW->trigger();
    st.ModifiedFlag = false;
    const auto [mission, mission_fresh] = ShownAndFresh(w);
    EXPECT_EQ(mission, mission_fresh);
    EXPECT_NE(mission, no_mission); // the greyed titles are drawn as such

    platform.ChooseFile(Path("other.XWI"));
    w->IDM_OPEN->trigger();
    // Open greys and restores the titles on its way, so the picture must come back to exactly the
    // one seen after New.
    EXPECT_EQ(ShownAndFresh(w).first, mission);
    w->IDM_CLEAR->trigger();
    EXPECT_EQ(ShownAndFresh(w).first, no_mission);
}

TEST_F(MainWindowTest, MissionTimeTakesDigitsOnly) {
    Open("m.XWI", MissionImageWithoutErrors(1, 0));
    ASSERT_FALSE(st.ModifiedFlag);
    w->Text1->setFocus();
    QTest::keyClick(w->Text1, Qt::Key_A);
    // A rejected key beeps once and leaves both the text and the flag alone. The count is
    // cumulative: it is still 1 further down, so neither the 7 nor the Left key beeped.
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_FALSE(st.ModifiedFlag);
    EXPECT_EQ(w->Text1->text(), "25");

    w->Text1->selectAll();
    QTest::keyClick(w->Text1, Qt::Key_7);
    EXPECT_TRUE(st.ModifiedFlag);
    EXPECT_EQ(w->Text1->text(), "7");
    QTest::keyClick(w->Text1, Qt::Key_Left); // keys that type nothing pass unfiltered
    EXPECT_EQ(platform.beeps, 1);

    // An emptied box shows "0" once it loses the focus.
    QTest::keyClick(w->Text1, Qt::Key_Delete);
    // Left has put the cursor before the 7, so Delete removes it and Backspace finds nothing more.
    // Together they empty a one-digit box whichever side the cursor is on.
    QTest::keyClick(w->Text1, Qt::Key_Backspace);
    ASSERT_EQ(w->Text1->text(), "");
    // Moving the focus away is what turns the empty text into "0"; the save after it must then
    // write 0 as well.
    w->Option1->setFocus();
    EXPECT_EQ(w->Text1->text(), "0");
    EXPECT_EQ(GetWord(Saved("t.XWI"), 2), 0);
}

// Save from the menu's key or a script, with the focus still in the mission time: what the box
// holds is the mission's (one step to undo) before anything is written.
TEST_F(MainWindowTest, SaveWritesTheMissionTimeBeingTyped) {
    // Besides a plain number, the cases cover a leading zero ("07" is saved as 7), an empty box
    // (saved as 0) and the file's own value, 25, retyped.
    const struct {
        const char* typed;
        std::int16_t saved;
    } cases[] = {{"45", 45}, {"07", 7}, {"", 0}, {"25", 25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        st.ModifiedFlag = false;
        Open("m.XWI", MissionImageWithoutErrors(1, 0));
        w->Text1->setFocus();
        w->Text1->selectAll();
        // Removes the selected text before typing, so that the empty case, for which keyClicks
        // sends nothing, really leaves an empty box.
        QTest::keyClick(w->Text1, Qt::Key_Backspace);
        QTest::keyClicks(w->Text1, c.typed);
        ASSERT_EQ(w->Text1->text(), c.typed);
        EXPECT_EQ(GetWord(Saved("t.XWI"), 2), c.saved);
        EXPECT_EQ(st.time_limit, c.saved);
        EXPECT_EQ(w->windowTitle(), "VELNOK - t.XWI");
        // Retyping 25 leaves the mission as it was opened, so there is nothing to undo, although
        // the box was empty in between. As the last case, it also shows that the steps of earlier
        // passes do not survive Open.
        EXPECT_EQ(st.Journal().UndoLabel(), c.saved == 25 ? "" : "Mission Time");
    }
}

TEST_F(MainWindowTest, MissionTimeFromAFileIsShownWhole) {
    Bytes image = MissionImageWithoutErrors(1, 0);
    PutWord(image, 2, 120);
    Open("long.XWI", image);
    EXPECT_EQ(w->Text1->text(), "120");
    // Saving without touching the box must write the same 120 back, so the value is neither cut on
    // display nor on the way out.
    EXPECT_EQ(GetWord(Saved("long2.XWI"), 2), 120);
}

TEST_F(MainWindowTest, DeathStarSurfaceMissionShowsLockedValues) {
    // The end event holds both choices as 4 * objective + eject. In the first case 4 means
    // objective 1 with eject 0; the surface locks eject to 1, so 4 * 1 + 1 = 5 is saved. In the
    // second, a surface of 7 counts as on and is saved as 1, and end event 0 becomes 1. With the
    // surface off, the end event is saved unchanged.
    const struct {
        std::int16_t surface, end_event;
        QRadioButton* form1::*eject;
        QRadioButton* form1::*objective;
        std::int16_t saved_surface, saved_end_event;
    } cases[] = {
        {1, 4 * 1 + 0, &form1::Option2, &form1::Option5, 1, 5}, // On Eject 0 becomes 1
        {7, 0, &form1::Option2, &form1::Option4, 1, 1},
        {0, 1, &form1::Option2, nullptr, 0, 1},
        {0, 4, &form1::Option1, nullptr, 0, 4}, // the objective is kept, just not shown
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "surface " << c.surface << " end " << c.end_event);
        Bytes image = MissionImageWithoutErrors(1, 0);
        PutWord(image, 8, c.surface);
        PutWord(image, 4, c.end_event);
        st.ModifiedFlag = false;
        Open("ds.XWI", image);
        EXPECT_EQ(w->Check1->isChecked(), c.surface != 0);
        EXPECT_TRUE((w->*c.eject)->isChecked());
        // A null objective means that none of the three may be checked. It is tested before use,
        // because applying a null member pointer is undefined behaviour.
        for (auto* option : {w->Option3, w->Option4, w->Option5})
            EXPECT_EQ(option->isChecked(), c.objective && option == w->*c.objective);
        // Bringing the values into line with the surface while opening is not an edit by the user,
        // so it must not lead to a question about saving.
        EXPECT_FALSE(st.ModifiedFlag);
        const Bytes saved = Saved("ds-saved.XWI");
        EXPECT_EQ(GetWord(saved, 8), c.saved_surface);
        EXPECT_EQ(GetWord(saved, 4), c.saved_end_event);
    }
}

TEST_F(MainWindowTest, UserChoiceOfOnEjectIsAnEdit) {
    Open("m.XWI", MissionImageWithoutErrors(1, 0)); // end event 1: Captured
    ASSERT_TRUE(w->Option2->isChecked());
    ASSERT_FALSE(st.ModifiedFlag);
    // Clicking the button that is already chosen must not count as a change; the next click, on
    // the other one, must.
    QTest::mouseClick(w->Option2, Qt::LeftButton); // no change of choice
    EXPECT_FALSE(st.ModifiedFlag);
    QTest::mouseClick(w->Option1, Qt::LeftButton);
    EXPECT_EQ(st.eject_outcome, 0);
    EXPECT_TRUE(st.ModifiedFlag);
    EXPECT_EQ(GetWord(Saved("e.XWI"), 4), 0);
}

TEST_F(MainWindowTest, RefusedFileLeavesNoMission) {
    w->IDM_NEW->trigger();
    st.ModifiedFlag = false;
    Bytes image = MissionImage(2, 0);
    // Spoils the first word of an otherwise usable image, which is enough for the file to be
    // refused.
    PutWord(image, 0, 1);
    platform.answers.push_back(Answer::Ok);
    Open("bad.XWI", image);
    EXPECT_EQ(platform.LastMessage().text, "File is not an X-Wing *.XWI file!");
    // The mission made by New is gone too: a failed Open does not fall back to what was shown
    // before.
    ExpectNoMissionShown();
    EXPECT_FALSE(st.MissionPresent);
}

TEST_F(MainWindowTest, CommandsOfferToSaveChangesFirst) {
    w->IDM_NEW->trigger(); // modified from the start
    WriteImage("other.XWI", MissionImage(1, 0));

    // Cancel (or Esc) stops the command before its dialog.
    for (QAction* command : {w->IDM_OPEN, w->IDM_NEW, w->IDM_CLEAR}) {
        SCOPED_TRACE(command->objectName().toStdString());
        platform.answers.push_back(Answer::Cancel);
        command->trigger();
        EXPECT_EQ(platform.LastMessage().text, "Save changes to 'Untitled.XWI' ?");
        // No file dialog has been recorded, so the question comes before the dialog and Cancel
        // stops the command there.
        EXPECT_TRUE(platform.dialogs.empty());
        EXPECT_EQ(w->windowTitle(), "VELNOK - Untitled.XWI");
    }
    // Yes, then a cancelled Save dialog, also stops.
    platform.answers.push_back(Answer::Yes);
    platform.CancelFileDialog();
    w->IDM_OPEN->trigger();
    // The single dialog is the cancelled Save dialog; the one for Open was not reached, and the
    // mission stays in place.
    EXPECT_EQ(platform.dialogs.size(), 1u);
    EXPECT_EQ(w->windowTitle(), "VELNOK - Untitled.XWI");
    // Yes saves first, then opens.
    platform.answers.push_back(Answer::Yes);
    // The order matters: the first name goes to the Save dialog and the second to the Open dialog
    // that follows it.
    platform.ChooseFile(Path("saved.XWI"));
    platform.ChooseFile(Path("other.XWI"));
    w->IDM_OPEN->trigger();
    EXPECT_TRUE(QFile::exists(dir.filePath("saved.XWI")));
    EXPECT_EQ(w->windowTitle(), "VELNOK - other.XWI");
    EXPECT_FALSE(st.ModifiedFlag);
    // An unmodified mission is opened over without a question.
    const auto asked = platform.messages.size();
    platform.ChooseFile(Path("other.XWI"));
    w->IDM_OPEN->trigger();
    EXPECT_EQ(platform.messages.size(), asked);
}

TEST_F(MainWindowTest, ClearAsksOnlyWhenThereIsAMission) {
    // A state forced by hand, to show that Clear looks for a mission before it looks at the flag.
    st.ModifiedFlag = true; // no mission: Clear does nothing at all
    w->IDM_CLEAR->trigger();
    EXPECT_TRUE(platform.messages.empty());
    st.ModifiedFlag = false;

    w->IDM_NEW->trigger();
    platform.answers.push_back(Answer::No);
    w->IDM_CLEAR->trigger();
    ExpectNoMissionShown();
    EXPECT_FALSE(st.MissionPresent);
    EXPECT_FALSE(st.ModifiedFlag);
}

TEST_F(MainWindowTest, CloseAsksAndCancelKeepsTheWindow) {
    w->IDM_NEW->trigger();
    platform.answers.push_back(Answer::Cancel);
    w->IDM_EXIT->trigger();
    EXPECT_TRUE(w->isVisible());
    // The help is told to quit only when the window really closes, so a cancelled Exit must leave
    // no request behind.
    EXPECT_TRUE(platform.help.empty());

    platform.answers.push_back(Answer::No);
    w->close();
    QApplication::processEvents();
    // processEvents() does not by itself carry out deletions asked for with deleteLater(), so they
    // are sent explicitly before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull()); // released
    ASSERT_EQ(platform.help.size(), 1u);
    EXPECT_EQ(platform.help[0].file, "VELNOK.HLP");
    EXPECT_EQ(platform.help[0].command, HelpCommand::Quit);
    EXPECT_EQ(platform.hourglass_depth, 0);
}

TEST_F(MainWindowTest, NeverGrowsBeyondItsDesignSize) {
    const QSize design = w->size();
    // The design's client area, widened only as far as the menu bar needs at this font.
    EXPECT_EQ(w->centralWidget()->height(), 93);
    EXPECT_EQ(w->centralWidget()->width(), std::max(332, w->menuBar()->sizeHint().width()));
    // The design size is an upper limit only: asking for 100 by 80 more gives the design size
    // back, while the smaller size further down is taken as asked.
    w->resize(design + QSize(100, 80));
    EXPECT_EQ(w->size(), design);
    w->resize(design - QSize(50, 20));
    EXPECT_EQ(w->size(), design - QSize(50, 20));
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(MainWindowTest, F1AsksForTheFocusedControlsTopic) {
    // Without a mission these controls are disabled and could not take the focus, so F1 would not
    // reach their topics.
    w->IDM_NEW->trigger();
    const std::pair<QWidget*, int> cases[] = {
        {w->Text1, 101}, {w->Option1, 102}, {w->Option2, 102}};
    for (const auto& [control, context] : cases) {
        control->setFocus();
        QTest::keyClick(control, Qt::Key_F1);
        ASSERT_FALSE(platform.help.empty());
        EXPECT_EQ(platform.help.back().command, HelpCommand::Context);
        EXPECT_EQ(platform.help.back().data, context);
    }
    // With no control that has a topic, the window's own.
    w->Text1->setEnabled(false);
    w->setFocus();
    QTest::keyClick(w, Qt::Key_F1);
    EXPECT_EQ(platform.help.back().data, 100);

    w->IDM_HELP->trigger();
    EXPECT_EQ(platform.help.back().command, HelpCommand::Contents);
    EXPECT_EQ(platform.help.back().file, "VELNOK.HLP");
}

TEST_F(MainWindowTest, F1InAnOpenMenuAsksForTheHighlightedItem) {
    QMenu* file = w->IDM_F->menu();
    // popup() returns at once, unlike exec(), so the test can go on to highlight an item and press
    // F1 while the menu is open.
    file->popup(w->mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitFor([file] { return file->isVisible(); }));
    file->setActiveAction(w->IDM_CLEAR);
    QTest::keyClick(file, Qt::Key_F1);
    ASSERT_FALSE(platform.help.empty());
    EXPECT_EQ(platform.help.back().data, 114);
    file->close();
}

// "Hourglass; show the About box modally; default pointer once it has closed."
TEST_F(MainWindowTest, AboutOpensModallyUnderTheHourglassAndIsReleasedOnClose) {
    QPointer<QDialog> about;
    // The script runs while trigger() is still waiting on the box, the one moment when its parent,
    // its modality and the raised hourglass can be seen. It must end by closing the box, or the
    // command would not return.
    platform.OnNextModal([&](QDialog& shown) {
        about = &shown;
        EXPECT_EQ(shown.objectName(), "about_dlg");
        EXPECT_EQ(shown.windowTitle(), "About VELNOK");
        EXPECT_EQ(shown.parentWidget(), w.data());
        EXPECT_EQ(QApplication::activeModalWidget(), &shown);
        EXPECT_EQ(platform.hourglass_depth, 1);
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
    w->IDM_ABOUT->trigger();
    EXPECT_TRUE(platform.modal_scripts.empty()) << "no About box";
    EXPECT_EQ(platform.hourglass_depth, 0);
    // Checked without flushing deferred deletions: the box must already be gone when the command
    // returns.
    EXPECT_TRUE(about.isNull()) << "the About box outlived its command";
}

// Start-up shows the main window first, then the disclaimer over it, and returns only once
// the disclaimer has closed.
TEST(MainWindowStart, TheDisclaimerComesOverTheShownMainWindow) {
    AppState st;
    ScriptedWindowPlatform platform;
    QPointer<form1> w = new form1(st, platform);
    // Guards against a silent pass: if no disclaimer appeared, the checks inside the script would
    // simply not run.
    bool shown = false;
    platform.OnNextModal([&](QDialog& disclaimer) {
        shown = true;
        EXPECT_EQ(disclaimer.objectName(), "form2");
        EXPECT_EQ(disclaimer.parentWidget(), w.data());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->windowTitle(), "VELNOK");
        EXPECT_FALSE(w->IDM_SAVE->isEnabled());
        testing::ContinuePastTheDisclaimer(disclaimer);
    });
    w->Load();
    EXPECT_TRUE(shown);
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    w->close();
    // There is no TearDown here, so the window is released by hand while the state and platform it
    // was given still exist.
    FlushDeletes();
}

TEST(MainWindowStart, ExitNowInTheDisclaimerEndsAtOnce) {
    AppState st;
    ScriptedWindowPlatform platform;
    QPointer<form1> w = new form1(st, platform);
    platform.OnNextModal([](QDialog& disclaimer) { QTest::keyClick(&disclaimer, Qt::Key_Escape); });
    w->Load();
    // Straight after Load() the window may be deleted already or merely hidden, and both are
    // accepted. Once deletions are flushed it must be gone, with no question having been asked.
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    FlushDeletes();
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(platform.messages.empty());
}

} // namespace
} // namespace velnok
