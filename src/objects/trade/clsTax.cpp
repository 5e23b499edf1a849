#include "objects/trade/clsTax.h"

#include "database/connection.h"
#include "objects/row_map.h"

namespace objects {

namespace {

constexpr const char* kSelectTax = "SELECT * FROM Taxes WHERE TaxesID = ?";
constexpr float kPercent = 100.0F;

}  // namespace

clsTax::clsTax() { m_f.QBAcctID = program::gSalesTaxAcctID; }

// Reads the columns of the current row, each one statement of `call` (a Null skips it).
void clsTax::ReadTax(Call& call, const dao::Recordset& rs)
{
    call.Next([&] {
        const vb::Variant code = rs.Value("TaxCode");
        m_f.TaxCode = code.IsNull() ? "SalesTax" + std::to_string(m_f.TaxID) : code.ToString();
    });
    call.Next([&] { m_f.Name = rs.Value("TaxName").ToString(); });
    // A Null rate leaves the fraction as it was.
    call.Next([&] { m_f.TaxRate = rs.Value("TaxRate").ToSingle() / kPercent; });
    call.Next([&] { m_f.SHIsTaxable = rs.Value("SHIsTaxable").ToBool(); });
    call.Next([&] { m_f.TaxOnTaxes = rs.Value("TaxOnTaxes").ToBool(); });
    call.Next([&] {
        const vb::Variant account = rs.Value("QBAcctID");
        m_f.QBAcctID = account.IsNull() ? program::gSalesTaxAcctID : account.ToLong();
    });
    MarkDirty(false);
}

bool clsTax::LoadFromRecordset(const dao::Recordset& rs)
{
    Call call(Handler::RowReader);
    return call.Run([&] {
        call.Next([&] { m_f.TaxID = rs.Value("TaxesID").ToLong(); });
        ReadTax(call, rs);
    });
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
            m_f.TaxID = -1;
        }
        MarkDirty(false);
        return found;
    });
}

bool clsTax::Save()
{
    Call call(Handler::Titled);
    const bool saved = call.Run([&] {
        dao::Recordset rs = program::gDB.OpenRecordset(kSelectTax, dao::RecordsetType::Dynaset, {m_f.TaxID});
        SaveRow(call, rs, rs.Eof(), "TaxesID", m_f.TaxID, [&](dao::Recordset& row) {
            row.Fields("TaxCode") = m_f.TaxCode;
            row.Fields("TaxName") = m_f.Name;
            row.Fields("TaxRate") = m_f.TaxRate * kPercent;
            row.Fields("SHIsTaxable") = m_f.SHIsTaxable;
            row.Fields("TaxOnTaxes") = m_f.TaxOnTaxes;
            row.Fields("QBAcctID") = m_f.QBAcctID >= 0 ? m_f.QBAcctID : program::gSalesTaxAcctID;
        });
    });
    if (saved) MarkDirty(false);
    return saved;
}

bool clsTax::Delete()
{
    if (m_f.TaxID != -1) program::gDB.Execute("DELETE FROM Taxes WHERE TaxesID = ?", {m_f.TaxID});
    return true;
}

}  // namespace objects
