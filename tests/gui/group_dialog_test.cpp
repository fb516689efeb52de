// What the Ship Group and Object Group windows do alike, each test run over both; what differs
// between the two windows is told beside each side below.

#include "editors/object_dialog.h"
#include "editors/ship_dialog.h"
#include "groups/group_form.h"
#include "mission/records.h"
#include "shell/context_help.h"
#include "shell/twips.h"
#include "support/group_dialog_fixture.h"
#include "support/refused_mark.h"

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
#include <utility>
#include <vector>

namespace velnok {
namespace {

using testing::FullGroup;
using testing::FullObject;
using testing::ObjectDialogSide;
using testing::ShipDialogSide;

// A value OK refuses, and what it has stored by then.
template <class Dialog> struct Failure {
    // Given to SCOPED_TRACE, so a failed expectation names the case it came from.
    const char* what;
    // Runs after TypeStoredValues, so the refused value replaces whatever valid value was typed
    // into the same box.
    std::function<void(Dialog&)> spoil;
    // A function and not a pointer, because the table is built without a dialog at hand; the test
    // calls it on the dialog it has just shown.
    std::function<QWidget*(Dialog&)> control;
    const char* takes; // the failing control's tooltip
    int stage = 0;     // how far OK got before the check; told by each side
};

// What differs between the two windows, for the tests below.
template <class Side> struct Differences;

// Rows count from 0 and groups from 1, so row 1 here is group 2 and reads "Gp2".
template <> struct Differences<ShipDialogSide> {
    using Dialog = ship_dialog;
    static constexpr int kPlainRow = 1; // a new group, not the player's
    static constexpr int kLastRow = 3;  // a new group too
    // Takes the group number, not the row: for row 1 the tests pass 2 and expect "Ship Gp2 - X-W
    // NoName".
    static QString PlainCaption(int n) { return QString("Ship Gp%1 - X-W NoName").arg(n); }
    // The row of the plain group once "Kept" is stored as its name.
    static QString KeptRow() { return "Gp2\tX-W Kept"; }
    static QString FullRow() { return "Gp3\tT/I Tartan"; }
    // Writes the state field directly; 2 is the object list. The window's widgets stay as they
    // were.
    static void UseTheOtherList(group_form&, AppState& st) { st.CurrentList = 2; }
    // Sets the stored selection alone and does not touch the list widget, so the state and the
    // highlighted row may differ afterwards.
    static void SelectRow(AppState& st, int row) {
        st.SelectedShip = static_cast<std::int16_t>(row);
    }

    // In twips; the size test converts it with TwipSize before comparing it with the window's
    // pixels.
    static constexpr QSize kDesignSize{7800, 6375};
    // Boxes that belong together share a number, such as Text7 and Text8 with 320. Of each
    // waypoint array one box is looked at.
    static std::vector<std::pair<QObject*, int>> HelpContexts(Dialog& d) {
        return {
            {&d, 300},          {d.Text1, 301},    {d.Combo1, 302},    {d.text3, 303},
            {d.Text2, 304},     {d.Text17, 305},   {d.Text16, 306},    {d.Combo5, 307},
            {d.Text14, 308},    {d.Text15, 308},   {d.Combo6, 309},    {d.Combo7, 310},
            {d.Combo3, 311},    {d.Combo9, 312},   {d.Combo4, 313},    {d.Combo8, 314},
            {d.Text4, 316},     {d.Text5, 317},    {d.Text6, 318},     {d.Text7, 320},
            {d.Text8, 320},     {d.Text9, 321},    {d.Combo2, 322},    {d.Text10, 323},
            {d.Check1, 324},    {d.Check2, 324},   {d.Text11[0], 330}, {d.Text13[6], 330},
            {d.Check3[3], 330}, {d.IDM_HELP, 350},
        };
    }
    // Has to be a box that HelpContexts lists with kF1Context, here Text9 with 321.
    static QWidget* F1Box(Dialog& d) { return d.Text9; }
    static constexpr int kF1Context = 321;

    // A refused Qty: changed by typing over it.
    static QWidget* Refused(Dialog& d) { return d.Text1; }
    // 7 is one above the highest Qty. Change then deletes that digit and leaves the box empty, so
    // the mark has to go on any edit, not just on one that makes the value valid.
    static void Spoil(Dialog& d) { d.Text1->setText("7"); }
    static void Change(Dialog& d) { QTest::keyClick(d.Text1, Qt::Key_Backspace); }
    // 3 lies within 1 to 6, so the OK that follows gets through.
    static void Mend(Dialog& d) { d.Text1->setText("3"); }
    static constexpr const char* kChanged = "typed over";
    // A box OK checks, set to a value it refuses, for Cancel to throw away.
    static void SpoilAnother(Dialog& d) { d.Text1->setText("0"); }

    // Values stored before the checks that fail below; the stage says which of them were.
    static void TypeStoredValues(Dialog& d) {
        d.Text2->setText("5");          // stored before every check but the first
        d.Text16->setText("8");         // stored after the waypoints
        d.Check3[6]->setChecked(false); // stored after the Z of the Jump waypoint
    }
    // The limits in the tooltips follow from the group shown and its mission: a Qty of 4 and 4
    // ship groups, so 5 is the first special ship, player ship or arrival group refused. Special
    // ship 0 is refused because this group has special cargo; ChangeEveryControl enters the same 0
    // on the plain group and it is stored.
    static std::vector<Failure<Dialog>> Failures() {
        const char* coordinate = "A number from -299.99 to 299.99";
        const char* group = "A group number from 0 (none) to 4";
        return {
            {"Qty 0", [](auto& d) { d.Text1->setText("0"); }, [](auto& d) { return d.Text1; },
             "A number from 1 to 6"},
            {"Qty 7", [](auto& d) { d.Text1->setText("7"); }, [](auto& d) { return d.Text1; },
             "A number from 1 to 6"},
            {"special ship 0 with special cargo", [](auto& d) { d.Text6->setText("0"); },
             [](auto& d) { return d.Text6; }, "A number from 1 to 4, the Qty"},
            {"special ship above Qty", [](auto& d) { d.Text6->setText("5"); },
             [](auto& d) { return d.Text6; }, "A number from 1 to 4, the Qty"},
            {"seconds above 59", [](auto& d) { d.Text8->setText("60"); },
             [](auto& d) { return d.Text8; }, "A number from 0 to 59"},
            {"arrival group above count", [](auto& d) { d.Text9->setText("5"); },
             [](auto& d) { return d.Text9; }, group},
            {"mothership above count", [](auto& d) { d.Text10->setText("9"); },
             [](auto& d) { return d.Text10; }, group},
            {"Y of waypoint 3rd", [](auto& d) { d.Text12[3]->setText("300"); },
             [](auto& d) { return d.Text12[3]; }, coordinate},
            {"Z of Jump", [](auto& d) { d.Text13[6]->setText("-300"); },
             [](auto& d) { return d.Text13[6]; }, coordinate},
            {"secondary target", [](auto& d) { d.Text15->setText("12"); },
             [](auto& d) { return d.Text15; }, group, 1},
            {"player above Qty", [](auto& d) { d.Text17->setText("5"); },
             [](auto& d) { return d.Text17; }, "A number from 0 to 4, the Qty", 2},
        };
    }
    // Stage 1: checked after the waypoints are stored; 2: after the docking time too.
    static void ExpectStoredBefore(const Failure<Dialog>& f, Dialog& d, const ShipGroup& old,
                                   const ShipGroup& now) {
        // Qty is checked before the wave count is stored, so the two Qty cases keep the old count
        // and the others find the typed 5.
        EXPECT_EQ(now.wave_count, f.control(d) == d.Text1 ? old.wave_count : 5);
        // TypeStoredValues unchecks Check3[6], hence the 0. A refused coordinate still finds the
        // old flag; the secondary target is checked after the waypoints are written.
        EXPECT_EQ(now.waypoint_used[6], f.stage >= 1 ? 0 : old.waypoint_used[6]);
        // The typed 8 arrives in the one stage 2 case, the player number, which is checked after
        // the docking time is stored.
        EXPECT_EQ(now.docking_time, f.stage >= 2 ? 8 : old.docking_time);
        // This and the next two are the fields behind boxes that get refused: the refused number
        // must not reach the record.
        EXPECT_EQ(now.craft_count, old.craft_count);
        EXPECT_EQ(now.special_craft, old.special_craft);
        EXPECT_EQ(now.player_craft, old.player_craft);
        EXPECT_EQ(now.word_8c, old.word_8c);
    }
    // Written back before each case, since an OK that stops half way leaves values such as the
    // wave count 5 in the group.
    static ShipGroup BeforeTheChecks() { return FullGroup(); }

    // Every control changed on the plain group; the row and what was stored.
    static constexpr int kEditedRow = 1;
    // Nothing to prepare for a plain ship group; the object side uses this step to plant values
    // that have no control.
    static void BeforeTheEdit(AppState&) {}
    static void ChangeEveryControl(Dialog& d) {
        // Also sets the limit for the player number typed last: 3 is accepted there because it
        // does not exceed this 3.
        d.Text1->setText("3");
        d.Text2->setText("1");
        // The blanks on both sides must be gone from the stored name.
        d.text3->setText("  Gold Leader ");
        d.Text4->setText("Spice");
        d.Text6->setText("0");
        d.Combo1->setCurrentIndex(2); // A-W
        d.Combo4->setCurrentIndex(1);
        // The box counts groups from 1 with 0 for none, the record from 0 with -1 for none: this 4
        // is stored as 3, and the 0 typed into Text10 as -1.
        d.Text9->setText("4");
        d.Combo2->setCurrentIndex(2);
        d.Text10->setText("0");
        d.Check2->setChecked(true);
        // Coordinates are stored as whole hundredths: -12.345 is -1234.5 hundredths, a tie that
        // tells the rounding rules apart.
        d.Text11[6]->setText("-12.345");
        d.Check3[6]->setChecked(false);
        d.Text14->setText("2");
        d.Combo5->setCurrentIndex(9);
        d.Combo6->setCurrentIndex(1);
        d.Text16->setText("7");
        d.Text17->setText("3");
    }
    static void ExpectEveryControlStored(Dialog& d, const ShipGroup& g) {
        EXPECT_EQ(g.craft_count, 3);
        EXPECT_EQ(g.wave_count, 1);
        EXPECT_EQ(FieldText(g.designation), "Gold Leader");
        EXPECT_EQ(FieldText(g.cargo), "Spice");
        EXPECT_EQ(g.special_craft, 0);
        // Entry 2 of Combo1 is stored as type 3, while the other lists changed here store the
        // index itself, such as 9 for the orders.
        EXPECT_EQ(g.craft_type, 3);
        EXPECT_EQ(g.status, 1);
        EXPECT_EQ(g.arrival_group, 3);
        EXPECT_EQ(g.arrival_condition, 2);
        EXPECT_EQ(g.mothership, -1);
        EXPECT_EQ(g.hyperspace_depart, 1);
        EXPECT_EQ(g.waypoint_x[6], -1235); // halves away from zero
        EXPECT_EQ(g.waypoint_used[6], 0);
        EXPECT_EQ(g.primary_target, 1);
        EXPECT_EQ(g.orders, 9);
        EXPECT_EQ(g.objective, 1);
        EXPECT_EQ(g.docking_time, 7);
        EXPECT_EQ(g.player_craft, 3);
        EXPECT_EQ(d.windowTitle(), "Ship Gp2 - X-W NoName"); // until the next refresh
    }
    // The star comes from the player number, now 3. The row is rebuilt from the stored record at
    // once, unlike the window title.
    static QString EditedRow() { return "Gp2*\tA-W Gold Leader"; }
};

// Object rows start with the plain group at 0. Their texts give the type and no name, so a stored
// name has to be checked in the record and not in the row.
template <> struct Differences<ObjectDialogSide> {
    using Dialog = object_dialog;
    static constexpr int kPlainRow = 0;
    static constexpr int kLastRow = 2;
    static QString PlainCaption(int n) { return QString("Object Gp%1 - Mine 1").arg(n); }
    static QString KeptRow() { return "Obj1\tMine 1"; } // the object list shows no names
    static QString FullRow() { return "Obj2\tAsteroid 1"; }
    // Goes through the window's own method. The assertion makes sure the ship list did become
    // current, as the test depends on activation leaving the object dialog alone.
    static void UseTheOtherList(group_form& form, AppState& st) {
        form.SelectShipList();
        ASSERT_EQ(st.CurrentList, 1);
    }
    static void SelectRow(AppState& st, int row) {
        st.SelectedObject = static_cast<std::int16_t>(row);
    }

    static constexpr QSize kDesignSize{4680, 3315};
    // The three coordinate boxes and the frame share topic 507, so F1 gives the same help in any
    // of them.
    static std::vector<std::pair<QObject*, int>> HelpContexts(Dialog& d) {
        return {
            {&d, 500},       {d.Text1, 501},  {d.Text2, 502},  {d.Combo1, 503},
            {d.Combo3, 504}, {d.Combo2, 505}, {d.Check1, 506}, {d.Text3, 507},
            {d.Text4, 507},  {d.Text5, 507},  {d.Frame1, 507}, {d.IDM_HELP, 520},
        };
    }
    static QWidget* F1Box(Dialog& d) { return d.Text4; }
    static constexpr int kF1Context = 507;

    // A refused type, the "---" between the lists: changed by picking another entry.
    static QWidget* Refused(Dialog& d) { return d.Combo1; }
    // Index 7 is the "---" entry. The Down key in Change moves on to index 8, the entry Mend picks
    // too.
    static void Spoil(Dialog& d) { d.Combo1->setCurrentIndex(7); }
    static void Change(Dialog& d) { QTest::keyClick(d.Combo1, Qt::Key_Down); }
    static void Mend(Dialog& d) { d.Combo1->setCurrentIndex(8); }
    static constexpr const char* kChanged = "picked";
    static void SpoilAnother(Dialog& d) { d.Text2->setText("0"); }

    // Puts a valid value into nine controls, so that a case which spoils one of them shows how far
    // storing had come.
    static void TypeStoredValues(Dialog& d) {
        d.Text1->setText("  Blue Mines  ");
        d.Combo3->setCurrentIndex(3);
        d.Check1->setChecked(false);
        d.Combo1->setCurrentIndex(31);
        d.Combo2->setCurrentIndex(1);
        d.Text2->setText("5");
        d.Text3->setText("1");
        d.Text4->setText("-2");
        d.Text5->setText("3");
    }
    // Listed in the order of the checks: type, Qty, X, Y, Z, with stages 0 to 4. For each
    // coordinate both ends are tried, 300 and -300.01 being just outside the range.
    static std::vector<Failure<Dialog>> Failures() {
        const auto type = [](object_dialog& d) -> QWidget* { return d.Combo1; };
        const auto qty = [](object_dialog& d) -> QWidget* { return d.Text2; };
        const auto x = [](object_dialog& d) -> QWidget* { return d.Text3; };
        const auto y = [](object_dialog& d) -> QWidget* { return d.Text4; };
        const auto z = [](object_dialog& d) -> QWidget* { return d.Text5; };
        const char* any_type = "Any type but \"---\"";
        const char* coordinate = "A number from -299.99 to 299.99";
        return {
            {"separator", [](auto& d) { d.Combo1->setCurrentIndex(7); }, type, any_type, 0},
            {"Qty 0", [](auto& d) { d.Text2->setText("0"); }, qty, "Any number but 0", 1},
            {"X 300", [](auto& d) { d.Text3->setText("300"); }, x, coordinate, 2},
            {"X -300.01", [](auto& d) { d.Text3->setText("-300.01"); }, x, coordinate, 2},
            {"Y 300", [](auto& d) { d.Text4->setText("300"); }, y, coordinate, 3},
            {"Y -300.01", [](auto& d) { d.Text4->setText("-300.01"); }, y, coordinate, 3},
            {"Z 300", [](auto& d) { d.Text5->setText("300"); }, z, coordinate, 4},
            {"Z -300.01", [](auto& d) { d.Text5->setText("-300.01"); }, z, coordinate, 4},
        };
    }
    // The stage counts which of type+side, Qty, X and Y were stored before the check failed;
    // the names and the layout always are.
    static void ExpectStoredBefore(const Failure<Dialog>& f, Dialog&, const ObjectGroup& old,
                                   const ObjectGroup& now) {
        // The whole field is compared with what SetFieldText builds, not just the text read back
        // from it; the blanks typed around the name are gone.
        Name16 blue{};
        SetFieldText(blue, "Blue Mines");
        EXPECT_EQ(now.designation, blue);
        // OK blanks both cargo fields of an object group, even when a later check stops it.
        EXPECT_EQ(now.cargo, Name16{});
        EXPECT_EQ(now.special_cargo, Name16{});
        // Index 3 of Combo3 with Check1 off gives 3. In the full edit, index 1 with Check1 on
        // gives 5, so the check box adds 4.
        EXPECT_EQ(now.layout, 3);
        // List index 31 is stored as type 49, and index 17 in the full edit as 35: the index plus
        // 18 both times.
        EXPECT_EQ(now.object_type, f.stage >= 1 ? 49 : old.object_type);
        EXPECT_EQ(now.side, f.stage >= 1 ? 1 : old.side);
        EXPECT_EQ(now.object_count, f.stage >= 2 ? 5 : old.object_count);
        // In hundredths: the typed 1 becomes 100, and the -2 for Y becomes -200.
        EXPECT_EQ(now.x, f.stage >= 3 ? 100 : old.x);
        EXPECT_EQ(now.y, f.stage >= 4 ? -200 : old.y);
        // Z is checked last, so the old value is expected in every case, also when X and Y were
        // stored.
        EXPECT_EQ(now.z, old.z);
        EXPECT_EQ(now.word_30, old.word_30);
        EXPECT_EQ(now.word_40, old.word_40);
        EXPECT_EQ(now.word_42, old.word_42);
        EXPECT_EQ(now.word_44, old.word_44);
    }
    static ObjectGroup BeforeTheChecks() { return FullObject(); }

    // Every control changed on the last group, which holds values no control shows.
    static constexpr int kEditedRow = 2;
    // Must run before the dialog is shown. Group 3 is row 2, the edited row; its two cargo texts
    // have to be gone after OK, while the four words have to stay.
    static void BeforeTheEdit(AppState& st) {
        ObjectGroup& stored = st.ObjectGroups[3];
        SetFieldText(stored.cargo, "Junk");
        SetFieldText(stored.special_cargo, "Spares");
        // Four different values, so that words stored in each other's place would show.
        stored.word_30 = 0x55;
        stored.word_40 = 1;
        stored.word_42 = 2;
        stored.word_44 = 3;
    }
    static void ChangeEveryControl(Dialog& d) {
        d.Text1->setText("Outpost");
        d.Text2->setText("3");
        d.Combo1->setCurrentIndex(17); // Gray Ring World
        d.Combo2->setCurrentIndex(3);  // Neutral
        d.Combo3->setCurrentIndex(1);  // On Edge
        d.Check1->setChecked(true);
        d.Text3->setText("1");
        d.Text4->setText("-2");
        d.Text5->setText("3");
    }
    // Builds the complete record and compares it in one go: a field not set here, such as either
    // cargo text, has to come out blank or zero.
    static void ExpectEveryControlStored(Dialog&, const ObjectGroup& o) {
        ObjectGroup expected{};
        SetFieldText(expected.designation, "Outpost");
        expected.word_30 = 0x55;
        expected.object_type = 35;
        expected.side = 3;
        expected.layout = 5;
        expected.object_count = 3;
        expected.x = 100;
        expected.y = -200;
        expected.z = 300;
        expected.word_40 = 1; // the orientation is kept
        expected.word_42 = 2;
        expected.word_44 = 3;
        EXPECT_EQ(o, expected);
    }
    // The new name "Outpost" does not appear, as object rows carry the type alone.
    static QString EditedRow() { return "Obj3\tGray Ring World"; }
};

template <class Side> class GroupDialogTest : public testing::GroupDialogFixture<Side> {
protected:
    using D = Differences<Side>;
    // The base class depends on Side, so its members are found through this-> here and in the
    // tests below.
    QListWidget* List() { return Side::List(*this->form); }
};

class SideName {
public:
    // Called by GoogleTest for each type in BothSides, so that test names carry the side's name in
    // place of an index.
    template <class Side> static std::string GetName(int) { return Side::kName; }
};

using BothSides = ::testing::Types<ShipDialogSide, ObjectDialogSide>;
// Has to stand before the first TYPED_TEST of this suite.
TYPED_TEST_SUITE(GroupDialogTest, BothSides, SideName);

// ---- A successful OK ----

TYPED_TEST(GroupDialogTest, OkStoresTheControlsRewritesTheRowAndBringsTheListForward) {
    using D = typename TestFixture::D;
    // Comes before ShowGroup, so that the dialog is filled from the prepared record.
    D::BeforeTheEdit(this->st);
    this->ShowGroup(D::kEditedRow);
    auto& dialog = *this->dialog;
    D::ChangeEveryControl(dialog);
    // Hidden first, so that finding it visible after OK proves that OK brought it forward.
    this->form->hide();
    this->PressOk();

    D::ExpectEveryControlStored(dialog, this->Group(D::kEditedRow + 1));
    EXPECT_EQ(this->List()->item(D::kEditedRow)->text(), D::EditedRow());
    // The neighbouring row must not change when the edited one is rewritten.
    EXPECT_EQ(this->List()->item(TypeParam::kFullRow)->text(), D::FullRow());
    EXPECT_EQ(TypeParam::Status(dialog)->text(), "Updated !");
    EXPECT_TRUE(this->st.ModifiedFlag);
    EXPECT_TRUE(this->form->isVisible());
    EXPECT_TRUE(dialog.isVisible()); // it stays open behind
    EXPECT_EQ(this->platform.beeps, 0);
    EXPECT_EQ(this->platform.hourglass_depth, 0);
}

// ---- The group written to ----

TYPED_TEST(GroupDialogTest, OkWritesIntoTheGroupItShowedNotTheOneSelectedSince) {
    using D = typename TestFixture::D;
    // The group number, one above the row.
    const int shown = D::kPlainRow + 1;
    this->ShowGroup(D::kPlainRow);
    auto* dialog = this->dialog;
    TypeParam::Name(*dialog)->setText("Kept");
    D::UseTheOtherList(*this->form, this->st); // activation refreshes nothing now
    D::SelectRow(this->st, TypeParam::kFullRow);
    // Called directly, as if the user had come back to the dialog after selecting another row
    // elsewhere.
    dialog->Form_Activate();
    EXPECT_EQ(dialog->ShownGroup(), shown);
    EXPECT_EQ(TypeParam::Name(*dialog)->text(), "Kept");
    EXPECT_EQ(dialog->windowTitle(), D::PlainCaption(shown));
    this->PressOk();
    EXPECT_EQ(FieldText(this->Group(shown).designation), "Kept");
    // The group now selected must be untouched; writing by selection instead of by shown group
    // would put "Kept" here.
    EXPECT_EQ(this->Group(TypeParam::kFullRow + 1), TypeParam::Full());
    EXPECT_EQ(this->List()->item(D::kPlainRow)->text(), D::KeptRow());
    EXPECT_EQ(this->List()->item(TypeParam::kFullRow)->text(), D::FullRow());
}

// ---- Checks ----

TYPED_TEST(GroupDialogTest, AFailedCheckFocusesTheControlBeepsAndStopsThere) {
    using D = typename TestFixture::D;
    const int full = TypeParam::kFullRow + 1;
    for (const auto& f : D::Failures()) {
        SCOPED_TRACE(f.what);
        // Undoes what the case before stored, so that each case starts from the same record.
        TypeParam::At(this->st, full) = D::BeforeTheChecks();
        // A copy: comparing with the live record after OK would compare it with itself.
        const auto old = this->Group(full);
        this->ShowGroup(TypeParam::kFullRow);
        auto& dialog = *this->dialog;
        // Typed before the spoiling, which would otherwise be overwritten by a valid value on the
        // object side.
        D::TypeStoredValues(dialog);
        f.spoil(dialog);
        this->st.ModifiedFlag = false;
        // The count runs on over the cases, so the difference is what tells of one beep.
        const int beeps = this->platform.beeps;
        const QString status = TypeParam::Status(dialog)->text();
        this->PressOk();

        QWidget* control = f.control(dialog);
        EXPECT_EQ(this->platform.beeps, beeps + 1);
        EXPECT_EQ(dialog.focusWidget(), control);
        EXPECT_TRUE(testing::FramedRed(dialog, *control));
        EXPECT_EQ(control->toolTip().toStdString(), f.takes);
        // The refusal is told by beep, focus, frame and tooltip, with no message box to answer.
        EXPECT_TRUE(this->platform.messages.empty());
        D::ExpectStoredBefore(f, dialog, old, this->Group(full));
        EXPECT_EQ(this->List()->item(TypeParam::kFullRow)->text(), D::FullRow());
        EXPECT_EQ(TypeParam::Status(dialog)->text(), status);
        // Stays false although some fields may have been stored before the check failed.
        EXPECT_FALSE(this->st.ModifiedFlag);
        EXPECT_EQ(this->platform.hourglass_depth, 0);
    }
}

// The mark of a refused value stays until the value is changed or the window is refilled.
TYPED_TEST(GroupDialogTest, TheRefusedMarkGoesWhenChangedOrRefilled) {
    using D = typename TestFixture::D;
    // The lambdas read this->dialog when they run, so they act on the dialog shown in that round.
    const std::pair<const char*, std::function<void()>> ends[] = {
        {D::kChanged, [this] { D::Change(*this->dialog); }},
        {"refilled", [this] { this->dialog->Form_Activate(); }},
        {"another group shown", [this] { this->ShowGroup(D::kPlainRow); }},
    };
    for (const auto& [what, end] : ends) {
        SCOPED_TRACE(what);
        this->ShowGroup(TypeParam::kFullRow);
        auto& dialog = *this->dialog;
        QApplication::setActiveWindow(&dialog);
        QWidget* refused = D::Refused(dialog);
        // Showing the group must start without a mark, also after the round before ended in one.
        EXPECT_FALSE(testing::FramedRed(dialog, *refused));
        D::Spoil(dialog);
        const QString status = TypeParam::Status(dialog)->text();
        this->PressOk();
        // Asserted, because without a mark its going away below would prove nothing.
        ASSERT_TRUE(testing::FramedRed(dialog, *refused));
        EXPECT_EQ(TypeParam::Status(dialog)->text(), status);
        end();
        EXPECT_FALSE(testing::FramedRed(*this->dialog, *refused));
        EXPECT_EQ(refused->toolTip(), "");
    }
    // The dialog now shows the plain group, left there by the last way in the table.
    D::Spoil(*this->dialog);
    this->PressOk();
    D::Mend(*this->dialog);
    this->PressOk(); // a good value after a refused one
    EXPECT_EQ(TypeParam::Status(*this->dialog)->text(), "Updated !");
    EXPECT_FALSE(testing::FramedRed(*this->dialog, *D::Refused(*this->dialog)));
}

// ---- Cancel and closing ----

TYPED_TEST(GroupDialogTest, EscAndCancelStoreNothingAndBringTheListForward) {
    using D = typename TestFixture::D;
    const std::pair<const char*, std::function<void()>> cancels[] = {
        {"Esc", [this] { QTest::keyClick(TypeParam::Name(*this->dialog), Qt::Key_Escape); }},
        {"Cancel", [this] { QTest::mouseClick(this->dialog->Button2, Qt::LeftButton); }},
    };
    for (const auto& [what, cancel] : cancels) {
        SCOPED_TRACE(what);
        this->ShowGroup(TypeParam::kFullRow);
        auto& dialog = *this->dialog;
        TypeParam::Name(dialog)->setText("Changed");
        // A value OK would refuse: if Cancel ran the checks, the beep count below would rise.
        D::SpoilAnother(dialog);
        TypeParam::Name(dialog)->setFocus();
        this->form->hide();
        const int beeps = this->platform.beeps;
        const QString status = TypeParam::Status(dialog)->text();
        cancel();
        EXPECT_TRUE(this->form->isVisible());
        EXPECT_TRUE(dialog.isVisible()); // it stays open behind
        EXPECT_EQ(this->Group(TypeParam::kFullRow + 1), TypeParam::Full());
        EXPECT_FALSE(this->st.ModifiedFlag);
        EXPECT_EQ(this->platform.beeps, beeps);
        EXPECT_EQ(TypeParam::Status(dialog)->text(), status);
    }
}

// Follows one dialog through its life with QPointers, which turn null when the object is deleted:
// closed alone it goes and the form stays; closed form takes the second dialog along.
TYPED_TEST(GroupDialogTest, ClosedOnItsOwnItIsLoadedAgainAndGoesWithTheGroupWindow) {
    using D = typename TestFixture::D;
    this->ShowGroup(D::kPlainRow);
    QPointer<typename TypeParam::Dialog> first = this->dialog;
    this->form->hide();
    this->dialog->close();
    // A deleteLater takes effect when its event is delivered, and no event loop runs here, so the
    // test delivers it.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(this->form->isVisible());
    // Asking the form for its dialog is what loads a new one.
    auto* again = TypeParam::Of(*this->form);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->isVisible()); // loaded again, hidden, when asked for

