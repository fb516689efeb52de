#pragma once
// The briefing's texts are bytes in the DOS code page 437. These turn them into UTF-8 for the
// screen and back; every byte has a character, but not every character has a byte.

#include <optional>
#include <string>
#include <string_view>

namespace velnok {

// Bytes 0x20-0x7E are ASCII; the control bytes below 0x20 and 0x7F stay the same code point,
// since inside a briefing string they are markup (NUL breaks, 0x01/0x02 highlight) and never
// drawn as the code page's pictures.
std::string Cp437ToUtf8(std::string_view bytes);

// The code page bytes of a UTF-8 text, or nothing when a character has no byte in the code page
// (or the text is not valid UTF-8).
std::optional<std::string> Utf8ToCp437(std::string_view text);

// The character of one byte, as a Unicode code point.
char32_t Cp437CodePoint(unsigned char byte);

} // namespace velnok
