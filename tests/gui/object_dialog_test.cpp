/*
 * Compares what the object dialog shows with what is stored, in both directions. ShowGroup fills
 * the controls from the state, a test changes some of them, PressOk writes them back, and Group
 * reads the result; one test goes on to the bytes of the saved mission. ShowGroup counts from 0,
 * while Group and st.ObjectGroups count from 1, so ShowGroup(1) and Group(2) mean the same group.
 * Values the controls could not produce are put into the state before ShowGroup, because that is
 * when the dialog reads them.
 */
#include "editors/object_dialog.h"

#include "groups/group_form.h"
#include "mission/app_state.h"
#include "mission/records.h"
#include "mission/xwi_file.h"
#include "support/group_dialog_fixture.h"
#include "support/mission_fixtures.h"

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

using testing::FullObject;

// The field starts zeroed, so no leftover bytes behind the text can upset a comparison of whole
// groups.
Name16 Field(const char* text) {
    Name16 field{};
    SetFieldText(field, text);
    return field;
}

class ObjectDialogTest : public testing::GroupDialogFixture<testing::ObjectDialogSide> {};

// ---- Showing a group ----

TEST_F(ObjectDialogTest, ANewGroupShowsAMineOneAtTheCentre) {
    // Before a group is shown, the label still has its own name as text. The empty text checked
    // further down is therefore the work of ShowGroup.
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

    PressOk();
    // The label must hold a text here, or its being empty after the next ShowGroup would prove
    // nothing.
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
    // The whole part is 0 here, so a text put together from whole part and hundredths would easily
    // lose the minus sign.
    EXPECT_EQ(dialog->Text4->text(), "-0.50");
    EXPECT_EQ(dialog->Text5->text(), "299.99");
    EXPECT_EQ(dialog->Label9->text(), "");
    // Counted from 1, unlike the index given to ShowGroup.
    EXPECT_EQ(dialog->ShownGroup(), 2);
}

// ---- A successful OK ----

// Confirmed as shown, a group keeps its fields and its orientation; the cargo is rewritten.
TEST_F(ObjectDialogTest, ConfirmedAsShownAGroupKeepsItsFieldsButNotItsCargo) {
    ShowGroup(1);
    PressOk();
    // The expected group is the full one with only the rewritten fields replaced. Comparing all of
    // it also catches a field that OK should have left alone.
    ObjectGroup kept = FullObject();
    kept.designation = Field("Minefield");
    kept.cargo = {};
    kept.special_cargo = {};
    EXPECT_EQ(Group(2), kept);
}

// Yaw, pitch and roll have no control in the window; editing another field must not turn the
// object, in memory or in the file. A new group still starts at 0, 64, 0.
TEST_F(ObjectDialogTest, OkKeepsTheOrientationInTheSavedBytes) {
    ObjectGroup& turned = st.ObjectGroups[3];
    // Three different values, so that words stored in the wrong order would show.
    turned.word_40 = 10;
    turned.word_42 = 20;
    turned.word_44 = 30;
    ShowGroup(2);
    dialog->Text2->setText("5");
    PressOk();
    ASSERT_EQ(dialog->Label9->text(), "Updated !");
    ASSERT_EQ(Group(3).object_count, 5);

    const testing::Bytes bytes = WriteMission(st);
    // Object records follow the header and all ship records, so the third one starts two object
    // records further on.
    const std::size_t third =
        MissionHeader::kSize + ShipGroup::kSize * st.ShipCount + ObjectGroup::kSize * 2;
    // Six bytes from 0x40 hold the three words, low byte first: 10 is saved as 10, 0.
    const testing::Bytes orientation(bytes.begin() + third + 0x40, bytes.begin() + third + 0x46);
    EXPECT_EQ(orientation, (testing::Bytes{10, 0, 20, 0, 30, 0}));
    // Two records back is group 1, which this test never touched, so it still has the values of a
    // new group.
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
        // None of the cases stores 40, so each pass has to change the type to succeed.
        st.ObjectGroups[1].object_type = 40; // Gray Crescent
        ShowGroup(0);
        dialog->Combo1->setCurrentIndex(c.entry);
        PressOk();
        EXPECT_EQ(Group(1).object_type, c.stored);
        EXPECT_EQ(form->List2->item(0)->text(), QString("Obj1\t") + c.text);
        // Showing the group again tests the way back: 49 less 18 is entry 31.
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
    // The two lowest bits are the index and bit 2, worth 4, is the check box. So -1, with all bits
    // set, shows 3 and checked and is stored as 7, while 0x7ff3 ends in 011 and shows 3 unchecked.
    // Picking 3 with the box checked gives 3 + 4 = 7.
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
        // With -1 the controls stay untouched, and OK stores just what they showed.
        if (c.pick_index >= 0) {
            dialog->Combo3->setCurrentIndex(c.pick_index);
            dialog->Check1->setChecked(c.pick_checked);
        }
        PressOk();
        EXPECT_EQ(Group(1).layout, c.expected);
    }
}

