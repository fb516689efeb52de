#pragma once
// Turning the text of a box into a stored word, whatever was typed or pasted into it.

#include <cstdint>
#include <string_view>

namespace velnok {

// The whole number that `text` begins with (leading blanks and one sign allowed), 0 when it
// begins with none, kept within the range of a 16-bit word.
std::int16_t LeadingNumber16(std::string_view text);

} // namespace velnok
