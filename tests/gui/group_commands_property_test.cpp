// Random runs of New, Copy, Paste, Delete and Swap in the Ships & Objects window, driven through
// the real widgets and checked step by step against a plain model of what each command does.
// A failure names the seed and the step; VELNOK_GROUP_SEED=<n> runs that seed alone.

#include "groups/group_form.h"

#include "groups/swap_dialog.h"
#include "mission/app_state.h"
#include "mission/group_texts.h"
#include "mission/xwi_file.h"
#include "support/list_clicks.h"
#include "support/mission_fixtures.h"
#include "support/scripted_window_platform.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace velnok {
namespace {

using testing::ClickRow;
using testing::Eventually;
using testing::FlushDeletes;
using testing::MissionImage;
using testing::ScriptedWindowPlatform;

// The model disables New at these limits, so a list of 16 ships or 24 objects must refuse another
// group. The random start counts stay within them too.
constexpr int kMaxShips = 16, kMaxObjects = 24;
constexpr int kStepsPerSeed = 120;
constexpr unsigned kSeeds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

// Questions travel as UTF-8 of the Latin-1 designations.
std::string Asked(const std::string& latin1) {
    // Each Latin-1 byte above 127 becomes two bytes in UTF-8, so 0xE9 turns into 0xC3 0xA9. The
    // group records hold random bytes, so a plain comparison would fail on such names; ASCII text
    // comes out unchanged.
    return QString::fromLatin1(latin1).toStdString();
}

// The record New is expected to insert, made in a scratch state so that the mission under test is
// not touched. `count_after` includes the new group: with three ships the caller passes 4. Slot 1
// is filled wherever the group will land, so the expected record does not depend on its position.
ShipGroup NewShip(int count_after) {
    AppState scratch;
    scratch.ShipCount = static_cast<std::int16_t>(count_after);
    scratch.ShipGroups.Recreate(count_after);
    InitShipGroup(scratch, 1);
    return scratch.ShipGroups[1];
}

// The object twin of NewShip. Adding to an empty list passes 0 + 1, so slot 1 exists in the
// scratch array even then.
ObjectGroup NewObject(int count_after) {
    AppState scratch;
    scratch.ObjectCount = static_cast<std::int16_t>(count_after);
    scratch.ObjectGroups.Recreate(count_after);
    InitObjectGroup(scratch, 1);
    return scratch.ObjectGroups[1];
}

// The order matters: PickCommand casts a drawn index 0 to 4 straight to this type, and its weights
// are listed in the same order.
enum class Command { New, Copy, Paste, Delete, Swap };

const char* CommandName(Command c) {
    switch (c) {
    case Command::New:
        return "New";
    case Command::Copy:
        return "Copy";
    case Command::Paste:
        return "Paste";
    case Command::Delete:
        return "Delete";
    case Command::Swap:
        return "Swap";
    }
    return "?";
}

// What the mission and the window should hold, kept without any of the product's code.
struct Model {
    // Indexed from 0 like the list rows, while the mission's arrays count from 1: row 2 is
    // `ships[2]` here and `ShipGroups[3]` there.
    std::vector<ShipGroup> ships;
    std::vector<ObjectGroup> objects;
    // Empty until the first Copy of that kind. No command empties it again; only the fresh Model
    // of the next seed does.
    std::optional<ShipGroup> ship_clipboard;
    std::optional<ObjectGroup> object_clipboard;
    // 1 stands for the ships and 2 for the objects, as in `CurrentList`.
    int list = 1;
    int ship_row = 0;
    // -1 means that no row is selected, which is right only while the object list is empty.
    int object_row = -1;

    int count(int l) const { return static_cast<int>(l == 1 ? ships.size() : objects.size()); }
    // Returns a reference so that callers can move the selection through it.
    int& row(int l) { return l == 1 ? ship_row : object_row; }

