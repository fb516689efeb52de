// Edit > Keep References, Move Up and Move Down in the Ships & Objects window on real widgets:
// the references each command writes with the option on and off, the questions and the swap
// dialog's note, the option kept across windows, and random runs of the commands in which
// every reference keeps naming its group.

#include "groups/group_form.h"

#include "groups/swap_dialog.h"
#include "mission/edit_journal.h"
#include "mission/group_references.h"
#include "mission/group_texts.h"
#include "platform/program_settings.h"
#include "support/group_form_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace velnok {
namespace {

using testing::ClickRow;
using testing::FlushDeletes;
using testing::Rows;

using Refs = std::array<std::int16_t, 4>; // arrival group, mothership, primary, secondary
using Saved = std::vector<std::pair<std::string, Refs>>;

// Held as a std::string so that the expected questions below can be built with +, which does not
// join two string literals.
const std::string kReminder(kReminderText);
// References count groups from 0 while st.ShipGroups counts from 1, so a reference of 0 names
// ShipGroups[1] and -1 stands for no group.
const Refs kNone = {-1, -1, -1, -1};

// Each ShipGroup's name and references, read from the bytes the mission is saved as.
Saved SavedRefs(const AppState& st) {
    // Going through WriteMission checks what would reach the file, not just the records in memory.
    const auto bytes = WriteMission(st);
    Saved out;
    for (int n = 0; n < st.ShipCount; ++n) {
        // Record n of the file holds ShipGroups[n + 1], since the records follow the header
        // without the unused slot 0. The name starts the record and is read up to its terminating
        // zero; the four words are then taken in the order of Refs.
        const std::size_t at = MissionHeader::kSize + n * ShipGroup::kSize;
        out.push_back({std::string(reinterpret_cast<const char*>(&bytes[at])),
                       {testing::GetWord(bytes, at + 0x40), testing::GetWord(bytes, at + 0x42),
                        testing::GetWord(bytes, at + 0x90), testing::GetWord(bytes, at + 0x92)}});
    }
    return out;
}

// The random test below draws its commands as 0 to 4 in this same order, so "command 3" in its
// trace is MoveUp.
enum class Command { New, Delete, Swap, MoveUp, MoveDown };

// A test builds a mission, opens the window with OpenWith or Open, and issues commands through Run
// or the actions themselves. The option outlives the window, so a test that depends on it has to
// set it, not assume it.
class KeepReferencesTest : public testing::GroupFormFixture {
protected:
    // G1 to G4 referring to the first, middle and last group, to themselves, to none and
    // outside the mission (40, -2); two ObjectGroups.
    void FourGroups() {
        // PlainShips provides the records; the references and names are written over them below.
        ASSERT_NO_FATAL_FAILURE(PlainShips(4, 2));
        // Counted from 0: G1 names itself, G2, G4 and none; G2 names 40, G3, G1 and G4; G3 names
        // none twice, then G2 and itself; G4 names itself, -2, none and G1. Each group is thus
        // named by itself or by others, and the values 40 and -2 must come through every
        // renumbering unchanged.
        const std::array<Refs, 4> refs = {
            {{0, 1, 3, -1}, {40, 2, 0, 3}, {-1, -1, 1, 2}, {3, -2, -1, 0}}};
        for (int n = 1; n <= 4; ++n)
            SetRefs(n, "G" + std::to_string(n), refs[n - 1]);
        // The types are 18 and 19, so the two object records differ and an exchange of them can be
        // noticed.
        for (int n = 1; n <= 2; ++n) {
            InitObjectGroup(st, n);
            st.ObjectGroups[n].object_type = static_cast<std::int16_t>(17 + n);
        }
        // Cleared last, so that a flag found set after a command was set after this point.
        st.ModifiedFlag = false;
    }
    // Here n counts from 1, as st.ShipGroups does, while the values in r count from 0.
    void SetRefs(int n, const std::string& name, const Refs& r) {
        ShipGroup& g = st.ShipGroups[n];
        SetFieldText(g.designation, name);
        g.arrival_group = r[0];
        g.mothership = r[1];
        g.primary_target = r[2];
        g.secondary_target = r[3];
    }
    // The journal is emptied first, so that the undo label checked after a move cannot come from
    // an earlier case.
    void OpenWith(bool keep) {
        st.Journal().Reset();
        ASSERT_NO_FATAL_FAILURE(Open());
        // The action toggles, so it is triggered just when the remembered state differs from the
        // wanted one; triggering it regardless would turn a setting that is already right into the
        // wrong one.
        if (form->IDM_KEEPREFS->isChecked() != keep)
            form->IDM_KEEPREFS->trigger();
        ASSERT_EQ(form->KeepReferences(), keep);
    }
    QListWidget* List(int list) const { return list == 1 ? form->List1 : form->List2; }

