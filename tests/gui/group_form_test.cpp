// The Ships & Objects window on real widgets: its rows, which list is current and what the
// Edit menu allows then, opening the ship dialog, closing, and opening it from the main window.

#include "groups/group_form.h"

#include "editors/ship_dialog.h"
#include "groups/group_windows.h"
#include "groups/swap_dialog.h"
#include "mission/app_state.h"
#include "mission/group_moves.h"
#include "mission/group_texts.h"
#include "mission/xwi_file.h"
#include "shell/context_help.h"
#include "shell/main_window.h"
#include "support/group_form_fixture.h"
#include "support/list_clicks.h"
#include "support/main_window_fixture.h"
#include "support/mission_fixtures.h"
#include "support/scripted_window_platform.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QFile>
#include <QKeySequence>
#include <QList>
#include <QListWidget>
#include <QMenu>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace velnok {
namespace {

using namespace std::string_literals;
using testing::ClickRow;
using testing::DoubleClickRow;
using testing::Eventually;
using testing::FlushDeletes;
using testing::MissionImage;
using testing::RowCentre;
using testing::Rows;
using testing::ScriptedWindowPlatform;

// Changes the record alone; a row shows the new name after a refill or a recorded step.
void Rename(ShipGroup& g, const std::string& name) {
    SetFieldText(g.designation, name);
}

// Edit menu states, in the order the tables below list them.
struct EditMenu {
    // The order matters: the tables fill this by position, so {1, 1, 0, 1, 1, 0} means that Delete
    // and Swap are off.
    bool edit, copy, del, add, paste, swap;
};

void ExpectEditMenu(const group_form& form, const EditMenu& expected) {
    EXPECT_EQ(form.IDM_EDIT->isEnabled(), expected.edit) << "Edit";
    EXPECT_EQ(form.IDM_COPY->isEnabled(), expected.copy) << "Copy";
    EXPECT_EQ(form.IDM_DELETE->isEnabled(), expected.del) << "Delete";
    EXPECT_EQ(form.IDM_NEW->isEnabled(), expected.add) << "New";
    EXPECT_EQ(form.IDM_PASTE->isEnabled(), expected.paste) << "Paste";
    EXPECT_EQ(form.IDM_SWAP->isEnabled(), expected.swap) << "Swap";
}

// ---- The window on its own, over a stand-in main window ----

class GroupFormTest : public testing::GroupFormFixture {
protected:
    // As a QPointer, so a test can hold it across a close and see it turn null.
    QPointer<ship_dialog> ShipDialog() const { return form->ShipDialog(); }
    // Looks through the application's top-level windows without asking the form, since asking
    // could itself load the dialog and hide whether Load did.
    static QList<ship_dialog*> ShipDialogsAround() {
        QList<ship_dialog*> dialogs;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<ship_dialog*>(window))
                dialogs << dialog;
        return dialogs;
    }
};

TEST_F(GroupFormTest, LoadShowsTheMissionWithTheShipDialogHidden) {
    ASSERT_NO_FATAL_FAILURE(Mission(3, 2));
    // Compared as a difference, so a dialog still around from elsewhere does not upset the count.
    const QList<ship_dialog*> before = ShipDialogsAround();
    // A fatal failure inside a helper returns from the helper alone; this wrapper, used
    // throughout, ends the test as well.
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(form->objectName(), "group_form");
    EXPECT_EQ(form->windowTitle(), "m.XWI - Ships and Objects");
    // The ampersand makes N the access key, pressed as Alt+N in the test of the access keys.
    EXPECT_EQ(form->Button1->text(), "Do&ne");
    EXPECT_EQ(form->List1->count(), 3);
    EXPECT_EQ(form->List2->count(), 2);
    // Loaded by Load itself, not by the first call below.
    const QList<ship_dialog*> after = ShipDialogsAround();
    ASSERT_EQ(after.size(), before.size() + 1);
    QPointer<ship_dialog> dialog = ShipDialog();
    EXPECT_TRUE(after.contains(dialog.data()) && !before.contains(dialog.data()));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(ShipDialog(), dialog) << "loaded once, not again on each call";
    EXPECT_EQ(platform.hourglass_depth, 0);
    // Together with the depth of 0 above: the hourglass was put up while loading and taken down
    // again.
    EXPECT_GE(platform.hourglass_shown, 1);
}

// Each case in its own row, so that a row showing another group's values shows too.
TEST_F(GroupFormTest, RowsShowNumberPlayerMarkTypeAndName) {
    // Type and status together pick the name: type 2 reads B-W with status 11 and Y-W with status
    // 1. The star needs a player number above 0, so 2 gets one and -1 does not. An empty name
    // still leaves the blank after the type.
    const struct {
        const char* name;
        std::int16_t craft_type, status, player;
        // A std::string, so that the entry with a NUL inside keeps the characters after it; a
        // plain C string would end there.
        std::string designation;
        QString row;
    } ships[] = {
        {"X-W player", 1, 0, 1, "Red", "Gp1*\tX-W Red"},
        {"B-W", 2, 11, 0, "Blue", "Gp2\tB-W Blue"},
        {"Y-W", 2, 1, 0, "Gold", "Gp3\tY-W Gold"},
        {"name to its NUL", 3, 0, 0, "Green\0junk"s, "Gp4\tA-W Green"},
        {"player count above 1", 16, 3, 2, "Boss", "Gp5*\tSTD Boss"},
        {"negative player word", 1, 0, -1, "Neg", "Gp6\tX-W Neg"},
        {"type code 0", 0, 0, 0, "Zero", "Gp7\t? Zero"},
        {"type past the table", 3, 10, 0, "Far", "Gp8\t? Far"},
        {"empty name", 5, 0, 0, "", "Gp9\tT/I "},
    };
    // 18 and 49 are the ends of the known types; 17 and 50 just outside them read "?".
    const struct {
        std::int16_t object_type;
        QString row;
    } objects[] = {{18, "Obj1\tMine 1"},
                   {19, "Obj2\tMine 2"},
                   {49, "Obj3\tDeath Star"},
                   {50, "Obj4\t?"},
                   {17, "Obj5\t?"}};
    ASSERT_NO_FATAL_FAILURE(
        Mission(static_cast<int>(std::size(ships)), static_cast<int>(std::size(objects))));
    for (int i = 0; i < static_cast<int>(std::size(ships)); ++i) {
        // Row i shows group i + 1, as the groups count from 1.
        ShipGroup& g = st.ShipGroups[i + 1];
        g.craft_type = ships[i].craft_type;
        g.status = ships[i].status;
        g.player_craft = ships[i].player;
        Rename(g, ships[i].designation);
    }
    for (int i = 0; i < static_cast<int>(std::size(objects)); ++i)
        st.ObjectGroups[i + 1].object_type = objects[i].object_type;
    ASSERT_NO_FATAL_FAILURE(Open());
    // Asserted, since item() gives null for a row that does not exist.
    ASSERT_EQ(form->List1->count(), static_cast<int>(std::size(ships)));
    for (int i = 0; i < static_cast<int>(std::size(ships)); ++i)
        EXPECT_EQ(form->List1->item(i)->text(), ships[i].row) << ships[i].name;
    ASSERT_EQ(form->List2->count(), static_cast<int>(std::size(objects)));
    for (int i = 0; i < static_cast<int>(std::size(objects)); ++i)
        EXPECT_EQ(form->List2->item(i)->text(), objects[i].row);
}

