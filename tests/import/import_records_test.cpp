#include "import/import_records.h"

#include <gtest/gtest.h>

#include "database/connection.h"
#include "import_fixture.h"

namespace importer {
namespace {

struct AddressCase {
    std::string line;
    std::string street;  // after the line, starting from an empty street
    std::string city;
    std::string state;
    std::string zip;
};

class ParseAddressLineTest : public ::testing::TestWithParam<AddressCase> {
protected:
    ParseAddressLineTest() {
        ResetImportState();
        gudtCust.Name = "Acme Toner";
    }
    ~ParseAddressLineTest() override { ResetImportState(); }
};

TEST_P(ParseAddressLineTest, sorts_the_line) {
    const AddressCase& c = GetParam();
    std::string street, city = "-", state = "-", zip = "-";
    ParseAddressLine(c.line, street, city, state, zip, kShipToCityWidth);
    EXPECT_EQ(street, c.street);
    EXPECT_EQ(city, c.city);
    EXPECT_EQ(state, c.state);
    EXPECT_EQ(zip, c.zip);
}

const std::string kCity41(41, 'C');
const std::string kState31(31, 'S');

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

TEST_F(ParseAddressLineTest, street_lines_join_after_one_space_up_to_80) {
    std::string street, city, state, zip;
    ParseAddressLine("12 Main St", street, city, state, zip, kShipToCityWidth);
    ParseAddressLine("Suite 4", street, city, state, zip, kShipToCityWidth);
    EXPECT_EQ(street, " 12 Main St Suite 4");
    ParseAddressLine(std::string(100, 'x'), street, city, state, zip, kShipToCityWidth);
    EXPECT_EQ(street.size(), 80u);
}

TEST_F(ParseAddressLineTest, a_mailing_city_is_cut_to_its_column) {
    std::string street, city, state, zip;
    ParseAddressLine("Village Of Very Long Name Springs, OH 43004", street, city, state, zip, kMailingCityWidth);
    EXPECT_EQ(city, "Village Of Very Long Name Spri");
}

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

TEST_F(ClearRecordTest, a_cleared_customer_keeps_nothing_of_the_one_before) {
    ClearCustomer();
    EXPECT_NE(database::gbDBOpen, 0);
    gudtCust.IsTaxable = false;
    gudtCust.Terms = "Net 30";
    gudtCust.TaxIDNum = "12";
    gudtCust.PmtDays = 30;
    gudtCust.Status = 2;
    gudtCust.Memo = "old";
    ShipTo(gudtCust).City = "Dayton";
    AddContact(gudtCust, "Ann");

    ClearCustomer();
    EXPECT_EQ(gudtCust.CustomerID, "-1");
    EXPECT_EQ(gudtCust.InternalCustID, -1);
    EXPECT_TRUE(gudtCust.IsTaxable);
    EXPECT_EQ(gudtCust.Terms, "");
    EXPECT_EQ(gudtCust.TaxIDNum, "");
    EXPECT_EQ(gudtCust.PmtDays, 0);
    EXPECT_EQ(gudtCust.Status, 0);
    EXPECT_EQ(gudtCust.Memo, vb::Variant(""));
    EXPECT_TRUE(gudtCust.Addresses.empty());
    EXPECT_TRUE(gudtCust.Contacts.empty());
    EXPECT_EQ(gudtCust.CCExpDate, vb::Today());
    EXPECT_EQ(gudtCust.TaxRate1, -1);
    EXPECT_EQ(gudtCust.SalesAcctID, -1);
    database::CloseMainDB();
}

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

TEST_F(ClearRecordTest, a_cleared_product_takes_the_next_key) {
    ClearProduct();
    EXPECT_EQ(gudtProduct.ProductID, 0);
    EXPECT_TRUE(gudtProduct.Taxable);
    database::gDB.Execute("INSERT INTO Products (ProductID, Description) VALUES (7, 'x')");
    gudtProduct.ItemCode = "old";
    ClearProduct();
    EXPECT_EQ(gudtProduct.ProductID, 8);
    EXPECT_EQ(gudtProduct.ItemCode, "");
    database::CloseMainDB();
}

}  // namespace
}  // namespace importer
