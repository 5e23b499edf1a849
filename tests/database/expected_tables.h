// The expected structure of a new database, read from the files of tests/database/expected:
// per table its place in the creation order, its columns and appended indexes, and its seed rows.
//
//     table <position> <Name>
//     field <Name> <Type> [auto] [default=<value>] [zerolength]
//     index <Name> <fields> [primary] [unique]
//     seed <Field>=<value> [<Field>=<value> ...]
//
// Types: Boolean, Integer, Long, Currency, Single, Double, Date, Memo, Text(n), and Text for a
// Text column created without a size. Values: "text in double quotes", whole numbers, True,
// False. Blank lines and lines starting with # are ignored.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "database/table_spec.h"

namespace expected {

struct Table {
    int position = 0;
    dao::TableDef def{};
    std::vector<database::SeedRow> seedRows{};
    std::string source{};  // "file:line" of the table line
};

// A line that does not follow the format: the message names the file and line.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The tables of one file's text, in the file's order; `name` is used in messages.
std::vector<Table> ParseTables(const std::string& text, const std::string& name);
// The tables of every *.txt file of `folder`, sorted by position.
std::vector<Table> ReadTables(const std::string& folder);

}  // namespace expected
