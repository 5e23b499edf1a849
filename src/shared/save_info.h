// The customer record writer: stores a CustInfo as a Customers row, adding it under a new key or
// updating the row of its key.
#pragma once

#include <optional>

#include "platform/dao/dao.h"
#include "shared/cust_info.h"
#include "shared/customer_columns.h"
#include "shared/numbers.h"

namespace shared {

// Saves customer records one after another. Rows added under fresh keys go through one dynaset
// kept open until Close (or the writer's end), so that a long run of new customers does not open
// a recordset for each; a record with a key of its own is looked up and updated, or added.
class CustomerWriter {
public:
    // Saves the record as SaveCustInfo does.
    bool Save(CustInfo& rec);
    void Close() { m_adder.reset(); }

    // The fresh keys of the records: counted while the caller holds the write lock
    // (KeyCounter::Counting), else looked up for each record.
    KeyCounter& Keys() { return m_keys; }
    // The error of the last Save that stored nothing (none after a Save that stored the record),
    // and whether it will meet every further write the same way (dao::IsLastingFailure).
    const std::optional<vb::Error>& LastError() const { return m_lastError; }
    bool LastErrorLasts() const { return m_lastErrorLasts; }

private:
    void WriteRow(const CustInfo& rec, const vb::Variant& memo, bool freshKey);

    struct Adder {
        explicit Adder(dao::Recordset recordset) : rs(std::move(recordset)), at(rs) {}
        dao::Recordset rs;  // selects no row: adds without reading the table
        CustomerColumnPositions at;
    };
    Adder& OpenAdder();

    std::optional<Adder> m_adder;
    KeyCounter m_keys{kNextCustomerKey};
    std::optional<vb::Error> m_lastError;
    bool m_lastErrorLasts = false;
};

// Saves the record; a record without a key (negative InternalCustID) is given a fresh one, which
// stays in rec.InternalCustID. Returns false when nothing was stored (the error has been shown).
bool SaveCustInfo(CustInfo& rec);

}  // namespace shared
