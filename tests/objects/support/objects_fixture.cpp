/*
 * Builds the shared ground for business-object tests: a new database is made once per test
 * program, then copied into each test's folder and opened the way the objects open it. Helpers add
 * ledger and bank account rows, count rows, read and write number files, and check the books.
 * ExpectLedgerBalanced recomputes every account's per-period balances from the stored transaction
 * lines through clsGLAccount::PostingChange and compares them with the stored columns.
 * InOtherProcessesAtOnce closes this process's connection and forks one child per work, each
 * building its own ChildSession. It releases them together once all are ready, then reopens the
 * connection after collecting their exit codes.
 */
#include "objects/support/objects_fixture.h"

#include <sched.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "database/connection.h"
#include "database/create_db.h"
#include "objects/ledger/clsGLAccount.h"
#include "program/state.h"
#include "support/child_process.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace objects_test {

namespace {

// The new database every test starts from, made once per test program.
const std::string& NewDatabaseFile()
{
    // Both statics live for the whole test program, so the database is created on the first call
    // only. The program state is reset before and after creation, so making it leaves nothing
    // behind for the test that asked.
    static support::TempFolder folder;
    static const std::string path = [] {
        support::ScriptedUi script;
        program::ResetProgramState();
        program::gsAppPath = folder.Path();
        database::CreateMainDB();
        program::ResetProgramState();
        return folder.Path() + database::kMainDBFileName;
    }();
    return path;
}

}  // namespace

// Goes through a double, so Money("12.34") is the currency value 12.34.
vb::Currency Money(const std::string& text) { return vb::CCur(std::stod(text)); }

void CopyNewDatabase(const std::string& folder)
{
    // The first call here creates the new database and resets program state, so callers must set
    // gsAppPath afterwards. Overwriting lets a folder that already holds a copy take a fresh one.
    std::filesystem::copy_file(NewDatabaseFile(), folder + database::kMainDBFileName,
                               std::filesystem::copy_options::overwrite_existing);
}

// The title sits at index 3 and "Error" at index 0; the other entries stay empty.
void SetUpStringTable() { program::gasLangStrings = {"Error", "", "", kTitle}; }

ChildSession::ChildSession(const std::string& folder, std::function<void(const std::string&)> onBox)
    : m_onBox(std::move(onBox))
{
    // Pauses neither advance the clock nor sleep, they only yield the CPU. A wait on another
    // process's lock therefore spins without time passing until the lock is let go.
    m_clock.SetPausesAdvance(false);
    m_clock.OnPause([] { sched_yield(); });
    // The path is set before the connection opens, so it opens the copy in `folder`.
    program::ResetProgramState();
    program::gsAppPath = folder;
    SetUpStringTable();
    database::OpenMainDB();
}

bool InOtherProcessesAtOnce(const std::string& folder, const std::vector<std::function<bool()>>& works)
{
    database::CloseMainDB();  // no connection crosses a fork
    std::vector<std::unique_ptr<support::ChildProcess>> others;
    for (const std::function<bool()>& work : works) {
        // Each child returns 0 only when its work gave true, no box was shown and no expectation
        // failed in it. Any other outcome exits 1.
        others.push_back(std::make_unique<support::ChildProcess>([&](support::ChildProcess& self) {
            ChildSession session(folder);
            // Every child signals ready and blocks until release, so no work starts before all
            // sessions exist.
            self.SignalReady();
            self.WaitForRelease();
            const bool done = work();
            return done && session.Quiet() && !::testing::Test::HasFailure() ? 0 : 1;
        }));
    }
    for (const auto& other : others) other->WaitUntilReady();
    for (const auto& other : others) other->Release();
    bool succeeded = true;
    // Wait is evaluated before `&& succeeded`, so every child is waited on even after one has
    // failed.
    for (const auto& other : others) succeeded = other->Wait() == 0 && succeeded;
    database::OpenMainDB();
    return succeeded;
}

