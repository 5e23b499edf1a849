/*
 * Converts values between the runtime's Variant and the Cell kinds SQLite stores (a 64-bit
 * integer, a double, text or null), and between the engine's column types and their declared type
 * names. Writes pass through ToStored for a known column, or ToParameter for a value bound to a
 * query. Both route money, reals and text through the same checks, so an out-of-range amount, a
 * non-finite real, or text holding a NUL or bad UTF-8 raises before anything reaches SQLite. Reads
 * pass through FromStored, which converts by the column's type when one is known and otherwise
 * keeps SQLite's own kind. SqlLiteral writes a stored value back out as SQL text.
 */
#include "platform/dao/field_codec.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/dao/sql_dialect.h"
#include "platform/vb/text.h"

namespace dao {
namespace {

double CurrencyNumber(vb::Currency value) {
    // Both bounds are checked so that the stored double keeps every one of its 15 significant
    // digits. Since kLargestStoredAmount is 999999999999999 scaled, 99,999,999,999.9999 passes,
    // while one ten-thousandth more raises Overflow.
    if (value > kLargestStoredAmount || value < -kLargestStoredAmount) vb::Raise(vb::kErrOverflow);
    // The scaled integer is divided by kScale; for example, a scaled value of 12345 gives 1.2345,
    // which a double only approximates. StoredAmount's FromDouble rounds it back to four decimals
    // on read.
    return static_cast<double>(value.Scaled()) / vb::Currency::kScale;  // the nearest double
}

// A stored amount read back; beyond the Currency range, the nearest end of it (never 6).
vb::Currency StoredAmount(double number) {
    constexpr vb::Currency kLargest = vb::Currency::FromScaled(std::numeric_limits<std::int64_t>::max());
    constexpr vb::Currency kSmallest = vb::Currency::FromScaled(std::numeric_limits<std::int64_t>::min());
    // Comparing with >= and <= sends the ends themselves to the clamped value, as well as anything
    // beyond them, so FromDouble only ever sees numbers strictly inside the Currency range.
    if (number >= kLargest.ToDouble()) return kLargest;
    if (number <= kSmallest.ToDouble()) return kSmallest;
    return vb::Currency::FromDouble(number);
}

// NaN and the infinities, which no arithmetic of the runtime leaves without raising 6 (and which
// SQLite would store as Null), raise 6.
double StoredReal(double number) {
    // A finite double passes unchanged and needs no further range check to be stored.
    if (!std::isfinite(number)) vb::Raise(vb::kErrOverflow);
    return number;
}

// Text as a column stores it: UTF-8 without a NUL inside, else 13.
std::string StoredText(std::string text) {
    // The NUL check comes first so that it gets its own description, since a NUL byte on its own
    // is valid UTF-8 and IsValidUtf8 would accept it.
    if (text.find('\0') != std::string::npos) {
        vb::Raise(vb::kErrTypeMismatch, "The text holds a NUL character, which a text field cannot store.");
    }
    if (!vb::IsValidUtf8(text)) vb::Raise(vb::kErrTypeMismatch, "The text is not valid UTF-8.");
    return text;
}

// A stored number that must fit a whole-number column; the runtime's rounding and overflow.
template <typename Int>
Int WholeNumber(const Cell& cell) {
    if (const auto* number = std::get_if<std::int64_t>(&cell)) {
        // An integer inside the target range is cast directly. One outside it goes through CInt or
        // CLng as a double, so that the runtime's conversion decides the outcome instead of a
        // wrapping cast; for example, 40000 read from a SMALLINT column goes to CInt(40000.0).
        if (*number >= std::numeric_limits<Int>::min() && *number <= std::numeric_limits<Int>::max()) {
            return static_cast<Int>(*number);
        }
        return static_cast<Int>(sizeof(Int) == 2 ? vb::CInt(double(*number)) : vb::CLng(double(*number)));
    }
    const double real = std::get<double>(cell);
    // A real stored in a whole-number column takes the runtime's rounding and overflow through
    // CInt or CLng.
    return static_cast<Int>(sizeof(Int) == 2 ? vb::CInt(real) : vb::CLng(real));
}

double RealNumber(const Cell& cell) {
    if (const auto* number = std::get_if<std::int64_t>(&cell)) return static_cast<double>(*number);
    return std::get<double>(cell);
}

// The fewest significant digits from 15 to 17 that give the value back, "." as the decimal point
// whatever the locale.
std::string ShortestText(double value) {
    char text[32];
    std::size_t length = 0;
    // Fifteen digits are tried first, since most values round-trip there. For example, 0.1 gives
    // "0.1" at 15 digits, while 0.1 + 0.2 gives "0.3" at both 15 and 16 digits and only
    // round-trips at 17 as "0.30000000000000004". If no width matches before 17, the loop ends
    // holding the 17-digit text, which always round-trips a double.
    for (int digits = 15; digits <= 17; ++digits) {
        length = static_cast<std::size_t>(
            std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits).ptr - text);
        double back = 0;
        std::from_chars(text, text + length, back);
        if (back == value) break;
    }
    return std::string(text, length);
}

vb::Variant AsHeld(const Cell& cell) {
    // An integer within the Long range becomes a Long. A larger one, such as 3000000000, becomes a
    // Double, which loses exactness above 2^53.
    if (const auto* number = std::get_if<std::int64_t>(&cell)) {
        if (*number >= std::numeric_limits<std::int32_t>::min() && *number <= std::numeric_limits<std::int32_t>::max()) {
            return static_cast<std::int32_t>(*number);
        }
        return static_cast<double>(*number);
    }
    if (const auto* real = std::get_if<double>(&cell)) return *real;
    if (const auto* text = std::get_if<std::string>(&cell)) return *text;
    return vb::Null;
}

}  // namespace

