#include "objects/ledger/clsAccountTrx.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "banking_fixture.h"
#include "objects/ledger/clsAccount.h"

namespace {

using banking_test::BankingTest;
using objects::clsAccount;
using objects::clsAccountTrx;
using objects::clsCheckDistribution;
using objects::PostingLine;
using objects_test::CountRows;
using objects_test::ExpectLedgerBalanced;
using objects_test::Money;
using objects_test::ReadNumberFile;
using objects_test::StoredBalance;
using ui::ExpectedBox;
using ui::MsgResult;

constexpr const char* kLoadError = "Error loading transaction data.";
constexpr const char* kUnbalanced = "GL Entry is not in balance - you cannot save it.";

// Adds builders for a new check with given posting lines and for a transaction loaded by key.
class AccountTrxTest : public BankingTest {
protected:
    // A new check of the account with lines (account, debit, amount), numbered `number`.
    static std::unique_ptr<clsAccountTrx> NewCheck(std::int32_t account, const std::string& number,
                                                   const std::vector<PostingLine>& lines)
    {
        auto check = std::make_unique<clsAccountTrx>();
        check->AccountID(account);
        check->Number(number);
        check->Payee("Supplier");
        check->TrxDate(vb::Date::FromParts(2026, 3, 5));
        for (const PostingLine& posting : lines) {
            clsCheckDistribution& line = check->AddItem();
            // The first line added gets LineNum 0, because Count already includes the line just
            // added.
            line.LineNum(static_cast<std::int16_t>(check->Count() - 1));
            line.GLAcctID(posting.accountID);
            line.Debit(posting.debit);
            line.Amount(posting.amount);
        }
        return check;
    }
    // EXPECT rather than ASSERT, so a failed load still returns the object for the caller to
    // inspect.
    static std::unique_ptr<clsAccountTrx> Loaded(std::int32_t trxID)
    {
        auto trx = std::make_unique<clsAccountTrx>();
        trx->TransactionID(trxID);
        EXPECT_TRUE(trx->Load());
        return trx;
    }
};

// A check destroyed without being stored puts the counter back to its own number, 1001, but only
// when it is a check on an account of type 0 and no number was drawn after it. Saving it, or
// loading it from a stored row, keeps the counter at 1002.
TEST_F(AccountTrxTest, a_check_drawn_and_never_stored_gives_its_number_back_unless_another_was_drawn_since)
{
    enum Fate { Discarded, Saved, Loaded, DrawnAgain };
    struct Case {
        const char* name;
        std::int16_t accountType;
        Fate fate;
        bool isCheck;
        std::int32_t expected;  // the counter afterwards
    };
    const Case cases[] = {
        {"discarded", 0, Discarded, true, 1001},
        {"saved", 0, Saved, true, 1002},
        {"loaded", 0, Loaded, true, 1002},
        {"type 1", 1, Discarded, true, 1002},
        {"no check", 0, Discarded, false, 1002},
        {"drawn since", 0, DrawnAgain, true, 1003},
    };
    for (const Case& c : cases) {
        const std::int32_t id = AddAccount(1001, c.accountType);
        clsAccount account;
        account.ID(id);
        {
            clsAccountTrx check;
            check.AccountID(id);
            check.IsCheck(c.isCheck);
            check.Number(std::to_string(account.NextChkNum()));
            if (c.fate == Saved) {
                ASSERT_TRUE(check.Save());
            }
            if (c.fate == Loaded) {
                check.TransactionID(AddTrx(id, "77"));
                ASSERT_TRUE(check.Load());
                check.Number("1001");
            }
            if (c.fate == DrawnAgain) account.NextChkNum();
        }
        EXPECT_EQ(StoredNextCheck(id), c.expected) << c.name;
    }
    // Neither a transaction with no account nor one with an empty number writes a counter of 1000
    // to any account when it is destroyed.
    for (const std::int32_t accountID : {-1, AddAccount(1001)}) {
        clsAccountTrx unnumbered;
        unnumbered.AccountID(accountID);
        unnumbered.Number(accountID == -1 ? "1000" : "");
    }
    EXPECT_EQ(CountRows("SELECT * FROM Accounts WHERE NextCheck = 1000"), 0);
}

TEST_F(AccountTrxTest, a_loaded_transaction_has_its_stored_lines_and_a_cash_line_where_it_needs_one)
{
    const std::int32_t bankLedger = objects_test::AddLedgerAccount("1010");
    const std::int32_t id = AddAccount(1001, 0, "0", bankLedger);
    struct Expected {
        std::int16_t lineNum;
        std::int32_t account;
        bool debit;
        std::string amount;
    };
    struct Case {
        int storedLines;
        std::vector<Expected> lines;
    };
    const Case cases[] = {
        {0, {{0, bankLedger, false, "250"}, {1, payables, true, "250"}}},
        {1, {{1, expense, true, "250"}, {0, bankLedger, false, "250"}}},
        {2, {{1, expense, true, "200"}, {2, expense, true, "50"}}},
    };
    for (const Case& c : cases) {
        const std::int32_t trx = AddTrx(id, "1001", 0, "250");
        if (c.storedLines == 1) AddLine(trx, 1, expense, "250", true);
        if (c.storedLines == 2) {
            AddLine(trx, 7, expense, "50", true);
            AddLine(trx, 3, expense, "200", true);
        }
        AddLine(trx, 0, bankLedger, "999", false);  // a stored cash line is never read back by Load
        const auto loaded = Loaded(trx);
        // Counting after a second Load shows the lines are replaced rather than appended.
        EXPECT_TRUE(loaded->Load()) << "a second load replaces the lines";
        ASSERT_EQ(loaded->Count(), static_cast<std::int16_t>(c.lines.size())) << c.storedLines;
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            const clsCheckDistribution* line = loaded->Lines().At(static_cast<std::int16_t>(i + 1));
            EXPECT_EQ(line->LineNum(), c.lines[i].lineNum) << c.storedLines << " line " << i;
            EXPECT_EQ(line->GLAcctID(), c.lines[i].account) << c.storedLines << " line " << i;
            EXPECT_EQ(line->Debit(), c.lines[i].debit) << c.storedLines << " line " << i;
            EXPECT_EQ(line->Amount().ToString(), c.lines[i].amount) << c.storedLines << " line " << i;
            EXPECT_EQ(line->CheckID(), trx);
        }
        EXPECT_TRUE(loaded->InBalance() || c.storedLines == 2);
        EXPECT_FALSE(loaded->IsDirty());
    }
}

