#include "mission/numbers.h"

#include <algorithm>

namespace velnok {

std::int16_t LeadingNumber16(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min(value * 10 + (text[i] - '0'), 100000L); // saturate, never overflow
    if (negative)
        value = -value;
    return static_cast<std::int16_t>(std::clamp(value, -32768L, 32767L));
}

} // namespace velnok

namespace velnok {

namespace {

constexpr std::int64_t kMaxWhole = 1'000'000'000; // far beyond any box; scaled, never overflows

std::int64_t RoundHalfAway(std::int64_t value, std::int64_t scale) {
    const std::int64_t magnitude = value < 0 ? -value : value;
    const std::int64_t rounded = magnitude / scale + (magnitude % scale >= scale / 2 ? 1 : 0);
    return value < 0 ? -rounded : rounded;
}

std::int16_t ToWord(std::int64_t value) {
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, -32768, 32767));
}

} // namespace

BoxValue BoxValue::Of(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    std::int64_t whole = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        whole = std::min(whole * 10 + (text[i] - '0'), kMaxWhole);
    BoxValue v;
    v.micros_ = whole * kScale;
    if (i < text.size() && text[i] == '.') {
        std::int64_t unit = kScale / 10;
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, unit /= 10) {
            if (unit > 0)
                v.micros_ += (text[i] - '0') * unit;
            else if (text[i] != '0')
                v.more_ = true;
        }
    }
    if (negative)
        v.micros_ = -v.micros_;
    v.negative_ = negative;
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

bool BoxValue::WithinHundredths(long limit_hundredths) const {
    const std::int64_t limit = static_cast<std::int64_t>(limit_hundredths) * (kScale / 100);
    const std::int64_t magnitude = micros_ < 0 ? -micros_ : micros_;
    return magnitude < limit || (magnitude == limit && !more_);
}

} // namespace velnok
