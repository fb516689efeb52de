#pragma once
// The texts that show a group wherever it appears: list rows, captions, questions, the summary.

#include "mission/records.h"

#include <string>
#include <string_view>

namespace velnok {

// The craft type of a ShipGroup by the ship-type formula, "?" for a code outside the table.
std::string_view CraftTypeName(const ShipGroup& g);
// The object type of an ObjectGroup (object_type - 18), "?" for a code outside the table.
std::string_view ObjectTypeName(const ObjectGroup& o);
// The designation up to its first NUL.
std::string DisplayName(const ShipGroup& g);
std::string DisplayName(const ObjectGroup& o);

// "Gp3*\tX-W Red": the number, "*" when the player flies in the group, the type and the name.
std::string ShipRowText(int n, const ShipGroup& g);
// "Obj2\tMine 1".
std::string ObjectRowText(int n, const ObjectGroup& o);

// The reminder that commands moving groups leave the stored group numbers alone; lines are
// broken by a single carriage return.
inline constexpr std::string_view kReminderText =
    "Remember: You will have to manually\r"
    "revise Arrive Conditions, Pri/Sec Targets,\r"
    "and MotherShip for all ship groups.";

} // namespace velnok