TEST_F(AccountTrxTest, the_amount_recalculated_leaves_out_cash_account_lines)
{
    const std::int32_t trx = AddTrx(AddAccount(), "1001", 0, "250");
    AddLine(trx, 1, expense, "250", true);
    const auto loaded = Loaded(trx);
    // Recalc totals only the non-cash lines: the stored expense line gives 250, and the 250 cash
    // line added by Load is left out.
    EXPECT_EQ(loaded->Recalc().ToString(), "250");
    EXPECT_FALSE(loaded->IsDirty());
}

// Each load adds the cash line and each save writes it. After three rounds there is still one
// LineNum 0 row, plus the payables line Load added, for two rows in all.
TEST_F(AccountTrxTest, a_loaded_transaction_saved_again_keeps_one_stored_cash_line)
{
    const std::int32_t trx = AddTrx(AddAccount(), "1001", 0, "250");
    for (const char* payee : {"First", "Second", "Third"}) {
        const auto loaded = Loaded(trx);
        loaded->Payee(payee);
        ASSERT_TRUE(loaded->Save());
    }
    EXPECT_EQ(CountRows("SELECT * FROM ChkDist WHERE AcctTrxID = ? AND LineNum = 0", {trx}), 1);
    EXPECT_EQ(CountRows("SELECT * FROM ChkDist WHERE AcctTrxID = ?", {trx}), 2);
    const auto loaded = Loaded(trx);
    EXPECT_EQ(loaded->Count(), 2);
    EXPECT_EQ(loaded->Payee(), "Third");
}

