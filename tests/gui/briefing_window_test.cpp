// The briefing window as the user meets it: opened from the main window's menu bar and closed
// with the mission, its caption and remembered size, the pages and events it lists, playback
// by keys, buttons and the time line, seeking by double-click, a mission without a briefing,
// and the exports.

#include "briefing/briefing_timeline.h"
#include "support/briefing_window_fixture.h"
#include "support/pdf_pages.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace velnok {
namespace {

using testing::BEvent;
using testing::ClickRow;
using testing::Eventually;
using testing::FlushDeletes;
using testing::Rows;

namespace be = briefing_event;

class BriefingWindowTest : public testing::BriefingWindowFixture {
protected:
    const BriefingPageState& State(briefing_window* window) { return window->View->State(); }

    // Scrolls first, because the rectangle of an item is in viewport coordinates and a row out of
    // view would put the clicks outside the viewport. A single click at the same point goes before
    // the double-click, as from a real mouse.
    void DoubleClickEvent(briefing_window* window, int row) {
        QTreeWidgetItem* item = window->EventList->topLevelItem(row);
        window->EventList->scrollToItem(item);
        const QPoint at = window->EventList->visualItemRect(item).center();
        QTest::mouseClick(window->EventList->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(window->EventList->viewport(), Qt::LeftButton, {}, at);
    }
};

TEST_F(BriefingWindowTest, TheMenuItemFollowsCompletionTextAndIsEnabledWhileAMissionIsPresent) {
    const QList<QAction*> bar = w->menuBar()->actions();
    const qsizetype completion = bar.indexOf(w->IDM_CPLTEXT);
    ASSERT_GE(completion, 0);
    // The item after the completion text is indexed below, so there has to be one.
    ASSERT_LT(completion + 1, bar.size());
    EXPECT_EQ(bar[completion + 1], w->IDM_BRIEFING);
    EXPECT_EQ(w->IDM_BRIEFING->text(), "&Briefing...");

    EXPECT_FALSE(w->IDM_BRIEFING->isEnabled()) << "at start-up";
    // A fatal failure inside a helper only returns from the helper; this wrapper makes it end the
    // test as well, so that the later checks don't run on a mission that was not opened.
    ASSERT_NO_FATAL_FAILURE(OpenFile("m.XWI", 3, 2));
    EXPECT_TRUE(w->IDM_BRIEFING->isEnabled()) << "after Open";
    w->IDM_CLEAR->trigger();
    EXPECT_FALSE(w->IDM_BRIEFING->isEnabled()) << "after Clear";
    w->IDM_NEW->trigger();
    EXPECT_TRUE(w->IDM_BRIEFING->isEnabled()) << "after New XWI";
}

TEST_F(BriefingWindowTest, OneNonModalResizableWindowNamedForTheMission) {
    briefing_window* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "m.XWI - Briefing");
    EXPECT_FALSE(window->isModal());
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_LT(window->minimumWidth(), window->width());
    // Triggering the command while the window is open has to give back the same window; the
    // pointer comparison would show a second one.
    w->IDM_BRIEFING->trigger();
    EXPECT_EQ(briefings->window(), window) << "a second window was made";
    // The name is changed directly in the state, so the caption can only follow once Refresh reads
    // it again.
    st.MissionFileName = "RENAMED.XWI"; // as Save As names it
    window->Refresh();
    EXPECT_EQ(window->windowTitle(), "RENAMED.XWI - Briefing");
}

TEST_F(BriefingWindowTest, TheWindowClosesWithTheMission) {
    // Each case is a command that ends the current mission in its own way. They are kept as
    // functions because Open goes through the fixture's helper while the others trigger an action.
    const struct {
        const char* what;
        std::function<void()> command;
    } cases[] = {{"Clear", [this] { w->IDM_CLEAR->trigger(); }},
                 {"New XWI", [this] { w->IDM_NEW->trigger(); }},
                 {"Open", [this] { OpenFile("other.XWI", 2, 1); }}};
    for (const auto& c : cases) {
        // The previous round closed the window, so each round opens a mission and its briefing
        // afresh.
        ASSERT_NE(Open(), nullptr) << c.what;
        // Clears the modified mark, so that each command runs on a mission with no changes waiting
        // to be saved.
        st.ModifiedFlag = false;
        c.command();
        // Deferred deletes have to run before the pointer is read, or a window that is closed but
        // not yet deleted could still be found.
        FlushDeletes();
        EXPECT_EQ(briefings->window(), nullptr) << c.what << " left the window open";
    }
}

TEST_F(BriefingWindowTest, ItsSizeIsRememberedFromOneOpeningToTheNext) {
    briefing_window* window = Open();
    ASSERT_NE(window, nullptr);
    window->resize(900, 640);
    window->close();
    FlushDeletes();
    // Opens through the menu item and not through the fixture's Open, since the mission is still
    // loaded. The pointer is fetched again because the first window has been closed.
    w->IDM_BRIEFING->trigger();
    window = briefings->window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), QSize(900, 640));
}

