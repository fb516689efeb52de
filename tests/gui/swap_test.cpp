// Edit > Swap... in the Ships & Objects window on real widgets: the swap dialog, what the
// pending swap locks, what OK exchanges in the mission's bytes, and every way the swap ends.

#include "groups/swap_dialog.h"

#include "editors/object_dialog.h"
#include "editors/ship_dialog.h"
#include "groups/group_form.h"
#include "groups/group_windows.h"
#include "mission/app_state.h"
#include "mission/group_texts.h"
#include "mission/records.h"
#include "mission/summary_rows.h"
#include "mission/xwi_file.h"
#include "shell/context_help.h"
#include "shell/main_window.h"
#include "summary/summary_dialog.h"
#include "support/group_form_fixture.h"
#include "support/main_window_fixture.h"
#include "support/mission_fixtures.h"
#include "support/scripted_window_platform.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velnok {
namespace {

using testing::Bytes;
using testing::ClickRow;
using testing::DoubleClickRow;
using testing::FlushDeletes;
using testing::MissionImage;
using testing::PutWord;
using testing::Rows;
using testing::ScriptedWindowPlatform;

// ---- Places in a mission image made by MissionImage ----

std::size_t ShipAt(int n) {
    // Group numbers are 1-based, as in the window's rows, so ShipAt(1) is the first byte after the
    // header and ShipAt(3) lies two whole records further on.
    return MissionHeader::kSize + static_cast<std::size_t>(n - 1) * ShipGroup::kSize;
}
// Object records start where the last ship record ends, so the image's own ship count must be
// passed. ObjectAt(2, 3) is the header plus two ship records plus two object records; a wrong
// `ships` would point into another record.
std::size_t ObjectAt(int ships, int n) {
    return ShipAt(ships + 1) + static_cast<std::size_t>(n - 1) * ObjectGroup::kSize;
}

// Word offsets inside a ShipGroup record.
constexpr std::size_t kCraftType = 50, kStatus = 54, kArrivalGroup = 64, kMothership = 66,
                      kPrimaryTarget = 144, kSecondaryTarget = 146;

// A designation up to its NUL; the record's other pattern bytes stay.
void PutName(Bytes& image, std::size_t at, const std::string& name) {
    // Writes name.size() + 1 bytes with no check against the field's length, so the caller must
    // keep the name and its NUL inside the designation.
    std::copy(name.begin(), name.end(), image.begin() + static_cast<std::ptrdiff_t>(at));
    image[at + name.size()] = 0;
}

// `image` with the `size` bytes at `a` and at `b` exchanged.
Bytes Exchanged(Bytes image, std::size_t a, std::size_t b, std::size_t size) {
    // The two ranges must not overlap, which holds for two different records of one kind. `image`
    // came in by value, so the caller's copy stays as the unswapped original to compare with.
    std::swap_ranges(image.begin() + static_cast<std::ptrdiff_t>(a),
                     image.begin() + static_cast<std::ptrdiff_t>(a + size),
                     image.begin() + static_cast<std::ptrdiff_t>(b));
    return image;
}

// Equal images, or where the first difference lies.
::testing::AssertionResult SameBytes(const Bytes& actual, const Bytes& expected) {
    // Sizes are compared first because std::mismatch below is given no end for `expected` and
    // would read past a shorter one.
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure()
               << "size " << actual.size() << ", expected " << expected.size();
    const auto [a, e] = std::mismatch(actual.begin(), actual.end(), expected.begin());
    if (a == actual.end())
        return ::testing::AssertionSuccess();
    // The failure text turns the byte position into a 1-based group number: a difference in the
    // header gives 0, the first byte after it gives 1, and one ShipGroup::kSize later gives 2.
    // Past the last ship record the number means nothing, hence the "if a ShipGroup" in the
    // message.
    const auto at = a - actual.begin();
    return ::testing::AssertionFailure()
           << "first difference at byte " << at << " (ShipGroup "
           << (at < static_cast<std::ptrdiff_t>(MissionHeader::kSize)
                   ? 0
                   : (at - MissionHeader::kSize) / ShipGroup::kSize + 1)
           << " if a ShipGroup): " << int{*a} << ", expected " << int{*e};
}

// Widgets and actions have no common isEnabled below QObject, so the type is found at run time.
// `object` must be a non-null QWidget or QAction. For a widget the answer also depends on its
// ancestors, because Qt disables children along with their parent.
bool Enabled(const QObject* object) {
    if (const auto* widget = qobject_cast<const QWidget*>(object))
        return widget->isEnabled();
    return qobject_cast<const QAction*>(object)->isEnabled();
}

// ---- The window over a stand-in main window ----

class SwapTest : public testing::GroupFormFixture {
protected:
    // Loads `image` as if it had been opened from a file with nothing changed yet. The round trip
    // at the end is what makes later byte comparisons meaningful: once an untouched image is
    // written back identically, a later difference comes from what the test did. An ASSERT here
    // leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void Read(const Bytes& image) {
        ASSERT_TRUE(ReadMission(st, image));
        st.MissionFileName = "m.XWI";
        st.MissionPresent = true;
        st.ModifiedFlag = false;
        ASSERT_TRUE(SameBytes(WriteMission(st), image)) << "the image reads and writes back";
    }
    // Readable groups: each a new group, the player in group 1.
    void PlainGroups(int ships, int objects) {
        ASSERT_NO_FATAL_FAILURE(PlainShips(ships, objects));
        for (int n = 1; n <= objects; ++n)
            InitObjectGroup(st, n);
        // Cleared last, after all the set-up, so that a later true value can only come from the
        // test's own actions.
        st.ModifiedFlag = false;
    }
    // 1 means the ships and 2 the objects, the same numbering as st.CurrentList. Any value other
    // than 1 yields List2.
    QListWidget* List(int list) const { return list == 1 ? form->List1 : form->List2; }