TEST_F(AccountTrxTest, loading_needs_a_stored_transaction)
{
    for (const std::int32_t id : {-1, 999}) {
        clsAccountTrx trx;
        trx.TransactionID(id);
        script.Expect(ExpectedBox{kLoadError, MsgResult::Ok, ui::PromptMatch::Exact, objects_test::kTitle});
        EXPECT_FALSE(trx.Load());
    }
}

// A clean transaction's Save returns true without writing. Setting an account makes it dirty, and
// the insert stores Amount as Null because no amount was ever set.
TEST_F(AccountTrxTest, a_clean_transaction_writes_nothing_and_a_new_one_without_payee_or_amount_stores_no_amount)
{
    clsAccountTrx trx;
    trx.Payee("");
    EXPECT_FALSE(trx.IsDirty());
    EXPECT_TRUE(trx.Save());
    EXPECT_EQ(CountRows("SELECT * FROM AccountTrx"), 0);

    trx.AccountID(AddAccount());
    ASSERT_TRUE(trx.Save());
    EXPECT_EQ(CountRows("SELECT * FROM AccountTrx WHERE TrxID = ? AND Amount IS NULL", {trx.TransactionID()}), 1);

    trx.Amount(Money("40"));
    ASSERT_TRUE(trx.Save());
    trx.Amount(Money("0"));  // a stored amount set to 0 is written
    ASSERT_TRUE(trx.Save());
    EXPECT_EQ(CountRows("SELECT * FROM AccountTrx WHERE TrxID = ? AND Amount = 0", {trx.TransactionID()}), 1);
}

// A payee too long for its column fails with error 3163. The transaction and its line both go back
// to key -1, the object stays dirty, and neither table keeps a row.
TEST_F(AccountTrxTest, a_failed_save_leaves_nothing_stored_and_the_keys_unset)
{
    const auto check = NewCheck(AddAccount(), "1001", {{expense, true, Money("10")}});
    check->Payee(std::string(101, 'p'));
    script.Expect(ExpectedBox{"Error 3163: ", MsgResult::Ok, ui::PromptMatch::Prefix, ""});
    EXPECT_FALSE(check->Save());
    EXPECT_EQ(check->TransactionID(), -1);
    EXPECT_EQ(check->Item()->ID(), -1);
    EXPECT_TRUE(check->IsDirty());
    EXPECT_EQ(CountRows("SELECT * FROM AccountTrx"), 0);
    EXPECT_EQ(CountRows("SELECT * FROM ChkDist"), 0);
}

TEST_F(AccountTrxTest, the_register_applies_each_transaction_to_the_running_balance_by_its_type)
{
    struct Case {
        std::int16_t type;
        bool voided;
        std::string after;
    };
    // Against a running balance of 1000 and an amount of 200: types 0 and 2 subtract (800), types
    // 1 and 7 add (1200), and a voided row or a type 4 row changes nothing.
    const Case cases[] = {{0, false, "800"}, {1, false, "1200"}, {2, false, "800"},
                          {0, true, "1000"}, {4, false, "1000"}, {7, false, "1200"}};
    const std::int32_t account = AddAccount();
    for (const Case& c : cases) {
        const std::int32_t trx = AddTrx(account, "", c.type, "200", c.voided);
        AddLine(trx, 0, cash, "200", false);
        const dao::Recordset rs = program::gDB.OpenRecordset("SELECT * FROM AccountTrx WHERE TrxID = ?",
                                                             dao::RecordsetType::Snapshot, {trx});
        clsAccountTrx row;
        row.AccountBalance(Money("1000"));
        ASSERT_TRUE(row.LoadFromRecordset(rs));
        EXPECT_EQ(row.AccountBalance().ToString(), c.after) << c.type;
        ASSERT_TRUE(row.LoadFromRecordset(rs));
        EXPECT_EQ(row.Count(), 1) << "a second read replaces the lines";
        EXPECT_EQ(row.Item()->LineNum(), 0);
        EXPECT_FALSE(row.IsDirty());
    }
}