TEST_F(GroupFormTest, ANewGroupReadsNoName) {
    ASSERT_NO_FATAL_FAILURE(Mission(2, 1));
    // Fills group 2 with the values of a new group; the name the row then shows comes from there.
    InitShipGroup(st, 2);
    InitObjectGroup(st, 1);
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(form->List1->item(1)->text(), "Gp2\tX-W NoName");
    EXPECT_EQ(form->List2->item(0)->text(), "Obj1\tMine 1");
}

// Which list is current and what the Edit menu allows, after the user clicks first in the
// other list and then in this one.
TEST_F(GroupFormTest, ClickingAListMakesItCurrentAndSetsTheEditMenu) {
    // The cases sit on both sides of each limit. New goes off at 16 ships or 24 objects. Swap
    // needs two groups in the list. The last ship cannot be deleted, but the last object can.
    // Paste looks at the clipboard of the current list alone, and an empty object list leaves New
    // as the one command.
    const struct {
        const char* name;
        int ships, objects;
        bool ship_clipboard, object_clipboard;
        int list, row;
        EditMenu menu; // Edit, Copy, Delete, New, Paste, Swap
    } cases[] = {
        {"ships", 3, 2, false, false, 1, 2, {1, 1, 1, 1, 0, 1}},
        {"ships, ship clipboard full", 3, 2, true, false, 1, 1, {1, 1, 1, 1, 1, 1}},
        {"ships, only objects copied", 3, 2, false, true, 1, 0, {1, 1, 1, 1, 0, 1}},
        {"a single ship", 1, 2, true, false, 1, 0, {1, 1, 0, 1, 1, 0}},
        {"two ships", 2, 0, false, false, 1, 1, {1, 1, 1, 1, 0, 1}},
        {"16 ships", 16, 0, true, false, 1, 15, {1, 1, 1, 0, 1, 1}},
        {"15 ships", 15, 1, false, false, 1, 14, {1, 1, 1, 1, 0, 1}},
        {"objects", 3, 2, false, false, 2, 1, {1, 1, 1, 1, 0, 1}},
        {"objects, object clipboard full", 3, 2, false, true, 2, 0, {1, 1, 1, 1, 1, 1}},
        {"objects, only ships copied", 3, 2, true, false, 2, 1, {1, 1, 1, 1, 0, 1}},
        {"a single object", 1, 1, false, true, 2, 0, {1, 1, 1, 1, 1, 0}},
        {"24 objects", 2, 24, false, false, 2, 23, {1, 1, 1, 0, 0, 1}},
        {"23 objects", 2, 23, false, false, 2, 22, {1, 1, 1, 1, 0, 1}},
        {"no objects", 2, 0, true, true, 2, -1, {0, 0, 0, 1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Mission(c.ships, c.objects));
        // Set before the window opens, so the flags are already there when the menu states are
        // worked out.
        st.ShipClipboardFull = c.ship_clipboard;
        st.ObjectClipboardFull = c.object_clipboard;
        ASSERT_NO_FATAL_FAILURE(Open());
        QListWidget* list = c.list == 1 ? form->List1 : form->List2;
        QListWidget* other = c.list == 1 ? form->List2 : form->List1;
        // Makes the other list current first, so that the click tested is a real change of list.
        ClickRow(other, 0);
        // 3 minus the list number gives the other one: 1 becomes 2 and 2 becomes 1. An empty list
        // can become current too.
        ASSERT_EQ(st.CurrentList, 3 - c.list);
        ClickRow(list, c.row);

        EXPECT_EQ(QApplication::focusWidget(), list);
        EXPECT_EQ(st.CurrentList, c.list);
        EXPECT_EQ(list->currentRow(), c.row);
        // For the empty object list the selection is -1, the same as the widget's current row.
        EXPECT_EQ(c.list == 1 ? st.SelectedShip : st.SelectedObject, c.row);
        ExpectEditMenu(*form, c.menu);
        if (c.objects == 0) {
            EXPECT_EQ(form->List2->count(), 0);
            EXPECT_TRUE(form->List2->selectedItems().isEmpty());
        }
        // Each case opens a window of its own, so the old one has to be gone before the next.
        form->close();
        FlushDeletes();
    }
}

// The focus coming back to a list makes it current again without a new selection.
TEST_F(GroupFormTest, FocusAloneMakesAListCurrent) {
    // 24 objects switch New off while 2 ships leave it on, so New tells which list the menu
    // belongs to.
    ASSERT_NO_FATAL_FAILURE(Mission(2, 24));
    ASSERT_NO_FATAL_FAILURE(Open());
    ClickRow(form->List1, 1);
    ClickRow(form->List2, 3);
    ASSERT_FALSE(form->IDM_NEW->isEnabled());

    form->List1->setFocus(Qt::TabFocusReason);
    // Waited for, as the switch need not be finished when setFocus returns.
    ASSERT_TRUE(Eventually([this] { return st.CurrentList == 1; }));
    EXPECT_EQ(st.SelectedShip, 1);
    EXPECT_EQ(st.SelectedObject, 3) << "the other list's selection is kept";
    EXPECT_TRUE(form->IDM_NEW->isEnabled());
    form->List2->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Eventually([this] { return st.CurrentList == 2; }));
    EXPECT_EQ(st.SelectedObject, 3);
    EXPECT_FALSE(form->IDM_NEW->isEnabled());
}

