// A tax charged on a receipt of goods: one row of RcptTaxes with the tax's name, code, rate (a
// fraction), amount, ledger account and flags. The receipt fills it, totals it and saves it; the
// tax computes nothing itself and keeps no dirty flag.
#pragma once

#include <cstdint>
#include <string>

#include "objects/business_object.h"
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include "platform/vb/variant.h"

namespace objects {

struct RcptTaxFields {
    std::int32_t RcptTaxID = -1;
    std::int32_t ReceiptID = -1;
    std::int32_t TaxID = -1;
    std::string Name;
    float TaxRate = 0;
    vb::Currency Amount;
    bool SHIsTaxable = true;
    std::int32_t GLAcctID = -1;
    std::string TaxCode;
    bool TaxOnTaxes = false;
};

// No member reads the dirty flag the frame keeps.
class clsRcptTax final : public RowObject<RcptTaxFields> {
public:
    using Fields = RcptTaxFields;

    clsRcptTax();

    const vb::Variant& Bookmark() const { return m_bookmark; }
    void Bookmark(vb::Variant bookmark) { m_bookmark = std::move(bookmark); }
    std::int32_t TaxID() const { return m_f.TaxID; }
    void TaxID(std::int32_t id) { m_f.TaxID = id; }
    const std::string& Name() const { return m_f.Name; }
    void Name(std::string name) { m_f.Name = std::move(name); }
    float TaxRate() const { return m_f.TaxRate; }  // a fraction: 0.07 for seven percent
    void TaxRate(float rate) { m_f.TaxRate = rate; }
    vb::Currency Amount() const { return m_f.Amount; }
    void Amount(vb::Currency amount) { m_f.Amount = amount; }
    bool SHIsTaxable() const { return m_f.SHIsTaxable; }
    void SHIsTaxable(bool taxable) { m_f.SHIsTaxable = taxable; }
    std::int32_t GLAcctID() const { return m_f.GLAcctID; }
    void GLAcctID(std::int32_t id) { m_f.GLAcctID = id; }
    std::int32_t RcptTaxID() const { return m_f.RcptTaxID; }
    std::int32_t ReceiptID() const { return m_f.ReceiptID; }
    void ReceiptID(std::int32_t id) { m_f.ReceiptID = id; }
    const std::string& TaxCode() const { return m_f.TaxCode; }
    void TaxCode(std::string code) { m_f.TaxCode = std::move(code); }
    bool TaxOnTaxes() const { return m_f.TaxOnTaxes; }
    void TaxOnTaxes(bool onTaxes) { m_f.TaxOnTaxes = onTaxes; }

    // Fills the tax from the current row of a recordset on RcptTaxes; a Null column leaves its field.
    [[nodiscard]] bool LoadFromRecordset(const dao::Recordset& rs);
    // Adds the row (a tax of key -1) or edits the row of its key; a new key is taken once stored.
    [[nodiscard]] bool Save();

    // Has `restore` put the tax's fields and what it knew of its row back when the unit of
    // writes it is saved in does not land.
    void Watch(RestoreOnFailure& restore)
    {
        restore.Watch(m_f);
        restore.Watch(m_row);
    }


private:
    vb::Variant m_bookmark;
};

}  // namespace objects
