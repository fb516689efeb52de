#include "mission/ship_fields.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace velnok {

DelayText ArrivalDelayText(std::int16_t arrival_delay) {
    if (arrival_delay <= 20)
        return {std::to_string(arrival_delay), "00"};
    const int seconds = (arrival_delay - 20) * 6;
    char two[3];
    std::snprintf(two, sizeof two, "%02d", seconds % 60);
    return {std::to_string(seconds / 60), two};
}

std::int16_t ArrivalDelayOf(const BoxValue& minutes, const BoxValue& seconds) {
    if (seconds.Compare(0) == 0 && !minutes.Above(20))
        return minutes.Rounded();
    const long steps = seconds.Rounded() / 6;
    std::int64_t stored = minutes.RoundedTimes(10, steps + 20);
    // Less than a minute in 6-second steps would read back as 20 whole minutes: nothing is
    // closer to what was typed than no delay at all.
    if (stored == 20)
        stored = 0;
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(stored, -32768, 32767));
}

std::string CoordinateText(std::int16_t hundredths) {
    const int magnitude = std::abs(static_cast<int>(hundredths));
    char text[16];
    std::snprintf(text, sizeof text, "%s%d.%02d", hundredths < 0 ? "-" : "", magnitude / 100,
                  magnitude % 100);
    return text;
}

} // namespace velnok