// A refill shows the groups as they are now and keeps the selection: clearing the list on the
// way is no selection of "nothing".
TEST_F(GroupFormTest, RefillingAListKeepsItsSelectedRow) {
    ASSERT_NO_FATAL_FAILURE(PlainShips(4, 3));
    ASSERT_NO_FATAL_FAILURE(Open());
    ClickRow(form->List1, 0);
    // Moved in the state alone while the widget still has row 0: the refill has to take the
    // selection from the state.
    st.SelectedShip = 2;
    Rename(st.ShipGroups[3], "Renamed");
    form->FillShipList();
    EXPECT_EQ(form->List1->currentRow(), 2);
    EXPECT_EQ(st.SelectedShip, 2);
    EXPECT_EQ(form->List1->item(2)->text(), "Gp3\tX-W Renamed");

    st.SelectedObject = 1;
    form->FillObjectList();
    EXPECT_EQ(form->List2->currentRow(), 1);
    EXPECT_EQ(st.SelectedObject, 1);
    // Filled again and not added to, so three groups still give three rows.
    EXPECT_EQ(form->List2->count(), 3);
}

// A step recorded in any window (a dialog's OK, a drag on the map) shows in the rows at once;
// the current list, both selections and a pending swap stay as they were.
TEST_F(GroupFormTest, EveryRecordedStepShowsInTheRowsAndMovesNoSelection) {
    // One of the two rows is -1 in each case, meaning that no row of that list is looked at.
    struct Case {
        const char* name;
        std::function<void(AppState&)> edit;
        int ship_row;   // the row whose text changes
        int object_row; // or this one
    };
    const std::vector<Case> cases = {
        {"a ShipGroup renamed", [](AppState& s) { Rename(s.ShipGroups[2], "Renamed"); }, 1, -1},
        {"an ObjectGroup renamed",
         [](AppState& s) { SetFieldText(s.ObjectGroups[3].designation, "Moved"); }, -1, 2},
        {"a group added at the end",
         [](AppState& s) {
             // Group 5 is the place after the four that PlainShips made, so no existing group
             // moves.
             InsertShipRecord(s, 5);
             s.SelectedShip = 2; // as the command that added it left the selection
         },
         4, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(PlainShips(4, 3));
        ASSERT_NO_FATAL_FAILURE(Open());
        ClickRow(form->List1, 2);
        ClickRow(form->List2, 0); // the object list is current
        // The spies start after the clicks, so what they count comes from recording the step.
        QSignalSpy ship_rows(form->List1, &QListWidget::currentRowChanged);
        QSignalSpy object_rows(form->List2, &QListWidget::currentRowChanged);

        c.edit(st);
        // The edit itself touches records only; recording it is what makes the window update its
        // rows.
        ASSERT_TRUE(st.Journal().Record(c.name));
        if (c.ship_row >= 0) {
            EXPECT_EQ(form->List1->count(), st.ShipCount);
            // Compared with the text built from the record, number included: row 4 is group 5.
            EXPECT_EQ(form->List1->item(c.ship_row)->text().toStdString(),
                      ShipRowText(c.ship_row + 1, st.ShipGroups[c.ship_row + 1]));
        } else {
            EXPECT_EQ(form->List2->item(c.object_row)->text().toStdString(),
                      ObjectRowText(c.object_row + 1, st.ObjectGroups[c.object_row + 1]));
        }
        EXPECT_EQ(st.CurrentList, 2);
        EXPECT_EQ(st.SelectedShip, 2);
        EXPECT_EQ(st.SelectedObject, 0);
        EXPECT_EQ(form->List1->currentRow(), 2);
        EXPECT_EQ(form->List2->currentRow(), 0);
        // The signal must not fire even if it ended on the same row, since its handler would make
        // that list current.
        EXPECT_EQ(ship_rows.count() + object_rows.count(), 0) << "a selection was made";
        form->close();
        FlushDeletes();
    }
}

// The scroll ranges of a list as laid out once the events are processed, and as a new layout
// of its present rows gives them.
std::pair<QSize, QSize> ScrollRangesAndFresh(QListWidget* list) {
    // Lets a layout that is still pending run, as it would before the user sees the list.
    QApplication::processEvents();
    const auto ranges = [list] {
        return QSize(list->horizontalScrollBar()->maximum(), list->verticalScrollBar()->maximum());
    };
    // Read before the forced layout below; if the two results differ, the list was laid out for
    // other rows.
    const QSize laid_out = ranges();
    list->doItemsLayout();
    return {laid_out, ranges()};
}

// A refill keeps the rows it can and changes only what differs: whatever changed, the list
// then shows every group's row, is laid out for them (a name too wide for it can be scrolled
// to), and its selection handling runs as after a click, also when the selected row is the one
// selected before.
TEST_F(GroupFormTest, ARefillShowsEveryRowAsItsGroupIsNow) {
    // The list starts with 5 ships, so row 7 is past the end in each case that uses it. With 3
    // ships left, row 2 is the last valid one.
    const struct Case {
        const char* name;
        std::function<void(AppState&)> change;
        int selected;
        bool selected_before = true; // row 2 clicked before, or no row selected
    } cases[] = {
        {"the last group renamed wider than the list, no row selected before or after",
         [](AppState& st) { Rename(st.ShipGroups[5], "WWWWWWWWWWWWWWWW"); }, 7, false},
        {"nothing changed", [](AppState&) {}, 1},
        {"one group renamed", [](AppState& st) { Rename(st.ShipGroups[2], "Gold"); }, 1},
        {"every group changed",
         [](AppState& st) {
             // Touches groups 1 to ShipCount, so that no row can be kept as it is.
             for (int n = 1; n <= st.ShipCount; ++n)
                 Rename(st.ShipGroups[n], "Blue " + std::to_string(n));
         },
         3},
        {"a group added at the end", [](AppState& st) { InsertShipRecord(st, 6); }, 5},
        {"a group added in between", [](AppState& st) { InsertShipRecord(st, 2); }, 1},
        {"a group deleted", [](AppState& st) { DeleteShipRecord(st, 2); }, 1},
        {"the last two groups gone", [](AppState& st) { st.ShipCount = 3; }, 2},
        {"a selection past the end", [](AppState&) {}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(PlainShips(5, 2));
        ASSERT_NO_FATAL_FAILURE(Open());
        QListWidget* list = form->List1;
        if (c.selected_before) {
            ClickRow(list, 1);
            ASSERT_EQ(st.SelectedShip, 1);
        } else {
            // Takes away the selection made on opening, for the case that begins without one.
            list->setCurrentRow(-1);
        }
        ASSERT_EQ(list->currentRow(), c.selected_before ? 1 : -1);
        // A check of the start: if the layout were already out of date here, the comparison after
        // the refill would say nothing about the refill.
        const auto before = ScrollRangesAndFresh(list);
        ASSERT_EQ(before.first, before.second);

        c.change(st);
        // Set after the change, because adding or deleting a record may move the selection itself.
        st.SelectedShip = static_cast<std::int16_t>(c.selected);
        // Created after the click and the edit, so that it counts the refill's own signals.
        QSignalSpy selections(list, &QListWidget::currentRowChanged);
        form->FillShipList();

        QStringList expected;
        for (int n = 1; n <= st.ShipCount; ++n)
            expected << QString::fromLatin1(ShipRowText(n, st.ShipGroups[n]));
        // Joined into one text, so a failure prints both lists whole.
        EXPECT_EQ(Rows(list).join(" | ").toStdString(), expected.join(" | ").toStdString());
        // Rows run from 0 to ShipCount - 1: with 3 ships, 2 is in range and 7 is not.
        const bool in_range = c.selected < st.ShipCount;
        EXPECT_EQ(list->currentRow(), in_range ? c.selected : -1);
        // Exactly one signal for a valid row, even when that row was selected before, and none
        // when no row can be selected, although the current row goes to -1.
        EXPECT_EQ(selections.count(), in_range ? 1 : 0);
        if (in_range) {
            EXPECT_EQ(list->selectedItems(), QList<QListWidgetItem*>{list->item(c.selected)});
        }
        // The forced layout must change nothing: the refill had already laid the list out for its
        // present rows.
        const auto [laid_out, fresh] = ScrollRangesAndFresh(list);
        EXPECT_EQ(laid_out, fresh) << "the list is laid out for other rows than it holds";
        form->close();
        FlushDeletes();
    }
}

// ---- The selection the Edit commands act on ----

// A click in the empty area below the last row, as far down as the list goes.
void ClickBelowTheLastRow(QListWidget* list) {
    // Needs at least one row; item() would give null for an empty list.
    const QRect last = list->visualItemRect(list->item(list->count() - 1));
    // Three pixels above the lower edge of the visible area.
    const QPoint at(last.center().x(), list->viewport()->height() - 3);
    // Without this a list full of rows would turn the click into an ordinary selection.
    ASSERT_GT(at.y(), last.bottom()) << "no empty area below the rows";
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Three groups each, told apart by name or type; each list's second row is the one selected.
class SelectionTest : public GroupFormTest {
protected:
    // The names and types differ so that a deleted row can be told from the one that moves up into
    // its number.
    void OpenThreeEach() {
        ASSERT_NO_FATAL_FAILURE(PlainShips(3, 3));
        Rename(st.ShipGroups[1], "Lead");
        Rename(st.ShipGroups[2], "Red");
        Rename(st.ShipGroups[3], "Gold");
        for (int n = 1; n <= 3; ++n)
            st.ObjectGroups[n].object_type = static_cast<std::int16_t>(17 + n); // Mine 1, 2, 3
        ASSERT_NO_FATAL_FAILURE(Open());
    }
    // Takes the numbers used in CurrentList: 1 for the ships, 2 for the objects.
    QListWidget* ListOf(int list) const { return list == 1 ? form->List1 : form->List2; }
};

// Whatever the user does in a list, a row stays selected on the screen, and Copy, Swap and
// Delete act on that row: the one the user sees.
TEST_F(SelectionTest, AListWithRowsAlwaysShowsTheRowTheCommandsActOn) {
    // In a plain Qt list, Ctrl+click and Ctrl+Space can switch the selected row off, which would
    // leave the commands without a visible row.
    const struct {
        const char* name;
        std::function<void(QListWidget*)> act;
    } ways[] = {
        {"click below the last row", [](QListWidget* list) { ClickBelowTheLastRow(list); }},
        {"Ctrl+click on the selected row",
         [](QListWidget* list) {
             QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                               RowCentre(list, 1));
         }},
        {"Ctrl+Space",
         [](QListWidget* list) { QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier); }},
    };
    for (const auto& way : ways) {
        for (int l : {1, 2}) {
            SCOPED_TRACE(std::string(way.name) + (l == 1 ? ", ships" : ", objects"));
            ASSERT_NO_FATAL_FAILURE(OpenThreeEach());
            QListWidget* list = ListOf(l);
            ClickRow(list, 1);
            ClickRow(ListOf(3 - l), 0); // the user was in the other list last
            // The focus comes back without a click on a row, so the row selected earlier has to
            // carry over.
            list->setFocus(Qt::MouseFocusReason);
            ASSERT_TRUE(Eventually([list] { return QApplication::focusWidget() == list; }));
            way.act(list);

            // Asserted, since the commands below are tested against this row.
            ASSERT_EQ(list->selectedItems(), QList<QListWidgetItem*>{list->item(1)});
            EXPECT_EQ(list->currentRow(), 1);
            EXPECT_EQ(st.CurrentList, l);
            EXPECT_EQ(l == 1 ? st.SelectedShip : st.SelectedObject, 1);
            // Kept for the check after Delete. The numbers move up, so "Gp2" stays in the list,
            // but "Gp2\tX-W Red" must not.
            const QString shown = list->item(1)->text();

            // Swap is not counted, as it opens its dialog and asks nothing.
            platform.answers.assign(2, Answer::Ok); // Copy, then Delete
            form->IDM_COPY->trigger();
            if (l == 1)
                EXPECT_EQ(st.ShipClipboard, st.ShipGroups[2]);
            else
                EXPECT_EQ(st.ObjectClipboard, st.ObjectGroups[2]);
            form->IDM_SWAP->trigger();
            ASSERT_NE(form->SwapDialog(), nullptr);
            EXPECT_EQ(form->SwapDialog()->Label1->text(),
                      l == 1 ? "ShipGroup 2 - X-W Red" : "ObjectGroup 2 - Mine 2");
            // The swap is given up before Delete, so that no swap is pending when the group goes.
            form->SwapDialog()->close();
            form->IDM_DELETE->trigger();
            const std::string question =
                l == 1 ? "Delete ShipGroup 2 - X-W Red ?" : "Delete ObjectGroup 2 - Mine 2 ?";
            // The start of the message is compared, so any text after the question does not matter
            // here.
            EXPECT_EQ(platform.LastMessage().text.substr(0, question.size()), question);
            EXPECT_FALSE(Rows(list).contains(shown)) << shown.toStdString();
            EXPECT_EQ(Rows(list).size(), 2);
            // Both answers were used, so Copy and Delete did ask.
            EXPECT_TRUE(platform.answers.empty());
            form->close();
            FlushDeletes();
        }
    }
}

// The colour of the selected row of `list` as it is drawn now, right of its text.
QColor SelectedRowColour(QListWidget* list) {
    // Needs a current row, which the tests here see to by opening and clicking.
    const QRect row = list->visualItemRect(list->currentItem());
    // Three quarters across, to hit the background and not a letter: in a row 200 pixels wide this
    // is 150 from its left edge.
    const QPoint at(row.left() + row.width() * 3 / 4, row.center().y());
    // Draws the list as it is now and reads the picture, so the real drawing is tested and not the
    // palette.
    return list->viewport()->grab().toImage().pixelColor(at);
}

// The style shades the row with the focus a trace lighter; the two colours told apart here
// differ by far more.
::testing::AssertionResult LooksLike(const QColor& drawn, const QColor& colour) {
    // The largest difference in one of red, green and blue: channels apart by 2, 8 and 5 give 8.
    const int apart =
        std::max({std::abs(drawn.red() - colour.red()), std::abs(drawn.green() - colour.green()),
                  std::abs(drawn.blue() - colour.blue())});
    // 8 still counts as the same colour, 9 does not.
    if (apart <= 8)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "drawn " << drawn.name().toStdString() << ", not " << colour.name().toStdString();
}

// The current list draws its selection in the active colour and the other in the inactive
// one, wherever the focus is: in either list, on Done, in a menu or in another window.
TEST_F(SelectionTest, OnlyTheCurrentListShowsItsSelectionInTheActiveColour) {
    ASSERT_NO_FATAL_FAILURE(OpenThreeEach());
    // Checks the palette first: if the active and inactive colours were close, the comparisons
    // below would pass whichever was drawn.
    for (QListWidget* list : {form->List1, form->List2}) {
        const QPalette& palette = list->palette();
        ASSERT_FALSE(LooksLike(palette.color(QPalette::Active, QPalette::Highlight),
                               palette.color(QPalette::Inactive, QPalette::Highlight)))
            << "the two selections would look alike";
        ASSERT_FALSE(LooksLike(palette.color(QPalette::Inactive, QPalette::Highlight),
                               palette.color(QPalette::Inactive, QPalette::HighlightedText)))
            << "the inactive selection's text would not show";
    }
    QMenu* edit_menu = form->IDM_E->menu();
    // The steps build on each other: each starts from the list, focus and menu that the one before
    // left.
    const struct {
        const char* name;
        std::function<void()> act;
        int current;
    } states[] = {
        {"ship list clicked", [this] { ClickRow(form->List1, 1); }, 1},
        {"object list clicked", [this] { ClickRow(form->List2, 2); }, 2},
        {"focus on Done", [this] { form->Button1->setFocus(); }, 2},
        {"Edit menu open",
         [edit_menu] {
             // popup returns at once, where exec would wait for the menu to close and block the
             // test.
             edit_menu->popup(QPoint(10, 10));
             ASSERT_TRUE(QTest::qWaitForWindowExposed(edit_menu));
         },
         2},
        {"ship list by its access key",
         [this, edit_menu] {
             // The menu goes first, as an open popup takes the keys.
             edit_menu->close();
             QTest::keyClick(form, Qt::Key_S, Qt::AltModifier);
         },
         1},
        {"another window active",
         [this] {
             // Takes the activation away from the group window; the ship list must keep the active
             // colour all the same.
             main_window->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(main_window.get()));
         },
         1},
    };
    for (const auto& state : states) {
        SCOPED_TRACE(state.name);
        // Some steps assert inside their lambda, and that alone would not end the test.
        ASSERT_NO_FATAL_FAILURE(state.act());
        ASSERT_EQ(st.CurrentList, state.current);
        for (QListWidget* list : {form->List1, form->List2}) {
            const bool current = list == ListOf(state.current);
            SCOPED_TRACE(current ? "the current list" : "the other list");
            EXPECT_TRUE(
                LooksLike(SelectedRowColour(list),
                          list->palette().color(current ? QPalette::Active : QPalette::Inactive,
                                                QPalette::Highlight)));
        }
    }
}

