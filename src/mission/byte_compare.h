#pragma once
// How far two byte ranges agree, from the front or from the back. The edit history finds what a
// command changed with these, so they read every byte of a mission at 10,000 ObjectGroups in a
// few microseconds and a small mission in a few dozen nanoseconds.

#include <cstddef>

namespace velnok {

// How many of the n bytes at a and b are equal before the first that differs (n when none).
std::size_t SameLeadingBytes(const void* a, const void* b, std::size_t n);
// How many of the n bytes before a_end and b_end are equal counted back from the end.
std::size_t SameTrailingBytes(const void* a_end, const void* b_end, std::size_t n);

namespace detail {
// The same on any processor: memcmp over growing blocks, then narrowing the block that differs.
// The two above use these where 32-byte vector compares are not available.
std::size_t SameLeadingBytesByBlocks(const void* a, const void* b, std::size_t n);
std::size_t SameTrailingBytesByBlocks(const void* a_end, const void* b_end, std::size_t n);
} // namespace detail

} // namespace velnok
