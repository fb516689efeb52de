/*
 * Compares a briefing's icons with those NewBriefing makes for the mission, and replaces them on
 * request. Both functions build that fresh briefing anew and match icons by number alone, so a
 * group moved in the mission's order shows as changed icons. IconCopyChangesFor leaves the
 * briefing as it is and tells beforehand what CopyIconsFromMission will do.
 */
#include "mission/briefing_icon_copy.h"

#include "mission/new_briefing.h"

#include <algorithm>

namespace velnok {

namespace {

constexpr std::size_t kCopiedSets = 2;

BriefingPoint PointOf(const Briefing& b, std::size_t set, std::size_t icon) {
    if (set < b.coordinate_sets.size() && icon < b.coordinate_sets[set].size())
        return b.coordinate_sets[set][icon];
    return {};
}

} // namespace

IconCopyChanges IconCopyChangesFor(const Briefing& b, const AppState& st) {
    const Briefing fresh = NewBriefing(st);
    const std::size_t old_count = b.icons.size(), new_count = fresh.icons.size();
    IconCopyChanges changes;
    for (std::size_t i = 0; i < std::min(old_count, new_count); ++i) {
        bool same = b.icons[i] == fresh.icons[i];
        // A set that is missing counts as a change by itself: PointOf gives zeros for it, which
        // would equal a fresh point at the origin although the copy creates the set.
        for (std::size_t set = 0; set < kCopiedSets; ++set)
            same = same && set < b.coordinate_sets.size() &&
                   PointOf(b, set, i) == fresh.coordinate_sets[set][i];
        if (!same)
            changes.changed.push_back(int(i));
    }
    for (std::size_t i = old_count; i < new_count; ++i)
        changes.added.push_back(int(i));
    for (std::size_t i = new_count; i < old_count; ++i) {
        changes.removed.push_back(int(i));
        for (const EventPlace& e : EventsNamingIcon(b, int(i)))
            changes.dropped.push_back(e);
    }
    // The events were gathered icon by icon; sorting puts them in page order.
    std::sort(changes.dropped.begin(), changes.dropped.end(),
              [](const EventPlace& a, const EventPlace& c) {
                  return a.page != c.page ? a.page < c.page : a.event < c.event;
              });
    return changes;
}

void CopyIconsFromMission(Briefing& b, const AppState& st) {
    const Briefing fresh = NewBriefing(st);
    const int new_count = int(fresh.icons.size());
    // From the last icon down, so that the numbers still to be deleted stay valid: 5 icons and 3
    // groups delete 4, then 3.
    for (int i = int(b.icons.size()) - 1; i >= new_count; --i)
        DeleteIcon(b, i);
    for (int i = int(b.icons.size()); i < new_count; ++i)
        AddIcon(b, i, fresh.icons[std::size_t(i)], fresh.coordinate_sets[0][std::size_t(i)]);
    b.icons = fresh.icons;
    if (b.coordinate_sets.size() < kCopiedSets)
        b.coordinate_sets.resize(kCopiedSets);
    for (std::size_t set = 0; set < kCopiedSets; ++set)
        b.coordinate_sets[set] = fresh.coordinate_sets[set];
    b.icon_extra.resize(fresh.icons.size(), BriefingIconExtra{});
}

} // namespace velnok
