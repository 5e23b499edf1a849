// Files as other programs really write them, through the engines: mixed line ends, UTF-8 whose
// first accented character comes late, quoted cells holding line breaks, item groups, Peachtree
// rows with more cells than their header, and a database that refuses every write.
#include <gtest/gtest.h>

#include "database/connection.h"
#include "import/csv_import.h"
#include "import/delimited_import.h"
#include "import/iif_import.h"
#include "import/import_file.h"
#include "import_fixture.h"

namespace importer {
namespace {

using importtest::Text;

// Fixture for the files below: Names lists the stored customers in the order they were inserted,
// and Drop removes a table so the writers fail.
class RealFilesTest : public importtest::ImportTest {
protected:
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& row : Rows("SELECT Name FROM Customers ORDER BY InternalCustID"))
            names.push_back(Text(row, "Name"));
        return names;
    }
    // Drop leaves the connection closed, as CreateDatabase does, so each engine opens it itself.
    void Drop(const std::string& table) {
        database::OpenMainDB();
        program::gDB.Execute("DROP TABLE " + table);
        database::CloseMainDB();
    }
};

struct LineEndFile {
    const char* name;
    const char* bytes;
};

class MixedLineEndsTest : public RealFilesTest, public ::testing::WithParamInterface<LineEndFile> {};

// The header names the columns, and the three data lines become three customers whatever line ends
// separate them.
TEST_P(MixedLineEndsTest, every_line_is_a_record) {
    UseBytes("customers.csv", GetParam().bytes);
    EXPECT_EQ(ImportCSV(labels, dialog), 3);
    EXPECT_FALSE(gbAbort);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Acme", "Beta", "Gamma"}));
}

// A stray CR among LF ends, an LF file that ends in CRLF, and a CR-only file whose last line has
// no end.
INSTANTIATE_TEST_SUITE_P(
    Files, MixedLineEndsTest,
    ::testing::Values(LineEndFile{"lf_with_a_stray_cr", "Customer ID,Customer Name\nA,Acme\rB,Beta\nC,Gamma\n"},
                      LineEndFile{"lf_then_crlf_at_the_end", "Customer ID,Customer Name\nA,Acme\nB,Beta\nC,Gamma\r\n"},
                      LineEndFile{"cr_only", "Customer ID,Customer Name\rA,Acme\rB,Beta\rC,Gamma"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RealFilesTest, a_utf8_file_whose_first_accent_comes_late_is_stored_as_utf8) {
    std::string bytes = "Customer ID,Customer Name\r\n";
    // Lines are added until the text passes kEncodingProbeSize, so the accented line lies beyond
    // the first probe block. "C0,Plain Name\r\n" alone is 15 bytes.
    for (int i = 0; bytes.size() <= kEncodingProbeSize; ++i) {
        bytes += 'C';
        bytes += std::to_string(i);
        bytes += ",Plain Name\r\n";
    }
    bytes += "Z1,M\xC3\xBCller & S\xC3\xB6hne\r\n";
    UseBytes("late.csv", bytes);
    ImportCSV(labels, dialog);
    // The name comes back byte for byte; reading it as Windows-1252 would have doubled each
    // accented byte.
    EXPECT_EQ(Names().back(), "M\xC3\xBCller & S\xC3\xB6hne");
}

TEST_F(RealFilesTest, a_quoted_cell_with_line_breaks_is_one_cell_of_one_record) {
    // Each quoted cell keeps its breaks exactly as the file holds them, CRLF or LF, and its
    // doubled quotes become single quotes. The second record's empty middle cell leaves UserDef1
    // empty.
    UseBytes("people.txt", "Acme,\"12 Main St\r\nSuite 4\",Net 30\r\n\"Beta \"\"B\"\"\nPrinting\",,\"two\nlines\"\r\n");
    // Caption n sits at index n after the blank element 0, and gnFieldCount covers the three
    // columns.
    gasFieldLinks = {"", "Name", "User Defined 1", "Memo"};
    gnFieldCount = 3;
    EXPECT_EQ(ImportDelimited(MappedDataType::Customers, labels), 2);
    const auto rows = Rows("SELECT Name, UserDef1, Memo FROM Customers ORDER BY InternalCustID");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Text(rows[0], "UserDef1"), "12 Main St\r\nSuite 4");
    EXPECT_EQ(Text(rows[0], "Memo"), "Net 30");
    EXPECT_EQ(Text(rows[1], "Name"), "Beta \"B\"\nPrinting");
    EXPECT_EQ(Text(rows[1], "Memo"), "two\nlines");
}

// The first row has only an item code and the second only a description, and each gets the other
// filled from what it has.
TEST_F(RealFilesTest, a_mapped_product_without_a_description_takes_its_item_code) {
    UseBytes("items.csv", "TN-450,,49.95\r\n,Drum unit,10\r\n");
    gasFieldLinks = {"", "Item Code", "Description", "Price"};
    gnFieldCount = 3;
    EXPECT_EQ(ImportDelimited(MappedDataType::Products, labels), 2);
    const auto rows = Rows("SELECT ItemCode, Description FROM Products ORDER BY ProductID");
    ASSERT_EQ(rows.size(), 2u);
    importtest::ExpectColumns(rows[0], {{"ItemCode", "TN-450"}, {"Description", "TN-450"}});
    importtest::ExpectColumns(rows[1], {{"ItemCode", "Drum unit"}, {"Description", "Drum unit"}});
}

TEST_F(RealFilesTest, peachtree_rows_with_more_cells_than_the_header_are_skipped_and_listed_once) {
    const std::string path = UseBytes("items.csv",
                                      "Item ID,Item Description,Sales Price 1\r\n"
                                      "T1,Toner,1,500.00\r\n"  // an unquoted comma splits the price
                                      "T2,Drum,20\r\n"
                                      "T3,Fuser\r\n"  // fewer cells: normal
                                      "T4,Kit,1,250.00\r\n");
    script.Expect({.prompt = "2 lines of " + path + " were not imported: they hold more cells than the header "
                             "line names columns, so the values cannot be placed (an unquoted comma inside a "
                             "value, such as 1,500.00, splits it in two).\r\n\r\nLines 2, 5.",
                   .title = "Lumetra Import"});
    EXPECT_EQ(ImportCSV(labels, dialog), 2);
    EXPECT_FALSE(gbAbort);
    const auto rows = Rows("SELECT ItemCode FROM Products ORDER BY ProductID");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Text(rows[0], "ItemCode"), "T2");
    EXPECT_EQ(Text(rows[1], "ItemCode"), "T3");
}