// ---- Opening the ship dialog ----

struct Way {
    const char* name;
    // The row counts from 0, so row 2 opens group 3.
    std::function<void(group_form&, int row)> act;
};

TEST_F(GroupFormTest, DoubleClickOrEditOpensTheShipDialogOnThatGroup) {
    const Way ways[] = {
        {"double-click", [](group_form& f, int row) { DoubleClickRow(f.List1, row); }},
        {"Edit > Edit",
         [](group_form& f, int row) {
             // Edit acts on the selected row, so the row has to be clicked first; a double-click
             // does both.
             ClickRow(f.List1, row);
             f.IDM_EDIT->trigger();
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_NO_FATAL_FAILURE(PlainShips(3, 1));
        Rename(st.ShipGroups[1], "Lead");
        Rename(st.ShipGroups[3], "Red");
        ASSERT_NO_FATAL_FAILURE(Open());
        // Row 2 is group 3, named "Red" above, so the title proves which group was opened.
        way.act(*form, 2);
        QPointer<ship_dialog> dialog = ShipDialog();
        ASSERT_FALSE(dialog.isNull());
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->objectName(), "ship_dialog");
        EXPECT_EQ(dialog->windowTitle(), "Ship Gp3 - X-W Red");
        EXPECT_EQ(dialog->ShownGroup(), 3);

        // Another group, while the dialog is still open, shows that group instead.
        ASSERT_NO_FATAL_FAILURE(Activate());
        way.act(*form, 0);
        // The same dialog is filled again; a second one is not made.
        EXPECT_EQ(ShipDialog(), dialog);
        EXPECT_EQ(dialog->windowTitle(), "Ship Gp1 - X-W Lead");
        EXPECT_EQ(dialog->ShownGroup(), 1);
        EXPECT_EQ(platform.hourglass_depth, 0);
        form->close();
        FlushDeletes();
    }
}

TEST_F(GroupFormTest, NothingOpensWhileASwapIsPendingOrForTheObjectList) {
    ASSERT_NO_FATAL_FAILURE(PlainShips(2, 2));
    ASSERT_NO_FATAL_FAILURE(Open());
    // Set by hand, without a swap dialog, so that the flag alone has to hold back the
    // double-click.
    st.SwapMode = true;
    DoubleClickRow(form->List1, 1);
    // The form loads its dialog in any case; what must not happen is that it is shown.
    EXPECT_FALSE(ShipDialog()->isVisible());
    // Cleared so that the second half depends on the current list alone.
    st.SwapMode = false;

    ClickRow(form->List2, 1);
    ASSERT_EQ(st.CurrentList, 2);
    // Tried both by the menu and by a double-click, as the two may come in by different ways.
    form->IDM_EDIT->trigger();
    DoubleClickRow(form->List2, 0);
    EXPECT_FALSE(ShipDialog()->isVisible()) << "the object list opens no ship";
    EXPECT_EQ(platform.hourglass_depth, 0);
}

TEST_F(GroupFormTest, AMinimizedShipDialogComesBackNormal) {
    ASSERT_NO_FATAL_FAILURE(PlainShips(2, 0));
    ASSERT_NO_FATAL_FAILURE(Open());
    DoubleClickRow(form->List1, 0);
    QPointer<ship_dialog> dialog = ShipDialog();
    // From here the next opening has to restore the window, not just fill it.
    dialog->showMinimized();
    ASSERT_TRUE(dialog->isMinimized());
    ASSERT_NO_FATAL_FAILURE(Activate());
    DoubleClickRow(form->List1, 1);
    EXPECT_EQ(ShipDialog(), dialog);
    // Checked besides isVisible, since a minimized window counts as visible to Qt.
    EXPECT_FALSE(dialog->isMinimized());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->ShownGroup(), 2);
}

