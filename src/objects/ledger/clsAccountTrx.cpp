#include "objects/ledger/clsAccountTrx.h"

#include <limits>

#include "database/connection.h"
#include "objects/ledger/clsAccount.h"
#include "objects/row_map.h"
#include "platform/vb/text.h"
#include "shared/languages.h"

namespace objects {

namespace {

using F = clsAccountTrx::Fields;

const Column<F> kColumns[] = {
    {"TrxID", &F::TransactionID, Read::Never, Write::Never},
    {"AccountID", &F::AccountID},
    {"TrxDate", &F::TrxDate},
    {"Amount", &F::Amount, Read::IfNotNull},
    {"Voided", &F::Voided},
    {"Reconciled", &F::Reconciled},
    {"Payee", &F::Payee, Read::IfNotNull, Write::IfNotEmpty},
    {"Number", &F::Number, Read::IfNotNull, Write::IfNotEmpty},
    {"POPaymentID", &F::POPaymentID},
    {"Type", &F::TrxType},
    {"Description", &F::Description, Read::IfNotNull, Write::IfNotEmpty},
    {"Printed", &F::Printed},
    {"PayeeAddr", &F::PayeeAddress, Read::IfNotNull, Write::IfNotEmpty},
    {"PayeeCity", &F::PayeeCity, Read::IfNotNull, Write::IfNotEmpty},
    {"PayeeState", &F::PayeeState, Read::IfNotNull, Write::IfNotEmpty},
    {"PayeeZip", &F::PayeeZip, Read::IfNotNull, Write::IfNotEmpty},
    {"IsCheck", &F::IsCheck, Read::IfNotNull},
    {"BatchID", &F::BatchID, Read::IfNotNull, Write::IfNotEmpty},
};

// A void, made through the bank account, marks the row behind the transaction.
constexpr const char* kMovedByOthers[] = {"Voided", "Type"};

const RowMap<F> kRow{"AccountTrx", "TrxID", &F::TransactionID, kColumns, /*addsMissingRow=*/true, kMovedByOthers};

constexpr const char* kSelectTrx = "SELECT * FROM AccountTrx WHERE TrxID = ?";
constexpr const char* kLoadError = "Error loading transaction data.";

// The layer's lookup index that the lines' queries need (ChkDist defines none on AcctTrxID).
void EnsureLineIndex() { program::gDB.EnsureLookupIndex("ChkDist", "AcctTrxID"); }

}  // namespace

vb::Currency RegisterChange(std::int32_t trxType, bool voided, vb::Currency amount)
{
    if (voided || trxType == kTrxVoid) return vb::Currency();
    return trxType == kTrxCheck || trxType == kTrxWithdrawal ? -amount : amount;
}

std::vector<PostingLine> CashAcctTrxPosting(const clsAccountTrx& trx)
{
    std::vector<PostingLine> lines;
    for (const auto& line : trx.Lines()) lines.push_back({line->GLAcctID(), line->Debit(), line->Amount()});
    return lines;
}

clsAccountTrx::clsAccountTrx() : RowObject(kRow, {ChildRows("SELECT * FROM ChkDist WHERE AcctTrxID = ?")})
{
    m_f.TrxDate = vb::Today();
}

void clsAccountTrx::TransactionID(std::int32_t id)
{
    if (id == m_f.TransactionID) return;
    Assign(m_f.TransactionID, id);
    m_row.Forget();
}

clsAccountTrx::~clsAccountTrx()
{
    try {
        GiveBackCheckNumber();
    } catch (...) {
        // Released objects go quietly: a failure here has already been shown, or ends the program.
    }
}

// A check that drew its number and was never stored puts the number back into the counter of its
// account (of type 0), as long as no later number was drawn: a number handed out since must not
// come round again.
void clsAccountTrx::GiveBackCheckNumber() const
{
    if (m_f.Number.empty()) return;
    OpenConnection();
    if (!m_f.IsCheck || !m_numberUncommitted || m_f.AccountID == -1) return;
    const std::optional<std::int32_t> number = CheckNumberValue(m_f.Number);
    if (!number || *number == std::numeric_limits<std::int32_t>::max()) return;
    clsAccount account;
    account.ID(m_f.AccountID);
    if (!account.Load() || account.AccountType() != 0) return;
    Call call(Handler::Silent);
    call.Run([&] {
        call.Retry([&] {
            program::gDB.Execute("UPDATE Accounts SET NextCheck = ? WHERE AccountID = ? AND NextCheck = ?",
                                 {*number, m_f.AccountID, *number + 1});
        });
    });
}

vb::Currency clsAccountTrx::Recalc()
{
    m_f.Amount = vb::Currency();
    for (const auto& line : m_children) {
        if (line->GLAcctID() == program::gCashAcctID) continue;
        m_f.Amount += line->Debit() ? line->Amount() : -line->Amount();
    }
    return m_f.Amount;
}

bool clsAccountTrx::UpdateAcctBalance(vb::Currency adjustment)
{
    m_accountBalance += adjustment;
    return true;
}

clsCheckDistribution& clsAccountTrx::AddItem()
{
    clsCheckDistribution& line = m_children.Add(std::make_unique<clsCheckDistribution>());
    line.CheckID(m_f.TransactionID);
    return line;
}

bool clsAccountTrx::InBalance() const
{
    vb::Currency difference;
    for (const auto& line : m_children) difference += line->Debit() ? line->Amount() : -line->Amount();
    return difference == vb::Currency();
}

bool clsAccountTrx::DeleteItem(const std::string& bookmark)
{
    return m_children.Delete(bookmark, [this](auto& line) { return ChangeChildRows([&] { return line.Delete(); }); });
}

bool clsAccountTrx::Load()
{
    Call call(Handler::Strict);
    if (m_f.TransactionID == -1) {
        Report(kLoadError, shared::GetString(3));
        return false;
    }
    return call.Run([&] {
        OpenConnection();
        call.Retry(EnsureLineIndex);
        TakeChildRows();
        {
            const dao::Recordset rs = call.Retry([&] {
                return program::gDB.OpenRecordset(kSelectTrx, dao::RecordsetType::Snapshot, {m_f.TransactionID});
            });
            if (rs.Eof()) {
                Report(kLoadError, shared::GetString(3));
                return false;
            }
            m_row.Read(call, rs, m_f);
        }
        m_children.Clear();
        const char* numbered = "SELECT * FROM ChkDist WHERE AcctTrxID = ? AND LineNum > 0 ORDER BY LineNum, ChkDistID";
        if (!ReadLines(call.Retry([&] { return OpenLines(numbered); }))) {
            return false;
        }
        const std::int16_t stored = Count();
        for (std::int16_t position = 1; position <= stored; ++position) m_children.At(position)->LineNum(position);
        if (stored <= 1) {
            const dao::Recordset cashRow = call.Retry([&] {
                return program::gDB.OpenRecordset(
                    "SELECT ChkDistID FROM ChkDist WHERE AcctTrxID = ? AND LineNum = 0 ORDER BY ChkDistID",
                    dao::RecordsetType::Snapshot, {m_f.TransactionID});
            });
            AddCashLine(cashRow.Eof() ? -1 : cashRow.Value("ChkDistID").ToLong());
        }
        if (stored == 0) {
            clsCheckDistribution& payables = AddItem();
            payables.LineNum(1);
            payables.Debit(true);
            payables.Amount(m_f.Amount);
            payables.GLAcctID(program::gAPAcctID);
        }
        MarkDirty(false);
        m_numberUncommitted = false;
        return true;
    });
}

// The stored lines of the transaction that the query (one "?" for the key) gives.
dao::Recordset clsAccountTrx::OpenLines(const char* sql) const
{
    return program::gDB.OpenRecordset(sql, dao::RecordsetType::Snapshot, {m_f.TransactionID});
}

// Reads the lines into the list; false when a line could not be read (it has shown why), so a
// transaction is never taken for whole with a line missing.
bool clsAccountTrx::ReadLines(dao::Recordset lines)
{
    for (; !lines.Eof(); lines.MoveNext()) {
        if (!AddItem().Load(lines)) return false;
    }
    return true;
}

// Adds the cash line: a credit of the amount on the bank account's ledger account, in the place
// of the stored line 0 when there is one.
void clsAccountTrx::AddCashLine(std::int32_t storedLineID)
{
    // A bank account without a ledger account of its own (Null) is the error 94: no cash line
    // goes to an account nobody chose.
    std::int32_t account = program::gCashAcctID;
    const dao::Recordset rs = program::gDB.OpenRecordset("SELECT GLAcctID FROM Accounts WHERE AccountID = ?",
                                                         dao::RecordsetType::Snapshot, {m_f.AccountID});
    if (!rs.Eof()) account = rs.Value("GLAcctID").ToLong();
    clsCheckDistribution& cash = AddItem();
    cash.ID(storedLineID);
    cash.LineNum(0);
    cash.Credit(true);
    cash.Amount(m_f.Amount);
    cash.GLAcctID(account);
}

bool clsAccountTrx::LoadFromRecordset(const dao::Recordset& rs)
{
    Call call(Handler::Strict);
    return call.Run([&] {
        call.Next([&] { TransactionID(rs.Value("TrxID").ToLong()); });
        m_row.Read(call, rs, m_f);
        m_accountBalance += RegisterChange(m_f.TrxType, m_f.Voided, m_f.Amount);
        m_children.Clear();
        EnsureLineIndex();
        TakeChildRows();
        if (!ReadLines(OpenLines("SELECT * FROM ChkDist WHERE AcctTrxID = ? ORDER BY ChkDistID"))) return false;
        MarkDirty(false);
        m_numberUncommitted = false;
        return true;
    });
}

void clsAccountTrx::WatchLines(RestoreOnFailure& restore)
{
    for (const auto& line : m_children) line->Watch(restore);
}

bool clsAccountTrx::Save()
{
    if (!IsDirty()) return true;
    Call call(Handler::Strict);
    OpenConnection();
    return SaveUnit(call, [&] { WriteTransaction(call); }, [&](RestoreOnFailure& restore) { WatchLines(restore); });
}

// Writes the row and then every line, inside the caller's unit of writes. A new row without a
// payee and of amount 0 is stored without an amount.
void clsAccountTrx::WriteTransaction(Call& call)
{
    EnsureLineIndex();
    const bool adding = m_f.TransactionID < 0;
    m_row.Write(call, m_f);
    if (adding && vb::Trim(m_f.Payee).empty() && m_f.Amount == vb::Currency()) {
        program::gDB.Execute("UPDATE AccountTrx SET Amount = NULL WHERE TrxID = ?", {m_f.TransactionID});
        m_row.Note(m_f, &F::Amount);
    }
    for (const auto& line : m_children) {
        line->CheckID(m_f.TransactionID);
        if (!line->Save()) FailUnit();
    }
}

bool clsAccountTrx::Void()
{
    if (m_f.AccountID == -1) return false;
    Call call(Handler::None);
    bool voided = false;
    try {
        voided = call.Run([&] {
            OpenConnection();
            clsAccount account;
            account.ID(m_f.AccountID);
            // Loaded before the unit: the void and the save read what they change afresh inside it,
            // and a bank that cannot be loaded does not stop the void.
            if (!account.Load()) return false;
            call.Transact([&] {
                if (!account.VoidTrx(m_f.TransactionID) || !account.Save()) FailUnit();
            });
            return true;
        });
    } catch (const vb::Error& error) {
        Report(shared::GetString(0) + std::to_string(error.Number()) + ": " + error.Description(),
               shared::GetString(3));
        return false;
    }
    if (!voided) return false;
    // The stored row carries the void: the object takes its type as stored, not marked dirty,
    // and its Voided flag stays as it was.
    m_f.TrxType = kTrxVoid;
    m_row.Note(m_f, &F::TrxType);
    return true;
}

// Whether the ledger already holds this check's entry, posted through another object: a check's
// entry carries its number, which no other check carries. (Other transactions carry nothing that
// tells their entry apart.)
bool clsAccountTrx::EntryStored() const
{
    if (!m_f.IsCheck || m_f.Number.empty()) return false;
    program::gDB.EnsureLookupIndex("GLTrxHdr", "Note");
    return RowExists("SELECT GLTrxID FROM GLTrxHdr WHERE Note = ?", {"CashAcctTrx " + m_f.Number});
}

bool clsAccountTrx::PostToGL()
{
    if (m_posted) return true;
    Call call(Handler::Untitled, shared::GetString(3));
    const bool writes = IsDirty();
    const bool ownEntry = m_f.POPaymentID == -1;  // else the vendor payment's entry carries it
    OpenConnection();
    const bool posted = SaveUnit(
        call,
        [&] {
            if (writes) WriteTransaction(call);
            if (ownEntry && !EntryStored() &&
                !PostEntry("CashAcctTrx ", m_f.Number, m_f.TrxDate, CashAcctTrxPosting(*this))) {
                FailUnit();
            }
        },
        [&](RestoreOnFailure& restore) { WatchLines(restore); });
    if (!posted) return false;
    m_posted = true;
    if (ownEntry) m_postDate = vb::Today();
    return true;
}

}  // namespace objects
