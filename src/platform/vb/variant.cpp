/*
 * Converts the runtime's Variant to each typed value and supplies the number conversions those
 * reads share. Each To method dispatches on the held alternative with std::visit over an
 * Overloaded set of lambdas. Text goes through TextToNumber, which runs the number scanner in
 * Conversion mode, demands the whole text be read and otherwise raises a type mismatch.
 * Whole-number reads round half to even, and WholeInRange raises overflow when the rounded value
 * does not fit.
 */
#include "platform/vb/variant.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/vb/error.h"
#include "platform/vb/number_scan.h"

namespace vb {

namespace {

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Compares with a word in small letters, ignoring the case of ASCII letters.
bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
    // Only ASCII letters in text are folded, and word must already be in small letters; a word
    // given as "True" would match nothing.
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != word[i]) return false;
    }
    return true;
}

std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

double NumberFromText(const std::string& text) {
    const auto number = TextToNumber(text);
    if (!number) Raise(kErrTypeMismatch);
    return *number;
}

// A Currency rounded to a whole number, half to even.
std::int64_t RoundCurrency(Currency value) {
    const std::int64_t scaled = value.Scaled();
    std::int64_t whole = scaled / Currency::kScale;
    // Integer division truncates toward zero and the remainder takes the sign of scaled, so
    // magnitude measures the dropped fraction on either side. For example, 2.5 keeps 2, 3.5 goes
    // to 4, -2.5 keeps -2 and -3.5 goes to -4.
    const std::int64_t rest = scaled % Currency::kScale;
    const std::int64_t half = Currency::kScale / 2;
    const std::int64_t magnitude = rest < 0 ? -rest : rest;
    if (magnitude > half || (magnitude == half && whole % 2 != 0)) whole += rest < 0 ? -1 : 1;
    return whole;
}

template <class Int>
Int WholeInRange(double rounded) {
    // The range test is written negated so that NaN, which fails both comparisons, also raises
    // overflow.
    if (!(rounded >= std::numeric_limits<Int>::min() && rounded <= std::numeric_limits<Int>::max())) {
        Raise(kErrOverflow);
    }
    return static_cast<Int>(rounded);
}

std::string FormatSignificant(double value, int digits) {
    if (value == 0) return "0";
    char buffer[64];
    // General format with a precision behaves like printf's %g and drops trailing zeros, so 0.5 at
    // 15 digits reads "0.5" and 1e20 reads "1E+20" after the loop below.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    std::string text(buffer, result.ptr);
    for (char& c : text) {
        if (c == 'e') c = 'E';
    }
    return text;
}

}  // namespace

bool Variant::ToBool() const {
    return std::visit(Overloaded{
                          [](EmptyValue) { return false; },
                          [](NullValue) -> bool { Raise(kErrInvalidUseOfNull); },
                          [](bool value) { return value; },
                          [](Currency value) { return value.Scaled() != 0; },
                          [](Date value) { return value.Serial() != 0; },
                          [](const std::string& value) {
                              const std::string_view text = TrimBlanks(value);
                              if (EqualsIgnoringCase(text, "true")) return true;
                              if (EqualsIgnoringCase(text, "false")) return false;
                              // Text that is neither word must convert as a number in full, or
                              // NumberFromText raises. The untrimmed text is passed because the
                              // scanner skips blanks itself.
                              return NumberFromText(value) != 0;
                          },
                          [](auto number) { return number != 0; },
                      },
                      m_value);
}

double Variant::ToDouble() const {
    return std::visit(Overloaded{
                          [](EmptyValue) { return 0.0; },
                          [](NullValue) -> double { Raise(kErrInvalidUseOfNull); },
                          [](bool value) { return value ? -1.0 : 0.0; },
                          [](Currency value) { return value.ToDouble(); },
                          [](Date value) { return value.Serial(); },
                          [](const std::string& value) { return NumberFromText(value); },
                          [](auto number) { return static_cast<double>(number); },
                      },
                      m_value);
}

std::int16_t Variant::ToInteger() const {
    if (const auto* money = std::get_if<Currency>(&m_value)) {
        return WholeInRange<std::int16_t>(static_cast<double>(RoundCurrency(*money)));
    }
    return CInt(ToDouble());
}

std::int32_t Variant::ToLong() const {
    if (const auto* money = std::get_if<Currency>(&m_value)) {
        return WholeInRange<std::int32_t>(static_cast<double>(RoundCurrency(*money)));
    }
    return CLng(ToDouble());
}

float Variant::ToSingle() const {
    return CSng(ToDouble());
}

Currency Variant::ToCurrency() const {
    if (const auto* money = std::get_if<Currency>(&m_value)) return *money;
    return CCur(ToDouble());
}

Date Variant::ToDate() const {
    return std::visit(Overloaded{
                          [](NullValue) -> Date { Raise(kErrInvalidUseOfNull); },
                          [](Date value) { return value; },
                          [](const std::string& value) { return CDate(value); },
                          [this](auto) { return CDate(ToDouble()); },
                      },
                      m_value);
}

std::string Variant::ToString() && {
    if (auto* text = std::get_if<std::string>(&m_value)) return std::move(*text);
    // Any other alternative is converted by the const& overload, and std::as_const makes that
    // choice explicit.
    return std::as_const(*this).ToString();
}

std::string Variant::ToString() const& {
    return std::visit(Overloaded{
                          [](EmptyValue) { return std::string(); },
                          [](NullValue) -> std::string { Raise(kErrInvalidUseOfNull); },
                          [](bool value) { return std::string(value ? "True" : "False"); },
                          [](std::int16_t value) { return std::to_string(value); },
                          [](std::int32_t value) { return std::to_string(value); },
                          [](float value) { return FormatSignificant(value, 7); },
                          [](double value) { return NumberText(value); },
                          [](Currency value) { return value.ToString(); },
                          [](Date value) { return FormatGeneralDate(value); },
                          [](const std::string& value) { return value; },
                      },
                      m_value);
}

std::int16_t CInt(double value) {
    // std::nearbyint rounds in the current rounding mode, half to even by default: CInt(2.5) is 2,
    // and CInt(32767.5) rounds to 32768 and raises overflow.
    return WholeInRange<std::int16_t>(std::nearbyint(value));
}

std::int32_t CLng(double value) {
    return WholeInRange<std::int32_t>(std::nearbyint(value));
}

float CSng(double value) {
    const float single = static_cast<float>(value);
    // Only a finite double that becomes infinite as a float raises; infinite and NaN inputs pass
    // through.
    if (std::isinf(single) && !std::isinf(value)) Raise(kErrOverflow);
    return single;
}

Currency CCur(double value) {
    return Currency::FromDouble(value);
}

std::string NumberText(double value) {
    return FormatSignificant(value, 15);
}

std::optional<double> TextToNumber(std::string_view text) {
    const detail::NumberScan scan = detail::ScanNumber(text, detail::NumberScanMode::Conversion);
    // Nothing found, or anything left after the number and its trailing blanks, gives nullopt: "
    // 1,500 " gives 1500, while "12abc" and "" give nullopt.
    if (!scan.found || scan.end != text.size()) return std::nullopt;
    return scan.value;
}

}  // namespace vb
