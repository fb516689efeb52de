#pragma once
// Turning the text of a box into a stored word, whatever was typed or pasted into it.

#include <cstdint>
#include <string_view>

namespace velnok {

// The whole number that `text` begins with (leading blanks and one sign allowed), 0 when it
// begins with none, kept within the range of a 16-bit word.
std::int16_t LeadingNumber16(std::string_view text);

} // namespace velnok

namespace velnok {

// The number a box's text begins with: leading blanks, an optional sign, digits, an optional
// decimal point and digits; 0 when the text begins with no number. Held exactly, in
// millionths, so comparisons and rounding to hundredths never suffer from binary fractions.
class BoxValue {
public:
    static BoxValue Of(std::string_view text);

    // -1, 0 or 1 as the value is below, equal to or above `whole`.
    int Compare(long whole) const;
    bool Above(long whole) const { return Compare(whole) > 0; }
    bool Below(long whole) const { return Compare(whole) < 0; }

    // value * factor + offset, rounded half away from zero.
    std::int64_t RoundedTimes(long factor, long offset = 0) const;
    // The value plus `offset`, rounded half away from zero and kept within 16 bits.
    std::int16_t Rounded(long offset = 0) const;
    // The value times 100, rounded the same way and kept within 16 bits.
    std::int16_t Hundredths() const;
    // Whether the value lies within -limit_hundredths/100 .. limit_hundredths/100.
    bool WithinHundredths(long limit_hundredths) const;

private:
    static constexpr std::int64_t kScale = 1'000'000;
    std::int64_t micros_ = 0; // the value in millionths, cut after six decimals
    bool more_ = false;       // nonzero decimals after the sixth
    bool negative_ = false;
};

} // namespace velnok