    // Runs `c` on `row` of the ship list, confirming its question; `partner` is the swap's
    // second group. Returns the question asked, or the swap dialog's note.
    std::string Run(Command c, int row, int partner = 0, Answer answer = Answer::Ok) {
        // The click makes this row the selected group, on which the command then works.
        ClickRow(form->List1, row);
        EXPECT_EQ(st.SelectedShip, row);
        const std::size_t asked = platform.messages.size();
        switch (c) {
        case Command::New:
        case Command::Delete: {
            // The answer has to be queued before the trigger, because the question is asked and
            // answered while trigger() runs. An empty queue afterwards shows that the question was
            // really asked, and the message count shows that it was the only one.
            platform.answers.push_back(answer);
            (c == Command::New ? form->IDM_NEW : form->IDM_DELETE)->trigger();
            EXPECT_TRUE(platform.answers.empty()) << "the command asked";
            EXPECT_EQ(platform.messages.size(), asked + 1);
            return platform.messages.empty() ? std::string() : platform.LastMessage().text;
        }
        case Command::Swap: {
            form->IDM_SWAP->trigger();
            // The QPointer turns null once the dialog is deleted, which lets the end of this case
            // prove that the dialog went away; a plain pointer would dangle.
            QPointer<swap_dialog> dialog = form->SwapDialog();
            EXPECT_FALSE(dialog.isNull());
            if (!dialog)
                return {};
            // With the dialog open, a click in the ship list chooses the second group and leaves
            // the swap pending. The note is read before the button is clicked, since the label
            // goes with the dialog.
            ClickRow(form->List1, partner);
            const std::string note = dialog->Label5->text().toStdString();
            // Command1 carries out the swap and Command2 cancels it.
            QTest::mouseClick(answer == Answer::Ok ? dialog->Command1 : dialog->Command2,
                              Qt::LeftButton);
            // Carries out the pending deletion, without which the dialog could still exist at the
            // next check.
            FlushDeletes();
            EXPECT_TRUE(dialog.isNull());
            EXPECT_EQ(platform.messages.size(), asked);
            return note;
        }
        // The moves ignore both partner and answer, as there is nothing to confirm.
        case Command::MoveUp:
        case Command::MoveDown:
            (c == Command::MoveUp ? form->IDM_MOVEUP : form->IDM_MOVEDOWN)->trigger();
            EXPECT_EQ(platform.messages.size(), asked) << "a move asks nothing";
            return {};
        }
        return {};
    }
};

// One row of the table below. The rows count from 0, partner matters to Swap alone, and prepare,
// where given, alters the mission after FourGroups and before the window opens.
struct CommandCase {
    const char* what;
    Command command;
    int row;
    int partner;
    bool keep;
    std::string text; // the question, or the swap dialog's note
    Saved saved;
    int selected;
    std::function<void(AppState&)> prepare = nullptr;
};

TEST_F(KeepReferencesTest, EachCommandWritesTheReferencesAndSaysWhatChanges) {
    // The references exactly as FourGroups writes them. With the option off, the expected results
    // reuse these records in a new order, because the numbers stay put even where they then name
    // another group.
    const Saved unchanged = {{"G1", {0, 1, 3, -1}},
                             {"G2", {40, 2, 0, 3}},
                             {"G3", {-1, -1, 1, 2}},
                             {"G4", {3, -2, -1, 0}}};
    // The middle pair exchanged, records only or with the references following.
    const Saved middle_off = {unchanged[0], unchanged[2], unchanged[1], unchanged[3]};
    // G2 and G3 trade the numbers 1 and 2, so each 1 becomes 2 and each 2 becomes 1, also inside
    // the two moved records: G3's targets 1, 2 become 2, 1. The values 0, 3, 40, -1 and -2 stay.
    const Saved middle_on = {{"G1", {0, 2, 3, -1}},
                             {"G3", {-1, -1, 2, 1}},
                             {"G2", {40, 1, 0, 3}},
                             {"G4", {3, -2, -1, 0}}};
    // New inserts behind the selected row: from row 1 the new group takes number 2, so with the
    // option on 2 becomes 3 and 3 becomes 4. Delete of row 1 turns each 1 into -1 and lowers 2 and
    // 3 by one; its question names the groups by their numbers before the deletion. A swap of 0
    // and 3 exchanges just these two values, so G2's targets 0, 3 become 3, 0. After New behind
    // the last row nothing is renumbered, as no reference inside the mission exceeds 3.
    const std::vector<CommandCase> cases = {
        {"new, off",
         Command::New,
         1,
         0,
         false,
         "Add New ShipGroup 3 ?\r\r" + kReminder,
         {unchanged[0], unchanged[1], {"NoName", kNone}, unchanged[2], unchanged[3]},
         2},
        {"new, on",
         Command::New,
         1,
         0,
         true,
         "Add New ShipGroup 3 ?\r\rReferences to later groups are renumbered.",
         {{"G1", {0, 1, 4, -1}},
          {"G2", {40, 3, 0, 4}},
          {"NoName", kNone},
          {"G3", {-1, -1, 1, 3}},
          {"G4", {4, -2, -1, 0}}},
         2},
        {"new last, on",
         Command::New,
         3,
         0,
         true,
         "Add New ShipGroup 5 ?\r\rNo references change.",
         {unchanged[0], unchanged[1], unchanged[2], unchanged[3], {"NoName", kNone}},
         4},
        {"delete, off",
         Command::Delete,
         1,
         0,
         false,
         "Delete ShipGroup 2 - X-W G2 ?\r\r" + kReminder,
         {unchanged[0], unchanged[2], unchanged[3]},
         1},
        {"delete, on",
         Command::Delete,
         1,
         0,
         true,
         "Delete ShipGroup 2 - X-W G2 ?\r\r"
         "ShipGroup 1 - X-W G1: mothership becomes none\r"
         "ShipGroup 3 - X-W G3: primary target becomes none\r"
         "References to later groups are renumbered.",
         {{"G1", {0, -1, 2, -1}}, {"G3", {-1, -1, -1, 1}}, {"G4", {2, -2, -1, 0}}},
         1},
        {"delete first, on",
         Command::Delete,
         0,
         0,
         true,
         "Delete ShipGroup 1 - X-W G1 ?\r\r"
         "ShipGroup 2 - X-W G2: primary target becomes none\r"
         "ShipGroup 4 - X-W G4: secondary target becomes none\r"
         "References to later groups are renumbered.",
         {{"G2", {40, 1, -1, 2}}, {"G3", {-1, -1, 0, 1}}, {"G4", {2, -2, -1, -1}}},
         0},
        {"delete, on, nothing refers",
         Command::Delete,
         3,
         0,
         true,
         "Delete ShipGroup 4 - X-W G4 ?\r\rNo references change.",
         {{"G1", {0, 1, 2, -1}}, {"G2", {40, 2, 0, 2}}, {"G3", {-1, -1, 1, 2}}},
         2,
         [](AppState& st) {
             // Turns the references of G1 and G2 to the last group, number 3, into 2. What still
             // names G4 is its own arrival group, and that goes with the record, so the question
             // has no change to report.
             st.ShipGroups[1].primary_target = st.ShipGroups[2].secondary_target = 2;
         }},
        {"swap first and last, off",
         Command::Swap,
         0,
         3,
         false,
         kReminder,
         {unchanged[3], unchanged[1], unchanged[2], unchanged[0]},
         3},
        {"swap first and last, on",
         Command::Swap,
         0,
         3,
         true,
         "References to these two groups are exchanged.",
         {{"G4", {0, -2, -1, 3}},
          {"G2", {40, 2, 3, 0}},
          {"G3", {-1, -1, 1, 2}},
          {"G1", {3, 1, 0, -1}}},
         3},
        {"move up, off", Command::MoveUp, 2, 0, false, "", middle_off, 1},
        {"move up, on", Command::MoveUp, 2, 0, true, "", middle_on, 1},
        {"move down, off", Command::MoveDown, 1, 0, false, "", middle_off, 2},
        {"move down, on", Command::MoveDown, 1, 0, true, "", middle_on, 2},
    };
    // Each case starts from a fresh mission and a new window, so no case depends on the one before
    // it.
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(FourGroups());
        if (c.prepare)
            c.prepare(st);
        ASSERT_NO_FATAL_FAILURE(OpenWith(c.keep));
        // Taken once the window is open, so that the comparison after Undo covers the command
        // alone.
        const auto before = WriteMission(st);
        EXPECT_EQ(Run(c.command, c.row, c.partner), c.text);
        EXPECT_EQ(SavedRefs(st), c.saved);
        // The selection follows the group: to the inserted row after New, to the partner's row
        // after a swap, to the neighbouring row after a move. After Delete it stays on the same
        // row, or on the new last row if the last group went.
        EXPECT_EQ(form->List1->currentRow(), c.selected);
        EXPECT_EQ(st.SelectedShip, c.selected);
        EXPECT_TRUE(st.ModifiedFlag);
        EXPECT_EQ(Rows(form->List1).size(), static_cast<int>(c.saved.size()));
        // Compares each row with the text for its present number and record, which catches rows
        // that were left with their old number after the groups shifted.
        for (int r = 0; r < form->List1->count(); ++r)
            EXPECT_EQ(form->List1->item(r)->text(),
                      QString::fromLatin1(ShipRowText(r + 1, st.ShipGroups[r + 1])));
        // The undo label gives the group's number before the move, counted from 1: row 2 moved up
        // is "Move ShipGroup 3 Up".
        if (c.command == Command::MoveUp || c.command == Command::MoveDown) {
            const std::string way = c.command == Command::MoveUp ? " Up" : " Down";
            EXPECT_EQ(st.Journal().UndoLabel(),
                      "Move ShipGroup " + std::to_string(c.row + 1) + way);
            // A single Undo has to bring back the order and all renumbered references together,
            // hence the comparison of the whole saved mission.
            st.Journal().Undo();
            EXPECT_EQ(WriteMission(st), before) << "the move is one step";
        }
        // The window is closed and deleted here, so that the next case opens a new one, which
        // reads the option afresh.
        form->close();
        FlushDeletes();
    }
}