// The user may close the ship dialog alone; the next opening loads it again.
TEST_F(GroupFormTest, AClosedShipDialogIsLoadedAgain) {
    ASSERT_NO_FATAL_FAILURE(PlainShips(2, 0));
    ASSERT_NO_FATAL_FAILURE(Open());
    DoubleClickRow(form->List1, 0);
    // Turns null once the dialog is deleted, which proves that the second one is newly loaded.
    QPointer<ship_dialog> first = ShipDialog();
    first->close();
    FlushDeletes();
    ASSERT_TRUE(first.isNull());
    // Closing the dialog must not take the group window along.
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isVisible());

    ASSERT_NO_FATAL_FAILURE(Activate());
    DoubleClickRow(form->List1, 1);
    QPointer<ship_dialog> second = ShipDialog();
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->ShownGroup(), 2);
}

// ---- Closing ----

TEST_F(GroupFormTest, EachWayOutResetsTheSelectionAndUnloadsTheShipDialog) {
    // Esc is sent to the object list, so the key has to work from inside a list.
    const std::pair<const char*, std::function<void(group_form&)>> ways[] = {
        {"Done", [](group_form& f) { QTest::mouseClick(f.Button1, Qt::LeftButton); }},
        {"Esc", [](group_form& f) { QTest::keyClick(f.List2, Qt::Key_Escape); }},
        {"close box", [](group_form& f) { f.close(); }},
    };
    for (const auto& [name, close] : ways) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(PlainShips(3, 2));
        ASSERT_NO_FATAL_FAILURE(Open());
        // This and the click in the other list leave ship 2, object 1 and list 2, each different
        // from the values the closing has to set.
        DoubleClickRow(form->List1, 2);
        QPointer<ship_dialog> dialog = ShipDialog();
        ASSERT_TRUE(dialog->isVisible());
        ASSERT_NO_FATAL_FAILURE(Activate());
        ClickRow(form->List2, 1);
        ASSERT_EQ(st.CurrentList, 2);
        // Minimized so that its coming back can be seen after the close.
        main_window->showMinimized();

        close(*form);
        EXPECT_EQ(st.CurrentList, 1);
        EXPECT_EQ(st.SelectedShip, 0);
        EXPECT_EQ(st.SelectedObject, 0);
        EXPECT_FALSE(main_window->isMinimized());
        // Looked at before the deferred deletion runs, while the form still exists.
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(platform.hourglass_depth, 0);
        // Runs the pending deletions; after it both pointers must be null.
        FlushDeletes();
        EXPECT_TRUE(form.isNull());
        EXPECT_TRUE(dialog.isNull());
    }
}

