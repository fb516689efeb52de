// A page's playback: what each event leaves on the screen, when it takes effect, and where the
// map puts a point.

#include "mission/briefing_playback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velnok {
namespace {

namespace be = briefing_event;

// Checks playback from the single event up to the drawn point. ApplyBriefingEvent is first tried
// with one event at a time on a filled state, then BriefingStateAt and BriefingEventsDone run
// whole event lists up to a tick. The last tests feed such a state to BriefingMapPixel and look up
// the viewport setting that a page's type selects. Events here are built from plain ints narrowed
// to 16 bits, so times and types must fit that range.
BriefingEvent Event(int time, int type, std::vector<std::int16_t> params = {}) {
    return {std::int16_t(time), std::int16_t(type), std::move(params)};
}

// A state in which every part differs from a fresh page's, so that clearing shows.
BriefingPageState Busy() {
    BriefingPageState s;
    s.title = 3;
    s.caption = 4;
    s.centre_x = 100;
    s.centre_y = -50;
    s.zoom_x = 20;
    s.zoom_y = 30;
    s.icon_tags = {1, 2, 3, 4};
    // Each entry is a tag, then x and y. The first has tag 0, which counts as shown because -1
    // stands for none.
    s.text_tags = {{{0, 1, 2}, {1, 3, 4}, {2, 5, 6}, {3, 7, 8}}};
    return s;
}

// The expected state is written by hand for each row rather than taken from the code under test.
// The lambdas convert to a plain function pointer, so they cannot capture anything.
struct EventCase {
    const char* what;
    BriefingEvent event;
    void (*expect)(BriefingPageState&); // turns Busy() into the expected state
};

// Types 22 to 25 set icon_tags[type - 22] and 27 to 30 set text_tags[type - 27], so 24 writes
// icon_tags[2]. An event with too few parameters changes nothing at all: a move holding just {5}
// leaves centre_x at 100 instead of setting half the centre.
const EventCase kEventCases[] = {
    {"wait for a click", Event(0, be::kWaitForClick), [](BriefingPageState&) {}},
    {"clear the texts", Event(0, be::kClearTexts),
     [](BriefingPageState& s) { s.title = s.caption = -1; }},
    {"title", Event(0, be::kTitle, {7}), [](BriefingPageState& s) { s.title = 7; }},
    {"caption", Event(0, be::kCaption, {8}), [](BriefingPageState& s) { s.caption = 8; }},
    {"caption, second form", Event(0, be::kCaption2, {9}),
     [](BriefingPageState& s) { s.caption = 9; }},
    {"move the map", Event(0, be::kMoveMap, {-300, 640}),
     [](BriefingPageState& s) { s.centre_x = -300, s.centre_y = 640; }},
    {"zoom the map", Event(0, be::kZoomMap, {96, 12}),
     [](BriefingPageState& s) { s.zoom_x = 96, s.zoom_y = 12; }},
    {"clear the icon tags", Event(0, be::kClearIconTags),
     [](BriefingPageState& s) {
         // Cleared slots hold -1 and not 0, since 0 is a valid icon index, as the row for icon tag
         // 4 shows.
         s.icon_tags = {-1, -1, -1, -1};
     }},
    {"icon tag 1", Event(0, 22, {11}), [](BriefingPageState& s) { s.icon_tags[0] = 11; }},
    {"icon tag 2", Event(0, 23, {12}), [](BriefingPageState& s) { s.icon_tags[1] = 12; }},
    {"icon tag 3", Event(0, 24, {13}), [](BriefingPageState& s) { s.icon_tags[2] = 13; }},
    {"icon tag 4", Event(0, 25, {0}), [](BriefingPageState& s) { s.icon_tags[3] = 0; }},
    {"clear the text tags", Event(0, be::kClearTextTags),
     [](BriefingPageState& s) { s.text_tags.fill({}); }},
    {"text tag 1", Event(0, 27, {5, -10, 20}),
     [](BriefingPageState& s) {
         s.text_tags[0] = {5, -10, 20};
     }},
    {"text tag 2", Event(0, 28, {6, 30, -40}),
     [](BriefingPageState& s) {
         s.text_tags[1] = {6, 30, -40};
     }},
    {"text tag 3", Event(0, 29, {0, 0, 0}),
     [](BriefingPageState& s) {
         // All zeros is still a shown tag: string 0 at the origin, not an empty slot.
         s.text_tags[2] = {0, 0, 0};
     }},
    {"text tag 4", Event(0, 30, {31, 1, 1}),
     [](BriefingPageState& s) {
         s.text_tags[3] = {31, 1, 1};
     }},
    {"end of the page", Event(0, be::kPageEnd), [](BriefingPageState&) {}},
    {"end of the list", Event(0, be::kNone), [](BriefingPageState&) {}},
    {"an unknown type", Event(0, 17, {1, 2}), [](BriefingPageState&) {}},
    {"a title without its string", Event(0, be::kTitle), [](BriefingPageState&) {}},
    {"a move short of its y", Event(0, be::kMoveMap, {5}), [](BriefingPageState&) {}},
    {"a text tag short of its y", Event(0, 27, {1, 2}), [](BriefingPageState&) {}},
};

TEST(BriefingPlayback, EachEventChangesWhatItsTypeNamesAndNothingElse) {
    for (const EventCase& c : kEventCases) {
        BriefingPageState expected = Busy();
        c.expect(expected);
        BriefingPageState state = Busy();
        ApplyBriefingEvent(state, c.event);
        // Compares the whole state, so an event that also touches a field outside its own row's
        // lambda fails here.
        EXPECT_EQ(state, expected) << c.what;
    }
}

TEST(BriefingPlayback, AFreshPageIsCentredOnTheOriginAtZoom48WithNothingShown) {
    // With no events to apply, the tick does not matter and the starting state comes back.
    const BriefingPageState state = BriefingStateAt(BriefingPage{}, 1000);
    EXPECT_EQ(state.title, -1);
    EXPECT_EQ(state.caption, -1);
    EXPECT_EQ(state.centre_x, 0);
    EXPECT_EQ(state.centre_y, 0);
    EXPECT_EQ(state.zoom_x, 48);
    EXPECT_EQ(state.zoom_y, 48);
    EXPECT_EQ(state.icon_tags, (std::array<int, 4>{-1, -1, -1, -1}));
    for (const auto& tag : state.text_tags)
        EXPECT_EQ(tag.tag, -1);
}

// A page whose events come at 0, 8, 8 and 20 ticks, then an end.
BriefingPage TimedPage() {
    BriefingPage page;
    page.duration = 40;
    // Times must not decrease, because the list is played in its own order. The end event shares
    // tick 20 with the last caption and is counted too, which makes five events done.
    page.events = {Event(0, be::kTitle, {0}), Event(8, be::kCaption, {1}),
                   Event(8, be::kMoveMap, {160, 320}), Event(20, be::kCaption, {2}),
                   Event(20, be::kPageEnd)};
    return page;
}

TEST(BriefingPlayback, AnEventTakesEffectAtItsOwnTickAndEventsOfOneTickTogether) {
    // An event is done once its time is at or below the tick: tick 7 gives 1 and tick 8 gives 3.
    // Tick -1 comes before even the event at 0, and tick 400, far past the page's duration of 40,
    // still gives the final state.
    const struct {
        int tick;
        std::size_t done;
        int caption;
        std::int16_t centre_x;
    } cases[] = {{-1, 0, -1, 0},  {0, 1, -1, 0},   {7, 1, -1, 0},   {8, 3, 1, 160},
                 {19, 3, 1, 160}, {20, 5, 2, 160}, {400, 5, 2, 160}};
    const BriefingPage page = TimedPage();
    for (const auto& c : cases) {
        EXPECT_EQ(BriefingEventsDone(page, c.tick), c.done) << "tick " << c.tick;
        const BriefingPageState state = BriefingStateAt(page, c.tick);
        EXPECT_EQ(state.caption, c.caption) << "tick " << c.tick;
        EXPECT_EQ(state.centre_x, c.centre_x) << "tick " << c.tick;
        // Ties the two ways of asking together: the state at a tick is the state after that many
        // events from the front of the list.
        EXPECT_EQ(state, BriefingStateAfter(page, c.done)) << "tick " << c.tick;
    }
}

TEST(BriefingPlayback, AnEventListedBeforeItsTimeHoldsBackTheEventsAfterIt) {
    BriefingPage page;
    page.events = {Event(16, be::kTitle, {4}), Event(4, be::kCaption, {5})};
    // Counting stops at the first event not yet due. At tick 10 the title waits for 16, so the
    // caption due at 4 is not reached; at 16 both take effect together.
    EXPECT_EQ(BriefingEventsDone(page, 10), 0u);
    EXPECT_EQ(BriefingStateAt(page, 10).caption, -1);
    EXPECT_EQ(BriefingEventsDone(page, 16), 2u);
    EXPECT_EQ(BriefingStateAt(page, 16).caption, 5);
}

TEST(BriefingPlayback, LaterEventsOverrideEarlierOnesOfTheSameKind) {
    BriefingPage page;
    page.events = {Event(0, be::kZoomMap, {20, 20}), Event(1, be::kZoomMap, {64, 32}),
                   Event(2, 22, {3}), Event(3, be::kClearIconTags), Event(4, 23, {5})};
    // Tick 4 is the last event's own time, so all five apply. Icon tag 1 is set to 3 and then
    // cleared, and tag 2 is set after the clearing, which leaves {-1, 5, -1, -1}.
    const BriefingPageState state = BriefingStateAt(page, 4);
    EXPECT_EQ(state.zoom_x, 64);
    EXPECT_EQ(state.zoom_y, 32);
    EXPECT_EQ(state.icon_tags, (std::array<int, 4>{-1, 5, -1, -1}));
}

TEST(BriefingPlayback, APointIsDrawnByZoomOver256FromTheMapMiddleWithYDownwards) {
    // The map spans 0 to 212 across and 12 to 115 down.
    const ViewportElement map{12, 0, 115, 212, 1}; // middle (106, 63.5)
    const struct {
        std::int16_t cx, cy, zx, zy;
        double x, y, px, py;
    } cases[] = {
        {0, 0, 48, 48, 0, 0, 106, 63.5},         {0, 0, 48, 48, 256, 512, 154, 159.5},
        {0, 0, 48, 48, -512, -256, 10, 15.5},    {100, -100, 64, 32, 100, -100, 106, 63.5},
        {100, -100, 64, 32, 228, 28, 138, 79.5}, {0, 0, 0, 0, 9999, -9999, 106, 63.5},
        {0, 0, -48, 48, 256, 0, 58, 63.5},
    };
    // Each axis has its own zoom: pixel = middle + (point - centre) * zoom / 256. With centre
    // (100, -100) and zoom 64 by 32, the point (228, 28) is 128 away on both axes, giving 106 + 32
    // = 138 and 63.5 + 16 = 79.5. Zoom 0 puts any point on the middle, and a negative zoom mirrors
    // the axis.
    for (const auto& c : cases) {
        BriefingPageState state;
        state.centre_x = c.cx;
        state.centre_y = c.cy;
        state.zoom_x = c.zx;
        state.zoom_y = c.zy;
        const BriefingPixel at = BriefingMapPixel(map, state, c.x, c.y);
        // Positions keep their fraction, as the middle at 63.5 needs; rounding to whole pixels
        // would fail here.
        EXPECT_DOUBLE_EQ(at.x, c.px) << c.x << ", " << c.y;
        EXPECT_DOUBLE_EQ(at.y, c.py) << c.x << ", " << c.y;
    }
}

TEST(BriefingPlayback, APageNamingNoViewportSettingUsesTheUsualOneOfItsKind) {
    Briefing briefing;
    briefing.viewports = {UsualBriefingViewport(0), UsualBriefingViewport(1)};
    // Makes the result for type 1 depend on the briefing's own list: the usual setting of that
    // kind hides the map, as the check after the clearing shows.
    briefing.viewports[1][ViewportPart::Map].visible = 1; // a text setting that shows the map
    BriefingPage page;
    // Types 0 and 1 index the two settings in the list. Types 2 and -1 fall outside it, so the
    // usual setting is used, and for them it shows the map.
    const struct {
        std::int16_t page_type;
        bool map;
    } cases[] = {{0, true}, {1, true}, {2, true}, {-1, true}};
    for (const auto& c : cases) {
        page.page_type = c.page_type;
        EXPECT_EQ(IsBriefingMapPage(briefing, page), c.map) << c.page_type;
    }
    // With the list empty, type 1 has no entry either and falls back to the usual text setting.
    briefing.viewports.clear();
    page.page_type = 1;
    EXPECT_FALSE(IsBriefingMapPage(briefing, page));
    EXPECT_EQ(BriefingViewportOf(briefing, page)[ViewportPart::Caption].top, 12);
}

} // namespace
} // namespace velnok
