// A database made by the layer reads well in the standard sqlite3 tool.
#include <cstdio>

#include "platform/dao/dao_fixture.h"

namespace dao::test {
namespace {

using FileFormatTest = DaoTest;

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
    if (std::system("command -v sqlite3 > /dev/null 2>&1") != 0) GTEST_SKIP() << "no sqlite3 tool";
    m_db.AppendTableDef(Customers());
    Recordset rs = m_db.OpenRecordset("SELECT * FROM Customers");
    rs.AddNew();
    rs.Fields("Name") = "Ünïcode & Co";
    rs.Fields("Balance") = vb::Currency::FromScaled(12345000);
    rs.Fields("Since") = vb::Date::FromParts(2024, 3, 7, 14, 5, 9);
    rs.Update();
    rs.AddNew();
    rs.Fields("Name") = "Second";
    rs.Fields("Active") = true;
    rs.Fields("Balance") = 0.1;
    rs.Update();
    m_db.Close();
    EXPECT_EQ(RunTool("sqlite3 -readonly '" + DbPath() +
                      "' \"SELECT CustID, Name, Active, Balance, Since FROM Customers ORDER BY CustID\""),
              "1|Ünïcode & Co|0|1234.5|2024-03-07 14:05:09\n"
              "2|Second|-1|0.1|\n");
    EXPECT_EQ(RunTool("sqlite3 -readonly '" + DbPath() + "' \"SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'Customers.%'\""),
              "Customers.PrimaryKey\nCustomers.NameIndex\n");
}

}  // namespace
}  // namespace dao::test
