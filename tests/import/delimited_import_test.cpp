/*
 * Tests ImportDelimited, which reads a delimited text file whose columns the mapping dialog has
 * tied to captions, and checks what it writes to Customers, Addresses, Contacts, Products and
 * Categories and to labels. Each test places a file with UseBytes or UseFixture, sets the links
 * with Link, calls ImportDelimited with a MappedDataType and reads the tables back with Rows. Link
 * has to run before the import, since it fills the globals the dialog's OK would leave behind. The
 * later cases cover over-long lines, a header-only file and a Cancel answered Yes, and also check
 * gbAbort, the database-open flag and the file handle afterwards.
 */
#include "import/delimited_import.h"

#include <gtest/gtest.h>

#include "database/connection.h"
#include "import_fixture.h"
#include "platform/vb/date.h"
#include "platform/vb/file.h"

namespace importer {
namespace {

using importtest::Text;

// One caption per column of the customer fixture, in column order; "Mailing Address", "Memo" and
// "Contact" appear twice, so two columns are linked to the same caption.
const std::vector<std::string> kCustomerLinks = {
    "Customer ID", "Name", "Mailing Address", "Mailing Address", "Mailing City", "Mailing State",
    "Mailing ZIP Code", "Shipping Address", "Shipping City", "Shipping State", "Shipping ZIP Code",
    "Master Phone", "Phone 2", "Fax", "Email", "Web Address", "Salesman", "Sales Code", "Sales Territory",
    "Credit Limit", "Wholesale ID", "Credit Card Number", "Credit Card ExpDate", "Credit Card Type",
    "Is Taxable", "Memo", "Memo", "User Defined 1", "User Defined 2", "User Defined 3", "Contact", "Contact"};

// Adds the step the mapping dialog performs before an import starts.
class DelimitedImportTest : public importtest::ImportTest {
protected:
    // The mapping dialog's OK with these links.
    void Link(std::vector<std::string> links, bool hasHeader) {
        // Slot 0 stays empty, so the links start at index 1: {"Name", "Credit Limit"} gives {"",
        // "Name", "Credit Limit"}.
        gasFieldLinks.assign(1, "");
        gasFieldLinks.insert(gasFieldLinks.end(), links.begin(), links.end());
        // This counts the links only, not the empty slot 0, so two links give 2 while the vector
        // holds 3; the count is narrowed to 16 bits.
        gnFieldCount = static_cast<std::int16_t>(links.size());
        gbHasHeader = hasHeader;
    }
};

// Every caption is linked, so the first customer shows each mapped column, the second shows the
// defaults, and the address and contact rows show what is written beside the customers.
TEST_F(DelimitedImportTest, maps_every_customer_caption) {
    UseFixture("mapped_customers.txt");
    Link(kCustomerLinks, true);
    ImportDelimited(MappedDataType::Customers, labels);
    EXPECT_FALSE(gbAbort);
    // The flag reads 0 after the call, so the import closes the database it used.
    EXPECT_EQ(program::gbDBOpen, 0);

    const auto customers = Rows("SELECT * FROM Customers ORDER BY InternalCustID");
    ASSERT_EQ(customers.size(), 2u);  // the header is skipped, the blank line writes nothing
    const importtest::Row& c = customers[0];
    importtest::ExpectColumns(c, importtest::kSpringfieldCustomer);
    importtest::ExpectColumns(c, {
        {"CustomerID", "C-100"},
        {"Name", "Baker, Smith & Co"},
        {"Email", "orders@baker.example"},
        {"WebAddress", "www.baker.example"},
        {"Salesman", "Sam Sales"},
        {"SalesCode", "WEST"},
        {"SalesTerritory", "Central Illinois"},
        {"CCNumber", "4111111111111111"},
        {"CCType", "VISA"},
        {"IsTaxable", "False"},
        {"Memo", "Net 30.Ask for \"Ann\""},
        {"UserDef1", "Blue"},
        {"UserDef2", ""},
        {"UserDef3", "Gold"},
    });
    // The expiry cell is compared as a date rather than as text.
    EXPECT_EQ(c.at("CCExpDate").ToDate(), vb::Date::FromParts(2027, 12, 31));

    const importtest::Row& empty = customers[1];
    EXPECT_EQ(Text(empty, "Name"), "Quick Print");
    EXPECT_EQ(Text(empty, "IsTaxable"), "True");  // an empty "Is Taxable" cell
    // The second customer's card expiry is today's date.
    EXPECT_EQ(empty.at("CCExpDate").ToDate(), vb::Today());

    const auto addresses = Rows("SELECT * FROM Addresses ORDER BY AddressID");
    ASSERT_EQ(addresses.size(), 2u);  // empty shipping cells still add the address
    // The first address carries the first customer's shipping cells, and Street1 keeps its leading
    // space.
    importtest::ExpectColumns(addresses[0], {
        {"Street1", " 400 Dock Rd"},
        {"City", "Shelbyville"},
        {"State", "IL"},
        {"Zip", "62565"},
    });
    EXPECT_EQ(Text(addresses[1], "InternalCustID"), "1");

    // The file yields a single contact across both customers.
    const auto contacts = Rows("SELECT * FROM Contacts");
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(Text(contacts[0], "Name"), "Ann Able");
}

// A data type, with the Status it writes and the entry it adds to labels.dataTypes.
struct TypeCase {
    MappedDataType type;
    const char* status;
    const char* dataType;
};

class DelimitedTypeTest : public DelimitedImportTest, public ::testing::WithParamInterface<TypeCase> {};

// The same headerless one-line file is imported as vendors or as prospects; both land in
// Customers, and only Status and the label differ (Vendors gives "2", Prospects "0").
TEST_P(DelimitedTypeTest, the_data_type_gives_the_status) {
    UseBytes("people.txt", "V-1,Toner Wholesale\r\n");
    Link({GetParam().type == MappedDataType::Vendors ? "Vendor ID" : "Prospect ID", "Name"}, false);
    ImportDelimited(GetParam().type, labels);
    const auto rows = Rows("SELECT * FROM Customers");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Text(rows[0], "CustomerID"), "V-1");
    EXPECT_EQ(Text(rows[0], "Status"), GetParam().status);
    EXPECT_EQ(labels.dataTypes, std::vector<std::string>{GetParam().dataType});
}

INSTANTIATE_TEST_SUITE_P(Types, DelimitedTypeTest,
                         ::testing::Values(TypeCase{MappedDataType::Vendors, "2", "Vendors"},
                                           TypeCase{MappedDataType::Prospects, "0", "Prospects"}));

TEST_F(DelimitedImportTest, maps_every_product_caption) {
    UseFixture("mapped_products.csv", "products.txt");
    Link({"Item Code", "Description", "Price", "On Hand", "Cost", "Category", "Is Taxable"}, true);
    // Set before the import, this gives all three products IsPart True and IsCartridge False.
    gbServiceParts = true;
    ImportDelimited(MappedDataType::Products, labels);

    const auto products = Rows("SELECT * FROM Products ORDER BY ProductID");
    ASSERT_EQ(products.size(), 3u);
    struct Expected {
        const char* itemCode;
        const char* description;
        const char* price;
        const char* onHand;
        const char* cost;
        const char* category;
        const char* taxable;
    };
    const Expected expected[] = {
        {"TN-450", "Black toner, 450 pages", "12.5", "4", "1200.5", "Toner", "True"},
        {"DR-1", "Drum unit", "20", "2", "0", "TONER", "True"},
        {"SP-1", "Spring", "0.1", "1000", "0.01", "", "False"},
    };
    for (std::size_t i = 0; i < products.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Text(products[i], "ItemCode"), expected[i].itemCode);
        EXPECT_EQ(Text(products[i], "Description"), expected[i].description);
        EXPECT_EQ(Text(products[i], "T1Price"), expected[i].price);
        EXPECT_EQ(Text(products[i], "OnHand"), expected[i].onHand);
        EXPECT_EQ(Text(products[i], "Cost"), expected[i].cost);
        EXPECT_EQ(Text(products[i], "Category"), expected[i].category);
        EXPECT_EQ(Text(products[i], "Taxable"), expected[i].taxable);
        EXPECT_EQ(Text(products[i], "IsPart"), "True");
        EXPECT_EQ(Text(products[i], "IsCartridge"), "False");
    }
    // The rows hold "Toner", "TONER" and an empty category, yet only "Toner" is stored: the empty
    // one adds no row and "TONER" adds no second one.
    const auto categories = Rows("SELECT Category FROM Categories");
    ASSERT_EQ(categories.size(), 1u);
    EXPECT_EQ(Text(categories[0], "Category"), "Toner");
    // The labels take each product's description, not its item code.
    EXPECT_EQ(labels.dataIDs, (std::vector<std::string>{"Black toner, 450 pages", "Drum unit", "Spring"}));
}

