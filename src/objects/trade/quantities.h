// Quantities of goods: lines hold them as fractions, while stock on hand, quantities on order and
// inventory layers count whole units. One rule turns the one into the other everywhere.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

namespace objects {

// The whole number of units of a quantity: the nearest, halves away from zero (2.5 -> 3,
// -2.5 -> -3).
inline std::int32_t WholeQuantity(double quantity) { return static_cast<std::int32_t>(std::lround(quantity)); }

// A text as a LIKE pattern that matches only itself (without regard to case): the pattern
// characters * ? # [ stand for themselves.
inline std::string LiteralLikePattern(const std::string& text)
{
    std::string pattern;
    for (const char c : text) {
        if (c == '*' || c == '?' || c == '#' || c == '[') {
            pattern += '[';
            pattern += c;
            pattern += ']';
        } else {
            pattern += c;
        }
    }
    return pattern;
}

}  // namespace objects
