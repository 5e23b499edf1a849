// Objects that staff hold while others move the same rows: a stale ledger account or bank account
// saves its own change and keeps what another object, or another process, wrote in between in
// the columns others move; a stale object whose own content another changed is refused.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "database/connection.h"
#include "objects/ledger/clsAccount.h"
#include "objects/ledger/clsAccountTrx.h"
#include "objects/ledger/clsBank.h"
#include "objects/ledger/clsGLAccount.h"
#include "objects/ledger/clsGLTransaction.h"
#include "objects/ledger/posting.h"
#include "objects/support/objects_fixture.h"

namespace {

using objects::clsAccount;
using objects::clsAccountTrx;
using objects::clsBank;
using objects::clsGLAccount;
using objects::clsGLTransaction;
using objects::PostingLine;
using objects_test::AddBankAccount;
using objects_test::AddLedgerAccount;
using objects_test::CountRows;
using objects_test::ExpectLedgerBalanced;
using objects_test::LoadTwice;
using objects_test::Money;
using objects_test::ObjectsTest;
using objects_test::StoredBalance;
using objects_test::WriteNumberFile;
using ui::ExpectedBox;
using ui::MsgResult;

// Every test starts with a 12-period fiscal year from 2026-01-01, an entry number file at 1, and
// two ledger accounts, cash and sales, that its postings move between.
class StaleObjectsTest : public ObjectsTest {
protected:
    StaleObjectsTest()
    {
        // Static so the second process in InAnotherProcess can set the same fiscal year before it
        // runs its change.
        SetFiscalYear();
        WriteNumberFile("glentnum.txt", "1");
        cash = AddLedgerAccount("1000");
        sales = AddLedgerAccount("4000", 1);
    }

    static void SetFiscalYear()
    {
        program::gnNumPeriods = 12;
        program::gdtFiscalStart = vb::Date::FromParts(2026, 1, 1);
    }

    // Posts an entry of `amount` from cash to sales, as another document would.
    void PostSale(const char* amount)
    {
        // Debits cash and credits sales by the same amount, so each sale keeps the ledger balanced
        // and raises cash's stored balance by that amount.
        const PostingLine lines[] = {{cash, true, Money(amount)}, {sales, false, Money(amount)}};
        // An ASSERT in a void helper ends only the helper, so the calling test goes on after a
        // failed post.
        ASSERT_TRUE(objects::PostEntry("AR ", "1", vb::Date::FromParts(2026, 3, 2), lines));
    }

    // Runs `change` in a second process, as another user's program in the same fiscal year.
    void InAnotherProcess(const std::function<void()>& change) const
    {
        // The change's own assertions run in the other process; this only checks that the process
        // reported success.
        ASSERT_TRUE(objects_test::InAnotherProcess(folder.Path(), [&] {
            SetFiscalYear();
            change();
            return true;
        }));
    }

    // The refusal of a stale save, expected once.
    void ExpectRefusal() { script.Expect(ExpectedBox{objects_test::kChangedByAnother, MsgResult::Ok, ui::PromptMatch::Exact, objects_test::kTitle}); }

