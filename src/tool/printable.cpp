/*
 * Turns raw bytes and texts into forms that can be printed: quoted strings with escapes,
 * hexadecimal digits and dumps, and UTF-8 made from Latin-1. Both quoting functions go through
 * Quote, which walks the text one character at a time with CodeAt and differs for them only in its
 * limit. The functions work on their arguments alone and keep no state between calls.
 */
#include "tool/printable.h"

#include <cstdint>
#include <cstdio>

namespace velnok {

namespace {

bool IsControl(std::uint32_t code) {
    return code < 0x20 || (code >= 0x7f && code < 0xa0);
}

// The code point that starts `text[at]` and its length in bytes; a stray byte counts alone.
std::uint32_t CodeAt(std::string_view text, std::size_t at, std::size_t& length) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = b(0);
    length = lead < 0xc0 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
    if (at + length > text.size())
        length = 1;
    // A wrong continuation byte drops the length to 1, which also ends this loop; the caller then
    // takes the lead byte alone and still moves forward.
    for (std::size_t i = 1; i < length; ++i)
        if ((b(i) & 0xc0) != 0x80)
            length = 1;
    if (length == 1)
        return lead;
    // The shift keeps the payload bits of the lead byte: five for length 2, four for 3, three for
    // 4. So c2 9b gives 0x02 << 6 | 0x1b = 0x9b, a C1 control that Quote escapes.
    std::uint32_t code = lead & (0x7f >> length);
    for (std::size_t i = 1; i < length; ++i)
        code = code << 6 | (b(i) & 0x3f);
    return code;
}

std::string Quote(std::string_view text, std::size_t limit) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    std::size_t count = 0;
    for (std::size_t at = 0, length = 0; at < text.size(); at += length) {
        // The limit counts characters, not bytes, so a cut never splits a UTF-8 sequence. A text
        // of exactly `limit` characters stays whole, and npos never cuts.
        if (count++ == limit) {
            out += "...";
            break;
        }
        const std::uint32_t code = CodeAt(text, at, length);
        if (code == '"' || code == '\\') {
            out += '\\';
            out += char(code);
        } else if (length == 1 && code >= 0x80) { // not UTF-8: a byte that may be a control
            out += "\\x";
            out += kHex[code >> 4];
            out += kHex[code & 15];
        } else if (IsControl(code)) {
            out += "\\u00";
            out += kHex[code >> 4];
            out += kHex[code & 15];
        } else {
            out += text.substr(at, length);
        }
    }
    out += '"';
    return out;
}

} // namespace

std::string JsonQuoted(std::string_view text) {
    return Quote(text, std::string_view::npos);
}

std::string QuotedExcerpt(std::string_view text, std::size_t limit) {
    return Quote(text, limit);
}

void HexDumpLines(std::vector<std::string>& out, const std::string& prefix,
                  std::span<const std::uint8_t> bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    for (std::size_t at = 0; at < bytes.size(); at += 16) {
        char where[32];
        std::snprintf(where, sizeof where, "%08zx ", at);
        std::string line = prefix + where, shown;
        for (std::size_t i = at; i < at + 16; ++i) {
            if (i < bytes.size()) {
                line += ' ';
                line += kHex[bytes[i] >> 4];
                line += kHex[bytes[i] & 15];
                shown += bytes[i] >= 0x20 && bytes[i] < 0x7f ? char(bytes[i]) : '.';
            } else {
                // Pads a short last line so that its text column lines up with the others.
                line += "   ";
            }
        }
        out.push_back(line + "  |" + shown + "|");
    }
}

std::string Latin1ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x80) {
            out += c;
        } else {
            // For example e9 becomes c3 a9: the top two bits go into the first byte, the low six
            // into the second.
            out += char(0xc0 | (u >> 6));
            out += char(0x80 | (u & 0x3f));
        }
    }
    return out;
}

std::string Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        out += kDigits[static_cast<unsigned char>(c) >> 4];
        out += kDigits[static_cast<unsigned char>(c) & 15];
    }
    return out;
}

std::string WordsHex(const std::vector<std::int16_t>& words) {
    std::string bytes;
    for (const std::int16_t w : words) {
        // Low byte first, whatever the machine's own order: 258 (0x0102) gives "0201" and -2 gives
        // "feff".
        bytes += char(static_cast<std::uint16_t>(w) & 0xff);
        bytes += char(static_cast<std::uint16_t>(w) >> 8);
    }
    return Hex(bytes);
}

} // namespace velnok
