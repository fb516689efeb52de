// Editing the briefing on its page with the mouse and the keys, as a user does: icons and text
// tags dragged on the map, icons nudged, the map dragged and zoomed for the next move and zoom,
// marks of the time line dragged to other times, and the icons panel's delete and copy from the
// mission. Every edit is one step of the history, undone in one step.

#include "briefing/briefing_canvas.h"
#include "briefing/briefing_icons_panel.h"
#include "briefing/briefing_lanes.h"
#include "briefing/briefing_timeline.h"
#include "mission/briefing_edit.h"
#include "mission/briefing_file.h"
#include "mission/new_briefing.h"
#include "support/briefing_window_fixture.h"
#include "tool/briefing_json.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace velnok {
namespace {

namespace be = briefing_event;

// Fixture for the tests that act on an open window. OpenAt fixes the starting point and keeps a
// copy in `before`; the pointer helpers turn map points into widget pixels through the view's own
// formula; ExpectOneStepUndone closes an edit by comparing with that copy. OpenAt has to come
// first, since the helpers read `window` and the briefing it opens.
class BriefingCanvasTest : public testing::BriefingWindowFixture {
protected:
    briefing_window* window = nullptr;
    // Copy of the briefing as OpenAt left it. Tests compare with it to show that nothing was
    // stored or that an undo was complete.
    Briefing before;

