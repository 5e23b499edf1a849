// Objects that staff hold while others move the same rows: a stale ledger account or bank account
// saves its own change and keeps what another object, or another process, wrote in between.
#include <gtest/gtest.h>

#include "database/connection.h"
#include "objects/ledger/clsAccount.h"
#include "objects/ledger/clsGLAccount.h"
#include "objects/ledger/posting.h"
#include "objects/support/objects_fixture.h"
#include "support/child_process.h"

namespace {

using objects::clsAccount;
using objects::clsGLAccount;
using objects::PostingLine;
using objects_test::AddBankAccount;
using objects_test::AddLedgerAccount;
using objects_test::ExpectLedgerBalanced;
using objects_test::Money;
using objects_test::ObjectsTest;
using objects_test::StoredBalance;
using objects_test::WriteNumberFile;
using ui::ExpectedBox;
using ui::MsgResult;

class StaleObjectsTest : public ObjectsTest {
protected:
    StaleObjectsTest()
    {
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
        const PostingLine lines[] = {{cash, true, Money(amount)}, {sales, false, Money(amount)}};
        ASSERT_TRUE(objects::PostEntry("AR ", "1", vb::Date::FromParts(2026, 3, 2), lines));
    }

    std::int32_t cash = -1;
    std::int32_t sales = -1;
};

TEST_F(StaleObjectsTest, a_stale_ledger_account_saved_or_released_keeps_the_postings_made_meanwhile)
{
    enum class Saving { Save, YesOnRelease, PostsItself };
    int round = 0;
    for (const Saving saving : {Saving::Save, Saving::YesOnRelease, Saving::PostsItself}) {
        SCOPED_TRACE(static_cast<int>(saving));
        const std::string name = "Cash at bank " + std::to_string(++round);
        const vb::Currency before = StoredBalance(cash, 13);
        {
            clsGLAccount account;
            account.AccountID(cash);
            ASSERT_TRUE(account.Load());
            PostSale("100");  // another object moves the balances the account holds
            account.Name(name);
            switch (saving) {
            case Saving::Save:
                EXPECT_TRUE(account.Save());
                break;
            case Saving::YesOnRelease:
                script.Expect(ExpectedBox{"Do you wish to save the changes to this account?", MsgResult::Yes,
                                          ui::PromptMatch::Exact, "Save changes?"});
                break;
            case Saving::PostsItself:  // its own posting lands on top of the other one
                EXPECT_TRUE(account.Debit(Money("5"), 3));
                EXPECT_EQ(account.PeriodBegBal(13), before + Money("105"));
                break;
            }
        }
        const vb::Currency own = saving == Saving::PostsItself ? Money("5") : vb::Currency();
        EXPECT_EQ(StoredBalance(cash, 13), before + Money("100") + own);
        EXPECT_EQ(objects_test::CountRows("SELECT * FROM GLAccts WHERE Name = ?", {name}), 1);
        if (saving == Saving::PostsItself) {
            // The account's own posting has no line: take it back to leave books whose lines tell all.
            clsGLAccount account;
            account.AccountID(cash);
            ASSERT_TRUE(account.Load());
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
    const std::string folderPath = folder.Path();
    database::CloseMainDB();  // no connection crosses a fork
    {
        support::ChildProcess other([&](support::ChildProcess&) {
            objects_test::ChildSession session(folderPath);
            SetFiscalYear();
            PostSale("250");
            return session.Quiet() && !::testing::Test::HasFailure() ? 0 : 1;
        });
        ASSERT_EQ(other.Wait(), 0);
    }
    account.Name("Cash at bank");
    ASSERT_TRUE(account.Save());
    EXPECT_EQ(StoredBalance(cash, 13), Money("250"));
    ExpectLedgerBalanced();
}

TEST_F(StaleObjectsTest, a_stale_account_writes_only_the_fields_it_changed)
{
    clsGLAccount stale, other;
    stale.AccountID(cash);
    other.AccountID(cash);
    ASSERT_TRUE(stale.Load());
    ASSERT_TRUE(other.Load());
    other.Name("Petty cash");
    other.AccountType(3);
    ASSERT_TRUE(other.Save());
    EXPECT_TRUE(stale.Save());  // changed nothing
    stale.AccountType(5);
    EXPECT_TRUE(stale.Save());
    const dao::Recordset row = program::gDB.OpenRecordset("SELECT Name, AcctType FROM GLAccts WHERE GLAcctID = ?",
                                                          dao::RecordsetType::Snapshot, {cash});
    EXPECT_EQ(row.Value("Name").ToString(), "Petty cash");
    EXPECT_EQ(row.Value("AcctType").ToLong(), 5);
}

TEST_F(StaleObjectsTest, a_stale_bank_account_keeps_the_balance_and_counter_others_moved)
{
    const std::int32_t id = AddBankAccount(cash, 1001, 0, "500");
    clsAccount stale, other;
    stale.ID(id);
    other.ID(id);
    ASSERT_TRUE(stale.Load());
    ASSERT_TRUE(other.Load());
    other.Deposit(Money("40"));
    ASSERT_TRUE(other.Save());
    EXPECT_EQ(other.NextChkNum(), 1001);
    stale.Description("Operating account");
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
    EXPECT_FALSE(account.Load());
    EXPECT_EQ(account.Balance(), Money("500"));
    account.Description("Operating account");
    ASSERT_TRUE(account.Save());
    const dao::Recordset row = program::gDB.OpenRecordset("SELECT Balance FROM Accounts WHERE AccountID = ?",
                                                          dao::RecordsetType::Snapshot, {id});
    EXPECT_EQ(row.Value("Balance").ToCurrency(), Money("500"));
}

}  // namespace
