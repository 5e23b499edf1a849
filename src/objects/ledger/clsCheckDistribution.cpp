/*
 * Maps a distribution line to its ChkDist row through a column table and a StoredRow, and runs
 * each read, write and delete inside a Call that handles its errors.
 */
#include "objects/ledger/clsCheckDistribution.h"

#include "database/connection.h"
#include "objects/row_map.h"
#include "shared/languages.h"

namespace objects {

namespace {

using F = clsCheckDistribution::Fields;

// ChkDistID is only read, and LineNum is only written, so a loaded line keeps whatever number its
// transaction gave it.
const Column<F> kColumns[] = {
    {"ChkDistID", &F::ID, Read::Value, Write::Never},
    {"AcctTrxID", &F::CheckID},
    {"GLAcctID", &F::GLAcctID},
    {"Amount", &F::Amount},
    {"IsDebit", &F::Debit},
    {"LineNum", &F::LineNum, Read::Never, Write::Value},
};

const RowMap<F> kRow{"ChkDist", "ChkDistID", &F::ID, kColumns, /*addsMissingRow=*/true};

}  // namespace

clsCheckDistribution::clsCheckDistribution() : m_row(kRow) {}

void clsCheckDistribution::ID(std::int32_t id)
{
    if (id == m_f.ID) return;
    m_f.ID = id;
    m_row.Forget();
}

bool clsCheckDistribution::Load(const dao::Recordset& rs)
{
    Call call(Handler::Strict, shared::GetString(3));
    return call.Run([&] { m_row.Read(call, rs, m_f); });
}

bool clsCheckDistribution::Save()
{
    Call call(Handler::Titled);
    return call.Run([&] { m_row.Write(call, m_f); });
}

bool clsCheckDistribution::Delete()
{
    // An ID of -1 means the line was never stored, so there is nothing to delete and the call
    // succeeds.
    if (m_f.ID == -1) return true;
    Call call(Handler::Delete);
    return call.Run([&] {
        program::gDB.Execute("DELETE FROM ChkDist WHERE ChkDistID = ?", {m_f.ID});
        // Resetting the key through ID(-1) also makes m_row forget the deleted row.
        ID(-1);
    });
}

}  // namespace objects