    // The menu rules: what the user may choose in the current list.
    bool Enabled(Command c) const {
        const int n = count(list);
        const bool ship = list == 1;
        switch (c) {
        case Command::New:
            return n < (ship ? kMaxShips : kMaxObjects);
        case Command::Copy:
            return n > 0;
        case Command::Paste:
            // Paste overwrites the selected group, so it needs one to overwrite. The two
            // clipboards are separate: a copied ship does not enable Paste in the object list.
            return n > 0 && (ship ? ship_clipboard.has_value() : object_clipboard.has_value());
        case Command::Delete:
            // A mission keeps at least one ship group, but its last object group may go.
            return n > (ship ? 1 : 0);
        case Command::Swap:
            return n >= 2;
        }
        return false;
    }
};

// Holds one run at a time. StartRun gives the window and the model the same groups, Step changes
// both and compares them, and CloseRun takes the run down. Helpers use ASSERT, which only leaves
// the helper itself, so callers wrap them in ASSERT_NO_FATAL_FAILURE to stop as well.
class GroupCommandsProperty : public ::testing::Test {
protected:
    std::unique_ptr<AppState> st;
    std::unique_ptr<ScriptedWindowPlatform> platform;
    std::unique_ptr<QWidget> main_window;
    QPointer<group_form> form;
    Model model;
    std::mt19937 rng;
    std::ostringstream log; // the steps of the current seed, for the failure message

    // A failed seed returns from the test before its own CloseRun, so the run is closed here.
    // After a seed that passed this is a second call, which the null checks make harmless.
    void TearDown() override { CloseRun(); }

    // The order counts: the form works on `*st` and `*platform`, so the windows go first and the
    // state they refer to goes last.
    void CloseRun() {
        if (form)
            form->close();
        FlushDeletes();
        main_window.reset();
        platform.reset();
        st.reset();
    }

    // Both ends are included, and `hi` must not be below `lo`. Draws come from `rng` in a fixed
    // order, so a seed replays its run; an added or removed draw changes everything after it.
    // Another standard library may also turn the same seed into other numbers.
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    bool Chance(int percent) { return Pick(1, 100) <= percent; }

    QListWidget* List(int l) const { return l == 1 ? form->List1 : form->List2; }

    // Counts near the limits come up often: that is where the menu rules change.
    int StartCount(int lo, int hi) {
        // In 40 of 100 cases one of four edge counts is taken: 1, 2, 15 or 16 for ships, and 0, 1,
        // 23 or 24 for objects.
        if (Chance(40)) {
            const int edges[] = {lo, lo + 1, hi - 1, hi};
            return edges[Pick(0, 3)];
        }
        return Pick(lo, hi);
    }

    void StartRun(unsigned seed) {
        // Seeding comes before the first draw, and the log is emptied so that a failure lists the
        // steps of its own seed only.
        rng.seed(seed);
        log.str({});
        st = std::make_unique<AppState>();
        platform = std::make_unique<ScriptedWindowPlatform>();
        main_window = std::make_unique<QWidget>();

        const int ships = StartCount(1, kMaxShips);
        const int objects = StartCount(0, kMaxObjects);
        testing::Bytes image = MissionImage(ships, objects);
        // The header keeps the counts MissionImage wrote, which the checks below rely on. Only the
        // bytes after it are random, so the group records hold values no ordinary mission would.
        for (std::size_t i = MissionHeader::kSize; i < image.size(); ++i)
            image[i] = static_cast<std::uint8_t>(Pick(0, 255));
        ASSERT_TRUE(ReadMission(*st, image));
        ASSERT_EQ(st->ShipCount, ships);
        ASSERT_EQ(st->ObjectCount, objects);
        st->MissionFileName = "RANDOM.XWI";
        st->MissionPresent = true;
        st->ModifiedFlag = false;

        // The model copies the records as they were read, so both sides start equal and a later
        // difference comes from a command or a selection.
        model = Model{};
        for (int n = 1; n <= ships; ++n)
            model.ships.push_back(st->ShipGroups[n]);
        for (int n = 1; n <= objects; ++n)
            model.objects.push_back(st->ObjectGroups[n]);
        model.object_row = objects > 0 ? 0 : -1;
        log << "start " << ships << " ships, " << objects << " objects\n";

        main_window->show();
        form = new group_form(*st, *platform, main_window.get());
        form->Load();
        form->show();
        ASSERT_NO_FATAL_FAILURE(Activate());
        // The first check compares `CurrentList`, so wait until the shown window has made the ship
        // list current.
        ASSERT_TRUE(Eventually([this] { return st->CurrentList == 1; }));
        ASSERT_NO_FATAL_FAILURE(ExpectMatchesModel());
    }