// The event types read as the check's findings and the tool name them.
TEST_F(BriefingWindowTest, PagesAndEventsAreListedInWords) {
    briefing_window* window = Open();
    ASSERT_NE(window, nullptr);
    // Times are ticks divided by eight: the first page lasts 360 ticks, shown as 45.0 s, and the
    // second 240 ticks, shown as 30.0 s.
    EXPECT_EQ(Rows(window->PageList), QStringList({"1. Map, 45.0 s", "2. Text, 30.0 s"}));
    // A choice of rows that covers the different wordings, not the whole list. The row number is
    // also the index of the event in its page, which the stepping and seeking tests rely on too.
    const struct {
        int row;
        QStringList columns;
    } rows[] = {
        {0, {"0.0 s", "Move map", "To x 0, y 0"}},
        {2, {"0.0 s", "Title", "String 0: \"OPERATION DESERT WIND: STRIKE AT THE CONVOY\""}},
        {5, {"5.0 s", "Icon tag 2", "Icon 7: HHHHHHHHHHHHHHHH (FRT)"}},
        {6, {"6.0 s", "Text tag 1", "Tag 0: \"IMPERIAL CONVOY\" at x -300, y -220"}},
        {8,
         {"15.0 s", "Caption",
          "String 3: \"The Star Destroyer AVENGER waits beyond the asteroids.\""}},
        {10, {"15.0 s", "Zoom map", "96 by 96"}},
        {11, {"20.0 s", "Icon tag 3", "Icon 15: PPPPPPPPPPPPPPPP (SHU)"}},
        {14, {"30.0 s", "Wait for click", ""}},
        {15, {"40.0 s", "Clear texts", ""}},
        {16, {"45.0 s", "End of page", ""}},
    };
    // Checked fatally, because topLevelItem gives null for a row that doesn't exist and the loop
    // would then read through it.
    ASSERT_EQ(window->EventList->topLevelItemCount(), 17);
    for (const auto& r : rows) {
        QTreeWidgetItem* item = window->EventList->topLevelItem(r.row);
        EXPECT_EQ(QStringList({item->text(0), item->text(1), item->text(2)}), r.columns)
            << "row " << r.row;
    }
}

TEST_F(BriefingWindowTest, EventsNamingWhatIsMissingAndWordsNotReadSaySo) {
    Briefing b = testing::CrowdedBriefing();
    // Each event points at something that is not there: icon 40, string 32 (one past the last,
    // which is 31), and tag 5, which is empty. The last event has a type without a name.
    b.pages[0].events = {BEvent(0, 22, {40}), BEvent(1, be::kCaption, {32}),
                         BEvent(2, 27, {5, 1, 2}), BEvent(3, 17)};
    // Words left over after the events get one row of their own, whatever their number, so four
    // events make five rows.
    b.pages[0].rest = {1, 2, 3};
    briefing_window* window = Open(b);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->EventList->topLevelItemCount(), 5);
    const QString expected[][2] = {{"Icon tag 1", "Icon 40 (none)"},
                                   {"Caption", "String 32 (none)"},
                                   {"Text tag 1", "Tag 5 (empty) at x 1, y 2"},
                                   {"Type 17 (unknown)", ""},
                                   {"Not read", "3 words kept as they are"}};
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(window->EventList->topLevelItem(row)->text(1), expected[row][0]);
        EXPECT_EQ(window->EventList->topLevelItem(row)->text(2), expected[row][1]);
    }
    // Showing event 2 puts events 0 to 2 into effect together, so the picture is drawn with all
    // three missing things at once.
    window->ShowEvent(0, 2); // a tag, a caption and an icon that are not there draw nothing
    EXPECT_FALSE(window->View->Picture(1).isNull());
}

