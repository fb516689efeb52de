/*
 * Drives the ship group dialog as a user would: a test plants a stored group, shows it, changes
 * boxes or lists, presses OK or Cancel, and reads back either the stored record or the refilled
 * dialog. Many tests make the full round trip, so that reading and writing are held to the same
 * conversion. The mission state, the group form behind the dialog and the scripted platform with
 * its beep count come from the fixture and are shared within a test. A group therefore has to be
 * changed in the state before it is shown, and loops over cases fill the dialog afresh for each
 * one.
 */
#include "editors/ship_dialog.h"

#include "groups/group_form.h"
#include "mission/app_state.h"
#include "mission/records.h"
#include "mission/xwi_file.h"
#include "shell/twips.h"
#include "support/group_dialog_fixture.h"
#include "support/mission_fixtures.h"
#include "support/refused_mark.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace velnok {
namespace {

using testing::FullGroup;

// Two ways of counting meet in these tests. ShowGroup takes a row that starts at 0, while Group
// and st.ShipGroups start at 1, so ShowGroup(2) belongs with Group(3) and the caption "Ship Gp3".
class ShipDialogTest : public testing::GroupDialogFixture<testing::ShipDialogSide> {};

// ---- Showing a group ----

TEST_F(ShipDialogTest, ShowsEveryFieldOfTheGroup) {
    // Targets are stored counting from 0, so 2 means group 3, the one shown below.
    st.ShipGroups[1].primary_target = 2; // groups 1 and 3 itself target group 3
    ShowGroup(2);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Ship Gp3 - T/I Tartan");
    EXPECT_EQ(dialog->Text1->text(), "4");
    EXPECT_EQ(dialog->Text2->text(), "2");
    EXPECT_EQ(dialog->Combo1->currentText(), "T/I");
    EXPECT_EQ(dialog->text3->text(), "Tartan");
    EXPECT_EQ(dialog->Text4->text(), "Bacta Tanks");
    EXPECT_EQ(dialog->Text5->text(), "Rebel Spies");
    EXPECT_EQ(dialog->Text6->text(), "3");
    EXPECT_EQ(dialog->Text7->text(), "20");
    EXPECT_EQ(dialog->Text8->text(), "06");
    EXPECT_EQ(dialog->Label8->text(), "Arrives after ship\r\ngroup  ->\r\nmeets condition");
    EXPECT_EQ(dialog->Text9->text(), "2");
    EXPECT_EQ(dialog->Combo2->currentText(), "Engaged by Enemy");
    EXPECT_EQ(dialog->Text10->text(), "4");
    EXPECT_TRUE(dialog->Check1->isChecked());
    EXPECT_FALSE(dialog->Check2->isChecked());
    // One entry for each waypoint row: the loop below runs to kWaypoints, so a larger count needs
    // more entries here or it reads past the end. The values cover both ends of the range and
    // negative fractions, where "-0.50" must keep its sign although its whole part is zero.
    const char* x[] = {"-299.99", "12.50", "-0.50", "0.00", "47.11", "299.99", "1.00"};
    const char* z[] = {"0.00", "0.00", "0.12", "-0.12", "0.00", "0.00", "0.01"};
    for (int r = 0; r < ShipGroup::kWaypoints; ++r) {
        EXPECT_EQ(dialog->Text11[r]->text(), x[r]) << r;
        EXPECT_EQ(dialog->Text13[r]->text(), z[r]) << r;
        EXPECT_EQ(dialog->Check3[r]->isChecked(), Group(3).waypoint_used[r] != 0) << r;
    }
    EXPECT_EQ(dialog->Text12[2]->text(), "-3.00");
    EXPECT_EQ(dialog->Text17->text(), "0");
    EXPECT_EQ(dialog->Text16->text(), "5");
    EXPECT_EQ(dialog->Combo5->currentText(), "Attack Freighters");
    EXPECT_EQ(dialog->Text14->text(), "1");
    EXPECT_EQ(dialog->Text15->text(), "3");
    EXPECT_EQ(dialog->Combo6->currentText(), "Special Identified");
    EXPECT_EQ(dialog->Combo7->currentText(), "Echelon Right");
    EXPECT_EQ(dialog->Combo3->currentText(), "Imperial");
    EXPECT_EQ(dialog->Combo9->currentText(), "Ace");
    EXPECT_EQ(dialog->Combo4->currentText(), "Half Shields");
    EXPECT_EQ(dialog->Combo8->currentText(), "Gold");
    EXPECT_EQ(dialog->Label15->text(), "This Ship Group is Pri/Sec target of Groups:   1  3");
}

// The caption names the group as the lists do, whether the window is refilled or only renamed
// while minimized; a type outside the list shows as "?" there too.
TEST_F(ShipDialogTest, CaptionReadsTheSameRefilledOrOnlyRenamed) {
    // Status takes part in choosing the type name, so changing it alone turns "T/I" into "?" while
    // the craft type stays as it was.
    const std::pair<std::int16_t, const char*> cases[] = {{4, "Ship Gp3 - T/I Tartan"},
                                                          {25, "Ship Gp3 - ? Tartan"}};
    for (const auto& [status, caption] : cases) {
        SCOPED_TRACE(caption);
        st.ShipGroups[3].status = status;
        ShowGroup(2);
        EXPECT_EQ(dialog->windowTitle().toStdString(), caption);
        // Emptying the title first proves that SetCaptionFor wrote the text itself, rather than
        // leaving what ShowGroup had set. It takes the group's own number, 3, where ShowGroup took
        // row 2.
        dialog->setWindowTitle(QString());
        dialog->SetCaptionFor(3);
        EXPECT_EQ(dialog->windowTitle().toStdString(), caption);
    }
}

// A code that no list entry stands for leaves its list at index -1. OK has to read that as "not
// chosen" and keep the stored code; writing the index back would put -1 in place of, say, side 9.
TEST_F(ShipDialogTest, OpeningAndConfirmingKeepsTheGroupByteForByte) {
    ShipGroup odd = FullGroup();
    odd.side = 9; // outside every list: no entry is selected ...
    odd.formation = -1;
    odd.objective = 20;
    odd.markings = 3;
    odd.pilot_skill = 7;
    odd.arrival_condition = 12;
    odd.status = 27; // ... and the type and damage lists show nothing either
    odd.special_cargo = {};
    st.ShipGroups[3] = odd;
    ShowGroup(2);
    EXPECT_EQ(dialog->Combo1->currentIndex(), -1);
    EXPECT_EQ(dialog->Combo3->currentIndex(), -1);
    EXPECT_EQ(dialog->Combo4->currentIndex(), -1);
    PressOk();
    EXPECT_EQ(dialog->Label15->text(), "Updated !");
    EXPECT_EQ(Group(3), odd); // picking nothing keeps every stored code
    // OK marks the mission modified even when the group comes out identical.
    EXPECT_TRUE(st.ModifiedFlag);

    // The same round trip for another group, with a zero in player_craft. The expected record is
    // built separately, so it cannot pick up a change that the dialog made.
    st.ShipGroups[2] = FullGroup();
    st.ShipGroups[2].player_craft = 0;
    ShowGroup(1);
    PressOk();
    ShipGroup expected = FullGroup();
    expected.player_craft = 0;
    EXPECT_EQ(Group(2), expected);
}

// However many groups target this one, every number of the status line shows whole.
TEST_F(ShipDialogTest, StatusLineShowsEveryTargetingGroupWhole) {
    // The fixture's form is replaced by one with sixteen groups. Deferred deletions normally wait
    // for the event loop, so they are run here by hand before Open builds the new windows.
    form->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Open(16);
    for (int n = 1; n <= 16; ++n)
        st.ShipGroups[n].secondary_target = 0;
    // Secondary target 0 is group 1, so showing row 0 makes all sixteen groups appear in the line,
    // the shown group itself included.
    ShowGroup(0);
    QString all = "This Ship Group is Pri/Sec target of Groups: ";
    for (int j = 1; j <= 16; ++j)
        all += QString("  %1").arg(j);
    QLabel* line = dialog->Label15;
    EXPECT_EQ(line->text(), all);
    // The text must fit at the font the label has now, and the two checks below make sure that
    // neither the label nor its frame is cut off by what surrounds it.
    EXPECT_LE(QFontMetricsF(line->font()).horizontalAdvance(all), line->contentsRect().width());
    EXPECT_TRUE(dialog->Frame6->contentsRect().contains(line->geometry()));
    EXPECT_TRUE(dialog->Frame6->parentWidget()->rect().contains(dialog->Frame6->geometry()));

    PressOk(); // a short text has the window's own type again
    EXPECT_EQ(line->text(), "Updated !");
    EXPECT_EQ(line->font().pointSizeF(), dialog->font().pointSizeF());
}

// ---- Checks ----

// A key the filter refuses changes nothing, so the mark of the refused value stays.
TEST_F(ShipDialogTest, ARefusedKeyLeavesTheRefusedMark) {
    ShowGroup(2);
    QApplication::setActiveWindow(dialog);
    // setText sends no key events, so the filter has no say here and the value is first judged
    // when OK is pressed.
    dialog->Text1->setText("7");
    PressOk();
    ASSERT_TRUE(testing::FramedRed(*dialog, *dialog->Text1));
    QTest::keyClick(dialog->Text1, Qt::Key_A);
    EXPECT_EQ(dialog->Text1->text(), "7");
    EXPECT_TRUE(testing::FramedRed(*dialog, *dialog->Text1));
}

// OK checks and stores box by box, so a refusal does not undo what came before it. Here 60 seconds
// stops it: the counts, names and special ship are already stored, while the delay and everything
// after it keep their old values.
TEST_F(ShipDialogTest, SecondsAboveFiftyNineStopAfterTheNamesAndTheSpecialShip) {
    ShowGroup(2);
    // A copy taken before OK, needed below to tell the stored fields from the untouched ones.
    const ShipGroup old = Group(3);
    dialog->Text1->setText("5");
    dialog->Text2->setText("3");
    dialog->text3->setText("Blue");
    dialog->Text4->setText("Food");
    dialog->Text5->setText("Plans");
    dialog->Text6->setText("5");
    dialog->Text7->setText("2");
    dialog->Text8->setText("60");
    dialog->Text9->setText("0");
    dialog->Text11[0]->setText("1");
    // The type, like the arrival group, the coordinate and Text17, gets a valid new value that
    // must not reach the record, because OK stops before it.
    dialog->Combo1->setCurrentIndex(0);
    dialog->Text17->setText("1");
    PressOk();

    EXPECT_EQ(dialog->focusWidget(), dialog->Text8);
    const ShipGroup& g = Group(3);
    EXPECT_EQ(g.craft_count, 5);
    EXPECT_EQ(g.wave_count, 3);
    EXPECT_EQ(FieldText(g.designation), "Blue");
    EXPECT_EQ(FieldText(g.cargo), "Food");
    EXPECT_EQ(FieldText(g.special_cargo), "Plans");
    EXPECT_EQ(g.special_craft, 4);
    // Putting the six stored fields back to their old values lets one comparison cover every other
    // member, including those this test never typed into.
    ShipGroup rest = g; // everything from the arrival delay on is as it was
    rest.craft_count = old.craft_count;
    rest.wave_count = old.wave_count;
    rest.designation = old.designation;
    rest.cargo = old.cargo;
    rest.special_cargo = old.special_cargo;
    rest.special_craft = old.special_craft;
    EXPECT_EQ(rest, old);
    // The row still reads "Tartan" although the stored name is already "Blue": an OK that was
    // stopped does not refresh the list.
    EXPECT_EQ(form->List1->item(2)->text(), "Gp3\tT/I Tartan");
}

// The box counts from 1 and the record from 0, so "3" is stored as 2. Where nothing needs a
// special ship, "0" is accepted and stored as 0, which is also the code of ship 1, so it comes
// back as "1". With a special cargo or a "Special" objective, "0" is refused.
TEST_F(ShipDialogTest, SpecialShipIsCheckedOnlyWhenSomethingNeedsIt) {
    struct Case {
        const char* special_cargo;
        int objective;
        const char* special_ship;
        int stored; // -100: refused
        const char* shown_again;
    };
    const Case cases[] = {
        {"", 1, "0", 0, "1"},                                // "Destroyed" names no special ship
        {"", 1, "3", 2, "3"},        {"  ", 1, "0", 0, "1"}, // blanks are no cargo
        {"Plans", 1, "0", -100, ""}, {"", 6, "0", -100, ""}, // "Special Survive"
        {"", 14, "4", 3, "4"},                               // "Special Identified", Qty 4
        {"", 8, "5", -100, ""},                              // more than Qty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.special_cargo) + "/" + std::to_string(c.objective) + "/" +
                     c.special_ship);
        // Each case needs a fresh group, since even a refused OK has already stored the names. The
        // fresh group also brings back the Qty of 4 that the cases count on.
        st.ShipGroups[3] = FullGroup();
        ShowGroup(2);
        dialog->Text5->setText(c.special_cargo);
        dialog->Combo6->setCurrentIndex(c.objective);
        dialog->Text6->setText(c.special_ship);
        PressOk();
        if (c.stored == -100) {
            EXPECT_EQ(dialog->focusWidget(), dialog->Text6);
            // 2 is the value from FullGroup, so the refused number was not stored.
            EXPECT_EQ(Group(3).special_craft, 2);
            continue;
        }
        EXPECT_EQ(Group(3).special_craft, c.stored);
        ShowGroup(2);
        EXPECT_EQ(dialog->Text6->text(), c.shown_again);
    }
}

