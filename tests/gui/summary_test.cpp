/*
 * Checks the summary table, which shows one row for each ship group and is filled from AppState
 * when Form_Activate runs. The fixture opens group_form on a new mission and takes the summary
 * from it; tests then change records directly or through ship_dialog and read the label texts
 * back. Row r shows group r + 1, and ShipCount decides which rows are filled. The later tests
 * cover clicks that open a group, the moments at which the table is rebuilt, the life of the
 * window, and whether the widest texts fit.
 */
#include "summary/summary_dialog.h"

#include "editors/ship_dialog.h"
#include "groups/group_form.h"
#include "mission/app_state.h"
#include "mission/records.h"
#include "mission/xwi_file.h"
#include "support/mission_fixtures.h"
#include "support/scripted_window_platform.h"
#include "support/wide_groups.h"

#include <QAction>
#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

namespace velnok {
namespace {

using testing::ScriptedWindowPlatform;

// Closing the form or the summary deletes it, so both are held in QPointers that turn null by
// themselves. The form works on st and platform and has to be gone before they are.
class SummaryTest : public ::testing::Test {
protected:
    AppState st;
    ScriptedWindowPlatform platform;
    QPointer<group_form> form;
    QPointer<summary_dlg> summary;

    // Taken before the form opens, so that windows already there at the start are not counted as
    // left over.
    QWidgetList windows_before;

    void SetUp() override {
        windows_before = QApplication::topLevelWidgets();
        Open(5);
    }
    void TearDown() override {
        Close();
        // The list window owns every window of the test; one left over was never closed.
        int left_over = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            left_over += windows_before.contains(window) ? 0 : 1;
        EXPECT_EQ(left_over, 0) << "windows left over";
    }