// What the page shows once each event of the crowded page has taken effect, stepped through
// with the Right key from the page's start.
struct Step {
    // The title and caption are string numbers, with -1 for none shown. The zoom is compared with
    // the horizontal one only.
    int tick, title, caption, centre_x, zoom;
    // The icon shown by each of the four icon tags, -1 for none. Event 5, listed as "Icon tag 2"
    // with icon 7, sets the second element to 7.
    std::array<int, 4> icon_tags;
    int text_tag1, text_tag2;
};
// The first entry belongs to event 3, because events 0 to 2 are at tick 0 and are already done
// when the page starts. The 14 entries therefore end with event 16, the last of 17. Every entry
// gives the whole state and not just the change, so a step that disturbs something else is
// noticed. Events that share a tick, such as the three at 120, have an entry each, since one key
// press takes one event.
const Step kSteps[] = {
    {8, 0, 1, 0, 48, {-1, -1, -1, -1}, -1, -1},       // caption 1
    {40, 0, 1, 0, 48, {0, -1, -1, -1}, -1, -1},       // icon tag 1
    {40, 0, 1, 0, 48, {0, 7, -1, -1}, -1, -1},        // icon tag 2
    {48, 0, 1, 0, 48, {0, 7, -1, -1}, 0, -1},         // text tag 1
    {56, 0, 1, 0, 48, {0, 7, -1, -1}, 0, 1},          // text tag 2
    {120, 0, 3, 0, 48, {0, 7, -1, -1}, 0, 1},         // caption 3
    {120, 0, 3, 200, 48, {0, 7, -1, -1}, 0, 1},       // move
    {120, 0, 3, 200, 96, {0, 7, -1, -1}, 0, 1},       // zoom
    {160, 0, 3, 200, 96, {0, 7, 15, -1}, 0, 1},       // icon tag 3
    {200, 0, 3, 200, 96, {-1, -1, -1, -1}, 0, 1},     // clear icon tags
    {200, 0, 3, 200, 96, {-1, -1, -1, -1}, -1, -1},   // clear text tags
    {240, 0, 3, 200, 96, {-1, -1, -1, -1}, -1, -1},   // wait for a click
    {320, -1, -1, 200, 96, {-1, -1, -1, -1}, -1, -1}, // clear the texts
    {360, -1, -1, 200, 96, {-1, -1, -1, -1}, -1, -1}, // end of the page
};

