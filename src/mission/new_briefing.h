#pragma once
// The briefing that a mission without one starts from, made the way the game's makers' tools
// make it.

#include "mission/app_state.h"
#include "mission/briefing.h"

namespace velnok {

// Two coordinate sets holding each group's initial point, one icon per group (the ShipGroups,
// then the ObjectGroups), the usual map and text viewport settings, one map page of 45 seconds
// on set 1 that centres the map on 0, 0 at zoom 48, the mission's header, zero extra data,
// 32 empty tags and 32 empty strings.
Briefing NewBriefing(const AppState& st);

// The icon type that shows a group's craft or object.
std::int16_t BriefingIconType(const ShipGroup& g);
std::int16_t BriefingIconType(const ObjectGroup& g);

// The mission header as the briefing keeps it.
BriefingHeaderCopy MissionHeaderCopy(const AppState& st);

// The two settings files made by the game's makers hold: 0 for map pages, 1 for text pages.
ViewportSetting UsualMapViewport();
ViewportSetting UsualTextViewport();

inline constexpr std::int16_t kNewPageDuration = 45 * kBriefingTicksPerSecond;
inline constexpr std::int16_t kDefaultZoom = 48;
inline constexpr int kUsualTextCount = 32; // tags and strings

} // namespace velnok