    // Selects `row` of `list` as the user does and starts the swap from the Edit menu.
    QPointer<swap_dialog> StartSwap(int list, int row) {
        // The checks are EXPECTs because gtest's ASSERT macros need a void function. A swap that
        // fails to start therefore returns a null pointer, and each caller has to test it before
        // using the dialog. The QPointer also turns null by itself when the dialog is deleted,
        // which the tests use to prove that it is gone.
        ClickRow(List(list), row);
        EXPECT_EQ(st.CurrentList, list);
        EXPECT_EQ(List(list)->currentRow(), row);
        EXPECT_TRUE(form->IDM_SWAP->isEnabled());
        form->IDM_SWAP->trigger();
        EXPECT_TRUE(st.SwapMode);
        QPointer<swap_dialog> dialog = form->SwapDialog();
        EXPECT_FALSE(dialog.isNull());
        EXPECT_TRUE(dialog && dialog->isVisible());
        return dialog;
    }
};

// ---- What OK exchanges ----

TEST_F(SwapTest, SwappingTwoShipGroupsExchangesExactlyTheirRecords) {
    // Groups 2 and 5 get different names, craft types and status words, so both the list rows and
    // the bytes can tell which record ended up where.
    Bytes image = MissionImage(6, 2);
    PutName(image, ShipAt(2), "Red");
    PutWord(image, ShipAt(2) + kCraftType, 1); // X-W
    PutWord(image, ShipAt(2) + kStatus, 0);
    PutName(image, ShipAt(5), "Gold");
    PutWord(image, ShipAt(5) + kCraftType, 2); // Y-W
    PutWord(image, ShipAt(5) + kStatus, 1);
    // Stored group numbers (0-based) that point at the two partners and away from them.
    PutWord(image, ShipAt(3) + kArrivalGroup, 1);
    // Stored numbers are one less than the group they name: 1 stands for group 2 and 4 for group
    // 5. Groups 3 and 6 point at both partners from outside, while groups 2 and 5 point at each
    // other.
    PutWord(image, ShipAt(3) + kMothership, 4);
    PutWord(image, ShipAt(6) + kPrimaryTarget, 1);
    PutWord(image, ShipAt(6) + kSecondaryTarget, 4);
    PutWord(image, ShipAt(2) + kArrivalGroup, 4);
    PutWord(image, ShipAt(5) + kMothership, 1);
    ASSERT_NO_FATAL_FAILURE(Read(image));
    // The image was patched through raw offsets. Reading the same values back through the named
    // fields proves the offsets right before anything relies on them. Index 3 is group 3, since
    // st.ShipGroups is indexed by the 1-based number.
    ASSERT_EQ(st.ShipGroups[3].arrival_group, 1) << "the offsets above are the record's";
    ASSERT_EQ(st.ShipGroups[6].secondary_target, 4);
    ASSERT_NO_FATAL_FAILURE(Open());
    const QStringList rows = Rows(form->List1);
    ASSERT_EQ(rows.size(), 6);
    ASSERT_EQ(rows[1], "Gp2\tX-W Red");
    ASSERT_EQ(rows[4], "Gp5\tY-W Gold");

    ClickRow(form->List1, 1);
    ASSERT_EQ(st.SelectedShip, 1);
    // Qt delivers a shortcut only in the active window, so the form has to be activated before
    // Ctrl+S is sent.
    ASSERT_NO_FATAL_FAILURE(Activate());
    QTest::keyClick(form->List1, Qt::Key_S, Qt::ControlModifier);
    QPointer<swap_dialog> dialog = form->SwapDialog();
    ASSERT_FALSE(dialog.isNull()) << "Ctrl+S started the swap";
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(st.SwapMode);
    // The source is kept as a 1-based group number while SelectedShip is a 0-based row: row 1 is
    // group 2.
    EXPECT_EQ(st.SwapSource, 2);
    EXPECT_EQ(dialog->Label1->text(), "ShipGroup 2 - X-W Red");
    EXPECT_EQ(dialog->Label2->text(), "?");
    EXPECT_TRUE(dialog->Label5->text().isEmpty());

    // While a swap is pending, selecting a row names the partner. Only the labels change until OK
    // is pressed, which the unchanged flag and bytes below confirm.
    ClickRow(form->List1, 4);
    EXPECT_EQ(dialog->Label2->text(), "ShipGroup 5 - Y-W Gold");
    EXPECT_EQ(dialog->Label5->text(),
              QString::fromLatin1(kReminderText.data(), static_cast<int>(kReminderText.size())));
    EXPECT_FALSE(st.ModifiedFlag) << "choosing the partner changes nothing yet";
    EXPECT_TRUE(SameBytes(WriteMission(st), image));

    QTest::mouseClick(dialog->Command1, Qt::LeftButton);
    // The dialog is deleted on close by way of a deferred delete, so the QPointer is checked only
    // after the flush.
    FlushDeletes();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(form->SwapDialog(), nullptr);
    EXPECT_FALSE(st.SwapMode);
    EXPECT_TRUE(st.ModifiedFlag);

    // The group numbers belong to the rows and stay put; only the craft and name parts trade
    // places.
    QStringList swapped = rows;
    swapped[1] = "Gp2\tY-W Gold";
    swapped[4] = "Gp5\tX-W Red";
    EXPECT_EQ(Rows(form->List1), swapped);
    // The selection stays on the partner's row, so the current row still shows the group the swap
    // started from: Red, now group 5. The ship dialog has to follow, because the record under that
    // number has changed.
    EXPECT_EQ(form->List1->currentRow(), 4);
    EXPECT_EQ(st.SelectedShip, 4);
    EXPECT_EQ(form->ShipDialog()->ShownGroup(), 5) << "the ship dialog was refreshed";
    EXPECT_EQ(form->ShipDialog()->windowTitle(), "Ship Gp5 - X-W Red");

    const Bytes written = WriteMission(st);
    // The whole file image is compared, so a stray change in the header, in another ship or in an
    // object group would fail here too.
    EXPECT_TRUE(SameBytes(written, Exchanged(image, ShipAt(2), ShipAt(5), ShipGroup::kSize)));
    EXPECT_EQ(written.size(), image.size());
    // Only the two whole records traded places: no stored number was renumbered.
    EXPECT_EQ(st.ShipGroups[3].arrival_group, 1);
    // References go by position and not by content. Group 3 still stores 1 for its arrival group,
    // which meant Red before the swap and means Gold after it.
    EXPECT_EQ(st.ShipGroups[3].mothership, 4);
    EXPECT_EQ(st.ShipGroups[6].primary_target, 1);
    EXPECT_EQ(st.ShipGroups[6].secondary_target, 4);
    EXPECT_EQ(st.ShipGroups[2].mothership, 1) << "Gold's own numbers went with it";
    EXPECT_EQ(st.ShipGroups[5].arrival_group, 4) << "Red's own numbers went with it";
    // Each hourglass shown during the swap must have been taken down again; a depth above zero
    // would leave the busy cursor on.
    EXPECT_EQ(platform.hourglass_depth, 0);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(SwapTest, SwappingTwoObjectGroupsExchangesExactlyTheirRecords) {
    Bytes image = MissionImage(2, 4);
    // Byte 50 of an object record is its type, and the 2 given to ObjectAt is the number of ships
    // in this image.
    PutWord(image, ObjectAt(2, 1) + 50, 19); // object_type: Mine 2
    PutWord(image, ObjectAt(2, 3) + 50, 18); // Mine 1
    ASSERT_NO_FATAL_FAILURE(Read(image));
    ASSERT_NO_FATAL_FAILURE(Open());
    // Here the source (row 2, group 3) lies below the partner (row 0, group 1), the reverse of the
    // ship test, so the swap is seen to work in both directions.
    QPointer<swap_dialog> dialog = StartSwap(2, 2);
    ASSERT_FALSE(dialog.isNull());
    EXPECT_EQ(st.SwapSource, 3);
    EXPECT_EQ(dialog->Label1->text(), "ObjectGroup 3 - Mine 1");
    ClickRow(form->List2, 0);
    EXPECT_EQ(dialog->Label2->text(), "ObjectGroup 1 - Mine 2");
    EXPECT_TRUE(dialog->Label5->text().isEmpty()) << "no reminder for objects";

    QTest::mouseClick(dialog->Command1, Qt::LeftButton);
    FlushDeletes();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_FALSE(st.SwapMode);
    EXPECT_TRUE(st.ModifiedFlag);
    EXPECT_EQ(form->List2->item(0)->text(), "Obj1\tMine 1");
    EXPECT_EQ(form->List2->item(2)->text(), "Obj3\tMine 2");
    // As with the ships, the selection rests on the partner's row, which now holds the source's
    // record.
    EXPECT_EQ(form->List2->currentRow(), 0);
    EXPECT_EQ(st.SelectedObject, 0);
    EXPECT_EQ(form->ObjectDialog()->ShownGroup(), 1) << "the object dialog was refreshed";
    EXPECT_TRUE(SameBytes(WriteMission(st),
                          Exchanged(image, ObjectAt(2, 1), ObjectAt(2, 3), ObjectGroup::kSize)));
}

// ---- Endings that change nothing ----

TEST_F(SwapTest, NoSecondChoiceOrCancellingLeavesTheMissionAsItWas) {
    // Stored as std::function so that one action can serve several rows of the table below.
    // Command1 is OK and Command2 is Cancel.
    const std::function<void(swap_dialog&)> ok = [](swap_dialog& d) {
        QTest::mouseClick(d.Command1, Qt::LeftButton);
    };
    const std::function<void(swap_dialog&)> cancel = [](swap_dialog& d) {
        QTest::mouseClick(d.Command2, Qt::LeftButton);
    };
    // Clicks are 0-based rows, and the swap starts on row 1. {4, 1} therefore picks group 5 and
    // then goes back to group 2, the source itself, so OK has no pair to exchange. The cases that
    // start modified show that an ending without a swap does not clear the flag either; the others
    // show that it does not set it.
    const struct {
        const char* name;
        std::vector<int> clicks; // rows clicked after the swap began
        bool modified_before;
        std::function<void(swap_dialog&)> end;
    } cases[] = {
        {"OK without a second choice", {}, false, ok},
        {"OK without a second choice, modified before", {}, true, ok},
        {"OK after choosing the first group again", {4, 1}, false, ok},
        {"Cancel after choosing a partner", {4}, false, cancel},
        {"Cancel after choosing a partner, modified before", {4}, true, cancel},
        {"Esc after choosing a partner",
         {4},
         false,
         [](swap_dialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"close command after choosing a partner", {4}, false, [](swap_dialog& d) { d.close(); }},
    };
    // Each case builds its own mission and opens its own form, so nothing carries over from the
    // ending before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Mission(6, 2));
        const Bytes before = WriteMission(st);
        // Set after the mission is built and before the form opens, so the value compared at the
        // end is exactly the one chosen for the case.
        st.ModifiedFlag = c.modified_before;
        ASSERT_NO_FATAL_FAILURE(Open());
        const QStringList rows = Rows(form->List1);
        QPointer<swap_dialog> dialog = StartSwap(1, 1);
        ASSERT_FALSE(dialog.isNull());
        for (int row : c.clicks)
            ClickRow(form->List1, row);
        c.end(*dialog);
        FlushDeletes();

        EXPECT_TRUE(dialog.isNull());
        EXPECT_FALSE(st.SwapMode);
        EXPECT_TRUE(SameBytes(WriteMission(st), before));
        EXPECT_EQ(st.ModifiedFlag, c.modified_before);
        EXPECT_EQ(Rows(form->List1), rows);
        EXPECT_TRUE(platform.messages.empty());
        // The form is closed and flushed before the next case opens another one on the same state.
        form->close();
        FlushDeletes();
    }
}

// ---- What a pending swap locks, and every way out of it ----

struct SwapKind {
    const char* name;
    int list; // the swapped list: 1 ships, 2 objects
    // 0-based rows, so source_row 1 is group 2. They have to fit the names and types that
    // OpenMission sets, because the label texts below are compared literally.
    int source_row, partner_row;
    const char* first;   // Label1
    const char* partner; // Label2 after the partner's row is clicked
    // Whether Label5 shows the reminder once a partner is chosen. It does for ships and stays
    // empty for objects.
    bool reminder;
};

// The ship pair goes down the list (group 2 to 4) and the object pair goes up (group 3 to 2). The
// two records in each pair differ, so a completed swap must change the written bytes.
const SwapKind kKinds[] = {
    {"ShipGroups", 1, 1, 3, "ShipGroup 2 - X-W Red", "ShipGroup 4 - X-W Blue", true},
    {"ObjectGroups", 2, 2, 1, "ObjectGroup 3 - Mine 1", "ObjectGroup 2 - Mine 2", false},
};

// Runs the same checks for both kinds of swap. The pointers to the companion windows are set by
// OpenMission, which must run before Parts and again in each round, because each round opens a new
// form.
class SwapLockTest : public SwapTest {
protected:
    QPointer<ship_dialog> ships;
    QPointer<object_dialog> objects;
    QPointer<summary_dlg> summary;

    // Four readable groups of each kind, both clipboards full, every companion loaded.
    void OpenMission() {
        // The records are filled in before Open, so the lists show these names and types from the
        // start.
        ASSERT_NO_FATAL_FAILURE(PlainGroups(4, 4));
        SetFieldText(st.ShipGroups[2].designation, "Red");
        SetFieldText(st.ShipGroups[4].designation, "Blue");
        st.ObjectGroups[2].object_type = 19; // Mine 2
        st.ObjectGroups[3].object_type = 18; // Mine 1
        // With empty clipboards a paste might do nothing anyway. Filling both means that an
        // unchanged mission after Ctrl+V shows the lock at work.
        st.ShipClipboard = st.ShipGroups[1];
        st.ObjectClipboard = st.ObjectGroups[1];
        st.ShipClipboardFull = st.ObjectClipboardFull = true;
        ASSERT_NO_FATAL_FAILURE(Open());
        ships = form->ShipDialog();
        objects = form->ObjectDialog();
        summary = form->SummaryDialog();
        ASSERT_TRUE(ships && objects && summary);
    }

    // The two flags are the expected enabled states: true means the part stays usable during that
    // kind of swap.
    struct Part {
        const char* name;
        const QObject* object;
        bool during_ship_swap, during_object_swap;
    };
    // The form itself has to stay enabled, since disabling it would disable both lists with it;
    // its controls are locked one by one instead. The result holds plain pointers, so the entry
    // for the swap dialog must not be followed once that dialog has been deleted.
    std::vector<Part> Parts(const swap_dialog* dialog) const {
        return {
            {"Ships & Objects window", form, true, true},
            {"swap dialog", dialog, true, true},
            {"Label1 (Ships)", form->Label1, true, false},
            {"List1", form->List1, true, false},
            {"Label2 (Objects)", form->Label2, false, true},
            {"List2", form->List2, false, true},
            {"Edit menu", form->IDM_E, false, false},
            {"Summary Info...", form->IDM_SUMMARY, false, false},
            {"Done", form->Button1, false, false},
            {"main window", main_window.get(), false, false},
            {"ship dialog", ships, false, false},
            {"object dialog", objects, false, false},
            {"summary window", summary, false, false},
        };
    }
};

TEST_F(SwapLockTest, APendingSwapLocksEverythingButTheSwappedList) {
    for (const SwapKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        ASSERT_NO_FATAL_FAILURE(OpenMission());
        const Bytes before = WriteMission(st);
        QPointer<swap_dialog> dialog = StartSwap(kind.list, kind.source_row);
        ASSERT_FALSE(dialog.isNull());
        for (const Part& part : Parts(dialog)) {
            ASSERT_NE(part.object, nullptr) << part.name;
            // The same table serves both rounds: the kind of list being swapped decides which
            // column is expected.
            EXPECT_EQ(Enabled(part.object),
                      kind.list == 1 ? part.during_ship_swap : part.during_object_swap)
                << part.name;
        }
        EXPECT_EQ(dialog->Label1->text(), kind.first);
        EXPECT_EQ(dialog->Label2->text(), "?");
        EXPECT_TRUE(dialog->Label5->text().isEmpty());

        // The other list takes no click.
        QListWidget* other = List(3 - kind.list);
        // 3 - kind.list turns 1 into 2 and 2 into 1. Row 3 exists in either list, as each has four
        // groups, so the click fails only because the list is locked.
        const int other_row = other->currentRow();
        ClickRow(other, 3);
        EXPECT_EQ(other->currentRow(), other_row);
        EXPECT_EQ(st.CurrentList, kind.list);
        EXPECT_EQ(dialog->Label2->text(), "?");

        // A double-click names the partner and opens no group.
        DoubleClickRow(List(kind.list), kind.partner_row);
        // Outside a swap a double-click opens the group's dialog. During one, its first press has
        // already selected the row, and that selection is all that may count.
        EXPECT_EQ(dialog->Label2->text(), kind.partner);
        EXPECT_EQ(dialog->Label5->text(), kind.reminder ? form->ReminderText : QString());
        EXPECT_FALSE(ships->isVisible());
        EXPECT_FALSE(objects->isVisible());

        // The Edit commands' keys, pressed where the user is, do nothing: no question, no
        // dialog, no second swap.
        ASSERT_NO_FATAL_FAILURE(Activate());
        // The keys go to the list that is still enabled and has the focus, where a user would be
        // pressing them.
        List(kind.list)->setFocus();
        for (Qt::Key key : {Qt::Key_E, Qt::Key_A, Qt::Key_C, Qt::Key_V, Qt::Key_X, Qt::Key_S}) {
            SCOPED_TRACE(QKeySequence(key | Qt::ControlModifier).toString().toStdString());
            QTest::keyClick(List(kind.list), key, Qt::ControlModifier);
            EXPECT_TRUE(platform.messages.empty());
            EXPECT_FALSE(ships->isVisible());
            EXPECT_FALSE(objects->isVisible());
            // Compared with the original pointer, so a Ctrl+S that replaced the dialog with a
            // second one would be caught as well.
            EXPECT_EQ(form->SwapDialog(), dialog.data());
        }
        EXPECT_EQ(st.ShipCount, 4);
        EXPECT_EQ(st.ObjectCount, 4);
        // The counts alone would miss a command that overwrote a record in place, so the bytes are
        // compared too.
        EXPECT_TRUE(SameBytes(WriteMission(st), before));
        EXPECT_EQ(dialog->Label2->text(), kind.partner);
        EXPECT_EQ(List(kind.list)->currentRow(), kind.partner_row);

        // The pending swap is ended before its form is closed. Closing the form in the middle of a
        // swap has its own test at the end.
        dialog->close();
        form->close();
        FlushDeletes();
    }
}

TEST_F(SwapLockTest, EveryWayOfClosingTheDialogUnlocksEverything) {
    const struct {
        const char* name;
        std::function<void(swap_dialog&)> close;
        // Esc is expected to arrive as a click on Cancel, while the close command ends the swap
        // without pressing either button.
        bool swaps, presses_cancel;
    } ways[] = {
        {"OK", [](swap_dialog& d) { QTest::mouseClick(d.Command1, Qt::LeftButton); }, true, false},
        {"Cancel", [](swap_dialog& d) { QTest::mouseClick(d.Command2, Qt::LeftButton); }, false,
         true},
        {"Esc", [](swap_dialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, false, true},
        {"close command", [](swap_dialog& d) { d.close(); }, false, false},
    };
    for (const SwapKind& kind : kKinds) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(kind.name) + ", " + way.name);
            ASSERT_NO_FATAL_FAILURE(OpenMission());
            const Bytes before = WriteMission(st);
            QPointer<swap_dialog> dialog = StartSwap(kind.list, kind.source_row);
            ASSERT_FALSE(dialog.isNull());
            ClickRow(List(kind.list), kind.partner_row);
            ASSERT_EQ(dialog->Label2->text(), kind.partner);
            // Collected while the dialog still exists, because Parts needs its pointer.
            const std::vector<Part> parts = Parts(dialog);
            // Attached before the dialog is closed. The spy keeps its own record of the clicks, so
            // the count can still be read after the button has been deleted.
            QSignalSpy cancel(dialog->Command2, &QPushButton::clicked);

            way.close(*dialog);
            FlushDeletes();
            EXPECT_TRUE(dialog.isNull()) << "deleted on close";
            EXPECT_EQ(form->SwapDialog(), nullptr);
            EXPECT_FALSE(st.SwapMode);
            EXPECT_EQ(cancel.count(), way.presses_cancel ? 1 : 0);
            for (const Part& part : parts) {
                // Skipped by name because the stored pointer now refers to a deleted object, and
                // even asking whether it is enabled would read freed memory.
                if (std::string(part.name) == "swap dialog")
                    continue; // deleted by now
                EXPECT_TRUE(Enabled(part.object)) << part.name;
            }
            // Both sides are bools: the bytes must differ after OK and must be equal after the
            // other three endings. The modified flag has to agree.
            EXPECT_EQ(WriteMission(st) != before, way.swaps);
            EXPECT_EQ(st.ModifiedFlag, way.swaps);
            EXPECT_EQ(platform.hourglass_depth, 0);

            // The window works as before: a new swap can begin.
            ASSERT_TRUE(form->IDM_SWAP->isEnabled());
            // Unlocked controls would not prove that the swap state itself was reset; starting
            // another swap from the row left selected does.
            form->IDM_SWAP->trigger();
            ASSERT_NE(form->SwapDialog(), nullptr);
            form->SwapDialog()->close();
            FlushDeletes();
            form->close();
            FlushDeletes();
        }
    }
}

