#pragma once
// Keeping the stored group numbers (arrival group, mothership, targets) pointing at the same
// groups when ShipGroups are inserted, deleted or exchanged. References are 0-based, -1 for
// none; a reference that already points outside the mission is left for the check to report.

#include "mission/app_state.h"

#include <string>
#include <vector>

namespace velnok {

// Before the groups move: `count` is ShipCount at that moment.
// A new ShipGroup at 0-based position `at`: references to it and to later groups move up one.
void FollowInsertedShip(AppState& st, int at, int count);
// ShipGroup `gone` (0-based) removed: references to it become none, later ones move down one.
void FollowDeletedShip(AppState& st, int gone, int count);
// ShipGroups `a` and `b` (0-based) exchanged: references to each now name the other.
void FollowSwappedShips(AppState& st, int a, int b, int count);

// What deleting ShipGroup `gone` will change, one line per affected group, such as
// "ShipGroup 5 - T/F Alpha: mothership, primary target become none", and a last line when
// references to later groups are renumbered.
std::vector<std::string> DeleteReferenceChanges(const AppState& st, int gone);

// What the Delete question says in place of the reminder: the lines above broken by a carriage
// return, or kNoReferenceChange.
std::string DeleteReferenceNote(const AppState& st, int gone);

// What the New question says in place of the reminder for a ShipGroup inserted at 0-based
// `at`: kInsertReferenceNote when a reference names the group there or a later one, else
// kNoReferenceChange (a new last group renumbers nothing).
std::string InsertReferenceNote(const AppState& st, int at);

inline constexpr char kNoReferenceChange[] = "No references change.";
inline constexpr char kInsertReferenceNote[] = "References to later groups are renumbered.";
inline constexpr char kSwapReferenceNote[] = "References to these two groups are exchanged.";

} // namespace velnok
