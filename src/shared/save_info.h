// The customer record writer: stores a CustInfo as a Customers row, adding it under a new key or
// updating the row of its key.
#pragma once

#include <optional>

#include "platform/dao/dao.h"
#include "shared/cust_info.h"
#include "shared/customer_columns.h"

namespace shared {

// Saves customer records one after another. Rows added under fresh keys go through one dynaset
// kept open until Close (or the writer's end), so that a long run of new customers does not open
// a recordset for each; a record with a key of its own is looked up and updated, or added.
class CustomerWriter {
public:
    // Saves the record as SaveCustInfo does.
    bool Save(CustInfo& rec);
    void Close() { m_adder.reset(); }

    // For the life of a KeyCount the caller holds the write lock (its transaction began
    // immediately), so no other process can store a customer: fresh keys are counted up from the
    // highest stored key, looked up once, instead of looked up for every record.
    class KeyCount {
    public:
        explicit KeyCount(CustomerWriter& writer) : m_writer(writer) { m_writer.m_countKeys = true; }
        ~KeyCount() {
            m_writer.m_countKeys = false;
            m_writer.m_nextKey.reset();
        }
        KeyCount(const KeyCount&) = delete;
        KeyCount& operator=(const KeyCount&) = delete;

    private:
        CustomerWriter& m_writer;
    };
    // The error of the last Save that stored nothing (none after a Save that stored the record),
    // and whether it will meet every further write the same way (dao::IsLastingFailure).
    const std::optional<vb::Error>& LastError() const { return m_lastError; }
    bool LastErrorLasts() const { return m_lastErrorLasts; }

private:
    void WriteRow(const CustInfo& rec, const vb::Variant& memo, bool freshKey);
    std::int32_t FreshKey();
    void CountPast(std::int32_t storedKey);  // a key just stored is never counted again

    struct Adder {
        explicit Adder(dao::Recordset recordset) : rs(std::move(recordset)), at(rs) {}
        dao::Recordset rs;  // selects no row: adds without reading the table
        CustomerColumnPositions at;
    };
    Adder& OpenAdder();

    std::optional<Adder> m_adder;
    bool m_countKeys = false;
    std::optional<std::int32_t> m_nextKey;  // while keys are counted: the next one, once looked up
    std::optional<vb::Error> m_lastError;
    bool m_lastErrorLasts = false;
};

// Saves the record; a record without a key (negative InternalCustID) is given a fresh one, which
// stays in rec.InternalCustID. Returns false when nothing was stored (the error has been shown).
bool SaveCustInfo(CustInfo& rec);

}  // namespace shared
