/*
 * Exercises receiving against purchase orders from end to end. It covers filling a receipt with
 * the quantities still open, editing and deleting lines before and after a save, computing taxes
 * and totals, posting to the general ledger, loading, copying order taxes, and numbering receipts
 * from the number file. The fixture creates four ledger accounts and points the program's
 * inventory, cost-of-goods and payables accounts at three of them. It also sets a twelve-period
 * fiscal year from January 1 and seeds the entry and receipt number files. Tests compare stored
 * stock, layers, order quantities and March balances with values worked out by hand, and message
 * boxes are scripted ahead.
 */
#include "objects/trade/clsReceiving.h"

#include <gtest/gtest.h>

#include <vector>

#include "database/connection.h"
#include "platform/dao/dao.h"
#include "program/state.h"
#include "trade_fixture.h"

namespace {

using objects::clsReceiptItem;
using objects::clsReceiving;
using objects::clsRcptTax;
using objects_test::AddLedgerAccount;
using objects_test::CountRows;
using objects_test::ExpectLedgerBalanced;
using objects_test::kTitle;
using objects_test::Money;
using objects_test::ReadNumberFile;
using objects_test::StoredBalance;
using objects_test::WriteNumberFile;
using trade_test::AddProduct;
using trade_test::AddPurchaseOrder;
using trade_test::AddVendor;
using trade_test::LayeredQuantity;
using trade_test::OnHand;
using trade_test::OnOrder;
using trade_test::Received;
using trade_test::ValueOf;
using trade_test::VendorOnOrder;
using ui::ExpectedBox;
using ui::MsgResult;
using ui::PromptMatch;

// With the fiscal year starting January 1 in twelve periods, March is period 3, where the balances
// are read.
constexpr std::int16_t kMarch = 3;  // the period of the test clock's day

class ReceivingTest : public objects_test::ObjectsTest {
protected:
    ReceivingTest()
    {
        inventory = AddLedgerAccount("1200");
        cogs = AddLedgerAccount("5000");
        payables = AddLedgerAccount("2000", 1);
        vendorPayables = AddLedgerAccount("2100", 1);
        // Posting reads these program-wide accounts, so each test starts with them set to the
        // fixture's rows.
        program::gInvAcctID = inventory;
        program::gCOGSAcctID = cogs;
        program::gAPAcctID = payables;
        program::gdtFiscalStart = vb::Date::FromParts(2026, 1, 1);
        program::gnNumPeriods = 12;
        WriteNumberFile("glentnum.txt", "1");
        // Receipts are numbered from 1000, which is why the posted entries are noted "RCPT 1000"
        // and "RCPT 1001".
        WriteNumberFile("rcptnum.txt", "1000");
    }
    // Sets the line's quantity, by its bookmark.
    static void SetQuantity(clsReceiving& receipt, const std::string& bookmark, double quantity)
    {
        // The result is dereferenced unchecked, so the bookmark must name a line in the list.
        receipt.GetItemFromBookmark(bookmark)->Quantity(quantity);
    }