// ---- The summary ----

TEST_F(SwapTest, TheSummaryOnTheScreenShowsTheNewOrder) {
    ASSERT_NO_FATAL_FAILURE(PlainGroups(6, 0));
    const char* names[] = {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"};
    for (int n = 1; n <= 6; ++n)
        SetFieldText(st.ShipGroups[n].designation, names[n - 1]);
    // Only group 5 gets this craft type, so the summary shows whether a whole row's data moves and
    // not just its name.
    st.ShipGroups[5].craft_type = 3; // A-W
    ASSERT_NO_FATAL_FAILURE(Open());
    form->IDM_SUMMARY->trigger();
    QPointer<summary_dlg> summary = form->SummaryDialog();
    // The summary has to be on the screen before the swap starts, since the test is about
    // refreshing a window that is already open.
    ASSERT_TRUE(QTest::qWaitForWindowActive(summary));
    // Looks the label up afresh at each call, so it also reads the right text after the summary
    // has been rebuilt. Rows are 0-based: row 1 is group 2.
    const auto cell = [&summary](int column, int row) {
        return summary->Labels[column][row]->text();
    };
    ASSERT_EQ(cell(kSummaryName, 1), "Bravo");
    ASSERT_EQ(cell(kSummaryName, 4), "Echo");

    QPointer<swap_dialog> dialog = StartSwap(1, 1);
    ASSERT_FALSE(dialog.isNull());
    EXPECT_FALSE(summary->isEnabled());
    ClickRow(form->List1, 4);
    EXPECT_EQ(cell(kSummaryName, 1), "Bravo") << "nothing has moved yet";
    QTest::mouseClick(dialog->Command1, Qt::LeftButton);
    FlushDeletes();

    // The pointer was taken before the swap, so this fails if the summary was closed and replaced
    // instead of being refilled.
    ASSERT_EQ(form->SummaryDialog(), summary.data()) << "the same window, rebuilt";
    EXPECT_TRUE(summary->isVisible());
    EXPECT_TRUE(summary->isEnabled());
    // Groups 2 and 5, Bravo and Echo, have traded places; the other four rows must be as before.
    const char* order[] = {"Alpha", "Echo", "Charlie", "Delta", "Bravo", "Foxtrot"};
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(cell(kSummaryName, r), order[r]) << "row " << r;
    EXPECT_EQ(cell(kSummaryCraftType, 1), "A-W");
    EXPECT_EQ(cell(kSummaryCraftType, 4), "X-W");
    EXPECT_EQ(cell(kSummaryNumber, 1), "2") << "rows keep their numbers";
    EXPECT_EQ(cell(kSummaryNumber, 4), "5");
    // Row 0 took no part in the swap, so its number cell keeps its star.
    EXPECT_EQ(cell(kSummaryNumber, 0), "*1");
}

// ---- The dialog ----

TEST_F(SwapTest, NeedsTwoGroupsInTheCurrentList) {
    // The other list has three groups in each case, so the command must go by the current list's
    // own count and not by the total. One group is too few, and so is none.
    const struct {
        const char* name;
        int ships, objects, list;
    } cases[] = {
        {"one ShipGroup", 1, 3, 1}, {"one ObjectGroup", 3, 1, 2}, {"no ObjectGroup", 3, 0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(PlainGroups(c.ships, c.objects));
        ASSERT_NO_FATAL_FAILURE(Open());
        QListWidget* list = List(c.list);
        // An empty list has no row to click, so the object list is made current through the focus,
        // and the test waits up to two seconds for the state to follow.
        if (c.list == 2) {
            list->setFocus();
            ASSERT_TRUE(QTest::qWaitFor([this] { return st.CurrentList == 2; }, 2000));
        }
        EXPECT_FALSE(form->IDM_SWAP->isEnabled());
        // Triggered from code in spite of the disabled state: no dialog may appear, and the main
        // window must not be left locked.
        form->IDM_SWAP->trigger();
        EXPECT_EQ(form->SwapDialog(), nullptr);
        EXPECT_FALSE(st.SwapMode);
        EXPECT_TRUE(main_window->isEnabled());
        form->close();
        FlushDeletes();
    }
}

TEST_F(SwapTest, TheDialogItsButtonsSizeHelpAndReminder) {
    ASSERT_NO_FATAL_FAILURE(PlainGroups(3, 0));
    SetFieldText(st.ShipGroups[1].designation, "Lead");
    SetFieldText(st.ShipGroups[2].designation, "Wing");
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_EQ(st.CurrentList, 1);
    ASSERT_EQ(st.SelectedShip, 0);
    // No row is clicked first: the selection made on loading is enough to name group 1 as the
    // source.
    form->IDM_SWAP->trigger(); // the first row, as loaded
    QPointer<swap_dialog> dialog = form->SwapDialog();
    ASSERT_FALSE(dialog.isNull());
    EXPECT_EQ(dialog->objectName(), "swap_dialog");
    EXPECT_EQ(dialog->windowTitle(), "Swap Mission Files");
    EXPECT_FALSE(dialog->isModal()) << "modeless";
    EXPECT_EQ(dialog->Label1->text(), "ShipGroup 1 - X-W Lead");
    EXPECT_EQ(dialog->Label2->text(), "?");
    EXPECT_EQ(dialog->Label3->text(), "with");
    EXPECT_EQ(dialog->Label4->text(), "Swap");
    EXPECT_TRUE(dialog->Label3->font().bold());
    EXPECT_TRUE(dialog->Label4->font().bold());
    EXPECT_FALSE(dialog->Label1->font().bold());
    EXPECT_EQ(dialog->Command1->text(), "&OK");
    EXPECT_EQ(dialog->Command2->text(), "&Cancel");
    // With Cancel as the default button, a stray Enter gives the swap up instead of changing the
    // mission.
    EXPECT_TRUE(dialog->Command2->isDefault());
    EXPECT_FALSE(dialog->Command1->isDefault());

    // 4470 x 1875 twips, fixed.
    const QSize size(298, 125);
    // At 15 twips to the pixel, 4470 / 15 = 298 and 1875 / 15 = 125. Equal minimum and maximum
    // sizes are what fix the dialog, so the larger resize below is cut back to the same size.
    EXPECT_EQ(dialog->size(), size);
    EXPECT_EQ(dialog->minimumSize(), size);
    EXPECT_EQ(dialog->maximumSize(), size);
    dialog->resize(size + QSize(40, 30));
    EXPECT_EQ(dialog->size(), size);

    EXPECT_EQ(HelpContextOf(dialog), 5003);
    for (QWidget* at :
         {static_cast<QWidget*>(dialog.data()), static_cast<QWidget*>(dialog->Command1)}) {
        // The count is taken before each key press, so F1 must ask for help exactly once, whether
        // it is pressed on the dialog or on a button inside it.
        const std::size_t asked = platform.help.size();
        QTest::keyClick(at, Qt::Key_F1);
        ASSERT_EQ(platform.help.size(), asked + 1) << at->objectName().toStdString();
        EXPECT_EQ(platform.help.back().command, HelpCommand::Context);
        EXPECT_EQ(platform.help.back().data, 5003);
    }

    // The keyboard names the partner as a click does.
    form->List1->setFocus();
    // Moves from row 0 to row 1. The partner follows the current row, so it makes no difference
    // whether a key or the mouse changed it.
    QTest::keyClick(form->List1, Qt::Key_Down);
    ASSERT_EQ(form->List1->currentRow(), 1);
    EXPECT_EQ(dialog->Label2->text(), "ShipGroup 2 - X-W Wing");
    const QString reminder = dialog->Label5->text();
    EXPECT_EQ(reminder, form->ReminderText);
    EXPECT_EQ(reminder,
              QString::fromLatin1(kReminderText.data(), static_cast<int>(kReminderText.size())));
    // Two carriage returns separate three lines, which is why the text is split at '\r' below.
    EXPECT_EQ(reminder.count('\r'), 2) << "the text keeps its carriage returns";
    EXPECT_FALSE(reminder.contains('\n'));

    // Three lines, each within the label's width, and three lines' height.
    const QFontMetrics metrics = dialog->Label5->fontMetrics();
    // Measured with the label's own font and inner area, so a font or layout change that would cut
    // the reminder off fails here.
    const QRect box = dialog->Label5->contentsRect();
    const QStringList lines = reminder.split('\r');
    ASSERT_EQ(lines.size(), 3);
    for (const QString& line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line), box.width())
            << "does not fit on one line: \"" << line.toStdString() << "\"";
    EXPECT_LE(3 * metrics.lineSpacing(), box.height()) << "line spacing " << metrics.lineSpacing();
    // Qt breaks lines at '\n', so the carriage returns are replaced for this measurement only.
    // With word wrap on, a line that is too wide would add a fourth line and push the height
    // beyond the box.
    const QRect painted =
        metrics.boundingRect(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                             QString(reminder).replace('\r', '\n'));
    EXPECT_LE(painted.height(), box.height()) << "wrapped into more than three lines";
    EXPECT_LE(painted.width(), box.width());

    // Enter presses the default button: Cancel.
    const Bytes before = WriteMission(st);
    // The spy shows that Enter went through the Cancel button and did not close the dialog in some
    // other way.
    QSignalSpy cancel(dialog->Command2, &QPushButton::clicked);
    QTest::keyClick(dialog, Qt::Key_Return);
    EXPECT_EQ(cancel.count(), 1);
    FlushDeletes();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_FALSE(st.SwapMode);
    EXPECT_TRUE(SameBytes(WriteMission(st), before));
}

// ---- Closing the Ships & Objects window during a swap, with the real main window ----

using SwapFromMainWindow = testing::MainWindowFixture;

TEST_F(SwapFromMainWindow, ClosingTheWindowCancelsTheSwapAndItOpensAgainNormally) {
    ASSERT_NO_FATAL_FAILURE(OpenFile("m.XWI", 4, 2));
    ASSERT_FALSE(st.ModifiedFlag);
    const Bytes before = WriteMission(st);
    QPointer<group_form> form = OpenGroups();
    ASSERT_FALSE(form.isNull());
    // Held so that the test can see the companion ship dialog go away together with the form.
    QPointer<ship_dialog> ships = form->ShipDialog();
    ClickRow(form->List1, 1);
    form->IDM_SWAP->trigger();
    QPointer<swap_dialog> dialog = form->SwapDialog();
    ASSERT_FALSE(dialog.isNull());
    EXPECT_FALSE(w->isEnabled()) << "the main window is locked during the swap";
    // A partner is chosen so that the closing form has a complete pair to discard: the swap could
    // have gone through, yet must not.
    ClickRow(form->List1, 3);
    ASSERT_TRUE(dialog->Label2->text().startsWith("ShipGroup 4 - "));

    // The form is closed, not the swap dialog. It has to end the swap on its way out, or the main
    // window would stay disabled with no dialog left to release it.
    form->close();
    FlushDeletes();
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(dialog.isNull());
    EXPECT_TRUE(ships.isNull());
    // The owner must have let go of the closed form, so that the next OpenGroups makes a new one.
    EXPECT_EQ(groups->form(), nullptr);
    EXPECT_TRUE(w->isEnabled()) << "the main window is left usable";
    EXPECT_TRUE(w->IDM_GROUPS->isEnabled());
    EXPECT_FALSE(st.SwapMode);
    EXPECT_FALSE(st.ModifiedFlag);
    EXPECT_TRUE(SameBytes(WriteMission(st), before));
    EXPECT_EQ(platform.hourglass_depth, 0);

    // Ships & Objects again: a new window, and a new swap that goes through.
    form = OpenGroups();
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->List1->isEnabled());
    EXPECT_TRUE(form->List2->isEnabled());
    EXPECT_TRUE(form->Button1->isEnabled());
    EXPECT_TRUE(form->IDM_E->isEnabled());
    EXPECT_TRUE(form->ShipDialog()->isEnabled());
    // The second swap runs from row 2 to row 0, that is from group 3 to group 1, a different pair
    // from the cancelled one.
    ClickRow(form->List1, 2);
    ASSERT_TRUE(form->IDM_SWAP->isEnabled());
    form->IDM_SWAP->trigger();
    dialog = form->SwapDialog();
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(dialog->Label1->text().startsWith("ShipGroup 3 - "));
    EXPECT_EQ(dialog->Label2->text(), "?");
    EXPECT_FALSE(w->isEnabled());
    ClickRow(form->List1, 0);
    QTest::mouseClick(dialog->Command1, Qt::LeftButton);
    FlushDeletes();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_TRUE(w->isEnabled());
    EXPECT_FALSE(st.SwapMode);
    EXPECT_TRUE(st.ModifiedFlag);
    // `before` dates from before the cancelled swap. Matching it with only groups 1 and 3
    // exchanged proves that the first attempt, on groups 2 and 4, left no trace in the bytes.
    EXPECT_TRUE(
        SameBytes(WriteMission(st), Exchanged(before, ShipAt(1), ShipAt(3), ShipGroup::kSize)));
}

} // namespace
} // namespace velnok
