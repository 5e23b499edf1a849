// Locks and transactions: writes that meet another session's lock raise 3186, transactions land
// whole or not at all, and two processes writing at once lose nothing.

#include <optional>

#include "platform/dao/dao_fixture.h"
#include "support/child_process.h"

namespace dao::test {
namespace {

// Every test in this file starts with a Notes table holding one row. Only Body is given, so N
// takes its default of 0.
class LockingTest : public DaoTest {
protected:
    void SetUp() override {
        DaoTest::SetUp();
        m_db.AppendTableDef({"Notes", {{"Body", DataType::Text, 50}, {"N", DataType::Long, 0, false, std::int32_t{0}}}});
        m_db.Execute("INSERT INTO Notes (Body) VALUES ('first')");
    }
};

TEST_F(LockingTest, every_write_meeting_another_sessions_lock_raises_3186) {
    Recordset edited = m_db.OpenRecordset("SELECT * FROM Notes");
    // A second session opens a transaction and writes, so it holds the write lock until Commit.
    Database other = OpenAgain();
    Transaction holder(other);
    other.Execute("UPDATE Notes SET N = 1");
    // Each entry is a different way to write through m_db. Opening a Transaction and SetPassword
    // count as writes too.
    const std::pair<const char*, std::function<void()>> writes[] = {
        {"AddNew and Update", [&] {
             Recordset rs = m_db.OpenRecordset("SELECT * FROM Notes");
             rs.AddNew();
             rs.Fields("Body") = "x";
             rs.Update();
         }},
        {"Edit and Update", [&] {
             edited.Edit();
             edited.Fields("Body") = "y";
             edited.Update();
         }},
        {"Execute", [&] { m_db.Execute("DELETE * FROM Notes"); }},
        {"AppendTableDef", [&] { m_db.AppendTableDef({"Other", {{"A", DataType::Long}}}); }},
        {"Transaction", [&] { Transaction t(m_db); }},
        {"SetPassword", [&] { m_db.SetPassword("secret"); }},
    };
    for (const auto& [what, write] : writes) {
        // Every write must fail with the same locked-by-another-session message.
        EXPECT_EQ(MessageOf(write), "Could not update; currently locked by another session on this machine.") << what;
    }
    // Reads still work and see the committed 0, not the other session's uncommitted 1.
    EXPECT_EQ(m_db.OpenRecordset("SELECT * FROM Notes").Value("N"), vb::Variant(std::int32_t{0}));  // reads go on
    // After the commit the lock is gone. The edit's Update failed in the loop, but its Edit is
    // still pending with Body "y", so a plain Update now succeeds.
    holder.Commit();
    edited.Update();  // the pending edit survived the failure
    EXPECT_EQ(m_db.OpenRecordset("SELECT * FROM Notes").Value("Body"), vb::Variant("y"));
}

TEST_F(LockingTest, injected_lock_failures_hit_the_next_writes) {
    // The next two writes fail with 3186. The loop retries until one lands, so it takes three
    // attempts, and N ends at 1 because the failed attempts wrote nothing.
    testing::FailNextWritesWithLock(2);
    int attempts = 0;
    for (;;) {
        ++attempts;
        try {
            m_db.Execute("UPDATE Notes SET N = N + 1");
            break;
        } catch (const EngineError& error) {
            // ASSERT stops the test on any other error number instead of retrying it.
            ASSERT_EQ(error.Number(), 3186);
        }
    }
    EXPECT_EQ(attempts, 3);
    EXPECT_EQ(m_db.OpenRecordset("SELECT N FROM Notes").Value("N"), vb::Variant(std::int32_t{1}));
}

TEST_F(LockingTest, transactions_commit_whole_roll_back_whole_and_nest) {
    {
        Transaction t(m_db);
        m_db.Execute("UPDATE Notes SET N = 5");
        t.Commit();
    }
    {
        Transaction outer(m_db);
        Recordset rs = m_db.OpenRecordset("SELECT * FROM Notes");
        rs.Edit();
        rs.Fields("N") = std::int32_t{6};
        rs.Update();  // runs inside the transaction
        // Adding a table inside the open transaction is rolled back along with it.
        m_db.AppendTableDef({"Scratch", {{"A", DataType::Long}}});  // nests as a savepoint
        Transaction inner(m_db);
        m_db.Execute("DELETE * FROM Notes");
        // Committing the inner transaction only folds it into the outer one. The outer one never
        // commits, so when its scope ends everything is undone: N is back to 5, Scratch is gone
        // (3265), and Notes keeps its row.
        inner.Commit();
    }  // rolled back: nothing of the block stays
    EXPECT_EQ(m_db.OpenRecordset("SELECT N FROM Notes").Value("N"), vb::Variant(std::int32_t{5}));
    EXPECT_EQ(ErrorOf([&] { m_db.GetTableDef("Scratch"); }), 3265);
    EXPECT_EQ(m_db.TableNames(), (std::vector<std::string>{"Notes"}));
}

// Inside a transaction the counter of an autoincrement field moves in memory; what the
// transaction keeps is stored when it commits, and a rollback gives its numbers back.
TEST_F(LockingTest, numbers_taken_in_a_transaction_are_stored_with_it) {
    m_db.AppendTableDef({"Rows", {{"RowNumber", DataType::Long, 0, true}, {"Memo", DataType::Text, 20}}});
    const auto add = [&](const char* memo) {
        Recordset rs = m_db.OpenRecordset("SELECT * FROM Rows");
        rs.AddNew();
        const vb::Variant number = rs.Value("RowNumber");
        rs.Fields("Memo") = memo;
        rs.Update();
        return number;
    };
    {
        // This transaction ends without Commit, so the two numbers it took are given back and the
        // next add gets 1.
        Transaction dropped(m_db);
        add("dropped");
        add("dropped");
    }
    EXPECT_EQ(add("first"), vb::Variant(std::int32_t{1}));
    {
        Transaction outer(m_db);
        EXPECT_EQ(add("second"), vb::Variant(std::int32_t{2}));
        {
            Transaction inner(m_db);
            // The inner transaction is rolled back, so 3 is given back and "third" takes 3 again.
            // The next inner transaction commits its 4 into the outer one.
            EXPECT_EQ(add("dropped"), vb::Variant(std::int32_t{3}));
        }
        EXPECT_EQ(add("third"), vb::Variant(std::int32_t{3}));
        {
            Transaction inner(m_db);
            EXPECT_EQ(add("fourth"), vb::Variant(std::int32_t{4}));
            inner.Commit();
        }
        // The SQL insert draws 5 from the same counter in memory, so the next recordset row gets
        // 6.
        m_db.Execute("INSERT INTO Rows (Memo) VALUES ('by sql')");
        EXPECT_EQ(add("sixth"), vb::Variant(std::int32_t{6}));
        outer.Commit();
    }
    // After the outer commit, a fresh session sees the stored counter and offers 7 next.
    Database other = OpenAgain();
    Recordset rs = other.OpenRecordset("SELECT * FROM Rows");
    rs.AddNew();
    EXPECT_EQ(rs.Value("RowNumber"), vb::Variant(std::int32_t{7}));
    EXPECT_EQ(m_db.OpenRecordset("SELECT RowNumber FROM Rows WHERE Memo = 'by sql'").Value("RowNumber"),
              vb::Variant(std::int32_t{5}));
    EXPECT_TRUE(m_db.OpenRecordset("SELECT * FROM Rows WHERE Memo = 'dropped'").Eof());
}

TEST_F(LockingTest, two_processes_writing_at_once_lose_nothing) {
    m_db.AppendTableDef({"Rows", {{"RowID", DataType::Long, 0, true}, {"Writer", DataType::Long}},
                         {{"PrimaryKey", "RowID", true}}});
    m_db.Close();
    // Each writer adds 300 rows one at a time and then 300 more in transactions of 5. The expected
    // totals are built from these two numbers.
    constexpr int kRowsPerWriter = 300;
    constexpr int kRowsPerTransaction = 5;
    // Retries the step only while it fails with 3186. Any other error is rethrown and ends the
    // child with a failure.
    const auto retryOnLock = [](const std::function<void()>& step) {
        for (;;) {
            try {
                return step();
            } catch (const EngineError& error) {
                if (error.Number() != 3186) throw;
            }
        }
    };
    const auto writeRows = [&](std::int32_t writer) {
        return [&, writer](support::ChildProcess&) {
            // Each child process opens its own session on the shared file.
            Database db = m_ws.OpenDatabase(DbPath());
            for (int i = 0; i < kRowsPerWriter; ++i) {
                Recordset rs = db.OpenRecordset("SELECT * FROM Rows");
                retryOnLock([&] { rs.AddNew(); });
                rs.Fields("Writer") = writer;
                retryOnLock([&] { rs.Update(); });
                retryOnLock([&] { db.Execute("UPDATE Notes SET N = N + 1"); });
            }
            // Then rows in transactions, whose numbers are counted in memory.
            for (int i = 0; i < kRowsPerWriter; i += kRowsPerTransaction) {
                std::optional<Transaction> transaction;
                // Only the start of the transaction is retried. The writes inside it are not
                // wrapped.
                retryOnLock([&] { transaction.emplace(db); });
                Recordset rs = db.OpenRecordset("SELECT * FROM Rows");
                for (int row = 0; row < kRowsPerTransaction; ++row) {
                    rs.AddNew();
                    rs.Fields("Writer") = writer;
                    rs.Update();
                }
                transaction->Commit();
            }
            return 0;
        };
    };
    // Both children start before either one is waited on, so their writes overlap.
    support::ChildProcess first(writeRows(1));
    support::ChildProcess second(writeRows(2));
    EXPECT_EQ(first.Wait(), 0);
    EXPECT_EQ(second.Wait(), 0);
    m_db = OpenAgain();
    const Recordset counts = m_db.OpenRecordset(
        "SELECT COUNT(*) AS Total, COUNT(DISTINCT RowID) AS Keys, MAX(RowID) AS Top FROM Rows", RecordsetType::Snapshot);
    // 2 writers × 2 phases × 300 rows = 1200 rows. Keys equal to Total means no RowID was given
    // twice, and Top equal to Total means the numbers run from 1 to 1200 with no gap. N = 2 × 300
    // counts each first-phase increment.
    EXPECT_EQ(counts.Value("Total"), vb::Variant(std::int32_t{4 * kRowsPerWriter}));
    EXPECT_EQ(counts.Value("Keys"), vb::Variant(std::int32_t{4 * kRowsPerWriter}));
    EXPECT_EQ(counts.Value("Top"), vb::Variant(std::int32_t{4 * kRowsPerWriter}));
    EXPECT_EQ(m_db.OpenRecordset("SELECT N FROM Notes").Value("N"), vb::Variant(std::int32_t{2 * kRowsPerWriter}));
}

}  // namespace
}  // namespace dao::test
