#pragma once
// How a fixed-layout record is described once: each field's name, where it starts, how wide it
// is and what it holds. The codecs, the JSON names, the text and diff lines and the check's field
// names all come from these descriptions, so a field is named and placed in one line only.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velnok {

enum class FieldKind : std::uint8_t {
    Word,      // one signed 16-bit little-endian word (width 2)
    WordArray, // width / 2 words in a row
    Text,      // fixed-width bytes, NUL-padded
};

struct FieldLayout {
    std::string_view name; // the record field's name, as the file's documentation spells it
    std::size_t offset;    // bytes from the start of the record
    std::size_t width;     // bytes
    FieldKind kind;
};

} // namespace velnok
