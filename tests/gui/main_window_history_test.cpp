// The main window and the edit history: its Edit menu, the mission time as one step, On Eject,
// the completion text, and undo and redo from the keyboard.

#include "mission/edit_journal.h"
#include "mission/xwi_file.h"
#include "shell/completion_text_dialog.h"
#include "support/main_window_fixture.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace velnok {
namespace {

class MainWindowHistoryTest : public testing::MainWindowFixture {
protected:
    // A mission open from a file, its history empty. Its On Eject is "Ca&ptured".
    void Open() {
        OpenFile("m.XWI", 2, 1);
        ASSERT_TRUE(st.MissionPresent);
        original = WriteMission(st);
    }
    std::vector<std::uint8_t> original;
};

TEST_F(MainWindowHistoryTest, TheEditMenuFollowsTheHistory) {
    QStringList items;
    for (QAction* a : w->IDM_D->menu()->actions())
        items << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(items, (QStringList{"&Undo", "&Redo"}));
    EXPECT_EQ(w->IDM_UNDO->shortcut(), QKeySequence::keyBindings(QKeySequence::Undo).value(0));
    EXPECT_EQ(w->IDM_REDO->shortcuts(),
              (QList<QKeySequence>{QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));
    EXPECT_FALSE(w->IDM_UNDO->isEnabled());
    Open();
    QTest::mouseClick(w->Option1, Qt::LeftButton);
    EXPECT_EQ(w->IDM_UNDO->text(), "&Undo On Eject");
    EXPECT_TRUE(w->IDM_UNDO->isEnabled());
    EXPECT_FALSE(w->IDM_REDO->isEnabled());
    EXPECT_EQ(w->IDM_REDO->text(), "&Redo");
}

// Typing in the mission time is one step, taken when the box loses the focus, and undone as one.
TEST_F(MainWindowHistoryTest, TheMissionTimeIsOneStepAndUndoShowsItBack) {
    Open();
    const QString before = w->Text1->text();
    w->Text1->setFocus();
    w->Text1->selectAll();
    QTest::keyClicks(w->Text1, "42");
    EXPECT_FALSE(st.Journal().CanUndo()); // not one step per key
    w->Option1->setFocus();
    EXPECT_EQ(st.time_limit, 42);
    EXPECT_EQ(st.Journal().UndoLabel(), "Mission Time");
    QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w->Text1->text(), before);
    EXPECT_EQ(WriteMission(st), original);
    EXPECT_TRUE(st.ModifiedFlag);
    QTest::keyClick(w, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(w->Text1->text(), "42");
}

// Ctrl+Z with the focus in the box takes back the typing there, not a step of the mission.
TEST_F(MainWindowHistoryTest, CtrlZInTheBoxUndoesTheTypingThere) {
    Open();
    QTest::mouseClick(w->Option1, Qt::LeftButton);
    QTest::mouseClick(w->Option2, Qt::LeftButton);
    ASSERT_EQ(st.Journal().StepCount(), 2u);
    w->Text1->setFocus();
    w->Text1->selectAll();
    QTest::keyClicks(w->Text1, "7");
    QTest::keyClick(w->Text1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(st.Journal().StepCount(), 2u);
    EXPECT_EQ(st.eject_outcome, 1);
}

TEST_F(MainWindowHistoryTest, OnEjectAndTheCompletionTextAreStepsOfTheirOwn) {
    Open();
    QTest::mouseClick(w->Option1, Qt::LeftButton);
    EXPECT_EQ(st.eject_outcome, 0);
    platform.OnNextModal<completion_text_dlg>([](completion_text_dlg& d) {
        d.Text1[0]->setText("Home at last");
        QTest::mouseClick(d.Button1, Qt::LeftButton);
    });
    w->IDM_CPLTEXT->trigger();
    EXPECT_EQ(st.Journal().UndoLabel(), "Completion Text");
    w->IDM_UNDO->trigger();
    EXPECT_TRUE(std::equal(st.completion_text[0].begin(), st.completion_text[0].end(),
                           original.begin() + 10));
    w->IDM_UNDO->trigger();
    EXPECT_TRUE(w->Option2->isChecked());
    EXPECT_EQ(WriteMission(st), original);
    EXPECT_FALSE(w->IDM_UNDO->isEnabled());
}

TEST_F(MainWindowHistoryTest, OpenNewAndClearEmptyTheHistory) {
    Open();
    QTest::mouseClick(w->Option1, Qt::LeftButton);
    ASSERT_TRUE(w->IDM_UNDO->isEnabled());
    platform.answers.push_back(Answer::No); // do not save
    w->IDM_NEW->trigger();
    EXPECT_FALSE(w->IDM_UNDO->isEnabled());
    QTest::mouseClick(w->Option2, Qt::LeftButton);
    platform.answers.push_back(Answer::No);
    w->IDM_CLEAR->trigger();
    EXPECT_FALSE(w->IDM_UNDO->isEnabled());
    EXPECT_FALSE(w->IDM_REDO->isEnabled());
}

} // namespace
} // namespace velnok
