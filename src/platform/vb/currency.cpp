#include "platform/vb/currency.h"

#include <cmath>
#include <limits>

#include "platform/vb/error.h"

namespace vb {

namespace {

constexpr std::int64_t kMaxScaled = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMinScaled = std::numeric_limits<std::int64_t>::min();

}  // namespace

Currency Currency::FromDouble(double value) {
    // The whole part scales exactly as an integer; only the fraction is rounded, to nearest with
    // ties to even (the default rounding). Ten thousand is even, so the parity of the result is
    // that of the rounded fraction.
    const double whole = std::trunc(value);
    if (!(std::fabs(whole) <= static_cast<double>(kMaxScaled / kScale))) Raise(kErrOverflow);
    const auto fraction = static_cast<std::int64_t>(std::nearbyint((value - whole) * kScale));
    return FromWhole(static_cast<std::int64_t>(whole)) + Currency(fraction);
}

Currency Currency::FromWhole(std::int64_t value) {
    if (value > kMaxScaled / kScale || value < kMinScaled / kScale) Raise(kErrOverflow);
    return Currency(value * kScale);
}

std::string Currency::ToString() const {
    // Work on the magnitude as unsigned so that the smallest value has a magnitude too.
    const bool negative = m_scaled < 0;
    const std::uint64_t magnitude =
        negative ? std::uint64_t{0} - static_cast<std::uint64_t>(m_scaled) : static_cast<std::uint64_t>(m_scaled);
    std::string text = std::to_string(magnitude / kScale);
    std::uint64_t fraction = magnitude % kScale;
    if (fraction != 0) {
        std::string digits = std::to_string(fraction);
        digits.insert(0, 4 - digits.size(), '0');
        digits.erase(digits.find_last_not_of('0') + 1);
        text += '.' + digits;
    }
    return negative ? '-' + text : text;
}

Currency Currency::operator+(Currency other) const {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(m_scaled, other.m_scaled, &sum)) Raise(kErrOverflow);
    return Currency(sum);
}

Currency Currency::operator-(Currency other) const {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(m_scaled, other.m_scaled, &difference)) Raise(kErrOverflow);
    return Currency(difference);
}

Currency Currency::operator-() const {
    if (m_scaled == kMinScaled) Raise(kErrOverflow);
    return Currency(-m_scaled);
}

}  // namespace vb