TEST_F(BriefingWindowTest, RightStepsToTheEndStateOfEachEventInTurn) {
    briefing_window* window = Open();
    ASSERT_NE(window, nullptr);
    window->EventList->setFocus(); // the keys reach the window whatever has the focus
    // Home goes to tick 0 with every event of that tick done, which is the state the table starts
    // from.
    QTest::keyClick(window->EventList, Qt::Key_Home);
    ASSERT_EQ(window->EventsDone(), 3) << "the page starts with its events of tick 0";
    EXPECT_EQ(State(window).title, 0);
    EXPECT_EQ(State(window).caption, -1);
    for (std::size_t i = 0; i < std::size(kSteps); ++i) {
        const Step& s = kSteps[i];
        QTest::keyClick(window->EventList, Qt::Key_Right);
        const BriefingPageState& state = State(window);
        // For the first entry this is event 3: after the key press four events are done and the
        // tick is 8.
        const int event = int(i) + 3;
        EXPECT_EQ(window->EventsDone(), event + 1) << "event " << event;
        EXPECT_EQ(window->CurrentTick(), s.tick) << "event " << event;
        EXPECT_EQ(window->Timeline->value(), s.tick) << "event " << event;
        EXPECT_EQ(state.title, s.title) << "event " << event;
        EXPECT_EQ(state.caption, s.caption) << "event " << event;
        EXPECT_EQ(state.centre_x, s.centre_x) << "event " << event;
        EXPECT_EQ(state.zoom_x, s.zoom) << "event " << event;
        EXPECT_EQ(state.icon_tags, s.icon_tags) << "event " << event;
        EXPECT_EQ(state.text_tags[0].tag, s.text_tag1) << "event " << event;
        EXPECT_EQ(state.text_tags[1].tag, s.text_tag2) << "event " << event;
        EXPECT_EQ(window->EventList->indexOfTopLevelItem(window->EventList->currentItem()), event)
            << "the current event is not the one highlighted";
    }
    // At the end there is nothing left to step to, so Right leaves the count at 17.
    QTest::keyClick(window->EventList, Qt::Key_Right);
    EXPECT_EQ(window->EventsDone(), 17) << "a step past the last event";
    // Left takes back the end of the page only: 16 events remain done, and the time returns to
    // that of event 15, tick 320, which reads 40.0 s. The key goes to the page list this time, to
    // show that stepping doesn't depend on the event list having the focus.
    QTest::keyClick(window->PageList, Qt::Key_Left);
    EXPECT_EQ(window->EventsDone(), 16);
    EXPECT_EQ(window->CurrentTick(), 320);
    EXPECT_EQ(window->TimeReadout->text(), "40.0 s of 45.0 s");
    QTest::keyClick(window->PageList, Qt::Key_Home);
    EXPECT_EQ(window->CurrentTick(), 0);
    EXPECT_EQ(window->EventsDone(), 3);
    EXPECT_EQ(window->PageList->currentRow(), 0) << "Home reached the page list";
}

TEST_F(BriefingWindowTest, PlayRunsAtEightTicksASecondAndStopsAtTheEndOfThePage) {
    Briefing b = testing::CrowdedBriefing();
    // Twelve ticks are 1.5 s. Three events lie within them; the zoom at tick 20 lies beyond the
    // end and must not take effect, so three events are done and the zoom stays at 48.
    b.pages[0].duration = 12;
    b.pages[0].events = {BEvent(0, be::kTitle, {0}), BEvent(4, be::kCaption, {1}),
                         BEvent(10, be::kMoveMap, {640, 0}), BEvent(20, be::kZoomMap, {9, 9})};
    briefing_window* window = Open(b);
    ASSERT_NE(window, nullptr);
    window->PageList->setFocus();
    QTest::keyClick(window->PageList, Qt::Key_Space);
    EXPECT_TRUE(window->Playing());
    EXPECT_EQ(window->IDM_PLAY->text(), "&Pause");
    QElapsedTimer clock;
    clock.start();
    // Waits with the event loop running, which the playback needs to go on. The ten seconds are
    // only a limit for a page that never stops.
    ASSERT_TRUE(QTest::qWaitFor([window] { return !window->Playing(); }, 10000));
    // A tick is 125 ms, so twelve take 1500 ms, and 150 ms are allowed for timer inaccuracy, which
    // leaves 1350. There is no tight upper bound, because a busy machine may well be slower.
    EXPECT_GE(clock.elapsed(), 12 * 125 - 150) << "faster than the game's clock";
    EXPECT_EQ(window->CurrentTick(), 12);
    EXPECT_EQ(window->EventsDone(), 3) << "the event after the page's end took effect";
    EXPECT_EQ(State(window).caption, 1);
    EXPECT_EQ(State(window).centre_x, 640);
    EXPECT_EQ(State(window).zoom_x, 48);
    EXPECT_EQ(window->IDM_PLAY->text(), "&Play");
    EXPECT_EQ(window->TimeReadout->text(), "1.5 s of 1.5 s");

    QTest::mouseClick(window->PlayButton, Qt::LeftButton); // again from the start
    EXPECT_TRUE(window->Playing());
    // One tick may already have passed between the click and this check, so 0 is not demanded.
    EXPECT_LE(window->CurrentTick(), 1);
    QTest::keyClick(window->PageList, Qt::Key_Space);
    EXPECT_FALSE(window->Playing());
}