// The references of a pasted record are the copied group's, whatever the option.
TEST_F(KeepReferencesTest, PasteKeepsTheCopiedReferences) {
    // The same result is expected for both settings. G2 is pasted over the last row, so the count
    // stays at 4, and its secondary target 3, copied as it is, now names the pasted record itself.
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "on" : "off");
        ASSERT_NO_FATAL_FAILURE(FourGroups());
        ASSERT_NO_FATAL_FAILURE(OpenWith(keep));
        ClickRow(form->List1, 1);
        // Assigned, not appended, here and before the paste, so that an answer the copy leaves
        // unused does not stay in the queue.
        platform.answers = {Answer::Ok};
        form->IDM_COPY->trigger();
        ClickRow(form->List1, 3);
        platform.answers = {Answer::Ok};
        form->IDM_PASTE->trigger();
        EXPECT_EQ(SavedRefs(st), (Saved{{"G1", {0, 1, 3, -1}},
                                        {"G2", {40, 2, 0, 3}},
                                        {"G3", {-1, -1, 1, 2}},
                                        {"G2", {40, 2, 0, 3}}}));
        form->close();
        FlushDeletes();
    }
}

TEST_F(KeepReferencesTest, TheOptionIsOffAtFirstAndRememberedByTheNextWindow) {
    ASSERT_NO_FATAL_FAILURE(FourGroups());
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_TRUE(form->IDM_KEEPREFS->isCheckable());
    EXPECT_FALSE(form->IDM_KEEPREFS->isChecked());
    // Each pass toggles the option once, from off to on and then back to off, so both values are
    // seen to be stored and read again. The setting is read after the window is gone, and then a
    // new window has to show it.
    for (const bool keep : {true, false}) {
        form->IDM_KEEPREFS->trigger();
        EXPECT_EQ(form->KeepReferences(), keep);
        form->close();
        FlushDeletes();
        EXPECT_EQ(ProgramSettings()->value("groups/keepReferences").toBool(), keep);
        ASSERT_NO_FATAL_FAILURE(Open());
        EXPECT_EQ(form->IDM_KEEPREFS->isChecked(), keep) << "a new window";
    }
}

