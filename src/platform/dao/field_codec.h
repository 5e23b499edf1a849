// How the engine's column types sit in SQLite, and how values cross over.
//
// Each column is declared with a type name that says the engine's type and gives SQLite the right
// affinity, so the file reads well in the sqlite3 tool and a result column tells its type back:
// Boolean BIT (-1 and 0), Integer SMALLINT, Long INTEGER, Currency CURRENCY, Single FLOAT,
// Double DOUBLE, Date DATETIME (text 'YYYY-MM-DD HH:MM:SS'), Text VARCHAR(n), Memo TEXT.
// Currency is stored as the floating-point number nearest to its four-decimal value and read back
// through vb::Currency::FromDouble, which rounds to four decimals again (see schema.h for SQL).
// Stored amounts keep to kLargestStoredAmount either way: 11 whole digits and four decimals, 15
// significant digits, which a double tells apart exactly and the sqlite3 tool prints as they are.
// Beyond it a write raises 6 (Overflow); a number beyond the Currency range that a file holds all
// the same reads as the nearest end of that range, so its row stays readable and can be mended.
// A Single or Double that is NaN or infinite raises 6 (SQLite would store NaN as Null).
// Text is stored as UTF-8 without a NUL inside (which the tool, length() and the size checks
// would cut short); any other text raises 13 (Type mismatch) with a description naming the fault.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/dao/connection.h"
#include "platform/dao/dao.h"

namespace dao {

inline constexpr vb::Currency kLargestStoredAmount = vb::Currency::FromScaled(999'999'999'999'999);

std::string DeclaredType(DataType type, int size);
std::optional<DataType> TypeFromDeclared(std::string_view declared);

// A value bound to a "?" as it is: Booleans -1 and 0, money and Single as numbers, dates as text
// (money, dates and text keep to what a column stores, as ToStored).
Cell ToParameter(const vb::Variant& value);
// A value assigned to a field, converted as its column takes it (raises 6, 13, 94 as the runtime).
Cell ToStored(DataType type, const vb::Variant& value);
Cell ToStored(DataType type, vb::Variant&& value);  // the same, a text moved out of the value
// A stored value read back as its column's type; without a type, as SQLite holds it.
vb::Variant FromStored(std::optional<DataType> type, const Cell& cell);
// SQLite literal text of a stored value (for DEFAULT clauses).
std::string SqlLiteral(const Cell& cell);

}  // namespace dao
