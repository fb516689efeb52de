#pragma once
// The briefing's icon list made again from the mission's groups: icon n stands for group n (the
// ShipGroups, then the ObjectGroups), as a new briefing makes it, with each group's initial
// point in the first two coordinate sets.

#include "mission/app_state.h"
#include "mission/briefing.h"
#include "mission/briefing_edit.h"

#include <vector>

namespace velnok {

struct IconCopyChanges {
    std::vector<int> added;          // icons the copy adds, by their new numbers
    std::vector<int> removed;        // icons beyond the mission's groups
    std::vector<int> changed;        // icons whose record or points the copy changes
    std::vector<EventPlace> dropped; // events naming removed icons, removed with them
    bool empty() const { return added.empty() && removed.empty() && changed.empty(); }
};

IconCopyChanges IconCopyChangesFor(const Briefing& b, const AppState& st);

// Replaces the icons and their points in sets 0 and 1 (a briefing with fewer sets gets two);
// later sets keep their points, and a new icon takes its initial point there too. Kept icons
// keep their extra data.
void CopyIconsFromMission(Briefing& b, const AppState& st);

} // namespace velnok
