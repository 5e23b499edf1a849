#include "objects/trade/clsTax.h"

#include "database/connection.h"
#include "objects/row_map.h"

namespace objects {

namespace {

using F = TaxFields;

const Column<F> kColumns[] = {
    {"TaxesID", &F::TaxID, Read::Value, Write::Never},
    {"TaxCode", &F::TaxCode, Read::IfNotNull},
    {"TaxName", &F::Name},
    {"TaxRate", &F::RatePercent, Read::IfNotNull},
    {"SHIsTaxable", &F::SHIsTaxable},
    {"TaxOnTaxes", &F::TaxOnTaxes},
    {"QBAcctID", &F::QBAcctID, Read::IfNotNull},
};

const RowMap<F> kRow{"Taxes", "TaxesID", &F::TaxID, kColumns, /*addsMissingRow=*/true};

constexpr const char* kSelectTax = "SELECT * FROM Taxes WHERE TaxesID = ?";
constexpr float kPercent = 100.0F;

}  // namespace

clsTax::clsTax() : RowObject(kRow), m_account(program::gSalesTaxAcctID) {}

void clsTax::TaxID(std::int32_t id)
{
    if (id == m_f.TaxID) return;
    m_f.TaxID = id;
    m_row.Forget();
}

// Reads the row, each column one statement of `call` (a Null skips it): a Null code reads as
// "SalesTax" and the key, a Null rate leaves the fraction as it was, a Null account is the
// default sales-tax account.
void clsTax::ReadTax(Call& call, const dao::Recordset& rs)
{
    m_row.Read(call, rs, m_f);
    if (rs.Value("TaxCode").IsNull()) m_f.TaxCode = "SalesTax" + std::to_string(m_f.TaxID);
    if (!rs.Value("TaxRate").IsNull()) m_rate = m_f.RatePercent / kPercent;
    m_account = rs.Value("QBAcctID").IsNull() ? program::gSalesTaxAcctID : m_f.QBAcctID;
    MarkDirty(false);
}

bool clsTax::LoadFromRecordset(const dao::Recordset& rs)
{
    Call call(Handler::RowReader);
    return call.Run([&] { ReadTax(call, rs); });
}

bool clsTax::Load()
{
    Call call(Handler::Untitled);
    return call.Run([&] {
        OpenConnection();
        const dao::Recordset rs = call.Retry(
            [&] { return program::gDB.OpenRecordset(kSelectTax, dao::RecordsetType::Snapshot, {m_f.TaxID}); });
        const bool found = !rs.Eof();
        if (found) {
            ReadTax(call, rs);
        } else {
            TaxID(-1);
        }
        MarkDirty(false);
        return found;
    });
}

bool clsTax::Save()
{
    Call call(Handler::Titled);
    return SaveUnit(call, [&] {
        // A fraction still as read keeps the stored percent to the last digit.
        if (m_rate != m_f.RatePercent / kPercent) m_f.RatePercent = m_rate * kPercent;
        m_f.QBAcctID = m_account >= 0 ? m_account : program::gSalesTaxAcctID;
        m_row.Write(call, m_f);
    });
}

bool clsTax::Delete()
{
    if (m_f.TaxID != -1) program::gDB.Execute("DELETE FROM Taxes WHERE TaxesID = ?", {m_f.TaxID});
    return true;
}

}  // namespace objects
