#include "objects/trade/clsARPmtAmt.h"

#include <span>

#include "database/connection.h"
#include "objects/row_map.h"

namespace objects {

namespace {

using F = clsARPmtAmt::Fields;

const Column<F> kColumns[] = {
    {"PmtAmtID", &F::ID, Read::Value, Write::Never},
    {"PaymentID", &F::PaymentID},
    {"PmtType", &F::PmtType},
    {"Amount", &F::Amount},
    {"DocNum", &F::DocNumber, Read::IfNotNull, Write::IfNotEmpty},
    {"LineNum", &F::LineNum},
    {"Deposited", &F::Deposited},
};

}  // namespace

bool clsARPmtAmt::LoadFromRecordset(const dao::Recordset& rs)
{
    Call call(Handler::RowReader);
    return call.Run([&] {
        ReadRow(call, rs, m_f, std::span<const Column<F>>(kColumns));
        MarkDirty(false);
    });
}

bool clsARPmtAmt::Save()
{
    Call call(Handler::Titled);
    return call.Run([&] {
        dao::Recordset rs = program::gDB.OpenRecordset("SELECT * FROM PaymentAmts WHERE PmtAmtID = ?",
                                                       dao::RecordsetType::Dynaset, {m_f.ID});
        SaveRow(call, rs, rs.Eof(), "PmtAmtID", m_f.ID,
                [&](dao::Recordset& row) { WriteRow(row, m_f, std::span<const Column<F>>(kColumns)); });
        MarkDirty(false);
    });
}

bool clsARPmtAmt::Delete()
{
    if (m_f.ID == -1) return true;
    OpenConnection();
    program::gDB.Execute("DELETE FROM PaymentAmts WHERE PmtAmtID = ?", {m_f.ID});
    return true;
}

}  // namespace objects