TEST_F(BriefingWindowTest, PlayPausesAtAWaitForAClickAndGoesOnFromThere) {
    Briefing b = testing::CrowdedBriefing();
    b.pages[0].duration = 8;
    // The first caption has the same tick as the wait and comes after it, so it shows that
    // playback stops at the event itself and not at the end of its tick.
    b.pages[0].events = {BEvent(2, be::kWaitForClick), BEvent(2, be::kCaption, {1}),
                         BEvent(4, be::kCaption, {3})};
    briefing_window* window = Open(b);
    ASSERT_NE(window, nullptr);
    window->Play();
    ASSERT_TRUE(QTest::qWaitFor([window] { return !window->Playing(); }, 10000));
    EXPECT_EQ(window->CurrentTick(), 2);
    EXPECT_EQ(window->EventsDone(), 1) << "an event after the wait took effect";
    EXPECT_EQ(State(window).caption, -1);
    // Playing again must pass the wait already done, or it would stop there for ever. It then
    // takes both captions and runs on to the page's end at tick 8, with caption 3 the last one
    // set.
    window->Play();
    ASSERT_TRUE(QTest::qWaitFor([window] { return !window->Playing(); }, 10000));
    EXPECT_EQ(window->CurrentTick(), 8);
    EXPECT_EQ(window->EventsDone(), 3);
    EXPECT_EQ(State(window).caption, 3);
}

TEST_F(BriefingWindowTest, ADoubleClickOnAnEventSeeksToItForwardsAndBack) {
    briefing_window* window = Open();
    ASSERT_NE(window, nullptr);
    // The rows go forwards, back, forwards and back. Going back has to undo what came later: from
    // row 9 to row 4 the caption returns from 3 to 1, the centre from 200 to 0, and the second
    // icon tag disappears. Row 0 leaves one event done, although two more share its tick, unlike
    // the Home key, which does all three.
    const struct {
        int row, tick, caption, centre_x;
        std::array<int, 4> icon_tags;
    } seeks[] = {{9, 120, 3, 200, {0, 7, -1, -1}},
                 {4, 40, 1, 0, {0, -1, -1, -1}},
                 {12, 200, 3, 200, {-1, -1, -1, -1}},
                 {0, 0, -1, 0, {-1, -1, -1, -1}}};
    for (const auto& s : seeks) {
        DoubleClickEvent(window, s.row);
        // A seek ends just after the event of that row. Row 9 is at tick 120, as is the zoom in
        // row 10, which stays undone.
        EXPECT_EQ(window->EventsDone(), s.row + 1) << "row " << s.row;
        EXPECT_EQ(window->CurrentTick(), s.tick) << "row " << s.row;
        EXPECT_EQ(State(window).caption, s.caption) << "row " << s.row;
        EXPECT_EQ(State(window).centre_x, s.centre_x) << "row " << s.row;
        EXPECT_EQ(State(window).icon_tags, s.icon_tags) << "row " << s.row;
        EXPECT_EQ(window->EventList->currentItem(), window->EventList->topLevelItem(s.row));
    }
}

TEST_F(BriefingWindowTest, TheWindowOpensAtAnEventThatIsAskedFor) {
    ASSERT_NO_FATAL_FAILURE(OpenFile("m.XWI", 3, 2));
    // The briefing is put straight into the state before any window exists, so the first ShowEvent
    // has to open the window as well as seek in it.
    st.MissionBriefing = testing::CrowdedBriefing();
    BriefingForms& forms = *briefings;
    forms.ShowEvent(1, 1);
    briefing_window* window = briefings->window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->CurrentPage(), 1);
    EXPECT_EQ(window->PageList->currentRow(), 1);
    EXPECT_EQ(window->EventsDone(), 2);
    // With the window open already, the same call must reuse it and change from the second page to
    // the first. Event 9 is the tenth, so ten events are done.
    forms.ShowEvent(0, 9);
    EXPECT_EQ(briefings->window(), window);
    EXPECT_EQ(window->CurrentPage(), 0);
    EXPECT_EQ(window->EventsDone(), 10);
    EXPECT_EQ(window->CurrentTick(), 120);
}

