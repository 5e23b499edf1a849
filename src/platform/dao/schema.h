// The SQLite schema of an engine table, built so that SQLite itself keeps the engine's rules for
// every writer, the layer's recordsets and action queries alike:
// - Text(n) refuses longer text (CHECK, error 3163); Text and Memo refuse "" unless they allow
//   zero length (CHECK, 3315); Integer and Long keep their ranges (CHECK, 3349); constraint names
//   "<rule>:<table>.<field>" tell the rule back to the error mapping.
// - Text compares without regard to case (COLLATE NOCASE, which its indexes inherit).
// - A Boolean is NOT NULL ON CONFLICT REPLACE with its default (False when none): never Null;
//   any other non-zero number written by SQL becomes -1.
// - Currency: what SQL arithmetic leaves is rounded to four decimals (round(x, 4) gives the
//   double nearest to the four-decimal value), so `Outstanding = Outstanding - 12.34` stays exact;
//   a value that rounds beyond kLargestStoredAmount (field_codec.h) is refused (CHECK, 6), so SQL
//   arithmetic never leaves an amount that is not stored exactly.
// - Autoincrement: a row inserted without the value is numbered from the catalog's counter, and
//   the counter moves past a value given explicitly.
// An update trigger keeps the first two rules for every UPDATE. Inserts have no trigger (a trigger
// on inserts costs every INSERT a statement journal): the layer's recordsets write values that
// already keep the rules (exact money, -1 and 0, the counter's number), and after an action
// query's INSERT the layer applies RulesForNewRows to the rows it added, in the same transaction.
// (Files made before kept their insert triggers; the rules then find nothing left to mend.)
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
// The statements that create the table, its indexes and its trigger, in order.
std::vector<std::string> CreateStatements(const TableDef& def);

// The statements that apply the rules to rows just inserted; each takes the first and the last
// rowid of those rows as ?1 and ?2.
struct NewRowRules {
    struct AutoNumber {
        std::string field;
        std::string raiseCounter;  // moves the counter past the highest value given
        std::string unnumbered;    // the rowids of rows without a value, in order
        std::string number;        // gives the row of rowid ?2 the value ?1
    };
    std::vector<AutoNumber> autoNumbers;
    std::string normalize;  // brings money and Booleans to their stored form; "" when none
    bool Empty() const { return autoNumbers.empty() && normalize.empty(); }
};
NewRowRules RulesForNewRows(const TableDef& def);

}  // namespace dao::schema
