// The SQLite schema of an engine table, built so that SQLite itself keeps the engine's rules for
// every writer, the layer's recordsets and action queries alike:
// - Text(n) refuses longer text (CHECK, error 3163); Text and Memo refuse "" unless they allow
//   zero length (CHECK, 3315); Integer and Long keep their ranges (CHECK, 3349); constraint names
//   "<rule>:<table>.<field>" tell the rule back to the error mapping.
// - Text compares without regard to case (COLLATE NOCASE, which its indexes inherit).
// - A Boolean is NOT NULL ON CONFLICT REPLACE with its default (False when none): never Null;
//   a trigger turns any other non-zero number written by SQL into -1.
// - Currency: a trigger rounds what SQL arithmetic leaves to four decimals (round(x, 4) gives the
//   double nearest to the four-decimal value), so `Outstanding = Outstanding - 12.34` stays exact.
// - Autoincrement: a trigger numbers a row inserted without the value from the catalog's counter
//   and moves the counter past a value given explicitly.
// - Primary-index fields are NOT NULL (3058), primary and unique indexes UNIQUE (3022); an index
//   is named "<table>.<index>", so index names belong to their table.
#pragma once

#include <string>
#include <vector>

#include "platform/dao/dao.h"

namespace dao::schema {

inline constexpr const char* kAutoNumbers = "_CatalogAutoNumbers";  // counters of autoincrement fields

// Raises the engine's errors for a definition that cannot be appended (3264, 3191, 3259, 3265,
// 3283, 3284).
void Validate(const TableDef& def);
// The statements that create the table, its indexes and its triggers, in order.
std::vector<std::string> CreateStatements(const TableDef& def);

}  // namespace dao::schema