TEST_F(BriefingWindowTest, TheTimeLineSeeksAndMarksEveryEvent) {
    briefing_window* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Timeline->maximum(), 360);
    // One mark for each event, including those that share a tick.
    EXPECT_EQ(window->Timeline->Marks().size(), 17u);
    // Seeking by time does every event up to that tick: event 6 at tick 48 is done and event 7 at
    // 56 is not, which makes seven. Fifty ticks are 6.25 s, shown as 6.3.
    window->Timeline->setValue(50); // as a drag of the handle sets it
    EXPECT_EQ(window->CurrentTick(), 50);
    EXPECT_EQ(window->EventsDone(), 7);
    EXPECT_EQ(window->TimeReadout->text(), "6.3 s of 45.0 s");
    QTest::keyClick(window->Timeline, Qt::Key_End);
    EXPECT_EQ(window->EventsDone(), 17);
    EXPECT_EQ(State(window).title, -1);

    // Changing the page replaces the range of the time line and the event list, and starts the new
    // page with its title and caption already in place.
    ClickRow(window->PageList, 1);
    EXPECT_EQ(window->CurrentPage(), 1);
    EXPECT_EQ(window->Timeline->maximum(), 240);
    EXPECT_EQ(window->EventList->topLevelItemCount(), 2);
    EXPECT_EQ(State(window).title, 4) << "a page starts with its events of tick 0";
    EXPECT_EQ(State(window).caption, 2);
}

TEST_F(BriefingWindowTest, OddBriefingsAreShownAndPlayedWithoutHarm) {
    const struct {
        const char* what;
        // A plain function pointer is enough, since the changes capture nothing. Each one is made
        // to a fresh crowded briefing, so the cases don't add up.
        void (*make)(Briefing&);
        int pages;
    } cases[] = {
        {"no pages", [](Briefing& b) { b.pages.clear(); }, 0},
        {"no viewport settings, no coordinate sets, no icons",
         [](Briefing& b) {
             b.viewports.clear();
             b.coordinate_sets.clear();
             b.icons.clear();
         },
         2},
        {"a page of no time with events before its start and after its end",
         [](Briefing& b) {
             b.pages[0].duration = 0;
             b.pages[0].events = {BEvent(-8, be::kTitle, {0}), BEvent(99, be::kCaption, {1})};
         },
         2},
        {"a negative duration, page type and coordinate set",
         [](Briefing& b) {
             b.pages[0].duration = -5;
             b.pages[0].page_type = -1;
             b.pages[0].coordinate_set = -1;
         },
         2},
        {"zooms of 0 and of the extremes",
         [](Briefing& b) {
             b.pages[0].events = {BEvent(0, be::kZoomMap, {0, 0}),
                                  BEvent(1, be::kZoomMap, {32767, -32768}),
                                  BEvent(2, be::kMoveMap, {-32768, 32767})};
         },
         2},
    };
    for (const auto& c : cases) {
        Briefing b = testing::CrowdedBriefing();
        c.make(b);
        briefing_window* window = Open(b);
        ASSERT_NE(window, nullptr) << c.what;
        EXPECT_EQ(window->PageList->count(), c.pages) << c.what;
        EXPECT_EQ(window->IDM_EXPORT->isEnabled(), c.pages > 0) << c.what;
        // Events 0 to 2 are asked for in every case, even where the briefing has no pages or its
        // first page has only two events. So this also covers a request for an event that doesn't
        // exist, and stepping on from there.
        for (int event = 0; event < 3; ++event) {
            window->ShowEvent(0, event);
            QTest::keyClick(window, Qt::Key_Right);
            QTest::keyClick(window, Qt::Key_Left);
            window->View->repaint();
            EXPECT_FALSE(window->View->Picture(2).isNull()) << c.what;
        }
        window->Play();
        // The test for no pages must come first, because the second condition reads the first
        // page. Without pages, or with a duration of zero or less, playback has no time to run
        // through and must end by itself.
        if (b.pages.empty() || b.pages[0].duration <= 0) {
            EXPECT_TRUE(QTest::qWaitFor([window] { return !window->Playing(); }, 500))
                << c.what << ": a page without time kept playing";
        } else {
            // At 125 ms a tick this is about two ticks. The page would go on for 45 s, so the test
            // doesn't wait for its end and closes the window during playback.
            QTest::qWait(300); // a few ticks of the odd page
        }
        // Closed and deleted here, so that the next case opens a window of its own.
        window->close();
        FlushDeletes();
    }
}

