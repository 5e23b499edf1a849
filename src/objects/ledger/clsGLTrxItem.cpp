#include "objects/ledger/clsGLTrxItem.h"

#include "database/connection.h"
#include "objects/guarded_call.h"
#include "objects/row_map.h"

namespace objects {

namespace {

// The side and amount of a stored line: the Debit column when it is above 0, else the Credit one.
struct StoredSide {
    bool debit;
    vb::Currency amount;
};

StoredSide ReadSide(Call& call, const dao::Recordset& rs)
{
    StoredSide side{false, {}};
    call.Next([&] {
        const vb::Currency debit = rs.Value("Debit").ToCurrency();
        side.debit = debit > vb::Currency();
        side.amount = side.debit ? debit : rs.Value("Credit").ToCurrency();
    });
    return side;
}

}  // namespace

clsGLTrxItem::~clsGLTrxItem() { m_account->Dirty(false); }

void clsGLTrxItem::GLAccountID(std::int32_t id)
{
    m_account->AccountID(id);
    // An account that cannot be read has shown its box; the line keeps the key, and its save fails.
    static_cast<void>(m_account->Load());
}

bool clsGLTrxItem::LoadFromRS(const dao::Recordset& rs)
{
    Call call(Handler::RowReader);
    return call.Run([&] {
        call.Next([&] { m_itemID = rs.Value("GLTrxItemID").ToLong(); });
        call.Next([&] { m_account->AccountID(rs.Value("GLAcctID").ToLong()); });
        call.Next([&] { m_trxID = rs.Value("GLTrxID").ToLong(); });
        const StoredSide side = ReadSide(call, rs);
        m_debit = side.debit;
        m_amount = side.amount;
    });
}

bool clsGLTrxItem::Save(dao::Recordset& rs)
{
    Call call(Handler::Titled);
    RestoreOnFailure keys;
    keys.Watch(m_itemID);
    const bool saved = call.Run([&] {
        return call.Transact([&] {
            rs.FindFirst("GLTrxItemID = ?", {m_itemID});
            SaveRow(call, rs, rs.NoMatch(), "GLTrxItemID", m_itemID, [&](dao::Recordset& row) {
                row.Fields("GLTrxID") = m_trxID;
                row.Fields("GLAcctID") = m_account->AccountID();
                row.Fields("Debit") = m_debit ? m_amount : vb::Currency();
                row.Fields("Credit") = m_debit ? vb::Currency() : m_amount;
            });
            const bool posted = m_account->Load() &&
                                (m_debit ? m_account->Debit(m_amount, m_period) : m_account->Credit(m_amount, m_period));
            if (!posted) FailUnit();
            return posted;
        });
    });
    if (saved) keys.Landed();
    return saved;
}

bool clsGLTrxItem::Delete()
{
    if (m_itemID == -1) return true;
    Call call(Handler::Delete);
    return call.Run([&] {
        call.Transact([&] {
            const dao::Recordset row = program::gDB.OpenRecordset(
                "SELECT * FROM GLTrxItem WHERE GLTrxItemID = ?", dao::RecordsetType::Snapshot, {m_itemID});
            if (row.Eof()) return;
            const dao::Recordset header = program::gDB.OpenRecordset(
                "SELECT Period FROM GLTrxHdr WHERE GLTrxID = ?", dao::RecordsetType::Snapshot, {row.Value("GLTrxID")});
            if (!header.Eof()) UnpostStoredLine(row, header.Value("Period").ToInteger());
            program::gDB.Execute("DELETE FROM GLTrxItem WHERE GLTrxItemID = ?", {m_itemID});
        });
        m_itemID = -1;
    });
}

void UnpostStoredLine(const dao::Recordset& lineRow, std::int16_t storedPeriod)
{
    Call call(Handler::None);
    const std::int32_t accountID = lineRow.Value("GLAcctID").ToLong();
    if (accountID < 0 || !RowExists("SELECT GLAcctID FROM GLAccts WHERE GLAcctID = ?", {accountID})) return;
    const StoredSide side = ReadSide(call, lineRow);
    clsGLAccount account;
    account.AccountID(accountID);
    const bool undone = account.Load() && (side.debit ? account.Debit(-side.amount, storedPeriod)
                                                      : account.Credit(-side.amount, storedPeriod));
    account.Dirty(false);
    if (!undone) FailUnit();
}

}  // namespace objects
