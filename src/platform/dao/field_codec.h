// How the engine's column types sit in SQLite, and how values cross over.
//
// Each column is declared with a type name that says the engine's type and gives SQLite the right
// affinity, so the file reads well in the sqlite3 tool and a result column tells its type back:
// Boolean BIT (-1 and 0), Integer SMALLINT, Long INTEGER, Currency CURRENCY, Single FLOAT,
// Double DOUBLE, Date DATETIME (text 'YYYY-MM-DD HH:MM:SS'), Text VARCHAR(n), Memo TEXT.
// Currency is stored as the floating-point number nearest to its four-decimal value and read back
// through vb::Currency::FromDouble, which rounds to four decimals again (see schema.h for SQL).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/dao/connection.h"
#include "platform/dao/dao.h"

namespace dao {

std::string DeclaredType(DataType type, int size);
std::optional<DataType> TypeFromDeclared(std::string_view declared);

// A value bound to a "?" as it is: Booleans -1 and 0, money and Single as numbers, dates as text.
Cell ToParameter(const vb::Variant& value);
// A value assigned to a field, converted as its column takes it (raises 6, 13, 94 as the runtime).
Cell ToStored(DataType type, const vb::Variant& value);
Cell ToStored(DataType type, vb::Variant&& value);  // the same, a text moved out of the value
// A stored value read back as its column's type; without a type, as SQLite holds it.
vb::Variant FromStored(std::optional<DataType> type, const Cell& cell);
// SQLite literal text of a stored value (for DEFAULT clauses).
std::string SqlLiteral(const Cell& cell);

}  // namespace dao