    // Clicks, keys and focus changes need an active window, and a swap dialog may have taken that
    // over. Returns at once when the form already has it.
    void Activate() {
        if (form->isActiveWindow())
            return;
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }

    // ---- Checks ----

    void ExpectMatchesModel() {
        // The counts are asserted before anything is indexed: with a wrong count the loops below
        // would read past the model's vectors or use a list item that does not exist. The contents
        // use EXPECT, so one failure shows every record that differs.
        ASSERT_GE(st->ShipCount, 1);
        ASSERT_LE(st->ShipCount, kMaxShips);
        ASSERT_GE(st->ObjectCount, 0);
        ASSERT_LE(st->ObjectCount, kMaxObjects);
        ASSERT_EQ(st->ShipCount, model.count(1));
        ASSERT_EQ(st->ObjectCount, model.count(2));
        ASSERT_EQ(form->List1->count(), st->ShipCount);
        ASSERT_EQ(form->List2->count(), st->ObjectCount);
        for (int n = 1; n <= st->ShipCount; ++n) {
            EXPECT_TRUE(st->ShipGroups[n] == model.ships[n - 1]) << "ShipGroup " << n;
            EXPECT_EQ(form->List1->item(n - 1)->text(),
                      QString::fromLatin1(ShipRowText(n, st->ShipGroups[n])))
                << "row " << n - 1;
        }
        for (int n = 1; n <= st->ObjectCount; ++n) {
            EXPECT_TRUE(st->ObjectGroups[n] == model.objects[n - 1]) << "ObjectGroup " << n;
            EXPECT_EQ(form->List2->item(n - 1)->text(),
                      QString::fromLatin1(ObjectRowText(n, st->ObjectGroups[n])))
                << "row " << n - 1;
        }
        // Slot 1 stays in the array when there are no objects and must then equal a default
        // record, so deleting the last object has to leave nothing of it behind.
        if (st->ObjectCount == 0) {
            EXPECT_TRUE(st->ObjectGroups[1] == ObjectGroup{}) << "the place-holder record";
        }

        EXPECT_EQ(st->ShipClipboardFull, model.ship_clipboard.has_value());
        if (model.ship_clipboard) {
            EXPECT_TRUE(st->ShipClipboard == *model.ship_clipboard) << "ship clipboard";
        }
        EXPECT_EQ(st->ObjectClipboardFull, model.object_clipboard.has_value());
        if (model.object_clipboard) {
            EXPECT_TRUE(st->ObjectClipboard == *model.object_clipboard) << "object clipboard";
        }

        EXPECT_EQ(st->CurrentList, model.list);
        EXPECT_EQ(form->List1->currentRow(), model.ship_row);
        EXPECT_EQ(form->List2->currentRow(), model.object_row);
        // The state's selection counts from 0 like the list rows, and only that of the current
        // list is compared.
        EXPECT_EQ(model.list == 1 ? st->SelectedShip : st->SelectedObject, model.row(model.list));
        // A leftover answer would be given to the next question and shift every later one, so the
        // run stops here.
        ASSERT_TRUE(platform->answers.empty()) << "a queued answer was not asked for";
        EXPECT_EQ(platform->hourglass_depth, 0);
    }

    QAction* ActionFor(Command c) const {
        switch (c) {
        case Command::New:
            return form->IDM_NEW;
        case Command::Copy:
            return form->IDM_COPY;
        case Command::Paste:
            return form->IDM_PASTE;
        case Command::Delete:
            return form->IDM_DELETE;
        case Command::Swap:
            return form->IDM_SWAP;
        }
        return nullptr;
    }