// An unquoted comma inside a value gives its line more cells than the file has columns, and the
// values after it would land in the wrong columns: such a line is skipped, and named at the end.
TEST_F(DelimitedImportTest, lines_with_more_cells_than_columns_are_skipped_and_listed_once) {
    const std::string path = UseBytes("people.txt",
                                      "Name,Credit Limit\r\n"
                                      "\"Smith, John\",42\r\n"
                                      "Baker, Smith & Co,7\r\n"
                                      "Only\r\n"  // fewer cells: the rest left as cleared
                                      "Cole,1,500.00\r\n");
    Link({"Name", "Credit Limit"}, true);
    // Both skipped lines are reported in a single box that lists their numbers.
    script.Expect({.prompt = "2 lines of " + path + " were not imported: they hold more cells than the header "
                             "line names columns, so the values cannot be placed (an unquoted comma inside a "
                             "value, such as 1,500.00, splits it in two).\r\n\r\nLines 3, 5.",
                   .title = "Lumetra Import"});
    // The return value counts the two stored records, not the four data lines.
    EXPECT_EQ(ImportDelimited(MappedDataType::Customers, labels), 2);
    EXPECT_FALSE(gbAbort);
    const auto rows = Rows("SELECT * FROM Customers ORDER BY InternalCustID");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Text(rows[0], "Name"), "Smith, John");
    EXPECT_EQ(Text(rows[0], "CreditLimit"), "42");
    EXPECT_EQ(Text(rows[1], "Name"), "Only");
    // "Only" has no second cell, so its CreditLimit stays at 0.
    EXPECT_EQ(Text(rows[1], "CreditLimit"), "0");
}