    // The crowded briefing open, as the history's start, at event `event` of its map page.
    void OpenAt(int event) {
        // The ASSERT below returns from this helper alone, so callers wrap OpenAt in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        window = Open();
        ASSERT_NE(window, nullptr);
        // With the history emptied here, CanUndo later answers for the test's own edits and not
        // for anything done while opening.
        st.Journal().Reset();
        // A fixed size, with the pending events handled before anything is measured, so that
        // Scale, Origin and the lane rectangles are settled when pointer positions are worked out
        // from them.
        window->resize(1420, 900);
        QApplication::processEvents();
        window->ShowEvent(0, event);
        before = *st.MissionBriefing;
    }
    const BriefingPageState& Shown() const { return window->View->State(); }
    // Reads coordinate set 1, the one the tested page draws from; the icon drag test checks that
    // set 0 stays as it was.
    BriefingPoint PointOf(int icon) const {
        return st.MissionBriefing->coordinate_sets[1][std::size_t(icon)];
    }
    // Where the view draws a map point, in widget pixels.
    QPointF Drawn(double x, double y) const {
        // The formula answers in the viewport's own unscaled pixels. The view enlarges those by
        // Scale and shifts them by Origin, so the order is scale first, then offset.
        const BriefingPixel p =
            BriefingMapPixel(UsualBriefingViewport(0)[ViewportPart::Map], Shown(), x, y);
        return QPointF(window->View->Origin()) + QPointF(p.x, p.y) * window->View->Scale();
    }
    QPoint IconOnScreen(int icon) const {
        // Rounds to a whole pixel, so a position taken from here can be half a pixel off the exact
        // point.
        return Drawn(PointOf(icon).x, PointOf(icon).y).toPoint();
    }
    // Sends a press, a move to the halfway point, a move to the end and the release. `release`
    // modifiers are given to the release alone, so a test with Shift checks what is held at the
    // drop, not at the press.
    void Drag(QWidget* on, QPoint from, QPoint to, Qt::KeyboardModifiers release = {}) {
        QTest::mousePress(on, Qt::LeftButton, {}, from);
        QTest::mouseMove(on, (from + to) / 2);
        QTest::mouseMove(on, to);
        QTest::mouseRelease(on, Qt::LeftButton, release, to);
    }
    // One step since the history began, and undoing it brings back the briefing as it was.
    void ExpectOneStepUndone(const char* what) {
        // These checks must run before the undo below, because they need the edited briefing.
        EXPECT_TRUE(st.Journal().CanUndo()) << what;
        // Saved and read back, and as velnok-tool shows it: the same as the window's state.
        const std::vector<std::uint8_t> file = WriteBriefing(*st.MissionBriefing);
        EXPECT_EQ(ReadBriefing(file).briefing, *st.MissionBriefing) << what << ": read back";
        EXPECT_EQ(BriefingToJson(file).json, BriefingJson(*st.MissionBriefing)) << what;
        // OpenAt emptied the history, so a single undo must leave nothing more to undo. An edit
        // recorded as two steps would still have one left here.
        w->IDM_UNDO->trigger();
        EXPECT_FALSE(st.Journal().CanUndo()) << what << ": more than one step";
        EXPECT_EQ(*st.MissionBriefing, before) << what << ": not undone";
    }
};

TEST_F(BriefingCanvasTest, TextTagHerePutsTheTagWhereTheMapWasClicked) {
    ASSERT_NO_FATAL_FAILURE(OpenAt(10)); // zoom 96 about 200, 100
    // At zoom 96 about 200, 100 this point lies (260 - 200) * 96 / 256 = 22.5 unscaled pixels
    // right of the centre and (140 - 100) * 96 / 256 = 15 below it.
    const QPoint click = Drawn(260, 140).toPoint();
    // The place must be free of icons, otherwise the click would land on an icon and not on the
    // bare map.
    ASSERT_EQ(window->View->IconAt(click), -1);
    QTest::mouseClick(window->View, Qt::LeftButton, {}, click);
    // The answer to the dialog is set up before the command is triggered, because the dialog opens
    // while the command runs.
    platform.OnNextModal([](QDialog& dialog) {
        QTest::keyClicks(dialog.findChild<QLineEdit*>("Text"), "HERE");
        QTest::mouseClick(dialog.findChild<QPushButton*>("OK"), Qt::LeftButton);
    });
    window->IDM_TEXT_TAG_HERE->trigger();
    const auto& events = st.MissionBriefing->pages[0].events;
    const auto tag = std::find_if(events.begin(), events.end(), [&](const BriefingEvent& e) {
        // The type is tested first: for a text tag params[0] is an index into the tags, while for
        // other events it may mean something else or not exist.
        return e.type >= briefing_event::kTextTag1 && e.type <= briefing_event::kTextTag4 &&
               st.MissionBriefing->tags[std::size_t(e.params[0])] == "HERE";
    });
    ASSERT_NE(tag, events.end());
    // Within the rounding of one screen pixel to map units at this zoom.
    const double unit = 256.0 / 96 / window->View->Scale();
    EXPECT_NEAR(tag->params[1], 260, unit);
    EXPECT_NEAR(tag->params[2], 140, unit);
    ExpectOneStepUndone("text tag at the click");
}

TEST_F(BriefingCanvasTest, ADraggedIconLandsWhereTheMapFormulaPutsThePointer) {
    // Two zooms and centres, each with a long and a short drag, so that a result that ignores the
    // zoom or the centre cannot pass in all the cases.
    const struct {
        int event; // the moment: zoom 48 about 0, 0, or zoom 96 about 200, 100
        int zoom, centre_x;
        QPoint by; // screen pixels
    } drags[] = {{2, 48, 0, {37, -23}},
                 {2, 48, 0, {201, -133}},
                 {10, 96, 200, {-150, 90}},
                 {10, 96, 200, {5, 3}}};
    for (const auto& d : drags) {
        ASSERT_NO_FATAL_FAILURE(OpenAt(d.event));
        // The expected point below is worked out from these values, so a case whose event shows
        // another view stops here.
        ASSERT_EQ(Shown().zoom_x, d.zoom);
        ASSERT_EQ(Shown().centre_x, d.centre_x);
        const int icon = 10;
        const BriefingPoint was = PointOf(icon);
        const QPoint from = IconOnScreen(icon);
        ASSERT_EQ(window->View->IconAt(from), icon);
        Drag(window->View, from, from + d.by);
        const double scale = window->View->Scale();
        // A screen distance becomes map units by dividing by the scale and multiplying by 256 /
        // zoom. At scale 1 and zoom 48, 37 pixels give 197.33, stored as 197, and -23 give
        // -122.67, stored as -123. The height z is kept.
        const BriefingPoint expected{
            std::int16_t(was.x + std::lround(d.by.x() / scale * 256 / d.zoom)),
            std::int16_t(was.y + std::lround(d.by.y() / scale * 256 / d.zoom)), was.z};
        EXPECT_EQ(PointOf(icon), expected) << "zoom " << d.zoom;
        // Drawn again under the pointer, within the rounding to whole map units.
        const QPointF now = Drawn(PointOf(icon).x, PointOf(icon).y);
        // The tolerance is one map unit in screen pixels plus half a pixel for the rounding of
        // `from`. At scale 2 and zoom 96 that is 0.75 + 0.5 = 1.25.
        EXPECT_NEAR(now.x(), from.x() + d.by.x(), scale * d.zoom / 256.0 + 0.5);
        EXPECT_NEAR(now.y(), from.y() + d.by.y(), scale * d.zoom / 256.0 + 0.5);
        EXPECT_EQ(window->IconsPanel->Selected(), icon) << "the dragged icon is selected";
        EXPECT_EQ(st.MissionBriefing->coordinate_sets[0], before.coordinate_sets[0])
            << "only the page's coordinate set moves";
        ExpectOneStepUndone("icon drag");
        // Each case gets a fresh window and state. The calls balance with the test framework's
        // own: its SetUp came before the first case, and its TearDown follows the last SetUp here.
        TearDown();
        SetUp();
    }
}

TEST_F(BriefingCanvasTest, EscCancelsADragAndAClickAloneRecordsNothing) {
    ASSERT_NO_FATAL_FAILURE(OpenAt(2));
    const QPoint from = IconOnScreen(3);
    QTest::mousePress(window->View, Qt::LeftButton, {}, from);
    QTest::mouseMove(window->View, from + QPoint(60, 40));
    EXPECT_NE(window->View->State(), BriefingPageState{}) << "shown while dragging";
    // Esc comes while the button is still down, so the release that follows has to find no drag
    // left to record.
    QTest::keyClick(window->View, Qt::Key_Escape);
    QTest::mouseRelease(window->View, Qt::LeftButton, {}, from + QPoint(60, 40));
    EXPECT_EQ(*st.MissionBriefing, before);
    EXPECT_EQ(window->View->IconAt(from), 3) << "drawn back where it was";

    // A press and release on one spot selects the icon but must not count as a drag of length zero
    // in the history.
    QTest::mouseClick(window->View, Qt::LeftButton, {}, IconOnScreen(5));
    EXPECT_EQ(window->IconsPanel->Selected(), 5);
    EXPECT_EQ(*st.MissionBriefing, before);
    EXPECT_FALSE(st.Journal().CanUndo());
}

TEST_F(BriefingCanvasTest, AnUndoDuringADragEndsItWithNothingRecorded) {
    ASSERT_NO_FATAL_FAILURE(OpenAt(2));
    // The nudge of icon 6 gives the undo below something to take back while icon 10 is being
    // dragged.
    QTest::mouseClick(window->View, Qt::LeftButton, {}, IconOnScreen(6));
    QTest::keyClick(window->View, Qt::Key_Right); // one step to undo
    const QPoint from = IconOnScreen(10);
    QTest::mousePress(window->View, Qt::LeftButton, {}, from);
    QTest::mouseMove(window->View, from + QPoint(90, 60));
    QTest::keyClick(window->View, Qt::Key_Space);
    EXPECT_FALSE(window->Playing()) << "playback would show another moment under the drag";
    // The undo removes the nudge under a drag that began with the nudge in place. If the release
    // then stored a briefing based on the one at the press, the nudge would return and a step
    // would be recorded.
    w->IDM_UNDO->trigger();
    QTest::mouseRelease(window->View, Qt::LeftButton, {}, from + QPoint(90, 60));
    EXPECT_EQ(*st.MissionBriefing, before) << "the drag brought the undone nudge back";
    EXPECT_FALSE(st.Journal().CanUndo());

    // The same rule on the time line: this is the middle of lane 0 at tick 120, where the page has
    // a caption.
    const QPoint mark(int(std::lround(window->Lanes->XOf(120))),
                      window->Lanes->LaneRect(0).center().y());
    // Esc drops the icon selection, so the Right key steps to the next event and does not nudge,
    // which leaves the briefing as it was.
    QTest::keyClick(window->View, Qt::Key_Escape);
    QTest::keyClick(window->View, Qt::Key_Right);
    QTest::mousePress(window->Lanes, Qt::LeftButton, {}, mark);
    QTest::mouseMove(window->Lanes, mark + QPoint(40, 0));
    st.Journal().Reset(); // as another window's change would refresh this one
    QTest::mouseRelease(window->Lanes, Qt::LeftButton, {}, mark + QPoint(40, 0));
    EXPECT_EQ(*st.MissionBriefing, before);
    EXPECT_FALSE(st.Journal().CanUndo());
}

TEST_F(BriefingCanvasTest, ArrowsNudgeTheSelectedIconOneUnitOrTenWithShift) {
    ASSERT_NO_FATAL_FAILURE(OpenAt(2));
    QTest::mouseClick(window->View, Qt::LeftButton, {}, IconOnScreen(6));
    // Arrows step through the events when no icon is selected, so this count must stay the same
    // while icon 6 takes the keys.
    const int done = window->EventsDone();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int dx, dy;
    } nudges[] = {{Qt::Key_Right, {}, 1, 0},
                  {Qt::Key_Left, Qt::ShiftModifier, -10, 0},
                  {Qt::Key_Up, {}, 0, -1}, // y grows downwards
                  {Qt::Key_Down, Qt::ShiftModifier, 0, 10}};
    for (const auto& n : nudges) {
        const BriefingPoint was = PointOf(6);
        QTest::keyClick(window->View, n.key, n.modifiers);
        EXPECT_EQ(PointOf(6).x, was.x + n.dx) << n.key;
        EXPECT_EQ(PointOf(6).y, was.y + n.dy) << n.key;
        EXPECT_EQ(st.Journal().UndoLabel(), "Nudge Icon 6");
    }
    EXPECT_EQ(window->EventsDone(), done) << "the arrows stepped through the events";
    // One undo for each key press: the nudges are four separate steps, not merged, even though
    // they move the same icon. Together they moved it by -9 and +9.
    for (std::size_t i = 0; i < std::size(nudges); ++i)
        w->IDM_UNDO->trigger();
    EXPECT_EQ(*st.MissionBriefing, before);