// The lines between the GRP item and ENDGRP are members of the group, so they store nothing.
// TN-450 and DR-1 are stored once each, from their own lines, and together with the kit that makes
// three products.
TEST_F(RealFilesTest, the_member_lines_of_an_iif_item_group_are_no_products) {
    UseBytes("items.iif",
             "!INVITEM\tNAME\tINVITEMTYPE\tDESC\tPRICE\r\n"
             "!ENDGRP\r\n"
             "INVITEM\tTN-450\tINVENTORY\tToner\t49.95\r\n"
             "INVITEM\tStarter Kit\tGRP\tToner and drum\t79\r\n"
             "INVITEM\tTN-450\tINVENTORY\t\t\r\n"
             "INVITEM\tDR-1\tINVENTORY\t\t\r\n"
             "ENDGRP\r\n"
             "INVITEM\tDR-1\tINVENTORY\tDrum\t30\r\n");
    EXPECT_EQ(ImportIIF(labels), 3);
    const auto rows = Rows("SELECT ItemCode, T1Price FROM Products ORDER BY ProductID");
    ASSERT_EQ(rows.size(), 3u);
    importtest::ExpectColumns(rows[0], {{"ItemCode", "TN-450"}, {"T1Price", "49.95"}});
    importtest::ExpectColumns(rows[1], {{"ItemCode", "Starter Kit"}, {"T1Price", "79"}});
    importtest::ExpectColumns(rows[2], {{"ItemCode", "DR-1"}, {"T1Price", "30"}});
}

// The file holds only account and terms lines, which store nothing here: the count is 0 and the
// import is not treated as cancelled.
TEST_F(RealFilesTest, a_file_without_a_usable_line_stores_nothing) {
    UseBytes("accounts.iif", "!ACCNT\tNAME\tACCNTTYPE\r\nACCNT\tSales\tINC\r\n!TERMS\tNAME\r\nTERMS\tNet 30\r\n");
    EXPECT_EQ(ImportIIF(labels), 0);
    EXPECT_FALSE(gbAbort);
}

// A table the writers need is missing: the error recurs for every record, so the first one
// stops the file with one message, and what was stored before stays.
struct MissingTableCase {
    const char* name;
    const char* table;
    const char* bytes;
    const char* reason;  // the message after "stopped at line N: "
    std::size_t customersKept;  // (the customer's row stays when only its address fails)
};

class MissingTableTest : public RealFilesTest, public ::testing::WithParamInterface<MissingTableCase> {};

// One message follows the first failure, and gbAbort stays set as for a cancelled file.
TEST_P(MissingTableTest, stops_at_the_first_failure_and_says_how_many_were_stored) {
    const MissingTableCase& c = GetParam();
    Drop(c.table);
    const std::string path = UseBytes("list.csv", c.bytes);
    script.Expect({.prompt = "The import of " + path + " stopped at line " + c.reason +
                             "\r\n\r\nThe rows imported before that line have been kept.",
                   .title = "Lumetra Import"});
    ImportCSV(labels, dialog);
    EXPECT_TRUE(gbAbort);  // as a cancelled file
    // With Customers dropped, the names query itself could not run, so only the other tables are
    // checked.
    if (std::string(c.table) != "Customers") {
        EXPECT_EQ(Names().size(), c.customersKept);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, MissingTableTest,
    ::testing::Values(
        MissingTableCase{"customers", "Customers", "Customer ID,Customer Name\r\nA,Acme\r\nB,Beta\r\nC,Gamma\r\n",
                         "2: the database cannot store the records (Error 3078: The database engine cannot find the "
                         "input table or query 'Customers'.); 0 records of this file had been stored.",
                         0},
        MissingTableCase{"ship_to_addresses", "Addresses",
                         "Customer ID,Customer Name,Ship to City 1\r\nA,Acme,Springfield\r\nB,Beta,Austin\r\nC,Gamma,Dallas\r\n",
                         "2: the database cannot store the records (Error 3078: The database engine cannot find the "
                         "input table or query 'Addresses'.); 1 record of this file had been stored.",
                         1},
        MissingTableCase{"products", "Products", "Item ID,Item Description\r\nT1,Toner\r\nT2,Drum\r\n",
                         "2: the database cannot store the records (Error 3078: The database engine cannot find the "
                         "input table or query 'Products'.); 0 records of this file had been stored.",
                         0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace importer