TEST_F(ShipDialogTest, GroupNumbersAreOneBasedAndLimitedByTheShipCount) {
    // The stored number is the typed one less 1, so "0" becomes -1, meaning no group. As -1 is a
    // valid result, a refusal is marked by -100 instead.
    const std::pair<const char*, int> cases[] = {{"0", -1}, {"1", 0}, {"4", 3}, {"5", -100}};
    for (const auto& [typed, stored] : cases) {
        SCOPED_TRACE(typed);
        st.ShipGroups[3] = FullGroup();
        ShowGroup(2);
        for (QLineEdit* box : {dialog->Text9, dialog->Text10, dialog->Text14, dialog->Text15})
            box->setText(typed);
        PressOk();
        const ShipGroup& g = Group(3);
        if (stored == -100) {
            // All four boxes hold the bad number, so the focus shows that Text9 is the first of
            // them to be checked.
            EXPECT_EQ(dialog->focusWidget(), dialog->Text9);
            EXPECT_EQ(g.arrival_group, 1);
        } else {
            EXPECT_EQ(g.arrival_group, stored);
            EXPECT_EQ(g.mothership, stored);
            EXPECT_EQ(g.primary_target, stored);
            EXPECT_EQ(g.secondary_target, stored);
        }
    }
}

// ---- Conversions, through the boxes ----