    QTest::keyClick(window->View, Qt::Key_Escape); // no icon selected: the arrows step again
    QTest::keyClick(window->View, Qt::Key_Right);
    EXPECT_EQ(window->EventsDone(), done + 1);
    EXPECT_EQ(*st.MissionBriefing, before);
}

TEST_F(BriefingCanvasTest, ADraggedTextTagChangesItsEventsPoint) {
    ASSERT_NO_FATAL_FAILURE(OpenAt(7));
    const BriefingEvent& tag = st.MissionBriefing->pages[0].events[6];
    ASSERT_EQ(tag.type, 27);
    // The press is put six unscaled pixels right of the tag's point, multiplied by the scale so
    // that it hits the same part of the tag at any window size.
    const QPoint from =
        (Drawn(tag.params[1], tag.params[2]) + QPointF(6 * window->View->Scale(), 0)).toPoint();
    const QPoint by(150, 96);
    Drag(window->View, from, from + by);
    const double scale = window->View->Scale();
    // Looked up again after the drag, because the edit may have replaced the event list that `tag`
    // refers to.
    const BriefingEvent& moved = st.MissionBriefing->pages[0].events[6];
    EXPECT_EQ(moved.params[0], 0) << "the same tag";
    // The tag starts at -300, -220. At scale 1 and zoom 48, 150 pixels are 800 units and 96 are
    // 512, so it would end at 500, 292.
    EXPECT_EQ(moved.params[1], -300 + std::lround(by.x() / scale * 256 / 48));
    EXPECT_EQ(moved.params[2], -220 + std::lround(by.y() / scale * 256 / 48));
    EXPECT_EQ(Shown().text_tags[0].x, moved.params[1]) << "shown at its new point";
    ExpectOneStepUndone("text tag drag");
}

