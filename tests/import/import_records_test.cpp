/*
 * Tests the importer's record helpers. ParseAddressLine sorts one address line into street, city,
 * state and ZIP. CategoryList collects names once regardless of case, and CompleteProductCodes
 * fills a product's code or description from the other. ClearCustomer and ClearProduct reset the
 * global records, and AddContact and ShipTo fill arrays that start at element 1.
 * ParseAddressLineTest resets the import state and names the current customer, because a line that
 * matches that name is dropped. The clearing tests use the full import fixture with its database
 * and fixed clock.
 */
#include "import/import_records.h"

#include <gtest/gtest.h>

#include "database/connection.h"
#include "import_fixture.h"

namespace importer {
namespace {

// Expected values after one call. City, state and ZIP start as "-", so a "-" here means the call
// left that field alone.
struct AddressCase {
    std::string line;
    std::string street;  // after the line, starting from an empty street
    std::string city;
    std::string state;
    std::string zip;
};

class ParseAddressLineTest : public ::testing::TestWithParam<AddressCase> {
protected:
    // The customer's name is set so the " acme toner  " case shows that a line matching it, with
    // other case and spaces, is dropped.
    ParseAddressLineTest() {
        ResetImportState();
        gudtCust.Name = "Acme Toner";
    }
    ~ParseAddressLineTest() override { ResetImportState(); }
};

TEST_P(ParseAddressLineTest, sorts_the_line) {
    const AddressCase& c = GetParam();
    // The "-" values tell an untouched field apart from one set to empty.
    std::string street, city = "-", state = "-", zip = "-";
    ParseAddressLine(c.line, street, city, state, zip, kShipToCityWidth);
    EXPECT_EQ(street, c.street);
    EXPECT_EQ(city, c.city);
    EXPECT_EQ(state, c.state);
    EXPECT_EQ(zip, c.zip);
}

const std::string kCity41(41, 'C');
const std::string kState31(31, 'S');

// A line with a comma before state and ZIP fills city, state and ZIP. A line without one is added
// to the street after a space, and phone-like lines are dropped. In the last case the 41-character
// city is cut to 40 and the 31-character state to 30.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseAddressLineTest,
    ::testing::Values(
        AddressCase{"Springfield, IL 62701", "", "Springfield", "IL", "62701"},
        AddressCase{"Springfield, IL 62701-1234", "", "Springfield", "IL", "62701-1234"},
        AddressCase{"Springfield IL 62701", " Springfield IL 62701", "-", "-", "-"},
        AddressCase{"PO Box 12", " PO Box 12", "-", "-", "-"},
        AddressCase{" acme toner  ", "", "-", "-", "-"},
        AddressCase{"", "", "-", "-", "-"},
        AddressCase{"555-1234", "", "-", "-", "-"},
        AddressCase{"(555)555-1234", "", "-", "-", "-"},
        AddressCase{"1-555-555-1234", "", "-", "-", "-"},
        AddressCase{"555.555.1234", " 555.555.1234", "-", "-", "-"},
        AddressCase{"Springfield 1,234", "", "Springfield 1", "", "1,234"},
        AddressCase{kCity41 + ", " + kState31 + " 62701", "", std::string(40, 'C'), std::string(30, 'S'), "62701"}));

// Each street line is added after one space, so two calls give " 12 Main St Suite 4"; adding 100
// x's then cuts the street to 80 characters.
TEST_F(ParseAddressLineTest, street_lines_join_after_one_space_up_to_80) {
    std::string street, city, state, zip;
    ParseAddressLine("12 Main St", street, city, state, zip, kShipToCityWidth);
    ParseAddressLine("Suite 4", street, city, state, zip, kShipToCityWidth);
    EXPECT_EQ(street, " 12 Main St Suite 4");
    ParseAddressLine(std::string(100, 'x'), street, city, state, zip, kShipToCityWidth);
    EXPECT_EQ(street.size(), 80u);
}

// kMailingCityWidth cuts the city to its first 30 characters, ending at "Spri".
TEST_F(ParseAddressLineTest, a_mailing_city_is_cut_to_its_column) {
    std::string street, city, state, zip;
    ParseAddressLine("Village Of Very Long Name Springs, OH 43004", street, city, state, zip, kMailingCityWidth);
    EXPECT_EQ(city, "Village Of Very Long Name Spri");
}

// Case is ignored for non-ASCII letters too, so the capitalised UTF-8 spelling counts as a
// duplicate. Add refuses an empty name, and Names keeps the spelling met first.
TEST(CategoryListTest, collects_each_name_once_in_the_case_first_met) {
    CategoryList list;
    EXPECT_TRUE(list.Add("Toner"));
    EXPECT_FALSE(list.Add("TONER"));
    EXPECT_FALSE(list.Add(""));
    EXPECT_TRUE(list.Add("Caf\xC3\xA9"));
    EXPECT_FALSE(list.Add("CAF\xC3\x89"));
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"Toner", "Caf\xC3\xA9"}));
    EXPECT_EQ(list.Count(), 2);
}

