/*
 * Maps one tender line to its PaymentAmts row through kRow. Loading marks the line clean, saving
 * writes it as its own unit, and deleting removes the row directly.
 */
#include "objects/trade/clsARPmtAmt.h"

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

// A deposit marks the tender deposited.
constexpr const char* kMovedByOthers[] = {"Deposited"};

const RowMap<F> kRow{"PaymentAmts", "PmtAmtID", &F::ID, kColumns, /*addsMissingRow=*/true, kMovedByOthers};

}  // namespace

clsARPmtAmt::clsARPmtAmt() : RowObject(kRow) {}

bool clsARPmtAmt::LoadFromRecordset(const dao::Recordset& rs)
{
    Call call(Handler::RowReader);
    return call.Run([&] {
        m_row.Read(call, rs, m_f);
        MarkDirty(false);
    });
}

bool clsARPmtAmt::Save()
{
    Call call(Handler::Titled);
    return SaveUnit(call, [&] { m_row.Write(call, m_f); });
}

bool clsARPmtAmt::Delete()
{
    // A line with no stored row returns true without touching the database.
    if (m_f.ID == -1) return true;
    OpenConnection();
    program::gDB.Execute("DELETE FROM PaymentAmts WHERE PmtAmtID = ?", {m_f.ID});
    return true;
}

}  // namespace objects