    // Stay -1 until the constructor has created the two accounts.
    std::int32_t cash = -1;
    std::int32_t sales = -1;
};

TEST_F(StaleObjectsTest, a_stale_ledger_account_saved_or_released_keeps_the_postings_made_meanwhile)
{
    // Three ways the stale account's rename gets written: an explicit Save, a Yes to the prompt
    // when the object is released at the closing brace, or a Debit of its own on top of the other
    // posting.
    enum class Saving { Save, YesOnRelease, PostsItself };
    int round = 0;
    for (const Saving saving : {Saving::Save, Saving::YesOnRelease, Saving::PostsItself}) {
        SCOPED_TRACE(static_cast<int>(saving));
        // Each pass uses a new name so the count of rows with that name checks this pass's write
        // alone.
        const std::string name = "Cash at bank " + std::to_string(++round);
        // Balances build up across passes, so each pass measures from the stored balance it starts
        // with.
        const vb::Currency before = StoredBalance(cash, 13);
        {
            clsGLAccount account;
            account.AccountID(cash);
            ASSERT_TRUE(account.Load());
            // Posting after Load makes the object stale: it holds the balances from before these
            // 100.
            PostSale("100");  // another object moves the balances the account holds
            account.Name(name);
            switch (saving) {
            case Saving::Save:
                EXPECT_TRUE(account.Save());
                break;
            case Saving::YesOnRelease:
                // No Save is called in this pass; the box is answered Yes when account leaves
                // scope, and the write happens then.
                script.Expect(ExpectedBox{"Do you wish to save the changes to this account?", MsgResult::Yes,
                                          ui::PromptMatch::Exact, "Save changes?"});
                break;
            case Saving::PostsItself:  // its own posting lands on top of the other one
                // The object's balance comes out as before + 105, the other posting's 100 plus its
                // own 5, so its Debit worked from the stored balance, not the one it loaded.
                EXPECT_TRUE(account.Debit(Money("5"), 3));
                EXPECT_EQ(account.PeriodBegBal(13), before + Money("105"));
                break;
            }
        }
        // Own is 5 only in the PostsItself pass; otherwise cash must read before + 100, so
        // renaming did not write the stale balances back.
        const vb::Currency own = saving == Saving::PostsItself ? Money("5") : vb::Currency();
        EXPECT_EQ(StoredBalance(cash, 13), before + Money("100") + own);
        // Exactly one row carries the name, so the rename updated the loaded account instead of
        // adding another.
        EXPECT_EQ(objects_test::CountRows("SELECT * FROM GLAccts WHERE Name = ?", {name}), 1);
        if (saving == Saving::PostsItself) {
            // The account's own posting has no line: take it back to leave books whose lines tell all.
            clsGLAccount account;
            account.AccountID(cash);
            ASSERT_TRUE(account.Load());
            // A negative debit of 5 reverses the account's own posting, so ExpectLedgerBalanced,
            // which sees only lines, agrees with the stored balance.
            ASSERT_TRUE(account.Debit(-Money("5"), 3));
        }
        ExpectLedgerBalanced();
    }
}

TEST_F(StaleObjectsTest, a_stale_ledger_account_keeps_what_another_process_posted)
{
    clsGLAccount account;
    account.AccountID(cash);
    ASSERT_TRUE(account.Load());
    InAnotherProcess([&] { PostSale("250"); });
    account.Name("Cash at bank");
    ASSERT_TRUE(account.Save());
    // 250 is the other process's posting alone, kept even though the account was loaded before it
    // and saved after.
    EXPECT_EQ(StoredBalance(cash, 13), Money("250"));
    ExpectLedgerBalanced();
}

TEST_F(StaleObjectsTest, a_stale_account_whose_own_fields_another_changed_is_refused_until_loaded_again)
{
    clsGLAccount stale, other;
    LoadTwice(stale, other, &clsGLAccount::AccountID, cash);
    other.Name("Petty cash");
    other.AccountType(3);
    // Other's save changes Name and AcctType, fields the stale object also holds, so stale's save
    // conflicts though it edits only the type.
    ASSERT_TRUE(other.Save());
    stale.AccountType(5);
    script.Expect(ExpectedBox{objects_test::kChangedByAnother, MsgResult::Ok, ui::PromptMatch::Exact, objects_test::kTitle});
    EXPECT_FALSE(stale.Save());
    // The refused edit stays pending, so the user can reload and apply it again.
    EXPECT_TRUE(stale.IsDirty());  // keeps its edit
    // Reads name and type straight from the table to show the refused save wrote nothing.
    const auto stored = [&] {
        const dao::Recordset row = program::gDB.OpenRecordset(
            "SELECT Name, AcctType FROM GLAccts WHERE GLAcctID = ?", dao::RecordsetType::Snapshot, {cash});
        return std::pair{row.Value("Name").ToString(), row.Value("AcctType").ToLong()};
    };
    EXPECT_EQ(stored(), std::pair(std::string("Petty cash"), 3));

    // After reloading, the type is set again, and the saved row keeps other's name with stale's
    // new type.
    ASSERT_TRUE(stale.Load());
    stale.AccountType(5);
    EXPECT_TRUE(stale.Save());
    EXPECT_EQ(stored(), std::pair(std::string("Petty cash"), 5));
}

TEST_F(StaleObjectsTest, a_stale_bank_account_keeps_the_balance_and_counter_others_moved)
{
    // A bank account on cash whose stored balance is 500 and next check 1001, which the assertions
    // below read back.
    const std::int32_t id = AddBankAccount(cash, 1001, 0, "500");
    clsAccount stale, other;
    LoadTwice(stale, other, &clsAccount::ID, id);
    // Deposit and Save move Balance, one of the columns others move, so stale's later save must
    // leave it at 500 + 40 = 540.
    other.Deposit(Money("40"));
    ASSERT_TRUE(other.Save());
    EXPECT_EQ(other.NextChkNum(), 1001);
    stale.Description("Operating account");
    // Stale changed only Description, so its save succeeds and writes just that over the columns
    // other moved.
    ASSERT_TRUE(stale.Save());
    const dao::Recordset row = program::gDB.OpenRecordset("SELECT Balance, NextCheck, Description FROM Accounts WHERE AccountID = ?",
                                                          dao::RecordsetType::Snapshot, {id});
    EXPECT_EQ(row.Value("Balance").ToCurrency(), Money("540"));
    EXPECT_EQ(row.Value("NextCheck").ToLong(), 1002);
    EXPECT_EQ(row.Value("Description").ToString(), "Operating account");
}

TEST_F(StaleObjectsTest, a_bank_account_load_that_fails_part_way_adds_nothing_at_the_next_save)
{
    const std::int32_t id = AddBankAccount(cash, 1001, 0, "500");
    // A Null column after the balance: the load reports the error 94 once the balance is read.
    program::gDB.Execute("UPDATE Accounts SET CreditLimit = NULL WHERE AccountID = ?", {id});
    clsAccount account;
    account.ID(id);
    script.Expect(ExpectedBox{"Error 94: Invalid use of Null"});
    // Load fails after reading the balance, so the object still holds 500.
    EXPECT_FALSE(account.Load());
    EXPECT_EQ(account.Balance(), Money("500"));
    account.Description("Operating account");
    // The save after a failed load must leave the stored balance at 500, not add the loaded 500 on
    // top of it.
    ASSERT_TRUE(account.Save());
    const dao::Recordset row = program::gDB.OpenRecordset("SELECT Balance FROM Accounts WHERE AccountID = ?",
                                                          dao::RecordsetType::Snapshot, {id});
    EXPECT_EQ(row.Value("Balance").ToCurrency(), Money("500"));
}

// An entry of 100 from cash to sales in period 3, loaded by the stale object; another process
// changes its lines or period; the stale object, changing only its note, saves or is released
// with Yes: refused, and the books stay as the other process left them.
TEST_F(StaleObjectsTest, a_stale_ledger_entry_whose_lines_or_period_another_process_changed_is_refused)
{
    // A third account, used only by the case that moves the debit line off cash.
    const std::int32_t other = AddLedgerAccount("1100");
    struct Case {
        const char* name;
        // A plain function pointer takes the captureless lambdas, so the extra account is passed
        // in rather than captured.
        void (*change)(clsGLTransaction& entry, std::int32_t otherAccount);
    };
    const Case cases[] = {
        {"both lines raised to 150",
         [](clsGLTransaction& entry, std::int32_t) {
             // Both lines go to 150, so the entry stays balanced while its content changes.
             for (entry.MoveFirst(); !entry.Eof(); entry.MoveNext()) entry.Item()->Amount(Money("150"));
         }},
        {"moved to period 4", [](clsGLTransaction& entry, std::int32_t) { entry.Period(4); }},
        {"debit line replaced by one on another account",
         [](clsGLTransaction& entry, std::int32_t otherAccount) {
             ASSERT_TRUE(entry.DeleteItem(entry.Item()->Debit() ? "0" : "1"));
             objects::clsGLTrxItem& line = entry.AddItem();
             line.GLAccountID(otherAccount);
             line.Debit(true);
             line.Amount(Money("100"));
         }},
    };
    // Two ways of writing times three changes make six passes, each on a freshly saved entry.
    for (const bool onRelease : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (onRelease ? ", Yes on release" : ", saved"));
            std::int32_t id = -1;
            {
                // Built and saved in its own block so this object is released before the stale one
                // loads the entry.
                clsGLTransaction entry;
                entry.GetNextEntryNumber();
                entry.Period(3);
                for (const auto& [account, debit] : {std::pair{cash, true}, std::pair{sales, false}}) {
                    objects::clsGLTrxItem& line = entry.AddItem();
                    line.GLAccountID(account);
                    line.Debit(debit);
                    line.Amount(Money("100"));
                }
                ASSERT_TRUE(entry.Save());
                id = entry.ID();
            }
            // Held on the heap so reset can release it mid-pass, where the release prompt must
            // come while the script still expects it.
            auto stale = std::make_unique<clsGLTransaction>();
            stale->ID(id);
            ASSERT_TRUE(stale->Load());
            InAnotherProcess([&] {
                clsGLTransaction entry;
                entry.ID(id);
                ASSERT_TRUE(entry.Load());
                c.change(entry, other);
                ASSERT_TRUE(entry.Save());
            });
            const auto storedLines = [&] {
                return CountRows("SELECT * FROM GLTrxItem WHERE GLTrxID = ?", {id});
            };
            // Counted after the other process's change: the number of lines the refused save must
            // leave.
            const long linesBefore = storedLines();
            // The note is the stale object's only edit; it is refused anyway because the other
            // process changed the lines or the period.
            stale->Note("checked");
            if (onRelease) {
                // Two boxes in order: the release prompt answered Yes, then the refusal of the
                // save it starts.
                script.Expect(ExpectedBox{"Do you wish to save the changes to this transaction?", MsgResult::Yes});
                ExpectRefusal();
                stale.reset();
            } else {
                ExpectRefusal();
                EXPECT_FALSE(stale->Save());
                EXPECT_TRUE(stale->IsDirty());
                // Discard drops the pending note before the object goes at the end of the pass, so
                // no unscripted prompt is shown.
                stale->Discard();
            }
            script.VerifyAllShown();
            // The note is still NULL: neither path wrote the stale object's edit.
            EXPECT_EQ(CountRows("SELECT * FROM GLTrxHdr WHERE GLTrxID = ? AND Note IS NULL", {id}), 1);
            EXPECT_EQ(storedLines(), linesBefore);
            ExpectLedgerBalanced();
        }
    }
}

