// The suite's tables as data. Each table is one TableSpec: its place in the creation order, its
// definition (columns and the indexes that are appended) and its seed rows. One generic creator
// runs every spec; the groups below each live in their own unit.
//
// A descending index key is written in the index's field list ("-CustomerID;+ProductID"); an
// index that a table sets up but never appends does not exist in the database and is left out.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/dao/dao.h"
#include "platform/vb/variant.h"

namespace database {

// One seed row: the fields that are set, in the order they are set; others keep their default.
using SeedRow = std::vector<std::pair<std::string, vb::Variant>>;

// How a table's creator treats errors and an existing table.
enum class CreatorKind {
    Standard,         // every error passes to the caller; an existing table fails the append
    ReportsErrors,    // its own handler: a locked row is saved again (at most 200 times per run),
                      // Null errors are skipped silently, any other error is shown and skipped
    OnlyWhenMissing,  // builds and seeds the table only when it cannot be opened; errors while
                      // testing, and on the road of an existing table, are ignored
};

struct TableSpec {
    int position = 0;  // 1-based place among the 84 tables of a new database
    dao::TableDef def{};
    std::vector<SeedRow> seedRows{};  // added in this order through a dynaset
    CreatorKind creator = CreatorKind::Standard;
};

// Table groups. Called at creation time, so a spec may hold values computed then.
std::vector<TableSpec> CoreTables();     // company, users, customers, products, lists (core_tables.cpp)
std::vector<TableSpec> SalesTables();    // sales, purchasing and accounting (sales_tables.cpp)
std::vector<TableSpec> ServiceTables();  // cartridges and service (service_tables.cpp)

}  // namespace database
