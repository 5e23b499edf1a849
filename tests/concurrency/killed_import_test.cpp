// An import killed in the middle (SIGKILL: no handler runs, nothing is closed or rolled back by
// the program) leaves a database file that passes the integrity check, and every record it stored
// is whole: a customer's row, its ship-to address and its contact are all there, or none of them.
// Each case kills several imports, each at another moment, so that kills fall at different points
// of a record. What is checked holds whenever the kill comes: an import that has already ended
// (on a slow or busy machine the kill may come late) leaves the same sound file. Every kill comes
// after the child's sign, which it gives once a record is committed (the import writes its batches
// on a thread of their own, so the child looks at the file through a connection of its own).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "concurrency_fixture.h"
#include "platform/dao/dao.h"

namespace concurrencytest {
namespace {

using importfixtures::ChildProcess;
using importfixtures::FileFormat;
using importfixtures::RecordKind;

constexpr long kRows = 3000;
constexpr int kKills = 16;  // imports killed per case
// The k-th import says it is under way at yield kFirstSign + k * kSignStep, or at the first yield
// after it that finds a record committed, and is killed firstDelay + k * kDelayStep later: kills
// fall after more or fewer records, and at different points of a record.
constexpr int kFirstSign = 20;
constexpr int kSignStep = 25;
constexpr std::chrono::microseconds kDelayStep{700};

struct KillCase {
    const char* name;
    RecordKind kind;
    FileFormat format;
    std::chrono::microseconds firstDelay;  // from the child's sign to the first kill
};

class KilledImportTest : public ConcurrencyTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KilledImportTest, leaves_a_sound_file_and_whole_records) {
    const KillCase& kill = GetParam();
    CreateDatabase();
    KeepCopyOfDatabase();
    const std::string file = WriteFile({kill.format, kill.kind, kRows, 1});

    long mostStored = 0;
    for (int k = 0; k < kKills; ++k) {
        const int signAt = kFirstSign + k * kSignStep;
        const std::chrono::microseconds delay = kill.firstDelay + k * kDelayStep;
        SCOPED_TRACE("killed " + std::to_string(delay.count()) + " us after yield " + std::to_string(signAt));
        RestoreCopyOfDatabase();
        const std::string table = kill.kind == RecordKind::Customers ? "Customers" : "Products";
        const auto sign = [signAt, table, path = DatabasePath(), sent = false](ChildProcess& self,
                                                                                 int yieldCount) mutable {
            if (sent || yieldCount < signAt) return;
            const dao::Database db = dao::Workspace().OpenDatabase(path);
            if (db.OpenRecordset("SELECT 1 FROM " + table + " LIMIT 1", dao::RecordsetType::Snapshot).Eof()) return;
            self.Send("started");
            sent = true;
        };
        const auto child = ImportInChild(file, kill.kind, sign);
        std::string line;
        ASSERT_TRUE(child->ReadLine(line)) << "the import ended before it got going:\n" << child->Wait().report;
        ASSERT_EQ(line, "started");
        std::this_thread::sleep_for(delay);
        child->Kill(SIGKILL);
        const auto outcome = child->Wait();
        EXPECT_TRUE(outcome.signal == SIGKILL || outcome.exitCode == 0) << outcome.report;

        EXPECT_EQ(IntegrityCheck(), "ok");
        const long stored =
            kill.kind == RecordKind::Customers ? ExpectWholeCustomers(1, kRows) : ExpectWholeProducts(1, kRows);
        mostStored = std::max(mostStored, stored);
    }
    EXPECT_GT(mostStored, 0) << "no killed import had stored a record: nothing was checked";
}

INSTANTIATE_TEST_SUITE_P(
    Moments, KilledImportTest,
    ::testing::Values(KillCase{"customers_iif", RecordKind::Customers, FileFormat::Iif, std::chrono::microseconds{0}},
                      KillCase{"customers_peachtree", RecordKind::Customers, FileFormat::Peachtree,
                               std::chrono::microseconds{400}},
                      KillCase{"customers_mapped", RecordKind::Customers, FileFormat::Mapped,
                               std::chrono::microseconds{900}},
                      KillCase{"products_iif", RecordKind::Products, FileFormat::Iif, std::chrono::microseconds{200}}),
    [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace concurrencytest
