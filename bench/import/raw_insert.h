// The reference rate: the rows that an import of generated records stores, inserted straight
// through a SQLite connection of the benchmark's own, one prepared INSERT per table and one
// transaction for the whole list. A customer is its Customers row with its Addresses and Contacts
// rows; a product is its Products row.
#pragma once

#include <string>

#include "fixture_files.h"

namespace importfixtures {

// Inserts records firstNumber .. firstNumber + count - 1 of the kind into the database file.
void InsertRawRows(const std::string& databasePath, RecordKind kind, long firstNumber, long count);

}  // namespace importfixtures
