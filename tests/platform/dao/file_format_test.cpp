// A database made by the layer reads well in the standard sqlite3 tool.
#include <cstdio>
#include <limits>

#include "platform/dao/dao_fixture.h"

namespace dao::test {
namespace {

using FileFormatTest = DaoTest;

// Runs a shell command through popen and returns everything it printed to standard output, read in
// pieces of up to 255 characters by fgets. If the pipe cannot be opened it returns an empty
// string, so a failed tool run shows up as a mismatched expectation. The command's exit status is
// not checked.
std::string RunTool(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    pclose(pipe);
    return output;
}

TEST_F(FileFormatTest, the_sqlite3_tool_reads_plain_values) {
    // The test is skipped, not failed, when no sqlite3 command-line tool can be found on the path.
    if (std::system("command -v sqlite3 > /dev/null 2>&1") != 0) GTEST_SKIP() << "no sqlite3 tool";
    m_db.AppendTableDef(Customers());
    Recordset rs = m_db.OpenRecordset("SELECT * FROM Customers");
    rs.AddNew();
    rs.Fields("Name") = "Ünïcode & Co";
    // The scaled amount is in ten-thousandths: 12345000 / 10000 = 1234.5, which is what the tool
    // is expected to print.
    rs.Fields("Balance") = vb::Currency::FromScaled(12345000);
    rs.Fields("Since") = vb::Date::FromParts(2024, 3, 7, 14, 5, 9);
    rs.Update();
    rs.AddNew();
    rs.Fields("Name") = "Second";
    rs.Fields("Active") = true;
    rs.Fields("Balance") = 0.1;
    rs.Update();
    // The layer's session is closed before the external tool opens the same file.
    m_db.Close();
    // Active left unset reads 0 and True reads -1. The second row's unset Since prints as an empty
    // column (NULL). The double 0.1 prints as 0.1.
    EXPECT_EQ(RunTool("sqlite3 -readonly '" + DbPath() +
                      "' \"SELECT CustID, Name, Active, Balance, Since FROM Customers ORDER BY CustID\""),
              "1|Ünïcode & Co|0|1234.5|2024-03-07 14:05:09\n"
              "2|Second|-1|0.1|\n");
    // The layer names each index as table, dot, index name, so this LIKE pattern matches exactly
    // the two indexes of Customers.
    EXPECT_EQ(RunTool("sqlite3 -readonly '" + DbPath() + "' \"SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'Customers.%'\""),
              "Customers.PrimaryKey\nCustomers.NameIndex\n");
}

// The ends of the money range are stored and printed exactly.
TEST_F(FileFormatTest, the_sqlite3_tool_prints_the_ends_of_the_money_range_exactly) {
    if (std::system("command -v sqlite3 > /dev/null 2>&1") != 0) GTEST_SKIP() << "no sqlite3 tool";
    m_db.AppendTableDef(Customers());
    // Scaled 999999999999999 is 99999999999.9999, the end of the range the layer writes, so it and
    // its negative are the two ends. Scaled 1 is 0.0001, the smallest step.
    for (const std::int64_t scaled : {std::int64_t{999999999999999}, std::int64_t{-999999999999999},
                                      std::int64_t{999999999999998}, std::int64_t{1}}) {
        m_db.Execute("INSERT INTO Customers (Name, Balance) VALUES ('Row', ?)", {vb::Currency::FromScaled(scaled)});
    }
    m_db.Close();
    EXPECT_EQ(RunTool("sqlite3 -readonly '" + DbPath() + "' \"SELECT Balance FROM Customers ORDER BY CustID\""),
              "99999999999.9999\n-99999999999.9999\n99999999999.9998\n0.0001\n");
}

// A file may hold amounts beyond the Currency range that the layer never writes (left by an older
// file's SQL or another tool): they read as the nearest end of that range, so the row can still
// be loaded and mended, and reading them never raises.
TEST_F(FileFormatTest, amounts_beyond_the_currency_range_in_a_file_stay_readable) {
    if (std::system("command -v sqlite3 > /dev/null 2>&1") != 0) GTEST_SKIP() << "no sqlite3 tool";
    m_db.AppendTableDef(Customers());
    m_db.Execute("INSERT INTO Customers (Name) VALUES ('Largest'), ('Smallest'), ('Huge'), ('Edge')");
    m_db.Close();
    // This run leaves out -readonly and turns off check constraints, so the sqlite3 tool itself
    // writes amounts the layer would refuse.
    RunTool("sqlite3 '" + DbPath() +
            "' \"PRAGMA ignore_check_constraints = 1; UPDATE Customers SET Balance = CASE Name "
            "WHEN 'Largest' THEN 922337203685478.0 WHEN 'Smallest' THEN -922337203685478.0 "
            "WHEN 'Huge' THEN 9e999 ELSE 922337203685477.5 END\"");
    // The file is reopened so the layer reads the values the tool wrote.
    m_db = OpenAgain();
    // Scaled by 10000, 922337203685478.0 passes the int64 maximum and so reads as that maximum.
    // Its negative reads as the minimum. 9e999 overflows a double and reads as the maximum.
    // 922337203685477.5 gives 9223372036854775000, which fits and is kept.
    const vb::Currency largest = vb::Currency::FromScaled(std::numeric_limits<std::int64_t>::max());
    const std::pair<const char*, vb::Currency> expected[] = {
        {"Largest", largest},
        {"Smallest", vb::Currency::FromScaled(std::numeric_limits<std::int64_t>::min())},
        {"Huge", largest},
        {"Edge", vb::Currency::FromScaled(9223372036854775000)}};
    for (const auto& [name, balance] : expected) {
        Recordset rs = m_db.OpenRecordset("SELECT * FROM Customers WHERE Name = ?", RecordsetType::Dynaset, {name});
        EXPECT_EQ(rs.Value("Balance"), vb::Variant(balance)) << name;
        // Each clamped row is then edited to 1.2345, which shows that the clamped value does not
        // block an Update.
        rs.Edit();
        rs.Fields("Balance") = vb::Currency::FromScaled(12345);
        rs.Update();
        EXPECT_EQ(m_db.OpenRecordset("SELECT Balance FROM Customers WHERE Name = ?", RecordsetType::Snapshot, {name})
                      .Value("Balance"),
                  vb::Variant(vb::Currency::FromScaled(12345)))
            << name;
    }
}

}  // namespace
}  // namespace dao::test
