/*
 * Maps an Accounts row onto the account object through a column table and a row map, and builds
 * check numbering, balance changes and voids on the guarded calls. Each public method opens its
 * own Strict call. NextChkNum and VoidTrx do their reads and writes in one Transact unit and then
 * tell the row map what moved, so a later Save overwrites neither the counter nor the balance.
 * FreeCheckNumber reads every stored number of the account, so the counter skips past a number
 * already in use.
 */
#include "objects/ledger/clsAccount.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "database/connection.h"
#include "objects/row_map.h"
#include "platform/vb/text.h"
#include "shared/languages.h"

namespace objects {

namespace {

using F = clsAccount::Fields;

// The key is neither read nor written, and Balance is written as an addition of what changed
// rather than as a value.
const Column<F> kColumns[] = {
    {"AccountID", &F::ID, Read::Never, Write::Never},
    {"BankID", &F::BankID},
    {"Number", &F::Number, Read::IfNotNull, Write::IfNotEmpty},
    {"RoutingNumber", &F::RoutingNumber, Read::IfNotNull, Write::IfNotEmpty},
    {"StartCheck", &F::StartCheck, Read::IfNotNull},
    {"NextCheck", &F::NextCheck, Read::IfNotNull},
    {"Type", &F::AccountType, Read::IfNotNull},
    {"Name", &F::CompanyName, Read::IfNotNull, Write::IfNotEmpty},
    {"Address", &F::Address, Read::IfNotNull, Write::IfNotEmpty},
    {"City", &F::City, Read::IfNotNull, Write::IfNotEmpty},
    {"State", &F::State, Read::IfNotNull, Write::IfNotEmpty},
    {"ZipCode", &F::ZipCode, Read::IfNotNull, Write::IfNotEmpty},
    {"Phone", &F::Phone, Read::IfNotNull, Write::IfNotEmpty},
    {"Balance", &F::Balance, Read::Value, Write::Add},  // checks and deposits of others move it
    {"Description", &F::Description, Read::IfNotNull, Write::IfNotEmpty},
    {"CreditLimit", &F::CreditLimit},
    {"GLAcctID", &F::GLAccountID, Read::IfNotNull},
};

// Checks and deposits move the balance; checks drawn move the counter.
constexpr const char* kMovedByOthers[] = {"Balance", "NextCheck"};

// Passing false means a missing Accounts row is not added, unlike the transaction's row map, which
// passes true.
const RowMap<F> kRow{"Accounts", "AccountID", &F::ID, kColumns, false, kMovedByOthers};

constexpr const char* kSelectAccount = "SELECT * FROM Accounts WHERE AccountID = ?";
constexpr ReleasePrompt kPrompt{"Do you wish to save the changes to this account?", "Save?"};
// One below the largest int32, so that writing the counter as free + 1 still fits: a free number
// of 2147483646 stores 2147483647.
constexpr std::int32_t kLastCheckNumber = std::numeric_limits<std::int32_t>::max() - 1;

// A number of the database, 0 for Null.
vb::Currency CurrencyOrZero(const vb::Variant& value) { return value.IsNull() ? vb::Currency() : value.ToCurrency(); }

// The check number to hand out when the account's counter holds `next`: `next` itself, unless a
// stored transaction of the account carries it; then one past the highest number the account's
// transactions carry. Numbers compare as numbers ("999" is below "1000").
std::int32_t FreeCheckNumber(std::int32_t accountID, std::int32_t next)
{
    // highest starts at next, so a taken number always yields more than next. Example: next 1000
    // with stored "999", "1000" and "1003" gives taken, highest 1003, result 1004. Gaps below the
    // highest are not reused.
    bool taken = false;
    std::int32_t highest = next;
    for (dao::Recordset rs = program::gDB.OpenRecordset("SELECT Number FROM AccountTrx WHERE AccountID = ?",
                                                        dao::RecordsetType::Snapshot, {accountID});
         !rs.Eof(); rs.MoveNext()) {
        const vb::Variant text = rs.Value("Number");
        if (text.IsNull()) continue;
        // Null numbers and text that is not a whole number are left out, so "A12" neither takes a
        // number nor raises the highest.
        const std::optional<std::int32_t> number = CheckNumberValue(text.ToString());
        if (!number) continue;
        taken = taken || *number == next;
        highest = std::max(highest, *number);
    }
    if (!taken) return next;
    // A highest number of 2147483646 or more would give a result past kLastCheckNumber, so it
    // raises 6 instead.
    if (highest >= kLastCheckNumber) vb::Raise(vb::kErrOverflow);
    return highest + 1;
}

}  // namespace

std::optional<std::int32_t> CheckNumberValue(std::string_view number)
{
    const std::string digits = vb::Trim(number);
    // Only digits pass once trimmed, so a sign, a decimal point or an empty text gives none.
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars fails on a value beyond int32, so "99999999999" gives none rather than a wrapped
    // number.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

clsAccount::clsAccount() : RowObject(kRow) { m_f.GLAccountID = program::gCashAcctID; }

clsAccount::~clsAccount()
{
    ReleaseObject(IsDirty(), kPrompt, [this] { return Save(); });
}

void clsAccount::ID(std::int32_t id)
{
    if (id == m_f.ID) return;
    m_f.ID = id;
    m_row.Forget();
}

void clsAccount::Bank(std::unique_ptr<clsBank> bank)
{
    // A null bank changes nothing. A bank without a stored key (ID below 0) always replaces the
    // current one and marks the account dirty, even when both keys are -1.
    if (!bank || (bank->ID() >= 0 && bank->ID() == m_bank->ID())) return;
    m_bank = std::move(bank);
    MarkDirty();
}

void clsAccount::BankID(std::int32_t id)
{
    if (id == m_bank->ID()) return;
    m_bank->ID(id);
    // A bank that cannot be read has shown its box; the account keeps the key it was given.
    static_cast<void>(m_bank->Load());
    MarkDirty();
}

void clsAccount::StartingChkNum(const std::string& number)
{
    const vb::Variant text(number);
    // The text is compared as a number, so a text naming the stored number in another form leaves
    // the field and the dirty flag alone.
    if (text.ToDouble() == m_f.StartCheck) return;
    m_f.StartCheck = text.ToLong();
    MarkDirty();
}

std::int32_t clsAccount::NextChkNum()
{
    Call call(Handler::Strict);
    // Stays -1 when Run fails: the Strict variant reports the error and the number is not set.
    std::int32_t number = -1;
    call.Run([&] {
        OpenConnection();
        const auto [read, handedOut] = call.Transact([&] {
            const dao::Recordset rs = program::gDB.OpenRecordset("SELECT NextCheck FROM Accounts WHERE AccountID = ?",
                                                                 dao::RecordsetType::Snapshot, {m_f.ID});
            // Inside the unit, Report throws, so the unit rolls back and the box shows after the
            // lock is released; no counter is read from an empty set.
            if (rs.Eof()) Report("Error getting next check number.", shared::GetString(3));
            const std::int32_t next = rs.Value("NextCheck").ToLong();
            const std::int32_t free = FreeCheckNumber(m_f.ID, next);
            // A counter of 2147483647 that no transaction carries comes back unchanged, and free +
            // 1 would overflow, so it raises 6.
            if (free > kLastCheckNumber) vb::Raise(vb::kErrOverflow);
            program::gDB.Execute("UPDATE Accounts SET NextCheck = ? WHERE AccountID = ?", {free + 1, m_f.ID});
            return std::pair{next, free};
        });
        // The object holds the counter as read; the row's moved past the number handed out, and
        // the object's next save leaves it there unless the object is given another counter.
        m_f.NextCheck = read;
        m_row.Note(m_f, &F::NextCheck);
        number = handedOut;
    });
    return number;
}

bool clsAccount::Save()
{
    Call call(Handler::Strict);
    OpenConnection();
    return SaveUnit(call, [&] {
        // The bank key is taken from the bank object at save time, since Bank and BankID change
        // that object, not m_f.BankID.
        m_f.BankID = m_bank->ID();
        m_row.Write(call, m_f);
    });
}

bool clsAccount::Load()
{
    Call call(Handler::Strict);
    OpenConnection();
    // Checked before Run and outside any unit, so Report shows its box at once.
    if (m_f.ID == -1) {
        Report("Error loading account information.", shared::GetString(3));
        return false;
    }
    return call.Run([&] {
        bool found = false;
        {
            const dao::Recordset rs = call.Retry(
                [&] { return program::gDB.OpenRecordset(kSelectAccount, dao::RecordsetType::Snapshot, {m_f.ID}); });
            found = !rs.Eof();
            if (found) m_row.Read(call, rs, m_f);
        }
        // A key without a row leaves every field as it was, and Run still gives true.
        if (!found) return;
        m_bank->ID(m_f.BankID);
        // A bank that cannot be read has shown its box; the account is loaded all the same.
        if (m_f.BankID >= 0) static_cast<void>(m_bank->Load());
    });
}

std::unique_ptr<clsAccountTrx> clsAccount::NewTransaction(vb::Currency amount, std::int32_t type)
{
    auto trx = std::make_unique<clsAccountTrx>();
    trx->AccountID(m_f.ID);
    trx->Amount(amount);
    trx->TrxType(type);
    // RegisterChange makes a check negative and a deposit positive: Payment(100) lowers the held
    // balance by 100. Save adds this to the stored balance.
    m_f.Balance += RegisterChange(type, false, amount);
    return trx;
}

std::unique_ptr<clsAccountTrx> clsAccount::Payment(vb::Currency amount) { return NewTransaction(amount, kTrxCheck); }
std::unique_ptr<clsAccountTrx> clsAccount::Deposit(vb::Currency amount) { return NewTransaction(amount, kTrxDeposit); }

bool clsAccount::VoidTrx(std::int32_t trxID)
{
    Call call(Handler::Strict);
    return call.Run([&] {
        OpenConnection();
        const vb::Currency change = call.Transact([&] {
            const dao::Recordset trx = program::gDB.OpenRecordset(
                "SELECT AccountID, Amount, Voided, Type FROM AccountTrx WHERE TrxID = ?", dao::RecordsetType::Snapshot,
                {trxID});
            if (trx.Eof()) Report("Error loading transaction data.", shared::GetString(3));
            // A transaction of another account fails the unit with an empty message, so nothing is
            // marked and no box is shown here.
            if (trx.Value("AccountID").ToLong() != m_f.ID) FailUnit();
            // Marked voided here once: a second void finds nothing left to mark and moves nothing.
            const long marked = program::gDB.Execute(
                "UPDATE AccountTrx SET Voided = ?, Type = ? WHERE TrxID = ? AND Voided = ? AND Type <> ?",
                {true, static_cast<std::int16_t>(kTrxVoid), trxID, false, static_cast<std::int16_t>(kTrxVoid)});
            // The conditional update marks the row only while it is unvoided, so a second void
            // changes 0 rows and moves the balance by 0.
            if (marked == 0) return vb::Currency();
            // The snapshot was read before the update, so Type is still the stored type. Example:
            // a check of 50 had added -50, so back is +50.
            const vb::Currency back =
                -RegisterChange(trx.Value("Type").ToLong(), false, CurrencyOrZero(trx.Value("Amount")));
            dao::Recordset account = program::gDB.OpenRecordset("SELECT Balance FROM Accounts WHERE AccountID = ?",
                                                                dao::RecordsetType::Dynaset, {m_f.ID});
            account.Edit();
            // A Null stored balance counts as 0.
            account.Fields("Balance") = CurrencyOrZero(account.Value("Balance")) + back;
            call.Retry([&] { account.Update(); });
            return back;
        });
        // On a second void the change passed is 0.
        m_row.Moved(m_f, &F::Balance, change);
    });
}

bool clsAccount::TestCheckNumber(const std::string& number)
{
    Call call(Handler::Strict);
    return call.Run([&] {
        OpenConnection();
        // The index is made before the lookup, and each step is retried on a lock on its own.
        call.Retry([] { program::gDB.EnsureLookupIndex("AccountTrx", "Number"); });
        // Run gives this result when no error occurs; a false also follows an error it has already
        // reported, so false alone does not mean the number is in use.
        return call.Retry([&] {
            return !RowExists("SELECT TrxID FROM AccountTrx WHERE Number = ?", {number});
        });
    });
}

}  // namespace objects