// Bookmarks are the line's position as text, so the third line gets "2". Its CheckID stays -1
// until the save copies in the transaction's key.
TEST_F(AccountTrxTest, lines_are_added_found_and_deleted_by_bookmark)
{
    const auto check = NewCheck(AddAccount(), "1001", {{expense, true, Money("60")}, {expense, true, Money("40")}});
    EXPECT_EQ(check->Item()->Amount().ToString(), "60");  // cursor 0: the first line
    clsCheckDistribution& third = check->AddItem();
    EXPECT_EQ(third.Bookmark(), "2");
    EXPECT_EQ(third.CheckID(), -1);
    third.Credit(true);
    third.Amount(Money("100"));
    ASSERT_TRUE(check->Save());
    EXPECT_EQ(third.CheckID(), check->TransactionID());

    // Deleting "0" removes the first line and its stored row. "9", which matches no line, also
    // returns true, and the remaining lines renumber so "1" is now the 100 line.
    EXPECT_TRUE(check->DeleteItem("0"));
    EXPECT_TRUE(check->DeleteItem("9"));
    ASSERT_EQ(check->Count(), 2);
    EXPECT_NE(check->GetItemFromBookmark("0"), nullptr);
    EXPECT_EQ(check->GetItemFromBookmark("1")->Amount().ToString(), "100");
    EXPECT_EQ(check->GetItemFromBookmark("2"), nullptr);
    EXPECT_EQ(CountRows("SELECT * FROM ChkDist WHERE AcctTrxID = ?", {check->TransactionID()}), 2);

    // A transaction with no lines has no current item, and MoveFirst leaves it at both Bof and
    // Eof.
    clsAccountTrx empty;
    EXPECT_EQ(empty.Item(), nullptr);
    EXPECT_TRUE(empty.MoveFirst());
    EXPECT_TRUE(empty.Bof() && empty.Eof());
}

TEST_F(AccountTrxTest, posting_makes_one_balanced_ledger_entry_noted_with_the_check_number_once)
{
    // With a fiscal year of 12 periods starting in January, the check's date in the third month
    // falls in period 3.
    program::gnNumPeriods = 12;
    program::gdtFiscalStart = vb::Date::FromParts(2026, 1, 1);
    const auto check = NewCheck(AddAccount(), "1005", {{cash, false, Money("250")}, {expense, true, Money("250")}});
    // Posting first saves the transaction, then writes one header noted with the check number and
    // one item per line, moving expense up 250 and cash down 250.
    ASSERT_TRUE(check->PostToGL());
    EXPECT_TRUE(check->Posted());
    EXPECT_EQ(check->PostDate(), vb::Today());
    EXPECT_FALSE(check->IsDirty());
    EXPECT_EQ(CountRows("SELECT * FROM AccountTrx WHERE TrxID = ?", {check->TransactionID()}), 1);
    EXPECT_EQ(CountRows("SELECT * FROM GLTrxHdr WHERE Note = 'CashAcctTrx 1005' AND Period = 3"), 1);
    EXPECT_EQ(CountRows("SELECT * FROM GLTrxItem"), 2);
    EXPECT_EQ(StoredBalance(expense, 3).ToString(), "250");
    EXPECT_EQ(StoredBalance(cash, 3).ToString(), "-250");
    // Posting again, from this object or from another one loaded for the same check, adds no
    // second header.
    EXPECT_TRUE(check->PostToGL());
    EXPECT_EQ(CountRows("SELECT * FROM GLTrxHdr"), 1);
    const auto again = Loaded(check->TransactionID());  // another object of the same check
    EXPECT_TRUE(again->PostToGL());
    EXPECT_TRUE(again->Posted());
    EXPECT_EQ(CountRows("SELECT * FROM GLTrxHdr"), 1);
    ExpectLedgerBalanced();
}

// A check with a POPaymentID is saved and marked posted, but writes no ledger entry and leaves
// PostDate at its default.
TEST_F(AccountTrxTest, a_check_of_a_vendor_payment_is_saved_and_marked_posted_without_an_entry)
{
    const auto check = NewCheck(AddAccount(), "1005", {{cash, false, Money("250")}, {expense, true, Money("250")}});
    check->POPaymentID(35);
    ASSERT_TRUE(check->PostToGL());
    EXPECT_TRUE(check->Posted());
    EXPECT_EQ(check->PostDate(), vb::Date());
    EXPECT_EQ(CountRows("SELECT * FROM AccountTrx WHERE POPaymentID = 35"), 1);
    EXPECT_EQ(CountRows("SELECT * FROM GLTrxHdr"), 0);
}

