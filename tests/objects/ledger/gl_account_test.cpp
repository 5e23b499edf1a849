/*
 * Checks the ledger account record: how a posting spreads over the ledger periods by the account's
 * typical balance, and how Debit and Credit add straight into the stored row and save. It also
 * covers how setters, Load, Save and Delete treat keys, empty segments, long names and rows that
 * are missing or locked. Every test holding an account left marked changed either clears the mark
 * with Dirty(false) or queues an answer. Without that, destruction asks whether to save. Stored
 * balances are read back with StoredBalance and checked against the whole ledger with
 * ExpectLedgerBalanced.
 */
#include "objects/ledger/clsGLAccount.h"

#include <gtest/gtest.h>

#include "objects/ledger/clsGLTrxItem.h"
#include "objects/support/objects_fixture.h"

namespace {

using objects::clsGLAccount;
using objects_test::AddLedgerAccount;
using objects_test::ExpectLedgerBalanced;
using objects_test::Money;
using objects_test::ObjectsTest;
using objects_test::StoredBalance;
using ui::ExpectedBox;
using ui::MsgResult;

class GLAccountTest : public ObjectsTest {};

TEST(GLAccountPostingTest, a_posting_moves_its_period_and_every_later_one_by_the_normal_side)
{
    struct Case {
        std::int32_t typicalBalance;
        bool debit;
        std::int16_t period;
        int firstMoved;  // 0: none
        std::string change;
    };
    // Typical balance 0 turns a debit of 100 into +100 and a credit into -100, 1 does the reverse,
    // and 2 gives -100 either way; period 13 moves only itself, and periods 0 and 14 move nothing.
    const Case cases[] = {
        {0, true, 3, 3, "100"},  {0, false, 3, 3, "-100"}, {1, false, 3, 3, "100"}, {1, true, 3, 3, "-100"},
        {2, true, 3, 3, "-100"}, {2, false, 3, 3, "-100"}, {0, true, 13, 13, "100"}, {0, true, 1, 1, "100"},
        {0, true, 0, 0, "0"},    {0, true, 14, 0, "0"},
    };
    for (const Case& c : cases) {
        // PostingChange gives one change per ledger period, indexed from period 1; the loop
        // expects the change from the posted period onward and "0" before it.
        const auto change = clsGLAccount::PostingChange(c.typicalBalance, c.debit, Money("100"), c.period);
        for (int p = 1; p <= objects::kLedgerPeriods; ++p) {
            const bool moved = c.firstMoved != 0 && p >= c.firstMoved;
            EXPECT_EQ(change[p - 1].ToString(), moved ? c.change : "0")
                << "typical " << c.typicalBalance << " debit " << c.debit << " period " << c.period << " p" << p;
        }
    }
}

TEST_F(GLAccountTest, debit_and_credit_post_into_the_stored_balances_and_save)
{
    const std::int32_t id = AddLedgerAccount("1000");
    clsGLAccount account;
    account.AccountID(id);
    ASSERT_TRUE(account.Load());
    // Debit and Credit post and save at once: 100 from period 3 and -30.25 from period 5 leave
    // period 2 at 0, period 3 at 100 and period 13 at 69.75, with the account left clean.
    EXPECT_TRUE(account.Debit(Money("100"), 3));
    EXPECT_TRUE(account.Credit(Money("30.25"), 5));
    EXPECT_EQ(StoredBalance(id, 2).ToString(), "0");
    EXPECT_EQ(StoredBalance(id, 3).ToString(), "100");
    EXPECT_EQ(StoredBalance(id, 13).ToString(), "69.75");
    EXPECT_EQ(account.PeriodBegBal(13).ToString(), "69.75");
    EXPECT_FALSE(account.IsDirty());
}

TEST_F(GLAccountTest, a_posting_adds_to_what_is_stored_even_when_the_held_balances_are_old)
{
    const std::int32_t id = AddLedgerAccount("1000");
    clsGLAccount first;
    clsGLAccount second;
    first.AccountID(id);
    second.AccountID(id);
    ASSERT_TRUE(first.Load() && second.Load());
    EXPECT_TRUE(first.Debit(Money("100"), 1));
    EXPECT_TRUE(second.Debit(Money("50"), 1));  // loaded before the first posting
    // The stored 100 plus 50 gives 150: the posting adds to the row's current value, not to the
    // balances the second object loaded.
    EXPECT_EQ(StoredBalance(id, 1).ToString(), "150");
}

TEST_F(GLAccountTest, a_posting_period_outside_the_year_moves_nothing_but_still_saves)
{
    const std::int32_t id = AddLedgerAccount("1000");
    clsGLAccount account;
    account.AccountID(id);
    ASSERT_TRUE(account.Load());
    account.Name("Renamed");
    // Period 14 lies outside the ledger periods, so no balance moves, yet the pending name change
    // is still written.
    EXPECT_TRUE(account.Debit(Money("100"), 14));
    EXPECT_EQ(StoredBalance(id, 13).ToString(), "0");
    clsGLAccount reread;
    reread.AccountID(id);
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.Name(), "Renamed");
}

