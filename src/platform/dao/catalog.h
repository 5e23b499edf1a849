// The catalog the layer keeps inside each database file, in tables whose names begin with
// "_Catalog" (hidden from TableNames): the format version, the locale, the salted password hash,
// each appended table with its fields (names as given, engine types and sizes, autoincrement,
// default, zero-length permission) and indexes in their given order, and the counters of the
// autoincrement fields. Readable with the sqlite3 tool like the tables themselves.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dao/connection.h"
#include "platform/dao/dao.h"

namespace dao::catalog {

// Creates the catalog of a new file (inside the caller's transaction).
void Create(Connection& connection, std::string_view locale);
// Raises 3343 unless the file is a database of this layer.
void CheckFormat(Connection& connection);

std::vector<std::string> TableNames(Connection& connection);  // in creation order
// The definition as appended, or nullptr when the catalog has no such table.
std::shared_ptr<const TableDef> FindTable(Connection& connection, std::string_view name);
// Creates the table and records it (inside the caller's transaction); 3010 when it exists.
void AppendTable(Connection& connection, const TableDef& def);
// The counter of one autoincrement field, its statements prepared once for the rows to come.
class AutoNumberCounter {
public:
    AutoNumberCounter(Connection& connection, std::string_view table, std::string_view field);
    // Takes the next number: the counter's, or the number after the highest one stored when that
    // is higher (rows another program added with numbers of their own). Outside a transaction
    // each number is a write of its own. A transaction holds the write lock, so no other process
    // can add a row or take a number until it ends: it looks at the stored numbers and stores the
    // counter once, for the first number it takes, then counts in memory, storing the counter
    // again before it commits (Connection::HoldValue).
    // A counter that has passed the top of the Long range raises 3349 (RaiseNoFreeKey) and
    // takes no number: the highest key stored is 2147483647.
    std::int32_t Take() const;

private:
    void CheckInRange(std::int64_t number) const;
    Connection& m_connection;
    std::shared_ptr<Statement> m_take;
    std::shared_ptr<Statement> m_store;
    std::vector<Cell> m_key;  // the table and field names
    std::string m_name;       // of the value the connection holds
};

// Applies the table's rules for stored values (schema::RulesForNewRows) to the rows of rowids
// `first` to `last` that an action query has just inserted, numbering autoincrement fields in
// rowid order.
void ApplyRulesToNewRows(Connection& connection, const TableDef& def, std::int64_t first, std::int64_t last);

// The password: kept as SHA-256 of a random salt and the password, never in clear.
void SetPassword(Connection& connection, std::string_view password);  // "" clears it
bool PasswordMatches(Connection& connection, std::string_view password);  // true when none is set

}  // namespace dao::catalog
