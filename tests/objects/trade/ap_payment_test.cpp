/*
 * Tests accounts-payable payments and their applications. Covered are payment numbers drawn from
 * popmtnum.txt, saving and posting with the check row kept in AccountTrx and its distribution in
 * ChkDist, receipts' outstanding amounts, and refused saves with their boxes. Also covered are the
 * ledger lines a posting makes. Every test starts from APPaymentTest's rows: vendor 50 with its
 * own payables account and vendor 51 with none, and purchase order 70 numbered 4711. Receipts 601
 * and 602 of 400 and 250 are against that order, and a checking account at next check 501 posts to
 * its own ledger account. Results are read back straight from the database, and most posting tests
 * end with ExpectLedgerBalanced.
 */
#include "objects/trade/clsAPPayment.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "database/connection.h"
#include "objects/ledger/clsAccount.h"
#include "objects/ledger/clsAccountTrx.h"
#include "payment_fixture.h"
#include "platform/dao/dao.h"
#include "program/state.h"
#include "trade_fixture.h"

namespace {

using objects::clsAPPayment;
using objects::clsAPPaymentItem;
using objects_test::CountRows;
using objects_test::ExpectLedgerBalanced;
using objects_test::kTitle;
using objects_test::Money;
using objects_test::ReadNumberFile;
using objects_test::StoredBalance;
using objects_test::WriteNumberFile;
using payment_test::AddReceipt;
using payment_test::kMarch;
using payment_test::ReceiptOutstanding;
using trade_test::ValueOf;
using ui::ExpectedBox;
using ui::MsgResult;
using ui::PromptMatch;

class APPaymentTest : public payment_test::PaymentTest {
protected:
    APPaymentTest()
    {
        // Typical balance 1 marks the vendor's payables as the credit kind, which the hand
        // calculation below relies on.
        vendorPayables = objects_test::AddLedgerAccount("2100", 1);
        bankLedger = objects_test::AddLedgerAccount("1010");
        trade_test::AddVendor(50, vendorPayables);
        // Vendor 51 has no ledger account of its own (-1), so its postings fall back to the shared
        // payables account.
        trade_test::AddVendor(51, -1);
        trade_test::AddPurchaseOrder(70, 50, {});
        // The text '4711' is what an application later shows as PO number 4711.
        program::gDB.Execute("UPDATE PurchaseOrders SET PONumber = '4711' WHERE POrderID = 70");
        // Receipt key, receipt number, vendor, purchase order and total: receipt 601 is number
        // 2001 for 400.
        AddReceipt(601, 2001, 50, 70, "400");
        AddReceipt(602, 2002, 50, 70, "250");
        // A checking account (type 0) whose next check is 501 and whose balance is 5000.
        bank = objects_test::AddBankAccount(bankLedger, 501, 0, "5000");
    }
    // A payment of vendor 50 by check on the bank account, of `total`, applied to the receipts.
    void Fill(clsAPPayment& payment, const std::string& total,
              std::initializer_list<std::pair<std::int32_t, const char*>> applications)
    {
        payment.VendorID(50);
        payment.AccountID(bank);
        payment.Total(Money(total));
        payment.CheckNumber("900");
        for (const auto& [receipt, amount] : applications) {
            // Each pair becomes one application: the receipt key and the amount paid against it.
            clsAPPaymentItem& application = payment.AddItem();
            application.ReceiptID(receipt);
            application.PaymentAmt(Money(amount));
        }
    }

