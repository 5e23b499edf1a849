#include "objects/ledger/clsCheckDistribution.h"

#include "database/connection.h"
#include "objects/row_map.h"
#include "shared/languages.h"

namespace objects {

namespace {

using F = clsCheckDistribution::Fields;

const Column<F> kColumns[] = {
    {"ChkDistID", &F::ID, Read::Value, Write::Never},
    {"AcctTrxID", &F::CheckID},
    {"GLAcctID", &F::GLAcctID},
    {"Amount", &F::Amount},
    {"IsDebit", &F::Debit},
    {"LineNum", &F::LineNum, Read::Never, Write::Value},
};

}  // namespace

bool clsCheckDistribution::Load(const dao::Recordset& rs)
{
    Call call(Handler::Strict, shared::GetString(3));
    return call.Run([&] { ReadRow(call, rs, m_f, std::span<const Column<F>>(kColumns)); });
}

bool clsCheckDistribution::Save()
{
    Call call(Handler::Titled);
    return call.Run([&] {
        dao::Recordset rs = program::gDB.OpenRecordset("SELECT * FROM ChkDist WHERE ChkDistID = ?",
                                                       dao::RecordsetType::Dynaset, {m_f.ID});
        SaveRow(call, rs, rs.Eof(), "ChkDistID", m_f.ID,
                [&](dao::Recordset& row) { WriteRow(row, m_f, std::span<const Column<F>>(kColumns)); });
    });
}

bool clsCheckDistribution::Delete()
{
    if (m_f.ID == -1) return true;
    Call call(Handler::Delete);
    return call.Run([&] {
        program::gDB.Execute("DELETE FROM ChkDist WHERE ChkDistID = ?", {m_f.ID});
        m_f.ID = -1;
    });
}

}  // namespace objects
