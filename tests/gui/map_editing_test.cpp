// Moving points on the map with real mouse and key events: where a dragged waypoint or object
// is stored, rounded and limited as the group dialogs do; Esc; one undoable step per drag or
// nudge; the group dialog showing the new value; and the map following the edit history and
// the group list.

#include "editors/group_dialog.h"
#include "editors/object_dialog.h"
#include "editors/ship_dialog.h"
#include "map/map_model.h"
#include "mission/edit_journal.h"
#include "mission/ship_fields.h"
#include "support/list_clicks.h"
#include "support/map_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace velnok {
namespace {

using testing::ClickRow;
using testing::Distance;

class MapEditing : public testing::MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(KnownMission());
        ASSERT_NO_FATAL_FAILURE(OpenMap());
    }

    // Presses on `from`, moves there in steps to `to` and lets go there unless told not to.
    void Drag(QPointF from, QPointF to, bool release = true) {
        const QPoint a = from.toPoint(), b = to.toPoint();
        QTest::mousePress(View(), Qt::LeftButton, {}, a);
        for (int i = 1; i <= 4; ++i)
            QTest::mouseMove(View(), a + (b - a) * i / 4);
        if (release)
            QTest::mouseRelease(View(), Qt::LeftButton, {}, b);
    }
    // The stored hundredths a drag by `pixels` gives a shown value: moved by pixels / scale,
    // rounded half away from zero, as the dialogs round a typed value.
    std::int16_t Dragged(double shown, double pixels) const {
        return static_cast<std::int16_t>(
            std::lround((shown + pixels / View()->Camera().Scale()) * 100));
    }
    void Nudge(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(View(), key, modifiers);
    }
};

TEST_F(MapEditing, ADraggedWaypointIsStoredRoundedAsOneStepAndTheDialogShowsIt) {
    const QPointF from = ShipAt(2);
    const QPoint by(-57, 23);
    const std::int16_t x = Dragged(40.00, by.x()), y = Dragged(20.00, -by.y());
    ASSERT_NE(x, 4000);

    Drag(from, from + by, false);
    // Shown while dragging: the mark at the pointer and the values in the status line.
    EXPECT_TRUE(MarkAt(from + by, 2)) << "the dragged mark is not where the pointer is";
    EXPECT_FALSE(MarkAt(from, 2));
    const QString x_text = QString::fromStdString(CoordinateText(x));
    const QString y_text = QString::fromStdString(CoordinateText(y));
    EXPECT_TRUE(map->Readout->text().contains("X " + x_text + "  Y " + y_text))
        << map->Readout->text().toStdString();
    EXPECT_EQ(st.ShipGroups[2].waypoint_x[0], 4000) << "stored before the drag ended";
    QTest::mouseRelease(View(), Qt::LeftButton, {}, (from + by).toPoint());

    EXPECT_EQ(st.ShipGroups[2].waypoint_x[0], x);
    EXPECT_EQ(st.ShipGroups[2].waypoint_y[0], y);
    EXPECT_EQ(st.ShipGroups[2].waypoint_z[0], 500) << "the top view moves no Z";
    EXPECT_TRUE(st.ModifiedFlag);
    EXPECT_EQ(st.Journal().StepCount(), 1u);
    EXPECT_EQ(st.Journal().UndoLabel(), "Move ShipGroup 2 Initial");
    EXPECT_EQ(form->List1->currentRow(), 1) << "the click selects the group in the list";
    EXPECT_TRUE(MarkAt(ShipAt(2), 2));

    // A double-click opens the ship dialog on that group, with the values the map showed.
    QTest::mouseClick(View(), Qt::LeftButton, {}, ShipAt(2).toPoint());
    QTest::mouseDClick(View(), Qt::LeftButton, {}, ShipAt(2).toPoint());
    ship_dialog* dialog = form->ShipDialog();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->windowTitle().startsWith("Ship Gp2 "))
        << dialog->windowTitle().toStdString();
    EXPECT_EQ(dialog->Text11[0]->text(), x_text);
    EXPECT_EQ(dialog->Text12[0]->text(), y_text);
    EXPECT_EQ(dialog->Text13[0]->text(), "5.00");
    // And its OK keeps them as they are: the map stored what the dialog would.
    dialog->Button1->click();
    EXPECT_EQ(st.ShipGroups[2].waypoint_x[0], x);
    EXPECT_EQ(st.ShipGroups[2].waypoint_y[0], y);
}

