/*
 * Puts a receipt tax into RcptTaxes: the row map reads the mapped columns and writes the row, and
 * the key RcptTaxID is read but never written.
 */
#include "objects/trade/clsRcptTax.h"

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

const RowMap<F> kRow{"RcptTaxes", "RcptTaxID", &F::RcptTaxID, kColumns};

}  // namespace

clsRcptTax::clsRcptTax() : RowObject(kRow) {}

bool clsRcptTax::LoadFromRecordset(const dao::Recordset& rs)
{
    Call call(Handler::RowReader);
    return call.Run([&] {
        m_row.Read(call, rs, m_f);
        // A Null code reads as empty and a Null flag as False.
        if (rs.Value("TaxCode").IsNull()) m_f.TaxCode.clear();
        if (rs.Value("TaxOnTaxes").IsNull()) m_f.TaxOnTaxes = false;
    });
}

bool clsRcptTax::Save()
{
    Call call(Handler::Titled);
    // The write runs through SaveUnit, so it belongs to a unit of writes.
    return SaveUnit(call, [&] { m_row.Write(call, m_f); });
}

}  // namespace objects
