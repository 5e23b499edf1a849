// The reference rate: the rows that an import of generated records stores, inserted straight
// through a SQLite connection of the benchmark's own, one prepared INSERT per table, in one
// transaction for the whole list or, like the import, in transactions that each commit once a span
// has passed since they began (SQLite checkpointing on its own, on the inserting thread). A
// customer is its Customers row with its Addresses and Contacts rows; a product is its Products
// row.
#pragma once

#include <chrono>
#include <string>

#include "fixture_files.h"

namespace importfixtures {

// Inserts records firstNumber .. firstNumber + count - 1 of the kind into the database file; a
// zero `commitSpan` inserts them all in one transaction.
void InsertRawRows(const std::string& databasePath, RecordKind kind, long firstNumber, long count,
                   std::chrono::milliseconds commitSpan = std::chrono::milliseconds{0});

}  // namespace importfixtures