// Undone and redone with the map's own Edit menu keys, where the point was dragged.
TEST_F(MapEditing, UndoAndRedoOfADragMoveTheMarkBack) {
    const QPointF from = ShipAt(3);
    Drag(from, from + QPointF(80, 40));
    const std::int16_t x = st.ShipGroups[3].waypoint_x[0];
    ASSERT_NE(x, -4000);
    const QPointF moved = ShipAt(3);
    EXPECT_EQ(map->IDM_UNDO->text(), "&Undo Move ShipGroup 3 Initial");
    EXPECT_EQ(map->IDM_D->text(), "&Edit");

    map->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(map));
    QTest::keyClick(View(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(st.ShipGroups[3].waypoint_x[0], -4000);
    EXPECT_EQ(st.ShipGroups[3].waypoint_y[0], -2000);
    EXPECT_TRUE(MarkAt(from, 3)) << "the map does not follow the undo";
    EXPECT_FALSE(MarkAt(moved, 3));
    EXPECT_EQ(map->IDM_UNDO->text(), "&Undo");
    EXPECT_FALSE(map->IDM_UNDO->isEnabled());

    QTest::keyClick(View(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(st.ShipGroups[3].waypoint_x[0], x);
    EXPECT_TRUE(MarkAt(moved, 3));
    EXPECT_FALSE(MarkAt(from, 3));
}

TEST_F(MapEditing, ADragBeyondTheLimitsStopsAtThem) {
    struct Case {
        QPoint by;
        std::int16_t x, y;
    };
    const Case cases[] = {{{5000, -5000}, 29999, 29999}, {{-5000, 5000}, -29999, -29999}};
    for (const Case& c : cases) {
        Drag(ShipAt(2), ShipAt(2) + c.by);
        EXPECT_EQ(st.ShipGroups[2].waypoint_x[0], c.x);
        EXPECT_EQ(st.ShipGroups[2].waypoint_y[0], c.y);
        EXPECT_EQ(st.Journal().StepCount(), 1u);
        st.Journal().Undo();
    }
}

TEST_F(MapEditing, EscDuringADragPutsThePointBackAndStoresNothing) {
    const QPointF from = ShipAt(2);
    Drag(from, from + QPointF(60, 60), false);
    QTest::keyClick(View(), Qt::Key_Escape);
    EXPECT_TRUE(MarkAt(from, 2)) << "the mark is not back";
    QTest::mouseMove(View(), (from + QPointF(90, 90)).toPoint());
    QTest::mouseRelease(View(), Qt::LeftButton, {}, (from + QPointF(90, 90)).toPoint());

    EXPECT_EQ(st.ShipGroups[2].waypoint_x[0], 4000);
    EXPECT_EQ(st.ShipGroups[2].waypoint_y[0], 2000);
    EXPECT_FALSE(st.ModifiedFlag);
    EXPECT_FALSE(st.Journal().CanUndo());
    EXPECT_TRUE(MarkAt(from, 2));
}

TEST_F(MapEditing, AClickOnAMarkMovesNothing) {
    QTest::mouseClick(View(), Qt::LeftButton, {}, ShipAt(2).toPoint());
    EXPECT_EQ(st.ShipGroups[2].waypoint_x[0], 4000);
    EXPECT_FALSE(st.Journal().CanUndo());
    EXPECT_FALSE(st.ModifiedFlag);
}

TEST_F(MapEditing, ADraggedObjectIsStoredAsOneStepAndSelectedInItsList) {
    const QPointF from = ObjectAt(1);
    Drag(from, from + QPointF(-30, 45));
    EXPECT_EQ(st.ObjectGroups[1].x, Dragged(20.00, -30));
    EXPECT_EQ(st.ObjectGroups[1].y, Dragged(-30.00, -45));
    EXPECT_EQ(st.ObjectGroups[1].z, 1000);
    EXPECT_EQ(st.Journal().UndoLabel(), "Move ObjectGroup 1");
    EXPECT_EQ(st.CurrentList, 2);
    EXPECT_EQ(form->List2->currentRow(), 0);

    QTest::mouseClick(View(), Qt::LeftButton, {}, ObjectAt(1).toPoint());
    QTest::mouseDClick(View(), Qt::LeftButton, {}, ObjectAt(1).toPoint());
    object_dialog* dialog = form->ObjectDialog();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->Text3->text(), QString::fromStdString(CoordinateText(st.ObjectGroups[1].x)));
}

// While a group's dialog is open, a drag or a nudge of that group's point on the map shows in
// the dialog at once, and the dialog's OK after it keeps the move instead of writing the old
// values back.
TEST_F(MapEditing, AnOpenGroupDialogFollowsAMoveOfItsGroupAndItsOkKeepsTheMove) {
    struct Case {
        const char* name;
        bool object;
        bool nudge; // else a drag
    };
    const Case cases[] = {{"ShipGroup dragged", false, false},
                          {"ShipGroup nudged", false, true},
                          {"ObjectGroup dragged", true, false},
                          {"ObjectGroup nudged", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto at = [&] { return c.object ? ObjectAt(1) : ShipAt(2); };
        QTest::mouseClick(View(), Qt::LeftButton, {}, at().toPoint());
        QTest::mouseDClick(View(), Qt::LeftButton, {}, at().toPoint());
        GroupDialog* dialog = c.object ? static_cast<GroupDialog*>(form->ObjectDialog())
                                       : static_cast<GroupDialog*>(form->ShipDialog());
        ASSERT_TRUE(dialog->isVisible());
        QLineEdit* x_box = c.object ? form->ObjectDialog()->Text3 : form->ShipDialog()->Text11[0];
        QLineEdit* y_box = c.object ? form->ObjectDialog()->Text4 : form->ShipDialog()->Text12[0];
        const QString x_was = x_box->text();

        if (c.nudge) {
            QTest::mouseClick(View(), Qt::LeftButton, {}, at().toPoint()); // back to the map
            Nudge(Qt::Key_Right);
        } else {
            Drag(at(), at() + QPointF(35, -25));
        }
        const std::int16_t x = c.object ? st.ObjectGroups[1].x : st.ShipGroups[2].waypoint_x[0];
        const std::int16_t y = c.object ? st.ObjectGroups[1].y : st.ShipGroups[2].waypoint_y[0];
        ASSERT_NE(QString::fromStdString(CoordinateText(x)), x_was) << "nothing was moved";
        const std::string label = st.Journal().UndoLabel().data();
        EXPECT_EQ(x_box->text().toStdString(), CoordinateText(x));
        EXPECT_EQ(y_box->text().toStdString(), CoordinateText(y));

        dialog->findChild<QPushButton*>("Button1")->click(); // OK
        EXPECT_EQ(c.object ? st.ObjectGroups[1].x : st.ShipGroups[2].waypoint_x[0], x);
        EXPECT_EQ(c.object ? st.ObjectGroups[1].y : st.ShipGroups[2].waypoint_y[0], y);
        EXPECT_EQ(st.Journal().UndoLabel(), label) << "the OK changed what the move stored";
    }
}

// What was typed in the dialog and not confirmed stays while other groups move; a move of its
// own group refills it from the group, as coming back to the window does.
TEST_F(MapEditing, TypingInTheDialogStaysUntilItsOwnGroupMoves) {
    QTest::mouseClick(View(), Qt::LeftButton, {}, ShipAt(2).toPoint());
    QTest::mouseDClick(View(), Qt::LeftButton, {}, ShipAt(2).toPoint());
    ship_dialog* dialog = form->ShipDialog();
    ASSERT_TRUE(dialog->isVisible());
    const QString stored = dialog->text3->text();
    dialog->text3->setText("TYPED");

    Drag(ShipAt(3), ShipAt(3) + QPointF(20, 20));
    ASSERT_EQ(st.Journal().UndoLabel(), "Move ShipGroup 3 Initial");
    EXPECT_EQ(dialog->text3->text(), "TYPED");
    EXPECT_TRUE(dialog->windowTitle().startsWith("Ship Gp2 "));

    Drag(ShipAt(2), ShipAt(2) + QPointF(20, 20));
    ASSERT_EQ(st.Journal().UndoLabel(), "Move ShipGroup 2 Initial");
    EXPECT_EQ(dialog->text3->text(), stored);
    EXPECT_EQ(dialog->Text11[0]->text().toStdString(),
              CoordinateText(st.ShipGroups[2].waypoint_x[0]));
}

TEST_F(MapEditing, ArrowKeysNudgeTheSelectedPointEachNudgeOneStep) {
    QTest::mouseClick(View(), Qt::LeftButton, {}, ShipAt(3).toPoint());
    Nudge(Qt::Key_Right);
    EXPECT_EQ(st.ShipGroups[3].waypoint_x[0], -3990);
    EXPECT_TRUE(map->Readout->text().endsWith("X -39.90  Y -20.00  Z -5.00"))
        << map->Readout->text().toStdString();
    Nudge(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(st.ShipGroups[3].waypoint_y[0], -1900);
    Nudge(Qt::Key_Left, Qt::ShiftModifier);
    Nudge(Qt::Key_Down);
    EXPECT_EQ(st.ShipGroups[3].waypoint_x[0], -4090);
    EXPECT_EQ(st.ShipGroups[3].waypoint_y[0], -1910);
    EXPECT_EQ(st.Journal().StepCount(), 4u);
    EXPECT_EQ(st.Journal().UndoLabel(), "Move ShipGroup 3 Initial");

    // In the front view Up is Z.
    QTest::keyClick(map, Qt::Key_2);
    ASSERT_EQ(View()->Axes(), MapAxes::Front);
    Nudge(Qt::Key_Up);
    EXPECT_EQ(st.ShipGroups[3].waypoint_z[0], -490);
    EXPECT_EQ(st.ShipGroups[3].waypoint_y[0], -1910);

    st.Journal().Undo();
    EXPECT_EQ(st.ShipGroups[3].waypoint_z[0], -500);
}

TEST_F(MapEditing, ANudgeStopsAtTheLimit) {
    st.ShipGroups[2].waypoint_x[0] = 29995;
    st.Journal().Record("Edit ShipGroup 2");
    QTest::mouseClick(View(), Qt::LeftButton, {}, ShipAt(2).toPoint());
    Nudge(Qt::Key_Right);
    EXPECT_EQ(st.ShipGroups[2].waypoint_x[0], 29999);
    const std::size_t steps = st.Journal().StepCount();
    Nudge(Qt::Key_Right);
    EXPECT_EQ(st.ShipGroups[2].waypoint_x[0], 29999);
    EXPECT_EQ(st.Journal().StepCount(), steps) << "a nudge that moves nothing is no step";
}

// A stored value beyond what the dialogs accept: the nudged axis is brought within the limit
// when the key points that way, and the other two axes keep what the file holds.
TEST_F(MapEditing, ANudgeChangesOnlyTheAxisItMoves) {
    struct Case {
        const char* what;
        MapAxes axes;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::int16_t x, y, z; // after the nudge, from 32767 on every axis
    } cases[] = {
        {"top, left", MapAxes::Top, Qt::Key_Left, {}, 29999, 32767, 32767},
        {"top, shift down", MapAxes::Top, Qt::Key_Down, Qt::ShiftModifier, 32767, 29999, 32767},
        {"front, down", MapAxes::Front, Qt::Key_Down, {}, 32767, 32767, 29999},
        {"side, left", MapAxes::Side, Qt::Key_Left, {}, 32767, 29999, 32767},
        {"top, right: outwards, no move", MapAxes::Top, Qt::Key_Right, {}, 32767, 32767, 32767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShipGroup& g = st.ShipGroups[2];
        g.waypoint_x[0] = g.waypoint_y[0] = g.waypoint_z[0] = 32767;
        st.Journal().Record("Edit ShipGroup 2");
        map->SetView(c.axes);
        View()->FitAll();
        QTest::mouseClick(View(), Qt::LeftButton, {}, ShipAt(2).toPoint());
        const std::size_t steps = st.Journal().StepCount();
        Nudge(c.key, c.modifiers);
        EXPECT_EQ(g.waypoint_x[0], c.x);
        EXPECT_EQ(g.waypoint_y[0], c.y);
        EXPECT_EQ(g.waypoint_z[0], c.z);
        const bool moved = c.x != 32767 || c.y != 32767 || c.z != 32767;
        EXPECT_EQ(st.Journal().StepCount(), steps + (moved ? 1 : 0));
    }
    // From within the limits a nudge still moves by its step, the other axes untouched.
    EXPECT_EQ(Nudged({-32768, 150, 7}, MapAxes::Top, 0, -10), MapCoords({-32768, 140, 7}));
    EXPECT_EQ(Nudged({-32768, 150, 7}, MapAxes::Top, 10, 0), MapCoords({-29999, 150, 7}));
}

TEST_F(MapEditing, TheMapFollowsEveryRecordedEdit) {
    const QPointF was = ShipAt(3);
    st.ShipGroups[3].waypoint_x[0] = 1000;
    st.ShipGroups[3].waypoint_y[0] = 1000;
    st.Journal().Record("Edit ShipGroup 3");
    EXPECT_TRUE(MarkAt(ShipAt(3), 3));
    EXPECT_FALSE(MarkAt(was, 3));
    st.Journal().Undo();
    EXPECT_TRUE(MarkAt(was, 3));
}

TEST_F(MapEditing, TheGroupSelectedInTheListIsRingedOnTheMap) {
    const auto ringed = [this](QPointF at) {
        const QImage image = Picture();
        const double r = map_style::kInitialRadius + 3;
        int dark = 0;
        for (QPointF d : {QPointF(r, 0), QPointF(-r, 0), QPointF(0, r), QPointF(0, -r)})
            dark +=
                testing::SameColour(image.pixel((at + d).toPoint()), QColor(map_style::kMark), 70);
        return dark >= 3;
    };
    ClickRow(form->List1, 2);
    EXPECT_TRUE(ringed(ShipAt(3)));
    EXPECT_FALSE(ringed(ShipAt(2)));
    ClickRow(form->List1, 1);
    EXPECT_TRUE(ringed(ShipAt(2)));
    EXPECT_FALSE(ringed(ShipAt(3)));
}

// The map has one selection, the list's: after a click on one group's point and a choice of
// another group in the list, the arrow keys move the group chosen last.
TEST_F(MapEditing, TheArrowKeysMoveTheGroupSelectedInTheList) {
    QTest::mouseClick(View(), Qt::LeftButton, {}, ShipAt(2).toPoint());
    ASSERT_EQ(form->List1->currentRow(), 1);
    ClickRow(form->List1, 2);
    View()->setFocus();
    Nudge(Qt::Key_Right);
    EXPECT_EQ(st.ShipGroups[3].waypoint_x[0], -3990);
    EXPECT_EQ(st.ShipGroups[2].waypoint_x[0], 4000) << "a second selection moved";
    ClickRow(form->List2, 1);
    View()->setFocus();
    Nudge(Qt::Key_Up);
    EXPECT_EQ(st.ObjectGroups[2].y, 3010);
}

// The status line and the values beside a dragged point show the point as it is: after an
// undo they show where it went back to, and near the legend they stay clear of it.
TEST_F(MapEditing, TheReadoutFollowsUndoAndStaysClearOfTheLegend) {
    const QPointF from = ShipAt(2);
    Drag(from, from + QPointF(40, 0));
    ASSERT_NE(st.ShipGroups[2].waypoint_x[0], 4000);
    const QString moved = QString::fromStdString(CoordinateText(st.ShipGroups[2].waypoint_x[0]));
    EXPECT_TRUE(map->Readout->text().contains("X " + moved)) << map->Readout->text().toStdString();
    st.Journal().Undo();
    EXPECT_TRUE(map->Readout->text().contains("X 40.00  Y 20.00"))
        << map->Readout->text().toStdString();

    const QRectF area = View()->Painter().MapArea(View()->size());
    const QPointF edge(area.right() - 4, ShipAt(2).y());
    Drag(ShipAt(2), edge, false);
    View()->repaint();
    const QRectF box = View()->Painter().ReadoutBox();
    EXPECT_FALSE(box.isEmpty());
    EXPECT_TRUE(area.contains(box)) << "the values run under the legend";
    QTest::keyClick(View(), Qt::Key_Escape);
    QTest::mouseRelease(View(), Qt::LeftButton, {}, edge.toPoint());
}

TEST_F(MapEditing, APointOfAGroupThatIsGoneIsNotStored) {
    // The mission loses its third group behind the map's back; a nudge must not write there.
    QTest::mouseClick(View(), Qt::LeftButton, {}, ShipAt(3).toPoint());
    st.ShipCount = 2;
    const ShipGroup kept = st.ShipGroups[3];
    Nudge(Qt::Key_Right);
    EXPECT_EQ(st.ShipGroups[3], kept);
    EXPECT_FALSE(st.Journal().CanUndo());
}

} // namespace
} // namespace velnok