TEST_F(BriefingWindowTest, AMissionWithoutABriefingIsOfferedANewOne) {
    briefing_window* window = Open(std::nullopt);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->NoBriefing->isVisible());
    EXPECT_EQ(window->NoBriefing->text(), "This mission has no briefing.");
    EXPECT_FALSE(window->PageList->isVisible());
    EXPECT_EQ(window->NewBriefingButton->text(), "&New Briefing");
    EXPECT_EQ(window->IDM_NEW_BRIEFING->text(), "&New Briefing");
    EXPECT_FALSE(window->IDM_EXPORT->isEnabled());
    EXPECT_FALSE(window->IDM_EXPORT_PDF->isEnabled());
    EXPECT_FALSE(window->IDM_PLAY->isEnabled());
    // The button runs the command set by the fixture, which counts its calls and supplies a
    // briefing. The window must then show the two pages without being opened again.
    QTest::mouseClick(window->NewBriefingButton, Qt::LeftButton);
    EXPECT_EQ(new_briefings, 1);
    EXPECT_TRUE(platform.messages.empty()) << "nothing to replace, nothing to ask";
    EXPECT_FALSE(window->NoBriefing->isVisible());
    EXPECT_EQ(window->PageList->count(), 2);
    EXPECT_TRUE(window->IDM_PLAY->isEnabled());
}

TEST_F(BriefingWindowTest, ANewBriefingOverAnExistingOneIsAskedFirst) {
    briefing_window* window = Open();
    ASSERT_NE(window, nullptr);
    // Leaves one page, so that the page count tells the old briefing (1) from the new one (2).
    st.MissionBriefing->pages.pop_back();
    window->Refresh();
    // The answer has to be waiting before the trigger, since the question is asked while the
    // command runs.
    platform.answers.push_back(Answer::No);
    window->IDM_NEW_BRIEFING->trigger();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.LastMessage().buttons, Buttons::YesNo);
    // The second button of Yes and No is the default, so pressing Enter without reading keeps the
    // existing briefing.
    EXPECT_EQ(platform.LastMessage().default_button, 2);
    EXPECT_EQ(new_briefings, 0);
    EXPECT_EQ(window->PageList->count(), 1);
    // The same command with the other answer: now the count of new briefings goes up and both
    // pages are back.
    platform.answers.push_back(Answer::Yes);
    window->IDM_NEW_BRIEFING->trigger();
    EXPECT_EQ(new_briefings, 1);
    EXPECT_EQ(window->PageList->count(), 2);
}

TEST_F(BriefingWindowTest, WithoutACommandBehindItNewBriefingIsGreyed) {
    // An empty function is set before the window opens, so that the button and the menu item are
    // already disabled when it first appears.
    briefings->SetNewBriefing({});
    briefing_window* window = Open(std::nullopt);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->NewBriefingButton->isEnabled());
    EXPECT_FALSE(window->IDM_NEW_BRIEFING->isEnabled());
}

