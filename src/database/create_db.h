// Creation of a new shared database: the file, its 84 tables with their indexes and seed rows,
// and the suite's settings file beside it. Each table has one creator; all of them run the
// TableSpec of their table (table_spec.h) through the one generic creator below.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "database/table_spec.h"
#include "platform/vb/variant.h"

namespace database {

// Locale of a new database: general sort order, English, code page 1252.
inline constexpr const char* kNewDatabaseLocale = ";LANGID=0x0409;CP=1252;COUNTRY=0";

// Creates Lumetra.mdb in the program's folder with every table, closes the connection and
// writes lumetra.ini. An existing Lumetra.mdb raises 3204 and nothing changes. The file is built
// under a temporary name and put in place only once every table stands, so a creation that fails
// leaves neither a half-built database nor a settings file (the connection is then closed and the
// error passes on). When another process puts its database in place first, that one is kept and
// this one is dropped. A folder where the file cannot be made raises 75 "The database Lumetra.mdb
// could not be created in the folder <folder>."
void CreateMainDB();

// The creator of one table (CreateUsersTable is CreateTable("Users", ...)): opens the connection
// when it is closed, creates the table and its seed rows, and closes the connection at its end
// unless vKeepOpen is given (only its presence counts). Raises 3265 for a name of no table.
void CreateTable(std::string_view tableName, const std::optional<vb::Variant>& vKeepOpen = std::nullopt);

// Every table of a new database, in creation order.
std::vector<TableSpec> AllTableSpecs();

namespace testing {
// Runs `hook` before each creator that CreateMainDB calls, for the life of the object; a hook
// that throws makes that creator fail.
class ScopedBeforeCreator {
public:
    explicit ScopedBeforeCreator(std::function<void(const TableSpec&)> hook);
    ~ScopedBeforeCreator();
    ScopedBeforeCreator(const ScopedBeforeCreator&) = delete;
    ScopedBeforeCreator& operator=(const ScopedBeforeCreator&) = delete;

private:
    std::function<void(const TableSpec&)> m_previous;
};
}  // namespace testing

}  // namespace database