// A stale bank transaction, or a stale bank, whose own fields another object changed is refused;
// a transaction voided meanwhile (a mark the void moves) still takes its own change.
TEST_F(StaleObjectsTest, stale_bank_records_are_refused_unless_only_the_void_moved_them)
{
    const std::int32_t account = AddBankAccount(cash, 1001, 0, "500");
    // Each call saves a new 40 check to the bank account, so each block below starts from its own
    // row.
    const auto storedCheck = [&] {
        clsAccountTrx check;
        check.AccountID(account);
        check.Amount(Money("40"));
        check.Payee("Acme");
        EXPECT_TRUE(check.Save());
        return check.TransactionID();
    };
    {
        const std::int32_t id = storedCheck();
        clsAccountTrx stale, other;
        LoadTwice(stale, other, &clsAccountTrx::TransactionID, id);
        // Amount is the transaction's own field, so stale's save of a Description is refused.
        other.Amount(Money("45"));
        ASSERT_TRUE(other.Save());
        stale.Description("rent");
        ExpectRefusal();
        EXPECT_FALSE(stale.Save());
        // The row keeps other's 45 and no description.
        EXPECT_EQ(CountRows("SELECT * FROM AccountTrx WHERE TrxID = ? AND Amount = 45 AND Description IS NULL", {id}), 1);
    }
    {
        const std::int32_t id = storedCheck();
        clsAccountTrx stale, other;
        LoadTwice(stale, other, &clsAccountTrx::TransactionID, id);
        // Voiding moves only the void mark, which stale's save allows and keeps while adding its
        // description.
        ASSERT_TRUE(other.Void());
        stale.Description("rent");
        EXPECT_TRUE(stale.Save());
        EXPECT_EQ(CountRows("SELECT * FROM AccountTrx WHERE TrxID = ? AND Voided <> 0 AND Description = 'rent'", {id}), 1);
    }
    {
        clsBank bank;
        bank.Name("First Bank");
        bank.City("Springfield");
        ASSERT_TRUE(bank.Save());
        clsBank stale, other;
        LoadTwice(stale, other, &clsBank::ID, bank.ID());
        // Phone and contact are the bank's own fields, so stale's Contact edit conflicts.
        other.Phone1("555-0100");
        other.Contact("Pat");
        ASSERT_TRUE(other.Save());
        stale.Contact("Lee");
        ExpectRefusal();
        EXPECT_FALSE(stale.Save());
        EXPECT_EQ(CountRows("SELECT * FROM Banks WHERE BankID = ? AND Contact = 'Pat'", {bank.ID()}), 1);
        // Stale keeps its refused edit, so releasing it at the closing brace asks to save; No ends
        // the block without a write.
        script.Expect(ExpectedBox{"Do you wish to save the changes to this bank?", MsgResult::No});
    }
}

}  // namespace