TEST_F(ShipDialogTest, ArrivalDelayStoresAndShowsBack) {
    // Whole minutes up to 20 are stored as they are. Other delays are stored as 20 plus the number
    // of six-second steps, rounded down: 20:06 is 20 + 200 + 1 = 221, and 1:03 is 20 + 10 + 0 =
    // 30, which reads back as 1:00. 0:05 would come to 20, the code for twenty minutes, so it has
    // to be stored as 0.
    struct Case {
        const char *minutes, *seconds;
        int stored;
        const char *shown_minutes, *shown_seconds;
    };
    const Case cases[] = {
        {"20", "0", 20, "20", "00"}, {"20", "06", 221, "20", "06"},  {"21", "0", 230, "21", "00"},
        {"1", "03", 30, "1", "00"},  {"99", "59", 1019, "99", "54"}, {"25", "30", 275, "25", "30"},
        {"0", "10", 21, "0", "06"},  {"0", "5", 0, "0", "00"},       {"7", "", 7, "7", "00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.minutes) + ":" + c.seconds);
        ShowGroup(1);
        dialog->Text7->setText(c.minutes);
        dialog->Text8->setText(c.seconds);
        PressOk();
        EXPECT_EQ(Group(2).arrival_delay, c.stored);
        ShowGroup(1);
        EXPECT_EQ(dialog->Text7->text(), c.shown_minutes);
        EXPECT_EQ(dialog->Text8->text(), c.shown_seconds);
    }
}

TEST_F(ShipDialogTest, CoordinatesStoreInHundredthsWithinTheirRange) {
    struct Case {
        const char* typed;
        int stored; // -100000: refused
        const char* shown;
    };
    // The typed number is multiplied by 100 and rounded, so ".125" gives 12.5 and is stored as 13.
    // A lone "-", which the key filter lets through on the way to a negative number, counts as
    // zero.
    const Case cases[] = {
        {"-299.99", -29999, "-299.99"},
        {"299.99", 29999, "299.99"},
        {"300", -100000, ""},
        {"-0.5", -50, "-0.50"},
        {"12.5", 1250, "12.50"},
        {".125", 13, "0.13"},
        {"-", 0, "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A value that no case stores, so a refused entry can be seen to have left the record
        // alone.
        st.ShipGroups[2].waypoint_y[4] = 777;
        ShowGroup(1);
        dialog->Text12[4]->setText(c.typed);
        PressOk();
        if (c.stored == -100000) {
            EXPECT_EQ(dialog->focusWidget(), dialog->Text12[4]);
            EXPECT_EQ(Group(2).waypoint_y[4], 777);
            continue;
        }
        EXPECT_EQ(Group(2).waypoint_y[4], c.stored);
        ShowGroup(1);
        EXPECT_EQ(dialog->Text12[4]->text(), c.shown);
    }
}

// Type and damage share the status field for this craft: damage entry 3 is stored as 10 + 3 = 13
// beside craft type 2, and a stored 12 reads back as entry 2, "Half Missiles".
TEST_F(ShipDialogTest, BWingIsAYWingCodeWithTenAddedToTheStatus) {
    ShowGroup(1);
    dialog->Combo1->setCurrentIndex(17); // B-W
    dialog->Combo4->setCurrentIndex(3);  // No Shields
    PressOk();
    EXPECT_EQ(Group(2).craft_type, 2);
    EXPECT_EQ(Group(2).status, 13);
    ShowGroup(1);
    EXPECT_EQ(dialog->Combo1->currentText(), "B-W");
    EXPECT_EQ(dialog->Combo4->currentText(), "No Shields");

    st.ShipGroups[2].status = 12;
    ShowGroup(1);
    EXPECT_EQ(dialog->Combo1->currentText(), "B-W");
    EXPECT_EQ(dialog->Combo4->currentText(), "Half Missiles");

    // A record can also carry B-W as its own code, 18, with a plain status. It shows the same, but
    // OK rewrites it in the other form, so this group does not stay byte for byte.
    st.ShipGroups[2].craft_type = 18;
    st.ShipGroups[2].status = 3;
    ShowGroup(1);
    EXPECT_EQ(dialog->Combo1->currentText(), "B-W");
    PressOk();
    EXPECT_EQ(Group(2).craft_type, 2);
    EXPECT_EQ(Group(2).status, 13);
}

TEST_F(ShipDialogTest, OrdersShowTheirLowFiveBitsAndStoreTheBareIndex) {
    // 38 is 32 + 6. The low five bits pick entry 6, and OK then stores 6, dropping the higher bit.
    st.ShipGroups[2].orders = 38;
    ShowGroup(1);
    EXPECT_EQ(dialog->Combo5->currentText(), "*Close Escort");
    PressOk();
    EXPECT_EQ(Group(2).orders, 6);
}

// ---- Typing ----

TEST_F(ShipDialogTest, KeyFiltersRefuseWithABeepAndMarkAcceptedKeysModified) {
    ShowGroup(1);
    dialog->Text9->clear();
    QTest::keyClick(dialog->Text9, Qt::Key_A);
    EXPECT_EQ(dialog->Text9->text(), "");
    EXPECT_EQ(platform.beeps, 1);
    // Neither the refused key nor clearing the box from code counts as an edit.
    EXPECT_FALSE(st.ModifiedFlag);
    // The filter judges characters, not ranges: 7 is accepted here although OK would refuse it as
    // a group number.
    QTest::keyClick(dialog->Text9, Qt::Key_7);
    EXPECT_EQ(dialog->Text9->text(), "7");
    EXPECT_TRUE(st.ModifiedFlag);

    dialog->Text11[0]->clear();
    // The first four characters pass and the "x" is refused, which adds one beep to the running
    // count.
    QTest::keyClicks(dialog->Text11[0], "-1.5x");
    EXPECT_EQ(dialog->Text11[0]->text(), "-1.5");
    EXPECT_EQ(platform.beeps, 2);

    const QString e_acute = QString::fromUtf8("\u00e9");
    // The character is handed over as the event's text, because a key code outside ASCII gives
    // keyClick no text to send.
    QTest::sendKeyEvent(QTest::Click, dialog->text3, Qt::Key_Eacute, e_acute, Qt::NoModifier);
    EXPECT_EQ(dialog->text3->text(), "NoName");
    EXPECT_EQ(platform.beeps, 3);
    dialog->Text4->clear();
    QTest::sendKeyEvent(QTest::Click, dialog->Text4, Qt::Key_Eacute, e_acute, Qt::NoModifier);
    EXPECT_EQ(dialog->Text4->text(), e_acute); // the cargo lines take any key
}

// A number box takes a paste only whole: the digits of "x3y" alone are not what was copied.
TEST_F(ShipDialogTest, PastedTextGoesInOnlyWhenTypingCouldEnterAllOfIt) {
    ShowGroup(1);
    QApplication::clipboard()->setText("x3y");
    dialog->Text9->clear();
    dialog->Text9->setFocus();
    QTest::keyClick(dialog->Text9, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dialog->Text9->text(), "");
    // One beep for the whole paste, although two of its characters are not digits.
    EXPECT_EQ(platform.beeps, 1);
    QApplication::clipboard()->setText("3");
    QTest::keyClick(dialog->Text9, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dialog->Text9->text(), "3");
    EXPECT_EQ(platform.beeps, 1);
    PressOk();
    EXPECT_EQ(Group(2).arrival_group, 2);
}

TEST_F(ShipDialogTest, EmptiedNumberBoxesShowZeroWhenTheFocusLeaves) {
    ShowGroup(1);
    // Qt moves the keyboard focus only within the active window; without this the boxes would get
    // no focus-out event and the zero would not be filled in.
    QApplication::setActiveWindow(dialog);
    dialog->Text9->setFocus();
    dialog->Text9->clear();
    dialog->text3->setFocus();
    EXPECT_EQ(dialog->Text9->text(), "0");
    dialog->text3->clear();
    dialog->Text4->setFocus();
    EXPECT_EQ(dialog->text3->text(), ""); // names may be empty
}

// ---- Cancel, activation and the group written to ----

TEST_F(ShipDialogTest, EnterAndEscPressCancelAndStoreNothing) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        ShowGroup(1);
        // A text box and a list could each handle these keys themselves, so both are tried as the
        // focused widget.
        for (QWidget* target :
             {static_cast<QWidget*>(dialog->text3), static_cast<QWidget*>(dialog->Combo7)}) {
            dialog->text3->setText("Changed");
            // With the form hidden first, its being visible after the key shows that Cancel really
            // ran.
            form->hide();
            target->setFocus();
            QTest::keyClick(target, key);
            EXPECT_TRUE(form->isVisible()) << key;
            EXPECT_TRUE(dialog->isVisible()) << key; // it stays open behind
            EXPECT_EQ(FieldText(Group(2).designation), "NoName");
        }
    }
    EXPECT_TRUE(dialog->Button2->isDefault());
}