// ---- Window, help and keys ----

// The labels' access keys move between the lists as clicks do; Done has its own.
TEST_F(GroupFormTest, AccessKeysSwitchListsAndCloseTheWindow) {
    // With 24 objects New is off for the object list and on for the 3 ships, so the menu shows
    // that the list really changed.
    ASSERT_NO_FATAL_FAILURE(Mission(3, 24));
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(Eventually([this] { return QApplication::focusWidget() == form->List1; }));
    QTest::keyClick(form->List1, Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), form->List2);
    EXPECT_EQ(st.CurrentList, 2);
    EXPECT_FALSE(form->IDM_NEW->isEnabled());
    QTest::keyClick(form->List2, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), form->List1);
    EXPECT_EQ(st.CurrentList, 1);
    EXPECT_TRUE(form->IDM_NEW->isEnabled());
    QTest::keyClick(form->List1, Qt::Key_N, Qt::AltModifier);
    // Either answer will do: the form may be hidden and not yet deleted, or already gone, when its
    // pointer is null and must not be followed.
    EXPECT_TRUE(Eventually([this] { return !form || !form->isVisible(); }));
}

TEST_F(GroupFormTest, NeverGrowsBeyondItsLoadedSizeAndHasNoMaximizeButton) {
    ASSERT_NO_FATAL_FAILURE(Mission(1, 0));
    ASSERT_NO_FATAL_FAILURE(Open());
    const QSize loaded = form->size();
    form->resize(loaded + QSize(120, 60));
    EXPECT_EQ(form->size(), loaded);
    // Wider but lower in one call: the width is held at the loaded one while the height follows,
    // so the limit works for each direction by itself.
    form->resize(loaded.width() + 40, loaded.height() - 30);
    EXPECT_EQ(form->size(), QSize(loaded.width(), loaded.height() - 30));
    // Both directions may shrink.
    form->resize(loaded - QSize(90, 50));
    EXPECT_EQ(form->size(), loaded - QSize(90, 50));
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
}