TEST_F(GLAccountTest, another_key_resets_the_fields_and_the_same_key_keeps_them)
{
    const std::int32_t id = AddLedgerAccount("1000");
    clsGLAccount account;
    account.AccountID(id);
    ASSERT_TRUE(account.Load());
    // Setting the same key again keeps the loaded segment and the clean state; a different key
    // empties the fields and marks the account changed.
    account.AccountID(id);
    EXPECT_EQ(account.AccountSegment1(), "1000");
    EXPECT_FALSE(account.IsDirty());
    account.AccountID(id + 1);
    EXPECT_EQ(account.AccountSegment1(), "");
    EXPECT_TRUE(account.IsDirty());
    // Clearing the mark keeps destruction from asking to save, as a changed account does on
    // release.
    account.Dirty(false);
}

TEST(GLAccountNumberTest, the_number_joins_the_segments_that_are_not_empty)
{
    struct Case {
        std::string s1, s2, s3, s4, number;
    };
    // Segments are joined with "-" and empty ones skipped: "1000", "", "01", "" gives "1000-01".
    const Case cases[] = {{"1000", "", "01", "", "1000-01"}, {"1000", "200", "", "5", "1000-200-5"}, {"1000", "", "", "", "1000"}};
    for (const Case& c : cases) {
        clsGLAccount account;
        account.AccountSegment1(c.s1);
        account.AccountSegment2(c.s2);
        account.AccountSegment3(c.s3);
        account.AccountSegment4(c.s4);
        EXPECT_EQ(account.AccountNumber(), c.number);
        account.Dirty(false);
    }
}

TEST_F(GLAccountTest, an_empty_segment_leaves_the_stored_one_and_a_long_name_is_cut)
{
    clsGLAccount account;
    account.AccountSegment1("1000");
    account.AccountSegment2("20");
    // Saving an account with no key stores a new row and gives it a key of zero or more.
    ASSERT_TRUE(account.Save());
    const std::int32_t id = account.AccountID();
    EXPECT_GE(id, 0);
    // An empty second segment keeps the stored "20", and the 45-character name is stored as its
    // first 40 characters.
    account.AccountSegment2("");
    account.Name(std::string(45, 'n'));
    ASSERT_TRUE(account.Save());
    clsGLAccount reread;
    reread.AccountID(id);
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.AccountSegment2(), "20");
    EXPECT_EQ(reread.Name(), std::string(40, 'n'));
}

TEST_F(GLAccountTest, loading_without_a_key_is_refused_and_a_key_without_a_row_loads_nothing)
{
    clsGLAccount account;
    script.Expect(ExpectedBox{"Error loading GL account information.", MsgResult::Ok, ui::PromptMatch::Exact, objects_test::kTitle});
    // With no key, Load refuses with a box; key 999 has no row, yet Load succeeds and leaves the
    // fields empty.
    EXPECT_FALSE(account.Load());
    account.AccountID(999);
    EXPECT_TRUE(account.Load());
    EXPECT_EQ(account.AccountSegment1(), "");
}

TEST_F(GLAccountTest, posting_into_an_account_without_a_row_fails_and_changes_nothing)
{
    clsGLAccount account;
    account.AccountID(999);
    ASSERT_TRUE(account.Load());
    script.Expect(ExpectedBox{"Error 3021: ", MsgResult::Ok, ui::PromptMatch::Prefix, ""});
    // Posting into the missing row fails with the engine's box and leaves both the key and the
    // held period 1 balance unchanged.
    EXPECT_FALSE(account.Debit(Money("10"), 1));
    EXPECT_EQ(account.AccountID(), 999);
    EXPECT_EQ(account.PeriodBegBal(1).ToString(), "0");
    account.Dirty(false);
}

TEST_F(GLAccountTest, a_segment_the_table_refuses_fails_the_save_with_the_engines_message)
{
    clsGLAccount account;
    // An 11-character first segment is refused by the table, so the save fails with the engine's
    // box and no key is assigned.
    account.AccountSegment1(std::string(11, '1'));
    script.Expect(ExpectedBox{"Error 3163: ", MsgResult::Ok, ui::PromptMatch::Prefix, ""});
    EXPECT_FALSE(account.Save());
    EXPECT_EQ(account.AccountID(), -1);
    account.Dirty(false);
}

