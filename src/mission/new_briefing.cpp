#include "mission/new_briefing.h"

#include "mission/code_tables.h"

#include <algorithm>

namespace velnok {

namespace {

namespace ev = briefing_event;

constexpr int kBwShipType = 17; // "B-W" in the ship type list
constexpr int kInitialWaypoint = 0;
constexpr std::int16_t kMapSet = 1; // set 0 repeats the start points, set 1 is what is shown

BriefingIcon IconOf(const ShipGroup& g) {
    BriefingIcon icon;
    icon.icon_type = BriefingIconType(g);
    icon.side = g.side;
    icon.craft_count = g.craft_count;
    icon.wave_count = g.wave_count;
    icon.designation = g.designation;
    icon.cargo = g.cargo;
    icon.special_cargo = g.special_cargo;
    icon.special_craft = g.special_craft;
    return icon;
}

BriefingIcon IconOf(const ObjectGroup& g) {
    BriefingIcon icon;
    icon.icon_type = BriefingIconType(g);
    icon.side = g.side;
    icon.craft_count = g.object_count;
    icon.designation = g.designation;
    icon.cargo = g.cargo;
    icon.special_cargo = g.special_cargo;
    return icon;
}

ViewportElement Element(int top, int left, int bottom, int right, int visible) {
    return {std::int16_t(top), std::int16_t(left), std::int16_t(bottom), std::int16_t(right),
            std::int16_t(visible)};
}

ViewportSetting Setting(ViewportElement title, ViewportElement caption, ViewportElement map) {
    ViewportSetting s;
    s[ViewportPart::Title] = title;
    s[ViewportPart::Caption] = caption;
    s[ViewportPart::Map] = map;
    return s;
}

BriefingPage FirstPage() {
    BriefingPage page;
    page.duration = kNewPageDuration;
    page.coordinate_set = kMapSet;
    page.page_type = 0;
    page.events = {{0, ev::kMoveMap, {0, 0}}, {0, ev::kZoomMap, {kDefaultZoom, kDefaultZoom}}};
    return page;
}

} // namespace

// Icon types 0x01-0x11 are the mission's craft_type codes as they are. A B-W, stored as the
// Y-W's code with a mark in its status, has an icon of its own, 0x19. The mission already
// stores object types as 0x12 + their list position (Mine 1 = 0x12 ... Death Star = 0x31), so
// they come after the craft types unchanged; 0x19 is the list's "---" that no object stores,
// which is why the briefing can give it to the B-wing.
std::int16_t BriefingIconType(const ShipGroup& g) {
    return ShipTypeIndex(g) == kBwShipType ? kBriefingBwingIcon : g.craft_type;
}

std::int16_t BriefingIconType(const ObjectGroup& g) {
    return g.object_type;
}

BriefingHeaderCopy MissionHeaderCopy(const AppState& st) {
    BriefingHeaderCopy h;
    h.time_limit = st.time_limit;
    h.end_event = JoinEndEvent(st.eject_outcome, st.deathstar_objective);
    h.word_06 = st.word_06;
    h.deathstar_surface = st.deathstar_surface;
    h.completion_text = st.completion_text;
    return h;
}

ViewportSetting UsualMapViewport() {
    return Setting(Element(0, 0, 12, 212, 1), Element(115, 0, 138, 212, 1),
                   Element(12, 0, 115, 212, 1));
}

ViewportSetting UsualTextViewport() {
    return Setting(Element(0, 0, 12, 212, 1), Element(12, 0, 138, 212, 1),
                   Element(12, 0, 114, 212, 0));
}

Briefing NewBriefing(const AppState& st) {
    Briefing b;
    std::vector<BriefingPoint> points;
    for (int n = 1; n <= std::min<int>(st.ShipCount, st.ShipGroups.upper()); ++n) {
        const ShipGroup& g = st.ShipGroups[n];
        b.icons.push_back(IconOf(g));
        points.push_back({g.waypoint_x[kInitialWaypoint], g.waypoint_y[kInitialWaypoint],
                          g.waypoint_z[kInitialWaypoint]});
    }
    for (int n = 1; n <= std::min<int>(st.ObjectCount, st.ObjectGroups.upper()); ++n) {
        const ObjectGroup& g = st.ObjectGroups[n];
        b.icons.push_back(IconOf(g));
        points.push_back({g.x, g.y, g.z});
    }
    b.coordinate_sets = {points, points};
    b.viewports = {UsualMapViewport(), UsualTextViewport()};
    b.pages = {FirstPage()};
    b.header_copy = MissionHeaderCopy(st);
    b.icon_extra.assign(b.icons.size(), BriefingIconExtra{});
    b.tags.assign(kUsualTextCount, std::string());
    b.strings.assign(kUsualTextCount, BriefingString{});
    return b;
}

} // namespace velnok
