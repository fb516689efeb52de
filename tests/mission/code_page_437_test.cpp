// The briefing's code page: every byte has one character and comes back from it.

#include "mission/code_page_437.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace velnok {
namespace {

TEST(CodePage437, EveryByteComesBackFromItsCharacter) {
    std::string all;
    for (int c = 0; c < 256; ++c)
        all += char(c);
    const std::string utf8 = Cp437ToUtf8(all);
    EXPECT_EQ(Utf8ToCp437(utf8), std::optional<std::string>(all));
    std::vector<char32_t> seen;
    for (int c = 0; c < 256; ++c) {
        const char32_t point = Cp437CodePoint(static_cast<unsigned char>(c));
        EXPECT_EQ(std::count(seen.begin(), seen.end(), point), 0) << c;
        seen.push_back(point);
    }
}

TEST(CodePage437, KnownCharacters) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Hi $there", "Hi $there"},
        {"\x81", "\u00FC"},           // u with diaeresis, not Latin-1's control
        {"\x9C\xE1", "\u00A3\u00DF"}, // pound sign, sharp s
        {"\xC9\xCD\xBB", "\u2554\u2550\u2557"},
        {"\xFF", "\u00A0"},
        {std::string("\0\1\2\x7f", 4), std::string("\0\1\2\x7f", 4)}, // markup stays as it is
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Cp437ToUtf8(bytes), text);
        EXPECT_EQ(Utf8ToCp437(text), std::optional<std::string>(bytes));
    }
}

TEST(CodePage437, TextsWithoutABytePerCharacterAreRefused) {
    const std::vector<std::string> cases = {
        "\u00E3",       // a with tilde: Latin-1 has it, the code page does not
        "\u20AC",       // euro sign
        "\U0001F600",   // beyond the basic plane
        "\xC3",         // cut short
        "\x80",         // a continuation byte on its own
        "\xC1\x81",     // "A" in two bytes, an overlong form
        "\xE0\x80\x81", // the same in three
        "\xF0\x80\x80\xC1",
        "\xED\xA0\x80", // a surrogate half
    };
    for (const std::string& text : cases)
        EXPECT_EQ(Utf8ToCp437(text), std::nullopt) << ::testing::PrintToString(text);
}

} // namespace
} // namespace velnok
