/*
 * Tests ImportIIF, which reads a tab-separated list file in which "!" header lines name the
 * columns of the record lines after them, and checks the rows it writes to Customers, Addresses,
 * Contacts, Products and Categories and the labels it fills. Each test loads a fixture or raw
 * bytes, runs the import and reads the tables back with Rows. The script object holds the boxes
 * each test expects and can press Cancel at a given yield. Later cases cover the HDR line,
 * categories across files, records lost to a lock or an error, the Cancel question, and when rows
 * become visible relative to a message box.
 */
#include "import/iif_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/connection.h"
#include "import_fixture.h"
#include "platform/dao/dao.h"
#include "platform/vb/file.h"

namespace importer {
namespace {

using importtest::Text;

// Fixture adding a one-call import of a fixture file.
class IifImportTest : public importtest::ImportTest {
protected:
    // Places the fixture and imports it; callers then read the tables and labels.
    void Import(const std::string& fixture) {
        UseFixture(fixture);
        ImportIIF(labels);
    }
};

// Checks each mapped customer column, then the extra Addresses and Contacts rows the customers
// produce.
TEST_F(IifImportTest, maps_every_customer_column) {
    Import("iif_customers.iif");
    EXPECT_FALSE(gbAbort);
    EXPECT_EQ(program::gbDBOpen, 0);

    const auto customers = Rows("SELECT * FROM Customers ORDER BY InternalCustID");
    ASSERT_EQ(customers.size(), 2u);
    const importtest::Row& acme = customers[0];
    importtest::ExpectColumns(acme, importtest::kSpringfieldCustomer);
    // The first customer takes key 0.
    importtest::ExpectColumns(acme, {
        {"InternalCustID", "0"},
        {"CustomerID", "-1"},
        {"Name", "Acme Toner Supply"},
        {"Memo", " Pays on time"},  // NOTE is no customer column
        {"IsTaxable", "True"},
    });

    const importtest::Row& cafe = customers[1];
    // The UTF-8 bytes of the name are stored unchanged.
    importtest::ExpectColumns(cafe, {
        {"Name", "Caf\xC3\xA9 Noir"},
        {"IsTaxable", "False"},  // "Yes" is not "Y"
        {"CreditLimit", "250"},
        {"MailingAddress", " "},
        {"Memo", " "},  // an empty NOTEPAD still adds its space
    });

    const auto addresses = Rows("SELECT * FROM Addresses ORDER BY AddressID");
    ASSERT_EQ(addresses.size(), 2u);
    // The first address is the first customer's ship-to; the ZIP+4 value is kept whole and
    // CoAddress is False.
    importtest::ExpectColumns(addresses[0], {
        {"InternalCustID", "0"},
        {"Street1", " 400 Dock Rd"},
        {"City", "Shelbyville"},
        {"State", "IL"},
        {"Zip", "62565-1234"},
        {"Name", ""},
        {"CoAddress", "False"},
    });
    // SADDR columns always add a ship-to row, empty ones too.
    EXPECT_EQ(Text(addresses[1], "InternalCustID"), "1");
    EXPECT_EQ(Text(addresses[1], "Street1"), "");

    const auto contacts = Rows("SELECT * FROM Contacts ORDER BY InternalCustID");
    ASSERT_EQ(contacts.size(), 2u);
    // Only one contact is written per customer.
    EXPECT_EQ(Text(contacts[0], "Name"), "Ann Able");  // CONT1 wins over CONT2
    EXPECT_EQ(Text(contacts[1], "Name"), "Dora D\xC3\xAD" "az");

    // Each record adds one dataTypes entry and one dataIDs entry, its name.
    EXPECT_EQ(labels.dataTypes, (std::vector<std::string>{"Customers", "Customers"}));
    EXPECT_EQ(labels.dataIDs, (std::vector<std::string>{"Acme Toner Supply", "Caf\xC3\xA9 Noir"}));
}

// A vendor lands in Customers like a customer, but it adds no address row, only a contact.
TEST_F(IifImportTest, maps_every_vendor_column) {
    Import("iif_vendors.iif");
    const auto vendors = Rows("SELECT * FROM Customers");
    ASSERT_EQ(vendors.size(), 1u);
    const importtest::Row& v = vendors[0];
    importtest::ExpectColumns(v, importtest::kDaytonVendor);  // the phone line is skipped
    importtest::ExpectColumns(v, {
        {"Name", "Toner Wholesale Inc"},
        {"Memo", " Net 30 vendor"},  // NOTEPAD is no vendor column
        {"IsTaxable", "True"},
    });
    EXPECT_TRUE(Rows("SELECT * FROM Addresses").empty());
    const auto contacts = Rows("SELECT * FROM Contacts");
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(Text(contacts[0], "Name"), "Carl Cole");
    EXPECT_EQ(labels.dataTypes, std::vector<std::string>{"Vendors"});
}

// The member lines of an item group (GRP ... ENDGRP) and of a sales-tax group (STAX ... ENDTAX)
// list items that the file holds on lines of their own.
TEST_F(IifImportTest, the_members_of_item_and_sales_tax_groups_are_no_second_products) {
    // Each item appears once, in file order, although group member lines name some of them again.
    Import("iif_groups.iif");
    EXPECT_FALSE(gbAbort);
    std::vector<std::string> itemCodes;
    for (const auto& row : Rows("SELECT ItemCode FROM Products ORDER BY ProductID"))
        itemCodes.push_back(Text(row, "ItemCode"));
    EXPECT_EQ(itemCodes, (std::vector<std::string>{"Assessment", "County, San Thomas", "San Thomas", "TN-450",
                                                   "Starter Kit", "Out of State"}));
}

// Item lines become cartridges, not parts; a missing item code or description takes the other
// value, so "Drum unit" and "FUSER-1" fill both columns.
TEST_F(IifImportTest, maps_every_item_column_and_collects_categories) {
    Import("iif_items.iif");
    const auto products = Rows("SELECT * FROM Products ORDER BY ProductID");
    ASSERT_EQ(products.size(), 3u);
    struct Expected {
        const char* id;
        const char* itemCode;
        const char* description;
        const char* category;
        const char* taxable;
        const char* price;
        const char* cost;
    };
    const Expected expected[] = {
        {"0", "TN-450", "Black toner cartridge", "INVENTORY", "True", "49.95", "1200.5"},
        {"1", "Drum unit", "Drum unit", "PART", "False", "10", "3.5"},
        {"2", "FUSER-1", "FUSER-1", "inventory", "False", "0", "0"},
    };
    for (std::size_t i = 0; i < products.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Text(products[i], "ProductID"), expected[i].id);
        EXPECT_EQ(Text(products[i], "ItemCode"), expected[i].itemCode);
        EXPECT_EQ(Text(products[i], "Description"), expected[i].description);
        // The category is stored as the line gives it, so "inventory" stays in lower case.
        EXPECT_EQ(Text(products[i], "Category"), expected[i].category);
        EXPECT_EQ(Text(products[i], "Taxable"), expected[i].taxable);
        EXPECT_EQ(Text(products[i], "T1Price"), expected[i].price);
        EXPECT_EQ(Text(products[i], "Cost"), expected[i].cost);
        EXPECT_EQ(Text(products[i], "IsCartridge"), "True");
        EXPECT_EQ(Text(products[i], "IsPart"), "False");
    }
    // Only two categories are stored although the products hold three spellings: "inventory" adds
    // no row beside "INVENTORY".
    const auto categories = Rows("SELECT Category FROM Categories ORDER BY Category");
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_EQ(Text(categories[0], "Category"), "INVENTORY");
    EXPECT_EQ(Text(categories[1], "Category"), "PART");
    // The third label is empty although its stored Description is "FUSER-1", so the label takes
    // the file's description before the fallback.
    EXPECT_EQ(labels.dataIDs, (std::vector<std::string>{"Black toner cartridge", "Drum unit", ""}));
}

TEST_F(IifImportTest, imports_a_whole_list_export) {
    Import("iif_export.iif");
    EXPECT_FALSE(gbAbort);
    // The program name and version come from the HDR line.
    EXPECT_EQ(labels.progName, "QuickBooks Pro");
    EXPECT_EQ(labels.progVer, "Version 12.0D");

    const auto customers = Rows("SELECT * FROM Customers ORDER BY InternalCustID");
    ASSERT_EQ(customers.size(), 3u);
    importtest::ExpectColumns(customers[0], {
        {"Name", "Baker, Smith & Co"},
        {"MailingAddress", " 100 Oak St"},
        {"MailingCity", "Columbus"},
        {"CreditLimit", "2500"},
        {"Memo", " Call \"before\" noon"},
    });
    EXPECT_EQ(Text(customers[1], "Name"), "Quick Print");
    EXPECT_EQ(Text(customers[1], "IsTaxable"), "False");
    importtest::ExpectColumns(customers[2], {
        {"Name", "Imaging Parts, LLC"},
        {"Status", "2"},
        {"MailingCity", "Toledo"},
        {"CreditLimit", "12000"},
        {"WholesaleID", "31-1234567"},
    });

    const auto addresses = Rows("SELECT * FROM Addresses ORDER BY AddressID");
    ASSERT_EQ(addresses.size(), 2u);
    // The ship-to Street1 starts with a space, as the other addresses do.
    EXPECT_EQ(Text(addresses[0], "Street1"), " Baker Smith Dock 200 Elm St");
    EXPECT_EQ(Text(addresses[0], "Zip"), "43215");
    const auto contacts = Rows("SELECT * FROM Contacts ORDER BY InternalCustID");
    ASSERT_EQ(contacts.size(), 2u);
    // Quote marks inside a name are kept.
    EXPECT_EQ(Text(contacts[0], "Name"), "Pat \"PJ\" Jones");
    EXPECT_EQ(Text(contacts[1], "Name"), "Ed Ellis");

    // The second item header redefines the columns of the item lines after it.
    const auto products = Rows("SELECT * FROM Products ORDER BY ProductID");
    ASSERT_EQ(products.size(), 3u);
    importtest::ExpectColumns(products[0], {
        {"Description", "Black toner, high yield"},
        {"T1Price", "1250"},
        {"Cost", "1100"},
    });
    // The third product takes its columns from the second item header.
    importtest::ExpectColumns(products[2], {
        {"ItemCode", "TN-M"},
        {"Description", "Magenta toner"},
        {"T1Price", "2250"},
        {"Cost", "1100"},
        {"Category", "INVENTORY"},
    });
    // The three products hold two distinct categories.
    EXPECT_EQ(Rows("SELECT * FROM Categories").size(), 2u);
}

// Only the customer line after its header is stored; the item lines are dropped because no header
// for them came first.
TEST_F(IifImportTest, record_lines_before_their_header_and_blank_lines_write_nothing) {
    Import("iif_before_header.iif");
    const auto customers = Rows("SELECT * FROM Customers");
    ASSERT_EQ(customers.size(), 1u);
    EXPECT_EQ(Text(customers[0], "Name"), "Late Customer");
    EXPECT_TRUE(Rows("SELECT * FROM Products").empty());
}

TEST_F(IifImportTest, a_utf8_file_with_its_mark_reads_as_utf8) {
    // The three leading bytes are the UTF-8 mark, and they must not end up in the name.
    UseBytes("utf8.iif", "\xEF\xBB\xBF!CUST\tNAME\r\nCUST\tCaf\xC3\xA9 \xE2\x82\xAC\r\n");
    ImportIIF(labels);
    const auto rows = Rows("SELECT * FROM Customers");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(Text(rows[0], "Name"), "Caf\xC3\xA9 \xE2\x82\xAC");
}

TEST_F(IifImportTest, a_record_keeps_nothing_of_the_record_before) {
    // The vendor line has no TAXABLE column: it must not take the customer's False.
    UseBytes("carry.iif",
             "!CUST\tNAME\tTAXABLE\tLIMIT\r\nCUST\tFirst\tN\t99\r\n!VEND\tNAME\r\nVEND\tSecond\r\n");
    ImportIIF(labels);
    const auto rows = Rows("SELECT * FROM Customers ORDER BY InternalCustID");
    ASSERT_EQ(rows.size(), 2u);
    // The vendor gets the defaults True, 0 and 0 rather than the customer's N and 99.
    importtest::ExpectColumns(rows[1], {{"IsTaxable", "True"}, {"CreditLimit", "0"}, {"TaxScheduleID", "0"}});
}

// An opening quote without a closing one still ends at the tab, and LIMIT drops its commas: "1,5"
// gives 15 and "1,500.00" gives 1500.
TEST_F(IifImportTest, a_quoted_field_ends_at_its_tab_and_limit_drops_every_comma) {
    UseBytes("rush.iif",
             "!CUST\tNAME\tNOTEPAD\tTAXABLE\tLIMIT\r\n"
             "CUST\tRush Co\t\"Rush order\tY\t1,5\r\n"
             "CUST\t\"Slow Co\"\t\"\"\tN\t\"1,500.00\"\r\n");
    ImportIIF(labels);
    const auto rows = Rows("SELECT * FROM Customers ORDER BY InternalCustID");
    ASSERT_EQ(rows.size(), 2u);
    // TAXABLE "Y" gives True and the NOTEPAD text gains its leading space.
    importtest::ExpectColumns(rows[0], {{"Memo", " Rush order"}, {"IsTaxable", "True"}, {"CreditLimit", "15"}});
    importtest::ExpectColumns(rows[1], {{"Name", "Slow Co"}, {"IsTaxable", "False"}, {"CreditLimit", "1500"}});
}

// Each case writes a one-line file and imports it on its own.
TEST_F(IifImportTest, the_hdr_line_shows_its_fields_as_they_stand) {
    struct Case {
        std::string line;
        std::string progName;
        std::string progVer;
    };
    // Spaces and quotes stay in the fields; a tab inside quotes still splits ("\"Pro" and "R7\"");
    // a missing version gives an empty string; and a space before HDR still lets the line be read
    // as HDR.
    const Case cases[] = {
        {" HDR\t \"Pro Suite\" \t\"12.0\"\t1", " \"Pro Suite\" ", "\"12.0\""},
        {"HDR\t\"Pro\tR7\"", "\"Pro", "R7\""},
        {"HDR\tPro", "Pro", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        UseBytes("hdr.iif", c.line + "\r\n");
        ImportIIF(labels);
        EXPECT_EQ(labels.progName, c.progName);
        EXPECT_EQ(labels.progVer, c.progVer);
    }
}

// The second file adds "O'Brien" and "part"; three rows result, so "part" reuses PART and no
// category is stored twice.
TEST_F(IifImportTest, categories_of_earlier_files_are_written_again_but_never_twice) {
    Import("iif_items.iif");
    UseBytes("more.iif", "!INVITEM\tNAME\tINVITEMTYPE\r\nINVITEM\tX-1\tO'Brien\r\nINVITEM\tX-2\tpart\r\n");
    ImportIIF(labels);
    const auto categories = Rows("SELECT Category FROM Categories ORDER BY Category");
    ASSERT_EQ(categories.size(), 3u);
    EXPECT_EQ(Text(categories[2], "Category"), "PART");
    // The apostrophe is stored intact.
    EXPECT_EQ(Text(categories[1], "Category"), "O'Brien");
}

// The first customer is never saved, so its address and contact are dropped too.
TEST_F(IifImportTest, a_customer_that_is_not_saved_takes_its_rows_with_it) {
    UseBytes("locked.iif",
             "!CUST\tNAME\tSADDR1\tCONT1\r\n"
             "CUST\tLocked Out\t1 Lost Rd\tLost Contact\r\n"
             "CUST\tNext One\t2 Found Rd\tFound Contact\r\n");
    // Another user holds the lock for every attempt at the first customer: the background
    // writer's one, then the import thread's and its 200 retries.
    importtest::OnYield(script, 2, [] { dao::testing::FailNextWritesWithLock(202); });
    // Only the prefix of the lock message is matched.
    script.Expect({.prompt = "Error 3186", .match = ui::PromptMatch::Prefix});
    ImportIIF(labels);

    const auto customers = Rows("SELECT * FROM Customers");
    ASSERT_EQ(customers.size(), 1u);
    EXPECT_EQ(Text(customers[0], "Name"), "Next One");
    const auto addresses = Rows("SELECT * FROM Addresses");
    ASSERT_EQ(addresses.size(), 1u);
    EXPECT_EQ(Text(addresses[0], "Street1"), " 2 Found Rd");
    // The address is keyed to the saved customer's key.
    EXPECT_EQ(Text(addresses[0], "InternalCustID"), Text(customers[0], "InternalCustID"));
    const auto contacts = Rows("SELECT * FROM Contacts");
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(Text(contacts[0], "Name"), "Found Contact");
}

// The empty NAME line fails with Error 3315, shown as an information box, and the import goes on
// to the next line.
TEST_F(IifImportTest, a_failed_product_is_reported_and_the_import_goes_on) {
    UseBytes("empty_item.iif", "!INVITEM\tNAME\tDESC\r\nINVITEM\t\t\r\nINVITEM\tTN-1\tToner\r\n");
    script.Expect({.prompt = "Error 3315: ",
                   .match = ui::PromptMatch::Prefix,
                   .title = "Lumetra Error",
                   .style = ui::MsgStyle::OkInformation});
    ImportIIF(labels);
    const auto products = Rows("SELECT * FROM Products");
    ASSERT_EQ(products.size(), 1u);
    EXPECT_EQ(Text(products[0], "ProductID"), "0");  // the failed product's key is taken again
    EXPECT_FALSE(gbAbort);
}

// An answer to the Cancel question, with the Customers and Categories counts and the gbAbort value
// it leads to.
struct CancelCase {
    const char* name;
    ui::MsgResult answer;
    std::size_t customers;
    std::size_t categories;
    bool aborted;
};

class IifCancelTest : public IifImportTest, public ::testing::WithParamInterface<CancelCase> {};

// Cancel pressed while line 7 (the first customer) is read: asked before line 8.
TEST_P(IifCancelTest, asks_before_the_next_line) {
    UseFixture("iif_export.iif");
    importtest::PressCancelAtYield(script, 7);
    importtest::ExpectCancelQuestion(script, GetParam().answer);
    ImportIIF(labels);
    EXPECT_EQ(gbAbort, GetParam().aborted);
    EXPECT_EQ(program::gbDBOpen, 0);
    // FreeFile hands back giFileNum again, so the handle has been released.
    EXPECT_EQ(vb::FreeFile(), giFileNum);  // the file is closed
    EXPECT_EQ(Rows("SELECT * FROM Customers").size(), GetParam().customers);
    EXPECT_EQ(Rows("SELECT * FROM Categories").size(), GetParam().categories);
}

// Yes keeps the one customer read and writes no category, leaving gbAbort set; No reads on to
// three customers and two categories and clears gbAbort.
INSTANTIATE_TEST_SUITE_P(Answers, IifCancelTest,
                         ::testing::Values(CancelCase{"yes", ui::MsgResult::Yes, 1, 0, true},
                                           CancelCase{"no", ui::MsgResult::No, 3, 2, false}),
                         [](const auto& info) { return info.param.name; });

// gbAbort is set before the call, so the question comes before any line is read; answering No
// clears it and the whole file is imported.
TEST_F(IifImportTest, a_cancel_pressed_before_the_import_is_asked_before_the_first_line) {
    UseFixture("iif_vendors.iif");
    gbAbort = true;
    importtest::ExpectCancelQuestion(script, ui::MsgResult::No);
    ImportIIF(labels);
    EXPECT_FALSE(gbAbort);
    EXPECT_EQ(Rows("SELECT * FROM Customers").size(), 1u);
}

// No line is read, so the question is never asked and gbAbort stays set.
TEST_F(IifImportTest, an_empty_file_completes_without_the_question) {
    UseBytes("empty.iif", "");
    gbAbort = true;
    ImportIIF(labels);
    EXPECT_TRUE(gbAbort);
    EXPECT_EQ(program::gbDBOpen, 0);
}

// Yield 4 falls on the last item line, so no question is asked, gbAbort stays set and the file is
// completed.
TEST_F(IifImportTest, a_cancel_during_the_last_line_completes_the_file) {
    UseFixture("iif_items.iif");
    importtest::PressCancelAtYield(script, 4);
    ImportIIF(labels);
    EXPECT_TRUE(gbAbort);
    EXPECT_EQ(Rows("SELECT * FROM Categories").size(), 2u);  // the end-of-file steps ran
}

// Counts, when a box is shown, the customers another user can read, then lets the script answer.
class CountCustomersAtBoxes final : public ui::UiService {
public:
    // m_installed is built with *this after m_script, following the order the members are declared
    // in, so boxes the import shows reach MsgBox here.
    explicit CountCustomersAtBoxes(ui::UiService& script) : m_script(script), m_installed(*this) {}
    ui::MsgResult MsgBox(const std::string& prompt, ui::MsgStyle style, const std::string& title) override {
        // Opening the file by name through a new Workspace gives a second connection, so the count
        // sees only rows visible outside the import's session.
        const dao::Database other = dao::Workspace().OpenDatabase(program::gDB.Name());
        counts.push_back(other.OpenRecordset("SELECT COUNT(*) AS N FROM Customers").Value("N").ToLong());
        // The script still answers, so the expected boxes are checked as usual.
        return m_script.MsgBox(prompt, style, title);
    }
    void DoEvents() override { m_script.DoEvents(); }
    void EndProgram() override { m_script.EndProgram(); }

    // One count per box shown, in order.
    std::vector<long> counts;

private:
    ui::UiService& m_script;
    ui::ScopedUi m_installed;
};

TEST_F(IifImportTest, the_customers_read_before_a_box_are_committed_when_it_shows) {
    UseBytes("four.iif", "!CUST\tNAME\r\nCUST\tOne\r\nCUST\tTwo\r\nCUST\tThree\r\nCUST\tFour\r\n");
    importtest::PressCancelAtYield(script, 4);  // while line 4 (customer Three) is read
    importtest::ExpectCancelQuestion(script, ui::MsgResult::Yes);
    CountCustomersAtBoxes boxes(script);
    ImportIIF(labels);
    // Three customers are already visible to the second connection when the question shows, and
    // Yes keeps just those three.
    EXPECT_EQ(boxes.counts, std::vector<long>{3});
    EXPECT_EQ(Rows("SELECT * FROM Customers").size(), 3u);
}

}  // namespace
}  // namespace importer