TEST_F(GroupFormTest, EveryPartHasItsHelpTopic) {
    ASSERT_NO_FATAL_FAILURE(Mission(2, 2));
    ASSERT_NO_FATAL_FAILURE(Open());
    const std::pair<const QObject*, int> topics[] = {
        {form, 200},
        {form->List1, 201},
        {form->List2, 202},
        {form->IDM_E, 210},
        {form->IDM_EDIT, 211},
        {form->IDM_NEW, 212},
        {form->IDM_DELETE, 213},
        {form->IDM_COPY, 215},
        {form->IDM_PASTE, 216},
        {form->IDM_SWAP, 217},
        {form->IDM_SUMMARY, 220},
        {form->IDM_HELP, 230},
    };
    for (const auto& [object, topic] : topics)
        EXPECT_EQ(HelpContextOf(object), topic) << object->objectName().toStdString();

    // F1 is tried in both lists, since the topic must follow the focus.
    for (const auto& [list, topic] : {std::pair{form->List1, 201}, std::pair{form->List2, 202}}) {
        list->setFocus();
        // clang 14 cannot capture a structured binding, so the lambda gets its own copy.
        ASSERT_TRUE(Eventually([widget = list] { return QApplication::focusWidget() == widget; }));
        QTest::keyClick(list, Qt::Key_F1);
        // Asserted, because back() on an empty record of calls is undefined.
        ASSERT_FALSE(platform.help.empty());
        EXPECT_EQ(platform.help.back().command, HelpCommand::Context);
        EXPECT_EQ(platform.help.back().data, topic);
    }

    form->IDM_HELP->trigger();
    EXPECT_EQ(platform.help.back().file, "VELNOK.HLP");
    EXPECT_EQ(platform.help.back().command, HelpCommand::Contents);
    // The contents page needs no topic, so the number passed is 0.
    EXPECT_EQ(platform.help.back().data, 0);
}

// Every command's keys, pressed where the user is: in the ship list.
TEST_F(GroupFormTest, EditCommandsHaveTheirKeysAndTheKeysWorkInTheShipList) {
    ASSERT_NO_FATAL_FAILURE(PlainShips(3, 2));
    // Without it Paste would be off and its key would do nothing.
    st.ShipClipboardFull = true;
    ASSERT_NO_FATAL_FAILURE(Open());
    ClickRow(form->List1, 1);
    // A disabled action ignores its shortcut, so all six have to be on before the keys are tried.
    ExpectEditMenu(*form, {true, true, true, true, true, true});
    // New, Copy, Paste and Delete ask first; each question is answered Cancel.
    platform.answers.assign(4, Answer::Cancel);
    // Swap comes last because it leaves a swap pending, and a pending swap holds back other
    // commands such as opening a group.
    const struct {
        QAction* action;
        const char* keys;
        Qt::Key key;
    } commands[] = {
        {form->IDM_EDIT, "Ctrl+E", Qt::Key_E},   {form->IDM_NEW, "Ctrl+A", Qt::Key_A},
        {form->IDM_COPY, "Ctrl+C", Qt::Key_C},   {form->IDM_PASTE, "Ctrl+V", Qt::Key_V},
        {form->IDM_DELETE, "Ctrl+X", Qt::Key_X}, {form->IDM_SWAP, "Ctrl+S", Qt::Key_S},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.keys);
        EXPECT_EQ(c.action->shortcut(), QKeySequence(c.keys));
        // Needed in each round: Ctrl+E opens the ship dialog, which takes the activation away from
        // this window.
        ASSERT_NO_FATAL_FAILURE(Activate());
        form->List1->setFocus();
        ASSERT_TRUE(Eventually([this] { return QApplication::focusWidget() == form->List1; }));
        QSignalSpy triggered(c.action, &QAction::triggered);
        QTest::keyClick(form->List1, c.key, Qt::ControlModifier);
        // One, not merely some: with two actions on the same key Qt reports an ambiguous shortcut
        // and does not trigger.
        EXPECT_EQ(triggered.count(), 1);
    }
    EXPECT_TRUE(ShipDialog()->isVisible()) << "Ctrl+E opened the selected group";
    EXPECT_EQ(ShipDialog()->ShownGroup(), 2);
    // One question each for New, Copy, Paste and Delete; Edit and Swap open windows instead.
    EXPECT_EQ(platform.messages.size(), 4u);
    ASSERT_NE(form->SwapDialog(), nullptr) << "Ctrl+S started a swap";
    form->SwapDialog()->close();
}

// ---- From the main window ----

class GroupFormFromMainWindow : public testing::MainWindowFixture {
protected:
    // The base has to run first, as it makes the main window used on the next line. Each test then
    // starts with a new mission present.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainWindowFixture::SetUp());
        w->IDM_NEW->trigger();
    }
};

TEST_F(GroupFormFromMainWindow, ShipsObjectsOpensTheWindowAndBringsItBackFromMinimized) {
    QPointer<group_form> form = OpenGroups();
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), "Untitled.XWI - Ships and Objects");
    ASSERT_EQ(form->List1->count(), 1);
    // A new mission has one ship, which is the player's, hence the star.
    EXPECT_EQ(form->List1->item(0)->text(), "Gp1*\tX-W NoName");
    EXPECT_EQ(form->List2->count(), 0);
    EXPECT_FALSE(form->ShipDialog()->isVisible());
    EXPECT_EQ(platform.hourglass_depth, 0);

    form->showMinimized();
    ASSERT_TRUE(form->isMinimized());
    // The same pointer comes back, now restored from minimized.
    EXPECT_EQ(OpenGroups(), form.data()) << "one window, not a second";
    EXPECT_FALSE(form->isMinimized());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(GroupFormFromMainWindow, ReopeningStartsAtTheFirstShipInTheShipList) {
    ASSERT_NO_FATAL_FAILURE(OpenFile("m.XWI", 3, 24));
    QPointer<group_form> form = OpenGroups();
    ASSERT_FALSE(form.isNull());
    // Leaves both selections and the current list away from their starting values, so that
    // reopening has something to reset.
    ClickRow(form->List1, 2);
    ClickRow(form->List2, 5);
    ASSERT_EQ(st.CurrentList, 2);
    ASSERT_FALSE(form->IDM_NEW->isEnabled());
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    FlushDeletes();
    ASSERT_TRUE(form.isNull());
    // The main window's side has to forget the deleted form, or the next opening would use a dead
    // one.
    EXPECT_EQ(groups->form(), nullptr);

    form = OpenGroups();
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(form->List1->currentRow(), 0);
    EXPECT_EQ(form->List2->currentRow(), 0);
    // The focus may arrive a little after the window opens, so the ship list becoming current is
    // waited for.
    ASSERT_TRUE(Eventually([this] { return st.CurrentList == 1; }));
    EXPECT_EQ(st.SelectedShip, 0);
    EXPECT_EQ(st.SelectedObject, 0);
    EXPECT_TRUE(form->IDM_NEW->isEnabled()) << "the menu is the ship list's";
    EXPECT_EQ(QApplication::focusWidget(), form->List1);
}