    std::int32_t vendorPayables = -1;
    std::int32_t bankLedger = -1;
    std::int32_t bank = -1;
};

TEST_F(APPaymentTest, a_new_payment_draws_its_number_and_holds_its_defaults)
{
    // Run once without a current user and once as user 9, from a number file whose 0 lies below
    // the first number.
    const std::optional<std::int32_t> users[] = {std::nullopt, 9};
    WriteNumberFile("popmtnum.txt", "0");
    for (const std::optional<std::int32_t>& user : users) {
        program::gCurrentUserID = user;
        clsAPPayment payment;
        EXPECT_EQ(payment.PaymentID(), -1);
        // The first payment gets 1000. The second gets 1001, the number the first drew again and
        // handed back on Discard.
        EXPECT_EQ(payment.PaymentNumber(), user ? 1001 : 1000);
        EXPECT_EQ(payment.VendorID(), -1);
        EXPECT_EQ(payment.TransactionID(), -1);
        EXPECT_EQ(payment.AccountID(), cash);
        EXPECT_EQ(payment.PaymentDate(), vb::Date::FromParts(2026, 3, 16));
        EXPECT_EQ(payment.PostedDate(), vb::Date::FromParts(1999, 1, 1));
        EXPECT_EQ(payment.PostUser(), -1);
        // Without a current user both user stamps are 0, not -1.
        EXPECT_EQ(payment.CreateUser(), user.value_or(0));
        EXPECT_EQ(payment.LastUser(), user.value_or(0));
        EXPECT_FALSE(payment.IsDirty());
        EXPECT_FALSE(payment.Deposited());
        if (!user) {
            payment.GenerateNumber();  // 1001, then given back on release
            EXPECT_TRUE(payment.IsDirty());
            payment.Discard();
        }
    }
    // The second payment was clean when destroyed, so it gave 1001 back and the file ends at 1001.
    EXPECT_EQ(ReadNumberFile("popmtnum.txt"), "1001");
}

// A vendor is paid by check for two receipts; the amount is then raised and the payment saved
// again before posting. By hand:
//   check 501 drawn from the account (next check 502), total 520.00 = 400.00 + 120.00
//   receipts: 2001 400.00 - 400.00 = 0; 2002 250.00 - 120.00 = 130.00
//   raised to 530.00 with 2002 at 130.00: 2002 at 120.00; one check row of 530.00
//   ledger (March): vendor payables debited 530.00 (-530.00, a credit account), bank's ledger
//   account credited 530.00 (-530.00)
TEST_F(APPaymentTest, a_vendor_paid_by_check_for_two_receipts_matches_the_hand_calculation)
{
    objects::clsAccount account;
    account.ID(bank);
    ASSERT_TRUE(account.Load());
    // The check number is taken from the account before saving so the check row can be matched
    // against 501 below.
    const std::int32_t checkNumber = account.NextChkNum();
    EXPECT_EQ(checkNumber, 501);

    clsAPPayment payment;
    Fill(payment, "520", {{601, "400"}, {602, "120"}});
    payment.CheckNumber(std::to_string(checkNumber));
    EXPECT_EQ(payment.Item()->RcptOutstanding(), Money("400"));
    // Applied amount is the sum of the applications: 400 + 120 = 520.
    EXPECT_EQ(payment.AppliedAmount(), Money("520"));
    ASSERT_TRUE(payment.Save());
    EXPECT_EQ(ReceiptOutstanding(601), Money("0"));
    EXPECT_EQ(ReceiptOutstanding(602), Money("130"));
    const std::int32_t check = payment.TransactionID();
    EXPECT_NE(check, -1);

    payment.Total(Money("530"));
    // Bookmark "1" is the second application, the one on receipt 602.
    payment.GetItemFromBookmark("1")->PaymentAmt(Money("130"));
    ASSERT_TRUE(payment.PostToGL());
    // Saving again updates the same check row rather than adding a second one, as the row count
    // below confirms.
    EXPECT_EQ(payment.TransactionID(), check);
    EXPECT_EQ(ReceiptOutstanding(601), Money("0"));
    // The receipt now carries 250 - 130 = 120, the change being taken from the first save's 130.
    EXPECT_EQ(ReceiptOutstanding(602), Money("120"));
    EXPECT_EQ(CountRows("SELECT * FROM AccountTrx"), 1);
    EXPECT_EQ(CountRows("SELECT * FROM AccountTrx WHERE TrxID = ? AND AccountID = ? AND Number = '501' AND "
                        "Amount = 530 AND POPaymentID = ? AND Type = 0 AND IsCheck <> 0 AND Payee = 'Vendor 50'",
                        {check, bank, payment.PaymentID()}),
              1);
    EXPECT_EQ(ValueOf("SELECT NextCheck FROM Accounts WHERE AccountID = ?", {bank}).ToLong(), 502);
    EXPECT_EQ(ValueOf("SELECT TrxID FROM POPayments WHERE POPaymentID = ?", {payment.PaymentID()}).ToLong(), check);
    EXPECT_EQ(StoredBalance(vendorPayables, kMarch), Money("-530"));
    EXPECT_EQ(StoredBalance(bankLedger, kMarch), Money("-530"));
    // The shared payables account stays untouched because vendor 50 has its own.
    EXPECT_EQ(StoredBalance(payables, kMarch), Money("0"));
    EXPECT_EQ(CountRows("SELECT * FROM GLTrxHdr WHERE Note = 'AP 1000'"), 1);
    // A second posting succeeds but adds no ledger header.
    EXPECT_TRUE(payment.PostToGL());
    EXPECT_EQ(CountRows("SELECT * FROM GLTrxHdr"), 1);
    ExpectLedgerBalanced();

    clsAPPayment stored;
    stored.PaymentID(payment.PaymentID());
    ASSERT_TRUE(stored.Load());
    EXPECT_EQ(stored.Count(), 2);
    EXPECT_EQ(stored.Total(), Money("530"));
    EXPECT_EQ(stored.CheckNumber(), "501");
    EXPECT_EQ(stored.TransactionID(), check);
    EXPECT_TRUE(stored.Posted());
    EXPECT_EQ(stored.PostedDate(), vb::Date::FromParts(2026, 3, 16));
    EXPECT_EQ(stored.Item()->RcptNewOutstanding(), Money("0"));
    // The payment drew 1000 and the second object drew 1001 when made. Loading replaced its draw
    // without giving it back, so the file holds 1002.
    EXPECT_EQ(ReadNumberFile("popmtnum.txt"), "1002");  // the loaded payment's own draw is dropped
}

TEST_F(APPaymentTest, a_payment_whose_check_cannot_be_saved_is_neither_saved_nor_posted)
{
    // The trigger aborts every insert into AccountTrx, so writing the check row fails in both Save
    // and PostToGL.
    program::gDB.Execute("CREATE TRIGGER RefuseChecks BEFORE INSERT ON AccountTrx "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    for (const bool posting : {false, true}) {
        clsAPPayment payment;
        Fill(payment, "100", {{601, "100"}});
        script.Expect(ExpectedBox{"The check of this payment could not be saved, so the payment was not saved.",
                                  MsgResult::Ok, PromptMatch::Prefix, kTitle});
        EXPECT_FALSE(posting ? payment.PostToGL() : payment.Save());
        EXPECT_EQ(payment.PaymentID(), -1);
        EXPECT_EQ(payment.TransactionID(), -1);
        EXPECT_FALSE(payment.Posted());
        // Nothing of the refused payment may remain: no payment row, no application rows, no
        // ledger header, and the receipt keeps its 400.
        EXPECT_EQ(CountRows("SELECT * FROM POPayments"), 0);
        EXPECT_EQ(CountRows("SELECT * FROM POPaymentPointer"), 0);
        EXPECT_EQ(CountRows("SELECT * FROM GLTrxHdr"), 0);
        EXPECT_EQ(ReceiptOutstanding(601), Money("400"));
        payment.Discard();
    }
    // Dropped so the ledger check and later statements can insert again.
    program::gDB.Execute("DROP TRIGGER RefuseChecks");
    ExpectLedgerBalanced();
}

// A payment of 300 whose check is distributed over the given accounts is raised to 330 and saved
// (or posted). A single distribution line follows the total; lines over several accounts are not
// divided by guess: the save is refused with a message and nothing of it is stored.
TEST_F(APPaymentTest, a_raised_payment_keeps_its_check_distribution_summing_to_the_check)
{
    // The second distribution account used by the two-line cases.
    const std::int32_t supplies = objects_test::AddLedgerAccount("6100");
    struct Case {
        std::vector<const char*> distribution;
        bool post;
    };
    // One or two distribution lines, each case saved once and posted once.
    const Case cases[] = {{{"300"}, false}, {{"300"}, true}, {{"100", "200"}, false}, {{"100", "200"}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.distribution.size()) + (c.post ? " lines, posted" : " lines, saved"));
        clsAPPayment payment;
        Fill(payment, "300", {{601, "100"}});
        ASSERT_TRUE(payment.Save());
        const std::int32_t checkID = payment.TransactionID();
        {
            objects::clsAccountTrx check;
            check.TransactionID(checkID);
            ASSERT_TRUE(check.Load());
            objects::clsCheckDistribution* payablesLine = nullptr;  // the one line a new check is loaded with
            for (const auto& line : check.Lines()) {
                if (line->LineNum() == 1) payablesLine = line.get();
            }
            ASSERT_NE(payablesLine, nullptr);
            for (std::size_t place = 0; place < c.distribution.size(); ++place) {
                objects::clsCheckDistribution& line = place == 0 ? *payablesLine : check.AddItem();
                line.LineNum(static_cast<std::int16_t>(place + 1));
                line.Debit(true);
                line.GLAcctID(place == 0 ? payables : supplies);
                line.Amount(Money(c.distribution[place]));
            }
            check.Description("split");  // a transaction whose fields are clean writes nothing
            ASSERT_TRUE(check.Save());
        }
        const auto distributed = [checkID] {
            return ValueOf("SELECT COALESCE(SUM(Amount), 0) AS s FROM ChkDist WHERE AcctTrxID = ? AND LineNum > 0", {checkID})
                .ToCurrency();
        };
        ASSERT_EQ(distributed(), Money("300"));

        ASSERT_TRUE(payment.Load());  // its check changed since the payment stored it
        payment.Total(Money("330"));
        const bool single = c.distribution.size() == 1;
        if (!single) {
            script.Expect(ExpectedBox{"The check of this payment could not be saved, so the payment was not saved.\n"
                                      "The check of this payment is distributed over several accounts and no "
                                      "longer sums to the payment's amount. Redistribute the check and save again.",
                                      MsgResult::Ok, PromptMatch::Exact, kTitle});
        }
        // Only a single-line check follows the new total. Two lines are refused with the exact
        // box, and both the payment and the check keep 300.
        EXPECT_EQ(c.post ? payment.PostToGL() : payment.Save(), single);
        const vb::Currency stored = Money(single ? "330" : "300");
        EXPECT_EQ(ValueOf("SELECT PaymentAmount FROM POPayments WHERE POPaymentID = ?", {payment.PaymentID()})
                      .ToCurrency(),
                  stored);
        EXPECT_EQ(ValueOf("SELECT Amount FROM AccountTrx WHERE TrxID = ?", {checkID}).ToCurrency(), stored);
        EXPECT_EQ(distributed(), stored);
        EXPECT_EQ(CountRows("SELECT * FROM ChkDist WHERE AcctTrxID = ? AND LineNum > 0", {checkID}),
                  static_cast<long>(c.distribution.size()));
        EXPECT_EQ(CountRows("SELECT * FROM ChkDist WHERE AcctTrxID = ? AND LineNum = 0 AND Amount = ?",
                            {checkID, stored}),
                  1);
        EXPECT_EQ(payment.Posted(), single && c.post);
        // Receipt 601 must always equal 400 minus every application stored for it across the
        // cases, so a refused raise took nothing extra.
        EXPECT_EQ(ReceiptOutstanding(601),
                  Money("400") - ValueOf("SELECT SUM(PmtAmount) AS s FROM POPaymentPointer WHERE POrderID = 601")
                                     .ToCurrency());
        ExpectLedgerBalanced();
        // Each case's payment is discarded so it does not stay open into the next case.
        payment.Discard();
    }
}

TEST_F(APPaymentTest, a_save_without_its_check_writes_none_and_empty_texts_keep_the_stored_ones)
{
    clsAPPayment payment;
    Fill(payment, "50", {{602, "50"}});
    payment.BatchID("B1");
    // Save(true) stores the payment without a check: no transaction key and no AccountTrx row.
    ASSERT_TRUE(payment.Save(true));
    EXPECT_EQ(payment.TransactionID(), -1);
    EXPECT_EQ(CountRows("SELECT * FROM AccountTrx"), 0);
    payment.CheckNumber("");
    payment.BatchID("");
    // Blank check number and batch leave the stored "900" and "B1" unchanged.
    ASSERT_TRUE(payment.Save(true));
    EXPECT_EQ(ValueOf("SELECT CheckNumber FROM POPayments WHERE POPaymentID = ?", {payment.PaymentID()}).ToString(),
              "900");
    EXPECT_EQ(ValueOf("SELECT BatchID FROM POPayments WHERE POPaymentID = ?", {payment.PaymentID()}).ToString(), "B1");
    // 250 - 50 = 200.
    EXPECT_EQ(ReceiptOutstanding(602), Money("200"));
}

TEST_F(APPaymentTest, a_removed_or_changed_stored_application_gives_its_receipt_back_what_it_took)
{
    struct Case {
        std::optional<const char*> now;  // none: the application is removed
        const char* outstanding;
    };
    // A payment of 100 on a 400 receipt leaves 300. Changing it to 150 leaves 250, to 80 leaves
    // 320, keeping 100 leaves 300, and removing it restores 400.
    const Case cases[] = {{"150", "250"}, {"80", "320"}, {"100", "300"}, {std::nullopt, "400"}};
    std::int32_t receipt = 700;
    for (const Case& c : cases) {
        ++receipt;
        // A fresh receipt of 400 for each case, numbered 701 upward.
        AddReceipt(receipt, receipt, 50, 70, "400");
        clsAPPayment payment;
        Fill(payment, "100", {{receipt, "100"}});
        ASSERT_TRUE(payment.Save());
        clsAPPayment again;
        again.PaymentID(payment.PaymentID());
        ASSERT_TRUE(again.Load());
        EXPECT_EQ(again.Item()->RcptNewOutstanding(), Money("300"));
        // Loaded back, the outstanding shown adds the stored 100 back to the receipt's 300.
        EXPECT_EQ(again.Item()->RcptOutstanding(), Money("400"));
        if (c.now) {
            again.Item()->PaymentAmt(Money(*c.now));
        } else {
            // Bookmark "0" is the only application.
            EXPECT_TRUE(again.DeleteItem("0"));
        }
        ASSERT_TRUE(again.Save());
        // The second save must not take the difference from the receipt a second time.
        ASSERT_TRUE(again.Save());
        EXPECT_EQ(ReceiptOutstanding(receipt), Money(c.outstanding));
        EXPECT_EQ(CountRows("SELECT * FROM POPaymentPointer WHERE POrderID = ?", {receipt}), c.now ? 1 : 0);
    }
}

TEST_F(APPaymentTest, an_application_shows_its_receipt)
{
    clsAPPayment payment;
    clsAPPaymentItem& plain = payment.AddItem();
    plain.ReceiptID(601);
    EXPECT_EQ(plain.RcptNumber(), 2001);
    EXPECT_EQ(plain.RcptTotal(), Money("400"));
    // With nothing applied yet, outstanding equals the receipt's total of 400.
    EXPECT_EQ(plain.RcptOutstanding(), Money("400"));
    EXPECT_EQ(plain.VendorInvoiceNum(), "VI-2001");
    EXPECT_EQ(plain.PONumber(), 4711);
    EXPECT_EQ(plain.RcptDate(), 46083);  // 2 March 2026
    clsAPPaymentItem& amountFirst = payment.AddItem();
    amountFirst.PaymentAmt(Money("40"));
    amountFirst.ReceiptID(601);
    // When the amount is set before the receipt, the shown outstanding is 400 + 40 = 440 and the
    // new outstanding is 440 - 40 = 400.
    EXPECT_EQ(amountFirst.RcptOutstanding(), Money("440"));
    EXPECT_EQ(amountFirst.RcptNewOutstanding(), Money("400"));

    program::gDB.Execute("INSERT INTO Receiving (RcptID, RcptDate, RcptNum, Total, Outstanding) VALUES (650, ?, 3000, 5, 5)",
                         {vb::Date::FromParts(2000, 1, 1)});
    clsAPPaymentItem& noLines = payment.AddItem();
    noLines.ReceiptID(650);
    // Receipt 650 has no lines yet, so its number shows as 0.
    EXPECT_EQ(noLines.RcptNumber(), 0);
    program::gDB.Execute("INSERT INTO RcptItems (RcptID, POrderID, ProductID, Quantity, Price) VALUES (650, 71, 1, 1, 5)");
    program::gDB.Execute("INSERT INTO PurchaseOrders (POrderID, VendorID, PONumber, Received, RcptID) VALUES (71, 50, 'PO-9', 0, -1)");
    // Setting the receipt again reads its fields anew now that a line and an order exist.
    noLines.ReceiptID(650);
    EXPECT_EQ(noLines.RcptDate(), 36526);  // 1 January 2000
    // The order's number 'PO-9' is kept as text, so it shows as 0.
    EXPECT_EQ(noLines.PONumber(), 0);       // not a whole number
    EXPECT_EQ(noLines.RcptNumber(), 3000);
}

TEST_F(APPaymentTest, a_receipt_applied_twice_is_refused_and_keys_count_up_from_zero)
{
    clsAPPayment twice;
    // Both applications name receipt 601, so the save is refused before anything is taken from it.
    Fill(twice, "10", {{601, "5"}, {601, "5"}});
    script.Expect(ExpectedBox{"This payment is applied to receipt 2001 more than once. Combine those applications "
                              "into one and save again.",
                              MsgResult::Ok, PromptMatch::Exact, kTitle});
    EXPECT_FALSE(twice.Save());
    EXPECT_EQ(ReceiptOutstanding(601), Money("400"));
    twice.Discard();

    std::vector<std::int32_t> keys;
    for (int i = 0; i < 2; ++i) {
        clsAPPayment payment;
        Fill(payment, "1", {{602, "1"}});
        ASSERT_TRUE(payment.Save());
        keys.push_back(payment.PaymentID());
    }
    // With an empty payments table the first key is 0 and the next 1.
    EXPECT_EQ(keys, (std::vector<std::int32_t>{0, 1}));
}

// Each payment draws its number when it is made: closing the first of two open payments gives
// nothing back while the second holds the next number, so a third never takes the second's.
TEST_F(APPaymentTest, a_closed_payment_gives_back_no_number_that_another_open_payment_follows)
{
    WriteNumberFile("popmtnum.txt", "1000");
    auto first = std::make_unique<clsAPPayment>();
    clsAPPayment second;
    // The first drew 1000 and the second 1001; dropping the first leaves the file past 1001.
    first.reset();
    clsAPPayment third;
    EXPECT_EQ(second.PaymentNumber(), 1001);
    // So the third draws 1002, not the second's number.
    EXPECT_EQ(third.PaymentNumber(), 1002);
}

TEST_F(APPaymentTest, numbers_skip_stored_ones_and_a_clean_unsaved_payment_gives_its_number_back)
{
    for (const double taken : {1000.0, 1001.0}) {
        // Stored payments already hold numbers 1000 and 1001.
        program::gDB.Execute("INSERT INTO POPayments (POPaymentID, PmtNumber, VendorID, PaymentDate, PaymentAmount) "
                             "VALUES (?, ?, 50, ?, 0)",
                             {static_cast<std::int32_t>(taken), taken, vb::Date::FromParts(2026, 3, 1)});
    }
    {
        clsAPPayment payment;
        EXPECT_EQ(payment.PaymentNumber(), 1002);
        // Drawing skips to 1002 and leaves the file at the next number, 1003.
        EXPECT_EQ(ReadNumberFile("popmtnum.txt"), "1003");
    }
    // The clean payment handed 1002 back when it went out of scope.
    EXPECT_EQ(ReadNumberFile("popmtnum.txt"), "1002");
    {
        clsAPPayment saved;
        Fill(saved, "1", {});
        ASSERT_TRUE(saved.Save(true));
    }
    // A saved payment keeps its number, so the file stays past it at 1003.
    EXPECT_EQ(ReadNumberFile("popmtnum.txt"), "1003");
}

TEST_F(APPaymentTest, posting_lines_debit_the_vendor_account_or_payables_and_credit_the_bank_account_or_cash)
{
    struct Case {
        std::int32_t vendorAccount;
        std::int32_t bankAccount;
        std::int32_t debited;
        std::int32_t credited;
    };
    // With -1 for both accounts the shared payables is debited and cash credited; otherwise the
    // given accounts are used.
    const Case cases[] = {{-1, -1, payables, cash}, {vendorPayables, bankLedger, vendorPayables, bankLedger}};
    clsAPPayment payment;
    payment.Total(Money("12.34"));
    for (const Case& c : cases) {
        const std::vector<objects::PostingLine> expected = {{c.debited, true, Money("12.34")},
                                                            {c.credited, false, Money("12.34")}};
        // Both lines carry the payment's total: one debit and one credit of 12.34.
        EXPECT_EQ(objects::APPaymentPostingLines(payment, c.vendorAccount, c.bankAccount), expected);
    }
    payment.Discard();
}

TEST_F(APPaymentTest, posting_without_a_current_user_keeps_post_user_and_with_one_stamps_it)
{
    const std::optional<std::int32_t> users[] = {std::nullopt, 3};
    for (const std::optional<std::int32_t>& user : users) {
        program::gCurrentUserID = user;
        clsAPPayment payment;
        payment.VendorID(51);
        payment.AccountID(-5);  // no such bank account: cash is credited
        payment.Total(Money("10"));
        ASSERT_TRUE(payment.PostToGL());
        // Without a current user the post user stays -1; with user 3 it is stamped 3.
        EXPECT_EQ(payment.PostUser(), user.value_or(-1));
    }
    // Two postings of 10 each come to 20 on both sides.
    EXPECT_EQ(StoredBalance(payables, kMarch), Money("-20"));  // a credit account debited
    EXPECT_EQ(StoredBalance(cash, kMarch), Money("-20"));
    ExpectLedgerBalanced();
}

}  // namespace