// A 60-character description gives an item code of its first 50 characters; a lone item code is
// copied whole into the description.
TEST(CompleteProductCodesTest, fills_the_missing_code_or_description) {
    ProductInfo product;
    product.Description = std::string(60, 'w');
    CompleteProductCodes(product);
    EXPECT_EQ(product.ItemCode, std::string(50, 'w'));

    product = ProductInfo{};
    product.ItemCode = "TN-1";
    CompleteProductCodes(product);
    EXPECT_EQ(product.Description, "TN-1");
}

using ClearRecordTest = importtest::ImportTest;

// A record whose every field holds a value that no cleared record holds.
shared::CustInfo UsedRecord() {
    // The record also has two ship-to addresses and a contact, so any field ClearCustomer leaves
    // as it was shows up in the comparison.
    shared::CustInfo rec{.InternalCustID = 7, .CustomerID = "C-7", .Name = "Old", .TaxRate = 5,
            .Addresses = std::vector<shared::ShipToAddress>(2), .MailingAddress = " 1 Oak",
            .MailingAddress2 = "Apt 2", .MailingCity = "Dayton", .MailingState = "OH",
            .MailingZIPCode = "45402", .MasterPhone = "555-0100", .Phone2 = "555-0101",
            .Fax = "555-0102", .Email = "a@b.example", .WebAddress = "b.example", .Salesman = "Sam",
            .SalesCode = "W", .SalesTerritory = "North", .Wholesale_Retail = 1, .WholesaleID = "RS-1",
            .Memo = "old", .OldMemo = "older", .Contacts = {"", "Ann"},
            .CreditLimit = vb::Currency::FromWhole(99), .Credit = vb::Currency::FromWhole(5),
            .OSAmt = vb::Currency::FromWhole(12), .Status = 2, .PricingMethod = 3, .Discount = 0.1,
            .Source = "Web", .SelectionCode = "A", .CCNumber = "4111", .CCExpDate = vb::Date::FromParts(2030, 1, 31),
            .CCType = "VISA", .IsTaxable = false, .Spare = "s", .TaxRate1 = 0.05f, .TaxName1 = "State",
            .Tax1SHIsTaxable = true, .TaxRate2 = 0.01f, .TaxName2 = "City", .Tax2SHIsTaxable = true,
            .TaxRate3 = 0.02f, .TaxName3 = "Metro", .Tax3SHIsTaxable = true, .UserDef1 = "u1",
            .UserDef2 = "u2", .UserDef3 = "u3", .Terms = "Net 30", .Locked = true, .SalesAcctID = 4000,
            .PurchaseAcctID = 5000, .TaxIDNum = "12-3", .PmtDays = 30, .TaxScheduleID = 6};
    ShipTo(rec).City = "Dayton";
    return rec;
}

