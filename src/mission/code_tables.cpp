#include "mission/code_tables.h"

#include <array>
#include <cstddef>

namespace velnok {

namespace {

using std::string_view_literals::operator""sv;

// std::to_array deduces each size, so a missing or extra text fails the checks below instead of
// leaving an empty entry at the end.
constexpr auto kShipType = std::to_array({
    "X-W"sv,
    "Y-W"sv,
    "A-W"sv,
    "T/F"sv,
    "T/I"sv,
    "T/B"sv,
    "GUN"sv,
    "TRN"sv,
    "SHU"sv,
    "TUG"sv,
    "CON"sv,
    "FRT"sv,
    "CRS"sv,
    "FRG"sv,
    "CRV"sv,
    "STD"sv,
    "T/A"sv,
    "B-W"sv,
});

constexpr auto kCripple = std::to_array({
    "None"sv,
    "No Missiles"sv,
    "Half Missiles"sv,
    "No Shields"sv,
    "Half Shields"sv,
});

constexpr auto kSide = std::to_array({"Default"sv, "Alliance"sv, "Imperial"sv, "Neutral"sv});

constexpr auto kArrivalCondition = std::to_array({
    "None"sv,
    "Arrives"sv,
    "Destroyed"sv,
    "Engaged by Enemy"sv,
    "Boarded"sv,
    "Identified"sv,
    "Disabled"sv,
});

// A leading "*" marks the assignments that act on the primary or secondary target.
constexpr auto kAssignment = std::to_array({
    "Stationary"sv,         "Go Home"sv,
    "Circle and Ignore"sv,  "Fly Once and Ignore"sv,
    "Circle and Evade"sv,   "Fly Once and Evade"sv,
    "*Close Escort"sv,      "*Loose Escort"sv,
    "Attack Escorters"sv,   "*Attack Pri / Sec"sv,
    "Attack all Enemies"sv,
    "Rendevous"sv, // the game's own spelling
    "Disabled"sv,           "*Board and Deliver"sv,
    "*Board and Take"sv,    "*Board and Exchange"sv,
    "*Board and Capture"sv, "*Board and Destroy"sv,
    "*Disable Pri / Sec"sv, "Disable All"sv,
    "Attack Transports"sv,  "Attack Freighters"sv,
    "Attack Starships"sv,   "Attack Sats and Mines"sv,
    "Disable Freighters"sv, "Disable Starships"sv,
    "Cap: Sit and Fire"sv,  "Cap: Fly Once"sv,
    "Cap: Circle"sv,        "Cap: Wait Return"sv,
    "*Cap: Wait Arrival"sv, "*Cap: Wait Board"sv,
});

constexpr auto kObjective = std::to_array({
    "None"sv,
    "Destroyed"sv,
    "Survive"sv,
    "Captured"sv,
    "Boarded"sv,
    "Special Destroyed"sv,
    "Special Survive"sv,
    "Special Captured"sv,
    "Special Boarded"sv,
    "50% Destroyed"sv,
    "50% Survive"sv,
    "50% Captured"sv,
    "50% Boarded"sv,
    "All Identified"sv,
    "Special Identified"sv,
    "50% Identified"sv,
    "Arrive"sv,
});

constexpr auto kFormation = std::to_array({
    "Vic"sv, "Finger Four"sv, "Line Astern"sv, "Line Abreast"sv, "Echelon Right"sv,
    "Echelon Left"sv, "Double Astern"sv, "Diamond"sv, "Stack"sv, "Spread"sv, "Hi-Low"sv,
    "Sprial"sv, // the game's own spelling
});

constexpr auto kPilotSkill =
    std::to_array({"Rookie"sv, "Officer"sv, "Veteran"sv, "Ace"sv, "Top Ace"sv});

constexpr auto kMarkings = std::to_array({"Red"sv, "Gold"sv, "Blue"sv});

constexpr auto kObjectType = std::to_array({
    "Mine 1"sv,
    "Mine 2"sv,
    "Mine 3"sv,
    "Mine 4"sv,
    "ComSat"sv,
    "NavBouy"sv, // the game's own spelling
    "Probe"sv,
    "---"sv, // separator between probes and asteroids; code 25 is never stored
    "Asteroid 1"sv,
    "Asteroid 2"sv,
    "Asteroid 3"sv,
    "Asteroid 4"sv,
    "Debris 1"sv,
    "Debris 2"sv,
    "Debris 3"sv,
    "Debris 4"sv,
    "Rock World"sv,
    "Gray Ring World"sv,
    "Gray World"sv,
    "Brown Habitable"sv,
    "Gray Habitable"sv,
    "Planet w/Moon"sv,
    "Gray Crescent"sv,
    "Orange Crescent 1"sv,
    "Orange Crescent 2"sv,
    "Orange Crescent 3"sv,
    "Orange Crescent 4"sv,
    "Orange Crescent 5"sv,
    "Orange Crescent 6"sv,
    "Orange Crescent 7"sv,
    "Orange Crescent 8"sv,
    "Death Star"sv,
});

constexpr auto kLayout = std::to_array({"Flat"sv, "On Edge"sv, "Broadside"sv, "Scattered"sv});

constexpr auto kOnEject = std::to_array({"&Rescued"sv, "Ca&ptured"sv});

constexpr auto kDeathStarObjective =
    std::to_array({"&None"sv, "Destroy &Lasers"sv, "Hit Exhaust &Port"sv});

static_assert(kShipType.size() == 18 && kCripple.size() == 5 && kSide.size() == 4);
static_assert(kArrivalCondition.size() == 7 && kAssignment.size() == 32);
static_assert(kObjective.size() == 17 && kFormation.size() == 12 && kPilotSkill.size() == 5);
static_assert(kMarkings.size() == 3 && kObjectType.size() == 32 && kLayout.size() == 4);
static_assert(kOnEject.size() == 2 && kDeathStarObjective.size() == 3);

constexpr int kBwIndex = 17;    // "B-W": the Y-W craft code with the B-W mark
constexpr int kYwCraftType = 2; // the craft code a B-W is stored under
constexpr int kBwMark = 10;     // added to the status of a B-W
constexpr int kFirstObjectType = 18;
constexpr int kSeparatorObjectType = 7; // "---"
constexpr int kMustBeDestroyed = 4;

bool InTable(const CodeTable& table, int index) {
    return index >= 0 && index < table.size();
}

} // namespace

std::string_view CodeTable::Text(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= texts_.size())
        return {};
    return texts_[static_cast<std::size_t>(index)];
}

