/*
 * Converts text between single bytes and UTF-8, with Unicode code points as the step in between.
 * Bytes below 0x80 stand for themselves; the upper half is looked up in one table, by index on the
 * way out and by search on the way back. Going to UTF-8 cannot fail. Coming back is all or
 * nothing: the first malformed sequence or unmapped character discards the whole result.
 */
#include "mission/code_page_437.h"

#include <array>

namespace velnok {

namespace {

// The upper half of the code page, 0x80 to 0xFF.
constexpr std::array<char32_t, 128> kUpperHalf = {
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0',
};

// Three bytes are the most written here, enough for every table entry; a code point above 0xFFFF
// must not be passed in. U+00E9 becomes 0xC3 0xA9: 0xE9 >> 6 is 3, and its low six bits are 0x29.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The next code point of `text` from `at`, moving `at` past it; nothing when the bytes there
// are not well-formed UTF-8.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& at) {
    // The caller keeps `at` below text.size(). Without the unsigned cast, a lead byte could be
    // negative and match none of the patterns below.
    const auto lead = static_cast<unsigned char>(text[at]);
    int extra = -1;
    if (lead < 0x80)
        extra = 0;
    else if ((lead >> 5) == 0x6)
        extra = 1;
    else if ((lead >> 4) == 0xE)
        extra = 2;
    else if ((lead >> 3) == 0x1E)
        extra = 3;
    // A stray continuation byte leaves `extra` at -1. The second test refuses a sequence cut short
    // by the end of the text.
    if (extra < 0 || text.size() - at <= std::size_t(extra))
        return std::nullopt;
    // Strips the length marker from the lead byte: the mask is 0x1F, 0x0F or 0x07 for one, two or
    // three extra bytes.
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(text[at + std::size_t(i)]);
        if ((b & 0xC0) != 0x80)
            return std::nullopt;
        c = (c << 6) | (b & 0x3F);
    }
    // A character written in more bytes than it needs would let two texts stand for one.
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    // 0xC0 0x80 decodes to 0, below the 0x80 a two-byte form must reach, so it is refused.
    // Surrogates and values past Unicode's end are refused too.
    if (c < kSmallest[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        return std::nullopt;
    at += std::size_t(extra) + 1;
    return c;
}

// U+00E9 sits at index 2 of the table, so it gives 0x82.
std::optional<unsigned char> ByteOf(char32_t c) {
    if (c < 0x80)
        return static_cast<unsigned char>(c);
    for (std::size_t i = 0; i < kUpperHalf.size(); ++i)
        if (kUpperHalf[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

} // namespace

char32_t Cp437CodePoint(unsigned char byte) {
    return byte < 0x80 ? char32_t(byte) : kUpperHalf[byte - 0x80];
}

std::string Cp437ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char b : bytes)
        AppendUtf8(out, Cp437CodePoint(static_cast<unsigned char>(b)));
    return out;
}

std::optional<std::string> Utf8ToCp437(std::string_view text) {
    std::string out;
    // Enough for the whole result, since each output byte uses up at least one input byte.
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto c = NextCodePoint(text, at);
        if (!c)
            return std::nullopt;
        const auto byte = ByteOf(*c);
        if (!byte)
            return std::nullopt;
        out += char(*byte);
    }
    return out;
}

} // namespace velnok