    this->ShowGroup(D::kLastRow);
    ASSERT_NE(this->dialog, nullptr);
    EXPECT_TRUE(this->dialog->isVisible());
    EXPECT_EQ(this->dialog->windowTitle(), D::PlainCaption(D::kLastRow + 1));
    TypeParam::Name(*this->dialog)->setText("Fresh");
    this->PressOk();
    EXPECT_EQ(FieldText(this->Group(D::kLastRow + 1).designation), "Fresh");
    EXPECT_EQ(TypeParam::Status(*this->dialog)->text(), "Updated !");

    QPointer<typename TypeParam::Dialog> second = this->dialog;
    this->form->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(this->form.isNull());
    EXPECT_TRUE(second.isNull());
}

// ---- Window ----

TYPED_TEST(GroupDialogTest, CannotGrowBeyondItsSizeAndHasNoMaximizeButton) {
    using D = typename TestFixture::D;
    this->ShowGroup(0);
    auto* dialog = this->dialog;
    const QSize loaded = dialog->size();
    EXPECT_EQ(loaded, TwipSize(D::kDesignSize.width(), D::kDesignSize.height()));
    // The second round starts from the shrunk window, so growing is also tried from below the
    // loaded size.
    for (const QSize step : {QSize(60, 40), QSize(100, 80)}) {
        dialog->resize(loaded + step);
        EXPECT_EQ(dialog->size(), loaded);
        dialog->resize(loaded - step);
        EXPECT_EQ(dialog->size(), loaded - step);
    }
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowMinimizeButtonHint);
}

TYPED_TEST(GroupDialogTest, ControlsCarryTheirHelpContexts) {
    using D = typename TestFixture::D;
    auto& platform = this->platform;
    // Done before a group is shown: the contexts belong to the loaded dialog, not to its contents.
    for (const auto& [object, context] : D::HelpContexts(*this->dialog))
        EXPECT_EQ(HelpContextOf(object), context) << object->objectName().toStdString();
    this->dialog->IDM_HELP->trigger();
    // Asserted because the entry is indexed next.
    ASSERT_EQ(platform.help.size(), 1u);
    EXPECT_EQ(platform.help[0].command, HelpCommand::Contents);
    EXPECT_EQ(platform.help[0].file, "VELNOK.HLP");

    this->ShowGroup(0);
    // The dialog is made active so that the box can take the keyboard focus before F1 is pressed.
    QApplication::setActiveWindow(this->dialog);
    QWidget* box = D::F1Box(*this->dialog);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_F1);
    ASSERT_EQ(platform.help.size(), 2u);
    EXPECT_EQ(platform.help[1].command, HelpCommand::Context);
    EXPECT_EQ(platform.help[1].data, D::kF1Context);
}

} // namespace
} // namespace velnok
