// Receipts, their lines, payments and tenders worked on by two objects or two processes at once,
// and documents that must stay consistent under edits and bad input: the books from outside
// show every ledger account equal to its lines, every receipt's and invoice's Outstanding equal
// to its total less its stored applications, and stock equal to its stored lines.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "database/connection.h"
#include "objects/trade/clsAPPayment.h"
#include "objects/trade/clsARPayment.h"
#include "objects/trade/clsReceiving.h"
#include "payment_fixture.h"
#include "trade_fixture.h"

namespace {

using objects::clsAPPayment;
using objects::clsARPayment;
using objects::clsReceiving;
using objects_test::CountRows;
using objects_test::ExpectLedgerBalanced;
using objects_test::kTitle;
using objects_test::Money;
using payment_test::InvoiceOutstanding;
using payment_test::ReceiptOutstanding;
using trade_test::OnHand;
using trade_test::ValueOf;
using ui::ExpectedBox;
using ui::MsgResult;
using ui::PromptMatch;

class DocumentsTest : public payment_test::PaymentTest {
protected:
    DocumentsTest()
    {
        program::gInvAcctID = objects_test::AddLedgerAccount("1200");
        program::gCOGSAcctID = objects_test::AddLedgerAccount("5000");
        objects_test::WriteNumberFile("rcptnum.txt", "1000");
        trade_test::AddVendor(50, objects_test::AddLedgerAccount("2100", 1));
        trade_test::AddProduct(101, 0, 20);
        bank = objects_test::AddBankAccount(cash, 501, 0, "5000");
    }

    // Customer 7 with invoice 1 of 500 outstanding.
    static void AddCustomerWithInvoice()
    {
        payment_test::AddCustomer(7, -1);
        payment_test::AddInvoice(1, 1, "500");
    }

    // A numbered payment of 50 from the customer with its tender, applied to the invoice (none
    // for -1), totalled.
    static void FillPayment(clsARPayment& payment, std::int32_t customer = 7, std::int32_t invoice = 1)
    {
        payment.GenerateNumber();
        payment.CustomerID(customer);
        payment.Amounts().AddItem().Amount(Money("50"));
        if (invoice != -1) {
            objects::clsARPaymentItem& application = payment.AddItem();
            application.InvoiceID(invoice);
            application.PaymentAmt(Money("50"));
        }
        payment.Total();
    }

    // A saved receipt of vendor 50 with one line of `quantity` units of product 101 at 100 and
    // Outstanding 100 (a line of 1).
    void SaveReceipt(clsReceiving& receipt, double quantity = 1)
    {
        receipt.VendorID(50);
        objects::clsReceiptItem& line = receipt.AddItem();
        line.ProductID(101);
        line.ItemCode("A");
        line.price(Money("100"));
        line.Quantity(quantity);
        receipt.Outstanding(Money("100"));
        ASSERT_TRUE(receipt.Save());
    }

    // Applies a vendor payment of `amount` to the receipt, by check on the bank account.
    static bool PayReceipt(std::int32_t bankAccount, std::int32_t receiptID, const std::string& amount)
    {
        clsAPPayment payment;
        payment.VendorID(50);
        payment.AccountID(bankAccount);
        payment.Total(Money(amount));
        payment.CheckNumber("900");
        objects::clsAPPaymentItem& application = payment.AddItem();
        application.ReceiptID(receiptID);
        application.PaymentAmt(Money(amount));
        const bool saved = payment.Save();
        payment.Discard();  // a refused payment is released without asking
        return saved;
    }

    // A receipt's Outstanding equals its total less its stored applications.
    static void ExpectReceiptSettled(std::int32_t receiptID)
    {
        const vb::Currency applied =
            ValueOf("SELECT COALESCE(SUM(PmtAmount), 0) AS s FROM POPaymentPointer WHERE POrderID = ?", {receiptID})
                .ToCurrency();
        EXPECT_EQ(ReceiptOutstanding(receiptID), Money("100") - applied);
    }
    // Stock on hand of product 101 equals its stored receipt lines.
    static void ExpectStockOfLines()
    {
        EXPECT_EQ(OnHand(101), ValueOf("SELECT COALESCE(SUM(Quantity), 0) AS q FROM RcptItems WHERE ProductID = 101").ToLong());
        EXPECT_EQ(trade_test::LayeredQuantity(101), OnHand(101));
    }