    // Each stays -1 until the constructor creates its ledger row.
    std::int32_t inventory = -1;
    std::int32_t cogs = -1;
    std::int32_t payables = -1;
    std::int32_t vendorPayables = -1;
};

// A purchase order of three lines is received in two parts; the first receipt is edited after its
// save, a stored line of the second is deleted, and both are posted. By hand:
//   receipt 1: A 6 x 2.50 = 15.00, B 5 -> 3 x 4.00 = 12.00; total 27.00
//   receipt 2: A 4 x 2.50 = 10.00, B 2 x 4.00 = 8.00, C 4 deleted; tax 5 %: 0.50 + 0.40 = 0.90;
//              shipping 3.00; total 18.00 + 3.00 + 0.90 = 21.90
//   stock: A on hand 0 + 6 + 4 = 10, on order 10 - 10 = 0; B 0 + 3 + 2 = 5, on order 0; C 0, on order 4
//   ledger (March): inventory debit 15 + 12 + 10 + 8 = 45; cost of goods 3.90; vendor credit 48.90
TEST_F(ReceivingTest, a_purchase_order_received_in_two_parts_edited_and_posted_matches_the_hand_calculation)
{
    AddVendor(50, vendorPayables);
    AddProduct(101, 0, 10);
    AddProduct(102, 0, 5);
    AddProduct(103, 0, 4);
    AddPurchaseOrder(7, 50, {{"A", 101, 10, 0, "2.50"}, {"B", 102, 5, 0, "4.00"}, {"C", 103, 4, 0, "1.25"}});

    std::int32_t firstID = -1;
    {
        clsReceiving receipt;
        receipt.GetRcptNum();
        // Fills one line for each open order line: A 10, B 5, C 4, with bookmarks "0", "1" and
        // "2".
        ASSERT_TRUE(receipt.ReceiveEntirePO(7));
        ASSERT_EQ(receipt.Count(), 3);
        SetQuantity(receipt, "0", 6);
        EXPECT_TRUE(receipt.DeleteItem("2"));  // not stored yet: only leaves the list
        ASSERT_TRUE(receipt.Save());
        // Lowering B after the first save and saving again sets product 102 to 3, not 5 + 3.
        SetQuantity(receipt, "1", 3);
        ASSERT_TRUE(receipt.Save());
        firstID = receipt.ID();
        EXPECT_EQ(Received(7), (std::vector<float>{6, 3, 0}));
        EXPECT_EQ(OnHand(102), 3);
    }
    {
        clsReceiving reloaded;
        reloaded.ID(firstID);
        ASSERT_TRUE(reloaded.Load());
        EXPECT_EQ(reloaded.Total(), Money("27"));
        // Posting the reloaded receipt shows that posting works from stored data, not from the
        // object that saved it.
        ASSERT_TRUE(reloaded.PostToGL());
    }
    {
        clsReceiving receipt;
        receipt.GetRcptNum();
        // Only what is still open comes in: A 10 - 6 = 4, B 5 - 3 = 2 and C 4.
        ASSERT_TRUE(receipt.ReceiveEntirePO(7));
        ASSERT_EQ(receipt.Count(), 3);
        clsRcptTax& tax = receipt.AddTax();
        tax.Name("State tax");
        tax.TaxCode("ST");
        tax.TaxRate(0.05F);
        receipt.Shipping(Money("3"));
        ASSERT_TRUE(receipt.Save());
        EXPECT_EQ(OnHand(103), 4);
        // Deleting the stored C line after the save takes its 4 units back off product 103.
        ASSERT_TRUE(receipt.DeleteItem("2"));
        ASSERT_TRUE(receipt.PostToGL());
        EXPECT_EQ(receipt.Total(), Money("21.90"));
        EXPECT_EQ(tax.Amount(), Money("0.90"));
        // The first receipt took 1000, so this one gets 1001.
        EXPECT_EQ(receipt.Number(), 1001);
    }

    const struct {
        std::int32_t product, onHand, onOrder, layered;
    } stock[] = {{101, 10, 0, 10}, {102, 5, 0, 5}, {103, 0, 4, 0}};
    for (const auto& s : stock) {
        EXPECT_EQ(OnHand(s.product), s.onHand) << s.product;
        EXPECT_EQ(OnOrder(s.product), s.onOrder) << s.product;
        EXPECT_EQ(VendorOnOrder(s.product), s.onOrder) << s.product;
        EXPECT_EQ(LayeredQuantity(s.product), s.layered) << s.product;
    }
    // Four layers remain, for A and B on each receipt, since C's layer left with its deleted line.
    EXPECT_EQ(CountRows("SELECT * FROM InvLayers"), 4);
    EXPECT_EQ(Received(7), (std::vector<float>{10, 5, 0}));
    EXPECT_EQ(ValueOf("SELECT Received FROM PurchaseOrders WHERE POrderID = 7").ToLong(), -1);

    EXPECT_EQ(StoredBalance(inventory, kMarch), Money("45"));
    EXPECT_EQ(StoredBalance(cogs, kMarch), Money("3.90"));
    EXPECT_EQ(StoredBalance(vendorPayables, kMarch), Money("48.90"));
    // Vendor 50 has its own account, so the program-wide payables account receives nothing.
    EXPECT_EQ(StoredBalance(payables, kMarch), Money("0"));
    EXPECT_EQ(CountRows("SELECT * FROM GLTrxHdr WHERE Note = 'RCPT 1000' OR Note = 'RCPT 1001'"), 2);
    ExpectLedgerBalanced();
}

// Tax is charged on the line amounts only. Shipping is added after the tax.
TEST_F(ReceivingTest, calculate_totals_every_tax_on_every_line_and_adds_the_charges)
{
    struct Line {
        const char* price;
        double quantity;
    };
    struct Case {
        std::vector<Line> lines;
        float rate;
        const char* shipping;
        const char* taxAmount;
        const char* total;
    };
    const Case cases[] = {
        {{{"2.50", 10}, {"1.25", 4}}, 0.08F, "3", "2.40", "35.40"},
        {{{"0.3333", 3}}, 0.07F, "0", "0.07", "1.0699"},
        {{}, 0.07F, "10", "0", "10"},
    };
    for (const Case& c : cases) {
        clsReceiving receipt;
        for (const Line& l : c.lines) {
            clsReceiptItem& line = receipt.AddItem();
            line.price(Money(l.price));
            line.Quantity(l.quantity);
        }
        clsRcptTax& tax = receipt.AddTax();
        tax.TaxRate(c.rate);
        receipt.Shipping(Money(c.shipping));
        receipt.Calculate();
        EXPECT_EQ(tax.Amount(), Money(c.taxAmount));
        EXPECT_EQ(receipt.Taxes(), Money(c.taxAmount));
        EXPECT_EQ(receipt.Total(), Money(c.total));
        // Discarded so that no save question is asked when the receipt goes out of scope.
        receipt.Discard();
    }
    // Line amounts keep four decimals: 0.3333 x 3 is 0.9999, not rounded to cents.
    EXPECT_EQ(objects::LineAmount(Money("0.3333"), 3), Money("0.9999"));
}

TEST_F(ReceivingTest, a_failed_save_leaves_nothing_of_the_receipt_and_its_keys_as_they_were)
{
    // Product 101 starts with 2 on hand, so the rollback must leave exactly 2.
    AddProduct(101, 2, 10);
    AddPurchaseOrder(7, 50, {{"A", 101, 10, 0, "2.50"}});
    clsReceiving receipt;
    receipt.ReceiveEntirePO(7);
    receipt.AddTax().TaxCode("ST");  // a tax without a name, refused after the lines were written
    script.Expect(ExpectedBox{"The receipt's tax of code \"ST\" has no name", MsgResult::Ok, PromptMatch::Prefix,
                              kTitle});
    EXPECT_FALSE(receipt.Save());
    // The header, line and layer keys go back to -1, so a later save inserts them afresh instead
    // of updating rows that were rolled back.
    EXPECT_EQ(receipt.ID(), -1);
    EXPECT_EQ(receipt.GetItemFromBookmark("0")->ID(), -1);
    EXPECT_EQ(receipt.GetItemFromBookmark("0")->InventoryLayerID(), -1);
    EXPECT_EQ(CountRows("SELECT * FROM Receiving"), 0);
    EXPECT_EQ(CountRows("SELECT * FROM RcptItems"), 0);
    EXPECT_EQ(CountRows("SELECT * FROM InvLayers"), 0);
    EXPECT_EQ(OnHand(101), 2);
    EXPECT_EQ(Received(7), std::vector<float>{0});

    // Mended, the same receipt saves whole, moving stock once.
    receipt.TaxArray()[1]->Name("State tax");
    ASSERT_TRUE(receipt.Save());
    // On hand becomes 2 + 10 = 12, but only the 10 received now are layered, and they are moved
    // just once.
    EXPECT_EQ(OnHand(101), 12);
    EXPECT_EQ(LayeredQuantity(101), 10);
    EXPECT_EQ(CountRows("SELECT * FROM RcptTaxes WHERE RcptID = ?", {receipt.ID()}), 1);
}

TEST_F(ReceivingTest, a_failed_posting_leaves_the_receipt_unsaved_and_unposted)
{
    AddProduct(101, 0, 10);
    AddPurchaseOrder(7, 50, {{"A", 101, 10, 0, "2.50"}});
    program::gAPAcctID = 999;  // an account without a row: its line cannot be posted
    clsReceiving receipt;
    receipt.ReceiveEntirePO(7);
    // An empty prefix accepts whatever message the failed posting shows.
    script.Expect(ExpectedBox{"", MsgResult::Ok, PromptMatch::Prefix});
    EXPECT_FALSE(receipt.PostToGL());
    script.VerifyAllShown();
    EXPECT_FALSE(receipt.Posted());
    // Posting an unsaved receipt saves it first. When the posting fails, that save is undone too:
    // no key, no rows and no stock.
    EXPECT_EQ(receipt.ID(), -1);
    EXPECT_EQ(CountRows("SELECT * FROM Receiving"), 0);
    EXPECT_EQ(CountRows("SELECT * FROM GLTrxHdr"), 0);
    EXPECT_EQ(OnHand(101), 0);
    ExpectLedgerBalanced();
}

TEST_F(ReceivingTest, posting_credits_the_vendor_account_or_payables_and_happens_once)
{
    AddVendor(50, vendorPayables);
    AddVendor(51, -1);
    const struct {
        std::int32_t vendor;
        std::int32_t credited;
    } cases[] = {{50, vendorPayables}, {51, payables}, {52, payables}};
    vb::Currency credited[2] = {};
    for (const auto& c : cases) {
        clsReceiving receipt;
        receipt.GetRcptNum();
        receipt.VendorID(c.vendor);
        receipt.Shipping(Money("10"));
        ASSERT_TRUE(receipt.PostToGL());
        EXPECT_TRUE(receipt.Posted());
        const std::int32_t entries = static_cast<std::int32_t>(CountRows("SELECT * FROM GLTrxHdr"));
        EXPECT_TRUE(receipt.PostToGL());  // already posted: no second entry
        EXPECT_EQ(CountRows("SELECT * FROM GLTrxHdr"), entries);
        EXPECT_EQ(ValueOf("SELECT Posted FROM Receiving WHERE RcptID = ?", {receipt.ID()}).ToBool(), true);
        EXPECT_EQ(ValueOf("SELECT PostDate FROM Receiving WHERE RcptID = ?", {receipt.ID()}).ToDate(), vb::Today());
        // Slot 0 collects what the vendor's own account should hold and slot 1 what payables
        // should hold, 10 for each receipt.
        credited[c.credited == payables ? 1 : 0] += Money("10");
    }
    EXPECT_EQ(StoredBalance(vendorPayables, kMarch), credited[0]);
    EXPECT_EQ(StoredBalance(payables, kMarch), credited[1]);
    // Shipping is charged to cost of goods: three receipts at 10 each come to 30.
    EXPECT_EQ(StoredBalance(cogs, kMarch), Money("30"));
    // Even an empty receipt with no vendor account ends its posting lines on the payables account.
    EXPECT_EQ(objects::ReceiptPostingLines(clsReceiving(), -1).back().accountID, payables);
    ExpectLedgerBalanced();
}

TEST_F(ReceivingTest, load_replaces_the_lists_and_recomputes_the_totals)
{
    AddProduct(101, 0, 10);
    // Line B has no product, but it is still received and loaded.
    AddPurchaseOrder(7, 50, {{"A", 101, 10, 0, "2.50"}, {"B", -1, 2, 0, "1"}});
    std::int32_t id = -1;
    {
        clsReceiving receipt;
        receipt.ReceiveEntirePO(7);
        ASSERT_TRUE(receipt.Save());
        id = receipt.ID();
        // Wrong totals are stored directly, so matching values after the load must come from
        // recomputing.
        program::gDB.Execute("UPDATE Receiving SET Total = 999, Taxes = 5 WHERE RcptID = ?", {id});
    }
    clsReceiving receipt;
    receipt.ID(id);
    ASSERT_TRUE(receipt.Load());
    // A second load replaces the lists rather than appending to them, so the count stays 2.
    ASSERT_TRUE(receipt.Load());
    EXPECT_EQ(receipt.Count(), 2);
    EXPECT_EQ(receipt.TaxCount(), 0);
    EXPECT_EQ(receipt.Taxes(), Money("0"));
    // The total is 10 x 2.50 + 2 x 1 = 27, ignoring the stored 999.
    EXPECT_EQ(receipt.Total(), Money("27"));
    EXPECT_EQ(receipt.OldTotal(), Money("27"));
    receipt.MoveFirst();
    EXPECT_EQ(receipt.Item()->ItemCode(), "A");

    clsReceiving missing;
    // No receipt has this key, so the load reports an error and leaves the lists empty.
    missing.ID(id + 1);
    script.Expect(ExpectedBox{"Error loading receiving information.", MsgResult::Ok, PromptMatch::Exact, kTitle});
    EXPECT_FALSE(missing.Load());
    EXPECT_EQ(missing.Count(), 0);
    receipt.Discard();
    missing.Discard();
}

TEST_F(ReceivingTest, receive_entire_po_adds_what_is_still_open)
{
    // On order 7, A has 10 - 4 = 6 open and B is fully received, so only A is added.
    AddPurchaseOrder(7, 50, {{"A", 101, 10, 4, "2.50"}, {"B", 102, 3, 3, "1"}});
    AddPurchaseOrder(8, 60, {{"C", 103, 2, 2, "1"}});
    clsReceiving receipt;
    EXPECT_FALSE(receipt.ReceiveEntirePO(-1));
    ASSERT_TRUE(receipt.ReceiveEntirePO(7));
    ASSERT_EQ(receipt.Count(), 1);
    EXPECT_EQ(receipt.Item()->Quantity(), 6);
    EXPECT_EQ(receipt.Item()->price(), Money("2.50"));
    EXPECT_EQ(receipt.Item()->PurchaseOrderID(), 7);
    // Order 8 is fully received. The call shows this message and still returns true, adds no line
    // and takes the order's vendor.
    script.Expect(ExpectedBox{"This PO has already been fully received.", MsgResult::Ok, PromptMatch::Exact,
                              "PO Previously Received"});
    EXPECT_TRUE(receipt.ReceiveEntirePO(8));
    EXPECT_EQ(receipt.Count(), 1);
    EXPECT_EQ(receipt.VendorID(), 60);
    // Filling lines from an order does not mark the receipt as changed.
    EXPECT_FALSE(receipt.IsDirty());
}

TEST_F(ReceivingTest, po_taxes_are_copied_only_into_a_receipt_without_taxes)
{
    program::gDB.Execute("INSERT INTO POTaxes (POrderID, TaxName, TaxRate, TaxTotal, GLAcctID, SHIsTaxable, TaxCode, "
                         "TaxID, TaxOnTaxes) VALUES (7, 'State', 0.06, 1.5, 12, -1, 'ST', 3, 0)");
    clsReceiving receipt;
    ASSERT_TRUE(receipt.LoadPOTaxes(7));
    ASSERT_EQ(receipt.TaxCount(), 1);
    const clsRcptTax& tax = *receipt.TaxArray()[1];
    EXPECT_EQ(tax.Name(), "State");
    EXPECT_FLOAT_EQ(tax.TaxRate(), 0.06F);
    EXPECT_EQ(tax.Amount(), Money("1.5"));
    EXPECT_EQ(tax.TaxCode(), "ST");
    EXPECT_EQ(tax.TaxID(), 3);
    // The first tax gets bookmark "0", counting from zero even though the array counts from 1.
    EXPECT_EQ(tax.Bookmark().ToString(), "0");
    // The receipt already has a tax, so a second copy returns true and adds nothing.
    EXPECT_TRUE(receipt.LoadPOTaxes(7));
    EXPECT_EQ(receipt.TaxCount(), 1);
    receipt.TaxCount(5);  // the count alone: the array keeps its one tax
    EXPECT_EQ(receipt.TaxArray().size(), 2U);
    // Set back to the array's one tax before the receipt ends.
    receipt.TaxCount(1);
}

// A purchase order's tax stored without its name or code: the receipt takes what the tax table
// holds for it; a tax the table cannot complete is named in the message that refuses the receipt,
// and nothing of the receipt is stored or posted.
TEST_F(ReceivingTest, a_po_tax_without_name_or_code_is_completed_from_the_tax_table_or_named)
{
    AddVendor(50, vendorPayables);
    AddProduct(101, 0, 10);
    AddPurchaseOrder(7, 50, {{"A", 101, 10, 0, "1"}});
    // The tax table's row with key 3 is named County and coded CO, and no row has key 99.
    program::gDB.Execute("INSERT INTO Taxes (TaxesID, TaxName, TaxRate, TaxCode) VALUES (3, 'County', 2, 'CO')");
    struct Case {
        const char* name;  // nullptr: Null
        const char* code;
        std::int32_t taxID;
        bool post;
        const char* storedName;  // nullptr: refused, naming the tax as `named`
        const char* storedCode;
        const char* named;
    };
    const Case cases[] = {
        {nullptr, "ST", 3, false, "County", "ST", nullptr},
        {"", "ST", 3, true, "County", "ST", nullptr},
        {"State", nullptr, 3, false, "State", "CO", nullptr},
        {"State", nullptr, 99, false, nullptr, nullptr, "\"State\""},
        {"", "ST", 99, true, nullptr, nullptr, "of code \"ST\""},
        {nullptr, nullptr, 99, false, nullptr, nullptr, "of key 99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.taxID) + (c.name ? std::string(" ") + c.name : " Null"));
        program::gDB.Execute("DELETE FROM POTaxes");
        // Null and the empty string are stored differently, and both cases are exercised.
        const auto textOrNull = [](const char* text) { return text ? vb::Variant(text) : vb::Variant(vb::Null); };
        program::gDB.Execute("INSERT INTO POTaxes (POrderID, TaxName, TaxRate, TaxTotal, SHIsTaxable, TaxCode, TaxID, "
                             "TaxOnTaxes) VALUES (7, ?, 0.05, 0, 0, ?, ?, 0)",
                             {textOrNull(c.name), textOrNull(c.code), c.taxID});
        const long receiptsBefore = CountRows("SELECT * FROM Receiving");
        clsReceiving receipt;
        receipt.VendorID(50);
        ASSERT_TRUE(receipt.LoadPOTaxes(7));
        clsReceiptItem& line = receipt.AddItem();
        line.ProductID(101);
        line.PurchaseOrderID(7);
        line.ItemCode("A");
        line.price(Money("10"));
        line.Quantity(1);
        if (c.storedName) {
            // Each case either saves or posts, so completion and refusal are checked on both
            // paths.
            EXPECT_TRUE(c.post ? receipt.PostToGL() : receipt.Save());
            EXPECT_EQ(ValueOf("SELECT TaxName FROM RcptTaxes WHERE RcptID = ?", {receipt.ID()}).ToString(), c.storedName);
            EXPECT_EQ(ValueOf("SELECT TaxCode FROM RcptTaxes WHERE RcptID = ?", {receipt.ID()}).ToString(), c.storedCode);
        } else {
            script.Expect(ExpectedBox{std::string("The receipt's tax ") + c.named +
                                          " has no name or no code, so the receipt was not saved. Give the tax its "
                                          "name and code in the tax table or on the purchase order, and save again.",
                                      MsgResult::Ok, PromptMatch::Exact, kTitle});
            EXPECT_FALSE(c.post ? receipt.PostToGL() : receipt.Save());
            EXPECT_EQ(receipt.ID(), -1);
            EXPECT_EQ(CountRows("SELECT * FROM Receiving"), receiptsBefore);
            receipt.Discard();
        }
        EXPECT_EQ(OnHand(101), ValueOf("SELECT COALESCE(SUM(Quantity), 0) AS q FROM RcptItems").ToLong());
        // Whether the receipt was kept or refused, stock equals the stored line quantities and
        // equals what the layers hold.
        EXPECT_EQ(LayeredQuantity(101), OnHand(101));
        ExpectLedgerBalanced();
    }
    // Only the three completed cases leave a tax row.
    EXPECT_EQ(CountRows("SELECT * FROM RcptTaxes"), 3);
}

TEST_F(ReceivingTest, receipt_numbers_skip_those_taken_and_come_back_when_declined)
{
    // Numbers 1000 and 1001 are already stored, so the file's 1000 is passed over for 1002 and the
    // file moves on to 1003.
    for (const std::int32_t taken : {1000, 1001}) {
        program::gDB.Execute("INSERT INTO Receiving (RcptNum, VendorID) VALUES (?, 1)", {taken});
    }
    {
        clsReceiving receipt;
        ASSERT_TRUE(receipt.GetRcptNum());
        EXPECT_EQ(receipt.Number(), 1002);
        EXPECT_EQ(ReadNumberFile("rcptnum.txt"), "1003");
        script.Expect(ExpectedBox{"Do you wish to save the changes to this receipt?", MsgResult::No,
                                  PromptMatch::Exact, "Save changes?"});
    }
    // Declining the save when the receipt ends gives its number back, and the file returns to
    // 1002.
    EXPECT_EQ(ReadNumberFile("rcptnum.txt"), "1002");
    {
        clsReceiving receipt;
        receipt.GetRcptNum();
        script.Expect(ExpectedBox{"Do you wish to save the changes to this receipt?", MsgResult::Yes});
    }
    // Accepting saves the receipt under 1002 and keeps the file at 1003.
    EXPECT_EQ(CountRows("SELECT * FROM Receiving WHERE RcptNum = 1002"), 1);
    EXPECT_EQ(ReadNumberFile("rcptnum.txt"), "1003");
    {
        clsReceiving clean;  // asks nothing, gives nothing back
    }
    EXPECT_EQ(ReadNumberFile("rcptnum.txt"), "1003");
}

TEST_F(ReceivingTest, deleting_a_stored_line_takes_back_what_it_received)
{
    AddProduct(101, 0, 10);
    AddProduct(102, 0, 10);
    AddProduct(103, 0, 10);
    AddPurchaseOrder(7, 50, {{"A", 101, 10, 0, "1"}, {"B", 102, 10, 0, "1"}, {"C", 103, 10, 0, "1"}});
    clsReceiving receipt;
    receipt.ReceiveEntirePO(7);
    ASSERT_TRUE(receipt.Save());
    EXPECT_EQ(OnHand(102), 10);
    EXPECT_TRUE(receipt.DeleteItem("7"));  // no line carries it: nothing changes
    EXPECT_EQ(receipt.Count(), 3);
    // Deleting B's stored row renumbers the bookmarks, so C moves from "2" to "1".
    ASSERT_TRUE(receipt.DeleteItem("1"));
    ASSERT_EQ(receipt.Count(), 2);
    EXPECT_EQ(receipt.GetItemFromBookmark("0")->ItemCode(), "A");
    EXPECT_EQ(receipt.GetItemFromBookmark("1")->ItemCode(), "C");
    EXPECT_EQ(CountRows("SELECT * FROM RcptItems"), 2);
    EXPECT_EQ(OnHand(102), 0);
    EXPECT_EQ(OnOrder(102), 10);
    EXPECT_EQ(VendorOnOrder(102), 10);
    EXPECT_EQ(LayeredQuantity(102), 0);
    // A and C remain fully received, and B goes back to 0.
    EXPECT_EQ(Received(7), (std::vector<float>{10, 0, 10}));
}

}  // namespace
