#pragma once
// The texts of one row of the mission summary: the facts a designer checks of every ShipGroup
// side by side.

#include "mission/records.h"

#include <array>
#include <string>

namespace velnok {

// The summary's columns, left to right.
enum SummaryColumn {
    kSummaryNumber, // "*3" for the player's group, else "3"
    kSummaryQty,
    kSummaryCraftType,
    kSummaryName,
    kSummaryWaves,     // "-" for none
    kSummaryObjective, // "    -" for none
    kSummaryOrder,
    kSummaryTargets, // "3 - 5"
    kSummaryArrivalGroup,
    kSummaryArrivalCondition,
    kSummaryTime, // "1:30"
    kSummaryMothership,
    kSummaryColumns
};

using SummaryRow = std::array<std::string, kSummaryColumns>;

// The row of ShipGroup `n` (1-based). Stored group numbers are 0-based and shown plus one.
SummaryRow SummaryRowTexts(int n, const ShipGroup& g);

// Primary and secondary target: "3 - 5", "3 - ", "  - 5", or "-" for neither.
std::string SummaryTargetText(const ShipGroup& g);
// The arrival delay as minutes and two-digit seconds: "5:00", "0:06".
std::string SummaryTimeText(const ShipGroup& g);

} // namespace velnok
