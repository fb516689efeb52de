/*
 * Drives the object dialog through its real controls and checks what reaches the mission. A
 * typical test shows a group with ShowGroup(), changes controls and presses OK, then reads the
 * stored record, the list row, the status label and the platform's beep count. List rows count
 * from 0 and groups from 1, so row 2 is group 3. OK stores the name, cargo and layout first, then
 * checks and stores the other fields in order, stopping at the first refusal. Closed windows are
 * deleted later, so posted deletions must run before their absence can be tested.
 */
#include "editors/object_dialog.h"

#include "groups/group_form.h"
#include "mission/app_state.h"
#include "mission/records.h"
#include "mission/xwi_file.h"
#include "shell/context_help.h"
#include "shell/twips.h"
#include "support/mission_fixtures.h"
#include "support/refused_mark.h"
#include "support/scripted_window_platform.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace velnok {
namespace {

using testing::ScriptedWindowPlatform;

// A group with every field away from what a new group holds, valid for OK as it stands.
ObjectGroup FullObject() {
    ObjectGroup o{};
    SetFieldText(o.designation, "Minefield");
    // "Minefield" ends at index 8 and its NUL is at 9, so this byte is invisible as text but
    // counts when whole records are compared.
    o.designation[12] = 'X'; // left behind after the NUL by an older name
    SetFieldText(o.cargo, "Junk");
    SetFieldText(o.special_cargo, "Spares");
    o.word_30 = 0x1234;
    // Types are stored 18 above their place in the list, so 26 is entry 8.
    o.object_type = 26; // Asteroid 1
    o.side = 2;         // Imperial
    // The low two bits hold the layout and the next bit the check box: 2 + 4 = 6.
    o.layout = 6;       // Broadside, Must be Destroyed
    o.object_count = 4;
    // Coordinates are in hundredths, so this is shown as 47.11 and the next as -0.50.
    o.x = 4711;
    o.y = -50;
    o.z = 29999;
    // The three orientation words differ from a new group's 0, 64, 0, so a reset to those defaults
    // would be noticed.
    o.word_40 = 7;
    o.word_42 = -9;
    o.word_44 = 300;
    return o;
}

Name16 Field(const char* text) {
    // Starts from all zeros, because fields are compared with their full 16 bytes, including those
    // after the NUL.
    Name16 field{};
    SetFieldText(field, text);
    return field;
}

class ObjectDialogTest : public ::testing::Test {
protected:
    // The window is built on this state and on the platform below, so both must outlive it.
    AppState st;
    ScriptedWindowPlatform platform;
    // Guarded, since some tests close the window themselves and TearDown() has to notice.
    QPointer<group_form> form;
    // A plain pointer. After the dialog has been closed and deleted it must not be used until
    // ShowGroup() has set it again.
    object_dialog* dialog = nullptr;