    // Pressed together with Ctrl, so New is Ctrl+A and Delete is Ctrl+X. The keys are written out
    // instead of being read from the actions, so a wrong shortcut in the window fails the test.
    static Qt::Key KeyFor(Command c) {
        switch (c) {
        case Command::New:
            return Qt::Key_A;
        case Command::Copy:
            return Qt::Key_C;
        case Command::Paste:
            return Qt::Key_V;
        case Command::Delete:
            return Qt::Key_X;
        case Command::Swap:
            return Qt::Key_S;
        }
        return Qt::Key_unknown;
    }

    // Looks at all five commands, not just the one drawn next, and in both directions: a command
    // wrongly enabled fails like one wrongly disabled.
    void ExpectMenuFollowsTheRules() {
        for (Command c :
             {Command::New, Command::Copy, Command::Paste, Command::Delete, Command::Swap})
            EXPECT_EQ(ActionFor(c)->isEnabled(), model.Enabled(c))
                << CommandName(c) << " in list " << model.list << " of " << model.count(model.list);
    }

    // After a swap, whichever way its dialog closed, nothing may stay locked: not the lists,
    // not Done and the menus, not any other window of the program.
    void ExpectNothingLocked() {
        EXPECT_FALSE(st->SwapMode);
        EXPECT_EQ(form->SwapDialog(), nullptr);
        for (QWidget* w : {static_cast<QWidget*>(form->List1), static_cast<QWidget*>(form->List2),
                           static_cast<QWidget*>(form->Label1), static_cast<QWidget*>(form->Label2),
                           static_cast<QWidget*>(form->Button1)})
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        // Hidden top-level windows are in this list too, so one left disabled is found even when
        // it is not on screen.
        for (QWidget* window : QApplication::topLevelWidgets())
            EXPECT_TRUE(window->isEnabled()) << window->objectName().toStdString();
        EXPECT_TRUE(form->IDM_E->isEnabled());
        EXPECT_TRUE(form->IDM_SUMMARY->isEnabled());
    }

    // ---- Choosing the list and row ----

    void ChooseRow() {
        // 1 to 20 keeps the selection, 21 to 85 clicks a row, and 86 to 100 selects one by calls
        // instead of the mouse.
        const int how = Pick(1, 100);
        if (how <= 20) {
            log << "  keep list " << model.list << " row " << model.row(model.list) << "\n";
            // The previous step's question or dialog may have taken the focus; it has to come back
            // to the current list without a click.
            ASSERT_TRUE(Eventually([this] {
                return QApplication::focusWidget() == List(model.list);
            })) << "the current list lost the focus";
            return;
        }
        const int l = Pick(1, 2);
        const int n = model.count(l);
        // An empty list gets -1 without a draw, because Pick(0, -1) would be an invalid range.
        const int row = n > 0 ? Pick(0, n - 1) : -1;
        QListWidget* list = List(l);
        if (how <= 85) {
            log << "  click list " << l << " row " << row << "\n";
            ClickRow(list, row); // an empty list is clicked in its middle
        } else {
            log << "  select list " << l << " row " << row << " from the program\n";
            if (row >= 0)
                list->setCurrentRow(row);
            // `setCurrentRow` alone leaves the focus where it was; taking the focus is what makes
            // this list the current one.
            list->setFocus(Qt::TabFocusReason);
        }
        ASSERT_TRUE(Eventually([list] { return QApplication::focusWidget() == list; }));
        // An empty list can become the current one too; its row is already -1 and stays so.
        model.list = l;
        if (row >= 0)
            model.row(l) = row;
    }

    // ---- Commands ----