TEST_F(GroupFormFromMainWindow, NewClearAndOpenCloseTheWindowAndTheShipDialog) {
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"New XWI", [this] { w->IDM_NEW->trigger(); }},
        {"Clear", [this] { w->IDM_CLEAR->trigger(); }},
        {"Open", [this] { OpenFile("other.XWI", 2, 1); }},
    };
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        // Clear leaves no mission, so the round after it has to make one before the window can
        // open.
        if (!st.MissionPresent)
            w->IDM_NEW->trigger();
        QPointer<group_form> form = OpenGroups();
        ASSERT_FALSE(form.isNull());
        DoubleClickRow(form->List1, 0);
        QPointer<ship_dialog> dialog = form->ShipDialog();
        ASSERT_TRUE(dialog->isVisible());

        // Without unsaved changes no save prompt comes up, which no prepared answer would meet.
        st.ModifiedFlag = false;
        command();
        FlushDeletes();
        EXPECT_TRUE(form.isNull());
        EXPECT_TRUE(dialog.isNull());
        EXPECT_EQ(groups->form(), nullptr);
        EXPECT_EQ(platform.hourglass_depth, 0);
    }
}

// Clear with unsaved changes asks first; No goes on and closes the window.
TEST_F(GroupFormFromMainWindow, ClearAfterTheSavePromptClosesTheWindow) {
    QPointer<group_form> form = OpenGroups();
    // A new mission counts as changed from the start, which is what makes Clear ask.
    ASSERT_TRUE(st.ModifiedFlag);
    // The same command runs twice: Cancel leaves the mission and its window, No drops the changes
    // and goes on.
    platform.answers.push_back(Answer::Cancel);
    w->IDM_CLEAR->trigger();
    FlushDeletes();
    EXPECT_FALSE(form.isNull()) << "cancelled: the window stays";

    platform.answers.push_back(Answer::No);
    w->IDM_CLEAR->trigger();
    FlushDeletes();
    EXPECT_TRUE(form.isNull());
    // One question for each of the two tries.
    EXPECT_EQ(platform.messages.size(), 2u);
}

// The program's clipboard outlives the mission: a group copied in one file pastes into another.
TEST_F(GroupFormFromMainWindow, PasteWorksAfterOpeningAnotherMission) {
    ASSERT_NO_FATAL_FAILURE(OpenFile("first.XWI", 3, 2));
    // Copies taken now, because opening the second file replaces the mission's groups.
    const ShipGroup ship = st.ShipGroups[2];
    const ObjectGroup object = st.ObjectGroups[1];
    QPointer<group_form> form = OpenGroups();
    // One Ok each for two copies and two pastes.
    platform.answers.assign(4, Answer::Ok);
    ClickRow(form->List1, 1);
    form->IDM_COPY->trigger();
    ClickRow(form->List2, 0);
    form->IDM_COPY->trigger();

    ASSERT_NO_FATAL_FAILURE(OpenFile("second.XWI", 2, 3));
    FlushDeletes();
    // The two must differ beforehand, otherwise finding them equal after the paste would show
    // nothing.
    ASSERT_NE(st.ShipGroups[1], ship);
    // Opening the second file closed the first window, so it is opened anew; the two clipboards
    // must still be full.
    form = OpenGroups();
    ClickRow(form->List1, 0);
    ASSERT_TRUE(form->IDM_PASTE->isEnabled());
    // Paste overwrites the selected group: row 0 takes the ship, and row 2 below, group 3, the
    // object.
    form->IDM_PASTE->trigger();
    ClickRow(form->List2, 2);
    ASSERT_TRUE(form->IDM_PASTE->isEnabled());
    form->IDM_PASTE->trigger();
    EXPECT_TRUE(platform.answers.empty());
    EXPECT_EQ(st.ShipGroups[1], ship);
    EXPECT_EQ(st.ObjectGroups[3], object);
}

// Every command that changes the mission makes leaving it ask to save; a copy does not.
TEST_F(GroupFormFromMainWindow, TheSavePromptFollowsEveryChangeButACopy) {
    // The answer is queued before the command runs, as the question is asked and answered inside
    // trigger.
    const auto ask = [this](QAction* command) {
        platform.answers.push_back(Answer::Ok);
        command->trigger();
    };
    const struct {
        const char* name;
        std::function<void(group_form&)> act;
        // Whether Clear must ask afterwards.
        bool prompt;
    } cases[] = {
        {"new", [&](group_form& f) { ask(f.IDM_NEW); }, true},
        {"paste",
         [&](group_form& f) {
             // Copied from row 0 and pasted over row 2, so the paste changes another group than
             // the one copied.
             ask(f.IDM_COPY);
             ClickRow(f.List1, 2);
             ask(f.IDM_PASTE);
         },
         true},
        {"delete", [&](group_form& f) { ask(f.IDM_DELETE); }, true},
        {"swap",
         [&](group_form& f) {
             // Swap takes three steps: start it on the selected row, click the partner, then
             // confirm with Command1.
             f.IDM_SWAP->trigger();
             ClickRow(f.List1, 2);
             QTest::mouseClick(f.SwapDialog()->Command1, Qt::LeftButton);
         },
         true},
        {"copy", [&](group_form& f) { ask(f.IDM_COPY); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A freshly opened file has no unsaved changes, so a prompt below can only come from the
        // command.
        ASSERT_NO_FATAL_FAILURE(OpenFile("m.XWI", 3, 2));
        FlushDeletes();
        QPointer<group_form> form = OpenGroups();
        ClickRow(form->List1, 0);
        c.act(*form);
        // The answer must be used up; one left over would be taken by the save prompt.
        ASSERT_TRUE(platform.answers.empty());
        // Drops the command's own question, so that the count below is about Clear alone.
        platform.messages.clear();
        if (c.prompt)
            platform.answers.push_back(Answer::No);
        w->IDM_CLEAR->trigger();
        ASSERT_EQ(platform.messages.size(), c.prompt ? 1u : 0u);
        if (c.prompt) {
            EXPECT_EQ(platform.LastMessage().text, "Save changes to 'm.XWI' ?");
        }
        FlushDeletes();
    }
}

} // namespace
} // namespace velnok
