#include "objects/trade/clsInvoiceItem.h"

#include <gtest/gtest.h>

#include "database/connection.h"
#include "program/state.h"
#include "trade_fixture.h"

namespace {

using objects::clsInvoiceItem;
using objects_test::CountRows;
using objects_test::Money;
using trade_test::ValueOf;
using ui::ExpectedBox;
using ui::MsgResult;
using ui::PromptMatch;

class InvoiceItemTest : public objects_test::ObjectsTest {
protected:
    InvoiceItemTest()
    {
        program::gDB.Execute("INSERT INTO Products (ProductID, Description, OnHand) VALUES (101, 'P', 20)");
        program::gDB.Execute("INSERT INTO Products (ProductID, Description, OnHand) VALUES (102, 'Q', 20)");
    }
    static std::int32_t OnHand(std::int32_t productID)
    {
        return ValueOf("SELECT OnHand FROM Products WHERE ProductID = ?", {productID}).ToLong();
    }
    static dao::Recordset Products(const char* sql = "SELECT * FROM Products")
    {
        return program::gDB.OpenRecordset(sql, dao::RecordsetType::Dynaset);
    }
    // A stored line of product 101: 3 shipped before, the quantity and category as given.
    static void AddSalesRow(const char* quantity, const char* category)
    {
        program::gDB.Execute(std::string("INSERT INTO Sales (InvoiceID, CustomerID, ProductID, ItemCode, Quantity, Price, "
                                         "QtyShipped, PrevShippedQty, BOQty, ItemCost, Taxable, Category) VALUES "
                                         "(1, 7, 101, 'A', ") +
                             quantity + ", 2, 3, 3, 0, 1, -1, " + category + ")");
    }
};

// A loaded line has its earlier shipments already in the stock: only what it ships since moves it.
TEST_F(InvoiceItemTest, a_loaded_line_adjusts_stock_by_what_it_shipped_since)
{
    AddSalesRow("5", "'Toner'");
    const struct {
        float shipped;
        std::int32_t onHand;
    } cases[] = {{5, 18}, {1, 22}, {3, 20}};
    for (const auto& c : cases) {
        program::gDB.Execute("UPDATE Products SET OnHand = 20 WHERE ProductID = 101");
        const dao::Recordset sales = program::gDB.OpenRecordset("SELECT * FROM Sales", dao::RecordsetType::Snapshot);
        clsInvoiceItem line;
        ASSERT_TRUE(line.LoadFromRecordset(sales));
        line.ShippedQuantity(c.shipped);
        dao::Recordset products = Products();
        EXPECT_TRUE(line.AdjustInventory(products));
        EXPECT_EQ(OnHand(101), c.onHand) << c.shipped;
        EXPECT_TRUE(line.AdjustInventory(products));  // nothing shipped since
        EXPECT_EQ(OnHand(101), c.onHand) << c.shipped;
    }
}

// A line without a product, or one whose product the caller's recordset does not hold, adjusts
// nothing and still gives true; the shipment reaches the stock once a recordset holds the product.
TEST_F(InvoiceItemTest, a_line_without_product_or_outside_the_recordset_adjusts_nothing)
{
    clsInvoiceItem none;
    none.ShippedQuantity(4);
    dao::Recordset all = Products();
    EXPECT_TRUE(none.AdjustInventory(all));
    EXPECT_EQ(OnHand(101), 20);
    EXPECT_EQ(OnHand(102), 20);

    clsInvoiceItem line;
    line.ProductID(101);
    line.ShippedQuantity(4);
    dao::Recordset other = Products("SELECT * FROM Products WHERE ProductID = 102");
    EXPECT_TRUE(line.AdjustInventory(other));
    EXPECT_EQ(OnHand(101), 20);
    EXPECT_EQ(OnHand(102), 20);
    EXPECT_TRUE(line.AdjustInventory(all));
    EXPECT_EQ(OnHand(101), 16);
}

// A Null quantity or category leaves the field as it was; the load still succeeds.
TEST_F(InvoiceItemTest, a_null_quantity_or_category_leaves_the_field_and_loads)
{
    AddSalesRow("NULL", "NULL");
    const dao::Recordset sales = program::gDB.OpenRecordset("SELECT * FROM Sales", dao::RecordsetType::Snapshot);
    clsInvoiceItem line;
    line.Quantity(7);
    line.Category("Ink");
    ASSERT_TRUE(line.LoadFromRecordset(sales));
    EXPECT_FLOAT_EQ(line.Quantity(), 7);
    EXPECT_EQ(line.Category(), "Ink");
    EXPECT_EQ(line.ProductID(), 101);
    EXPECT_FLOAT_EQ(line.PreviouslyShipped(), 3);
}

// A save the table refuses shows the untitled error box, gives false and stores nothing; the
// caller's recordset holds no half-added row and takes the next line.
TEST_F(InvoiceItemTest, a_refused_save_stores_nothing_and_the_callers_recordset_takes_the_next_line)
{
    program::gDB.Execute("CREATE TRIGGER RefuseSales BEFORE INSERT ON Sales WHEN NEW.ItemCode = 'bad' "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    clsInvoiceItem bad;
    bad.ItemCode("bad");
    script.Expect(ExpectedBox{"Error ", MsgResult::Ok, PromptMatch::Prefix, ""});
    EXPECT_FALSE(bad.Save());
    EXPECT_EQ(CountRows("SELECT * FROM Sales"), 0);

    dao::Recordset sales = program::gDB.OpenRecordset("SELECT * FROM Sales", dao::RecordsetType::Dynaset);
    script.Expect(ExpectedBox{"Error ", MsgResult::Ok, PromptMatch::Prefix, ""});
    EXPECT_FALSE(bad.SaveToRecordset(sales));
    clsInvoiceItem good;
    good.ItemCode("good");
    good.Quantity(2);
    good.Cost(Money("1.5"));
    EXPECT_TRUE(good.SaveToRecordset(sales));
    EXPECT_EQ(CountRows("SELECT * FROM Sales"), 1);
    EXPECT_EQ(CountRows("SELECT * FROM Sales WHERE ItemCode = 'good' AND TotalCost = 3"), 1);
}

}  // namespace