int CodeTable::IndexOf(int value) const {
    return value >= 0 && static_cast<std::size_t>(value) < texts_.size() ? value : -1;
}

namespace tables {
// constinit: other files' static initialisers may read these before main().
constinit const CodeTable ShipType{kShipType};
constinit const CodeTable Cripple{kCripple};
constinit const CodeTable Side{kSide};
constinit const CodeTable ArrivalCondition{kArrivalCondition};
constinit const CodeTable Assignment{kAssignment};
constinit const CodeTable Objective{kObjective};
constinit const CodeTable Formation{kFormation};
constinit const CodeTable PilotSkill{kPilotSkill};
constinit const CodeTable Markings{kMarkings};
constinit const CodeTable ObjectType{kObjectType};
constinit const CodeTable Layout{kLayout};
constinit const CodeTable OnEject{kOnEject};
constinit const CodeTable DeathStarObjective{kDeathStarObjective};
} // namespace tables

// Every place that shows a ship's type uses this one formula, so that a group reads the same
// in the dialog, the lists, the summary and on paper.
int ShipTypeIndex(const ShipGroup& g) {
    const int index = (g.status / 10) * 16 + g.craft_type - 1;
    return tables::ShipType.IndexOf(index);
}

int CrippleIndex(const ShipGroup& g) {
    return tables::Cripple.IndexOf(g.status % 10);
}

// Positions outside the tables (an unselected list) leave the group as it was rather than
// writing a code that no list shows.
void StoreShipType(ShipGroup& g, int ship_type_index, int cripple_index) {
    if (!InTable(tables::ShipType, ship_type_index) || !InTable(tables::Cripple, cripple_index))
        return;
    if (ship_type_index == kBwIndex) {
        g.craft_type = static_cast<std::int16_t>(kYwCraftType);
        g.status = static_cast<std::int16_t>(cripple_index + kBwMark);
    } else {
        g.craft_type = static_cast<std::int16_t>(ship_type_index + 1);
        g.status = static_cast<std::int16_t>(cripple_index);
    }
}

int AssignmentIndex(const ShipGroup& g) {
    return g.orders & 31;
}

bool ObjectiveNamesSpecialShip(int objective_index) {
    return (objective_index >= 5 && objective_index <= 8) || objective_index == 14;
}

int ObjectTypeIndex(const ObjectGroup& g) {
    return tables::ObjectType.IndexOf(int{g.object_type} - kFirstObjectType);
}

bool IsStorableObjectType(int object_type_index) {
    return InTable(tables::ObjectType, object_type_index) &&
           object_type_index != kSeparatorObjectType;
}

bool StoreObjectType(ObjectGroup& g, int object_type_index) {
    if (!IsStorableObjectType(object_type_index))
        return false;
    g.object_type = static_cast<std::int16_t>(object_type_index + kFirstObjectType);
    return true;
}

int LayoutIndex(const ObjectGroup& g) {
    return g.layout & 3;
}

bool MustBeDestroyed(const ObjectGroup& g) {
    return (g.layout & kMustBeDestroyed) > 0;
}

void StoreLayout(ObjectGroup& g, int layout_index, bool must_be_destroyed) {
    if (!InTable(tables::Layout, layout_index))
        return;
    g.layout = static_cast<std::int16_t>(layout_index | (must_be_destroyed ? kMustBeDestroyed : 0));
}

} // namespace velnok