TEST_F(AccountTrxTest, a_posting_that_fails_leaves_nothing_stored_posted_or_marked)
{
    struct Case {
        std::vector<PostingLine> lines;
        ExpectedBox box;
    };
    // The first case is out of balance by 0.01 and is refused with the message. The second names
    // ledger account 999, which has no row, and fails with error 3021.
    const Case cases[] = {
        {{{cash, false, Money("250")}, {expense, true, Money("249.99")}},
         {kUnbalanced, MsgResult::Ok, ui::PromptMatch::Exact, objects_test::kTitle}},
        {{{cash, false, Money("250")}, {999, true, Money("250")}},
         {"Error 3021: ", MsgResult::Ok, ui::PromptMatch::Prefix, ""}},
    };
    for (const Case& c : cases) {
        const auto check = NewCheck(AddAccount(), "1005", c.lines);
        script.Expect(c.box);
        EXPECT_FALSE(check->PostToGL());
        EXPECT_FALSE(check->Posted());
        EXPECT_TRUE(check->IsDirty());
        EXPECT_EQ(check->TransactionID(), -1);
        EXPECT_EQ(check->Item()->ID(), -1);
        EXPECT_EQ(CountRows("SELECT * FROM AccountTrx"), 0);
        EXPECT_EQ(CountRows("SELECT * FROM ChkDist"), 0);
        EXPECT_EQ(CountRows("SELECT * FROM GLTrxHdr"), 0);
        // The number file glentnum.txt still reads 1, so a failed posting uses up no entry number.
        EXPECT_EQ(ReadNumberFile("glentnum.txt"), "1");
    }
    ExpectLedgerBalanced();
}

// A transaction with no account cannot be voided.
TEST_F(AccountTrxTest, a_void_goes_through_the_account_once_and_needs_an_account)
{
    clsAccountTrx unassigned;
    EXPECT_FALSE(unassigned.Void());

    const std::int32_t account = AddAccount(1001, 0, "400");
    const std::int32_t trx = AddTrx(account, "1001", 0, "100");
    const auto check = Loaded(trx);
    // The void goes through the account: 400 + 100 = 500 is stored and the row is marked voided
    // with type 4. The second Void adds nothing more.
    ASSERT_TRUE(check->Void());
    ASSERT_TRUE(check->Void());
    EXPECT_EQ(check->TrxType(), objects::kTrxVoid);
    // The in-memory type changes to kTrxVoid, but the Voided flag is set only on the row, and the
    // object stays clean.
    EXPECT_FALSE(check->Voided());  // the stored row carries the void
    EXPECT_FALSE(check->IsDirty());
    ASSERT_TRUE(check->Save());  // and no save of the object takes it back
    EXPECT_EQ(CountRows("SELECT * FROM AccountTrx WHERE TrxID = ? AND Voided <> 0 AND Type = 4", {trx}), 1);
    EXPECT_EQ(StoredAccountBalance(account), "500");
    EXPECT_EQ(CountRows("SELECT * FROM AccountTrx WHERE TrxID = ? AND Voided <> 0 AND Type = 4", {trx}), 1);

    const std::int32_t withoutBank = AddAccount(1001, 0, "400");
    // BankID 42 has no bank row. The void shows the bank error but still succeeds, taking the
    // deposit back: 400 - 100 = 300.
    program::gDB.Execute("UPDATE Accounts SET BankID = 42 WHERE AccountID = ?", {withoutBank});
    const auto deposit = Loaded(AddTrx(withoutBank, "", 1, "100"));
    script.Expect(ExpectedBox{"Error loading bank information.", MsgResult::Ok, ui::PromptMatch::Exact, "Error"});
    ASSERT_TRUE(deposit->Void());
    EXPECT_EQ(StoredAccountBalance(withoutBank), "300");

    // An account key with no row refuses the void even though the transaction key exists, and the
    // first account keeps 500.
    clsAccountTrx orphan;
    orphan.AccountID(999);
    orphan.TransactionID(trx);
    EXPECT_FALSE(orphan.Void());
    EXPECT_EQ(StoredAccountBalance(account), "500");

    const auto locked = Loaded(AddTrx(account, "1002", 0, "100"));
    // A lock that lasts through every retry fails the void with error 3186, leaving both the
    // stored balance and the object's type untouched.
    dao::testing::FailNextWritesWithLock(201);  // a lock that outlasts the retries
    script.Expect(ExpectedBox{"Error3186: ", MsgResult::Ok, ui::PromptMatch::Prefix, objects_test::kTitle});
    EXPECT_FALSE(locked->Void());
    dao::testing::FailNextWritesWithLock(0);
    EXPECT_EQ(StoredAccountBalance(account), "500");
    EXPECT_EQ(locked->TrxType(), objects::kTrxCheck);
}

