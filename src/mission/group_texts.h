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
// The same appended to `row`, for a list that builds many rows in one buffer.
void AppendShipRowText(std::string& row, int n, const ShipGroup& g);
void AppendObjectRowText(std::string& row, int n, const ObjectGroup& o);

// The reminder that commands moving groups leave the stored group numbers alone; lines are
// broken by a single carriage return.
inline constexpr std::string_view kReminderText = "Remember: You will have to manually\r"
                                                  "revise Arrive Conditions, Pri/Sec Targets,\r"
                                                  "and MotherShip for all ship groups.";

// "ShipGroup 2 - X-W Red" and "ObjectGroup 3 - Mine 1": a group as the questions name it.
std::string ShipGroupTitle(int n, const ShipGroup& g);
std::string ObjectGroupTitle(int n, const ObjectGroup& o);

// The questions of the Edit commands; lines are broken by a single carriage return. The
// ShipGroup questions end in `note`, the reminder unless the references follow the groups.
std::string AddShipGroupQuestion(int n, std::string_view note = kReminderText);
std::string AddObjectGroupQuestion(int n);
std::string CopyShipGroupQuestion(int n, const ShipGroup& g);
std::string CopyObjectGroupQuestion(int n, const ObjectGroup& o);
std::string PasteShipGroupQuestion(const ShipGroup& copied, int n, const ShipGroup& g);
std::string PasteObjectGroupQuestion(const ObjectGroup& copied, int n, const ObjectGroup& o);
std::string DeleteShipGroupQuestion(int n, const ShipGroup& g,
                                    std::string_view note = kReminderText);
std::string DeleteObjectGroupQuestion(int n, const ObjectGroup& o);

} // namespace velnok