    // The question the command asks about the selected group.
    std::string Question(Command c) {
        const bool ship = model.list == 1;
        const int row = model.row(model.list);
        const int n = row + 1;
        switch (c) {
        case Command::New: {
            // The new group goes below the selected one: with row 2 selected, which is group 3,
            // the question names group 4. In an empty list it names group 1.
            const int k = model.count(model.list) == 0 ? 1 : row + 2;
            return Asked(ship ? AddShipGroupQuestion(k) : AddObjectGroupQuestion(k));
        }
        case Command::Copy:
            return Asked(ship ? CopyShipGroupQuestion(n, model.ships[row])
                              : CopyObjectGroupQuestion(n, model.objects[row]));
        case Command::Paste:
            return Asked(
                ship ? PasteShipGroupQuestion(*model.ship_clipboard, n, model.ships[row])
                     : PasteObjectGroupQuestion(*model.object_clipboard, n, model.objects[row]));
        case Command::Delete:
            return Asked(ship ? DeleteShipGroupQuestion(n, model.ships[row])
                              : DeleteObjectGroupQuestion(n, model.objects[row]));
        case Command::Swap:
            break;
        }
        return {};
    }

    // `row` is the model's own selection. Deleting row 0 of three leaves it at 0, now on the group
    // that moved up; deleting row 2 of three moves it to 1.
    template <typename Record> static void Remove(std::vector<Record>& records, int& row) {
        records.erase(records.begin() + row);
        if (row >= static_cast<int>(records.size()))
            --row; // the last row went: the one before it is selected; none when empty
    }

    // What the command does on OK; returns whether the mission changed.
    bool ApplyToModel(Command c) {
        const bool ship = model.list == 1;
        int& row = model.row(model.list);
        switch (c) {
        case Command::New: {
            const int at = model.count(model.list) == 0 ? 0 : row + 1;
            if (ship)
                model.ships.insert(model.ships.begin() + at, NewShip(model.count(1) + 1));
            else
                model.objects.insert(model.objects.begin() + at, NewObject(model.count(2) + 1));
            // The inserted group becomes the selected one.
            row = at;
            return true;
        }
        case Command::Copy:
            if (ship)
                model.ship_clipboard = model.ships[row];
            else
                model.object_clipboard = model.objects[row];
            // The clipboard is not part of the mission, so Copy must leave `ModifiedFlag` clear.
            return false;
        case Command::Paste:
            if (ship)
                model.ships[row] = *model.ship_clipboard;
            else
                model.objects[row] = *model.object_clipboard;
            // Counts as a change even when the pasted record equals the one it replaces.
            return true;
        case Command::Delete:
            if (ship)
                Remove(model.ships, row);
            else
                Remove(model.objects, row);
            return true;
        case Command::Swap:
            break;
        }
        return false;
    }

    // A quarter of the commands come from the keyboard, so the shortcuts are tried along with the
    // actions.
    void Trigger(Command c) {
        if (Chance(25)) {
            QTest::keyClick(List(model.list), KeyFor(c), Qt::ControlModifier);
        } else {
            ActionFor(c)->trigger();
        }
    }

    // A disabled command's keys do nothing: no question, no swap, no change.
    void PressDisabled(Command c) {
        log << "  " << CommandName(c) << " disabled, keys pressed\n";
        const std::size_t asked = platform->messages.size();
        // Keys are used because they take the way a user could still try. No answer is queued, and
        // Step has cleared `ModifiedFlag`, so a flag set here means the command ran.
        QTest::keyClick(List(model.list), KeyFor(c), Qt::ControlModifier);
        EXPECT_EQ(platform->messages.size(), asked) << "a disabled command asked";
        EXPECT_EQ(form->SwapDialog(), nullptr) << "a disabled Swap opened its dialog";
        EXPECT_FALSE(st->SwapMode);
        EXPECT_FALSE(st->ModifiedFlag);
    }

    void RunAsking(Command c) {
        const Answer answer = Chance(80) ? Answer::Ok : Answer::Cancel;
        log << "  " << CommandName(c) << (answer == Answer::Ok ? " OK" : " Cancel") << "\n";
        const std::string question = Question(c);
        const std::size_t asked = platform->messages.size();
        // The question comes up and is answered inside Trigger, so the answer must be queued
        // before it.
        platform->answers.push_back(answer);
        Trigger(c);
        ASSERT_EQ(platform->messages.size(), asked + 1) << "one question per command";
        EXPECT_EQ(platform->messages.back().text, question);
        EXPECT_EQ(platform->messages.back().buttons, Buttons::OkCancel);
        // ApplyToModel runs only on OK. After Cancel the model stays as it was, and the comparison
        // at the end of Step then proves that the mission did too.
        const bool changed = answer == Answer::Ok && ApplyToModel(c);
        EXPECT_EQ(st->ModifiedFlag, changed);
    }