TEST_F(AccountTrxTest, a_line_is_stored_once_read_without_its_number_and_deleted_with_its_row)
{
    // A new line is a debit by default, and deleting a line that was never stored returns true.
    clsCheckDistribution line;
    EXPECT_TRUE(line.Debit());
    EXPECT_TRUE(line.Delete());
    line.CheckID(5);
    line.GLAcctID(expense);
    line.Amount(Money("12.5"));
    line.LineNum(3);
    ASSERT_TRUE(line.Save());
    // The second save updates the row the first one inserted, so only one row has LineNum 3.
    ASSERT_TRUE(line.Save());
    EXPECT_EQ(CountRows("SELECT * FROM ChkDist WHERE LineNum = 3"), 1);

    dao::Recordset rs = program::gDB.OpenRecordset("SELECT * FROM ChkDist", dao::RecordsetType::Snapshot);
    clsCheckDistribution read;
    // Load from a recordset does not read LineNum, so it stays 0. Credit is the inverse of Debit,
    // which the two toggles below show.
    ASSERT_TRUE(read.Load(rs));
    EXPECT_EQ(read.ID(), line.ID());
    EXPECT_EQ(read.LineNum(), 0);
    EXPECT_EQ(read.Amount().ToString(), "12.5");
    read.Credit(true);
    EXPECT_FALSE(read.Debit());
    read.Credit(false);
    EXPECT_TRUE(read.Debit());

    // Deleting removes the row and puts the key back to -1.
    ASSERT_TRUE(line.Delete());
    EXPECT_EQ(line.ID(), -1);
    EXPECT_EQ(CountRows("SELECT * FROM ChkDist"), 0);
}

TEST_F(AccountTrxTest, a_line_with_a_null_account_cannot_be_loaded)
{
    // A stored line with a Null GLAcctID fails Load with error 94. CheckID and the key, read
    // before the Null, stay set.
    program::gDB.Execute("INSERT INTO ChkDist (AcctTrxID, Amount, IsDebit, LineNum) VALUES (5, 1, -1, 1)");
    const dao::Recordset rs = program::gDB.OpenRecordset("SELECT * FROM ChkDist", dao::RecordsetType::Snapshot);
    clsCheckDistribution line;
    script.Expect(ExpectedBox{"Error 94: ", MsgResult::Ok, ui::PromptMatch::Prefix, objects_test::kTitle});
    EXPECT_FALSE(line.Load(rs));
    EXPECT_EQ(line.CheckID(), 5);
    EXPECT_GE(line.ID(), 1);
}