TEST_F(BriefingCanvasTest, DraggingTheMapAndTheWheelSetThePendingViewOnly) {
    ASSERT_NO_FATAL_FAILURE(OpenAt(2));
    // One pixel off the map's origin, with the check below making sure that the press takes hold
    // of the map and not of an icon.
    const QPoint empty = Drawn(0, 0).toPoint() + QPoint(1, 1); // between the icons
    ASSERT_LT(window->View->IconAt(empty), 0);
    const QPoint by(-60, 36);
    Drag(window->View, empty, empty + by);
    const double scale = window->View->Scale();
    // The centre moves against the pointer. At scale 1 a drag of -60, 36 pushes the map left and
    // down, so the view's centre becomes 320, -192.
    const QPoint centre(-std::lround(by.x() / scale * 256 / 48),
                        -std::lround(by.y() / scale * 256 / 48));
    EXPECT_EQ(window->PendingCentre(), centre) << "the map follows the pointer";
    EXPECT_EQ(window->PendingZoom(), QPoint(48, 48));

    // An angle of 120 is one notch of an ordinary wheel. The zoom goes from 48 to 48 * 5 / 4 = 60
    // on both axes, and the centre stays, although the pointer is not on it.
    QWheelEvent notch(QPointF(empty), QPointF(window->View->mapToGlobal(empty)), {}, QPoint(0, 120),
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window->View, &notch);
    EXPECT_EQ(window->PendingZoom(), QPoint(60, 60)) << "a notch zooms in by a quarter";
    EXPECT_EQ(window->PendingCentre(), centre);
    EXPECT_EQ(*st.MissionBriefing, before);
    EXPECT_FALSE(st.Journal().CanUndo());

    // The pending view belongs to the moment shown. Stepping on discards it, and centre and zoom
    // are the page's own again.
    window->NextEvent(); // another moment shows the page's own view
    EXPECT_EQ(window->PendingCentre(), QPoint(0, 0));
    EXPECT_EQ(window->PendingZoom(), QPoint(48, 48));
}

TEST_F(BriefingCanvasTest, ADoubleClickOnAnIconOpensItInTheIconsPanel) {
    ASSERT_NO_FATAL_FAILURE(OpenAt(2));
    // Hidden first, so that the double click itself has to bring the panel back.
    window->IconsDock->hide();
    QTest::mouseDClick(window->View, Qt::LeftButton, {}, IconOnScreen(9));
    EXPECT_TRUE(window->IconsDock->isVisible());
    EXPECT_EQ(window->IconsPanel->Selected(), 9);
    // The test briefing fills each designation with one letter counted from A, so icon 9 reads as
    // sixteen times J.
    EXPECT_EQ(window->IconsPanel->Designation->text(), QString(16, u'J'));
    EXPECT_TRUE(window->IconsPanel->Designation->hasFocus());
}

