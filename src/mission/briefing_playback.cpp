/*
 * Rebuilds what a page shows by replaying its events, and works out where its elements and map
 * points lie. BriefingStateAt counts the events due by a tick and has BriefingStateAfter apply
 * that many, in list order, to a fresh state. Nothing is kept between calls, so ticks may be asked
 * for in any order, each at the cost of a replay from the first event.
 */
#include "mission/briefing_playback.h"

namespace velnok {

namespace {

// Guards the indexing of params; surplus parameters are ignored.
bool Has(const BriefingEvent& event, std::size_t params) {
    return event.params.size() >= params;
}

} // namespace

void ApplyBriefingEvent(BriefingPageState& state, const BriefingEvent& event) {
    namespace be = briefing_event;
    const std::int16_t type = event.type;
    if (type == be::kClearTexts) {
        state.title = -1;
        state.caption = -1;
    } else if (type == be::kTitle && Has(event, 1)) {
        state.title = event.params[0];
    } else if ((type == be::kCaption || type == be::kCaption2) && Has(event, 1)) {
        state.caption = event.params[0];
    } else if (type == be::kMoveMap && Has(event, 2)) {
        state.centre_x = event.params[0];
        state.centre_y = event.params[1];
    } else if (type == be::kZoomMap && Has(event, 2)) {
        state.zoom_x = event.params[0];
        state.zoom_y = event.params[1];
    } else if (type == be::kClearIconTags) {
        state.icon_tags.fill(-1);
    } else if (type >= be::kIconTag1 && type <= be::kIconTag4 && Has(event, 1)) {
        // Relies on the four types being consecutive numbers, so that the difference is the slot,
        // 0 to 3.
        state.icon_tags[type - be::kIconTag1] = event.params[0];
    } else if (type == be::kClearTextTags) {
        state.text_tags.fill(BriefingTextTagState{});
    } else if (type >= be::kTextTag1 && type <= be::kTextTag4 && Has(event, 3)) {
        state.text_tags[type - be::kTextTag1] = {event.params[0], event.params[1], event.params[2]};
    }
}

std::size_t BriefingEventsDone(const BriefingPage& page, int tick) {
    // With times 0, 50, 20 and tick 30 the count is 1: the event at 20 waits behind the one at 50.
    std::size_t done = 0;
    while (done < page.events.size() && page.events[done].time <= tick)
        ++done;
    return done;
}

BriefingPageState BriefingStateAfter(const BriefingPage& page, std::size_t events) {
    BriefingPageState state;
    for (std::size_t i = 0; i < events && i < page.events.size(); ++i)
        ApplyBriefingEvent(state, page.events[i]);
    return state;
}

BriefingPageState BriefingStateAt(const BriefingPage& page, int tick) {
    return BriefingStateAfter(page, BriefingEventsDone(page, tick));
}

BriefingPixel BriefingMapPixel(const ViewportElement& map, const BriefingPageState& state, double x,
                               double y) {
    // The state's centre lands in the middle of the element, and zoom is the pixels for 256 units:
    // at zoom 48 a point 256 units right of the centre is drawn 48 pixels right of the middle.
    // Dividing by 2.0 keeps halves, as in 63.5 for 12 and 115.
    const double middle_x = (map.left + map.right) / 2.0;
    const double middle_y = (map.top + map.bottom) / 2.0;
    return {middle_x + state.zoom_x * (x - state.centre_x) / 256.0,
            middle_y + state.zoom_y * (y - state.centre_y) / 256.0};
}

ViewportSetting UsualBriefingViewport(int page_type) {
    ViewportSetting setting;
    setting[ViewportPart::Title] = {0, 0, 12, kBriefingWidth, 1};
    if (page_type == 1) {
        setting[ViewportPart::Caption] = {12, 0, kBriefingHeight, kBriefingWidth, 1};
        setting[ViewportPart::Map] = {12, 0, 114, kBriefingWidth, 0};
    } else {
        setting[ViewportPart::Caption] = {115, 0, kBriefingHeight, kBriefingWidth, 1};
        setting[ViewportPart::Map] = {12, 0, 115, kBriefingWidth, 1};
    }
    return setting;
}

ViewportSetting BriefingViewportOf(const Briefing& briefing, const BriefingPage& page) {
    // The sign is tested first, since a negative type cast to size_t would become a huge index.
    if (page.page_type >= 0 && std::size_t(page.page_type) < briefing.viewports.size())
        return briefing.viewports[std::size_t(page.page_type)];
    return UsualBriefingViewport(page.page_type == 1 ? 1 : 0);
}

bool IsBriefingMapPage(const Briefing& briefing, const BriefingPage& page) {
    // The map element's flag decides, not the type number: a type 1 page whose setting shows the
    // map is a map page.
    return BriefingViewportOf(briefing, page)[ViewportPart::Map].visible != 0;
}

} // namespace velnok
