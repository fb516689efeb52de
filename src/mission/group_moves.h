#pragma once
// Inserting and removing a group in the mission's 1-based arrays. The stored group numbers
// (arrival group, mothership, targets) are left as they are: the user revises them.

#include "mission/app_state.h"

namespace velnok {

// Makes a new ShipGroup number k (1 to ShipCount + 1, clamped) by moving the groups from k on
// one place up, and selects it.
void InsertShipRecord(AppState& st, int k);
// The same for an ObjectGroup; the first one of an empty list is number 1.
void InsertObjectRecord(AppState& st, int k);

// Removes ShipGroup k and closes the gap. The selection stays on the row, or moves to the one
// before when the last row went. The last remaining ShipGroup is never removed.
void DeleteShipRecord(AppState& st, int k);
// The same for ObjectGroup k; the list may become empty.
void DeleteObjectRecord(AppState& st, int k);

} // namespace velnok
