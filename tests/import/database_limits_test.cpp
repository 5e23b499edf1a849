// Imports that meet the limits of the database: keys at the top of the Long range (stored by
// another program), a disk that fills up midway, and another user's lock that outlasts the
// retries. Each stops with one message, or skips one record, that says exactly what was stored.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "database/connection.h"
#include "import/csv_import.h"
#include "import/iif_import.h"
#include "import_fixture.h"
#include "platform/dao/dao.h"
#include "support/plain_sqlite.h"

namespace importer {
namespace {

using importtest::Text;

constexpr const char* kRowsKept = "\r\n\r\nThe rows imported before that line have been kept.";

class DatabaseLimitsTest : public importtest::ImportTest {
protected:
    // The keys the table holds, in order.
    std::vector<std::string> Keys(const std::string& table, const std::string& keyColumn) {
        std::vector<std::string> keys;
        for (const auto& row : Rows("SELECT " + keyColumn + " FROM " + table + " ORDER BY " + keyColumn))
            keys.push_back(Text(row, keyColumn));
        return keys;
    }
};

// A kind of record whose table already holds a key just below the top of the range.
struct TopKeyCase {
    const char* name;
    const char* table;
    const char* keyColumn;
    const char* bytes;  // a Peachtree list of four records, on lines 2 to 5
};

class TopKeyImportTest : public DatabaseLimitsTest, public ::testing::WithParamInterface<TopKeyCase> {};

// The records take the two keys left, then the import stops at the third with one message.
TEST_P(TopKeyImportTest, takes_the_keys_left_then_stops_once) {
    const TopKeyCase& c = GetParam();
    support::PlainSqlite(folder.File("Lumetra.mdb"))
        .Execute(std::string("INSERT INTO ") + c.table + " (" + c.keyColumn + ") VALUES (2147483645)");
    const std::string path = UseBytes("list.csv", c.bytes);
    script.Expect({.prompt = "The import of " + path +
                             " stopped at line 4: the database cannot store the records (Error 3349: The table '" +
                             c.table + "' has no key left for a new row: its '" + c.keyColumn +
                             "' has reached 2147483647, the largest number the field holds.); 2 records of this "
                             "file had been stored." + kRowsKept,
                   .title = "Lumetra Import"});
    EXPECT_EQ(ImportCSV(labels, dialog), 2);
    EXPECT_TRUE(gbAbort);
    EXPECT_EQ(Keys(c.table, c.keyColumn), (std::vector<std::string>{"2147483645", "2147483646", "2147483647"}));
}

INSTANTIATE_TEST_SUITE_P(
    Records, TopKeyImportTest,
    ::testing::Values(TopKeyCase{"customers", "Customers", "InternalCustID",
                                 "Customer ID,Customer Name\r\nA,Acme\r\nB,Beta\r\nC,Gamma\r\nD,Delta\r\n"},
                      TopKeyCase{"products", "Products", "ProductID",
                                 "Item ID,Item Description\r\nT1,Toner\r\nT2,Drum\r\nT3,Fuser\r\nT4,Belt\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The name of the customer on a line of the file (built by appending, which g++'s Release
// optimiser reads without a false alarm).
std::string CustomerOfLine(int line) {
    std::string name = "Customer of line ";
    name += std::to_string(line);
    return name;
}

// The disk fills up while records wait for their batch: the message names the first line whose
// record was not stored, every record before it is stored, none after it, and the count is theirs.
TEST_F(DatabaseLimitsTest, a_full_disk_stops_at_the_first_line_not_stored) {
    constexpr int kRecords = 3000;
    std::string bytes = "Customer ID,Customer Name,Ship to City 1\r\n";
    for (int line = 2; line < kRecords + 2; ++line) {
        bytes += 'C';
        bytes += std::to_string(line);
        bytes += ',';
        bytes += CustomerOfLine(line);
        bytes += ",Springfield\r\n";
    }
    const std::string path = UseBytes("customers.csv", bytes);
    script.Expect({.prompt = "The import of " + path + " stopped at line ", .match = ui::PromptMatch::Prefix});
    database::OpenMainDB();
    dao::testing::FillDiskAfter(40);

    const long imported = ImportCSV(labels, dialog);

    ASSERT_EQ(script.Shown().size(), 1u);
    const std::string& prompt = script.Shown().front().prompt;
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(prompt, parts,
                                 std::regex(".* stopped at line ([0-9]+): the database cannot store the records "
                                            "\\(Error 3000: .*disk is full.*\\); ([0-9]+) records of this file "
                                            "had been stored\\.\r\n\r\nThe rows imported before that line have "
                                            "been kept\\.")))
        << prompt;
    const int stopLine = std::stoi(parts[1]);
    const long stored = std::stol(parts[2]);
    EXPECT_GT(stopLine, 2);
    EXPECT_LT(stopLine, kRecords + 2);
    EXPECT_EQ(stored, imported);
    std::set<std::string> expected;
    for (int line = 2; line < stopLine; ++line) expected.insert(CustomerOfLine(line));
    std::set<std::string> names;
    for (const auto& row : Rows("SELECT Name FROM Customers")) names.insert(Text(row, "Name"));
    EXPECT_EQ(names, expected);
    EXPECT_EQ(static_cast<long>(names.size()), stored);
    EXPECT_EQ(Rows("SELECT AddressID FROM Addresses").size(), names.size());
}

// A record whose write meets another user's lock past the retries is skipped, and its message
// names its line and its name or item code; the records after it are stored.
struct LockedRecordCase {
    const char* name;
    const char* bytes;
    int yieldOfFirstRecord;  // the yield after its line is read
    const char* named;       // how the message names the record
    bool iif;
};

class LockedRecordTest : public DatabaseLimitsTest, public ::testing::WithParamInterface<LockedRecordCase> {};

TEST_P(LockedRecordTest, is_named_in_its_message) {
    const LockedRecordCase& c = GetParam();
    UseBytes(c.iif ? "list.iif" : "list.csv", c.bytes);
    // Every attempt at the first record meets the lock: the background writer's, then the import
    // thread's and its 200 retries.
    importtest::OnYield(script, c.yieldOfFirstRecord, [] { dao::testing::FailNextWritesWithLock(202); });
    script.Expect({"Error 3186: Could not update; currently locked by another session on this machine.\r\n\r\n"
                   "The record of line 2 (" +
                   std::string(c.named) + ") was not imported."});
    EXPECT_EQ(c.iif ? ImportIIF(labels) : ImportCSV(labels, dialog), 1);
    EXPECT_FALSE(gbAbort);
}

INSTANTIATE_TEST_SUITE_P(
    Records, LockedRecordTest,
    ::testing::Values(LockedRecordCase{"customer", "!CUST\tNAME\r\nCUST\tLocked Out\r\nCUST\tNext One\r\n", 2,
                                       "Locked Out", true},
                      LockedRecordCase{"product", "Item ID,Item Description\r\nTN-1,Toner\r\nTN-2,Drum\r\n", 1,
                                       "TN-1", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace importer
