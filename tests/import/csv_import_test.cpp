/*
 * Runs ImportCSV from the shared import fixture on sample files and reads the written tables back.
 * A header naming a known list is imported without the mapping dialog, while any other first line
 * goes through it. The tests check the rows in Customers, Addresses, Contacts, Products and
 * Categories, the labels collected, and that the database is closed when the import returns. The
 * cancel tests script a Cancel press and the answer to the question that follows.
 */
#include "import/csv_import.h"

#include <gtest/gtest.h>

#include "database/connection.h"
#include "import_fixture.h"
#include "platform/ui/ui_service.h"
#include "platform/vb/file.h"

namespace importer {
namespace {

using importtest::Text;

class CsvImportTest : public importtest::ImportTest {
protected:
    // Writes the named fixture file into place and imports it with the fixture's labels and
    // dialog.
    void Import(const std::string& fixture) {
        UseFixture(fixture);
        ImportCSV(labels, dialog);
    }
};

// The header is recognised as a customer list, so the dialog stays unused and the source program
// label reads Peachtree.
TEST_F(CsvImportTest, maps_every_column_of_a_customer_list) {
    Import("peachtree_customers.csv");
    EXPECT_FALSE(gbAbort);
    EXPECT_EQ(dialog.shown, 0);
    EXPECT_EQ(labels.progName, "Peachtree");
    EXPECT_EQ(program::gbDBOpen, 0);

    const auto customers = Rows("SELECT * FROM Customers ORDER BY InternalCustID");
    ASSERT_EQ(customers.size(), 3u);  // the blank line writes nothing
    const importtest::Row& acme = customers[0];
    importtest::ExpectColumns(acme, importtest::kSpringfieldCustomer);
    importtest::ExpectColumns(acme, {
        {"CustomerID", "ACME01"},
        {"Name", "Smith, John"},  // a quoted comma stays in its cell
        {"IsTaxable", "True"},
    });

    const importtest::Row& prospect = customers[1];
    // The leading blank of the address cell is kept, and the city keeps only its first 30
    // characters.
    importtest::ExpectColumns(prospect, {
        {"CustomerID", "PROS02"},
        {"Status", "0"},
        {"MailingAddress", " 9 Elm St"},
        {"MailingCity", "Village Of Very Long Name Spri"},  // cut to the column
        {"CreditLimit", "250"},
    });
    EXPECT_EQ(Text(customers[2], "Status"), "0");  // inactive
    EXPECT_EQ(Text(customers[2], "MailingAddress"), " 1 Old Rd");

    const auto addresses = Rows("SELECT * FROM Addresses ORDER BY AddressID");
    ASSERT_EQ(addresses.size(), 3u);
    importtest::ExpectColumns(addresses[0], {
        {"Street1", " 400 Dock Rd"},
        {"City", "Shelbyville"},
        {"State", "IL"},
        {"Zip", "62565"},
    });
    EXPECT_EQ(Text(addresses[1], "Street1"), "  ");  // each empty street cell adds its space
    EXPECT_EQ(Text(addresses[1], "InternalCustID"), "1");

    const auto contacts = Rows("SELECT * FROM Contacts ORDER BY InternalCustID");
    ASSERT_EQ(contacts.size(), 2u);
    EXPECT_EQ(Text(contacts[0], "Name"), "Ann Able");
    EXPECT_EQ(Text(contacts[1], "Name"), "Cy Cole");  // the second contact when the first is empty
    // dataIDs collects each customer's name, in file order, rather than its CustomerID.
    EXPECT_EQ(labels.dataIDs, (std::vector<std::string>{"Smith, John", "Prospect Printing", "Old Customer"}));
}

// Vendors are written to Customers as well, with no Addresses rows, and dataTypes records Vendors
// once per row.
TEST_F(CsvImportTest, maps_every_column_of_a_vendor_list) {
    Import("peachtree_vendors.csv");
    const auto vendors = Rows("SELECT * FROM Customers ORDER BY InternalCustID");
    ASSERT_EQ(vendors.size(), 2u);
    const importtest::Row& v = vendors[0];
    importtest::ExpectColumns(v, importtest::kDaytonVendor);
    importtest::ExpectColumns(v, {
        {"CustomerID", "V100"},
        {"Name", "Toner Wholesale, Inc."},
    });
    EXPECT_EQ(Text(vendors[1], "Status"), "0");  // an inactive vendor is stored as a prospect
    EXPECT_TRUE(Rows("SELECT * FROM Addresses").empty());
    const auto contacts = Rows("SELECT * FROM Contacts");
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(Text(contacts[0], "Name"), "Carl Cole");
    EXPECT_EQ(labels.dataTypes, (std::vector<std::string>{"Vendors", "Vendors"}));
}

// Products in ProductID order: prices and costs keep their decimals (49.95, 1200.5), and the third
// item's T1Price is stored as 0.
TEST_F(CsvImportTest, maps_every_column_of_an_item_list) {
    Import("peachtree_items.csv");
    const auto products = Rows("SELECT * FROM Products ORDER BY ProductID");
    ASSERT_EQ(products.size(), 3u);
    importtest::ExpectColumns(products[0], {
        {"ItemCode", "TN-450"},
        {"Description", "Black toner, 450 pages"},
        {"Category", "Stock item"},
        {"Taxable", "True"},
        {"T1Price", "49.95"},
        {"Cost", "1200.5"},
    });
    importtest::ExpectColumns(products[1], {
        {"ItemCode", "Drum unit repair"},
        {"Taxable", "False"},
        {"T1Price", "12.5"},
    });
    importtest::ExpectColumns(products[2], {{"Description", "FUSER-1"}, {"Taxable", "True"}, {"T1Price", "0"}});
    // Each distinct non-empty class is stored once; sorted by name, Service comes before Stock
    // item.
    const auto categories = Rows("SELECT Category FROM Categories ORDER BY Category");
    ASSERT_EQ(categories.size(), 2u);  // the empty class is not collected
    EXPECT_EQ(Text(categories[0], "Category"), "Service");
    EXPECT_EQ(Text(categories[1], "Category"), "Stock item");
    EXPECT_EQ(labels.dataTypes.back(), "Products");
}

// The header names no list, so the dialog's answer (Products), its column links, the header flag
// and the service-parts flag drive the import; the dialog is shown once and three rows are stored.
TEST_F(CsvImportTest, a_header_that_names_no_list_goes_to_the_mapping_dialog) {
    UseFixture("mapped_products.csv");
    dialog.answer = MappedDataType::Products;
    dialog.links = {"Item Code", "Description", "Price", "On Hand", "Cost", "Category", "Is Taxable"};
    dialog.hasHeader = true;
    dialog.serviceParts = true;
    ImportCSV(labels, dialog);
    EXPECT_EQ(dialog.shown, 1);
    EXPECT_FALSE(gbAbort);
    EXPECT_EQ(program::gbDBOpen, 0);
    EXPECT_EQ(Rows("SELECT * FROM Products").size(), 3u);
}

// A first cell that names no list (also a list's name in another case) opens the mapping dialog;
// cancelling it ends the program with no message.
TEST_F(CsvImportTest, cancelling_the_mapping_dialog_ends_the_program_without_a_message) {
    for (const char* firstLine : {"customer id,customer name", "Name,City", "CustomerID,x"}) {
        SCOPED_TRACE(firstLine);
        // Reset on every pass so that each file must show the dialog exactly once.
        dialog.shown = 0;
        UseBytes("other.csv", std::string(firstLine) + "\r\nC1,Acme\r\n");
        // Cancelling ends the program by throwing ui::ProgramEnded, and the database is already
        // closed by the time the exception reaches the test.
        EXPECT_THROW(ImportCSV(labels, dialog), ui::ProgramEnded);
        EXPECT_EQ(dialog.shown, 1);
        EXPECT_EQ(program::gbDBOpen, 0);
        // Closes any file the ended import left open before the next pass writes other.csv again.
        vb::CloseAll();
    }
    // No pass wrote a row, not even C1,Acme.
    EXPECT_TRUE(Rows("SELECT * FROM Customers").empty());
}

// An empty file neither opens the dialog nor aborts, and the database is closed afterwards.
TEST_F(CsvImportTest, an_empty_file_imports_nothing) {
    UseBytes("empty.csv", "");
    ImportCSV(labels, dialog);
    EXPECT_EQ(dialog.shown, 0);
    EXPECT_FALSE(gbAbort);
    EXPECT_EQ(program::gbDBOpen, 0);
}

// answer is the reply to the cancel question; products and categories are the row counts expected
// afterwards.
struct CancelCase {
    const char* name;
    ui::MsgResult answer;
    std::size_t products;
    std::size_t categories;
};

class CsvCancelTest : public CsvImportTest, public ::testing::WithParamInterface<CancelCase> {};

// The header is no data row: the first yield is the first item, and the question comes before
// the second.
TEST_P(CsvCancelTest, asks_before_the_next_row) {
    UseFixture("peachtree_items.csv");
    importtest::PressCancelAtYield(script, 1);
    importtest::ExpectCancelQuestion(script, GetParam().answer);
    ImportCSV(labels, dialog);
    // Yes aborts the import; No carries on to the end of the file.
    EXPECT_EQ(gbAbort, GetParam().answer == ui::MsgResult::Yes);
    EXPECT_EQ(program::gbDBOpen, 0);
    // The file number the import used is free again.
    EXPECT_EQ(vb::FreeFile(), giFileNum);
    EXPECT_EQ(Rows("SELECT * FROM Products").size(), GetParam().products);
    EXPECT_EQ(Rows("SELECT * FROM Categories").size(), GetParam().categories);
}

// Yes keeps only the first item, imported before the question, and leaves Categories empty; No
// imports all three items and both categories.
INSTANTIATE_TEST_SUITE_P(Answers, CsvCancelTest,
                         ::testing::Values(CancelCase{"yes", ui::MsgResult::Yes, 1, 0},
                                           CancelCase{"no", ui::MsgResult::No, 3, 2}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace importer
