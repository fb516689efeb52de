/*
 * Builds briefings directly as the program's own structures, with no file bytes involved.
 * CrowdedBriefing makes its icons and points first, hands them to BareBriefing for a frame of
 * fixed size, then fills in strings, tags and two pages of events. Events name their strings by
 * index, so moving a string means changing the events that use it. Nothing is shared between
 * calls: each returns a new value that a test may alter freely.
 */
#pragma once
// Briefings built in code for the tests, the benchmarks and the screenshots: a crowded one with
// 16 icons named in 16 capital letters, long highlighted captions, headings and line breaks.

#include "mission/briefing.h"
#include "mission/briefing_playback.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace velnok::testing {

// `marked` with the parts between [ and ] highlighted by their highlight bytes; the brackets
// are not part of the text.
inline BriefingString Marked(const std::string& marked) {
    // Text and highlight grow together, one highlight byte for each byte of text, so "A[B]" gives
    // the text "AB" with the highlights 0 and 1. Brackets do not nest: any closing one ends the
    // highlight, and one left open runs to the end.
    BriefingString s;
    bool lit = false;
    for (const char c : marked) {
        if (c == '[' || c == ']') {
            lit = c == '[';
            continue;
        }
        s.text += c;
        // The highlight is the byte value 0 or 1, not the digit.
        s.highlight += char(lit ? 1 : 0);
    }
    return s;
}

// Time and type are narrowed to 16 bits, so callers have to keep them within -32768 to 32767.
inline BriefingEvent BEvent(int time, int type, std::vector<std::int16_t> params = {}) {
    return {std::int16_t(time), std::int16_t(type), std::move(params)};
}

// At most 16 bytes of the name are copied and no terminator is added, so a name of 16 letters is
// followed by no NUL of its own and a longer one is cut.
inline BriefingIcon Icon(int type, int side, const std::string& designation) {
    BriefingIcon icon;
    icon.icon_type = std::int16_t(type);
    icon.side = std::int16_t(side);
    icon.craft_count = 2;
    icon.wave_count = 1;
    std::copy_n(designation.begin(), std::min<std::size_t>(designation.size(), 16),
                icon.designation.begin());
    return icon;
}

// A briefing with the usual two viewport settings, `icons` icons at `points` in set 1 (set 0
// all zero), 32 empty strings and tags, and no pages.
inline Briefing BareBriefing(const std::vector<BriefingIcon>& icons,
                             const std::vector<BriefingPoint>& points) {
    Briefing b;
    b.viewports = {UsualBriefingViewport(0), UsualBriefingViewport(1)};
    b.icons = icons;
    // Set 0 is sized from the icons but set 1 is taken as given, so the caller has to pass exactly
    // one point for each icon.
    b.coordinate_sets = {std::vector<BriefingPoint>(icons.size()), points};
    b.icon_extra.resize(icons.size());
    b.strings.resize(32);
    b.tags.resize(32);
    return b;
}

inline Briefing CrowdedBriefing() {
    namespace be = briefing_event;
    // One type for each of the 16 icons; the loop below indexes this table, so its bound and the
    // table have to change together.
    const int types[] = {1, 2, 3, 4, 5, 6, 7, 12, 13, 14, 15, 0x12, 0x16, 0x19, 0x1A, 9};
    std::vector<BriefingIcon> icons;
    std::vector<BriefingPoint> points;
    for (int i = 0; i < 16; ++i) {
        icons.push_back(Icon(types[i], i % 4, std::string(16, char('A' + i))));
        // Lays the icons out as a centred grid of four by four. The row comes from an integer
        // division made before the 1.5 is taken off, so icon 5 is in column 1 and row 1 and lands
        // at -130, -60, while the corners lie at 390 and 180 either side of zero.
        points.push_back({std::int16_t((i % 4 - 1.5) * 260), std::int16_t((i / 4 - 1.5) * 120), 0});
    }
    Briefing b = BareBriefing(icons, points);
    b.strings[0] = Marked("OPERATION [DESERT WIND]: STRIKE AT THE CONVOY");
    // Runs of 16 wide letters make this caption hard to fit and to wrap.
    b.strings[1] = Marked("Imperial freighters [WWWWWWWWWWWWWWWW] and [MMMMMMMMMMMMMMMM] "
                          "carry supplies to the garrison.$Destroy [every] freighter before "
                          "it reaches the hyperspace point.");
    b.strings[2] = Marked(">MISSION BRIEFING$$Your flight of [four X-wings] will meet the "
                          "convoy at the rendezvous point. The Imperial escort is light: two "
                          "flights of TIE fighters, which will try to draw you away from the "
                          "freighters.$$>ORDERS$Destroy the freighters. Protect the [Corvette "
                          "DEFIANT] while it picks up the survivors.$$>INTELLIGENCE$A Star "
                          "Destroyer may arrive at any time. Do not engage it; it is [not] your "
                          "target.\x02 Return to the corvette once the convoy is gone.");
    b.strings[3] = Marked("The Star Destroyer [AVENGER] waits beyond the asteroids.");
    b.strings[4] = Marked("BACKGROUND");
    b.tags[0] = "IMPERIAL CONVOY";
    b.tags[1] = "RENDEZVOUS POINT";
    b.tags[2] = "HYPERSPACE EXIT";
    BriefingPage map;
    map.duration = 360;
    // Set 1 holds the grid; with set 0 all the icons would lie on one point.
    map.coordinate_set = 1;
    map.page_type = 0;
    // The events are listed in order of time, and the page end falls on 360, the same as the
    // duration above. Keep the two equal when either changes.
    map.events = {BEvent(0, be::kMoveMap, {0, 0}),
                  BEvent(0, be::kZoomMap, {48, 48}),
                  BEvent(0, be::kTitle, {0}),
                  BEvent(8, be::kCaption, {1}),
                  BEvent(40, 22, {0}),
                  BEvent(40, 23, {7}),
                  BEvent(48, 27, {0, -300, -220}),
                  BEvent(56, 28, {1, 150, 190}),
                  BEvent(120, be::kCaption, {3}),
                  BEvent(120, be::kMoveMap, {200, 100}),
                  BEvent(120, be::kZoomMap, {96, 96}),
                  BEvent(160, 24, {15}),
                  BEvent(200, be::kClearIconTags),
                  BEvent(200, be::kClearTextTags),
                  BEvent(240, be::kWaitForClick),
                  BEvent(320, be::kClearTexts),
                  BEvent(360, be::kPageEnd)};
    BriefingPage text;
    text.duration = 240;
    text.coordinate_set = 1;
    text.page_type = 1;
    // Title and caption both start at time 0 and use strings 4 and 2, which the map page leaves
    // alone.
    text.events = {BEvent(0, be::kTitle, {4}), BEvent(0, be::kCaption, {2})};
    b.pages = {map, text};
    return b;
}

} // namespace velnok::testing