// The whole Edit menu: the history first, the moves after Swap, the option last.
TEST_F(KeepReferencesTest, TheEditMenuInItsOrder) {
    ASSERT_NO_FATAL_FAILURE(FourGroups());
    ASSERT_NO_FATAL_FAILURE(Open());
    QStringList items;
    // Text and shortcut are joined by a space, so an item without a shortcut, such as Keep
    // References, ends in one. A separator becomes "-", which makes the grouping part of the
    // comparison too.
    for (QAction* a : form->IDM_E->menu()->actions())
        items << (a->isSeparator() ? QString("-") : a->text() + " " + a->shortcut().toString());
    const QStringList expected = {"&Undo Ctrl+Z",
                                  "&Redo Ctrl+Y",
                                  "-",
                                  "&Edit Ctrl+E",
                                  "&New Ctrl+A",
                                  "-",
                                  "&Copy Ctrl+C",
                                  "&Paste Ctrl+V",
                                  "&Delete Ctrl+X",
                                  "-",
                                  "&Swap... Ctrl+S",
                                  "Mo&ve Up Ctrl+Up",
                                  "Move Do&wn Ctrl+Down",
                                  "-",
                                  "&Keep References "};
    EXPECT_EQ(items, expected);
}

// Each row of each list: what is enabled, and where the group goes, by menu and by keys.
TEST_F(KeepReferencesTest, MovesAtTheFirstMiddleAndLastRowOfEachList) {
    ASSERT_NO_FATAL_FAILURE(FourGroups());
    ASSERT_NO_FATAL_FAILURE(Open());
    // Kept for the end of the test, where both lists must read as they did at the start.
    const QStringList ships = Rows(form->List1), objects = Rows(form->List2);
    // The list is 1 for ships, with four rows, or 2 for objects, with two; up is false on the
    // first row and down is false on the last.
    const struct {
        int list, row;
        bool up, down;
    } cases[] = {{1, 0, false, true},
                 {1, 2, true, true},
                 {1, 3, true, false},
                 {2, 0, false, true},
                 {2, 1, true, false}};
    for (const auto& c : cases) {
        for (const int step : {-1, +1}) {
            for (const bool keys : {false, true}) {
                SCOPED_TRACE(::testing::Message() << "list " << c.list << " row " << c.row
                                                  << " step " << step << (keys ? " keys" : ""));
                QListWidget* list = List(c.list);
                const QStringList start = Rows(list);
                ClickRow(list, c.row);
                ASSERT_EQ(st.CurrentList, c.list);
                EXPECT_EQ(form->IDM_MOVEUP->isEnabled(), c.up);
                EXPECT_EQ(form->IDM_MOVEDOWN->isEnabled(), c.down);
                const bool can = step < 0 ? c.up : c.down;
                // Cleared before each move, since the previous pass leaves it set by moving the
                // group and moving it back.
                st.ModifiedFlag = false;
                // The shortcut is sent to the list itself, which has its own use for the arrow
                // keys; the checks below show that Ctrl with an arrow still reaches the command.
                if (keys)
                    QTest::keyClick(list, step < 0 ? Qt::Key_Up : Qt::Key_Down,
                                    Qt::ControlModifier);
                else
                    (step < 0 ? form->IDM_MOVEUP : form->IDM_MOVEDOWN)->trigger();
                EXPECT_TRUE(platform.messages.empty());
                EXPECT_EQ(st.ModifiedFlag, can);
                // At the edge of the list a move must change nothing: the rows, the selection and
                // the modified flag stay as they were.
                if (!can) {
                    EXPECT_EQ(Rows(list), start);
                    EXPECT_EQ(list->currentRow(), c.row);
                    continue;
                }
                const int to = c.row + step;
                EXPECT_EQ(list->currentRow(), to) << "the selection follows the group";
                EXPECT_EQ(c.list == 1 ? st.SelectedShip : st.SelectedObject, to);
                // The part of the row before the tab is left out, because it changes with the
                // position; the rest has to arrive at the new row unaltered.
                EXPECT_EQ(list->item(to)->text().mid(list->item(to)->text().indexOf('\t')),
                          start[c.row].mid(start[c.row].indexOf('\t')));
                // The actions must be updated for the new row at once: after row 2 of four moves
                // down to row 3, Move Down is disabled.
                EXPECT_EQ(form->IDM_MOVEUP->isEnabled(), to > 0);
                EXPECT_EQ(form->IDM_MOVEDOWN->isEnabled(), to < list->count() - 1);
                // Back where it was, for the next case.
                (step < 0 ? form->IDM_MOVEDOWN : form->IDM_MOVEUP)->trigger();
                EXPECT_EQ(Rows(list), start);
            }
        }
    }
    EXPECT_EQ(Rows(form->List1), ships);
    EXPECT_EQ(Rows(form->List2), objects);
}

