// Ledger postings from other processes on the same database: two users posting at once, two users
// numbering entries at once, and a process killed in the middle of a posting.
#include <gtest/gtest.h>

#include <signal.h>

#include <set>
#include <string>

#include "database/connection.h"
#include "objects/ledger/clsGLTransaction.h"
#include "objects/ledger/posting.h"
#include "objects/support/objects_fixture.h"
#include "support/child_process.h"

namespace {

using objects::PostingLine;
using objects_test::AddLedgerAccount;
using objects_test::CountRows;
using objects_test::ExpectLedgerBalanced;
using objects_test::ObjectsTest;
using objects_test::Money;
using objects_test::WriteNumberFile;
using support::ChildProcess;

class LedgerProcessesTest : public ObjectsTest {
protected:
    LedgerProcessesTest()
    {
        cash = AddLedgerAccount("1000");
        sales = AddLedgerAccount("4000", 1);
        WriteNumberFile("glentnum.txt", "1");
        database::CloseMainDB();  // no connection crosses a fork
    }

    // Posts `count` two-line entries in a child process of its own connection; with `signalEach`
    // the child tells the parent after each landed entry. Exits 0 when every posting succeeded
    // without a message box.
    std::unique_ptr<ChildProcess> PostInChild(int count, int cents, bool signalEach)
    {
        const std::string folderPath = folder.Path();
        return std::make_unique<ChildProcess>([=, this](ChildProcess& self) {
            objects_test::ChildSession session(folderPath);
            program::gnNumPeriods = 12;
            program::gdtFiscalStart = vb::Date::FromParts(2026, 1, 1);
            bool allPosted = true;
            for (int i = 1; i <= count; ++i) {
                const vb::Currency amount = vb::Currency::FromScaled(i * vb::Currency::kScale + cents * 100);
                const PostingLine lines[] = {{cash, true, amount}, {sales, false, amount}};
                allPosted = objects::PostEntry("CashAcctTrx ", std::to_string(i), vb::Date::FromParts(2026, 3, 2), lines) && allPosted;
                if (signalEach) self.SignalReady();
            }
            return allPosted && session.Quiet() ? 0 : 1;
        });
    }

    std::int32_t cash = -1;
    std::int32_t sales = -1;
};

TEST_F(LedgerProcessesTest, two_processes_posting_into_the_same_accounts_lose_no_amount)
{
    constexpr int kEntries = 500;
    {
        const auto first = PostInChild(kEntries, 1, false);
        const auto second = PostInChild(kEntries, 2, false);
        EXPECT_EQ(first->Wait(), 0);
        EXPECT_EQ(second->Wait(), 0);
    }
    database::OpenMainDB();
    EXPECT_EQ(CountRows("SELECT * FROM GLTrxHdr"), 2 * kEntries);
    EXPECT_EQ(CountRows("SELECT * FROM GLTrxItem"), 4 * kEntries);
    std::set<std::int32_t> numbers;
    for (dao::Recordset rs = program::gDB.OpenRecordset("SELECT EntryNum FROM GLTrxHdr", dao::RecordsetType::Snapshot);
         !rs.Eof(); rs.MoveNext()) {
        numbers.insert(rs.Value("EntryNum").ToLong());
    }
    EXPECT_EQ(numbers.size(), static_cast<std::size_t>(2 * kEntries));
    // 2 * (1 + ... + 500) plus the cents of each process.
    EXPECT_EQ(objects_test::StoredBalance(cash, 13).ToString(), "250515");
    ExpectLedgerBalanced();
}

// A number file restored from a backup, or a program folder set up again, lags behind the stored
// entries: each program walks past the stored numbers to a free one, and two programs walking at
// once must still end on numbers of their own.
TEST_F(LedgerProcessesTest, entries_numbered_at_once_from_a_lagging_number_file_never_share_a_number)
{
    constexpr int kStored = 300;
    constexpr int kRounds = 10;
    constexpr int kEntriesEach = 4;
    database::OpenMainDB();
    for (int number = 1; number <= kStored; ++number) {
        program::gDB.Execute("INSERT INTO GLTrxHdr (EntryNum) VALUES (?)", {number});
    }
    const auto numberAndSave = [&] {
        bool allSaved = true;
        for (int i = 0; i < kEntriesEach; ++i) {
            objects::clsGLTransaction entry;
            entry.GetNextEntryNumber();
            entry.Period(2);
            for (const bool debit : {true, false}) {
                objects::clsGLTrxItem& line = entry.AddItem();
                line.GLAccountID(debit ? cash : sales);
                line.Debit(debit);
                line.Amount(Money("10"));
            }
            allSaved = entry.Save() && allSaved;
        }
        return allSaved;
    };
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE(round);
        WriteNumberFile("glentnum.txt", "1");
        EXPECT_TRUE(objects_test::InOtherProcessesAtOnce(folder.Path(), {numberAndSave, numberAndSave}));
    }
    EXPECT_EQ(CountRows("SELECT * FROM GLTrxHdr"), kStored + kRounds * 2 * kEntriesEach);
    EXPECT_EQ(objects_test::NumbersStoredTwice("GLTrxHdr", "EntryNum"), std::set<std::int32_t>{});
    EXPECT_EQ(objects_test::StoredBalance(cash, 13).ToString(), std::to_string(kRounds * 2 * kEntriesEach * 10));
    ExpectLedgerBalanced();
}

TEST_F(LedgerProcessesTest, a_process_killed_while_posting_leaves_whole_entries_only)
{
    constexpr int kKills = 6;
    for (int k = 0; k < kKills; ++k) {
        const auto child = PostInChild(1000000, k, true);
        for (int landed = 0; landed < 3 + k; ++landed) child->WaitUntilReady();
        child->Kill(SIGKILL);
        EXPECT_EQ(child->Wait(), -1);
    }
    database::OpenMainDB();
    EXPECT_GE(CountRows("SELECT * FROM GLTrxHdr"), 3 * kKills);
    for (dao::Recordset rs = program::gDB.OpenRecordset("SELECT GLTrxID FROM GLTrxHdr", dao::RecordsetType::Snapshot);
         !rs.Eof(); rs.MoveNext()) {
        EXPECT_EQ(CountRows("SELECT * FROM GLTrxItem WHERE GLTrxID = ?", {rs.Value("GLTrxID")}), 2);
    }
    ExpectLedgerBalanced();
}

}  // namespace