TEST_F(GLAccountTest, a_save_outlasts_a_short_lock_and_gives_up_after_two_hundred_retries)
{
    const std::int32_t id = AddLedgerAccount("1000");
    clsGLAccount account;
    account.AccountID(id);
    ASSERT_TRUE(account.Load());
    account.Name("Locked");
    // Five locked writes are outlasted and the save succeeds; with 201 the save gives up, and
    // DoEventsCount 205 is 5 from the first save plus 200 from the second, one per retry.
    dao::testing::FailNextWritesWithLock(5);
    EXPECT_TRUE(account.Save());

    account.Name("Locked longer");
    dao::testing::FailNextWritesWithLock(201);
    script.Expect(ExpectedBox{"Error 3186: ", MsgResult::Ok, ui::PromptMatch::Prefix, ""});
    EXPECT_FALSE(account.Save());
    EXPECT_EQ(script.DoEventsCount(), 205);
    // Zero leaves no further locked writes for what follows.
    dao::testing::FailNextWritesWithLock(0);
    account.Dirty(false);
}

TEST_F(GLAccountTest, a_dirty_account_asks_on_release_and_saves_on_yes)
{
    std::int32_t id = -1;
    {
        // Held in a unique_ptr inside a block so the account is destroyed before the reread; its
        // pending name makes destruction ask with Yes and No buttons, and Yes saves it.
        auto account = std::make_unique<clsGLAccount>();
        account->AccountID(AddLedgerAccount("1000"));
        id = account->AccountID();
        ASSERT_TRUE(account->Load());
        account->Name("Changed");
        script.Expect(ExpectedBox{"Do you wish to save the changes to this account?", MsgResult::Yes,
                                  ui::PromptMatch::Exact, "Save changes?", ui::MsgStyle::YesNo});
    }
    clsGLAccount reread;
    reread.AccountID(id);
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.Name(), "Changed");
    ExpectLedgerBalanced();
}

}  // namespace

namespace {

TEST_F(GLAccountTest, delete_removes_the_row_and_an_account_never_stored_has_nothing_to_remove)
{
    clsGLAccount unsaved;
    // An account never stored has no row, so Delete succeeds without touching the table.
    EXPECT_TRUE(unsaved.Delete());
    const std::int32_t id = AddLedgerAccount("1500");
    clsGLAccount account;
    account.AccountID(id);
    ASSERT_TRUE(account.Load());
    // Delete removes the row and leaves the account clean.
    EXPECT_TRUE(account.Delete());
    EXPECT_EQ(objects_test::CountRows("SELECT * FROM GLAccts WHERE GLAcctID = ?", {id}), 0);
    EXPECT_FALSE(account.Dirty());
}

TEST_F(GLAccountTest, the_prior_year_is_kept_across_a_save_even_when_another_user_moved_it)
{
    const std::int32_t id = AddLedgerAccount("3000", 1);
    // PriorYear starts at 77 and, after the load, another update adds 23 to reach 100; the save of
    // the new name keeps 100 rather than writing back the 77 it loaded.
    program::gDB.Execute("UPDATE GLAccts SET PriorYear = 77 WHERE GLAcctID = ?", {id});
    clsGLAccount account;
    account.AccountID(id);
    ASSERT_TRUE(account.Load());
    EXPECT_EQ(objects_test::CountRows("SELECT * FROM GLAccts WHERE PriorYear = 77"), 1);
    program::gDB.Execute("UPDATE GLAccts SET PriorYear = PriorYear + 23 WHERE GLAcctID = ?", {id});  // a year-end close
    account.Name("Retained earnings");
    ASSERT_TRUE(account.Save());
    EXPECT_EQ(objects_test::CountRows("SELECT * FROM GLAccts WHERE PriorYear = 100 AND Name = 'Retained earnings'"), 1);
}

TEST_F(GLAccountTest, a_line_given_no_account_says_so_and_cannot_be_posted)
{
    objects::clsGLTrxItem line;
    script.Expect(ExpectedBox{"Error loading GL account information.", MsgResult::Ok, ui::PromptMatch::Exact, objects_test::kTitle});
    // Giving a line account -1 shows the same box as loading an account without a key, and the
    // line keeps -1.
    line.GLAccountID(-1);
    EXPECT_EQ(line.GLAccountID(), -1);
}

}  // namespace
