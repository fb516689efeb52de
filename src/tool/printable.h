#pragma once
// Texts as the tool prints them. What reaches a terminal must not drive it: control characters
// (C0, DEL and the C1 range U+0080 to U+009F) are always written as escapes. Standard library
// only; texts are UTF-8.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velnok {

// `text` as a JSON string, quotes included, with every control character escaped.
std::string JsonQuoted(std::string_view text);

// The same for a message: cut after `limit` characters ("..." then marks the cut), so that a
// huge value is never echoed whole.
inline constexpr std::size_t kExcerptLimit = 60;
std::string QuotedExcerpt(std::string_view text, std::size_t limit = kExcerptLimit);

// Sixteen bytes a line, each line `prefix`, where, the bytes, and the printable ones as
// themselves (others as '.'), for files that are not what the tool expected.
void HexDumpLines(std::vector<std::string>& out, const std::string& prefix,
                  std::span<const std::uint8_t> bytes);

// Bytes as lower-case hexadecimal digits, two a byte ("0a1b"), as the JSON keeps unknown bytes.
std::string Hex(std::string_view bytes);
// Words as the file holds them (little-endian), in the same digits.
std::string WordsHex(const std::vector<std::int16_t>& words);

// The file's Latin-1 bytes as UTF-8.
std::string Latin1ToUtf8(std::string_view bytes);

} // namespace velnok
