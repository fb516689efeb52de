// Edit > New, Copy, Paste and Delete in the Ships & Objects window: the questions, what moves
// where, the selection afterwards, and the companion windows following the change.

#include "editors/object_dialog.h"
#include "editors/ship_dialog.h"
#include "groups/group_form.h"
#include "mission/group_texts.h"
#include "summary/summary_dialog.h"
#include "support/group_form_fixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velnok {
namespace {

using testing::ClickRow;
using testing::DoubleClickRow;
using testing::FlushDeletes;
using testing::Rows;

// Ends the New and Delete questions for ShipGroups, set off by two carriage returns. The Copy and
// Paste questions and the ObjectGroup ones are compared without it. The line breaks are bare \r,
// so they must match exactly.
const std::string kReminder = "Remember: You will have to manually\r"
                              "revise Arrive Conditions, Pri/Sec Targets,\r"
                              "and MotherShip for all ship groups.";

// Groups are numbered from 1 in st, while list rows, SelectedShip and SelectedObject count from 0:
// row 2 is group 3. The platform keeps the questions in messages and takes its replies from
// answers.
class GroupCommandsTest : public testing::GroupFormFixture {
protected:
    // New ShipGroups named G1, G2, ... (the player in G1) and ObjectGroups of rising types.
    void Named(int ships, int objects) {
        ASSERT_NO_FATAL_FAILURE(PlainShips(ships, objects));
        for (int n = 1; n <= ships; ++n)
            SetFieldText(st.ShipGroups[n].designation, "G" + std::to_string(n));
        for (int n = 1; n <= objects; ++n) {
            InitObjectGroup(st, n);
            // Group n gets type 17 + n, so types 18, 19 and 20 read Mine 1, Mine 2 and Mine 3. An
            // object row shows no name, so the type is what tells the groups apart.
            st.ObjectGroups[n].object_type = static_cast<std::int16_t>(17 + n);
        }
        // Cleared after the edits above, so that a flag found set later comes from the command
        // under test.
        st.ModifiedFlag = false;
    }
    // Runs an Edit command on a row of a list, the question answered `answer`.
    void Run(QAction* command, QListWidget* list, int row, Answer answer = Answer::Ok) {
        // The click makes the list current and selects the row the command will act on. An empty
        // list is given row -1: it becomes current with nothing selected.
        ClickRow(list, row);
        // Queued before the trigger, because the question is asked and answered before trigger()
        // returns.
        platform.answers.push_back(answer);
        ASSERT_TRUE(command->isEnabled());
        command->trigger();
        // An answer still queued means that no question took it; the next Run's question would
        // then get the wrong one.
        EXPECT_TRUE(platform.answers.empty()) << "the command asked";
        EXPECT_EQ(platform.hourglass_depth, 0);
    }
    // Looks at the latest message alone, so it belongs right after the Run that asked. Buttons
    // count from 1: New and Delete default to 2, Cancel, so that a bare Enter changes nothing,
    // while Copy and Paste default to 1, OK.
    void ExpectQuestion(const std::string& text, int default_button) {
        ASSERT_FALSE(platform.messages.empty());
        const MessageRequest& m = platform.LastMessage();
        EXPECT_EQ(m.text, text);
        EXPECT_EQ(m.buttons, Buttons::OkCancel);
        EXPECT_EQ(m.icon, Icon::Question);
        EXPECT_EQ(m.default_button, default_button);
        EXPECT_EQ(m.title, "VELNOK");
    }
};

TEST_F(GroupCommandsTest, NewAfterShipGroup3Of5InsertsGroup4AndSelectsIt) {
    ASSERT_NO_FATAL_FAILURE(Named(5, 0));
    // arrival_group counts from 0, so 3 names the fourth place. The record moves from place 5 to 6
    // with this value unchanged, which is why the question reminds the user to revise it by hand.
    st.ShipGroups[5].arrival_group = 3; // meant Gp4, and still stored as such afterwards
    ASSERT_NO_FATAL_FAILURE(Open());
    Run(form->IDM_NEW, form->List1, 2);
    ExpectQuestion("Add New ShipGroup 4 ?\r\r" + kReminder, 2);
    EXPECT_EQ(Rows(form->List1), QStringList({"Gp1*\tX-W G1", "Gp2\tX-W G2", "Gp3\tX-W G3",
                                              "Gp4\tX-W NoName", "Gp5\tX-W G4", "Gp6\tX-W G5"}));
    EXPECT_EQ(form->List1->currentRow(), 3);
    EXPECT_EQ(st.SelectedShip, 3);
    EXPECT_EQ(st.ShipGroups[4].player_craft, 0);
    EXPECT_EQ(st.ShipGroups[6].arrival_group, 3);
    EXPECT_TRUE(st.ModifiedFlag);
    EXPECT_TRUE(form->IDM_DELETE->isEnabled());
}

// With no row to insert after, the new group takes number 1 and is selected at once, which also
// turns Copy and Delete on.
TEST_F(GroupCommandsTest, NewInAnEmptyObjectListMakesObjectGroup1) {
    ASSERT_NO_FATAL_FAILURE(Named(2, 0));
    ASSERT_NO_FATAL_FAILURE(Open());
    Run(form->IDM_NEW, form->List2, -1);
    ExpectQuestion("Add New ObjectGroup 1 ?", 2);
    EXPECT_EQ(Rows(form->List2), QStringList({"Obj1\tMine 1"}));
    EXPECT_EQ(st.ObjectGroups[1].object_type, 18);
    EXPECT_EQ(form->List2->currentRow(), 0);
    EXPECT_EQ(st.SelectedObject, 0);
    EXPECT_TRUE(form->IDM_COPY->isEnabled() && form->IDM_DELETE->isEnabled());
}

// The player flies the first ShipGroup of a mission that had none; later ones get no mark.
TEST_F(GroupCommandsTest, TheFirstShipGroupAddedGetsThePlayerMark) {
    testing::NewGroupsMission(st, 0, 1);
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_EQ(form->List1->count(), 0);
    Run(form->IDM_NEW, form->List1, -1);
    ExpectQuestion("Add New ShipGroup 1 ?\r\r" + kReminder, 2);
    // This New runs with group 1 selected, so group 2 goes in after it. If every new group got the
    // mark, both rows would show the star.
    Run(form->IDM_NEW, form->List1, 0);
    ExpectQuestion("Add New ShipGroup 2 ?\r\r" + kReminder, 2);
    EXPECT_EQ(Rows(form->List1), QStringList({"Gp1*\tX-W NoName", "Gp2\tX-W NoName"}));
    EXPECT_EQ(st.ShipGroups[1].player_craft, 1);
    EXPECT_EQ(st.ShipGroups[2].player_craft, 0);
}

// Deleting row 1 of five keeps row 1 selected, now showing G3. Deleting row 4 leaves rows 0 to 3,
// so the selection steps back to 3.
TEST_F(GroupCommandsTest, DeleteClosesTheGapAndKeepsTheRowOrMovesUpFromTheLast) {
    const struct {
        const char* name;
        int row;
        std::string question;
        QStringList rows;
        int selected;
    } cases[] = {
        {"the second",
         1,
         "Delete ShipGroup 2 - X-W G2 ?\r\r" + kReminder,
         {"Gp1*\tX-W G1", "Gp2\tX-W G3", "Gp3\tX-W G4", "Gp4\tX-W G5"},
         1},
        {"the last",
         4,
         "Delete ShipGroup 5 - X-W G5 ?\r\r" + kReminder,
         {"Gp1*\tX-W G1", "Gp2\tX-W G2", "Gp3\tX-W G3", "Gp4\tX-W G4"},
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Named(5, 0));
        st.ShipGroups[4].arrival_group = 1; // Gp2
        ASSERT_NO_FATAL_FAILURE(Open());
        Run(form->IDM_DELETE, form->List1, c.row);
        ExpectQuestion(c.question, 2);
        EXPECT_EQ(Rows(form->List1), c.rows);
        EXPECT_EQ(form->List1->currentRow(), c.selected);
        EXPECT_EQ(st.SelectedShip, c.selected);
        // Deleting row 1 moves G4 from place 4 to 3, and deleting row 4 leaves it at 4. Its
        // arrival_group stays 1 in both cases, even where another group now stands in that place.
        const int g4 = c.row < 3 ? 3 : 4; // where G4 is now
        EXPECT_EQ(st.ShipGroups[g4].arrival_group, 1) << "stored numbers are not renumbered";
        EXPECT_TRUE(st.ModifiedFlag) << "a deletion must not be lost without a question";
        // The old window has to be closed and really deleted before the next case refills the
        // shared st and opens another one on it.
        form->close();
        FlushDeletes();
    }
}

TEST_F(GroupCommandsTest, DeleteStopsAtTheLastShipGroup) {
    ASSERT_NO_FATAL_FAILURE(Named(2, 0));
    ASSERT_NO_FATAL_FAILURE(Open());
    Run(form->IDM_DELETE, form->List1, 0);
    // The player's mark was in G1 and went with it: G2 moves up without a star, so a deletion does
    // not hand the mark on.
    EXPECT_EQ(Rows(form->List1), QStringList({"Gp1\tX-W G2"}));
    EXPECT_FALSE(form->IDM_DELETE->isEnabled());
    QTest::keyClick(form->List1, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(st.ShipCount, 1);
    EXPECT_EQ(platform.messages.size(), 1u) << "no second question";
}

TEST_F(GroupCommandsTest, DeletingTheOnlyObjectGroupEmptiesTheListAndUnloadsItsDialog) {
    ASSERT_NO_FATAL_FAILURE(Named(2, 1));
    ASSERT_NO_FATAL_FAILURE(Open());
    DoubleClickRow(form->List2, 0);
    // A QPointer turns null when its object is destroyed, so the check after the flush reads no
    // dangling pointer.
    QPointer<object_dialog> dialog = form->ObjectDialog();
    ASSERT_TRUE(dialog->isVisible());
    Activate();
    Run(form->IDM_DELETE, form->List2, 0);
    ExpectQuestion("Delete ObjectGroup 1 - Mine 1 ?", 2);
    EXPECT_EQ(form->List2->count(), 0);
    EXPECT_EQ(st.ObjectCount, 0);
    EXPECT_EQ(st.SelectedObject, -1);
    FlushDeletes();
    EXPECT_TRUE(dialog.isNull());
    for (QAction* off : {form->IDM_EDIT, form->IDM_COPY, form->IDM_DELETE, form->IDM_PASTE})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    EXPECT_TRUE(form->IDM_NEW->isEnabled());

    // The next group gets a dialog loaded afresh.
    Run(form->IDM_NEW, form->List2, -1);
    // Adding a group loads the dialog hidden and already on group 1, so it follows the selection
    // before anyone opens it.
    ASSERT_NE(form->ObjectDialog(), nullptr);
    EXPECT_FALSE(form->ObjectDialog()->isVisible());
    EXPECT_EQ(form->ObjectDialog()->ShownGroup(), 1);
}

TEST_F(GroupCommandsTest, DeletingObjectGroupsKeepsTheRowOrMovesUpFromTheLast) {
    ASSERT_NO_FATAL_FAILURE(Named(1, 3));
    ASSERT_NO_FATAL_FAILURE(Open());
    Run(form->IDM_DELETE, form->List2, 0);
    ExpectQuestion("Delete ObjectGroup 1 - Mine 1 ?", 2);
    EXPECT_EQ(Rows(form->List2), QStringList({"Obj1\tMine 2", "Obj2\tMine 3"}));
    EXPECT_EQ(form->List2->currentRow(), 0);
    Run(form->IDM_DELETE, form->List2, 1);
    EXPECT_EQ(Rows(form->List2), QStringList({"Obj1\tMine 2"}));
    EXPECT_EQ(st.SelectedObject, 0);
}

TEST_F(GroupCommandsTest, CopyKeepsTheGroupAndPasteOverwritesAnotherWhole) {
    ASSERT_NO_FATAL_FAILURE(Named(4, 0));
    ShipGroup& red = st.ShipGroups[2];
    SetFieldText(red.designation, "Red");
    red.primary_target = 3;
    red.player_craft = 2;
    ShipGroup& gold = st.ShipGroups[4];
    gold.craft_type = 2;
    SetFieldText(gold.designation, "Gold");
    st.ModifiedFlag = false;
    // A copy by value, because red refers into st and would follow any change a command made to
    // the group.
    const ShipGroup copied = red;
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_FALSE(form->IDM_PASTE->isEnabled());

    Run(form->IDM_COPY, form->List1, 1);
    ExpectQuestion("Copy ShipGroup 2 - X-W Red ?", 1);
    EXPECT_TRUE(st.ShipClipboardFull);
    EXPECT_EQ(st.ShipClipboard, copied);
    EXPECT_FALSE(st.ModifiedFlag) << "a copy changes nothing in the mission";
    EXPECT_TRUE(form->IDM_PASTE->isEnabled());

    Run(form->IDM_PASTE, form->List1, 3);
    ExpectQuestion("Paste ShipGroup - X-W Red\r\tover\rShipGroup 4 - Y-W Gold ?", 1);
    EXPECT_EQ(st.ShipGroups[4], copied) << "every field, the player mark and targets too";
    EXPECT_EQ(form->List1->item(3)->text(), "Gp4*\tX-W Red");
    EXPECT_EQ(st.SelectedShip, 3);
    EXPECT_TRUE(st.ModifiedFlag);
}

// Copying in one list fills that list's clipboard alone, so Paste is off after a click in the ship
// list and on again back in the object list.
TEST_F(GroupCommandsTest, ObjectGroupsCopyAndPasteWithTheirOwnClipboard) {
    ASSERT_NO_FATAL_FAILURE(Named(2, 3));
    st.ObjectGroups[3].object_type = 49;
    ASSERT_NO_FATAL_FAILURE(Open());
    Run(form->IDM_COPY, form->List2, 2);
    ExpectQuestion("Copy ObjectGroup 3 - Death Star ?", 1);
    EXPECT_FALSE(st.ShipClipboardFull);
    ClickRow(form->List1, 0);
    EXPECT_FALSE(form->IDM_PASTE->isEnabled()) << "no ShipGroup was copied";

    Run(form->IDM_PASTE, form->List2, 0);
    ExpectQuestion("Paste ObjectGroup - Death Star\r\tover\rObjectGroup 1 - Mine 1 ?", 1);
    EXPECT_EQ(st.ObjectGroups[1], st.ObjectGroups[3]);
    EXPECT_EQ(form->List2->item(0)->text(), "Obj1\tDeath Star");
    EXPECT_TRUE(st.ModifiedFlag);
}

// Cancel in any question leaves the mission, the lists, the clipboards and the flag alone.
TEST_F(GroupCommandsTest, CancelChangesNothing) {
    const struct {
        const char* name;
        // A pointer to member, because each case opens a new form: form->*c.command finds the
        // action in the window that is open now.
        QAction* group_form::*command;
        int list;
    } cases[] = {
        {"new ship", &group_form::IDM_NEW, 1},       {"new object", &group_form::IDM_NEW, 2},
        {"copy ship", &group_form::IDM_COPY, 1},     {"copy object", &group_form::IDM_COPY, 2},
        {"paste ship", &group_form::IDM_PASTE, 1},   {"paste object", &group_form::IDM_PASTE, 2},
        {"delete ship", &group_form::IDM_DELETE, 1}, {"delete object", &group_form::IDM_DELETE, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Mission(3, 3));
        // Full clipboards are needed to enable Paste, so that it gets as far as its question. Both
        // hold blank groups, which the checks at the end compare against.
        st.ShipClipboardFull = st.ObjectClipboardFull = true;
        st.ShipClipboard = {};
        st.ObjectClipboard = {};
        // The mission in its file form: comparing these bytes before and after covers everything
        // that would be saved, without naming fields.
        const testing::Bytes before = WriteMission(st);
        ASSERT_NO_FATAL_FAILURE(Open());
        QListWidget* list = c.list == 1 ? form->List1 : form->List2;
        const QStringList rows = Rows(list);
        Run(form->*c.command, list, 1, Answer::Cancel);
        EXPECT_EQ(WriteMission(st), before);
        EXPECT_EQ(Rows(list), rows);
        EXPECT_EQ(list->currentRow(), 1);
        EXPECT_FALSE(st.ModifiedFlag);
        EXPECT_EQ(st.ShipClipboard, ShipGroup{});
        EXPECT_EQ(st.ObjectClipboard, ObjectGroup{});
        form->close();
        FlushDeletes();
    }
}

// ---- The companion windows follow ----

TEST_F(GroupCommandsTest, AShownShipDialogAndSummaryShowTheNewOrder) {
    ASSERT_NO_FATAL_FAILURE(Named(3, 0));
    ASSERT_NO_FATAL_FAILURE(Open());
    DoubleClickRow(form->List1, 2);
    ship_dialog* dialog = form->ShipDialog();
    form->IDM_SUMMARY->trigger();
    summary_dlg* summary = form->SummaryDialog();
    ASSERT_TRUE(dialog->isVisible() && summary->isVisible());
    Activate();
    const auto name_in_summary = [summary](int row) {
        return summary->Labels[kSummaryName][row]->text();
    };

    // The order becomes G1, NoName, G2, G3. The new row 1 is selected, so the dialog goes from
    // group 3 to group 2, and G3 slides down to summary row 3.
    Run(form->IDM_NEW, form->List1, 0);
    EXPECT_EQ(dialog->ShownGroup(), 2);
    EXPECT_EQ(dialog->text3->text(), "NoName");
    EXPECT_EQ(dialog->windowTitle(), "Ship Gp2 - X-W NoName");
    EXPECT_EQ(name_in_summary(1), "NoName");
    EXPECT_EQ(name_in_summary(3), "G3");

    // Row 3 holds G3 by now. Pasted over row 1 it gives G1, G3, G2, G3, and the dialog shows the
    // pasted values because row 1 is selected again.
    Run(form->IDM_COPY, form->List1, 3);
    Run(form->IDM_PASTE, form->List1, 1);
    EXPECT_EQ(dialog->text3->text(), "G3");
    EXPECT_EQ(name_in_summary(1), "G3");

    // G3, G2, G3 remain with row 0 selected. The summary's fourth row has no group any more and
    // must be blanked, not left with its old name.
    Run(form->IDM_DELETE, form->List1, 0);
    EXPECT_EQ(dialog->ShownGroup(), 1);
    EXPECT_EQ(dialog->text3->text(), "G3");
    EXPECT_EQ(name_in_summary(0), "G3");
    EXPECT_TRUE(summary->Labels[kSummaryName][3]->text().isEmpty());
}

// A minimized ship dialog is renamed after a deletion; what its controls still show is never
// stored over the group that moved into the place, and restoring it shows that group.
TEST_F(GroupCommandsTest, AMinimizedShipDialogFollowsADeletionSafely) {
    ASSERT_NO_FATAL_FAILURE(Named(5, 0));
    ASSERT_NO_FATAL_FAILURE(Open());
    DoubleClickRow(form->List1, 4);
    ship_dialog* dialog = form->ShipDialog();
    ASSERT_EQ(dialog->ShownGroup(), 5);
    dialog->showMinimized();
    ASSERT_TRUE(dialog->isMinimized());
    Activate();

    Run(form->IDM_DELETE, form->List1, 4);
    EXPECT_EQ(dialog->windowTitle(), "Ship Gp4 - X-W G4");
    EXPECT_EQ(dialog->text3->text(), "G5") << "the controls are not refilled while minimized";
    // Taken after the deletion, when the title names group 4 but the controls still hold G5. If
    // the click stored those controls, this comparison would show it.
    const ShipGroup g4 = st.ShipGroups[4];
    dialog->Button1->click();
    EXPECT_EQ(st.ShipGroups[4], g4);

    dialog->showNormal();
    EXPECT_EQ(dialog->ShownGroup(), 4);
    EXPECT_EQ(dialog->text3->text(), "G4");
}

TEST_F(GroupCommandsTest, TheObjectDialogFollowsNewPasteAndDelete) {
    ASSERT_NO_FATAL_FAILURE(Named(1, 3));
    ASSERT_NO_FATAL_FAILURE(Open());
    DoubleClickRow(form->List2, 2);
    object_dialog* dialog = form->ObjectDialog();
    ASSERT_EQ(dialog->windowTitle(), "Object Gp3 - Mine 3");
    Activate();

    // A new ObjectGroup starts as type 18, so the order is now Mine 1, Mine 1, Mine 2, Mine 3 and
    // the selected second row reads like the first.
    Run(form->IDM_NEW, form->List2, 0);
    EXPECT_EQ(dialog->windowTitle(), "Object Gp2 - Mine 1");
    Run(form->IDM_COPY, form->List2, 3);
    Run(form->IDM_PASTE, form->List2, 0);
    EXPECT_EQ(dialog->windowTitle(), "Object Gp1 - Mine 3");

    dialog->showMinimized();
    Activate();
    // The list was Mine 3, Mine 1, Mine 2, Mine 3; losing the last moves the selection to row 2,
    // Mine 2. While minimized the dialog reports group 0, which no group has, and restoring it
    // makes that 3.
    Run(form->IDM_DELETE, form->List2, 3);
    EXPECT_EQ(dialog->ShownGroup(), 0) << "nothing stored until it shows a group again";
    dialog->showNormal();
    EXPECT_EQ(dialog->windowTitle(), "Object Gp3 - Mine 2");
    EXPECT_EQ(dialog->ShownGroup(), 3);
}

} // namespace
} // namespace velnok