TEST_F(ObjectDialogTest, EveryTypedDigitFromOneToNineIsAQuantity) {
    for (char digit = '1'; digit <= '9'; ++digit) {
        SCOPED_TRACE(digit);
        ShowGroup(0);
        // ShowGroup has put the stored quantity into the box; typed behind it, the digit would
        // make a number of two digits.
        dialog->Text2->clear();
        QTest::keyClick(dialog->Text2, digit);
        EXPECT_EQ(dialog->Text2->text(), QString(QChar(digit)));
        PressOk();
        EXPECT_EQ(Group(1).object_count, digit - '0');
        EXPECT_EQ(dialog->Label9->text(), "Updated !");
    }
    // A refused character beeps, as the test of the Enter key shows, so silence means that every
    // digit was accepted.
    EXPECT_EQ(platform.beeps, 0);
}

TEST_F(ObjectDialogTest, CoordinatesStoreInHundredthsAndShowBack) {
    struct Case {
        const char* typed;
        int stored;
        const char* shown;
    };
    // Halves are rounded away from zero for both signs. As a double, 1.005 lies slightly below its
    // written value, so multiplying by 100 and rounding would give 100 and not 101. Of "12abc" the
    // leading number counts.
    const Case cases[] = {
        {"299.99", 29999, "299.99"}, {"-299.99", -29999, "-299.99"}, {"12.5", 1250, "12.50"},
        {"1.005", 101, "1.01"},      {"-1.005", -101, "-1.01"},      {"12abc", 1200, "12.00"},
    };
    for (const Case& c : cases) {
        for (int axis = 0; axis < 3; ++axis) {
            SCOPED_TRACE(std::string(c.typed) + " in box " + std::to_string(axis));
            ShowGroup(0);
            QLineEdit* boxes[] = {dialog->Text3, dialog->Text4, dialog->Text5};
            // The boxes still show the values of the last pass. With the other two at 0, a number
            // stored in the wrong field is noticed.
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
    // The first entry stands for 18, so 17 lies just below the list.
    const std::pair<int, int> cases[] = {{60, 7}, {17, -1}};
    for (const auto& [type, side] : cases) {
        SCOPED_TRACE(type);
        st.ObjectGroups[2] = FullObject();
        st.ObjectGroups[2].object_type = static_cast<std::int16_t>(type);
        st.ObjectGroups[2].side = static_cast<std::int16_t>(side);
        ShowGroup(1);
        // No entry is selected. Adding eighteen to this index would store 17 in place of 60, so OK
        // has to leave the field alone.
        EXPECT_EQ(dialog->Combo1->currentIndex(), -1);
        EXPECT_EQ(dialog->Combo2->currentIndex(), -1);
        const int beeps = platform.beeps;
        PressOk();
        EXPECT_EQ(platform.beeps, beeps);
        EXPECT_EQ(dialog->Label9->text(), "Updated !");
        EXPECT_EQ(Group(2).object_type, type);
        EXPECT_EQ(Group(2).side, side);
        EXPECT_EQ(Group(2).object_count, 4); // the rest was stored as usual
        EXPECT_EQ(Group(2).word_42, -9);
    }
}

// ---- Keys ----

TEST_F(ObjectDialogTest, EnterIsARefusedCharacterAndStoresNothing) {
    ShowGroup(1);
    // A default button would be pressed by Enter from any text box, and the group would be stored.
    EXPECT_FALSE(dialog->Button1->isDefault());
    EXPECT_FALSE(dialog->Button2->isDefault());
    // Key_Return is the main key and Key_Enter the one on the number pad; Qt reports them
    // separately.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        // Different from the stored name, so an OK set off by the key would show in Group(2).
        dialog->Text1->setText("Changed");
        dialog->Text1->setFocus();
        const int beeps = platform.beeps;
        QTest::keyClick(dialog->Text1, key);
        EXPECT_EQ(platform.beeps, beeps + 1) << key;
        EXPECT_EQ(dialog->Text1->text(), "Changed") << key;
        EXPECT_EQ(Group(2), FullObject()) << key;
        EXPECT_EQ(dialog->Label9->text(), "") << key;
        EXPECT_TRUE(dialog->isVisible()) << key;
    }
}

} // namespace
} // namespace velnok
