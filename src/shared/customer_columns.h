// The Customers columns that the customer record carries, with the field each one fills and how
// the writer stores a blank text; the loader and the writer both go through this one map (a row
// map of database/row_map.h, as the business objects keep theirs).
#pragma once

#include <cstddef>
#include <vector>

#include "database/row_map.h"
#include "platform/dao/dao.h"
#include "shared/cust_info.h"

namespace shared {

inline constexpr const char* kCustomerRowSql = "SELECT * FROM Customers WHERE InternalCustID = ?";

using CustomerColumn = database::Column<CustInfo>;

// Memo has rules of its own and is not in the map.
// Reads the columns of the current row into the record; a Null column leaves its field as it is.
void ReadCustomerColumns(const dao::Recordset& rs, CustInfo& rec);

// Where the written columns stand in a recordset over Customers: found by name once, for every
// row written through that recordset.
struct CustomerColumnPositions {
    explicit CustomerColumnPositions(dao::Recordset& rs);
    std::vector<std::size_t> columns;  // the map's columns in its order (Never columns included)
    std::size_t key;                   // InternalCustID
    std::size_t memo;
};
// Writes the record's fields into the row being added or edited, by each column's rule.
void WriteCustomerColumns(dao::Recordset& rs, const CustomerColumnPositions& at, const CustInfo& rec);

}  // namespace shared
