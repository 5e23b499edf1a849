// A tax definition: one row of Taxes with its code, name, rate, flags and ledger account. The
// table keeps the rate in percent, the object as a fraction (7.25 percent is 0.0725 here). Tax
// schedules hold their taxes as these objects.
#pragma once

#include <cstdint>
#include <string>

#include "objects/business_object.h"
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"

namespace objects {

// The columns of a tax's row, as stored: the rate in percent, the account as written.
struct TaxFields {
    std::int32_t TaxID = -1;
    std::string TaxCode;
    std::string Name;
    float RatePercent = 0;
    bool SHIsTaxable = true;
    bool TaxOnTaxes = false;
    std::int32_t QBAcctID = -1;
};

class clsTax final : public RowObject<TaxFields> {
public:
    clsTax();

    std::int32_t TaxID() const { return m_f.TaxID; }
    void TaxID(std::int32_t id);  // leaves the dirty flag alone; loads nothing
    const std::string& TaxCode() const { return m_f.TaxCode; }
    void TaxCode(std::string code) { Assign(m_f.TaxCode, std::move(code)); }
    const std::string& Name() const { return m_f.Name; }
    void Name(std::string name) { Assign(m_f.Name, std::move(name)); }
    float TaxRate() const { return m_rate; }  // the fraction
    void TaxRate(float rate) { Assign(m_rate, rate); }
    vb::Currency Amount() const { return m_amount; }  // kept with the tax by a caller; never stored
    void Amount(vb::Currency amount) { Assign(m_amount, amount); }
    bool SHIsTaxable() const { return m_f.SHIsTaxable; }
    void SHIsTaxable(bool taxable) { Assign(m_f.SHIsTaxable, taxable); }
    bool TaxOnTaxes() const { return m_f.TaxOnTaxes; }
    void TaxOnTaxes(bool onTaxes) { Assign(m_f.TaxOnTaxes, onTaxes); }
    // The tax's ledger account; a negative value stands for the default sales-tax account.
    std::int32_t QBAcctID() const { return m_account; }
    void QBAcctID(std::int32_t id) { Assign(m_account, id); }
    const std::string& Vendor() const { return m_vendor; }  // never stored
    void Vendor(std::string vendor) { Assign(m_vendor, std::move(vendor)); }
    const std::string& Bookmark() const { return m_bookmark; }
    void Bookmark(std::string bookmark) { m_bookmark = std::move(bookmark); }

    // Fills the tax, its key included, from the current row of a recordset on Taxes.
    [[nodiscard]] bool LoadFromRecordset(const dao::Recordset& rs);
    // Reads the row of TaxID; a key without a row makes the tax a new one (TaxID -1).
    [[nodiscard]] bool Load();
    // Adds the row (a key without a row) or edits it; a new key is taken once stored.
    [[nodiscard]] bool Save();
    // Removes the row of TaxID; links of tax schedules to it stay.
    [[nodiscard]] bool Delete();


private:
    void ReadTax(Call& call, const dao::Recordset& rs);

    float m_rate = 0;  // the fraction that the row keeps in percent
    std::int32_t m_account = -1;
    vb::Currency m_amount;
    std::string m_vendor;
    std::string m_bookmark;
};

}  // namespace objects
