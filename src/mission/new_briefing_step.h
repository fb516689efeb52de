#pragma once
// "&New Briefing" as a command on the mission: one step of its history.

#include "mission/app_state.h"

namespace velnok {

// Gives the mission a new briefing made from its groups (NewBriefing), in place of the one it
// has, as one step "New Briefing" that Undo takes back. What a box still holds (the mission
// time) is committed first, so that the briefing's header copy has it and its own step stays
// apart.
void MakeNewBriefing(AppState& st);

} // namespace velnok
