#pragma once
// What a briefing page shows at a moment of its playback: the game runs a page at 8 ticks per
// second and applies each event at its tick, in list order, so that the state after any number
// of events is all a player needs. Moves and zooms take effect at once.

#include "mission/briefing.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace velnok {

inline constexpr std::int16_t kBriefingStartZoom = 48;

struct BriefingTextTagState {
    int tag = -1; // the tag's number, -1 while the text tag is not shown
    std::int16_t x = 0, y = 0;
    bool operator==(const BriefingTextTagState&) const = default;
};

struct BriefingPageState {
    int title = -1;   // string number, -1 for none
    int caption = -1; // string number, -1 for none
    std::int16_t centre_x = 0, centre_y = 0;
    std::int16_t zoom_x = kBriefingStartZoom, zoom_y = kBriefingStartZoom;
    std::array<int, 4> icon_tags{-1, -1, -1, -1}; // icon numbers, -1 for none
    std::array<BriefingTextTagState, 4> text_tags{};
    bool operator==(const BriefingPageState&) const = default;
};

// Applies one event to `state`; events of other types, and events short of parameters, change
// nothing.
void ApplyBriefingEvent(BriefingPageState& state, const BriefingEvent& event);

// How many of the page's events have taken effect by `tick`: the game waits at the first event
// whose time has not come, so a later event listed after it waits too.
std::size_t BriefingEventsDone(const BriefingPage& page, int tick);

// The state once the first `events` events of the page have taken effect.
BriefingPageState BriefingStateAfter(const BriefingPage& page, std::size_t events);

// The state the page shows at `tick`.
BriefingPageState BriefingStateAt(const BriefingPage& page, int tick);

// Where a point of the page's coordinate set is drawn, in briefing pixels, when the map
// element is `map` and the page's map is as in `state`.
struct BriefingPixel {
    double x = 0, y = 0;
};
BriefingPixel BriefingMapPixel(const ViewportElement& map, const BriefingPageState& state, double x,
                               double y);

// A page is a map page when its viewport setting shows the map element.
bool IsBriefingMapPage(const Briefing& briefing, const BriefingPage& page);

// The page's viewport setting, or the usual one of its kind when the page names none that
// exists.
ViewportSetting BriefingViewportOf(const Briefing& briefing, const BriefingPage& page);

// The usual map (0) and text (1) settings that tools write.
ViewportSetting UsualBriefingViewport(int page_type);

} // namespace velnok