    void Close() {
        if (form)
            form->close();
        // Closing only posts the deletion; sending the deferred deletes carries it out before the
        // next step looks at the pointers.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A mission of `ships` new ShipGroups, the Ships & Objects window open on it (in place of
    // the one open before).
    void Open(int ships) {
        // The old form works on st, so it has to go before the mission is replaced.
        Close();
        testing::NewGroupsMission(st, ships);
        form = new group_form(st, platform, nullptr);
        form->Load();
        form->show();
        // Loads the table without showing it. Tests that stay with the hidden window call
        // Form_Activate themselves to fill it.
        summary = form->SummaryDialog();
    }

    // Labels are stored by column first, and the row counts from 0.
    QString Cell(int column, int row) const { return summary->Labels[column][row]->text(); }

    void ShowSummary() {
        // A summary closed earlier was deleted and is loaded anew, so the pointer is fetched
        // again. The table is filled on activation, hence the wait before a test reads it. A
        // failed ASSERT leaves only this helper, and the calling test goes on.
        form->IDM_SUMMARY->trigger();
        summary = form->SummaryDialog();
        ASSERT_TRUE(QTest::qWaitForWindowActive(summary));
    }
};

// ---- What each row shows ----

struct RowCase {
    const char* what;
    std::function<void(ShipGroup&)> set;
    int column;
    const char* shown;
};

// References count from 0, so targets 2 and 4 show as "3 - 5"; -1 is none and 0 is group 1. The
// number column shows the group, with a star if player_craft is nonzero: the 2 in "*2" is row 1's
// group, not the craft. A delay above 20 counts six-second steps, so 35 is 15 * 6 = 90 seconds,
// "1:30". The arrival condition gives way to a dash when there is no arrival group.
TEST_F(SummaryTest, EachColumnShowsItsFieldAsTheTableRulesSay) {
    const RowCase cases[] = {
        {"player's group", [](ShipGroup& g) { g.player_craft = 2; }, kSummaryNumber, "*2"},
        {"other group", [](ShipGroup& g) { g.player_craft = 0; }, kSummaryNumber, "2"},
        {"qty", [](ShipGroup& g) { g.craft_count = 6; }, kSummaryQty, "6"},
        {"craft type", [](ShipGroup& g) { g.craft_type = 5; }, kSummaryCraftType, "T/I"},
        {"B-W", [](ShipGroup& g) { g.craft_type = 2, g.status = 11; }, kSummaryCraftType, "B-W"},
        {"unknown type", [](ShipGroup& g) { g.status = 25; }, kSummaryCraftType, "?"},
        {"name", [](ShipGroup& g) { SetFieldText(g.designation, "Red"); }, kSummaryName, "Red"},
        {"no waves", [](ShipGroup& g) { g.wave_count = 0; }, kSummaryWaves, "-"},
        {"waves", [](ShipGroup& g) { g.wave_count = 3; }, kSummaryWaves, "3"},
        {"no objective", [](ShipGroup& g) { g.objective = 0; }, kSummaryObjective, "    -"},
        {"objective", [](ShipGroup& g) { g.objective = 14; }, kSummaryObjective,
         "Special Identified"},
        {"unknown objective", [](ShipGroup& g) { g.objective = 40; }, kSummaryObjective, "?"},
        {"order", [](ShipGroup& g) { g.orders = 3; }, kSummaryOrder, "Fly Once and Ignore"},
        {"order high bits", [](ShipGroup& g) { g.orders = 42; }, kSummaryOrder,
         "Attack all Enemies"}, // 42 And 31 = 10
        {"both targets", [](ShipGroup& g) { g.primary_target = 2, g.secondary_target = 4; },
         kSummaryTargets, "3 - 5"},
        {"primary only", [](ShipGroup& g) { g.primary_target = 2, g.secondary_target = -1; },
         kSummaryTargets, "3 - "},
        {"secondary only", [](ShipGroup& g) { g.primary_target = -1, g.secondary_target = 4; },
         kSummaryTargets, "  - 5"},
        {"no target", [](ShipGroup& g) { g.primary_target = -1, g.secondary_target = -1; },
         kSummaryTargets, "-"},
        {"target group 1", [](ShipGroup& g) { g.primary_target = 0, g.secondary_target = 0; },
         kSummaryTargets, "1 - 1"},
        {"arrival group", [](ShipGroup& g) { g.arrival_group = 2; }, kSummaryArrivalGroup, "3"},
        {"arrival condition", [](ShipGroup& g) { g.arrival_group = 0, g.arrival_condition = 3; },
         kSummaryArrivalCondition, "Engaged by Enemy"},
        {"no arrival group", [](ShipGroup& g) { g.arrival_group = -1; }, kSummaryArrivalGroup, "-"},
        {"condition without group",
         [](ShipGroup& g) { g.arrival_group = -1, g.arrival_condition = 3; },
         kSummaryArrivalCondition, "      -"},
        {"delay 0", [](ShipGroup& g) { g.arrival_delay = 0; }, kSummaryTime, "0:00"},
        {"delay 5", [](ShipGroup& g) { g.arrival_delay = 5; }, kSummaryTime, "5:00"},
        {"delay 20", [](ShipGroup& g) { g.arrival_delay = 20; }, kSummaryTime, "20:00"},
        {"delay 21", [](ShipGroup& g) { g.arrival_delay = 21; }, kSummaryTime, "0:06"},
        {"delay 29", [](ShipGroup& g) { g.arrival_delay = 29; }, kSummaryTime, "0:54"},
        {"delay 30", [](ShipGroup& g) { g.arrival_delay = 30; }, kSummaryTime, "1:00"},
        {"delay 35", [](ShipGroup& g) { g.arrival_delay = 35; }, kSummaryTime, "1:30"},
        {"no mothership", [](ShipGroup& g) { g.mothership = -1; }, kSummaryMothership, "-"},
        {"mothership", [](ShipGroup& g) { g.mothership = 4; }, kSummaryMothership, "5"},
    };
    for (const RowCase& c : cases) {
        ShipGroup& g = st.ShipGroups[2];
        // Resets the group to its defaults, so that nothing set by the case before leaks into this
        // one.
        InitShipGroup(st, 2);
        c.set(g);
        summary->Form_Activate();
        EXPECT_EQ(Cell(c.column, 1), c.shown) << c.what;
        // Group 1 is the player's and is not touched by the cases, so its cell must read the same
        // each time.
        EXPECT_EQ(Cell(kSummaryNumber, 0), "*1") << c.what << ": the other rows stay";
    }
}

// ShipCount alone decides: records 4 and 5 keep their data, yet their rows have to be emptied. The
// comparison works both ways, as rows from 3 on must be blank and the rows before them must show
// something in each column, if only a dash.
TEST_F(SummaryTest, RowsWithoutAGroupAreBlankAndEmptiedWhenGroupsGo) {
    for (int n = 1; n <= 5; ++n)
        st.ShipGroups[n].mothership = 0; // "1" in every row that has a group
    summary->Form_Activate();
    EXPECT_EQ(Cell(kSummaryMothership, 4), "1");
    st.ShipCount = 3; // two groups gone since the last rebuild
    summary->Form_Activate();
    for (int r = 0; r < summary_dlg::kRows; ++r)
        for (int c = 0; c < kSummaryColumns; ++c)
            EXPECT_EQ(Cell(c, r).isEmpty(), r >= 3) << "column " << c << ", row " << r;
    EXPECT_EQ(Cell(kSummaryNumber, 2), "3");
}

TEST_F(SummaryTest, CaptionNamesTheMissionFile) {
    summary->Form_Activate();
    EXPECT_EQ(summary->windowTitle(), "TEST.XWI - Summary");
    st.MissionFileName = "Untitled.XWI";
    summary->Form_Activate();
    EXPECT_EQ(summary->windowTitle(), "Untitled.XWI - Summary");
}

// ---- Opening a group from the table ----

TEST_F(SummaryTest, CraftTypeClickAndNameDoubleClickOpenTheirGroup) {
    // With four groups the fifth row is there but blank, and a click on it must change neither the
    // current list nor the selection. A click on a craft type or a double-click on a name selects
    // the row in List1, makes that list current and opens the group.
    Open(4);
    ShowSummary();
    ship_dialog* dialog = form->ShipDialog();
    form->List2->setFocus(); // the object list is current until a row is chosen here
    st.CurrentList = 2;

    QTest::mouseClick(summary->Labels[kSummaryCraftType][4], Qt::LeftButton); // no group 5
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(st.CurrentList, 2);
    EXPECT_EQ(form->List1->currentRow(), 0);

    QLabel* name = summary->Labels[kSummaryName][2];
    QTest::mouseClick(name, Qt::LeftButton); // a single click on a name opens nothing
    EXPECT_FALSE(dialog->isVisible());
    QTest::mouseDClick(name, Qt::LeftButton);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Ship Gp3 - X-W NoName");
    EXPECT_EQ(form->List1->currentRow(), 2);
    EXPECT_EQ(st.SelectedShip, 2);
    EXPECT_EQ(st.CurrentList, 1);

    // One click is enough in this column; the dialog is already open and is refilled for the other
    // group.
    QTest::mouseClick(summary->Labels[kSummaryCraftType][0], Qt::LeftButton);
    EXPECT_EQ(dialog->windowTitle(), "Ship Gp1 - X-W NoName");
    EXPECT_EQ(st.SelectedShip, 0);
    EXPECT_EQ(platform.beeps, 0);
}

// ---- When the table is rebuilt ----

TEST_F(SummaryTest, RebuiltWhenItBecomesActive) {
    // Changing a record alone does not reach the table. The old quantity stays while another
    // window is active, and coming back to the summary reads the records again.
    ShowSummary();
    st.ShipGroups[1].craft_count = 4;
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    EXPECT_EQ(Cell(kSummaryQty, 0), "1"); // nothing changes behind the user's back
    summary->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(summary));
    EXPECT_EQ(Cell(kSummaryQty, 0), "4");
}

// OK in the ship dialog rebuilds a summary that is open, without activating it. A minimized one is
// left as it is and catches up when it is restored.
TEST_F(SummaryTest, ShipGroupOkRebuildsItUnlessMinimized) {
    ShowSummary();
    ship_dialog* dialog = form->ShipDialog();
    form->List1->setCurrentRow(1);
    form->List1_dblclick();
    dialog->Text1->setText("3");
    QTest::mouseClick(dialog->Button1, Qt::LeftButton);
    EXPECT_EQ(Cell(kSummaryQty, 1), "3");

    summary->showMinimized();
    // The window system applies the state later, and OK must not be pressed before the summary
    // counts as minimized.
    ASSERT_TRUE(QTest::qWaitFor([&] { return summary->isMinimized(); }));
    form->List1_dblclick();
    dialog->Text1->setText("5");
    QTest::mouseClick(dialog->Button1, Qt::LeftButton);
    EXPECT_EQ(st.ShipGroups[2].craft_count, 5);
    EXPECT_EQ(Cell(kSummaryQty, 1), "3");

    summary->showNormal(); // restored: rebuilt
    ASSERT_TRUE(QTest::qWaitFor([&] { return Cell(kSummaryQty, 1) == "5"; }));
}

// OK has to work in each state of the summary: first loaded but hidden, then closed and deleted.
// Both times the next showing reads the records afresh, so nothing is missed.
TEST_F(SummaryTest, AHiddenSummaryShowsTheLatestValuesWhenShown) {
    ship_dialog* dialog = form->ShipDialog();
    form->List1->setCurrentRow(1);
    form->List1_dblclick();
    dialog->Text1->setText("4");
    QTest::mouseClick(dialog->Button1, Qt::LeftButton);
    ShowSummary();
    EXPECT_EQ(Cell(kSummaryQty, 1), "4");

    QTest::mouseClick(summary->Command1, Qt::LeftButton); // closed: loaded again when needed
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(summary.isNull());
    form->List1_dblclick();
    dialog->Text1->setText("2");
    QTest::mouseClick(dialog->Button1, Qt::LeftButton);
    ShowSummary();
    EXPECT_EQ(Cell(kSummaryQty, 1), "2");
}

// ---- The window ----

TEST_F(SummaryTest, OkEnterAndEscCloseTheWindowAndSummaryInfoLoadsItAgain) {
    // 0 stands for a click on the button; the other two are sent as keys. ShowSummary opens each
    // round, because the round before deleted the window.
    for (int key : {0, int{Qt::Key_Return}, int{Qt::Key_Escape}}) {
        ShowSummary();
        EXPECT_TRUE(summary->Command1->isDefault());
        if (key == 0)
            QTest::mouseClick(summary->Command1, Qt::LeftButton);
        else
            QTest::keyClick(summary, static_cast<Qt::Key>(key));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(summary.isNull()) << key;
    }
    ShowSummary();
    EXPECT_TRUE(summary->isVisible());
    EXPECT_EQ(Cell(kSummaryNumber, 0), "*1");
    EXPECT_TRUE(summary->IDM_PRINT->isEnabled());
    EXPECT_EQ(summary->IDM_PRINT->text(), "&Print");
    EXPECT_FALSE(summary->Text1->isVisible());
}

// The form takes the summary with it, so no window stays open on a mission that has lost its list.
TEST_F(SummaryTest, ClosingTheShipsAndObjectsWindowClosesIt) {
    ShowSummary();
    form->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(summary.isNull());
}

TEST_F(SummaryTest, HelpContextAndSizeLock) {
    ShowSummary();
    QTest::keyClick(summary, Qt::Key_F1);
    ASSERT_EQ(platform.help.size(), 1u);
    EXPECT_EQ(platform.help[0].data, 5004);
    // The size after loading is the upper limit: a larger size is cut back to it and a smaller one
    // is taken.
    const QSize loaded = summary->size();
    summary->resize(loaded + QSize(80, 50));
    EXPECT_EQ(summary->size(), loaded);
    summary->resize(loaded - QSize(80, 50));
    EXPECT_EQ(summary->size(), loaded - QSize(80, 50));
    EXPECT_FALSE(summary->windowFlags() & Qt::WindowMaximizeButtonHint);
}

// Every column lies under its header, and the widest texts show whole before the next column.
TEST_F(SummaryTest, WidestTextsShowWholeNeitherOverlapNorLeaveTheirHeaders) {
    Open(16);
    ShowSummary();
    const QSize loaded = summary->size();
    // Three sets of extreme texts are needed, because the longest text of a column may come from a
    // large number, a negative one or an ordinary name.
    for (std::int16_t extreme : {0, -32768, 32767}) {
        SCOPED_TRACE(extreme);
        testing::WidestRows(st, extreme);
        summary->Form_Activate();
        // 32767 gives (32767 - 20) * 6 = 196482 seconds, which is 3274:42. A negative delay is not
        // above 20, so it is shown as plain minutes.
        const char* time = extreme == 0 ? "21:54" : extreme > 0 ? "3274:42" : "-32768:00";
        EXPECT_EQ(Cell(kSummaryTime, 0), time);
        // Header of each column: Label100 .. Label109.
        const int header_of[kSummaryColumns] = {0, 1, 2, 2, 3, 4, 5, 6, 7, 7, 8, 9};
        for (int r = 0; r < summary_dlg::kRows; ++r) {
            for (int c = 0; c < kSummaryColumns; ++c) {
                QLabel* cell = summary->Labels[c][r];
                // Rounded up, so that a fraction of a pixel counts as a whole one.
                const int text_width =
                    std::ceil(QFontMetricsF(cell->font()).horizontalAdvance(cell->text()));
                const bool centred = cell->alignment() & Qt::AlignHCenter;
                // The rectangle of the drawn text, not of the label: a centred text begins half
                // the spare width in, so 40 pixels in a cell of 60 start at 10.
                const QRect text(cell->x() + (centred ? (cell->width() - text_width) / 2 : 0),
                                 cell->y(), text_width, cell->height());
                EXPECT_LE(text_width, cell->contentsRect().width())
                    << "cut: column " << c << ", row " << r << " " << cell->text().toStdString();
                // Columns 2 and 3 share header 2, and columns 8 and 9 share header 7. Cells and
                // headers have to lie in the same parent for their positions to be comparable.
                const QRect header = summary->Headers[header_of[c]]->geometry();
                // The text only has to overlap the header's width somewhere; it may reach past
                // either end.
                EXPECT_TRUE(text.right() >= header.left() && text.left() <= header.right())
                    << "column " << c << " not under its header";
                if (c + 1 < kSummaryColumns) {
                    QLabel* next = summary->Labels[c + 1][r];
                    const int next_text = next->fontMetrics().horizontalAdvance(next->text());
                    const int next_left = (next->alignment() & Qt::AlignHCenter)
                                              ? next->x() + (next->width() - next_text) / 2
                                              : next->x();
                    // right() is the last pixel inside the rectangle, so the two texts may touch
                    // but not share a pixel.
                    EXPECT_LT(text.right(), next_left) << "column " << c << " runs into the next";
                }
            }
        }
    }
    for (QLabel* header : summary->Headers) {
        // The height the header needs once its text is wrapped to the label's width; more than the
        // label has would cut off a line.
        const int needed = header->heightForWidth(header->width());
        EXPECT_LE(needed, header->height()) << header->text().toStdString();
        EXPECT_LE(header->geometry().right(), header->parentWidget()->width());
    }
    for (std::size_t h = 0; h + 1 < summary->Headers.size(); ++h) {
        const QLabel* left = summary->Headers[h];
        const QLabel* right = summary->Headers[h + 1];
        const auto text_right = [](const QLabel* l) {
            // A header that wraps is wider on one line than its label, so the label's width caps
            // the estimate. Half of it on either side of the centre gives the edge of the text.
            const int w = std::min(l->width(), l->fontMetrics().horizontalAdvance(l->text()));
            return l->geometry().center().x() + w / 2;
        };
        const auto text_left = [](const QLabel* l) {
            const int w = std::min(l->width(), l->fontMetrics().horizontalAdvance(l->text()));
            return l->geometry().center().x() - w / 2;
        };
        EXPECT_LT(text_right(left), text_left(right)) << left->text().toStdString();
    }
    EXPECT_LE(summary->Command1->geometry().bottom(), summary->Command1->parentWidget()->height());
    EXPECT_EQ(summary->size(), loaded) << "the window is laid out once, for any mission";
}

} // namespace
} // namespace velnok