TEST_F(BriefingWindowTest, ThePageExportsAsThePictureShownAndTheBriefingAsAPdf) {
    briefing_window* window = Open();
    ASSERT_NE(window, nullptr);
    // Seeks to a point where both icon tags and both text tags are shown, so that the exported
    // picture has something of each in it.
    window->ShowEvent(0, 7);
    const QString png = dir.filePath("page.png");
    platform.ChooseFile(png.toStdString());
    // Drops the dialogs recorded while the mission was opened, so that the count below is that of
    // the export alone.
    platform.dialogs.clear();
    window->IDM_EXPORT->trigger();
    ASSERT_EQ(platform.dialogs.size(), 1u);
    EXPECT_EQ(platform.dialogs.back().title, "Export Page");
    // The suggested name is the mission's file name without its extension, and the page number
    // counts from 1.
    EXPECT_EQ(platform.dialogs.back().initial_name, "m-page1");
    EXPECT_EQ(platform.dialogs.back().kind, FileDialogKind::Export);
    const QImage written(png);
    ASSERT_FALSE(written.isNull()) << "no PNG written";
    // A PNG may be read back in another pixel format, so it is converted before the images are
    // compared; otherwise equal pictures could count as different.
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32),
              window->View->Picture(window->View->Scale()));
    EXPECT_EQ(written.width(), 212 * window->View->Scale());

    const QString pdf = dir.filePath("all.pdf");
    platform.ChooseFile(pdf.toStdString());
    window->IDM_EXPORT_PDF->trigger();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "no PDF written";
    // Every PDF file starts with these five characters, so this much can be checked without any
    // tool.
    EXPECT_TRUE(file.read(5) == "%PDF-");
    EXPECT_TRUE(platform.messages.empty());
    // The checks that need no tools come before this point, so they run on every machine; the skip
    // leaves out only the reading of the pages.
    if (!testing::HavePdfTools())
        GTEST_SKIP() << "pdfinfo and pdftotext are not installed; the pages were not read";
    EXPECT_EQ(testing::PdfInfo(pdf, "Pages"), "3") << "two pages and the strings";
    const QString text = testing::PdfText(pdf);
    EXPECT_TRUE(text.contains("Page 1. Map, 45.0 s")) << text.toStdString();
    EXPECT_TRUE(text.contains("RENDEZVOUS POINT")) << text.toStdString();
    EXPECT_TRUE(text.contains("The Star Destroyer AVENGER")) << text.toStdString();
}

TEST_F(BriefingWindowTest, StringsThatFillMoreThanASheetGoOnToTheNext) {
    Briefing b = testing::CrowdedBriefing();
    // Each string is filled to its limit: four characters fewer than the limit in one repeated
    // letter, then the four of " END". The letters start again at A after 26 strings, since there
    // are 32.
    for (std::size_t i = 0; i < b.strings.size(); ++i)
        b.strings[i] =
            testing::Marked(std::string(kBriefingStringLimit - 4, char('A' + i % 26)) + " END");
    briefing_window* window = Open(b);
    ASSERT_NE(window, nullptr);
    const QString pdf = dir.filePath("long.pdf");
    platform.ChooseFile(pdf.toStdString());
    window->IDM_EXPORT_PDF->trigger();
    ASSERT_TRUE(QFile::exists(pdf));
    if (!testing::HavePdfTools())
        GTEST_SKIP() << "pdfinfo and pdftotext are not installed; the pages were not read";
    // Three sheets are what the ordinary crowded briefing takes, two pages and one sheet of
    // strings, so more than three means that the strings went on to another sheet.
    EXPECT_GT(testing::PdfInfo(pdf, "Pages").toInt(), 3);
    const QString text = testing::PdfText(pdf);
    // The last string and a tag must both be found, which shows that the text carried on over the
    // sheets and was not cut off at the foot of the first.
    EXPECT_TRUE(text.contains("String 31:")) << "the last string is missing";
    EXPECT_TRUE(text.contains("Tag 2: \"HYPERSPACE EXIT\"")) << "the tags are missing";
}

TEST_F(BriefingWindowTest, AFailedExportSaysWhyAndLeavesNoFile) {
    briefing_window* window = Open();
    ASSERT_NE(window, nullptr);
    // Pointers to members let one loop run both export actions of the same window.
    const struct {
        QAction* briefing_window::*command;
    } commands[] = {{&briefing_window::IDM_EXPORT}, {&briefing_window::IDM_EXPORT_PDF}};
    for (const auto& c : commands) {
        // Messages of the previous round would spoil the count of one below.
        platform.messages.clear();
        // The folders in this path are never made, so the file cannot be created.
        const QString path = dir.filePath("missing/folder/out");
        platform.ChooseFile(path.toStdString());
        platform.answers.push_back(Answer::Ok);
        (window->*c.command)->trigger();
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.LastMessage().icon, Icon::Critical);
        // Only the start is compared, up to the line break after the path, because the reason that
        // follows may differ from one system to another.
        EXPECT_TRUE(QString::fromStdString(platform.LastMessage().text)
                        .startsWith("Cannot export '" + path + "':\r"));
        EXPECT_FALSE(QFile::exists(path));
    }
}

} // namespace
} // namespace velnok