// A register of 1,000 checks, deposits and voids: listed with its running balance it ends at the
// balance the account stored.
TEST_F(AccountTrxTest, a_register_of_a_thousand_transactions_reproduces_the_account_balance)
{
    const std::int32_t id = AddAccount(1001, 0, "5000");
    std::vector<std::int32_t> voidable;
    for (int i = 0; i < 1000; ++i) {
        clsAccount account;
        account.ID(id);
        ASSERT_TRUE(account.Load());
        // The amount is built as text: i = 1 gives "38.1", which is 38.10, and i = 10 gives
        // "371.10". Every amount is at least 1.
        const vb::Currency amount = Money(std::to_string(1 + (i * 37) % 500) + "." + std::to_string(i % 100));
        // Every fifth round voids a stored transaction picked by i * 7 from those saved so far.
        // Picks can repeat, so some voids hit a transaction already voided, which VoidTrx takes
        // without a second change.
        if (i % 5 == 4 && !voidable.empty()) {
            const std::int32_t trx = voidable[static_cast<std::size_t>(i * 7) % voidable.size()];
            ASSERT_TRUE(account.VoidTrx(trx));  // some are voided twice
        } else {
            const auto trx = i % 3 == 0 ? account.Deposit(amount) : account.Payment(amount);
            // Only checks draw a number; deposits keep an empty one.
            if (trx->TrxType() == objects::kTrxCheck) trx->Number(std::to_string(account.NextChkNum()));
            trx->Payee("Payee " + std::to_string(i));
            ASSERT_TRUE(trx->Save());
            voidable.push_back(trx->TransactionID());
        }
        ASSERT_TRUE(account.Save());
    }
    vb::Currency running = Money("5000");
    long listed = 0;
    for (dao::Recordset rs = program::gDB.OpenRecordset("SELECT * FROM AccountTrx WHERE AccountID = ? ORDER BY TrxID",
                                                        dao::RecordsetType::Snapshot, {id});
         !rs.Eof(); rs.MoveNext()) {
        clsAccountTrx row;
        row.AccountBalance(running);
        ASSERT_TRUE(row.LoadFromRecordset(rs));
        // The expected change mirrors the register rule for the types made here: nothing for a
        // voided row, plus the amount for a deposit, minus it otherwise.
        const vb::Currency change = row.Voided() ? vb::Currency()
                                    : row.TrxType() == objects::kTrxDeposit ? row.Amount()
                                                                            : -row.Amount();
        EXPECT_EQ(row.AccountBalance().ToString(), (running + change).ToString());
        running = row.AccountBalance();
        ++listed;
    }
    // 200 of the 1,000 rounds void instead of adding a row, so 800 rows are listed, one for each
    // saved transaction.
    EXPECT_EQ(listed, static_cast<long>(voidable.size()));
    EXPECT_EQ(running.ToString(), StoredAccountBalance(id));
    EXPECT_GT(CountRows("SELECT * FROM AccountTrx WHERE Voided <> 0"), 100);
}

}  // namespace

namespace {

// With the account's GLAcctID set to Null, Load fails with error 94 instead of building a cash
// line on some other account; no line with LineNum 0 is left.
TEST_F(AccountTrxTest, a_bank_account_without_a_ledger_account_gives_no_cash_line_but_the_error_94)
{
    const std::int32_t account = AddAccount(1001, 0, "400");
    program::gDB.Execute("UPDATE Accounts SET GLAcctID = NULL WHERE AccountID = ?", {account});
    const std::int32_t trx = AddTrx(account, "1001", 0, "100");
    clsAccountTrx check;
    check.TransactionID(trx);
    script.Expect(ExpectedBox{"Error 94: ", MsgResult::Ok, ui::PromptMatch::Prefix, ""});
    EXPECT_FALSE(check.Load());
    for (const auto& line : check.Lines()) EXPECT_NE(line->LineNum(), 0) << "no cash line on a guessed account";
}

// A line with a Null account fails the load partway through the lines.
TEST_F(AccountTrxTest, a_transaction_with_a_line_that_cannot_be_read_is_not_taken_for_whole)
{
    const std::int32_t trx = AddTrx(AddAccount(), "1001", 0, "100");
    AddLine(trx, 1, expense, "60", true);
    program::gDB.Execute("INSERT INTO ChkDist (AcctTrxID, Amount, IsDebit, LineNum) VALUES (?, 40, -1, 2)", {trx});
    clsAccountTrx check;
    check.TransactionID(trx);
    script.Expect(ExpectedBox{"Error 94: ", MsgResult::Ok, ui::PromptMatch::Prefix, objects_test::kTitle});
    EXPECT_FALSE(check.Load());
    // The failed load leaves the transaction dirty.
    EXPECT_TRUE(check.IsDirty());  // so no caller takes the half-read distribution for the stored one
}

}  // namespace
