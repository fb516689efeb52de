#include "mission/numbers.h"

#include <algorithm>

namespace velnok {

std::int16_t LeadingNumber16(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min(value * 10 + (text[i] - '0'), 100000L); // saturate, never overflow
    if (negative)
        value = -value;
    return static_cast<std::int16_t>(std::clamp(value, -32768L, 32767L));
}

} // namespace velnok
