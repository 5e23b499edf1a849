// Another user's write holds the database (BEGIN IMMEDIATE on a connection of its own, in another
// process), taken before the import starts or in its middle, until the import has been seen
// waiting for it (two yields in a row without a new record: retries): the import then completes
// without a message box and without losing or splitting a record. And the
// other way round: while the import shows a message box, the database stays open to other users.
#include <gtest/gtest.h>

#include <optional>

#include "concurrency_fixture.h"
#include "platform/dao/dao.h"
#include "platform/vb/error.h"
#include "program/error_handler.h"

namespace concurrencytest {
namespace {

using importfixtures::ChildProcess;
using importfixtures::FileFormat;
using importfixtures::RecordKind;

constexpr long kRows = 500;

struct LockCase {
    const char* name;
    RecordKind kind;
    FileFormat format;
    int lockAtYield;  // the lock is taken when the import yields for this time; 0: before it starts
};

class LockedDatabaseTest : public ConcurrencyTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockedDatabaseTest, import_waits_for_the_other_writer_then_completes) {
    const LockCase& lock = GetParam();
    CreateDatabase();
    const std::string file = WriteFile({lock.format, lock.kind, kRows, 1});

    const std::string path = DatabasePath();
    ChildProcess otherWriter([&](ChildProcess& self) {
        std::string go;
        if (!self.Listen(go)) return 1;
        const dao::Database db = dao::Workspace().OpenDatabase(path);
        // The import may be writing a batch in the background: the lock is taken once it is free.
        std::optional<dao::Transaction> writing;
        for (int attempt = 1; !writing; ++attempt) {
            try {
                writing.emplace(db);
            } catch (const vb::Error& e) {
                if (e.Number() != vb::kErrRecordLocked || attempt == program::kMaxLockRetries) throw;
            }
        }
        db.Execute("UPDATE Customers SET Name = Name WHERE InternalCustID < 0");
        self.Send("locked");
        if (!self.Listen(go)) return 2;  // held until the import has been seen waiting
        writing->Commit();
        return 0;
    });
    bool locked = false;
    bool released = false;
    int recordsSinceLock = 0;
    int yieldsSinceRecord = 0;
    const auto takeLock = [&] {
        otherWriter.Tell("lock");
        std::string line;
        ASSERT_TRUE(otherWriter.ReadLine(line));
        ASSERT_EQ(line, "locked");
        locked = true;
    };
    if (lock.lockAtYield == 0) takeLock();
    importfixtures::HeadlessImport import{.appFolder = folder.Path(), .file = file, .kind = lock.kind};
    import.onRecord = [&] {
        ++recordsSinceLock;
        yieldsSinceRecord = 0;
    };
    import.onYield = [&](int yieldCount) {
        if (yieldCount == lock.lockAtYield) {
            takeLock();
            recordsSinceLock = yieldsSinceRecord = 0;
        } else if (locked && !released && recordsSinceLock > 0 && ++yieldsSinceRecord >= 2) {
            otherWriter.Tell("release");  // the import retries: it waits for the other writer
            released = true;
        }
    };

    const importfixtures::HeadlessResult result = importfixtures::RunHeadlessImport(import);

    EXPECT_TRUE(released) << "the import was never seen waiting for the other writer";
    EXPECT_EQ(otherWriter.Wait().exitCode, 0) << otherWriter.Wait().report;
    EXPECT_TRUE(result.boxes.empty()) << result.boxes.size() << " message boxes, the first: " << result.boxes.front().prompt;
    EXPECT_FALSE(result.cancelled);
    const long stored = lock.kind == RecordKind::Customers ? ExpectWholeCustomers(1, kRows) : ExpectWholeProducts(1, kRows);
    EXPECT_EQ(stored, kRows);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LockedDatabaseTest,
    ::testing::Values(LockCase{"customers_iif_before_start", RecordKind::Customers, FileFormat::Iif, 0},
                      LockCase{"customers_mapped_midway", RecordKind::Customers, FileFormat::Mapped, 200},
                      LockCase{"products_peachtree_before_start", RecordKind::Products, FileFormat::Peachtree, 0},
                      LockCase{"products_iif_midway", RecordKind::Products, FileFormat::Iif, 200}),
    [](const ::testing::TestParamInfo<LockCase>& info) { return std::string(info.param.name); });

// A Peachtree customer list; the database refuses the second customer's ship-to
// address (a trigger stands in for a failure of the database, such as a full disk).
constexpr const char* kCustomerList =
    "Customer ID,Customer Name,Ship to City 1\r\n"
    "C1,Acme Imaging,Springfield\r\n"
    "C2,Beta Printing,Nowhere\r\n"
    "C3,Gamma Legal,Austin\r\n";
constexpr const char* kRefuseNowhere =
    "CREATE TRIGGER RefuseNowhere BEFORE INSERT ON Addresses WHEN NEW.City = 'Nowhere' "
    "BEGIN SELECT RAISE(ABORT, 'refused'); END;";

TEST_F(ConcurrencyTest, no_message_box_keeps_other_users_waiting) {
    CreateDatabase();
    ASSERT_EQ(RunSqlite(kRefuseNowhere), "");
    const std::string file = folder.WriteFile("customers.csv", kCustomerList);
    std::vector<bool> othersCouldWrite;  // one entry per box shown
    importfixtures::HeadlessImport import{.appFolder = folder.Path(), .file = file, .kind = RecordKind::Customers};
    import.onBox = [&](const ui::ShownBox&) {
        const dao::Database other = dao::Workspace().OpenDatabase(DatabasePath());
        try {
            dao::Transaction writing(other);
            othersCouldWrite.push_back(true);
        } catch (const dao::EngineError&) {
            othersCouldWrite.push_back(false);
        }
    };

    const importfixtures::HeadlessResult result = importfixtures::RunHeadlessImport(import);

    ASSERT_EQ(result.boxes.size(), 1u);
    EXPECT_TRUE(result.boxes[0].prompt.starts_with("Error ")) << result.boxes[0].prompt;
    EXPECT_EQ(othersCouldWrite, std::vector<bool>{true});
    EXPECT_EQ(Rows("SELECT Name FROM Customers").size(), 3u);
    EXPECT_EQ(Rows("SELECT City FROM Addresses").size(), 2u);
}

}  // namespace
}  // namespace concurrencytest