TEST_F(BriefingCanvasTest, TheIconsPanelGoesWithTheBriefingAndComesBackWithANewOne) {
    // Opened with no briefing at all, in which case the panel is hidden and the action that would
    // show it is disabled too.
    window = Open(std::nullopt);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->IconsDock->isVisible());
    EXPECT_FALSE(window->IconsDock->toggleViewAction()->isEnabled());
    QTest::mouseClick(window->NewBriefingButton, Qt::LeftButton);
    ASSERT_EQ(new_briefings, 1);
    EXPECT_TRUE(window->IconsDock->isVisible());
    EXPECT_TRUE(window->IconsDock->toggleViewAction()->isEnabled());
    EXPECT_EQ(window->IconsPanel->IconList->topLevelItemCount(), 16);
}

// Adds the way from events to places on the time line: the tick gives x and the kind of event
// gives the lane.
class BriefingLanesTest : public BriefingCanvasTest {
protected:
    // Works for events that have a lane. BriefingLaneOf answers -1 for a page end, for example,
    // and such an event has no rectangle to aim at.
    QPoint MarkOf(int event) const {
        const BriefingEvent& e = st.MissionBriefing->pages[0].events[std::size_t(event)];
        const int lane = BriefingLaneOf(e.type);
        return {int(std::lround(window->Lanes->XOf(e.time))),
                window->Lanes->LaneRect(lane).center().y()};
    }
    // Keeps the mark's y, so a drag to the result is purely sideways.
    QPoint AtTick(int tick, QPoint mark) const {
        return {int(std::lround(window->Lanes->XOf(tick))), mark.y()};
    }
    // Finds an event by its type and first parameter, since its index changes when a drag moves it
    // in the time order. Gives the first match, or -1; events without parameters are passed over
    // before params[0] is read.
    int IndexOf(int type, int param) const {
        const auto& events = st.MissionBriefing->pages[0].events;
        for (std::size_t i = 0; i < events.size(); ++i)
            if (events[i].type == type && !events[i].params.empty() && events[i].params[0] == param)
                return int(i);
        return -1;
    }
};

TEST_F(BriefingLanesTest, ADraggedMarkTakesTheTickUnderThePointerOrTheNearestHalfSecond) {
    // With Shift, 61 goes down to 60 and 67 goes up to 68, both multiples of four ticks, so the
    // rounding is to the nearest and not always down. Without Shift the tick is taken as it is, up
    // to the page's end.
    const struct {
        int to;
        Qt::KeyboardModifiers modifiers;
        int stored;
    } drags[] = {{61, {}, 61},
                 {61, Qt::ShiftModifier, 60},
                 {67, Qt::ShiftModifier, 68},
                 {500, {}, 360}}; // never after the page's end at 360
    for (const auto& d : drags) {
        ASSERT_NO_FATAL_FAILURE(OpenAt(0));
        const int caption = IndexOf(be::kCaption, 3); // at tick 120
        ASSERT_EQ(caption, 8);
        const QPoint mark = MarkOf(caption);
        ASSERT_EQ(window->Lanes->MarkAt(mark), caption);
        Drag(window->Lanes, mark, AtTick(d.to, mark), d.modifiers);
        // The old index may now belong to another event, so the caption is looked up again before
        // its time is read.
        const int now = IndexOf(be::kCaption, 3);
        ASSERT_GE(now, 0);
        const auto& events = st.MissionBriefing->pages[0].events;
        EXPECT_EQ(events[std::size_t(now)].time, d.stored) << "to " << d.to;
        // Comparing with < lets equal times pass, which the drag to 360 needs: the caption then
        // shares its tick with the page end. That is why the end's place is checked separately
        // below.
        EXPECT_TRUE(std::is_sorted(
            events.begin(), events.end(),
            [](const BriefingEvent& a, const BriefingEvent& b) { return a.time < b.time; }))
            << "the list stays in time order";
        EXPECT_EQ(events.back().type, be::kPageEnd) << "the end stays last";
        EXPECT_EQ(window->CurrentTick(), d.stored) << "shown at the dropped time";
        ExpectOneStepUndone("mark drag");
        TearDown();
        SetUp();
    }
}

TEST_F(BriefingLanesTest, ThePageIsDrawnAtTheDraggedTimeAndEscPutsTheMarkBack) {
    ASSERT_NO_FATAL_FAILURE(OpenAt(0));
    const int caption = IndexOf(be::kCaption, 3);
    const QPoint mark = MarkOf(caption);
    QTest::mousePress(window->Lanes, Qt::LeftButton, {}, mark);
    // The caption is stored at tick 120 and the mission must not change before the release, so a
    // caption shown at 30 can come only from the drag's preview.
    QTest::mouseMove(window->Lanes, AtTick(30, mark));
    EXPECT_EQ(Shown().caption, 3) << "the dragged caption shows at its new time";
    EXPECT_EQ(window->Timeline->value(), 30);
    QTest::mouseMove(window->Lanes, AtTick(20, mark));
    EXPECT_EQ(Shown().caption, 3);
    EXPECT_EQ(window->Timeline->value(), 20);
    // The mark is given up before the button is, so the release at tick 20 must not store that
    // time.
    QTest::keyClick(window->Lanes, Qt::Key_Escape);
    QTest::mouseRelease(window->Lanes, Qt::LeftButton, {}, AtTick(20, mark));
    EXPECT_EQ(*st.MissionBriefing, before);
    EXPECT_FALSE(st.Journal().CanUndo());
    EXPECT_EQ(Shown().caption, -1) << "back at the moment shown before the drag";
    EXPECT_EQ(window->Lanes->MarkAt(mark), caption);
}

