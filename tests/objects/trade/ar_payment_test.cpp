/*
 * Exercises a customer payment built from tender lines (Amounts) and invoice applications (items),
 * checking what Save writes to Payments and PaymentPointer, how each invoice's Outstanding moves,
 * and what PostToGL writes to the ledger. The fixture seeds customer 7 and three invoices, and
 * Fill builds the common one-tender, one-application payment. The usual order of calls is
 * GenerateNumber, field setters, Total, then Save or PostToGL. After a run of changes,
 * ExpectOutstandingMatchesApplications checks that every invoice's Outstanding still equals its
 * TotalDue less the applications stored against it.
 */
#include "objects/trade/clsARPayment.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "database/connection.h"
#include "payment_fixture.h"
#include "platform/dao/dao.h"
#include "program/state.h"
#include "trade_fixture.h"

namespace {

using objects::clsARPayment;
using objects::clsARPaymentItem;
using objects_test::CountRows;
using objects_test::ExpectLedgerBalanced;
using objects_test::kTitle;
using objects_test::Money;
using objects_test::ReadNumberFile;
using objects_test::StoredBalance;
using objects_test::WriteNumberFile;
using payment_test::AddCustomer;
using payment_test::AddInvoice;
using payment_test::InvoiceOutstanding;
using payment_test::kMarch;
using trade_test::ValueOf;
using ui::ExpectedBox;
using ui::MsgResult;
using ui::PromptMatch;

class ARPaymentTest : public payment_test::PaymentTest {
protected:
    // Customer 7 has no own ledger account (-1), so its postings credit receivables. The invoice
    // keys are 101 to 103, their numbers are 5001 to 5003, and their totals are 300.00, 150.00 and
    // 80.50.
    ARPaymentTest()
    {
        AddCustomer(7, -1);
        AddInvoice(101, 5001, "300");
        AddInvoice(102, 5002, "150");
        AddInvoice(103, 5003, "80.50");
    }
    // A new payment of customer 7 with a cash tender of `amount` applied whole to the invoice.
    static void Fill(clsARPayment& payment, std::int32_t invoiceID, const std::string& amount)
    {
        payment.GenerateNumber();
        payment.CustomerID(7);
        objects::clsARPmtAmt& cash = payment.Amounts().AddItem();
        cash.PmtType(objects::kTenderCash);
        cash.Amount(Money(amount));
        clsARPaymentItem& application = payment.AddItem();
        application.InvoiceID(invoiceID);
        application.PaymentAmt(Money(amount));
        // Total is needed here because PaymentAmount stays 0 until Total or CalcPayment runs, as
        // the tender-totals test shows.
        payment.Total();
    }
    static vb::Currency SumOfApplications(std::int32_t invoiceID)
    {
        const vb::Variant sum =
            ValueOf("SELECT SUM(PmtAmount) FROM PaymentPointer WHERE InvoiceID = ?", {invoiceID});
        // SUM over no matching rows yields NULL, which counts as zero here, so an invoice with no
        // applications must show Outstanding equal to its TotalDue.
        return sum.IsNull() ? vb::Currency() : sum.ToCurrency();
    }
    // Every invoice's Outstanding is its total less its stored applications.
    static void ExpectOutstandingMatchesApplications()
    {
        // A snapshot walks every invoice, including the ones individual tests add, so the check
        // covers them too.
        for (dao::Recordset rs = program::gDB.OpenRecordset("SELECT InvoiceID, TotalDue, Outstanding FROM Invoices",
                                                            dao::RecordsetType::Snapshot);
             !rs.Eof(); rs.MoveNext()) {
            const std::int32_t id = rs.Value("InvoiceID").ToLong();
            EXPECT_EQ(rs.Value("Outstanding").ToCurrency(), rs.Value("TotalDue").ToCurrency() - SumOfApplications(id))
                << "invoice " << id;
        }
    }
};

TEST_F(ARPaymentTest, a_new_payment_holds_its_defaults_and_stamps_the_current_user_only_when_one_is_set)
{
    // Runs once with no current user and once with user 42. CreateUser and LastUser fall back to 0
    // when no user is set, while PostUser stays -1 in both runs.
    const std::optional<std::int32_t> users[] = {std::nullopt, 42};
    for (const std::optional<std::int32_t>& user : users) {
        program::gCurrentUserID = user;
        const clsARPayment payment;
        EXPECT_EQ(payment.PaymentID(), -1);
        EXPECT_EQ(payment.PaymentNumber(), -1);
        EXPECT_EQ(payment.PaymentDate(), vb::Date::FromParts(2026, 3, 16));
        EXPECT_EQ(payment.PostedDate(), vb::Date::FromParts(1999, 1, 1));
        EXPECT_EQ(payment.PostUser(), -1);
        EXPECT_EQ(payment.CreateUser(), user.value_or(0));
        EXPECT_EQ(payment.LastUser(), user.value_or(0));
        EXPECT_FALSE(payment.IsDirty());
    }
}

// A customer pays three invoices with a check and cash; one application is then removed and
// another raised, and the payment saved twice and posted. By hand:
//   tenders: check 400.00 + cash 50.00 = 450.00
//   first save: 5001 300.00 - 300.00 = 0; 5002 150.00 - 100.00 = 50.00; 5003 80.50 - 50.00 = 30.50
//   5002 removed, 5003 raised to 80.50: 5001 0; 5002 back to 150.00; 5003 0 (applied 380.50)
//   ledger (March): receivables credited 450.00 (-450.00), undeposited funds debited 450.00
TEST_F(ARPaymentTest, three_invoices_two_tenders_one_application_removed_match_the_hand_calculation)
{
    clsARPayment payment;
    payment.GenerateNumber();
    payment.CustomerID(7);
    objects::clsARPmtAmt& check = payment.Amounts().AddItem();
    check.PmtType(objects::kTenderCheck);
    check.Amount(Money("400"));
    check.DocNumber("1234");
    objects::clsARPmtAmt& cash = payment.Amounts().AddItem();
    cash.PmtType(objects::kTenderCash);
    cash.Amount(Money("50"));
    const std::pair<std::int32_t, const char*> applications[] = {{101, "300"}, {102, "100"}, {103, "50"}};
    for (const auto& [invoice, amount] : applications) {
        clsARPaymentItem& application = payment.AddItem();
        application.InvoiceID(invoice);
        application.PaymentAmt(Money(amount));
    }
    EXPECT_EQ(payment.Total(), Money("450"));
    EXPECT_EQ(payment.Check(), Money("400"));
    EXPECT_EQ(payment.Cash(), Money("50"));
    ASSERT_TRUE(payment.Save());
    EXPECT_EQ(InvoiceOutstanding(101), Money("0"));
    EXPECT_EQ(InvoiceOutstanding(102), Money("50"));
    EXPECT_EQ(InvoiceOutstanding(103), Money("30.50"));

    // Deleting bookmark "1" removes the invoice 102 application, and the bookmarks renumber.
    // Bookmark "1" then names the invoice 103 application, which the next line raises to 80.50.
    ASSERT_TRUE(payment.DeleteItem("1"));
    payment.GetItemFromBookmark("1")->PaymentAmt(Money("80.50"));
    ASSERT_TRUE(payment.Save());
    // A second Save with nothing changed must not move any invoice again, so the Outstanding
    // figures below must match a single adjustment.
    ASSERT_TRUE(payment.Save());
    EXPECT_EQ(InvoiceOutstanding(101), Money("0"));
    EXPECT_EQ(InvoiceOutstanding(102), Money("150"));
    EXPECT_EQ(InvoiceOutstanding(103), Money("0"));
    // 300.00 on invoice 5001 plus 80.50 on invoice 5003 gives 380.50. The 450.00 tendered stays
    // the payment amount.
    EXPECT_EQ(payment.AppliedAmount(), Money("380.50"));

    ASSERT_TRUE(payment.PostToGL());
    EXPECT_EQ(StoredBalance(receivables, kMarch), Money("-450"));
    EXPECT_EQ(StoredBalance(funds, kMarch), Money("450"));
    EXPECT_EQ(InvoiceOutstanding(103), Money("0"));
    // The payment's number is 1000, so exactly one ledger header carries the note "AR 1000".
    EXPECT_EQ(CountRows("SELECT * FROM GLTrxHdr WHERE Note = 'AR 1000'"), 1);
    ExpectOutstandingMatchesApplications();
    ExpectLedgerBalanced();

    // Reloading by key alone must bring back two applications, two tenders and the posted state.
    clsARPayment stored;
    stored.PaymentID(payment.PaymentID());
    ASSERT_TRUE(stored.Load());
    EXPECT_EQ(stored.Count(), 2);
    EXPECT_EQ(stored.AppliedAmount(), Money("380.50"));
    EXPECT_EQ(stored.Amounts().ItemCount(), 2);
    EXPECT_EQ(stored.Check(), Money("400"));
    EXPECT_EQ(stored.PaymentAmount(), Money("450"));
    EXPECT_TRUE(stored.Posted());
    EXPECT_EQ(stored.PostedDate(), vb::Date::FromParts(2026, 3, 16));
}

// An application read back, changed and saved moves its invoice by the change only; a stored
// invoice total of 500.00 with 200.00 applied stands at 300.00 before.
TEST_F(ARPaymentTest, a_changed_stored_application_moves_its_invoice_by_the_change_only)
{
    struct Case {
        const char* now;
        const char* outstanding;
    };
    const Case cases[] = {{"250", "250"}, {"150", "350"}, {"200", "300"}, {"0", "500"}};
    std::int32_t invoice = 200;
    for (const Case& c : cases) {
        // Each case uses a fresh invoice (201 to 204), so the cases cannot disturb each other's
        // Outstanding.
        ++invoice;
        AddInvoice(invoice, invoice, "500");
        clsARPayment payment;
        Fill(payment, invoice, "200");
        ASSERT_TRUE(payment.Save());
        clsARPayment again;
        again.PaymentID(payment.PaymentID());
        ASSERT_TRUE(again.Load());
        // A loaded application reports its invoice as if it were not yet applied: stored 300.00
        // plus its own 200.00 gives 500.00.
        EXPECT_EQ(again.Item()->InvoiceOutstanding(), Money("500"));
        EXPECT_EQ(again.Item()->InvoiceNewOutstanding(), Money("300"));
        again.Item()->PaymentAmt(Money(c.now));
        ASSERT_TRUE(again.Save());
        // Saving twice proves that only the change is applied. For example, a change from 200 to
        // 150 adds 50 back, so 300 becomes 350, and the repeat save leaves it there.
        ASSERT_TRUE(again.Save());
        EXPECT_EQ(InvoiceOutstanding(invoice), Money(c.outstanding)) << c.now;
    }
    ExpectOutstandingMatchesApplications();
}

TEST_F(ARPaymentTest, an_application_shows_its_invoice_before_and_after_it)
{
    // The invoice number 6000.4 reads back through InvoiceNumber as 6000.
    AddInvoice(300, 6000.4, "500");
    clsARPayment payment;
    clsARPaymentItem& idFirst = payment.AddItem();
    idFirst.InvoiceID(300);
    idFirst.PaymentAmt(Money("200"));
    EXPECT_EQ(idFirst.InvoiceNumber(), 6000);
    EXPECT_EQ(idFirst.InvoiceTotal(), Money("500"));
    EXPECT_EQ(idFirst.InvoiceOutstanding(), Money("500"));
    EXPECT_EQ(idFirst.InvoiceNewOutstanding(), Money("300"));
    // Setting the amount before the invoice changes the before figure. The 200 already set is
    // added back to the invoice's 500, giving 700.
    clsARPaymentItem& amountFirst = payment.AddItem();
    amountFirst.PaymentAmt(Money("200"));
    amountFirst.InvoiceID(300);
    EXPECT_EQ(amountFirst.InvoiceOutstanding(), Money("700"));
    // An unknown invoice gives number 0. Bookmarks are zero-based positions, so the third
    // application is "2".
    clsARPaymentItem& nowhere = payment.AddItem();
    nowhere.InvoiceID(999);
    EXPECT_EQ(nowhere.InvoiceNumber(), 0);
    EXPECT_EQ(nowhere.Bookmark(), "2");
}

// Invoice 101 appears in two applications. Save refuses with a message naming invoice number 5001
// and writes no payment row, assigns no key and leaves Outstanding at 300.
TEST_F(ARPaymentTest, an_invoice_applied_twice_is_refused_with_a_message_and_changes_nothing)
{
    clsARPayment payment;
    Fill(payment, 101, "100");
    payment.AddItem().InvoiceID(101);
    script.Expect(ExpectedBox{"This payment is applied to invoice 5001 more than once. Combine those applications "
                              "into one and save again.",
                              MsgResult::Ok, PromptMatch::Exact, kTitle});
    EXPECT_FALSE(payment.Save());
    EXPECT_EQ(payment.PaymentID(), -1);
    EXPECT_EQ(CountRows("SELECT * FROM Payments"), 0);
    EXPECT_EQ(InvoiceOutstanding(101), Money("300"));
    payment.Discard();
}

// Another user's lock met while saving is waited for; one that outlasts the call's retries fails
// the save whole: no row, no amount, and the key goes back.
TEST_F(ARPaymentTest, a_lock_is_retried_and_a_lasting_lock_leaves_nothing_changed)
{
    struct Case {
        int locks;
        bool saved;
    };
    // FailNextWritesWithLock(n) makes the next n writes meet a lock. Up to 150 locks are retried
    // through to success. At 1000 the save fails and shows error 3186.
    const Case cases[] = {{1, true}, {4, true}, {150, true}, {1000, false}};
    std::int32_t invoice = 400;
    for (const Case& c : cases) {
        ++invoice;
        AddInvoice(invoice, invoice, "90");
        clsARPayment payment;
        Fill(payment, invoice, "40");
        const long paymentsBefore = CountRows("SELECT * FROM Payments");
        if (!c.saved) script.Expect(ExpectedBox{"Error 3186: ", MsgResult::Ok, PromptMatch::Prefix, ""});
        dao::testing::FailNextWritesWithLock(c.locks);
        EXPECT_EQ(payment.Save(), c.saved) << c.locks;
        // Resetting to 0 keeps the injected locks from reaching later writes.
        dao::testing::FailNextWritesWithLock(0);
        EXPECT_EQ(InvoiceOutstanding(invoice), c.saved ? Money("50") : Money("90"));
        EXPECT_EQ(CountRows("SELECT * FROM Payments"), paymentsBefore + (c.saved ? 1 : 0));
        // On failure both the payment key and the tender line key return to -1, so a later Save
        // inserts fresh rows.
        EXPECT_EQ(payment.PaymentID() == -1, !c.saved);
        payment.Amounts().MoveFirst();
        EXPECT_EQ(payment.Amounts().Item()->ID() == -1, !c.saved);
        // A payment whose save failed can be saved again, and it applies once: 90 less 40 gives
        // 50.
        if (!c.saved) {
            EXPECT_TRUE(payment.Save());
            EXPECT_EQ(InvoiceOutstanding(invoice), Money("50"));
        }
    }
    ExpectOutstandingMatchesApplications();
}

// Keys start at 0 and count 0, 1, 2. After key 1 is moved to 40, the highest stored key is 40, so
// the next payment gets 41.
TEST_F(ARPaymentTest, keys_are_the_highest_stored_key_plus_one_from_zero)
{
    std::vector<std::int32_t> keys;
    for (int i = 0; i < 3; ++i) {
        clsARPayment payment;
        Fill(payment, 101, "1");
        ASSERT_TRUE(payment.Save());
        keys.push_back(payment.PaymentID());
    }
    EXPECT_EQ(keys, (std::vector<std::int32_t>{0, 1, 2}));
    program::gDB.Execute("UPDATE Payments SET PaymentID = 40 WHERE PaymentID = 1");
    clsARPayment next;
    Fill(next, 102, "1");
    ASSERT_TRUE(next.Save());
    EXPECT_EQ(next.PaymentID(), 41);
}

TEST_F(ARPaymentTest, numbers_skip_stored_ones_and_an_unsaved_payment_gives_its_number_back)
{
    struct Case {
        const char* file;
        std::vector<double> stored;
        double number;
        const char* fileAfter;
    };
    // pmtnum.txt holds the next number. A file of "0" still yields 1000. With 1000 and 1001
    // stored, the number skips to 1002. A file of "1005" yields 1005 as it stands. Each time the
    // file moves one past the number given.
    const Case cases[] = {{"0", {}, 1000, "1001"}, {"1000", {1000, 1001}, 1002, "1003"}, {"1005", {}, 1005, "1006"}};
    for (const Case& c : cases) {
        program::gDB.Execute("DELETE FROM Payments");
        std::int32_t key = 100;
        for (const double stored : c.stored) {
            program::gDB.Execute("INSERT INTO Payments (PaymentID, PmtNumber, CustomerID, PaymentDate, PaymentAmount) "
                                 "VALUES (?, ?, 7, ?, 0)",
                                 {++key, stored, vb::Date::FromParts(2026, 3, 1)});
        }
        WriteNumberFile("pmtnum.txt", c.file);
        {
            clsARPayment payment;
            EXPECT_TRUE(payment.GenerateNumber());
            EXPECT_EQ(payment.PaymentNumber(), c.number);
            // Taking a number does not make the payment dirty.
            EXPECT_FALSE(payment.IsDirty());
            EXPECT_EQ(ReadNumberFile("pmtnum.txt"), c.fileAfter);
        }
        // Destroying the unsaved payment writes its number back to the file, so the next payment
        // reuses it.
        EXPECT_EQ(std::stod(ReadNumberFile("pmtnum.txt")), c.number) << "given back";
    }
    WriteNumberFile("pmtnum.txt", "1005");
    {
        clsARPayment saved;
        Fill(saved, 101, "1");
        ASSERT_TRUE(saved.Save());
    }
    // A saved payment keeps its number, so the file stays one past it at 1006.
    EXPECT_EQ(ReadNumberFile("pmtnum.txt"), "1006");
}

TEST_F(ARPaymentTest, load_reads_the_stored_payment_and_replaces_what_the_lists_held)
{
    clsARPayment payment;
    Fill(payment, 101, "120");
    payment.BatchID("B7");
    payment.Credits(Money("5"));
    ASSERT_TRUE(payment.Save());

    clsARPayment loaded;
    // These lines are replaced by Load, not merged with the stored ones: one application and one
    // tender remain.
    loaded.AddItem().InvoiceID(102);
    loaded.Amounts().AddItem().Amount(Money("3"));
    loaded.PaymentID(payment.PaymentID());
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(loaded.Count(), 1);
    EXPECT_EQ(loaded.Item()->InvoiceID(), 101);
    EXPECT_EQ(loaded.Item()->PaymentAmt(), Money("120"));
    EXPECT_EQ(loaded.Amounts().ItemCount(), 1);
    EXPECT_EQ(loaded.Amounts().TotalPmt(), Money("120"));
    EXPECT_EQ(loaded.BatchID(), "B7");
    EXPECT_EQ(loaded.Credits(), Money("5"));
    EXPECT_EQ(loaded.PaymentNumber(), 1000);
    EXPECT_FALSE(loaded.IsDirty());

    // An empty batch leaves the stored one.
    loaded.BatchID("");
    ASSERT_TRUE(loaded.Save());
    EXPECT_EQ(ValueOf("SELECT BatchID FROM Payments WHERE PaymentID = ?", {payment.PaymentID()}).ToString(), "B7");
}

TEST_F(ARPaymentTest, load_of_no_key_touches_nothing_and_of_a_missing_row_keeps_the_fields)
{
    // With no key set (-1), Load returns false and reads nothing.
    clsARPayment none;
    EXPECT_FALSE(none.Load());

    WriteNumberFile("pmtnum.txt", "1010");
    {
        clsARPayment missing;
        missing.GenerateNumber();
        missing.PaymentID(77);
        // A key with no stored row still loads as true but keeps the fields already held: number
        // 1010 and customer -1. Because it counts as loaded, its number is not written back to the
        // file.
        EXPECT_TRUE(missing.Load());
        EXPECT_EQ(missing.PaymentNumber(), 1010);
        EXPECT_EQ(missing.CustomerID(), -1);
    }
    EXPECT_EQ(ReadNumberFile("pmtnum.txt"), "1011");  // loaded: nothing given back

    // This row has no PmtNumber, so Load assigns the next number from the file (1011).
    program::gDB.Execute("INSERT INTO Payments (PaymentID, CustomerID, PaymentDate, PaymentAmount) VALUES (5, 7, ?, 12)",
                         {vb::Date::FromParts(2026, 3, 1)});
    clsARPayment unnumbered;
    unnumbered.PaymentID(5);
    ASSERT_TRUE(unnumbered.Load());
    EXPECT_EQ(unnumbered.PaymentNumber(), 1011);
    EXPECT_EQ(unnumbered.PaymentAmount(), Money("12"));
}

TEST_F(ARPaymentTest, tender_totals_follow_the_tender_lines)
{
    clsARPayment payment;
    payment.DiscountAmount(Money("2"));
    payment.Credits(Money("3"));
    // AcceptedAmount adds discount and credits to the payment amount: 2 + 3 + 0 = 5 before any
    // tender.
    EXPECT_EQ(payment.AcceptedAmount(), Money("5"));
    // As asserted below, type 1 lines feed Check (50 + 25 = 75), type 3 feeds Visa and type 6
    // feeds Misc. The type 9 line counts only in Total, which is 50 + 25 + 10 + 1 + 4 = 90.
    const std::pair<std::int32_t, const char*> tenders[] = {{1, "50"}, {1, "25"}, {3, "10"}, {6, "1"}, {9, "4"}};
    for (const auto& [type, amount] : tenders) {
        objects::clsARPmtAmt& line = payment.Amounts().AddItem();
        line.PmtType(type);
        line.Amount(Money(amount));
    }
    EXPECT_EQ(payment.Cash(), Money("0"));
    EXPECT_EQ(payment.Check(), Money("75"));
    EXPECT_EQ(payment.Visa(), Money("10"));
    EXPECT_EQ(payment.Misc(), Money("1"));
    EXPECT_EQ(payment.PaymentAmount(), Money("0"));  // until Total or CalcPayment
    EXPECT_EQ(payment.Total(), Money("90"));
    // 2 + 3 + 90 = 95 once Total has set the payment amount.
    EXPECT_EQ(payment.AcceptedAmount(), Money("95"));
    payment.Discard();
}

TEST_F(ARPaymentTest, deleting_an_application_renumbers_the_bookmarks)
{
    clsARPayment payment;
    for (int i = 0; i < 3; ++i) payment.AddItem().InvoiceID(101 + i);
    EXPECT_TRUE(payment.DeleteItem("1"));
    // A bookmark past the end still returns true and removes nothing.
    EXPECT_TRUE(payment.DeleteItem("7"));  // nothing to delete
    EXPECT_EQ(payment.Count(), 2);
    EXPECT_EQ(payment.GetItemFromBookmark("0")->InvoiceID(), 101);
    EXPECT_EQ(payment.GetItemFromBookmark("1")->InvoiceID(), 103);
    EXPECT_EQ(payment.GetItemFromBookmark("2"), nullptr);
}

// A plain test with no fixture. It sets the program's receivables and funds accounts directly and
// resets the program state at the end so later tests start clean.
TEST(ARPaymentPostingLines, credit_the_customer_account_or_receivables_and_debit_undeposited_funds)
{
    program::gARAcctID = 11;
    program::gFundsAcctID = 22;
    struct Case {
        std::int32_t customerAccount;
        std::int32_t credited;
    };
    // A customer account of -1 credits receivables (11). Any other account is credited itself
    // (33). Undeposited funds (22) always takes the other side.
    const Case cases[] = {{-1, 11}, {33, 33}};
    for (const Case& c : cases) {
        objects::clsARPayment payment;
        objects::clsARPmtAmt& line = payment.Amounts().AddItem();
        line.Amount(Money("12.34"));
        payment.Total();
        const std::vector<objects::PostingLine> expected = {{c.credited, false, Money("12.34")},
                                                            {22, true, Money("12.34")}};
        EXPECT_EQ(objects::ARPaymentPostingLines(payment, c.customerAccount), expected);
    }
    program::ResetProgramState();
}

TEST_F(ARPaymentTest, posting_happens_once_stamps_the_user_when_set_and_a_failed_posting_leaves_the_payment_unposted)
{
    // Customer 8 has its own ledger account, so its payment credits that account and leaves
    // receivables untouched.
    const std::int32_t ownAccount = objects_test::AddLedgerAccount("1110");
    AddCustomer(8, ownAccount);
    {
        program::gCurrentUserID = 5;
        clsARPayment payment;
        Fill(payment, 101, "60");
        payment.CustomerID(8);
        // PostToGL saves an unsaved payment first. A second call returns true but adds no second
        // ledger header.
        ASSERT_TRUE(payment.PostToGL());
        EXPECT_TRUE(payment.PostToGL());
        EXPECT_EQ(payment.PostUser(), 5);
        EXPECT_EQ(CountRows("SELECT * FROM GLTrxHdr"), 1);
        EXPECT_EQ(StoredBalance(ownAccount, kMarch), Money("-60"));
        EXPECT_EQ(StoredBalance(receivables, kMarch), Money("0"));
        EXPECT_EQ(ValueOf("SELECT PostedBy FROM Payments WHERE PaymentID = ?", {payment.PaymentID()}).ToLong(), 5);
    }
    {
        program::gCurrentUserID.reset();
        clsARPayment payment;
        Fill(payment, 102, "70");
        ASSERT_TRUE(payment.PostToGL());
        // With no current user, posting still succeeds, but PostUser stays -1.
        EXPECT_EQ(payment.PostUser(), -1);
        EXPECT_TRUE(payment.Posted());
    }
    {
        // Posting fails with error 3021. The payment stays unposted with the default posted date,
        // no key and no invoice change, and no third header is written.
        program::gFundsAcctID = 9999;  // no such ledger account: the entry cannot be posted
        clsARPayment payment;
        Fill(payment, 103, "80.50");
        script.Expect(ExpectedBox{"Error 3021: No current record.", MsgResult::Ok, PromptMatch::Exact, ""});
        EXPECT_FALSE(payment.PostToGL());
        EXPECT_FALSE(payment.Posted());
        EXPECT_EQ(payment.PostedDate(), vb::Date::FromParts(1999, 1, 1));
        EXPECT_EQ(payment.PaymentID(), -1);
        EXPECT_EQ(InvoiceOutstanding(103), Money("80.50"));
        EXPECT_EQ(CountRows("SELECT * FROM GLTrxHdr"), 2);
        payment.Discard();
    }
    // The ledger must still balance after two good postings and one failed one.
    ExpectLedgerBalanced();
}

}  // namespace
