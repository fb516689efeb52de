#pragma once
// The vocabularies that turn stored codes into the texts the user picks from, and back.
// Every table is immutable; a value outside a table has no entry and yields an empty text.

#include "mission/records.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace velnok {

class CodeTable {
public:
    constexpr CodeTable(std::span<const std::string_view> texts) : texts_(texts) {}

    int size() const { return static_cast<int>(texts_.size()); }
    std::span<const std::string_view> texts() const { return texts_; }
    // The entry at list position `index`, or "" when there is none.
    std::string_view Text(int index) const;
    // The list position that shows stored value `value` (index = value), or -1 when none.
    int IndexOf(int value) const;

private:
    std::span<const std::string_view> texts_;
};

namespace tables {
extern const CodeTable ShipType;           // 18 entries, "X-W" .. "B-W"
extern const CodeTable Cripple;            // 5
extern const CodeTable Side;               // 4, ships and objects
extern const CodeTable ArrivalCondition;   // 7
extern const CodeTable Assignment;         // 32
extern const CodeTable Objective;          // 17
extern const CodeTable Formation;          // 12
extern const CodeTable PilotSkill;         // 5
extern const CodeTable Markings;           // 3
extern const CodeTable ObjectType;         // 32, entry 7 is "---"
extern const CodeTable Layout;             // 4
extern const CodeTable OnEject;            // "&Rescued", "Ca&ptured"
extern const CodeTable DeathStarObjective; // "&None", "Destroy &Lasers", "Hit Exhaust &Port"
} // namespace tables

// Ship type: list position (status \ 10) * 16 + craft_type - 1; "B-W" is craft type 2 with
// 10 added to the status, whose units digit is the Cripple choice.
int ShipTypeIndex(const ShipGroup& g);
int CrippleIndex(const ShipGroup& g);
void StoreShipType(ShipGroup& g, int ship_type_index, int cripple_index);

// Assignment: the low five bits of `orders`; storing keeps only the index.
int AssignmentIndex(const ShipGroup& g);

// Objectives 5 to 8 and 14 name the group's special ship.
bool ObjectiveNamesSpecialShip(int objective_index);

// Object type: list position object_type - 18; position 7 ("---") is never stored.
int ObjectTypeIndex(const ObjectGroup& g);
bool IsStorableObjectType(int object_type_index);
// Stores index + 18 and returns true, or leaves the group alone and returns false for "---"
// and positions outside the table.
bool StoreObjectType(ObjectGroup& g, int object_type_index);

// Layout in bits 0-1; bit 2 (value 4) is "Must be Destroyed".
int LayoutIndex(const ObjectGroup& g);
bool MustBeDestroyed(const ObjectGroup& g);
void StoreLayout(ObjectGroup& g, int layout_index, bool must_be_destroyed);

} // namespace velnok