TEST_F(BriefingLanesTest, AnEventAfterThePagesEndStillHasAMarkToDrag) {
    Briefing late = testing::CrowdedBriefing();
    // Without an end event the page still ends at 360, and the caption added next, at 720, lies at
    // twice that.
    late.pages[0].events.pop_back(); // no end event
    late.pages[0].events.push_back(testing::BEvent(720, be::kCaption, {3}));
    window = Open(late);
    ASSERT_NE(window, nullptr);
    // The added event is the last of the list and stays so at 360, so the same index serves before
    // and after the drag.
    const int last = int(late.pages[0].events.size()) - 1;
    const QPoint mark(int(std::lround(window->Lanes->XOf(720))),
                      window->Lanes->LaneRect(0).center().y());
    // The time line has to stretch past the page's end for this, or the mark could not be reached
    // with the mouse.
    EXPECT_LT(mark.x(), window->Lanes->width());
    EXPECT_EQ(window->Lanes->MarkAt(mark), last);
    Drag(window->Lanes, mark, QPoint(window->Lanes->width() - 1, mark.y()));
    EXPECT_EQ(st.MissionBriefing->pages[0].events[std::size_t(last)].time, 360)
        << "dragged, it goes back inside the page";
}

TEST_F(BriefingLanesTest, EachKindOfEventHasItsLane) {
    // A lane of -1 means that the event gets no mark of its own: the page end, the empty event,
    // and 99 as a type outside the known ones.
    const struct {
        int type, lane;
    } kinds[] = {{be::kTitle, 0},
                 {be::kCaption, 0},
                 {be::kCaption2, 0},
                 {be::kClearTexts, 0},
                 {be::kWaitForClick, 0},
                 {be::kMoveMap, 1},
                 {be::kZoomMap, 1},
                 {be::kClearIconTags, 2},
                 {22, 2},
                 {25, 2},
                 {be::kClearTextTags, 3},
                 {27, 3},
                 {30, 3},
                 {be::kPageEnd, -1},
                 {be::kNone, -1},
                 {99, -1}};
    for (const auto& k : kinds)
        EXPECT_EQ(BriefingLaneOf(std::int16_t(k.type)), k.lane) << k.type;
}

// The icon tags of the crowded page: (slot type, icon) in list order.
std::vector<std::pair<int, int>> IconTags(const Briefing& b) {
    // Kept in list order, so comparing with an expected list catches a lost tag, a wrong number
    // and a changed order. NamesIcon is asked first, because params[0] is an icon number only in
    // those events.
    std::vector<std::pair<int, int>> tags;
    for (const BriefingEvent& e : b.pages[0].events)
        if (NamesIcon(e))
            tags.emplace_back(e.type, e.params[0]);
    return tags;
}

class BriefingIconsPanelTest : public BriefingCanvasTest {
protected:
    // A key that types a character beyond ASCII, which QTest's key names do not reach.
    static void Type(QWidget* on, const char* utf8) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8(utf8));
        QApplication::sendEvent(on, &press);
    }
};

TEST_F(BriefingIconsPanelTest, DeletingAnIconNamedByEventsListsThemAndRenumbersTheRest) {
    ASSERT_NO_FATAL_FAILURE(OpenAt(0));
    window->IconsPanel->Select(7);
    // The answer is queued before the click, because the question is asked and answered while the
    // click is handled.
    platform.answers.push_back(Answer::No);
    QTest::mouseClick(window->IconsPanel->DeleteIconButton, Qt::LeftButton);
    ASSERT_EQ(platform.messages.size(), 1u);
    // The message counts pages and events from 1: event 6 here is index 5 of the list, as index 6
    // holds a text tag.
    EXPECT_EQ(platform.messages[0].text,
              "Delete Icon 7: HHHHHHHHHHHHHHHH (FRT)?\r\rThese events name it and are deleted "
              "with it:\rPage 1, event 6 (Icon tag 2)");
    EXPECT_EQ(platform.messages[0].buttons, Buttons::YesNo);
    EXPECT_EQ(platform.messages[0].default_button, 2);
    EXPECT_EQ(*st.MissionBriefing, before) << "No keeps everything";

    platform.answers.push_back(Answer::Yes);
    // Pressed again without a new Select, so icon 7 must still be selected after the No.
    QTest::mouseClick(window->IconsPanel->DeleteIconButton, Qt::LeftButton);
    const Briefing& b = *st.MissionBriefing;
    ASSERT_EQ(b.icons.size(), 15u);
    EXPECT_EQ(b.icons[7], before.icons[8]);
    // Icons above the deleted one move down by one and their tags follow, 15 to 14. Icon 0 lies
    // below it and keeps its number.
    EXPECT_EQ(IconTags(b), (std::vector<std::pair<int, int>>{{22, 0}, {24, 14}}))
        << "the tag of icon 7 is gone, the one of icon 15 follows it to 14";
    EXPECT_EQ(window->IconsPanel->IconList->topLevelItemCount(), 15);
    ExpectOneStepUndone("delete");
}

