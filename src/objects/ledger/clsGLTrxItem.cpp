/*
 * Stores and removes the lines of a ledger entry through the GLTrxItem row map. Save writes the
 * line's row through StoredRow, then posts the amount into the account it holds, and fails the
 * unit when posting fails. Delete and UnpostStoredLine read the stored row and its header's
 * period, so that they reverse exactly what was posted before the row goes. The line keeps its row
 * as last read or written, so saving it again writes only the columns that changed.
 */
#include "objects/ledger/clsGLTrxItem.h"

#include "database/connection.h"
#include "objects/guarded_call.h"
#include "objects/row_map.h"

namespace objects {

namespace {

using F = GLTrxItemFields;

// GLTrxItemID is read but never written; the engine numbers it when a row is added.
const Column<F> kColumns[] = {
    {"GLTrxItemID", &F::ItemID, Read::Value, Write::Never},
    {"GLTrxID", &F::TrxID},
    {"GLAcctID", &F::AccountID},
    {"Debit", &F::Debit},
    {"Credit", &F::Credit},
};

// A save whose key names no row adds a new one instead of failing.
const RowMap<F> kRow{"GLTrxItem", "GLTrxItemID", &F::ItemID, kColumns, /*addsMissingRow=*/true};

// A money column of a stored row; Null posted nothing.
vb::Currency StoredAmount(const dao::Recordset& rs, const char* column)
{
    const vb::Variant value = rs.Value(column);
    return value.IsNull() ? vb::Currency() : value.ToCurrency();
}

}  // namespace

clsGLTrxItem::clsGLTrxItem() : m_stored(kRow) {}

clsGLTrxItem::~clsGLTrxItem() { m_account->Dirty(false); }

void clsGLTrxItem::GLAccountID(std::int32_t id)
{
    m_account->AccountID(id);
    // An account that cannot be read has shown its box; the line keeps the key, and its save fails.
    static_cast<void>(m_account->Load());
}

void clsGLTrxItem::ItemID(std::int32_t id)
{
    // The same key keeps what is known of the row; a new key forgets it, so the next save writes
    // every column.
    if (id == m_row.ItemID) return;
    m_row.ItemID = id;
    m_stored.Forget();
}

bool clsGLTrxItem::LoadFromRS(const dao::Recordset& rs)
{
    Call call(Handler::RowReader);
    return call.Run([&] {
        m_stored.Read(call, rs, m_row);
        m_account->AccountID(m_row.AccountID);
        m_debit = m_row.Debit != vb::Currency();
        m_amount = m_debit ? m_row.Debit : m_row.Credit;
    });
}

bool clsGLTrxItem::Save(dao::Recordset& rs)
{
    Call call(Handler::Titled);
    return SaveInUnit(
        call,
        [&] {
            m_row.AccountID = m_account->AccountID();
            // Only one side carries the amount and the other is written as 0; a credit of 50
            // stores Debit 0 and Credit 50.
            m_row.Debit = m_debit ? m_amount : vb::Currency();
            m_row.Credit = m_debit ? vb::Currency() : m_amount;
            m_stored.Write(call, m_row, &rs);
            // The account is reloaded before posting; a failed load or post fails the whole unit,
            // so the row written above goes with it.
            const bool posted = m_account->Load() &&
                                (m_debit ? m_account->Debit(m_amount, m_period) : m_account->Credit(m_amount, m_period));
            if (!posted) FailUnit();
        },
        [&](RestoreOnFailure& restore) { Watch(restore); });
}

bool clsGLTrxItem::Delete()
{
    // A line never stored has no row to remove and nothing to unpost.
    if (m_row.ItemID == -1) return true;
    Call call(Handler::Delete);
    return call.Run([&] {
        call.Transact([&] {
            const dao::Recordset row = program::gDB.OpenRecordset(
                "SELECT * FROM GLTrxItem WHERE GLTrxItemID = ?", dao::RecordsetType::Snapshot, {m_row.ItemID});
            // A row already gone leaves nothing to undo.
            if (row.Eof()) return;
            const dao::Recordset header = program::gDB.OpenRecordset(
                "SELECT Period FROM GLTrxHdr WHERE GLTrxID = ?", dao::RecordsetType::Snapshot, {row.Value("GLTrxID")});
            // Without a header row the period is unknown, so the row is deleted without being
            // unposted.
            if (!header.Eof()) UnpostStoredLine(row, header.Value("Period").ToInteger());
            program::gDB.Execute("DELETE FROM GLTrxItem WHERE GLTrxItemID = ?", {m_row.ItemID});
        });
        // Resetting the key also forgets the stored row, so a later save adds a fresh row.
        ItemID(-1);
    });
}

void UnpostStoredLine(const dao::Recordset& lineRow, std::int16_t storedPeriod)
{
    const std::int32_t accountID = lineRow.Value("GLAcctID").ToLong();
    // A negative or missing account returns without failing the unit.
    if (accountID < 0 || !RowExists("SELECT GLAcctID FROM GLAccts WHERE GLAcctID = ?", {accountID})) return;
    const vb::Currency debit = StoredAmount(lineRow, "Debit");
    const vb::Currency credit = StoredAmount(lineRow, "Credit");
    clsGLAccount account;
    account.AccountID(accountID);
    // Each side is reversed by posting its negation: a stored Debit of 40 posts Debit(-40). A side
    // of 0 is skipped.
    const bool undone = account.Load() && (debit == vb::Currency() || account.Debit(-debit, storedPeriod)) &&
                        (credit == vb::Currency() || account.Credit(-credit, storedPeriod));
    // The temporary account must not ask to be saved on release.
    account.Dirty(false);
    if (!undone) FailUnit();
}

}  // namespace objects
