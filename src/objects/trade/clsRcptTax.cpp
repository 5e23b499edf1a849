#include "objects/trade/clsRcptTax.h"

#include <span>

#include "database/connection.h"
#include "objects/row_map.h"

namespace objects {

namespace {

using F = clsRcptTax::Fields;

const Column<F> kColumns[] = {
    {"RcptTaxID", &F::RcptTaxID, Read::Value, Write::Never},
    {"RcptID", &F::ReceiptID},
    {"TaxID", &F::TaxID},
    {"TaxName", &F::Name, Read::IfNotNull},
    {"TaxRate", &F::TaxRate},
    {"TaxAmount", &F::Amount},
    {"SHIsTaxable", &F::SHIsTaxable},
    {"GLAcctID", &F::GLAcctID},
    {"TaxCode", &F::TaxCode},
    {"TaxOnTaxes", &F::TaxOnTaxes},
};

}  // namespace

bool clsRcptTax::LoadFromRecordset(const dao::Recordset& rs)
{
    Call call(Handler::RowReader);
    return call.Run([&] {
        ReadRow(call, rs, m_f, std::span<const Column<F>>(kColumns));
        // A Null code reads as empty and a Null flag as False.
        if (rs.Value("TaxCode").IsNull()) m_f.TaxCode.clear();
        if (rs.Value("TaxOnTaxes").IsNull()) m_f.TaxOnTaxes = false;
    });
}

bool clsRcptTax::Save()
{
    Call call(Handler::Titled);
    return call.Run([&] {
        const bool adding = m_f.RcptTaxID == -1;
        dao::Recordset rs = program::gDB.OpenRecordset("SELECT * FROM RcptTaxes WHERE RcptTaxID = ?",
                                                       dao::RecordsetType::Dynaset, {m_f.RcptTaxID});
        SaveRow(call, rs, adding, "RcptTaxID", m_f.RcptTaxID,
                [&](dao::Recordset& row) { WriteRow(row, m_f, std::span<const Column<F>>(kColumns)); });
    });
}

}  // namespace objects