// With no data lines no row is written, and no Cancel question is raised.
TEST_F(DelimitedImportTest, a_header_only_file_imports_nothing) {
    UseBytes("header.txt", "Name,City\r\n");
    Link({"Name", "Mailing City"}, true);
    ImportDelimited(MappedDataType::Customers, labels);
    EXPECT_FALSE(gbAbort);
    EXPECT_EQ(program::gbDBOpen, 0);
    EXPECT_TRUE(Rows("SELECT * FROM Customers").empty());
}

// Cancel is pressed at the second yield and the answer is Yes: the import stops, the database is
// closed and the file is released.
TEST_F(DelimitedImportTest, a_cancel_answered_yes_keeps_the_rows_before) {
    UseFixture("mapped_products.csv", "products.txt");
    Link({"Item Code", "Description", "Price", "On Hand", "Cost", "Category", "Is Taxable"}, true);
    importtest::PressCancelAtYield(script, 2);
    importtest::ExpectCancelQuestion(script, ui::MsgResult::Yes);
    ImportDelimited(MappedDataType::Products, labels);
    EXPECT_TRUE(gbAbort);
    EXPECT_EQ(program::gbDBOpen, 0);
    // FreeFile returns the number giFileNum held, so the import's file handle has been released.
    EXPECT_EQ(vb::FreeFile(), giFileNum);
    EXPECT_EQ(Rows("SELECT * FROM Products").size(), 2u);
    // The two kept products carry categories, yet Categories is empty, so a stop answered Yes does
    // not write them.
    EXPECT_TRUE(Rows("SELECT * FROM Categories").empty());
}

}  // namespace
}  // namespace importer