// Each name returned here is one that TypeFromDeclared maps back to the same type, so a created
// column's type survives a reopen. A Text field without a positive size is declared with
// kDefaultTextSize.
std::string DeclaredType(DataType type, int size) {
    switch (type) {
    case DataType::Boolean: return "BIT";
    case DataType::Integer: return "SMALLINT";
    case DataType::Long: return "INTEGER";
    case DataType::Currency: return "CURRENCY";
    case DataType::Single: return "FLOAT";
    case DataType::Double: return "DOUBLE";
    case DataType::Date: return "DATETIME";
    case DataType::Text: return "VARCHAR(" + std::to_string(size > 0 ? size : kDefaultTextSize) + ")";
    case DataType::Memo: return "TEXT";
    }
    // This is reached only for a DataType value outside the listed enumerators.
    return "TEXT";
}

std::optional<DataType> TypeFromDeclared(std::string_view declared) {
    // Matching ignores case. Any name starting with "varchar" is Text, with or without a size, so
    // "VARCHAR(50)" becomes "varchar(50)" and maps to Text. A name such as "int" or "real" gives
    // nullopt, and FromStored then keeps SQLite's own kind.
    const std::string type = LowerCase(declared);
    if (type == "bit") return DataType::Boolean;
    if (type == "smallint") return DataType::Integer;
    if (type == "integer") return DataType::Long;
    if (type == "currency") return DataType::Currency;
    if (type == "float") return DataType::Single;
    if (type == "double") return DataType::Double;
    if (type == "datetime") return DataType::Date;
    if (type.rfind("varchar", 0) == 0) return DataType::Text;
    if (type == "text") return DataType::Memo;
    return std::nullopt;
}

