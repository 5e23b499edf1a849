// The runtime's Variant: Empty, Null or one typed value. Reading Null into a typed value raises
// error 94; text that does not convert raises 13; numbers that do not fit raise 6.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "currency.h"
#include "date.h"

namespace vb {

struct EmptyValue {
    constexpr bool operator==(const EmptyValue&) const = default;
};
struct NullValue {
    constexpr bool operator==(const NullValue&) const = default;
};
inline constexpr NullValue Null{};

class Variant {
public:
    enum class Type { Empty, Null, Boolean, Integer, Long, Single, Double, Currency, Date, String };

    Variant() = default;
    Variant(NullValue) : m_value(NullValue{}) {}
    Variant(bool value) : m_value(value) {}
    Variant(std::int16_t value) : m_value(value) {}
    Variant(std::int32_t value) : m_value(value) {}
    Variant(float value) : m_value(value) {}
    Variant(double value) : m_value(value) {}
    Variant(Currency value) : m_value(value) {}
    Variant(Date value) : m_value(value) {}
    Variant(std::string value) : m_value(std::move(value)) {}
    Variant(const char* value) : m_value(std::string(value)) {}

    Type VarType() const { return static_cast<Type>(m_value.index()); }
    bool IsNull() const { return VarType() == Type::Null; }
    bool IsEmpty() const { return VarType() == Type::Empty; }

    // Typed reads as the runtime converts (Empty reads as 0, False or ""; half-even rounding).
    bool ToBool() const;
    std::int16_t ToInteger() const;
    std::int32_t ToLong() const;
    float ToSingle() const;
    double ToDouble() const;
    Currency ToCurrency() const;
    Date ToDate() const;
    std::string ToString() const&;  // Null raises 94; Booleans give "True"/"False"
    std::string ToString() &&;      // the same, a held text moved out

    bool operator==(const Variant&) const = default;

private:
    std::variant<EmptyValue, NullValue, bool, std::int16_t, std::int32_t, float, double, Currency,
                 Date, std::string>
        m_value;
};

// Conversions of numbers as the runtime does them: half to even, overflow raises 6.
std::int16_t CInt(double value);
std::int32_t CLng(double value);
float CSng(double value);
Currency CCur(double value);
// Text of a number as the runtime prints it: up to 15 significant digits, no leading blank.
std::string NumberText(double value);
// The number a whole text converts to, as the Variant reads text: blanks around it, an optional
// sign, "$" and "," digit groups, "." as the decimal point, exponent, &H/&O; nullopt otherwise.
std::optional<double> TextToNumber(std::string_view text);

}  // namespace vb