    // Three ObjectGroups: 1 and 3 new, 2 FullObject(); one ShipGroup.
    void SetUp() override {
        testing::NewGroupsMission(st, 1, 3);
        st.ObjectGroups[2] = FullObject();
        form = new group_form(st, platform, nullptr);
        form->Load();
        form->show();
        // Fetched before a group has been shown, so a test can look at the untouched dialog.
        dialog = form->ObjectDialog();
    }
    void TearDown() override {
        if (form)
            form->close();
        // Runs the pending deletions now, while the state and the platform that the windows refer
        // to still exist.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // What a double-click on row `row` of the object list does.
    void ShowGroup(int row) {
        // The focus makes the object list the current one, and the row picks the group. Both must
        // be in place before the double-click handler runs, as it is called directly and gets no
        // row.
        form->List2->setFocus();
        form->List2->setCurrentRow(row);
        if (st.CurrentList != 2)
            ADD_FAILURE() << "the object list is not current";
        form->List2_dblclick();
        // Fetched again, because the group window supplies a new dialog if the old one was closed.
        dialog = form->ObjectDialog();
    }

    // OK writes to the group the dialog last showed, which need not be the one selected in the
    // list at that moment.
    void PressOk() { QTest::mouseClick(dialog->Button1, Qt::LeftButton); }

    // Takes the group's number, counted from 1, not its row.
    const ObjectGroup& Group(int n) const { return st.ObjectGroups[n]; }
};

// ---- Showing a group ----

TEST_F(ObjectDialogTest, ANewGroupShowsAMineOneAtTheCentre) {
    // Still the caption from the design. The first refresh, in the next step, is what empties it.
    EXPECT_EQ(dialog->Label9->text(), "Label9");
    ShowGroup(2);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Object Gp3 - Mine 1");
    EXPECT_EQ(dialog->Text1->text(), "");
    EXPECT_EQ(dialog->Text2->text(), "1");
    EXPECT_EQ(dialog->Combo1->currentText(), "Mine 1");
    EXPECT_EQ(dialog->Combo2->currentText(), "Default");
    EXPECT_EQ(dialog->Combo3->currentText(), "Flat");
    EXPECT_FALSE(dialog->Check1->isChecked());
    for (QLineEdit* box : {dialog->Text3, dialog->Text4, dialog->Text5})
        EXPECT_EQ(box->text(), "0.00") << box->objectName().toStdString();
    EXPECT_EQ(dialog->Label9->text(), "");

    // Puts a text into the status line, so that the next refresh has something to clear.
    PressOk();
    ASSERT_EQ(dialog->Label9->text(), "Updated !");
    ShowGroup(2);
    EXPECT_EQ(dialog->Label9->text(), ""); // every refresh empties the status line
}

TEST_F(ObjectDialogTest, AnExistingGroupShowsEveryField) {
    ShowGroup(2); // the controls hold another group's values first
    ShowGroup(1);
    EXPECT_EQ(dialog->windowTitle(), "Object Gp2 - Asteroid 1");
    EXPECT_EQ(dialog->Text1->text(), "Minefield");
    EXPECT_EQ(dialog->Text2->text(), "4");
    EXPECT_EQ(dialog->Combo1->currentText(), "Asteroid 1");
    EXPECT_EQ(dialog->Combo2->currentText(), "Imperial");
    EXPECT_EQ(dialog->Combo3->currentText(), "Broadside");
    EXPECT_TRUE(dialog->Check1->isChecked());
    EXPECT_EQ(dialog->Text3->text(), "47.11");
    EXPECT_EQ(dialog->Text4->text(), "-0.50");
    EXPECT_EQ(dialog->Text5->text(), "299.99");
    EXPECT_EQ(dialog->Label9->text(), "");
    EXPECT_EQ(dialog->ShownGroup(), 2);
}

// ---- A successful OK ----

TEST_F(ObjectDialogTest, OkStoresTheControlsRewritesTheRowAndBringsTheListForward) {
    // A new group with cargo and an orientation of its own. OK must empty the first and keep the
    // second, and zeros would not show the difference.
    ObjectGroup& stored = st.ObjectGroups[3];
    SetFieldText(stored.cargo, "Junk");
    SetFieldText(stored.special_cargo, "Spares");
    stored.word_30 = 0x55;
    stored.word_40 = 1;
    stored.word_42 = 2;
    stored.word_44 = 3;
    ShowGroup(2);
    dialog->Text1->setText("Outpost");
    dialog->Text2->setText("3");
    dialog->Combo1->setCurrentIndex(17); // Gray Ring World
    dialog->Combo2->setCurrentIndex(3);  // Neutral
    dialog->Combo3->setCurrentIndex(1);  // On Edge
    dialog->Check1->setChecked(true);
    // Typed without decimals on purpose: 1, -2 and 3 must be stored as 100, -200 and 300.
    dialog->Text3->setText("1");
    dialog->Text4->setText("-2");
    dialog->Text5->setText("3");
    // Hidden first, so that finding the window visible afterwards proves that OK brought it back.
    form->hide();
    PressOk();

    // Starts from zeros, so both cargo fields are expected to be empty although they held text
    // before.
    ObjectGroup expected{};
    expected.designation = Field("Outpost");
    expected.word_30 = 0x55;
    // Entry 17 plus 18.
    expected.object_type = 35;
    expected.side = 3;
    // On Edge is 1, and Must be Destroyed adds 4.
    expected.layout = 5;
    expected.object_count = 3;
    expected.x = 100;
    expected.y = -200;
    expected.z = 300;
    expected.word_40 = 1; // the orientation is kept
    expected.word_42 = 2;
    expected.word_44 = 3;
    EXPECT_EQ(Group(3), expected);
    EXPECT_EQ(form->List2->item(2)->text(), "Obj3\tGray Ring World");
    // The neighbouring row must be untouched, which shows that the right line was rewritten.
    EXPECT_EQ(form->List2->item(1)->text(), "Obj2\tAsteroid 1");
    EXPECT_EQ(dialog->Label9->text(), "Updated !");
    EXPECT_TRUE(st.ModifiedFlag);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(dialog->isVisible()); // it stays open behind
    EXPECT_EQ(platform.beeps, 0);
    // Back at zero, so the hourglass was taken away as often as it was put up.
    EXPECT_EQ(platform.hourglass_depth, 0);

    // Confirmed as shown, a group keeps its fields and its orientation; the cargo is rewritten.
    ShowGroup(1);
    PressOk();
    ObjectGroup kept = FullObject();
    // Writing the name again clears the byte left behind after the NUL, so the expected name is
    // built from zeros and not copied from FullObject().
    kept.designation = Field("Minefield");
    kept.cargo = {};
    kept.special_cargo = {};
    EXPECT_EQ(Group(2), kept);
}

// Yaw, pitch and roll have no control in the window; editing another field must not turn the
// object, in memory or in the file. A new group still starts at 0, 64, 0.
TEST_F(ObjectDialogTest, OkKeepsTheOrientationInTheSavedBytes) {
    ObjectGroup& turned = st.ObjectGroups[3];
    turned.word_40 = 10;
    turned.word_42 = 20;
    turned.word_44 = 30;
    ShowGroup(2);
    dialog->Text2->setText("5");
    PressOk();
    ASSERT_EQ(dialog->Label9->text(), "Updated !");
    ASSERT_EQ(Group(3).object_count, 5);

    const testing::Bytes bytes = WriteMission(st);
    // Records follow one another without gaps: the header, the ship groups, then two object groups
    // come before the third.
    const std::size_t third =
        MissionHeader::kSize + ShipGroup::kSize * st.ShipCount + ObjectGroup::kSize * 2;
    // Covers three words of two bytes with the low byte first, so 10, 20, 30 read as 10, 0, 20, 0,
    // 30, 0. The end at 0x46 is not included.
    const testing::Bytes orientation(bytes.begin() + third + 0x40, bytes.begin() + third + 0x46);
    EXPECT_EQ(orientation, (testing::Bytes{10, 0, 20, 0, 30, 0}));
    // Going back two records gives the first group, which was never shown or stored in this test
    // and so still has its starting values.
    const std::size_t first = third - ObjectGroup::kSize * 2;
    EXPECT_EQ(testing::GetWord(bytes, first + 0x42), 64) << "a new group's pitch";
}

TEST_F(ObjectDialogTest, ObjectTypesStoreTheirEntryPlusEighteen) {
    struct Case {
        int entry;
        int stored;
        const char* text;
    };
    const Case cases[] = {{31, 49, "Death Star"}, {0, 18, "Mine 1"}, {8, 26, "Asteroid 1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A type that none of the cases uses, so the value found afterwards must have come from
        // this pass.
        st.ObjectGroups[1].object_type = 40; // Gray Crescent
        ShowGroup(0);
        dialog->Combo1->setCurrentIndex(c.entry);
        PressOk();
        EXPECT_EQ(Group(1).object_type, c.stored);
        EXPECT_EQ(form->List2->item(0)->text(), QString("Obj1\t") + c.text);
        // Shows the group again to test the way back: the stored code minus 18 must select the
        // same entry.
        ShowGroup(0);
        EXPECT_EQ(dialog->Combo1->currentText(), c.text);
        EXPECT_EQ(dialog->windowTitle(), QString("Object Gp1 - ") + c.text);
    }
}

TEST_F(ObjectDialogTest, LayoutKeepsTwoBitsAndMustBeDestroyed) {
    struct Case {
        int stored;
        int shown_index;
        bool shown_checked;
        int pick_index; // -1: as shown
        bool pick_checked;
        int expected;
    };
    // The list shows the value's low two bits and the box its next bit. 12 is binary 1100, so
    // entry 0 with the box checked, and it is stored as 4. In -1 all bits are set, giving 3 and
    // checked, stored as 7. 0x7ff3 ends in 0011, giving 3 and unchecked.
    const Case cases[] = {
        {0, 0, false, 3, true, 7},  // Scattered, Must be Destroyed
        {12, 0, true, -1, true, 4}, // bit 3 is dropped
        {-1, 3, true, -1, true, 7}, {0x7ff3, 3, false, -1, false, 3}, {6, 2, true, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        st.ObjectGroups[1].layout = static_cast<std::int16_t>(c.stored);
        ShowGroup(0);
        EXPECT_EQ(dialog->Combo3->currentIndex(), c.shown_index);
        EXPECT_EQ(dialog->Check1->isChecked(), c.shown_checked);
        if (c.pick_index >= 0) {
            dialog->Combo3->setCurrentIndex(c.pick_index);
            dialog->Check1->setChecked(c.pick_checked);
        }
        // Higher bits are lost even when nothing was picked, because OK builds the value anew from
        // the two controls.
        PressOk();
        EXPECT_EQ(Group(1).layout, c.expected);
    }
}

TEST_F(ObjectDialogTest, EveryTypedDigitFromOneToNineIsAQuantity) {
    for (char digit = '1'; digit <= '9'; ++digit) {
        SCOPED_TRACE(digit);
        ShowGroup(0);
        // Emptied so that the typed digit is the whole text and not added to the old quantity.
        dialog->Text2->clear();
        // A real key press passes the box's key filter, which setText() would go around.
        QTest::keyClick(dialog->Text2, digit);
        EXPECT_EQ(dialog->Text2->text(), QString(QChar(digit)));
        PressOk();
        EXPECT_EQ(Group(1).object_count, digit - '0');
        EXPECT_EQ(dialog->Label9->text(), "Updated !");
    }
    EXPECT_EQ(platform.beeps, 0);
}

TEST_F(ObjectDialogTest, CoordinatesStoreInHundredthsAndShowBack) {
    struct Case {
        const char* typed;
        int stored;
        const char* shown;
    };
    // Halves round away from zero, and 1.005 is a hard case: as a double it lies slightly below,
    // so times 100 it is 100.49999 and plain rounding would give 100, not 101. "12abc" counts as
    // its leading number, 12.
    const Case cases[] = {
        {"299.99", 29999, "299.99"}, {"-299.99", -29999, "-299.99"}, {"12.5", 1250, "12.50"},
        {"1.005", 101, "1.01"},      {"-1.005", -101, "-1.01"},      {"12abc", 1200, "12.00"},
    };
    for (const Case& c : cases) {
        for (int axis = 0; axis < 3; ++axis) {
            SCOPED_TRACE(std::string(c.typed) + " in box " + std::to_string(axis));
            ShowGroup(0);
            QLineEdit* boxes[] = {dialog->Text3, dialog->Text4, dialog->Text5};
            // Clears the values of the pass before, so a number stored in the wrong axis shows up
            // as a nonzero field.
            for (QLineEdit* box : boxes)
                box->setText("0");
            boxes[axis]->setText(c.typed); // set as a paste would, past the key filter
            PressOk();
            const ObjectGroup& o = Group(1);
            const std::int16_t fields[] = {o.x, o.y, o.z};
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(fields[i], i == axis ? c.stored : 0) << i;
            ShowGroup(0);
            EXPECT_EQ(boxes[axis]->text(), c.shown);
        }
    }
}

TEST_F(ObjectDialogTest, StoredCodesOutsideTheListsStayWhenNothingIsPicked) {
    // 60 would be entry 42, past the end of the type list, and 17 would be entry -1, before its
    // start. The sides 7 and -1 have no entry either.
    const std::pair<int, int> cases[] = {{60, 7}, {17, -1}};
    for (const auto& [type, side] : cases) {
        SCOPED_TRACE(type);
        st.ObjectGroups[2] = FullObject();
        st.ObjectGroups[2].object_type = static_cast<std::int16_t>(type);
        st.ObjectGroups[2].side = static_cast<std::int16_t>(side);
        ShowGroup(1);
        EXPECT_EQ(dialog->Combo1->currentIndex(), -1);
        EXPECT_EQ(dialog->Combo2->currentIndex(), -1);
        // The counter runs on through both cases, so the number before OK is compared instead of
        // zero.
        const int beeps = platform.beeps;
        // An empty selection here means that nothing was picked. It must pass the checks and leave
        // the stored code, unlike the separator, which is refused.
        PressOk();
        EXPECT_EQ(platform.beeps, beeps);
        EXPECT_EQ(dialog->Label9->text(), "Updated !");
        EXPECT_EQ(Group(2).object_type, type);
        EXPECT_EQ(Group(2).side, side);
        EXPECT_EQ(Group(2).object_count, 4); // the rest was stored as usual
        EXPECT_EQ(Group(2).word_42, -9);
    }
}

// ---- Checks ----

struct Failure {
    const char* what;
    // Spoils one control of a dialog that is otherwise valid, so the refusal can have just one
    // cause.
    std::function<void(object_dialog&)> spoil;
    // A function and not a pointer, because the table is built before the loop shows the dialog
    // that is tested.
    std::function<QWidget*(object_dialog&)> control;
    int stage; // how many of type+side, Qty, X, Y were stored before the check failed
};

TEST_F(ObjectDialogTest, AFailedCheckFocusesTheControlBeepsAndLeavesTheLaterFields) {
    const auto type = [](object_dialog& d) -> QWidget* { return d.Combo1; };
    const auto qty = [](object_dialog& d) -> QWidget* { return d.Text2; };
    const auto x = [](object_dialog& d) -> QWidget* { return d.Text3; };
    const auto y = [](object_dialog& d) -> QWidget* { return d.Text4; };
    const auto z = [](object_dialog& d) -> QWidget* { return d.Text5; };
    // The stages follow the order of the checks. "Y 300" has stage 3: type with side, quantity and
    // X have been stored, while Y and Z keep their old values.
    const std::vector<Failure> failures = {
        {"separator", [](auto& d) { d.Combo1->setCurrentIndex(7); }, type, 0},
        {"Qty 0", [](auto& d) { d.Text2->setText("0"); }, qty, 1},
        {"X 300", [](auto& d) { d.Text3->setText("300"); }, x, 2},
        {"X -300.01", [](auto& d) { d.Text3->setText("-300.01"); }, x, 2},
        {"Y 300", [](auto& d) { d.Text4->setText("300"); }, y, 3},
        {"Y -300.01", [](auto& d) { d.Text4->setText("-300.01"); }, y, 3},
        {"Z 300", [](auto& d) { d.Text5->setText("300"); }, z, 4},
        {"Z -300.01", [](auto& d) { d.Text5->setText("-300.01"); }, z, 4},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.what);
        // Restored for each case, since the failed OK of the case before has already stored some
        // fields.
        st.ObjectGroups[2] = FullObject();
        const ObjectGroup old = Group(2);
        ShowGroup(1);
        // The spaces around the name must be gone from the stored field.
        dialog->Text1->setText("  Blue Mines  ");
        dialog->Combo3->setCurrentIndex(3);
        dialog->Check1->setChecked(false);
        dialog->Combo1->setCurrentIndex(31);
        dialog->Combo2->setCurrentIndex(1);
        dialog->Text2->setText("5");
        dialog->Text3->setText("1");
        dialog->Text4->setText("-2");
        dialog->Text5->setText("3");
        // Runs after the valid values are set, or they would overwrite the bad one.
        f.spoil(*dialog);
        st.ModifiedFlag = false;
        const int beeps = platform.beeps;
        const QString status = dialog->Label9->text();
        PressOk();

        EXPECT_EQ(platform.beeps, beeps + 1);
        // Asks the dialog for its own focus widget, which does not require the window to be
        // active.
        EXPECT_EQ(dialog->focusWidget(), f.control(*dialog));
        EXPECT_TRUE(testing::FramedRed(*dialog, *f.control(*dialog)));
        // The three coordinates share one hint, so all stages from 2 up give the same text.
        const char* takes = f.stage == 0   ? "Any type but \"---\""
                            : f.stage == 1 ? "Any number but 0"
                                           : "A number from -299.99 to 299.99";
        EXPECT_EQ(f.control(*dialog)->toolTip().toStdString(), takes);
        EXPECT_TRUE(platform.messages.empty());
        const ObjectGroup& now = Group(2);
        // Name, cargo and layout are written ahead of the first check, so they change even at
        // stage 0.
        EXPECT_EQ(now.designation, Field("Blue Mines"));
        EXPECT_EQ(now.cargo, Name16{});
        EXPECT_EQ(now.special_cargo, Name16{});
        EXPECT_EQ(now.layout, 3);
        // A field is new if its check was passed. At stage 1 the type is 31 + 18 = 49, while the
        // refused quantity is still 4.
        EXPECT_EQ(now.object_type, f.stage >= 1 ? 49 : old.object_type);
        EXPECT_EQ(now.side, f.stage >= 1 ? 1 : old.side);
        EXPECT_EQ(now.object_count, f.stage >= 2 ? 5 : old.object_count);
        EXPECT_EQ(now.x, f.stage >= 3 ? 100 : old.x);
        EXPECT_EQ(now.y, f.stage >= 4 ? -200 : old.y);
        // Z is checked last, and all cases fail at Z or earlier, so it is never stored here.
        EXPECT_EQ(now.z, old.z);
        EXPECT_EQ(now.word_30, old.word_30);
        EXPECT_EQ(now.word_40, old.word_40);
        EXPECT_EQ(now.word_42, old.word_42);
        EXPECT_EQ(now.word_44, old.word_44);
        // The row, the status line and the modified flag are set after the last check, so a
        // refusal leaves them as they were.
        EXPECT_EQ(form->List2->item(1)->text(), "Obj2\tAsteroid 1");
        EXPECT_EQ(dialog->Label9->text(), status);
        EXPECT_FALSE(st.ModifiedFlag);
        EXPECT_EQ(platform.hourglass_depth, 0);
    }
}

// A list refused by OK keeps its red frame until another entry is picked or the window is
// refilled.
TEST_F(ObjectDialogTest, TheRefusedMarkOfAListGoesWhenAnotherEntryIsPickedOrOnRefill) {
    // The functions capture the fixture and not the dialog, so they use whichever dialog
    // ShowGroup() fetched last.
    const std::pair<const char*, std::function<void()>> ends[] = {
        {"picked", [this] { QTest::keyClick(dialog->Combo1, Qt::Key_Down); }},
        {"refilled", [this] { dialog->Form_Activate(); }},
        {"another group shown", [this] { ShowGroup(0); }},
    };
    for (const auto& [what, end] : ends) {
        SCOPED_TRACE(what);
        ShowGroup(1);
        QApplication::setActiveWindow(dialog);
        dialog->Combo1->setCurrentIndex(7); // "---"
        PressOk();
        // The frame has to be there first, otherwise its absence below would prove nothing.
        ASSERT_TRUE(testing::FramedRed(*dialog, *dialog->Combo1));
        EXPECT_EQ(dialog->Label9->text(), "");
        end();
        EXPECT_FALSE(testing::FramedRed(*dialog, *dialog->Combo1));
        EXPECT_EQ(dialog->Combo1->toolTip(), "");
    }
}

// ---- Keys, Cancel and the group written to ----

TEST_F(ObjectDialogTest, EnterIsARefusedCharacterAndEscAndCancelStoreNothing) {
    ShowGroup(1);
    // With no default button, Enter in a text box cannot press OK or Cancel and arrives as an
    // ordinary character.
    EXPECT_FALSE(dialog->Button1->isDefault());
    EXPECT_FALSE(dialog->Button2->isDefault());
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        dialog->Text1->setText("Changed");
        dialog->Text1->setFocus();
        const int beeps = platform.beeps;
        QTest::keyClick(dialog->Text1, key);
        EXPECT_EQ(platform.beeps, beeps + 1) << key;
        EXPECT_EQ(dialog->Text1->text(), "Changed") << key;
        // Compares the whole record, including the byte after the name's NUL, so even a store of
        // unchanged values would be noticed.
        EXPECT_EQ(Group(2), FullObject()) << key;
        EXPECT_EQ(dialog->Label9->text(), "") << key;
        EXPECT_TRUE(dialog->isVisible()) << key;
    }

    const std::pair<const char*, std::function<void()>> cancels[] = {
        {"Esc", [this] { QTest::keyClick(dialog->Text1, Qt::Key_Escape); }},
        {"Cancel", [this] { QTest::mouseClick(dialog->Button2, Qt::LeftButton); }},
    };
    for (const auto& [what, cancel] : cancels) {
        SCOPED_TRACE(what);
        ShowGroup(1);
        dialog->Text1->setText("Changed");
        // OK would refuse this quantity with a beep, so the unchanged beep count below shows that
        // cancelling runs no checks.
        dialog->Text2->setText("0");
        dialog->Text1->setFocus();
        // Hidden so that cancelling has to bring the group window back; the dialog itself stays
        // open.
        form->hide();
        const int beeps = platform.beeps;
        cancel();
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(Group(2), FullObject());
        EXPECT_FALSE(st.ModifiedFlag);
        EXPECT_EQ(platform.beeps, beeps);
        EXPECT_EQ(dialog->Label9->text(), "");
    }
}

TEST_F(ObjectDialogTest, OkWritesIntoTheGroupItShowedNotTheOneSelectedSince) {
    ShowGroup(0);
    dialog->Text1->setText("Kept");
    form->SelectShipList(); // the ship list was used: activation refreshes nothing
    // Confirms that the ship list is current, which is the condition under which activation must
    // leave the dialog alone.
    ASSERT_EQ(st.CurrentList, 1);
    st.SelectedObject = 1;
    // Called directly, as if the window came to the front. A refresh here would wipe the typed
    // name and move the dialog to another group.
    dialog->Form_Activate();
    EXPECT_EQ(dialog->ShownGroup(), 1);
    EXPECT_EQ(dialog->Text1->text(), "Kept");
    EXPECT_EQ(dialog->windowTitle(), "Object Gp1 - Mine 1");
    PressOk();
    EXPECT_EQ(FieldText(Group(1).designation), "Kept");
    EXPECT_EQ(Group(2), FullObject());
    EXPECT_EQ(form->List2->item(0)->text(), "Obj1\tMine 1");
    EXPECT_EQ(form->List2->item(1)->text(), "Obj2\tAsteroid 1");
}

// ---- Lifecycle ----

TEST_F(ObjectDialogTest, ClosedOnItsOwnItIsLoadedAfreshAndGoesWithTheGroupWindow) {
    ShowGroup(1);
    // The guarded copy tells when the dialog is really gone; the fixture's plain pointer would
    // merely dangle.
    QPointer<object_dialog> first = dialog;
    form->hide();
    dialog->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Closing the dialog deletes it instead of hiding it, so no half-typed values can survive to
    // the next opening.
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(form->isVisible());

    ShowGroup(2);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Object Gp3 - Mine 1");
    // Checks that the new dialog is fully working and writes to the group it shows.
    dialog->Text1->setText("Fresh");
    PressOk();
    EXPECT_EQ(FieldText(Group(3).designation), "Fresh");
    EXPECT_EQ(dialog->Label9->text(), "Updated !");

    QPointer<object_dialog> second = dialog;
    // The dialog is still open here and must be deleted along with the group window.
    form->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(second.isNull());
}

// ---- Window ----

TEST_F(ObjectDialogTest, ControlsCarryTheirHelpContextsAndTheWindowCannotGrow) {
    // The three coordinate boxes share one context with the frame, so help is the same anywhere
    // among the coordinates.
    const std::pair<QObject*, int> contexts[] = {
        {dialog, 500},         {dialog->Text1, 501},  {dialog->Text2, 502},
        {dialog->Combo1, 503}, {dialog->Combo3, 504}, {dialog->Combo2, 505},
        {dialog->Check1, 506}, {dialog->Text3, 507},  {dialog->Text4, 507},
        {dialog->Text5, 507},  {dialog->Frame1, 507}, {dialog->IDM_HELP, 520},
    };
    for (const auto& [object, context] : contexts)
        EXPECT_EQ(HelpContextOf(object), context) << object->objectName().toStdString();
    // The menu command opens the help contents, whereas F1 below passes the context of the focused
    // control.
    dialog->IDM_HELP->trigger();
    ASSERT_EQ(platform.help.size(), 1u);
    EXPECT_EQ(platform.help[0].command, HelpCommand::Contents);

    ShowGroup(1);
    QApplication::setActiveWindow(dialog);
    dialog->Text4->setFocus();
    QTest::keyClick(dialog->Text4, Qt::Key_F1);
    ASSERT_EQ(platform.help.size(), 2u);
    EXPECT_EQ(platform.help[1].data, 507);

    const QSize loaded = dialog->size();
    EXPECT_EQ(loaded, TwipSize(4680, 3315)); // its design size
    dialog->resize(loaded + QSize(60, 40));
    // The size at loading is also the maximum, so a larger request is cut back to it, while the
    // smaller one below is accepted.
    EXPECT_EQ(dialog->size(), loaded);
    dialog->resize(loaded - QSize(60, 40));
    EXPECT_EQ(dialog->size(), loaded - QSize(60, 40));
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMaximizeButtonHint);
}

} // namespace
} // namespace velnok