TEST_F(BriefingIconsPanelTest, MovedDuplicatedAndAddedIconsKeepTheirTagsOnTheSameCraft) {
    const struct {
        const char* what;
        int selected;
        // A pointer to a member, so the table can name the button before a window exists; it is
        // applied to each case's own panel.
        QPushButton* BriefingIconsPanel::*button;
        int now_selected;
        std::vector<std::pair<int, int>> tags; // were {22, 0}, {23, 7}, {24, 15}
    } presses[] = {
        {"Move Down", 7, &BriefingIconsPanel::MoveDownButton, 8, {{22, 0}, {23, 8}, {24, 15}}},
        {"Move Up", 7, &BriefingIconsPanel::MoveUpButton, 6, {{22, 0}, {23, 6}, {24, 15}}},
        {"Duplicate", 0, &BriefingIconsPanel::DuplicateButton, 1, {{22, 0}, {23, 8}, {24, 16}}},
        {"Add", 3, &BriefingIconsPanel::AddIconButton, 4, {{22, 0}, {23, 8}, {24, 16}}},
    };
    for (const auto& p : presses) {
        ASSERT_NO_FATAL_FAILURE(OpenAt(2));
        window->IconsPanel->Select(p.selected);
        const BriefingIcon icon = before.icons[std::size_t(p.selected)];
        QTest::mouseClick(window->IconsPanel->*p.button, Qt::LeftButton);
        const Briefing& b = *st.MissionBriefing;
        EXPECT_EQ(IconTags(b), p.tags) << p.what;
        EXPECT_EQ(window->IconsPanel->Selected(), p.now_selected) << p.what;
        EXPECT_EQ(window->IconsPanel->IconList->currentItem()->text(2),
                  window->IconsPanel->Designation->text())
            << p.what << ": the fields show the selected icon";
        // A moved or duplicated icon must equal the one selected before, in its data and its
        // point. An added one has no source, so its point and the new count are checked instead.
        if (p.button != &BriefingIconsPanel::AddIconButton) {
            EXPECT_EQ(b.icons[std::size_t(p.now_selected)], icon) << p.what;
            EXPECT_EQ(b.coordinate_sets[1][std::size_t(p.now_selected)],
                      before.coordinate_sets[1][std::size_t(p.selected)])
                << p.what << ": the points go with the icon";
        } else {
            // The new icon follows the selected icon 3, at index 4. The page is open where the
            // view is centred on 0, 0, which is therefore its middle.
            EXPECT_EQ(b.coordinate_sets[1][4], (BriefingPoint{0, 0, 0}))
                << "a new icon in the middle of the map shown";
            EXPECT_EQ(b.icons.size(), 17u);
        }
        ExpectOneStepUndone(p.what);
        TearDown();
        SetUp();
    }
}

TEST_F(BriefingIconsPanelTest, AnIconNamedByNoEventIsDeletedWithoutAQuestion) {
    ASSERT_NO_FATAL_FAILURE(OpenAt(0));
    window->IconsPanel->Select(3);
    // The Delete key goes to the list and not to the button, so this covers the second way to
    // delete an icon.
    window->IconsPanel->IconList->setFocus();
    QTest::keyClick(window->IconsPanel->IconList, Qt::Key_Delete);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(st.MissionBriefing->icons.size(), 15u);
    ExpectOneStepUndone("delete");
}

