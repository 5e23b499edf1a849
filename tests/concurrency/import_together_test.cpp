// Two users import two different files into one database at the same moment: both imports
// complete without a message box, every row of both files is there once, whole, under a key of
// its own, and each category name once.
#include <gtest/gtest.h>

#include "concurrency_fixture.h"

namespace concurrencytest {
namespace {

using importfixtures::FileFormat;
using importfixtures::FileSpec;
using importfixtures::RecordKind;

// The second file starts at generator number 1 + kRowsPerFile. With 2000 rows, the files hold
// records 1 to 2000 and 2001 to 4000, which never overlap.
constexpr long kRowsPerFile = 2000;

// name becomes the test name suffix through the instantiation's lambda, so it must be unique and
// made of letters, digits and underscores.
struct TwoFiles {
    const char* name;
    RecordKind kind;
    FileFormat first;
    FileFormat second;
};

class ImportTogetherTest : public ConcurrencyTest, public ::testing::WithParamInterface<TwoFiles> {};

TEST_P(ImportTogetherTest, both_files_land_whole_and_once) {
    const TwoFiles& files = GetParam();
    CreateDatabase();
    const FileSpec first{files.first, files.kind, kRowsPerFile, 1};
    const FileSpec second{files.second, files.kind, kRowsPerFile, 1 + kRowsPerFile};
    const std::string firstFile = WriteFile(first);
    const std::string secondFile = WriteFile(second);

    // Both children are started before either is waited on, so the two imports run at the same
    // time.
    const auto one = ImportInChild(firstFile, files.kind);
    const auto other = ImportInChild(secondFile, files.kind);
    // Each outcome's report is printed with its failure, showing which boxes that child sent.
    const importfixtures::ChildOutcome& oneEnd = one->Wait();
    const importfixtures::ChildOutcome& otherEnd = other->Wait();

    EXPECT_EQ(oneEnd.exitCode, kImportClean) << "first import:\n" << oneEnd.report;
    EXPECT_EQ(otherEnd.exitCode, kImportClean) << "second import:\n" << otherEnd.report;
    // Checks generator records 1 to 2 * kRowsPerFile, covering both files. Exactly 4000 rows must
    // be stored: rows lost or stored twice change the count.
    const long stored = files.kind == RecordKind::Customers ? ExpectWholeCustomers(1, 2 * kRowsPerFile)
                                                            : ExpectWholeProducts(1, 2 * kRowsPerFile);
    EXPECT_EQ(stored, 2 * kRowsPerFile);
    ExpectCategoriesOnce();
}

// Each case pairs two formats, or one format twice, of the same record kind.
INSTANTIATE_TEST_SUITE_P(
    Files, ImportTogetherTest,
    ::testing::Values(TwoFiles{"customers_iif_and_mapped", RecordKind::Customers, FileFormat::Iif, FileFormat::Mapped},
                      TwoFiles{"customers_peachtree_twice", RecordKind::Customers, FileFormat::Peachtree,
                               FileFormat::Peachtree},
                      TwoFiles{"products_iif_and_peachtree", RecordKind::Products, FileFormat::Iif,
                               FileFormat::Peachtree},
                      TwoFiles{"products_mapped_twice", RecordKind::Products, FileFormat::Mapped, FileFormat::Mapped}),
    [](const ::testing::TestParamInfo<TwoFiles>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace concurrencytest
