#include "mission/byte_compare.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VELNOK_WIDE_COMPARE 1
#include <immintrin.h>
#else
#define VELNOK_WIDE_COMPARE 0
#endif

namespace velnok {

namespace {

using Byte = unsigned char;

const Byte* Bytes(const void* p) {
    return static_cast<const Byte*>(p);
}

#if defined(__SSE2__)
// One bit for each of 16 bytes that differ.
unsigned Differ16(const Byte* x, const Byte* y) {
    const __m128i a16 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(x));
    const __m128i b16 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(y));
    return static_cast<unsigned>(~_mm_movemask_epi8(_mm_cmpeq_epi8(a16, b16))) & 0xFFFFu;
}

// One bit for each of 64 bytes that differ, the first byte the lowest bit.
std::uint64_t Differ64(const Byte* a, const Byte* b) {
    return Differ16(a, b) | (Differ16(a + 16, b + 16) << 16) |
           (std::uint64_t{Differ16(a + 32, b + 32)} << 32) |
           (std::uint64_t{Differ16(a + 48, b + 48)} << 48);
}
#endif

// Short ranges: 64 bytes a step with SSE2 where it is there, then words, then bytes.
std::size_t LeadingNarrow(const Byte* a, const Byte* b, std::size_t n) {
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 64 <= n; i += 64) {
        const std::uint64_t m = Differ64(a + i, b + i);
        if (m != 0)
            return i + static_cast<std::size_t>(std::countr_zero(m));
    }
#endif
    for (; i + 8 <= n; i += 8) {
        std::uint64_t wa, wb;
        std::memcpy(&wa, a + i, 8);
        std::memcpy(&wb, b + i, 8);
        if (wa != wb)
            break;
    }
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

std::size_t TrailingNarrow(const Byte* a_end, const Byte* b_end, std::size_t n) {
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 64 <= n; i += 64) {
        const std::uint64_t m = Differ64(a_end - i - 64, b_end - i - 64);
        if (m != 0)
            return i + static_cast<std::size_t>(std::countl_zero(m));
    }
#endif
    for (; i + 8 <= n; i += 8) {
        std::uint64_t wa, wb;
        std::memcpy(&wa, a_end - i - 8, 8);
        std::memcpy(&wb, b_end - i - 8, 8);
        if (wa != wb)
            break;
    }
    while (i < n && *(a_end - i - 1) == *(b_end - i - 1))
        ++i;
    return i;
}

#if VELNOK_WIDE_COMPARE

// Whether the processor and the system run 32-byte vector compares; asked once.
bool HasWideCompare() {
    static const bool wide = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return wide;
}

__attribute__((target("avx2"))) __m256i Equal32(const Byte* a, const Byte* b) {
    return _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(a)),
                             _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b)));
}

// The bytes of 32 that differ, as bits.
__attribute__((target("avx2"))) unsigned Differ32(const Byte* a, const Byte* b) {
    return ~static_cast<unsigned>(_mm256_movemask_epi8(Equal32(a, b)));
}

__attribute__((target("avx2"))) bool Same128(const Byte* a, const Byte* b) {
    const __m256i all =
        _mm256_and_si256(_mm256_and_si256(Equal32(a, b), Equal32(a + 32, b + 32)),
                         _mm256_and_si256(Equal32(a + 64, b + 64), Equal32(a + 96, b + 96)));
    return static_cast<unsigned>(_mm256_movemask_epi8(all)) == 0xFFFFFFFFu;
}

// One pass of 32-byte compares, 128 bytes a step while everything agrees: as fast as memcmp on
// long equal ranges, and it stops at the first difference without a second look.
__attribute__((target("avx2"))) std::size_t LeadingWide(const Byte* a, const Byte* b,
                                                        std::size_t n) {
    if (n < 32)
        return LeadingNarrow(a, b, n);
    if (const unsigned m = Differ32(a, b); m != 0)
        return static_cast<std::size_t>(std::countr_zero(m));
    // The first 32 agree; from i on, a's loads are aligned and never straddle two cache lines.
    std::size_t i = 32 - (reinterpret_cast<std::uintptr_t>(a) & 31);
    while (i + 128 <= n && Same128(a + i, b + i))
        i += 128;
    for (; i + 32 <= n; i += 32)
        if (const unsigned m = Differ32(a + i, b + i); m != 0)
            return i + static_cast<std::size_t>(std::countr_zero(m));
    // The last 32 bytes, overlapping what is known to agree.
    const unsigned m = Differ32(a + n - 32, b + n - 32);
    return m == 0 ? n : n - 32 + static_cast<std::size_t>(std::countr_zero(m));
}

