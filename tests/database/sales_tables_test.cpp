// The sales, purchasing and accounting tables in a live database: what the business code relies
// on beyond the bare structure (positional inserts into the payment links, an index naming its
// column in another case, repeated deposit ids, ledger entry numbers that other programs stored,
// the order of a schedule's taxes, posting dates).
// The columns and indexes themselves are checked against expected/sales_tables.txt by the
// structure test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "database/table_spec.h"
#include "platform/dao/dao.h"
#include "support/error_of.h"
#include "support/plain_sqlite.h"
#include "table_group_fixture.h"

namespace {

using vb::Variant;

// A new database holding the sales, purchasing and accounting tables.
class SalesTablesTest : public database_test::TableGroupTest {
protected:
    SalesTablesTest() : TableGroupTest(database::SalesTables) {}

    int Execute(const std::string& sql) {
        return support::ErrorOf([&] { m_db.Execute(sql); });
    }

    // The values of `field` over the rows of a query, in the query's order.
    std::vector<Variant> Values(const std::string& sql, const std::string& field) {
        std::vector<Variant> values;
        for (dao::Recordset rs = m_db.OpenRecordset(sql, dao::RecordsetType::Snapshot); !rs.Eof();
             rs.MoveNext())
            values.push_back(rs.Value(field));
        return values;
    }
};

Variant Money(double amount) { return vb::Currency::FromDouble(amount); }

TEST_F(SalesTablesTest, an_insert_without_column_names_fills_the_payment_links_in_field_order) {
    struct Case {
        std::string table;
        std::string insert;  // as the payment-application objects write it
        std::string samePair;
        std::string otherPair;
        database::SeedRow expected;
    };
    const Case cases[] = {
        {"PaymentPointer", "INSERT INTO PaymentPointer VALUES (5, 12.34, 0, 7)",
         "INSERT INTO PaymentPointer VALUES (5, 1, 0, 7)",
         "INSERT INTO PaymentPointer VALUES (5, 1, 0, 8)",
         {{"PaymentID", 5}, {"PmtAmount", Money(12.34)}, {"Locked", false}, {"InvoiceID", 7}}},
        {"POPaymentPointer", "INSERT INTO POPaymentPointer VALUES (3, 40, 0, 9, -1)",
         "INSERT INTO POPaymentPointer VALUES (3, 1, 0, 9, -1)",
         "INSERT INTO POPaymentPointer VALUES (4, 1, 0, 9, -1)",
         {{"POPaymentID", 3}, {"PmtAmount", Money(40)}, {"Locked", false}, {"POrderID", 9},
          {"RcptPmt", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        ASSERT_EQ(Execute(c.insert), 0);
        for (const auto& [field, value] : c.expected)
            EXPECT_EQ(Values("SELECT * FROM " + c.table, field), std::vector<Variant>{value}) << field;

        // The pair of document and payment is the key; each alone may repeat.
        EXPECT_EQ(Execute(c.samePair), vb::kErrDuplicateKey);
        EXPECT_EQ(Execute(c.otherPair), 0);
    }
}

TEST_F(SalesTablesTest, an_index_naming_its_field_in_another_case_indexes_that_field) {
    for (const std::string table : {"Invoices", "InvHist", "PurchaseOrders"}) {
        SCOPED_TRACE(table);
        const dao::TableDef def = m_db.GetTableDef(table);
        const auto index = std::find_if(def.Indexes.begin(), def.Indexes.end(),
                                        [](const dao::IndexDef& i) { return i.Name == "SalesmanID"; });
        ASSERT_NE(index, def.Indexes.end());
        std::string field = index->Fields;
        std::transform(field.begin(), field.end(), field.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        EXPECT_EQ(field, "salesman");

        const std::string key = table == "PurchaseOrders" ? "POrderID" : "InvoiceID";
        ASSERT_EQ(AddRow(table, {{key, 1}, {"SalesMan", "Pat"}}), 0);
        ASSERT_EQ(AddRow(table, {{key, 2}, {"SalesMan", "Pat"}}), 0);  // not unique
        EXPECT_EQ(Values("SELECT * FROM " + table + " WHERE Salesman = 'pat' ORDER BY " + key, key),
                  (std::vector<Variant>{1, 2}));
    }
}

TEST_F(SalesTablesTest, deposit_items_are_numbered_by_the_engine_and_may_repeat_an_id) {
    dao::Recordset rs = m_db.OpenRecordset("SELECT * FROM DepositItems");
    for (int expectedId : {1, 2}) {
        rs.AddNew();
        EXPECT_EQ(rs.Value("DepositID"), Variant(expectedId));
        rs.Fields("PaymentID") = 10;
        rs.Update();
    }
    rs.Close();
    // An autonumber cannot be assigned through a recordset, but an insert may name it.
    EXPECT_EQ(Execute("INSERT INTO DepositItems (DepositID, PaymentID) VALUES (1, 10)"), 0);

    EXPECT_EQ(Values("SELECT * FROM DepositItems WHERE DepositID = 1", "PaymentID"),
              (std::vector<Variant>{10, 10}));
}

// The ledger entry headers index their number without making it unique: a number that another
// program stored, taken again, would let a new entry's lines join an old entry.
TEST_F(SalesTablesTest, a_ledger_entry_never_takes_a_number_another_program_stored) {
    support::PlainSqlite other(m_folder.File("Lumetra.mdb"));
    other.Execute("INSERT INTO GLTrxHdr (GLTrxID, Note) VALUES (1, 'other'), (2, 'other')");
    EXPECT_EQ(AddRow("GLTrxHdr", {{"Note", "new"}}), 0);
    EXPECT_EQ(Values("SELECT GLTrxID FROM GLTrxHdr WHERE Note = 'new'", "GLTrxID"), (std::vector<Variant>{3}));
}

// True is stored as -1, so a descending order puts the taxes charged on other taxes last, where
// their base (the other taxes) is already known.
TEST_F(SalesTablesTest, a_schedules_taxes_in_descending_TaxOnTaxes_order_put_the_tax_on_taxes_last) {
    ASSERT_EQ(AddRow("Taxes", {{"TaxName", "Surtax"}, {"TaxOnTaxes", true}}), 0);
    ASSERT_EQ(AddRow("Taxes", {{"TaxName", "State"}, {"TaxOnTaxes", false}}), 0);
    ASSERT_EQ(AddRow("TaxSchedules", {{"Code", "NY"}, {"Name", "New York"}}), 0);
    ASSERT_EQ(AddRow("TaxSchedTaxes", {{"TaxScheduleID", 1}, {"TaxesID", 1}}), 0);
    ASSERT_EQ(AddRow("TaxSchedTaxes", {{"TaxScheduleID", 1}, {"TaxesID", 2}}), 0);

    EXPECT_EQ(Values("SELECT Taxes.* FROM TaxSchedTaxes INNER JOIN Taxes"
                     " ON TaxSchedTaxes.TaxesID = Taxes.TaxesID"
                     " WHERE TaxSchedTaxes.TaxScheduleID = 1 ORDER BY Taxes.TaxOnTaxes DESC",
                     "TaxName"),
              (std::vector<Variant>{"State", "Surtax"}));
}

TEST_F(SalesTablesTest, a_vendor_payment_keeps_its_posting_date) {
    const vb::Date unposted = vb::Date::FromParts(1999, 1, 1);
    const vb::Date posted = vb::Date::FromParts(2024, 3, 7);
    ASSERT_EQ(AddRow("POPayments", {{"POPaymentID", 0}, {"PostedDate", unposted}}), 0);
    ASSERT_EQ(AddRow("POPayments", {{"POPaymentID", 1}, {"PostedDate", posted}}), 0);

    EXPECT_EQ(Values("SELECT * FROM POPayments ORDER BY POPaymentID", "PostedDate"),
              (std::vector<Variant>{unposted, posted}));
}

}  // namespace