Cell ToParameter(const vb::Variant& value) {
    using Type = vb::Variant::Type;
    // A parameter has no column, so the value is converted by its own Variant type instead.
    switch (value.VarType()) {
    case Type::Empty:
    case Type::Null: return std::monostate{};
    // True is bound as -1, the same value a Boolean column stores, so a comparison against a
    // stored Boolean matches.
    case Type::Boolean: return std::int64_t{value.ToBool() ? -1 : 0};
    case Type::Integer:
    case Type::Long: return std::int64_t{value.ToLong()};
    case Type::Single:
    case Type::Double: return StoredReal(value.ToDouble());
    case Type::Currency: return CurrencyNumber(value.ToCurrency());
    case Type::Date: return value.ToDate().ToIso();
    case Type::String: return StoredText(value.ToString());
    }
    return std::monostate{};
}

Cell ToStored(DataType type, const vb::Variant& value) {
    // Null and Empty become SQL NULL before any conversion, so neither one can raise a conversion
    // error.
    if (value.IsNull() || value.IsEmpty()) return std::monostate{};
    switch (type) {
    // Each To* call applies the runtime's coercion for the column's type, so a value of another
    // type is converted here or raises as the runtime would.
    case DataType::Boolean: return std::int64_t{value.ToBool() ? -1 : 0};
    case DataType::Integer: return std::int64_t{value.ToInteger()};
    case DataType::Long: return std::int64_t{value.ToLong()};
    case DataType::Currency: return CurrencyNumber(value.ToCurrency());
    // A Single is first rounded to float precision, then stored as a double.
    case DataType::Single: return StoredReal(value.ToSingle());
    case DataType::Double: return StoredReal(value.ToDouble());
    case DataType::Date: return value.ToDate().ToIso();
    case DataType::Text:
    case DataType::Memo: return StoredText(value.ToString());
    }
    return std::monostate{};
}

Cell ToStored(DataType type, vb::Variant&& value) {
    const bool text = type == DataType::Text || type == DataType::Memo;
    // Only a String headed for a text column is moved out; every other case goes through the const
    // overload.
    if (text && value.VarType() == vb::Variant::Type::String) return StoredText(std::move(value).ToString());
    return ToStored(type, std::as_const(value));
}

vb::Variant FromStored(std::optional<DataType> type, const Cell& cell) {
    if (std::holds_alternative<std::monostate>(cell)) return vb::Null;
    if (!type) return AsHeld(cell);
    if (const auto* text = std::get_if<std::string>(&cell)) {
        // A Date column stores ISO text. Text that FromIso rejects falls through and stays text
        // rather than raising, so a row holding it can still be read.
        if (*type == DataType::Date) {
            if (const auto date = vb::Date::FromIso(*text)) return *date;
        }
        return *text;  // text in a column of another type stays text
    }
    switch (*type) {
    // Any nonzero number reads as True, so 1 reads as True as well as -1.
    case DataType::Boolean: return RealNumber(cell) != 0;
    case DataType::Integer: return WholeNumber<std::int16_t>(cell);
    case DataType::Long: return WholeNumber<std::int32_t>(cell);
    case DataType::Currency: return StoredAmount(RealNumber(cell));
    case DataType::Single: return static_cast<float>(RealNumber(cell));
    case DataType::Double: return RealNumber(cell);
    // A number found in a Date column is taken as a serial date.
    case DataType::Date: return vb::Date::FromSerial(RealNumber(cell));
    case DataType::Text:
    case DataType::Memo: {
        // A number in a text column becomes text: an integer gives all its digits, and a real uses
        // the runtime's number format.
        if (const auto* number = std::get_if<std::int64_t>(&cell)) return std::to_string(*number);
        return vb::NumberText(std::get<double>(cell));
    }
    }
    // This is reached only for a DataType value outside the listed enumerators.
    return AsHeld(cell);
}

std::string SqlLiteral(const Cell& cell) {
    if (const auto* number = std::get_if<std::int64_t>(&cell)) return std::to_string(*number);
    // A real uses ShortestText, so a DEFAULT clause gives back the exact double and always uses
    // "." as the decimal point.
    if (const auto* real = std::get_if<double>(&cell)) return ShortestText(*real);
    if (const auto* text = std::get_if<std::string>(&cell)) return dialect::QuoteText(*text);
    return "NULL";
}

}  // namespace dao
