// The writers of the rows that the import adds: the customer with the rows that hang on it (its
// first ship-to address and first contact), products and category names. One object serves one
// file: each table's dynaset is opened on the shared connection at its first row and kept open
// until Close, so a row costs the same in a large table as in an empty one. Every writer handles
// its own errors and shows them; none ends the import.
#pragma once

#include <optional>
#include <string>

#include "import/import_state.h"
#include "platform/dao/dao.h"
#include "shared/cust_info.h"

namespace importer {

// A dynaset kept open for adding rows to one table.
class RowAdder {
public:
    explicit RowAdder(std::string table) : m_table(std::move(table)) {}
    // Adds one row whose columns `fill` sets. A failure drops the pending row and the dynaset
    // (the next row opens it again) and passes the error on.
    template <typename Fill>
    void Add(Fill&& fill) {
        try {
            dao::Recordset& rs = Open();
            rs.AddNew();
            fill(rs);
            rs.Update();
        } catch (...) {
            m_rs.reset();
            throw;
        }
    }
    void Close() { m_rs.reset(); }

private:
    dao::Recordset& Open();
    std::string m_table;
    std::optional<dao::Recordset> m_rs;
};

class TableWriters {
public:
    TableWriters();
    ~TableWriters() = default;
    TableWriters(const TableWriters&) = delete;
    TableWriters& operator=(const TableWriters&) = delete;

    // Saves the customer (SaveCustInfo), then its ship-to element 1 and its contact 1 when it has
    // them, all in one transaction: they land together, and a process that dies halfway leaves
    // none of them. A customer that was not stored has no rows added for it. Another user's lock
    // is waited for; the writers' messages are shown once the lock is released.
    void SaveCustomer(shared::CustInfo& rec);

    // Adds the product as a Products row: a part while gbServiceParts is set, else a cartridge.
    // Another user's lock is waited for, and a key that another user took meanwhile is replaced
    // by the next free one. Any other failure shows "Error N: description" (title "Lumetra
    // Error") and adds nothing.
    void SaveProduct(const ProductInfo& product);
    // Adds each category name that the Categories table lacks (looked up through its index,
    // without regard to case). A row locked by another user is tried again, at most 200 times
    // per call; any other failure is shown and ends the call.
    void SaveCategories(const CategoryList& categories);
    // Adds ship-to element 1 of the record under its InternalCustID and puts the new AddressID
    // into that element. A failure is shown; the result tells whether the row was added.
    bool SaveShipToAddress(shared::CustInfo& rec);
    // Adds contact 1 of the record under its InternalCustID; a failure is not shown.
    bool SaveContact(const shared::CustInfo& rec);

    // Closes the dynasets; the connection stays as it is.
    void Close();

private:
    void WriteCustomerRows(shared::CustInfo& rec);
    void AddProductRow(const ProductInfo& product, std::int32_t key);

    RowAdder m_products;
    RowAdder m_categories;
    RowAdder m_addresses;
    RowAdder m_contacts;
};

}  // namespace importer
