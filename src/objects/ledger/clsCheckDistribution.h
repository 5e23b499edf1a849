// One distribution line of a bank transaction: a ledger account, the amount that goes to it, its
// side and its number within the transaction (0 is the cash line, the bank side). One row of
// ChkDist. Lines are made, loaded, numbered, saved and deleted by their transaction; they keep no
// dirty flag and never open the connection.
#pragma once

#include <cstdint>
#include <string>

#include "objects/business_object.h"
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"

namespace objects {

struct CheckDistributionFields {
    std::int32_t ID = -1;
    std::int32_t CheckID = -1;
    std::int32_t GLAcctID = -1;
    vb::Currency Amount;
    bool Debit = true;
    std::int16_t LineNum = 0;
};

class clsCheckDistribution final {
public:
    using Fields = CheckDistributionFields;

    clsCheckDistribution();
    std::int32_t ID() const { return m_f.ID; }
    void ID(std::int32_t id);
    std::int32_t CheckID() const { return m_f.CheckID; }  // the owning transaction's key
    void CheckID(std::int32_t id) { m_f.CheckID = id; }
    std::int32_t GLAcctID() const { return m_f.GLAcctID; }
    void GLAcctID(std::int32_t id) { m_f.GLAcctID = id; }
    vb::Currency Amount() const { return m_f.Amount; }
    void Amount(vb::Currency amount) { m_f.Amount = amount; }
    bool Debit() const { return m_f.Debit; }
    void Debit(bool isDebit) { m_f.Debit = isDebit; }
    bool Credit() const { return !m_f.Debit; }
    void Credit(bool isCredit) { m_f.Debit = !isCredit; }
    std::int16_t LineNum() const { return m_f.LineNum; }
    void LineNum(std::int16_t number) { m_f.LineNum = number; }
    const std::string& Bookmark() const { return m_bookmark; }
    void Bookmark(std::string bookmark) { m_bookmark = std::move(bookmark); }

    // Has `restore` put the line back when the unit of writes it is saved in does not land.
    void Watch(RestoreOnFailure& restore)
    {
        restore.Watch(m_f);
        restore.Watch(m_row);
    }

    // Fills the line from the current row of its transaction's recordset on ChkDist; the line
    // number is the transaction's to give.
    [[nodiscard]] bool Load(const dao::Recordset& rs);
    // Adds the line's row, or edits it once stored.
    [[nodiscard]] bool Save();
    // Removes the line's stored row.
    [[nodiscard]] bool Delete();


private:
    Fields m_f;
    StoredRow<Fields> m_row;
    std::string m_bookmark;
};

}  // namespace objects