ObjectsTest::ObjectsTest()
{
    // Copying first matters: the copy may reset the program state, which would clear the path set
    // next.
    CopyNewDatabase(folder.Path());  // the first copy makes the new database, resetting the state
    program::gsAppPath = folder.Path();
    SetUpStringTable();
    database::OpenMainDB();
}

std::int32_t AddLedgerAccount(const std::string& segment1, std::int32_t typicalBalance)
{
    // The filter matches no row; the recordset is opened only to add one. The new key is read
    // after AddNew and before Update.
    dao::Recordset rs = program::gDB.OpenRecordset("SELECT * FROM GLAccts WHERE GLAcctID = -1");
    rs.AddNew();
    const std::int32_t id = rs.Value("GLAcctID").ToLong();
    rs.Fields("Segment1") = segment1;
    rs.Fields("Name") = "Account " + segment1;
    rs.Fields("TypicalBal") = static_cast<std::int16_t>(typicalBalance);
    rs.Fields("AcctType") = std::int16_t{0};
    // Every period balance and the prior year start at zero, so ExpectLedgerBalanced's zero start
    // matches a fresh account.
    for (int period = 1; period <= objects::kLedgerPeriods; ++period) rs.Fields("Period" + std::to_string(period)) = vb::Currency();
    rs.Fields("PriorYear") = vb::Currency();
    rs.Update();
    return id;
}

std::int32_t AddBankAccount(std::int32_t glAccount, std::int32_t nextCheck, std::int16_t type,
                            const std::string& balance)
{
    // As for ledger accounts, the empty recordset only serves AddNew. Bank, number, start check
    // and credit limit are fixed test values.
    dao::Recordset rs = program::gDB.OpenRecordset("SELECT * FROM Accounts WHERE AccountID = -1");
    rs.AddNew();
    const std::int32_t id = rs.Value("AccountID").ToLong();
    rs.Fields("BankID") = std::int32_t{-1};
    rs.Fields("Number") = "000123";
    rs.Fields("StartCheck") = std::int32_t{1};
    rs.Fields("NextCheck") = nextCheck;
    rs.Fields("Type") = type;
    rs.Fields("Balance") = Money(balance);
    rs.Fields("CreditLimit") = vb::Currency();
    rs.Fields("GLAcctID") = glAccount;
    rs.Update();
    return id;
}

vb::Currency StoredBalance(std::int32_t accountID, int period)
{
    const dao::Recordset rs = program::gDB.OpenRecordset("SELECT * FROM GLAccts WHERE GLAcctID = ?",
                                                         dao::RecordsetType::Snapshot, {accountID});
    return rs.Value("Period" + std::to_string(period)).ToCurrency();
}

