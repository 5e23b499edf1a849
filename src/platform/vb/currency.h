// Money as a scaled 64-bit integer with four decimal places.
// Conversions from floating point round half to even; results beyond the range raise error 6.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace vb {

class Currency {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency FromScaled(std::int64_t scaled) { return Currency(scaled); }
    static Currency FromDouble(double value);   // half-even to four decimals; overflow raises 6
    static Currency FromWhole(std::int64_t value);  // overflow raises 6

    constexpr std::int64_t Scaled() const { return m_scaled; }
    double ToDouble() const { return static_cast<double>(m_scaled) / kScale; }
    // Plain decimal text without trailing zeros: "12.5", "-3", "0.0001".
    std::string ToString() const;

    Currency operator+(Currency other) const;  // overflow raises 6
    Currency operator-(Currency other) const;
    Currency operator-() const;
    Currency& operator+=(Currency other) { return *this = *this + other; }
    Currency& operator-=(Currency other) { return *this = *this - other; }

    constexpr auto operator<=>(const Currency&) const = default;

private:
    constexpr explicit Currency(std::int64_t scaled) : m_scaled(scaled) {}
    std::int64_t m_scaled = 0;  // amount * kScale
};

}  // namespace vb