TEST_F(ClearRecordTest, a_cleared_customer_keeps_nothing_of_the_one_before) {
    gudtCust = UsedRecord();
    program::gnAddressCount = 1;
    program::gnContactCount = 1;
    ClearCustomer();
    // ClearCustomer leaves the connection open, which is why the test closes it at the end.
    EXPECT_NE(program::gbDBOpen, 0);

    // A cleared customer has -1 as its IDs, tax rates and accounts, IsTaxable set to true, and
    // today as its card expiry date, which the fixture's fixed clock makes a known day.
    const shared::CustInfo cleared{
        .InternalCustID = -1, .CustomerID = "-1", .Name = "", .TaxRate = 0, .Addresses = {},
        .MailingAddress = "", .MailingAddress2 = "", .MailingCity = "", .MailingState = "",
        .MailingZIPCode = "", .MasterPhone = "", .Phone2 = "", .Fax = "", .Email = "", .WebAddress = "",
        .Salesman = "", .SalesCode = "", .SalesTerritory = "", .Wholesale_Retail = 0, .WholesaleID = "",
        .Memo = "", .OldMemo = vb::Variant(), .Contacts = {}, .CreditLimit = vb::Currency(),
        .Credit = vb::Currency(), .OSAmt = vb::Currency(), .Status = 0, .PricingMethod = 0, .Discount = 0,
        .Source = "", .SelectionCode = "", .CCNumber = "", .CCExpDate = vb::Today(), .CCType = "",
        .IsTaxable = true, .Spare = "", .TaxRate1 = -1, .TaxName1 = "", .Tax1SHIsTaxable = false,
        .TaxRate2 = -1, .TaxName2 = "", .Tax2SHIsTaxable = false, .TaxRate3 = -1, .TaxName3 = "",
        .Tax3SHIsTaxable = false, .UserDef1 = "", .UserDef2 = "", .UserDef3 = "", .Terms = "",
        .Locked = false, .SalesAcctID = -1, .PurchaseAcctID = -1, .TaxIDNum = "", .PmtDays = 0,
        .TaxScheduleID = 0};
    EXPECT_TRUE(gudtCust == cleared);
    EXPECT_EQ(program::gnAddressCount, 0);
    EXPECT_EQ(program::gnContactCount, 1);  // the loader's count, not the import's
    database::CloseMainDB();
}

// On an empty record, AddContact keeps element 0 blank, and ShipTo grows Addresses to two elements
// and writes element 1.
TEST_F(ClearRecordTest, contacts_and_ship_to_start_at_element_1) {
    shared::CustInfo rec;
    AddContact(rec, "Ann");
    AddContact(rec, "Bob");
    EXPECT_EQ(rec.Contacts, (std::vector<std::string>{"", "Ann", "Bob"}));
    ShipTo(rec).Zip = "62701";
    ShipTo(rec).City = "Springfield";
    ASSERT_EQ(rec.Addresses.size(), 2u);
    EXPECT_EQ(rec.Addresses[1].Zip, "62701");
}

// Before the file's import stored a product, the writer picks the key; after, it is the next one.
TEST_F(ClearRecordTest, a_cleared_product_takes_the_key_after_the_last_one_stored) {
    // Before any product has been stored, the ID is kNoProductKeyYet. Once gnNextProductKey holds
    // 8, the next clear takes 8 and empties the other fields.
    ClearProduct();
    EXPECT_EQ(gudtProduct.ProductID, kNoProductKeyYet);
    EXPECT_TRUE(gudtProduct.Taxable);
    gnNextProductKey = 8;
    gudtProduct.ItemCode = "old";
    ClearProduct();
    EXPECT_EQ(gudtProduct.ProductID, 8);
    EXPECT_EQ(gudtProduct.ItemCode, "");
}

}  // namespace
}  // namespace importer
