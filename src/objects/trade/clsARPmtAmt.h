// One tender line of a customer payment: an amount received in cash, by check, on a card or
// otherwise, with the document number of the tender (a check number, a card receipt number);
// one row of PaymentAmts.
#pragma once

#include <cstdint>
#include <string>

#include "objects/business_object.h"
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"

namespace objects {

// Tender types (PmtType).
inline constexpr std::int32_t kTenderCash = 0;
inline constexpr std::int32_t kTenderCheck = 1;
inline constexpr std::int32_t kTenderAmex = 2;
inline constexpr std::int32_t kTenderVisa = 3;
inline constexpr std::int32_t kTenderMastercard = 4;
inline constexpr std::int32_t kTenderDiscover = 5;
inline constexpr std::int32_t kTenderOther = 6;

struct PmtAmtFields {
    std::int32_t ID = -1;
    std::int32_t PaymentID = -1;
    std::int32_t PmtType = kTenderCash;
    vb::Currency Amount;
    std::string DocNumber;
    std::int16_t LineNum = 0;
    bool Deposited = false;  // marked by deposits; written only when the line changed it
};

class clsARPmtAmt final : public RowObject<PmtAmtFields> {
public:
    using Fields = PmtAmtFields;

    clsARPmtAmt();

    std::int32_t ID() const { return m_f.ID; }
    void ID(std::int32_t id) { Assign(m_f.ID, id); }
    std::int32_t PaymentID() const { return m_f.PaymentID; }
    void PaymentID(std::int32_t id) { Assign(m_f.PaymentID, id); }
    std::int32_t PmtType() const { return m_f.PmtType; }
    void PmtType(std::int32_t type) { Assign(m_f.PmtType, type); }
    vb::Currency Amount() const { return m_f.Amount; }
    void Amount(vb::Currency amount) { Assign(m_f.Amount, amount); }
    const std::string& DocNumber() const { return m_f.DocNumber; }
    void DocNumber(std::string number) { Assign(m_f.DocNumber, std::move(number)); }
    std::int16_t LineNum() const { return m_f.LineNum; }
    void LineNum(std::int16_t number) { Assign(m_f.LineNum, number); }
    const std::string& Bookmark() const { return m_bookmark; }
    void Bookmark(std::string bookmark) { m_bookmark = std::move(bookmark); }
    bool Dirty() const { return IsDirty(); }
    void Dirty(bool dirty) { MarkDirty(dirty); }

    // Fills the line from the current row of a recordset on PaymentAmts; a Null column leaves its
    // field as it is.
    [[nodiscard]] bool LoadFromRecordset(const dao::Recordset& rs);
    // Adds the line's row (taking its new key) or edits it; an empty DocNumber keeps the stored one.
    [[nodiscard]] bool Save();
    // Deletes the line's stored row at once; a line never stored has nothing to delete.
    [[nodiscard]] bool Delete();

    // Has `restore` put the line's fields and what it knew of its row back when the unit of
    // writes it is saved in does not land.
    void Watch(RestoreOnFailure& restore)
    {
        restore.Watch(m_f);
        restore.Watch(m_row);
    }


private:
    std::string m_bookmark;
};

}  // namespace objects
