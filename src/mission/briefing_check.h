#pragma once
// The briefing's part of the mission check: what the game would show wrongly or not at all.

#include "mission/app_state.h"
#include "mission/briefing.h"
#include "mission/mission_check.h"

#include <vector>

namespace velnok {

// Every finding for `b`, errors first, then warnings, then notes; within each, the briefing as
// a whole, then page by page and event by event. With a mission, the header copy and the
// icon count are held against it too; without one (a briefing checked alone) they are not.
// Each finding has `briefing` set; one about an event names it "Page 2, event 5 (Caption)".
std::vector<Finding> CheckBriefing(const Briefing& b, const AppState* mission);

// The briefing of the mission in `st`, or the note that it has none.
std::vector<Finding> CheckMissionBriefing(const AppState& st);

// What the game would fly wrongly in the pair of files: the mission's findings and its
// briefing's, by severity, the mission's first within each.
std::vector<Finding> CheckMissionAndBriefing(const AppState& st);

} // namespace velnok