    std::int32_t bank = -1;
};

// A receipt is saved with Outstanding 100; a vendor payment applies 40 (stored 60); saving or
// posting the same receipt object again keeps the payment's 40, plus the object's own change.
TEST_F(DocumentsTest, a_stale_receipt_keeps_what_a_vendor_payment_applied)
{
    struct Case {
        bool post;
        const char* ownOutstanding;  // the object's own change of Outstanding: from 100
        const char* stored;
    };
    const Case cases[] = {{false, "100", "60"}, {true, "100", "60"}, {false, "110", "70"}, {true, "90", "50"}};
    for (const Case& c : cases) {
        clsReceiving receipt;
        SaveReceipt(receipt);
        ASSERT_TRUE(PayReceipt(bank, receipt.ID(), "40"));
        EXPECT_EQ(ReceiptOutstanding(receipt.ID()), Money("60"));

        receipt.VendorInvoice("INV-2");
        receipt.Outstanding(Money(c.ownOutstanding));
        EXPECT_TRUE(c.post ? receipt.PostToGL() : receipt.Save());
        EXPECT_EQ(ReceiptOutstanding(receipt.ID()), Money(c.stored));
        EXPECT_EQ(ValueOf("SELECT VendorInvoice FROM Receiving WHERE RcptID = ?", {receipt.ID()}).ToString(), "INV-2");
        ExpectLedgerBalanced();
        ExpectStockOfLines();
    }
}

TEST_F(DocumentsTest, a_stale_receipt_keeps_what_a_vendor_payment_of_another_process_applied)
{
    const bool posts[] = {false, true};
    for (const bool post : posts) {
        clsReceiving receipt;
        SaveReceipt(receipt);
        const std::int32_t receiptID = receipt.ID();
        ASSERT_TRUE(objects_test::InAnotherProcess(folder.Path(), [&] { return PayReceipt(bank, receiptID, "40"); }));
        receipt.VendorInvoice("INV-2");
        EXPECT_TRUE(post ? receipt.PostToGL() : receipt.Save());
        EXPECT_EQ(ReceiptOutstanding(receiptID), Money("60"));
        ExpectReceiptSettled(receiptID);
        ExpectLedgerBalanced();
    }
}

// Two objects of one receipt: the second raises its line's quantity; the stale first one, saving
// a change of something else or its own change of the quantity, or posting, is refused and
// writes nothing, until it is loaded again.
TEST_F(DocumentsTest, a_stale_receipt_whose_line_another_object_received_more_on_is_refused)
{
    struct Case {
        double ownQuantity;  // the stale object's quantity: loaded as 5
        bool post;
    };
    const Case cases[] = {{5, false}, {6, false}, {7, true}};
    for (const Case& c : cases) {
        program::gDB.Execute("DELETE FROM RcptItems");
        program::gDB.Execute("DELETE FROM InvLayers");
        program::gDB.Execute("UPDATE Products SET OnHand = 0 WHERE ProductID = 101");
        clsReceiving stale;
        SaveReceipt(stale, 5);
        {
            clsReceiving other;
            other.ID(stale.ID());
            ASSERT_TRUE(other.Load());
            other.GetItemFromBookmark("0")->Quantity(8);
            ASSERT_TRUE(other.Save());
        }
        stale.VendorInvoice("INV-3");
        stale.GetItemFromBookmark("0")->Quantity(c.ownQuantity);
        script.Expect(ExpectedBox{objects_test::kChangedByAnother, MsgResult::Ok, PromptMatch::Exact, kTitle});
        EXPECT_FALSE(c.post ? stale.PostToGL() : stale.Save());
        EXPECT_DOUBLE_EQ(ValueOf("SELECT Quantity FROM RcptItems WHERE RcptID = ?", {stale.ID()}).ToDouble(), 8);
        EXPECT_TRUE(ValueOf("SELECT VendorInvoice FROM Receiving WHERE RcptID = ?", {stale.ID()}).IsNull());
        EXPECT_DOUBLE_EQ(stale.GetItemFromBookmark("0")->Quantity(), c.ownQuantity);  // keeps its edit
        EXPECT_EQ(CountRows("SELECT * FROM GLTrxHdr"), 0);
        ExpectStockOfLines();
        ExpectLedgerBalanced();

        ASSERT_TRUE(stale.Load());
        stale.GetItemFromBookmark("0")->Quantity(c.ownQuantity);
        EXPECT_TRUE(c.post ? stale.PostToGL() : stale.Save());
        EXPECT_DOUBLE_EQ(ValueOf("SELECT Quantity FROM RcptItems WHERE RcptID = ?", {stale.ID()}).ToDouble(),
                         c.ownQuantity);
        ExpectStockOfLines();
        ExpectLedgerBalanced();
        objects_test::ClearLedger();
    }
}

// The first object raises the payment's application on invoice 1 and adds one on invoice 2; a
// stale object of the payment, setting only its batch, is refused and undoes nothing. A lock
// another user sets on an application (a mark others move) does not make it stale.
TEST_F(DocumentsTest, a_stale_customer_payment_never_undoes_the_applications_another_object_stored)
{
    AddCustomerWithInvoice();
    payment_test::AddInvoice(2, 2, "300");
    clsARPayment payment;
    FillPayment(payment);
    ASSERT_TRUE(payment.Save());
    clsARPayment stale, other;
    objects_test::LoadTwice(stale, other, &clsARPayment::PaymentID, payment.PaymentID());
    other.GetItemFromBookmark("0")->PaymentAmt(Money("80"));
    objects::clsARPaymentItem& second = other.AddItem();
    second.InvoiceID(2);
    second.PaymentAmt(Money("20"));
    ASSERT_TRUE(other.Save());

    stale.BatchID("B-7");
    script.Expect(ExpectedBox{objects_test::kChangedByAnother, MsgResult::Ok, PromptMatch::Exact, kTitle});
    EXPECT_FALSE(stale.Save());
    EXPECT_EQ(InvoiceOutstanding(1), Money("420"));
    EXPECT_EQ(InvoiceOutstanding(2), Money("280"));
    EXPECT_EQ(CountRows("SELECT * FROM PaymentPointer"), 2);
    EXPECT_TRUE(ValueOf("SELECT BatchID FROM Payments").IsNull());
    stale.Discard();

    clsARPayment current;
    current.PaymentID(payment.PaymentID());
    ASSERT_TRUE(current.Load());
    program::gDB.Execute("UPDATE PaymentPointer SET Locked = -1 WHERE InvoiceID = 2");
    current.BatchID("B-8");
    EXPECT_TRUE(current.Save());
    EXPECT_EQ(ValueOf("SELECT BatchID FROM Payments").ToString(), "B-8");
    EXPECT_EQ(InvoiceOutstanding(1), Money("420"));
    EXPECT_EQ(InvoiceOutstanding(2), Money("280"));
}

// Another process raises a vendor payment from 100 to 150; the stale object of it, setting only
// its batch or posting, is refused: the payment, its check, the check's lines and its
// application keep 150, and the receipt owes its total less 150.
TEST_F(DocumentsTest, a_stale_vendor_payment_never_writes_its_old_amount_into_its_check)
{
    for (const bool post : {false, true}) {
        SCOPED_TRACE(post ? "posted" : "saved");
        clsReceiving receipt;
        SaveReceipt(receipt, 2);  // Outstanding 100
        program::gDB.Execute("UPDATE Receiving SET Outstanding = 200 WHERE RcptID = ?", {receipt.ID()});
        clsAPPayment payment;
        payment.VendorID(50);
        payment.AccountID(bank);
        payment.Total(Money("100"));
        payment.CheckNumber("900");
        objects::clsAPPaymentItem& application = payment.AddItem();
        application.ReceiptID(receipt.ID());
        application.PaymentAmt(Money("100"));
        ASSERT_TRUE(payment.Save());
        const std::int32_t paymentID = payment.PaymentID();
        clsAPPayment stale;
        stale.PaymentID(paymentID);
        ASSERT_TRUE(stale.Load());

        ASSERT_TRUE(objects_test::InAnotherProcess(folder.Path(), [&] {
            clsAPPayment raised;
            raised.PaymentID(paymentID);
            if (!raised.Load()) return false;
            raised.Total(Money("150"));
            raised.GetItemFromBookmark("0")->PaymentAmt(Money("150"));
            return raised.Save();
        }));

        stale.BatchID("B-9");
        script.Expect(ExpectedBox{objects_test::kChangedByAnother, MsgResult::Ok, PromptMatch::Exact, kTitle});
        EXPECT_FALSE(post ? stale.PostToGL() : stale.Save());
        const std::int32_t checkID = payment.TransactionID();
        EXPECT_EQ(ValueOf("SELECT PaymentAmount FROM POPayments WHERE POPaymentID = ?", {paymentID}).ToCurrency(), Money("150"));
        EXPECT_EQ(ValueOf("SELECT Amount FROM AccountTrx WHERE TrxID = ?", {checkID}).ToCurrency(), Money("150"));
        EXPECT_EQ(CountRows("SELECT * FROM ChkDist WHERE AcctTrxID = ? AND Amount = 150", {checkID}), 2);
        EXPECT_EQ(ReceiptOutstanding(receipt.ID()), Money("50"));
        EXPECT_FALSE(stale.Posted());
        ExpectLedgerBalanced();
        stale.Discard();
        payment.Discard();
        program::gDB.Execute("DELETE FROM POPaymentPointer");
    }
}

// Another program raises a receipt line's quantity from 6 to 8; this object, loaded before,
// raises the same line to 7 and posts: refused as stale (not as out of balance), and once loaded
// again it posts what it stores.
TEST_F(DocumentsTest, a_stale_receipt_is_refused_as_changed_and_posts_once_loaded_again)
{
    clsReceiving receipt;
    SaveReceipt(receipt, 6);
    program::gDB.Execute("UPDATE RcptItems SET Quantity = 8 WHERE RcptID = ?", {receipt.ID()});
    program::gDB.Execute("UPDATE Products SET OnHand = OnHand + 2 WHERE ProductID = 101");
    program::gDB.Execute("UPDATE InvLayers SET Quantity = 8");
    receipt.GetItemFromBookmark("0")->Quantity(7);
    script.Expect(ExpectedBox{objects_test::kChangedByAnother, MsgResult::Ok, PromptMatch::Exact, kTitle});
    EXPECT_FALSE(receipt.PostToGL());
    EXPECT_EQ(CountRows("SELECT * FROM GLTrxHdr"), 0);
    EXPECT_FALSE(receipt.Posted());

    ASSERT_TRUE(receipt.Load());
    receipt.GetItemFromBookmark("0")->Quantity(7);
    ASSERT_TRUE(receipt.PostToGL());
    EXPECT_EQ(ValueOf("SELECT Total FROM Receiving WHERE RcptID = ?", {receipt.ID()}).ToCurrency(), Money("700"));
    EXPECT_EQ(ValueOf("SELECT SUM(Credit) AS c FROM GLTrxItem").ToCurrency(), Money("700"));
    ExpectStockOfLines();
    ExpectLedgerBalanced();
}

// A deposit marks a tender deposited; a stale payment object saving an edit keeps the mark.
TEST_F(DocumentsTest, a_stale_payment_keeps_the_deposit_mark_of_its_tender)
{
    AddCustomerWithInvoice();
    clsARPayment payment;
    FillPayment(payment);
    ASSERT_TRUE(payment.Save());
    program::gDB.Execute("UPDATE PaymentAmts SET Deposited = -1");

    payment.BatchID("B-1");
    payment.Amounts().MoveFirst();
    payment.Amounts().Item()->DocNumber("check 12");
    ASSERT_TRUE(payment.Save());
    EXPECT_TRUE(ValueOf("SELECT Deposited FROM PaymentAmts").ToBool());
    EXPECT_EQ(ValueOf("SELECT DocNum FROM PaymentAmts").ToString(), "check 12");
    EXPECT_EQ(InvoiceOutstanding(1), Money("450"));
}

// Posting a document already posted stores its pending edits and posts nothing a second time.
TEST_F(DocumentsTest, posting_a_posted_document_saves_its_edits_and_posts_once)
{
    clsReceiving receipt;
    SaveReceipt(receipt);
    ASSERT_TRUE(receipt.PostToGL());
    receipt.VendorInvoice("INV-9");
    EXPECT_TRUE(receipt.PostToGL());
    EXPECT_FALSE(receipt.IsDirty());
    EXPECT_EQ(ValueOf("SELECT VendorInvoice FROM Receiving WHERE RcptID = ?", {receipt.ID()}).ToString(), "INV-9");

    AddCustomerWithInvoice();
    clsARPayment payment;
    FillPayment(payment, 7, /*invoice=*/-1);
    ASSERT_TRUE(payment.PostToGL());
    payment.BatchID("B-2");
    EXPECT_TRUE(payment.PostToGL());
    EXPECT_FALSE(payment.IsDirty());
    EXPECT_EQ(ValueOf("SELECT BatchID FROM Payments").ToString(), "B-2");

    EXPECT_EQ(CountRows("SELECT * FROM GLTrxHdr"), 2);
    ExpectLedgerBalanced();
    ExpectStockOfLines();
}

// Payments applied to a payee or a document that is not stored are refused; nothing is stored
// or posted.
TEST_F(DocumentsTest, payments_to_documents_that_are_not_stored_are_refused)
{
    payment_test::AddCustomer(7, -1);
    payment_test::AddInvoice(1, 1, "500");
    struct Case {
        std::int32_t customer;
        std::int32_t invoice;
        const char* message;
    };
    const Case cases[] = {
        {99, 1, "This payment is applied to documents, but its customer is not stored."},
        {7, 77, "This payment is applied to an invoice that is not stored (key 77)."},
    };
    for (const Case& c : cases) {
        for (const bool post : {false, true}) {
            clsARPayment payment;
            FillPayment(payment, c.customer, c.invoice);
            script.Expect(ExpectedBox{c.message, MsgResult::Ok, PromptMatch::Prefix, kTitle});
            EXPECT_FALSE(post ? payment.PostToGL() : payment.Save());
            payment.Discard();
        }
    }
    EXPECT_EQ(CountRows("SELECT * FROM Payments"), 0);
    EXPECT_EQ(CountRows("SELECT * FROM PaymentPointer"), 0);
    EXPECT_EQ(InvoiceOutstanding(1), Money("500"));

    script.Expect(ExpectedBox{"This payment is applied to a receipt that is not stored (key 999).", MsgResult::Ok,
                              PromptMatch::Prefix, kTitle});
    EXPECT_FALSE(PayReceipt(bank, 999, "40"));
    EXPECT_EQ(CountRows("SELECT * FROM POPayments"), 0);
    EXPECT_EQ(CountRows("SELECT * FROM AccountTrx"), 0);
    EXPECT_EQ(CountRows("SELECT * FROM GLTrxHdr"), 0);
    ExpectLedgerBalanced();
}

// A line whose amount cannot be computed fails the save or the posting with one box; nothing
// escapes as an exception and nothing is stored.
TEST_F(DocumentsTest, a_line_whose_amount_cannot_be_computed_fails_with_one_box)
{
    const double quantities[] = {std::numeric_limits<double>::quiet_NaN(), 1e18};
    for (const double quantity : quantities) {
        for (const bool post : {false, true}) {
            clsReceiving receipt;
            receipt.VendorID(50);
            objects::clsReceiptItem& line = receipt.AddItem();
            line.price(Money("100"));
            line.Quantity(quantity);
            receipt.Outstanding(Money("1"));
            script.Expect(ExpectedBox{"Error 6", MsgResult::Ok, PromptMatch::Prefix, post ? kTitle : ""});
            EXPECT_FALSE(post ? receipt.PostToGL() : receipt.Save());
            receipt.Discard();
        }
    }
    EXPECT_EQ(CountRows("SELECT * FROM Receiving"), 0);
    ExpectLedgerBalanced();
}

}  // namespace

namespace {

// A customer payment that cannot be written (the database is read-only) fails with one box.
TEST_F(DocumentsTest, a_payment_on_a_read_only_database_fails_with_one_box)
{
    AddCustomerWithInvoice();
    database::CloseMainDB();
    program::gDB = dao::Workspace().OpenDatabase(folder.Path() + database::kMainDBFileName, false, /*readOnly=*/true);
    program::gbDBOpen = -1;
    {
        clsARPayment payment;
        FillPayment(payment);
        script.Expect(ExpectedBox{"Error ", MsgResult::Ok, PromptMatch::Prefix, kTitle});
        EXPECT_FALSE(payment.PostToGL());
        script.VerifyAllShown();
        script.Expect(ExpectedBox{"Do you wish to save the changes to this payment?", MsgResult::No});
    }
    database::CloseMainDB();
    database::OpenMainDB();
    EXPECT_EQ(CountRows("SELECT * FROM Payments"), 0);
    EXPECT_EQ(InvoiceOutstanding(1), Money("500"));
    ExpectLedgerBalanced();
}

}  // namespace