TEST_F(KeepReferencesTest, MovesAreDisabledWhileASwapIsPendingAndWithoutANeighbour) {
    ASSERT_NO_FATAL_FAILURE(FourGroups());
    ASSERT_NO_FATAL_FAILURE(Open());
    // Row 1 has a neighbour on both sides, so when the moves are disabled below, the pending swap
    // is the cause and not the position.
    ClickRow(form->List1, 1);
    ASSERT_TRUE(form->IDM_MOVEUP->isEnabled() && form->IDM_MOVEDOWN->isEnabled());
    form->IDM_SWAP->trigger();
    QPointer<swap_dialog> dialog = form->SwapDialog();
    ASSERT_FALSE(dialog.isNull());
    ClickRow(form->List1, 2);
    EXPECT_FALSE(form->IDM_MOVEUP->isEnabled());
    EXPECT_FALSE(form->IDM_MOVEDOWN->isEnabled());
    const auto before = WriteMission(st);
    // Tries the shortcut and then MoveGroup directly. The direct call bypasses the disabled
    // action, so it shows that the method itself refuses while a swap is pending.
    QTest::keyClick(form->List1, Qt::Key_Up, Qt::ControlModifier);
    form->MoveGroup(-1);
    EXPECT_EQ(WriteMission(st), before) << "no move while the swap is pending";
    // Cancels the swap, after which the moves must come back without another click in the list.
    QTest::mouseClick(dialog->Command2, Qt::LeftButton);
    FlushDeletes();
    EXPECT_TRUE(form->IDM_MOVEUP->isEnabled()) << "row 2 has neighbours again";
    EXPECT_TRUE(form->IDM_MOVEDOWN->isEnabled());

    // One ShipGroup, and an empty object list: no neighbour anywhere.
    form->close();
    FlushDeletes();
    // The mission is replaced while no window is open, so the new window builds its lists from the
    // new records.
    testing::NewGroupsMission(st, 1, 0);
    ASSERT_NO_FATAL_FAILURE(Open());
    for (int list : {1, 2}) {
        // In the empty object list there is no row to hit, yet the click must still make that list
        // the current one, as the next line requires.
        ClickRow(List(list), 0);
        ASSERT_EQ(st.CurrentList, list);
        EXPECT_FALSE(form->IDM_MOVEUP->isEnabled()) << list;
        EXPECT_FALSE(form->IDM_MOVEDOWN->isEnabled()) << list;
    }
}