void ExpectLedgerBalanced()
{
    // Keyed by every stored account; lines for accounts absent here are skipped below.
    std::map<std::int32_t, std::int32_t> typicalBalance;
    std::map<std::int32_t, std::vector<vb::Currency>> expected;
    for (dao::Recordset accounts = program::gDB.OpenRecordset("SELECT GLAcctID, TypicalBal FROM GLAccts",
                                                                 dao::RecordsetType::Snapshot);
         !accounts.Eof(); accounts.MoveNext()) {
        const std::int32_t id = accounts.Value("GLAcctID").ToLong();
        typicalBalance[id] = accounts.Value("TypicalBal").ToLong();
        expected[id].assign(objects::kLedgerPeriods, vb::Currency());
    }
    dao::Recordset lines = program::gDB.OpenRecordset(
        "SELECT GLTrxItem.GLAcctID AS GLAcctID, GLTrxItem.Debit AS Debit, GLTrxItem.Credit AS Credit, "
        "GLTrxHdr.Period AS Period FROM GLTrxItem INNER JOIN GLTrxHdr ON GLTrxItem.GLTrxID = GLTrxHdr.GLTrxID",
        dao::RecordsetType::Snapshot);
    for (; !lines.Eof(); lines.MoveNext()) {
        const std::int32_t account = lines.Value("GLAcctID").ToLong();
        if (!expected.count(account)) continue;
        // What the line posted: its Debit and its Credit, signs and all.
        const std::int16_t period = lines.Value("Period").ToInteger();
        // PostingChange is called once for the Debit column and once for the Credit column. Each
        // call gives a change for every one of the kLedgerPeriods periods, and both are added at
        // the same index.
        const auto debit = objects::clsGLAccount::PostingChange(typicalBalance[account], true,
                                                                lines.Value("Debit").ToCurrency(), period);
        const auto credit = objects::clsGLAccount::PostingChange(typicalBalance[account], false,
                                                                 lines.Value("Credit").ToCurrency(), period);
        for (int p = 0; p < objects::kLedgerPeriods; ++p) expected[account][p] += debit[p] + credit[p];
    }
    // Every stored entry balances.
    for (dao::Recordset entries = program::gDB.OpenRecordset(
             "SELECT GLTrxID, SUM(Debit) AS Debits, SUM(Credit) AS Credits FROM GLTrxItem GROUP BY GLTrxID",
             dao::RecordsetType::Snapshot);
         !entries.Eof(); entries.MoveNext()) {
        // Debits are grouped by transaction, so each entry's debit total must equal its credit
        // total.
        EXPECT_EQ(entries.Value("Debits").ToCurrency(), entries.Value("Credits").ToCurrency())
            << "entry " << entries.Value("GLTrxID").ToLong();
    }
    for (const auto& [account, balances] : expected) {
        for (int p = 1; p <= objects::kLedgerPeriods; ++p) {
            // Compared as text so a failure prints readable money; period p is stored at index p -
            // 1.
            EXPECT_EQ(StoredBalance(account, p).ToString(), balances[p - 1].ToString())
                << "account " << account << ", period " << p;
        }
    }
}

long CountRows(const std::string& sql, const dao::Params& params)
{
    dao::Recordset rs = program::gDB.OpenRecordset(sql, dao::RecordsetType::Snapshot, params);
    // A recordset's count covers only the rows visited, so moving to the last row makes it the
    // full count. An empty result skips the move and gives 0.
    if (!rs.Eof()) rs.MoveLast();
    return rs.RecordCount();
}

std::set<std::int32_t> NumbersStoredTwice(const std::string& table, const std::string& column)
{
    std::set<std::int32_t> numbers;
    // Grouping by the column with HAVING COUNT(*) > 1 keeps only values held by two or more rows.
    // The alias lets every table be read through "Number".
    for (dao::Recordset rs = program::gDB.OpenRecordset("SELECT " + column + " AS Number FROM " + table + " GROUP BY " +
                                                            column + " HAVING COUNT(*) > 1",
                                                        dao::RecordsetType::Snapshot);
         !rs.Eof(); rs.MoveNext()) {
        numbers.insert(rs.Value("Number").ToLong());
    }
    return numbers;
}

std::string ReadNumberFile(const std::string& fileName)
{
    std::ifstream in(program::gsAppPath + fileName, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string content = text.str();
    while (!content.empty() && (content.back() == '\n' || content.back() == '\r')) content.pop_back();
    return content;
}

void ClearLedger()
{
    // Items are deleted before their headers, then the balance columns are zeroed. The built text
    // is "Period1 = 0, Period2 = 0, ..., Period13 = 0".
    program::gDB.Execute("DELETE FROM GLTrxItem");
    program::gDB.Execute("DELETE FROM GLTrxHdr");
    std::string balances;
    for (int period = 1; period <= 13; ++period) balances += (period > 1 ? ", Period" : "Period") + std::to_string(period) + " = 0";
    program::gDB.Execute("UPDATE GLAccts SET " + balances + ", PriorYear = 0");
}

void WriteNumberFile(const std::string& fileName, const std::string& content)
{
    // Appends CR LF, the ending ReadNumberFile strips again.
    std::ofstream(program::gsAppPath + fileName, std::ios::binary) << content << "\r\n";
}

}  // namespace objects_test
