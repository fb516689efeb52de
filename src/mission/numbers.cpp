/*
 * Reads the number at the start of a box's text in 64-bit integer arithmetic, so no floating-point
 * error enters. One scanner takes the sign and whole digits; LeadingNumber16 clamps its result
 * straight to a word, while BoxValue::Of goes on through the decimals and holds millionths for
 * later comparing and rounding.
 */
#include "mission/numbers.h"

#include <algorithm>

namespace velnok {

namespace {

constexpr std::int64_t kMaxWhole = 1'000'000'000; // far beyond any box; scaled, never overflows

// The start every box's number has: leading blanks, an optional sign and the whole digits,
// saturated at kMaxWhole. `end` is the position after the digits.
struct LeadingWhole {
    bool negative = false;
    std::int64_t whole = 0;
    std::size_t end = 0;
};

LeadingWhole ReadLeadingWhole(std::string_view text) {
    LeadingWhole w;
    std::size_t& i = w.end;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        w.negative = text[i++] == '-';
    // The cap applies after each digit, so the product never passes about ten billion, and surplus
    // digits are still consumed.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        w.whole = std::min(w.whole * 10 + (text[i] - '0'), kMaxWhole);
    return w;
}

// Needs a positive, even scale. With scale 1,000,000, the value -2,500,000 gives quotient 2 and
// remainder 500,000, which rounds up to 3 and returns -3.
std::int64_t RoundHalfAway(std::int64_t value, std::int64_t scale) {
    const std::int64_t magnitude = value < 0 ? -value : value;
    const std::int64_t rounded = magnitude / scale + (magnitude % scale >= scale / 2 ? 1 : 0);
    return value < 0 ? -rounded : rounded;
}

std::int16_t ToWord(std::int64_t value) {
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, -32768, 32767));
}

} // namespace

std::int16_t LeadingNumber16(std::string_view text) {
    const LeadingWhole w = ReadLeadingWhole(text);
    return ToWord(w.negative ? -w.whole : w.whole);
}

BoxValue BoxValue::Of(std::string_view text) {
    const LeadingWhole w = ReadLeadingWhole(text);
    std::size_t i = w.end;
    BoxValue v;
    v.micros_ = w.whole * kScale;
    if (i < text.size() && text[i] == '.') {
        // unit reaches 0 after six decimals; later digits can only set more_. "1.25" gives
        // 1,000,000 + 200,000 + 50,000.
        std::int64_t unit = kScale / 10;
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, unit /= 10) {
            if (unit > 0)
                v.micros_ += (text[i] - '0') * unit;
            else if (text[i] != '0')
                v.more_ = true;
        }
    }
    if (w.negative)
        v.micros_ = -v.micros_;
    // Kept apart from micros_, which is 0 and shows no sign for a text such as "-0.0000001".
    v.negative_ = w.negative;
    return v;
}

int BoxValue::Compare(long whole) const {
    const std::int64_t other = static_cast<std::int64_t>(whole) * kScale;
    if (micros_ != other)
        return micros_ < other ? -1 : 1;
    if (!more_)
        return 0;
    return negative_ ? -1 : 1; // further decimals move the value away from zero
}

std::int64_t BoxValue::RoundedTimes(long factor, long offset) const {
    return RoundHalfAway(micros_ * factor + static_cast<std::int64_t>(offset) * kScale, kScale);
}

std::int16_t BoxValue::Rounded(long offset) const {
    return ToWord(RoundedTimes(1, offset));
}

std::int16_t BoxValue::Hundredths() const {
    return ToWord(RoundedTimes(100));
}

// A limit of 150 becomes 1,500,000; "1.5" is inside, but "1.5000001" has equal millionths and
// more_ set, so it is outside.
bool BoxValue::WithinHundredths(long limit_hundredths) const {
    const std::int64_t limit = static_cast<std::int64_t>(limit_hundredths) * (kScale / 100);
    const std::int64_t magnitude = micros_ < 0 ? -micros_ : micros_;
    return magnitude < limit || (magnitude == limit && !more_);
}

} // namespace velnok