__attribute__((target("avx2"))) std::size_t TrailingWide(const Byte* a_end, const Byte* b_end,
                                                         std::size_t n) {
    if (n < 32)
        return TrailingNarrow(a_end, b_end, n);
    if (const unsigned m = Differ32(a_end - 32, b_end - 32); m != 0)
        return static_cast<std::size_t>(std::countl_zero(m));
    // The last 32 agree; from i on, a's loads are aligned.
    std::size_t i = reinterpret_cast<std::uintptr_t>(a_end) & 31;
    if (i == 0)
        i = 32;
    while (i + 128 <= n && Same128(a_end - i - 128, b_end - i - 128))
        i += 128;
    for (; i + 32 <= n; i += 32)
        if (const unsigned m = Differ32(a_end - i - 32, b_end - i - 32); m != 0)
            return i + static_cast<std::size_t>(std::countl_zero(m));
    // The first 32 bytes, overlapping what is known to agree.
    const unsigned m = Differ32(a_end - n, b_end - n);
    return m == 0 ? n : n - 32 + static_cast<std::size_t>(std::countl_zero(m));
}

#endif

// memcmp over blocks that double from 4 KB to 64 KB; the block that differs is narrowed by a
// scan of its first 64 bytes and memcmp of half the rest, in turn. A change is found after
// reading little more than what comes before it, and a long equal range costs a few calls.
constexpr std::size_t kFirstBlock = 4096;
constexpr std::size_t kScanBytes = 64;
constexpr std::size_t kLongestBlock = std::size_t{64} << 10;

} // namespace

namespace detail {

std::size_t SameLeadingBytesByBlocks(const void* first, const void* second, std::size_t n) {
    const Byte* a = Bytes(first);
    const Byte* b = Bytes(second);
    std::size_t lo = 0, block = kFirstBlock;
    while (lo < n) {
        std::size_t len = std::min(block, n - lo);
        if (std::memcmp(a + lo, b + lo, len) != 0) {
            // A difference lies in [lo, lo + len).
            while (len > kScanBytes) {
                if (const std::size_t same = LeadingNarrow(a + lo, b + lo, kScanBytes);
                    same < kScanBytes)
                    return lo + same;
                lo += kScanBytes;
                len -= kScanBytes;
                const std::size_t half = len / 2;
                if (std::memcmp(a + lo, b + lo, half) == 0) {
                    lo += half;
                    len -= half;
                } else {
                    len = half;
                }
            }
            return lo + LeadingNarrow(a + lo, b + lo, len);
        }
        lo += len;
        block = std::min(2 * block, kLongestBlock);
    }
    return n;
}

std::size_t SameTrailingBytesByBlocks(const void* first_end, const void* second_end,
                                      std::size_t n) {
    const Byte* a_end = Bytes(first_end);
    const Byte* b_end = Bytes(second_end);
    std::size_t s = 0, block = kFirstBlock; // the last s agree
    while (s < n) {
        std::size_t len = std::min(block, n - s);
        if (std::memcmp(a_end - s - len, b_end - s - len, len) != 0) {
            // A difference lies in the len bytes before the last s.
            while (len > kScanBytes) {
                if (const std::size_t same = TrailingNarrow(a_end - s, b_end - s, kScanBytes);
                    same < kScanBytes)
                    return s + same;
                s += kScanBytes;
                len -= kScanBytes;
                const std::size_t half = len / 2;
                if (std::memcmp(a_end - s - half, b_end - s - half, half) == 0) {
                    s += half;
                    len -= half;
                } else {
                    len = half;
                }
            }
            return s + TrailingNarrow(a_end - s, b_end - s, len);
        }
        s += len;
        block = std::min(2 * block, kLongestBlock);
    }
    return n;
}

} // namespace detail

std::size_t SameLeadingBytes(const void* a, const void* b, std::size_t n) {
#if VELNOK_WIDE_COMPARE
    if (HasWideCompare())
        return LeadingWide(Bytes(a), Bytes(b), n);
#endif
    return detail::SameLeadingBytesByBlocks(a, b, n);
}

std::size_t SameTrailingBytes(const void* a_end, const void* b_end, std::size_t n) {
#if VELNOK_WIDE_COMPARE
    if (HasWideCompare())
        return TrailingWide(Bytes(a_end), Bytes(b_end), n);
#endif
    return detail::SameTrailingBytesByBlocks(a_end, b_end, n);
}

} // namespace velnok
