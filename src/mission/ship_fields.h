#pragma once
// How the ship group dialog shows the arrival delay and the coordinates, and stores them back.

#include "mission/numbers.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace velnok {

// Up to 20 the delay counts whole minutes; above 20 it counts 6-second steps beyond 20.
struct DelayText {
    std::string minutes;
    std::string seconds; // always two digits
};
DelayText ArrivalDelayText(std::int16_t arrival_delay);
// From the minutes and seconds boxes; seconds are cut down to a multiple of 6.
std::int16_t ArrivalDelayOf(const BoxValue& minutes, const BoxValue& seconds);

// A coordinate stored in hundredths, shown as "###0.00".
std::string CoordinateText(std::int16_t hundredths);
// Coordinates are accepted from -299.99 to 299.99.
inline constexpr long kCoordinateLimit = 29999;

// The seven waypoints of a ShipGroup, as the ship dialog names its rows.
inline constexpr std::array<std::string_view, 7> kWaypointNames = {
    "Initial", "1st", "2nd", "3rd", "1st alt", "2nd alt", "Jump"};

} // namespace velnok