TEST_F(BriefingIconsPanelTest, CopyFromMissionAsksListingTheChangesThenMakesTheIcons) {
    ASSERT_NO_FATAL_FAILURE(OpenAt(0));
    // Worked out apart from the window, as the result the panel's copy must reach.
    const Briefing made = NewBriefing(st); // 3 ShipGroups and 2 ObjectGroups
    ASSERT_EQ(made.icons.size(), 5u);
    platform.answers.push_back(Answer::No);
    QTest::mouseClick(window->IconsPanel->CopyFromMissionButton, Qt::LeftButton);
    ASSERT_EQ(platform.messages.size(), 1u);
    const std::string& text = platform.messages[0].text;
    // Searching backwards from position 0 can match only at the start, so this tests that the text
    // begins with the question.
    EXPECT_EQ(text.rfind("Replace the briefing's icons and both coordinate sets with the "
                         "mission's groups?",
                         0),
              0u)
        << text;
    // Going from 16 icons to 5 removes icons 5 to 15, eleven in all: eight are listed and "and 3
    // more" stands for the rest. The two events are the tags of icons 7 and 15; the tag of icon 0
    // survives.
    for (const char* line :
         {"\rRemoved:\rIcon 5: FFFFFFFFFFFFFFFF (T/B)\r", "\rand 3 more\r", "\rChanged:\rIcon 0: ",
          "\rEvents naming removed icons, deleted:\rPage 1, event 6 "
          "(Icon tag 2)\rPage 1, event 12 (Icon tag 3)"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in " << text;
    // Fewer icons than before, so nothing is added and the heading is left out.
    EXPECT_EQ(text.find("Added:"), std::string::npos);
    EXPECT_EQ(*st.MissionBriefing, before);

    platform.answers.push_back(Answer::Yes);
    QTest::mouseClick(window->IconsPanel->CopyFromMissionButton, Qt::LeftButton);
    const Briefing& b = *st.MissionBriefing;
    EXPECT_EQ(b.icons, made.icons);
    EXPECT_EQ(b.coordinate_sets, made.coordinate_sets);
    EXPECT_EQ(b.icon_extra.size(), 5u);
    for (const BriefingEvent& e : b.pages[0].events) {
        if (NamesIcon(e)) {
            EXPECT_LT(e.params[0], 5) << "an event names a removed icon";
        }
    }
    EXPECT_EQ(b.strings, before.strings);
    EXPECT_EQ(window->IconsPanel->IconList->topLevelItemCount(), 5);
    ExpectOneStepUndone("copy from mission");

    // Second part: with the briefing already equal to what the copy would make, the button reports
    // that and records no step. The briefing is set directly, so the history is emptied afterwards
    // to start from it.
    platform.messages.clear();
    st.MissionBriefing = made;
    st.Journal().Reset();
    platform.answers.push_back(Answer::Ok);
    QTest::mouseClick(window->IconsPanel->CopyFromMissionButton, Qt::LeftButton);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "The icons already match the mission's groups.");
    EXPECT_FALSE(st.Journal().CanUndo());
}

TEST_F(BriefingIconsPanelTest, FieldsEditTheSelectedIconAndRefuseTextsTheFileCannotHold) {
    ASSERT_NO_FATAL_FAILURE(OpenAt(0));
    window->IconsPanel->Select(2);
    QLineEdit* cargo = window->IconsPanel->Cargo;
    // The field is typed into with the focus on it, and Return stores the text as an edit.
    cargo->setFocus();
    QTest::keyClicks(cargo, "SUPPLIES");
    QTest::keyClick(cargo, Qt::Key_Return);
    EXPECT_EQ(FieldText(st.MissionBriefing->icons[2].cargo), "SUPPLIES");
    EXPECT_EQ(st.Journal().UndoLabel(), "Icon Cargo 2");

    cargo->selectAll();
    // Sixteen characters are the limit: A to P fill the field, and Q is dropped with one beep
    // while the rest stays.
    QTest::keyClicks(cargo, "ABCDEFGHIJKLMNOPQ"); // the 17th is refused
    EXPECT_EQ(cargo->text(), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(platform.beeps, 1);
    Type(cargo, "\u20AC"); // no byte for it in the code page
    EXPECT_EQ(platform.beeps, 2);
    // Takes away the P, since the field is full and the next character needs room.
    QTest::keyClick(cargo, Qt::Key_Backspace);
    Type(cargo, "\u00E9"); // é is in it
    QTest::keyClick(cargo, Qt::Key_Return);
    // Fifteen letters and one byte: the accented letter is stored as 0x82, its place in the DOS
    // code pages, and not as the two bytes of UTF-8.
    EXPECT_EQ(FieldText(st.MissionBriefing->icons[2].cargo), "ABCDEFGHIJKLMNO\x82");

    // Looked up by the stored value and not by row, so the test does not depend on the order of
    // the choices.
    const int bwing = window->IconsPanel->IconType->findData(int(kBriefingBwingIcon));
    ASSERT_GE(bwing, 0);
    EXPECT_EQ(window->IconsPanel->IconType->itemText(bwing), "B-W");
    // Choosing a type is an edit at once, with no Return needed, and the icon's row in the list
    // follows.
    window->IconsPanel->IconType->setCurrentIndex(bwing);
    EXPECT_EQ(st.MissionBriefing->icons[2].icon_type, kBriefingBwingIcon);
    EXPECT_EQ(window->IconsPanel->IconList->topLevelItem(2)->text(1), "B-W");
}

} // namespace
} // namespace velnok
