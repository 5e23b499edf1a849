/*
 * Checks how saving a receipt line moves product stock, inventory layers and purchase-order
 * received quantities. The cases run from single lines, through receipts saved by two processes at
 * once, to a process killed partway through a save. Lines are saved alone through the fixture's
 * recordset helper, and results are read back with the trade fixture's queries. The process tests
 * reset program state before starting a child and reopen the database in the parent before
 * checking. The child opens its own session on the same folder.
 */
#include "objects/trade/clsReceiptItem.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <optional>
#include <vector>

#include "database/connection.h"
#include "objects/trade/clsReceiving.h"
#include "objects/trade/quantities.h"
#include "program/state.h"
#include "support/child_process.h"
#include "support/scripted_ui.h"
#include "trade_fixture.h"

namespace {

using objects::clsReceiptItem;
using objects::clsReceiving;
using objects::WholeQuantity;
using objects_test::CountRows;
using trade_test::AddProduct;
using trade_test::AddPurchaseOrder;
using trade_test::LayeredQuantity;
using trade_test::OnHand;
using trade_test::OnOrder;
using trade_test::Received;
using trade_test::ValueOf;
using trade_test::VendorOnOrder;

class ReceiptItemTest : public objects_test::ObjectsTest {
protected:
    // Saves the line alone, through a recordset on its receipt's lines.
    static bool SaveLine(clsReceiptItem& line)
    {
        // Save is handed a dynaset of the rows of the line's own receipt rather than opening its
        // own.
        dao::Recordset rs = program::gDB.OpenRecordset("SELECT * FROM RcptItems WHERE RcptID = ?",
                                                       dao::RecordsetType::Dynaset, {line.ReceiptID()});
        return line.Save(rs);
    }
};

TEST(WholeQuantityTest, rounds_halves_away_from_zero)
{
    const struct {
        double quantity;
        std::int32_t whole;
    } cases[] = {{2.5, 3}, {-2.5, -3}, {2.4999, 2}, {0.5, 1}, {-0.5, -1}, {3.5, 4}, {6, 6}};
    // Halves go away from zero on both sides: 2.5 gives 3 and -2.5 gives -3, while 2.4999 stays 2.
    for (const auto& c : cases) EXPECT_EQ(WholeQuantity(c.quantity), c.whole) << c.quantity;
}

// One line is saved again and again. Stock follows the latest saved quantity, not a running sum:
// after 5, 5 and then 8, on hand is 8, not 18.
TEST_F(ReceiptItemTest, stock_layer_and_order_follow_each_saved_quantity)
{
    AddProduct(101, 0, 20);
    AddPurchaseOrder(7, 50, {{"A", 101, 20, 0, "2"}});
    clsReceiptItem line;
    line.ReceiptID(30);
    line.ProductID(101);
    line.PurchaseOrderID(7);
    line.ItemCode("a");  // the order line's code, in other case
    line.price(objects_test::Money("2"));
    line.ReceiptDate(vb::Date::FromParts(2026, 3, 2));
    // Each step: the quantity saved, then stock (whole units) and the order line (exact).
    const struct {
        double quantity;
        std::int32_t onHand;
        float received;
    } steps[] = {{5, 5, 5}, {5, 5, 5}, {8, 8, 8}, {6, 6, 6}, {2.5, 3, 2.5F}, {3.5, 4, 3.5F}, {0.4, 0, 0.4F}};
    for (const auto& step : steps) {
        line.Quantity(step.quantity);
        EXPECT_TRUE(SaveLine(line)) << step.quantity;
        EXPECT_EQ(OnHand(101), step.onHand) << step.quantity;
        // On order is the ordered 20 less the whole units on hand: at 2.5, that is 20 - 3 = 17.
        EXPECT_EQ(OnOrder(101), 20 - step.onHand) << step.quantity;
        EXPECT_EQ(VendorOnOrder(101), 20 - step.onHand) << step.quantity;
        EXPECT_EQ(LayeredQuantity(101), step.onHand) << step.quantity;
        EXPECT_FLOAT_EQ(Received(7).front(), step.received) << step.quantity;
    }
    // Seven saves leave one line row and one unused layer, so each re-save updates the row and its
    // layer instead of adding new ones.
    EXPECT_EQ(CountRows("SELECT * FROM RcptItems"), 1);
    EXPECT_EQ(CountRows("SELECT * FROM InvLayers WHERE QtyUsed = 0"), 1);
    EXPECT_EQ(ValueOf("SELECT InvLayerID FROM RcptItems WHERE RcptItemID = ?", {line.ID()}).ToLong(),
              line.InventoryLayerID());
    // Both the order header and its line carry the receipt key 30 after the line is received.
    EXPECT_EQ(ValueOf("SELECT RcptID FROM PurchaseOrders WHERE POrderID = 7").ToLong(), 30);
    EXPECT_EQ(ValueOf("SELECT RcptID FROM POItems WHERE POrderID = 7").ToLong(), 30);
}

TEST_F(ReceiptItemTest, a_line_finds_only_the_first_order_line_of_its_literal_item_code)
{
    // The codes hold a quote, an asterisk and brackets, and one code appears twice. Each saved
    // code must match one order line literally, and only the first such line.
    AddPurchaseOrder(7, 50, {{"O'Brien", -1, 9, 0, "1"}, {"X*", -1, 9, 0, "1"}, {"XY", -1, 9, 0, "1"},
                             {"X*", -1, 9, 0, "1"}, {"[#?]", -1, 9, 0, "1"}});
    const struct {
        const char* code;
        std::vector<float> received;
    } cases[] = {
        {"o'brien", {1, 0, 0, 0, 0}},
        {"x*", {1, 1, 0, 0, 0}},
        {"x*", {1, 2, 0, 0, 0}},
        {"[#?]", {1, 2, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        clsReceiptItem line;
        line.PurchaseOrderID(7);
        line.ItemCode(c.code);
        line.Quantity(1);
        EXPECT_FALSE(SaveLine(line)) << c.code;  // no product: no layer, no stock, false
        EXPECT_EQ(Received(7), c.received) << c.code;
    }
    EXPECT_EQ(CountRows("SELECT * FROM InvLayers"), 0);
    // All four lines are stored even though each save returned false, and each one still counted
    // toward its order line.
    EXPECT_EQ(CountRows("SELECT * FROM RcptItems"), 4);
}

TEST_F(ReceiptItemTest, a_line_moved_to_another_product_takes_its_stock_along)
{
    AddProduct(101, 0, 10);
    AddProduct(102, 0, 10);
    clsReceiptItem line;
    line.ProductID(101);
    line.Quantity(4);
    line.ItemCode("A");
    ASSERT_TRUE(SaveLine(line));
    // Re-saving under product 102 takes the 4 units off 101 and puts them, with their layer, on
    // 102.
    line.ProductID(102);
    ASSERT_TRUE(SaveLine(line));
    EXPECT_EQ(OnHand(101), 0);
    EXPECT_EQ(OnHand(102), 4);
    EXPECT_EQ(LayeredQuantity(102), 4);
    // With no product, the save fails but still removes the stock and the layer the line held.
    line.ProductID(-1);
    EXPECT_FALSE(SaveLine(line));
    EXPECT_EQ(OnHand(102), 0);
    EXPECT_EQ(CountRows("SELECT * FROM InvLayers"), 0);
    EXPECT_TRUE(line.Delete());
    EXPECT_EQ(line.ID(), -1);
    // A second delete of a line whose ID is already -1 still returns true.
    EXPECT_TRUE(line.Delete());
    EXPECT_EQ(CountRows("SELECT * FROM RcptItems"), 0);
}

// The order names the receipt that last received on it. A line that takes quantity back, by a
// lower quantity or by its delete, names its receipt nowhere; once nothing of the order remains
// received, the order and its line are no longer marked received and name no receipt.
TEST_F(ReceiptItemTest, quantity_taken_back_stamps_no_receipt_and_an_order_received_of_nothing_loses_its_marks)
{
    AddProduct(101, 0, 20);
    AddPurchaseOrder(7, 50, {{"A", 101, 20, 0, "2"}});
    // Builds a line of product 101 on order 7 under code "A" for the given receipt and quantity.
    const auto line = [](std::int32_t receiptID, double quantity) {
        auto made = std::make_unique<clsReceiptItem>();
        made->ReceiptID(receiptID);
        made->ProductID(101);
        made->PurchaseOrderID(7);
        made->ItemCode("A");
        made->Quantity(quantity);
        return made;
    };
    // With no receipt given, both the order's and the order line's receipt fields must be Null.
    const auto expectMarks = [](bool received, std::optional<std::int32_t> receiptID) {
        EXPECT_EQ(ValueOf("SELECT Received FROM PurchaseOrders WHERE POrderID = 7").ToBool(), received);
        const vb::Variant order = ValueOf("SELECT RcptID FROM PurchaseOrders WHERE POrderID = 7");
        const vb::Variant orderLine = ValueOf("SELECT RcptID FROM POItems WHERE POrderID = 7");
        if (receiptID) {
            EXPECT_EQ(order.ToLong(), *receiptID);
            EXPECT_EQ(orderLine.ToLong(), *receiptID);
        } else {
            EXPECT_TRUE(order.IsNull());
            EXPECT_TRUE(orderLine.IsNull());
        }
    };
    // Stock and the order line's received quantity must both equal the sum of the stored line
    // quantities, or 0 when there are no lines.
    const auto expectStockOfLines = [] {
        EXPECT_EQ(OnHand(101), ValueOf("SELECT COALESCE(SUM(Quantity), 0) AS q FROM RcptItems").ToLong());
        EXPECT_FLOAT_EQ(Received(7).front(),
                        static_cast<float>(ValueOf("SELECT COALESCE(SUM(Quantity), 0) AS q FROM RcptItems").ToDouble()));
    };
    // The same sequence runs twice: first taking quantity back by lowering it, then by deleting
    // the line.
    for (const bool deleting : {false, true}) {
        SCOPED_TRACE(deleting ? "deleted" : "lowered");
        const auto earlier = line(30, 5);
        const auto later = line(31, 3);
        ASSERT_TRUE(SaveLine(*earlier));
        ASSERT_TRUE(SaveLine(*later));
        // Receipt 31 saved last, so it is the one named.
        expectMarks(true, 31);

        if (deleting) {
            ASSERT_TRUE(earlier->Delete());
        } else {
            earlier->Quantity(2);
            ASSERT_TRUE(SaveLine(*earlier));
        }
        // Lowering or deleting receipt 30's line leaves receipt 31 named, since taking quantity
        // back stamps nothing.
        expectMarks(true, 31);
        expectStockOfLines();

        ASSERT_TRUE(later->Delete());
        // When lowering, the earlier line still holds 2 units after the later delete. Setting it
        // to 0 leaves nothing received: 5 + 3 = 8, then 2 + 3 = 5, then 2, then 0.
        if (!deleting) {
            earlier->Quantity(0);
            ASSERT_TRUE(SaveLine(*earlier));
        }
        expectMarks(false, std::nullopt);
        expectStockOfLines();
        EXPECT_EQ(LayeredQuantity(101), OnHand(101));
        // The lowered line's zero-quantity row is still stored, so the rows are cleared before the
        // next pass sums them again.
        program::gDB.Execute("DELETE FROM RcptItems");
    }
}

// A receipt of three lines of product 101, 1 unit each, against order 7.
void SaveReceiptOfThree()
{
    clsReceiving receipt;
    for (int i = 0; i < 3; ++i) {
        clsReceiptItem& line = receipt.AddItem();
        line.ProductID(101);
        line.PurchaseOrderID(7);
        line.ItemCode("A");
        line.Quantity(1);
    }
    // Three lines, each received against order line "A" for 1 unit.
    EXPECT_TRUE(receipt.Save());
}

// A child process that re-opens the program's database and saves receipts until it is ended,
// telling the parent after each one.
std::unique_ptr<support::ChildProcess> SaveReceiptsInChild(const std::string& folder, int count)
{
    program::ResetProgramState();  // no connection crosses the fork
    // The child returns 0 only after saving all `count` receipts.
    auto child = std::make_unique<support::ChildProcess>([folder, count](support::ChildProcess& self) {
        const objects_test::ChildSession session(folder);
        for (int i = 0; i < count; ++i) {
            SaveReceiptOfThree();
            // Signalled only after a whole receipt is saved, so the parent can count completed
            // receipts.
            self.SignalReady();
        }
        return 0;
    });
    return child;
}

// Each stored receipt is whole: three lines, each with its layer; stock, layers and the order's
// received quantity equal what the stored lines received.
void ExpectWholeReceipts()
{
    // All checks scale with the stored header count. For 4 receipts, that means 12 lines, 12
    // layers, 12 on hand, 1000 - 12 = 988 still on order from the vendor, and 12 received.
    const long receipts = CountRows("SELECT * FROM Receiving");
    EXPECT_EQ(CountRows("SELECT * FROM RcptItems"), 3 * receipts);
    EXPECT_EQ(CountRows("SELECT * FROM InvLayers"), 3 * receipts);
    EXPECT_EQ(OnHand(101), 3 * receipts);
    EXPECT_EQ(VendorOnOrder(101), 1000 - 3 * receipts);
    EXPECT_FLOAT_EQ(Received(7).front(), static_cast<float>(3 * receipts));
}

TEST_F(ReceiptItemTest, a_process_killed_while_saving_receipts_leaves_each_receipt_whole_or_absent)
{
    AddProduct(101, 0, 1000);
    AddPurchaseOrder(7, 50, {{"A", 101, 1000, 0, "1"}});
    // The same database collects receipts across all six rounds, and each round kills a fresh
    // child after `saved` completed receipts.
    for (int saved = 1; saved <= 6; ++saved) {
        SCOPED_TRACE("killed after receipt " + std::to_string(saved));
        // The count of 1000 is far more than any round waits for, so the child is still saving
        // when it is killed.
        const auto child = SaveReceiptsInChild(folder.Path(), 1000);
        for (int i = 0; i < saved; ++i) child->WaitUntilReady();
        child->Kill(SIGKILL);  // in the middle of the next receipt's save
        EXPECT_EQ(child->Wait(), -1);
        // The parent's connection was closed before the child started, so it reopens from the
        // folder before checking.
        program::gsAppPath = folder.Path();
        database::OpenMainDB();
        ExpectWholeReceipts();
    }
}

TEST_F(ReceiptItemTest, two_users_receiving_the_same_product_lose_no_quantity)
{
    AddProduct(101, 0, 1000);
    AddPurchaseOrder(7, 50, {{"A", 101, 1000, 0, "1"}});
    constexpr int kEach = 15;
    {
        // The child is started before the parent opens its own connection, since state is reset
        // just before the child is made.
        const auto child = SaveReceiptsInChild(folder.Path(), kEach);
        program::gsAppPath = folder.Path();
        database::OpenMainDB();
        // After the child's first receipt, both processes save 15 receipts each: 30 receipts and
        // 90 units in all.
        child->WaitUntilReady();  // both are saving now
        for (int i = 0; i < kEach; ++i) SaveReceiptOfThree();
        EXPECT_EQ(child->Wait(), 0);
    }
    EXPECT_EQ(CountRows("SELECT * FROM Receiving"), 2 * kEach);
    ExpectWholeReceipts();
}

}  // namespace