// The dialog refills itself from the record when it becomes active, not when it loses activation.
// Text that was typed but not confirmed with OK is therefore lost on coming back.
TEST_F(ShipDialogTest, ComingBackToTheWindowShowsTheStoredValuesAgain) {
    ShowGroup(1);
    // Activation arrives from the window system later than the call, so each step waits for it;
    // otherwise the checks could run before the refill.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    dialog->text3->setText("Typed");
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    EXPECT_EQ(dialog->text3->text(), "Typed"); // nothing happens behind the user's back
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    EXPECT_EQ(dialog->text3->text(), "NoName");
}

// ---- Window ----

TEST_F(ShipDialogTest, CancelComesFirstInTheTabOrderAndOkLast) {
    std::vector<QWidget*> order;
    // The focus chain is a ring that leads back to the dialog, which ends the loop. It also holds
    // widgets that Tab skips, such as labels, so those are filtered out.
    for (QWidget* w = dialog->nextInFocusChain(); w != dialog; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            order.push_back(w);
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front(), dialog->Button2);
    EXPECT_EQ(order.back(), dialog->Button1);
    // A waypoint box stands in the order exactly once, neither left out nor repeated.
    EXPECT_EQ(std::count(order.begin(), order.end(), dialog->Text11[0]), 1);
}

// The waypoint boxes are control arrays: each is found by its name and index.
TEST_F(ShipDialogTest, WaypointBoxesAreNamedWithTheirIndex) {
    EXPECT_EQ(dialog->findChild<QLineEdit*>("Text12(5)"), dialog->Text12[5]);
}

} // namespace
} // namespace velnok