    std::string Title(int l, int row) const {
        return Asked(l == 1 ? ShipGroupTitle(row + 1, model.ships[row])
                            : ObjectGroupTitle(row + 1, model.objects[row]));
    }

    // The dialog does not block: Trigger returns while it is open, and the partner is then chosen
    // in the form's own list. The model's records are exchanged only after the dialog has closed.
    void RunSwap() {
        const int l = model.list;
        const int source = model.row(l);
        QListWidget* list = List(l);
        // The lists are numbered 1 and 2, so 3 - l gives the other one.
        QListWidget* other = List(3 - l);
        const std::size_t asked = platform->messages.size();
        Trigger(Command::Swap);
        QPointer<swap_dialog> dialog = form->SwapDialog();
        ASSERT_FALSE(dialog.isNull()) << "Swap opened no dialog";
        ASSERT_TRUE(dialog->isVisible());
        EXPECT_TRUE(st->SwapMode);
        EXPECT_EQ(dialog->Label1->text().toStdString(), Title(l, source));
        EXPECT_EQ(dialog->Label2->text(), "?");
        EXPECT_TRUE(list->isEnabled());
        EXPECT_FALSE(other->isEnabled()) << "the other list is locked";
        EXPECT_FALSE(form->IDM_E->isEnabled());
        EXPECT_FALSE(form->Button1->isEnabled());
        EXPECT_FALSE(main_window->isEnabled());

        // Choose the partner: none, one or two clicks, now and then one on the locked list.
        int partner = source;
        // Kept apart from `partner` because a click on the row already selected changes nothing.
        // With source row 2, a click on 2 leaves the label at "?", while clicks on 5 and then 2
        // make it name group 3, the source itself.
        std::optional<int> shown; // the partner the dialog names, once a click moved the row
        // No click in 15 of 100 swaps, one in 68 and two in 17.
        const int clicks = Chance(15) ? 0 : (Chance(80) ? 1 : 2);
        for (int i = 0; i < clicks; ++i) {
            const int p = Pick(0, model.count(l) - 1);
            if (other->count() > 0 && Chance(15)) {
                const int before = other->currentRow();
                log << "  click locked list row\n";
                ClickRow(other, Pick(0, other->count() - 1));
                EXPECT_EQ(other->currentRow(), before) << "the locked list took a click";
            }
            log << "  partner row " << p << "\n";
            // Compared before the click, since afterwards the current row is `p` in either case.
            if (list->currentRow() != p)
                shown = p;
            ClickRow(list, p);
            partner = p;
            // The selection follows the click at once and stays there, even if the swap is then
            // cancelled.
            model.row(l) = p;
        }
        EXPECT_EQ(list->currentRow(), partner);
        EXPECT_EQ(dialog->Label2->text().toStdString(), shown ? Title(l, *shown) : "?");
        EXPECT_TRUE(st->SwapMode) << "choosing the partner ends nothing";

        const int how = Pick(1, 100);
        bool swapped = false;
        if (how <= 55) {
            log << "  swap OK\n";
            QTest::mouseClick(dialog->Command1, Qt::LeftButton);
            // OK with the source itself as partner swaps nothing, and the mission must not be
            // marked as modified.
            swapped = partner != source;
        } else if (how <= 75) {
            log << "  swap Cancel\n";
            QTest::mouseClick(dialog->Command2, Qt::LeftButton);
        } else if (how <= 90) {
            log << "  swap Esc\n";
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else {
            log << "  swap closed\n";
            dialog->close();
        }
        // Qt carries out `deleteLater` from the event loop, so pending deletions are run before
        // the pointer is expected to be null.
        FlushDeletes();
        EXPECT_TRUE(dialog.isNull()) << "the swap dialog is gone once closed";
        EXPECT_EQ(platform->messages.size(), asked) << "Swap asks nothing";
        if (swapped) {
            // The records change places but the selection does not: it stays on the partner's row,
            // which now shows the source's group.
            if (l == 1)
                std::swap(model.ships[source], model.ships[partner]);
            else
                std::swap(model.objects[source], model.objects[partner]);
        }
        EXPECT_EQ(st->ModifiedFlag, swapped);
        ExpectNothingLocked();
        ASSERT_NO_FATAL_FAILURE(Activate());
    }

    Command PickCommand() {
        // Weights: New, Copy, Paste, Delete, Swap.
        std::discrete_distribution<int> pick({22, 18, 18, 22, 20});
        return static_cast<Command>(pick(rng));
    }

    void Step() {
        ASSERT_NO_FATAL_FAILURE(Activate());
        // It also exposes a selection that marks the mission as modified: Copy, a cancelled
        // question or a disabled command would then find the flag set.
        st->ModifiedFlag = false; // as after a save: every change below must set it again
        ASSERT_NO_FATAL_FAILURE(ChooseRow());
        // Checked before the command as well, so that a fault in choosing the row is not blamed on
        // the command.
        ASSERT_NO_FATAL_FAILURE(ExpectMatchesModel());
        ExpectMenuFollowsTheRules();
        EXPECT_TRUE(form->IDM_E->isEnabled());
        const Command c = PickCommand();
        if (!model.Enabled(c)) {
            ASSERT_NO_FATAL_FAILURE(PressDisabled(c));
        } else if (c == Command::Swap) {
            ASSERT_NO_FATAL_FAILURE(RunSwap());
        } else {
            ASSERT_NO_FATAL_FAILURE(RunAsking(c));
        }
        ASSERT_NO_FATAL_FAILURE(ExpectMatchesModel());
        EXPECT_FALSE(st->SwapMode);
        EXPECT_EQ(form->SwapDialog(), nullptr);
    }

    // Saving and opening again gives back the same groups.
    void ExpectRoundTrip() {
        const std::vector<std::uint8_t> image = WriteMission(*st);
        AppState reopened;
        ASSERT_TRUE(ReadMission(reopened, image));
        ASSERT_TRUE(IsMissionFile(reopened));
        ASSERT_EQ(reopened.ShipCount, st->ShipCount);
        ASSERT_EQ(reopened.ObjectCount, st->ObjectCount);
        for (int n = 1; n <= st->ShipCount; ++n)
            EXPECT_TRUE(reopened.ShipGroups[n] == st->ShipGroups[n]) << "ShipGroup " << n;
        for (int n = 1; n <= st->ObjectCount; ++n)
            EXPECT_TRUE(reopened.ObjectGroups[n] == st->ObjectGroups[n]) << "ObjectGroup " << n;
    }
};

TEST_F(GroupCommandsProperty, RandomEditsKeepCountsRowsRecordsAndTheSavedFileInStep) {
    std::vector<unsigned> seeds(std::begin(kSeeds), std::end(kSeeds));
    // The variable replaces the whole list of seeds. Text that is not a number gives 0 from
    // `strtoul`, so seed 0 is run.
    if (const char* one = std::getenv("VELNOK_GROUP_SEED"))
        seeds = {static_cast<unsigned>(std::strtoul(one, nullptr, 10))};
    for (const unsigned seed : seeds) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        ASSERT_NO_FATAL_FAILURE(StartRun(seed));
        for (int step = 1; step <= kStepsPerSeed; ++step) {
            log << "step " << step << ": " << model.count(1) << " ships, " << model.count(2)
                << " objects\n";
            SCOPED_TRACE(::testing::Message() << "step " << step);
            Step();
            // HasFailure counts EXPECT failures too. The run stops at the first bad step, because
            // the model and the window no longer agree and every later step would fail for the
            // same cause.
            if (HasFailure()) {
                ADD_FAILURE() << "steps so far:\n" << log.str();
                return;
            }
        }
        ASSERT_NO_FATAL_FAILURE(ExpectRoundTrip());
        CloseRun();
    }
}

} // namespace
} // namespace velnok