// Random New, Delete, Swap and moves through the window, the questions answered by script:
// every reference that named a group still names it, one whose group went names none, and
// one outside the mission stays as it was.
TEST_F(KeepReferencesTest, RandomCommandsKeepEveryReferenceOnItsGroup) {
    // The seed is part of the trace, so a failing run can be repeated with the same commands.
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        std::mt19937 rng(seed);
        // Both ends are included, so pick(0, 4) gives one of five values.
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution(lo, hi)(rng); };
        testing::NewGroupsMission(st, pick(2, 8), 1);
        int next_id = 1;
        for (int n = 1; n <= st.ShipCount; ++n) {
            ShipGroup& g = st.ShipGroups[n];
            // Each group gets a number of its own as its name. The snapshots below use the name as
            // key, so groups sharing one would overwrite each other.
            SetFieldText(g.designation, std::to_string(next_id++));
            // Mostly groups of the mission, sometimes none, now and then outside it.
            std::int16_t* refs[] = {&g.arrival_group, &g.mothership, &g.primary_target,
                                    &g.secondary_target};
            // One reference in ten is 40, beyond the at most eight groups present here; the others
            // run from -1 for none to the number of the last group.
            for (std::int16_t* r : refs)
                *r = static_cast<std::int16_t>(pick(0, 9) == 0 ? 40 : pick(-1, st.ShipCount - 1));
        }
        ASSERT_NO_FATAL_FAILURE(OpenWith(true));
        // A reference by the id of the group it names; "" for none, "40" outside.
        auto name_of = [&](int r) {
            // The reference counts from 0 and ShipGroups from 1, so 2 gives the name of
            // ShipGroups[3]. Renumbering changes the number but must leave this name the same.
            return r == -1                      ? std::string()
                   : r < 0 || r >= st.ShipCount ? std::to_string(r)
                                                : DisplayName(st.ShipGroups[r + 1]);
        };
        // Keyed by name, not by position, so the order of the groups does not enter the
        // comparison. Swaps and moves must therefore leave the snapshot exactly as it was.
        auto snapshot = [&] {
            std::map<std::string, std::array<std::string, 4>> m;
            for (int n = 1; n <= st.ShipCount; ++n) {
                const ShipGroup& g = st.ShipGroups[n];
                m[DisplayName(g)] = {name_of(g.arrival_group), name_of(g.mothership),
                                     name_of(g.primary_target), name_of(g.secondary_target)};
            }
            return m;
        };
        // From here on, expected is kept up by hand for confirmed New and Delete commands and is
        // not read back from the mission, so a wrong renumbering cannot slip into it.
        auto expected = snapshot();
        for (int step = 0; step < 40; ++step) {
            const int row = pick(0, st.ShipCount - 1);
            // One draw in five cancels. A cancelled command must leave every reference alone; the
            // moves ask nothing, so for them the draw has no effect.
            const Answer answer = pick(0, 4) == 0 ? Answer::Cancel : Answer::Ok;
            const bool ok = answer == Answer::Ok;
            const int what = pick(0, 4);
            SCOPED_TRACE(::testing::Message() << "step " << step << " command " << what << " row "
                                              << row << (ok ? "" : " cancelled"));
            // A step whose command is not possible, such as New at kMaxShipGroups or Move Up on
            // the first row, does nothing and is still checked below.
            if (what == 0 && st.ShipCount < kMaxShipGroups) {
                Run(Command::New, row, 0, answer);
                if (ok) {
                    const std::string id = std::to_string(next_id++);
                    // The new group stands behind the selected row: with row 0 it is
                    // ShipGroups[2]. It is renamed straight in the record, because a second group
                    // called NoName would share its key in the snapshot.
                    SetFieldText(st.ShipGroups[row + 2].designation, id);
                    // Four empty strings, which is how name_of writes references to no group.
                    expected[id] = {};
                }
            } else if (what == 1 && st.ShipCount > 1) {
                // Read before the command, since afterwards this slot holds the next group or
                // none.
                const std::string id = DisplayName(st.ShipGroups[row + 1]);
                Run(Command::Delete, row, 0, answer);
                if (ok) {
                    // The deleted group leaves the map, and each reference that named it becomes
                    // empty, just as name_of gives for the -1 the command has to write.
                    expected.erase(id);
                    for (auto& [_, refs] : expected)
                        for (auto& r : refs)
                            if (r == id)
                                r.clear();
                }
            } else if (what == 2 && st.ShipCount > 1) {
                // The partner may be the selected row itself; like any other swap, confirmed or
                // cancelled, this must leave the snapshot unchanged.
                Run(Command::Swap, row, pick(0, st.ShipCount - 1), answer);
            } else if (what == 3 && row > 0) {
                Run(Command::MoveUp, row);
            } else if (what == 4 && row < st.ShipCount - 1) {
                Run(Command::MoveDown, row);
            }
            // Compared after every step, not just at the end, so that the run stops at the first
            // command that breaks a reference and the trace names it.
            ASSERT_EQ(snapshot(), expected);
            ASSERT_EQ(form->List1->count(), st.ShipCount);
        }
        form->close();
        FlushDeletes();
    }
}

} // namespace
} // namespace velnok
