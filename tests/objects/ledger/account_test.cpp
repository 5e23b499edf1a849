/*
 * Exercises clsAccount against the fixture's test database, with the scripted UI service standing
 * in for message boxes. The tests cover how the account hands out check numbers and keeps its
 * stored counter, how payments, deposits and voids move the balance, and what loads and saves do
 * with missing rows, empty texts, Null columns and failed writes. Two tests race two users, first
 * inside one process and then across a forked process. An account that is still dirty when it is
 * destroyed asks kSavePrompt, so every test that leaves one dirty queues a No answer for that
 * prompt.
 */
#include "objects/ledger/clsAccount.h"

#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "banking_fixture.h"
#include "database/connection.h"
#include "platform/ui/scripted_ui_service.h"
#include "support/child_process.h"

namespace {

using banking_test::BankingTest;
using objects::clsAccount;
using objects::clsAccountTrx;
using objects_test::CountRows;
using objects_test::Money;
using ui::ExpectedBox;
using ui::MsgResult;

// The question an account asks when it is destroyed while dirty, under the title "Save?";
// answering No leaves the stored row as it was.
constexpr const char* kSavePrompt = "Do you wish to save the changes to this account?";

// Adds helpers that read back the check numbers stored on an account and draw a check the way a
// user does.
class AccountTest : public BankingTest {
protected:
    // The check numbers stored on the account.
    static std::set<std::int32_t> StoredNumbers(std::int32_t account)
    {
        std::set<std::int32_t> numbers;
        // std::stoi skips leading blanks and throws on text that does not start with a number, so
        // this helper is only called on accounts whose checks all carry numeric numbers.
        for (dao::Recordset rs = program::gDB.OpenRecordset("SELECT Number FROM AccountTrx WHERE AccountID = ?",
                                                            dao::RecordsetType::Snapshot, {account});
             !rs.Eof(); rs.MoveNext()) {
            // The set drops duplicates, so comparing its size with the row count shows whether two
            // stored checks carry the same number.
            numbers.insert(std::stoi(rs.Value("Number").ToString()));
        }
        return numbers;
    }
    // A check of `amount` on the account with the number the account hands out; gives the number.
    static std::unique_ptr<clsAccountTrx> DrawCheck(clsAccount& account, const std::string& amount = "1")
    {
        // Payment gives an unsaved check and lowers the account's balance in memory; NextChkNum
        // writes the advanced counter to the row at once, so the number is taken even if the check
        // is never stored.
        auto check = account.Payment(Money(amount));
        check->Number(std::to_string(account.NextChkNum()));
        check->Payee("Supplier");
        return check;
    }
};

// Worked cases: with 1001 and 1005 stored and the counter at 1001, the number handed out is 1006,
// not 1002. "1000" and "999" count in either order, "DEP" and "12-B" are ignored, " 1001 " counts
// as 1001, and numbers on another account never count.
TEST_F(AccountTest, the_next_check_number_skips_numbers_the_account_carries_compared_as_numbers)
{
    struct Case {
        std::vector<std::string> numbers;       // on the account
        std::vector<std::string> otherNumbers;  // on another account
        std::int32_t nextCheck;
        std::int32_t expected;
    };
    const Case cases[] = {
        {{}, {}, 1001, 1001},
        {{"1001", "1005"}, {}, 1001, 1006},
        {{"998", "999", "1000"}, {}, 999, 1001},
        {{"1000", "999"}, {}, 999, 1001},
        {{}, {"1001"}, 1001, 1001},
        {{"1001", "DEP", "12-B"}, {}, 1001, 1002},
        {{" 1001 "}, {}, 1001, 1002},
    };
    // One other account is shared by all cases, so its numbers pile up and must still never change
    // a result.
    const std::int32_t other = AddAccount();
    for (const Case& c : cases) {
        const std::int32_t id = AddAccount(c.nextCheck);
        for (const std::string& number : c.numbers) AddTrx(id, number);
        for (const std::string& number : c.otherNumbers) AddTrx(other, number);
        clsAccount account;
        account.ID(id);
        EXPECT_EQ(account.NextChkNum(), c.expected) << c.nextCheck;
        // The draw leaves the stored counter one past the number handed out, while
        // ReadNextCheckNum still reports the counter from before the draw and the account stays
        // clean.
        EXPECT_EQ(StoredNextCheck(id), c.expected + 1);
        EXPECT_EQ(account.ReadNextCheckNum(), c.nextCheck);
        EXPECT_FALSE(account.IsDirty());
    }
}

// With no row behind the key, the draw shows the error and returns -1 instead of a number.
TEST_F(AccountTest, an_account_without_a_row_hands_out_no_check_number)
{
    clsAccount account;
    account.ID(99);
    script.Expect(ExpectedBox{"Error getting next check number.", MsgResult::Ok, ui::PromptMatch::Exact, objects_test::kTitle});
    EXPECT_EQ(account.NextChkNum(), -1);
}

// TestCheckNumber returns true when the number is free. Numbers on any account count, and text
// with an apostrophe is matched as it stands: "O'Hara 7" is taken and a lone "'" is free.
TEST_F(AccountTest, a_check_number_is_in_use_when_any_account_carries_it)
{
    AddTrx(AddAccount(), "1001");
    AddTrx(AddAccount(), "O'Hara 7");
    clsAccount account;
    account.ID(AddAccount());
    struct Case {
        std::string number;
        bool free;
    };
    for (const Case& c : {Case{"1001", false}, Case{"O'Hara 7", false}, Case{"1002", true}, Case{"'", true}}) {
        EXPECT_EQ(account.TestCheckNumber(c.number), c.free) << c.number;
    }
}

// A save does not write back the counter read at load time. The 1002 written by the draw survives,
// and only a counter set by hand is written.
TEST_F(AccountTest, saving_an_account_never_puts_its_check_counter_back)
{
    const std::int32_t id = AddAccount(1001);
    clsAccount account;
    account.ID(id);
    ASSERT_TRUE(account.Load());
    EXPECT_EQ(account.NextChkNum(), 1001);
    account.Phone("555-0199");
    ASSERT_TRUE(account.Save());
    EXPECT_EQ(StoredNextCheck(id), 1002);
    // This call draws again, so 1002 also shows that the save left the counter where the draw put
    // it.
    EXPECT_EQ(account.NextChkNum(), 1002);

    account.NextChkNum(5000);  // set forward by hand: kept
    ASSERT_TRUE(account.Save());
    EXPECT_EQ(StoredNextCheck(id), 5000);
}

// A counter set below a used number is stored as set. The draw hands out 500 because it is free,
// then moves past the stored 501 to 502, leaving 503 stored.
TEST_F(AccountTest, a_counter_set_lower_for_a_new_checkbook_is_stored_and_draws_still_skip_used_numbers)
{
    const std::int32_t id = AddAccount(1001);
    AddTrx(id, "501");
    clsAccount account;
    account.ID(id);
    ASSERT_TRUE(account.Load());
    account.NextChkNum(500);
    ASSERT_TRUE(account.Save());
    EXPECT_EQ(StoredNextCheck(id), 500);
    EXPECT_EQ(account.ReadNextCheckNum(), 500);
    EXPECT_EQ(account.NextChkNum(), 500);
    EXPECT_EQ(account.NextChkNum(), 502);  // 501 is stored on the account
    EXPECT_EQ(StoredNextCheck(id), 503);
}

// Two users each load the account, draw a number, store or discard their check, save the account
// and draw and store once more, in every order their steps can interleave: no number handed out
// is one that a stored check of the account carries or that the other user holds.
TEST_F(AccountTest, no_interleaving_of_two_users_hands_out_a_number_twice)
{
    // Each user's account object, its current unsaved check, and the number it holds; -1 means
    // none is held.
    struct User {
        std::unique_ptr<clsAccount> account;
        std::unique_ptr<clsAccountTrx> check;
        std::int32_t held = -1;
    };
    // Each user runs these six steps in this order; kSteps is the count used to build the
    // interleavings.
    enum Step { Load, Draw, End, Save, DrawAgain, Store, kSteps };
    for (const bool aStores : {true, false}) {
        for (const bool bStores : {true, false}) {
            // order is a 12-bit mask, and bit `position` picks which user takes its next step (1
            // is the second user). Only masks with exactly six bits set give each user all six
            // steps, so 924 of the 4096 masks are run for each of the four store choices.
            for (unsigned order = 0; order < (1u << (2 * kSteps)); ++order) {
                if (std::popcount(order) != kSteps) continue;
                const std::int32_t id = AddAccount(1001);
                User users[2];
                int next[2] = {Load, Load};
                for (int position = 0; position < 2 * kSteps; ++position) {
                    const int who = (order >> position) & 1;
                    User& user = users[who];
                    const User& other = users[1 - who];
                    const int step = next[who]++;
                    // The final Store step always saves the check; the End step saves or discards
                    // it as aStores or bStores says.
                    const bool stores = step == Store || (who == 0 ? aStores : bStores);
                    switch (step) {
                    case Load:
                        user.account = std::make_unique<clsAccount>();
                        user.account->ID(id);
                        ASSERT_TRUE(user.account->Load());
                        break;
                    case Draw:
                    case DrawAgain:
                        user.check = DrawCheck(*user.account);
                        user.held = std::stoi(user.check->Number());
                        // A number handed out must be neither on a stored check of the account nor
                        // the number the other user holds right now.
                        ASSERT_FALSE(StoredNumbers(id).count(user.held)) << "order " << order;
                        ASSERT_NE(user.held, other.held) << "order " << order;
                        break;
                    case End:
                    case Store:
                        if (stores) {
                            ASSERT_TRUE(user.check->Save());
                        } else {
                            user.check.reset();
                        }
                        // Once the check is stored or discarded, its number no longer counts as
                        // held, so it is not compared against the other user's later draws.
                        user.held = -1;
                        break;
                    case Save:
                        ASSERT_TRUE(user.account->Save());
                        break;
                    }
                }
                const long stored = CountRows("SELECT * FROM AccountTrx WHERE AccountID = ?", {id});
                // Equal counts mean no two stored checks of the account share a number.
                ASSERT_EQ(static_cast<long>(StoredNumbers(id).size()), stored) << "order " << order;
            }
        }
    }
}

// The first Load has no key and fails with the message. With key 99 and no row, Load returns true
// and keeps the unsaved city and the dirty flag.
TEST_F(AccountTest, loading_needs_a_key_and_a_key_without_a_row_changes_nothing)
{
    clsAccount account;
    script.Expect(ExpectedBox{"Error loading account information.", MsgResult::Ok, ui::PromptMatch::Exact, objects_test::kTitle});
    EXPECT_FALSE(account.Load());

    account.ID(99);
    account.City("Salem");
    EXPECT_TRUE(account.Load());
    EXPECT_EQ(account.City(), "Salem");
    EXPECT_TRUE(account.IsDirty());
    // The account is still dirty, so it asks this when it is destroyed at the end of the test.
    script.Expect(ExpectedBox{kSavePrompt, MsgResult::No, ui::PromptMatch::Exact, "Save?"});
}

// The first save gives a new key of at least 1. In the second save the empty phone does not clear
// the stored "555-0100", while the credit limit is written, and a BankID never set reads back as
// -1.
TEST_F(AccountTest, a_saved_account_keeps_stored_texts_its_fields_leave_empty)
{
    clsAccount account;
    account.CompanyName("Lumetra Toner Works");
    account.Phone("555-0100");
    account.AccountType(1);
    account.GLAccountID(expense);
    ASSERT_TRUE(account.Save());
    const std::int32_t id = account.ID();
    ASSERT_GE(id, 1);
    account.Phone("");
    account.CreditLimit(Money("2500"));
    ASSERT_TRUE(account.Save());

    clsAccount loaded;
    loaded.ID(id);
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(loaded.Phone(), "555-0100");
    EXPECT_EQ(loaded.CreditLimit().ToString(), "2500");
    EXPECT_EQ(loaded.AccountType(), 1);
    EXPECT_EQ(loaded.GLAccountID(), expense);
    EXPECT_EQ(loaded.BankID(), -1);
}

// A company name too long for its column makes the insert fail with error 3163. The account keeps
// key -1, no row is left behind, and it stays dirty, hence the save prompt.
TEST_F(AccountTest, a_failed_save_leaves_a_new_account_without_a_key)
{
    clsAccount account;
    account.CompanyName(std::string(76, 'x'));
    script.Expect(ExpectedBox{"Error 3163: ", MsgResult::Ok, ui::PromptMatch::Prefix, ""});
    EXPECT_FALSE(account.Save());
    EXPECT_EQ(account.ID(), -1);
    EXPECT_EQ(CountRows("SELECT * FROM Accounts"), 0);
    script.Expect(ExpectedBox{kSavePrompt, MsgResult::No, ui::PromptMatch::Exact, "Save?"});
}

// Type 0 is a payment and 1 a deposit, each of 100 against a stored 500. The balance moves in
// memory at once, the stored row changes only on the account's save, and the account is not marked
// dirty by either call.
TEST_F(AccountTest, payments_and_deposits_move_the_balance_held_until_the_account_is_saved)
{
    struct Case {
        bool deposit;
        std::string after;
        std::int32_t type;
    };
    for (const Case& c : {Case{false, "400", 0}, Case{true, "600", 1}}) {
        const std::int32_t id = AddAccount(1001, 0, "500");
        clsAccount account;
        account.ID(id);
        ASSERT_TRUE(account.Load());
        const auto trx = c.deposit ? account.Deposit(Money("100")) : account.Payment(Money("100"));
        EXPECT_EQ(account.Balance().ToString(), c.after);
        EXPECT_EQ(trx->TrxType(), c.type);
        EXPECT_EQ(trx->AccountID(), id);
        EXPECT_EQ(StoredAccountBalance(id), "500");
        EXPECT_FALSE(account.IsDirty());
        ASSERT_TRUE(trx->Save());
        ASSERT_TRUE(account.Save());
        EXPECT_EQ(StoredAccountBalance(id), c.after);
    }
}

// Both objects load 500. The saves apply each object's own change to the stored balance instead of
// writing its whole balance, giving 500 - 100 + 30 = 430, and the second object ends up reading
// 430.
TEST_F(AccountTest, two_users_saving_payments_on_one_account_both_count)
{
    const std::int32_t id = AddAccount(1001, 0, "500");
    clsAccount first, second;
    first.ID(id);
    second.ID(id);
    ASSERT_TRUE(first.Load());
    ASSERT_TRUE(second.Load());
    first.Payment(Money("100"));
    second.Deposit(Money("30"));
    ASSERT_TRUE(first.Save());
    ASSERT_TRUE(second.Save());
    EXPECT_EQ(StoredAccountBalance(id), "430");
    EXPECT_EQ(second.Balance().ToString(), "430");
}

// A type 0 or 2 transaction of 100 on 400 is voided back to 500, and a deposit (type 1) back to
// 300. The second VoidTrx changes nothing more, the row is marked voided with type 4, and the new
// balance is stored at once, so the later Save does not apply it again.
TEST_F(AccountTest, a_void_takes_back_what_the_transaction_did_to_the_balance_once)
{
    struct Case {
        std::int16_t type;
        std::string after;
    };
    const Case cases[] = {{0, "500"}, {2, "500"}, {1, "300"}};
    for (const Case& c : cases) {
        const std::int32_t id = AddAccount(1001, 0, "400");
        const std::int32_t trx = AddTrx(id, "1001", c.type, "100");
        clsAccount account;
        account.ID(id);
        ASSERT_TRUE(account.Load());
        ASSERT_TRUE(account.VoidTrx(trx));
        ASSERT_TRUE(account.VoidTrx(trx));
        EXPECT_EQ(account.Balance().ToString(), c.after);
        EXPECT_EQ(StoredAccountBalance(id), c.after);
        EXPECT_EQ(CountRows("SELECT * FROM AccountTrx WHERE TrxID = ? AND Voided <> 0 AND Type = 4", {trx}), 1);
        ASSERT_TRUE(account.Save());
        EXPECT_EQ(StoredAccountBalance(id), c.after);
    }
}

// A transaction of another account is refused without a message; a key with no row shows the load
// error. Neither changes the balance or marks a row voided.
TEST_F(AccountTest, a_void_of_another_accounts_or_a_missing_transaction_changes_nothing)
{
    const std::int32_t id = AddAccount(1001, 0, "400");
    const std::int32_t foreign = AddTrx(AddAccount(), "1001");
    clsAccount account;
    account.ID(id);
    ASSERT_TRUE(account.Load());
    EXPECT_FALSE(account.VoidTrx(foreign));
    script.Expect(ExpectedBox{"Error loading transaction data.", MsgResult::Ok, ui::PromptMatch::Exact, objects_test::kTitle});
    EXPECT_FALSE(account.VoidTrx(999));
    EXPECT_EQ(account.Balance().ToString(), "400");
    EXPECT_EQ(CountRows("SELECT * FROM AccountTrx WHERE Voided <> 0"), 0);
}

// Setting BankID to the -1 it already has leaves the account clean. Setting it to 1 loads that
// bank's row and marks the account dirty, and handing over a bank object with the same key still
// gives that bank's name.
TEST_F(AccountTest, the_bank_key_loads_another_bank_and_marks_the_account)
{
    program::gDB.Execute("INSERT INTO Banks (Name, City) VALUES ('Harbor Bank', 'Salem')");
    clsAccount account;
    account.BankID(-1);
    EXPECT_FALSE(account.IsDirty());
    account.BankID(1);
    EXPECT_EQ(account.Bank().Name(), "Harbor Bank");
    EXPECT_TRUE(account.IsDirty());

    auto same = std::make_unique<objects::clsBank>();
    same->ID(1);
    account.Bank(std::move(same));
    EXPECT_EQ(account.Bank().Name(), "Harbor Bank");
    script.Expect(ExpectedBox{kSavePrompt, MsgResult::No, ui::PromptMatch::Exact, "Save?"});
}

// "1" matches what the account already holds, so the account stays clean. Text that is not a
// number throws vb::Error instead of being stored.
TEST_F(AccountTest, the_starting_check_number_is_read_from_text)
{
    clsAccount account;
    account.StartingChkNum("1");
    EXPECT_FALSE(account.IsDirty());
    account.StartingChkNum("2500");
    EXPECT_EQ(account.StartingChkNum(), "2500");
    EXPECT_TRUE(account.IsDirty());
    EXPECT_THROW(account.StartingChkNum("twelve"), vb::Error);
    script.Expect(ExpectedBox{kSavePrompt, MsgResult::No, ui::PromptMatch::Exact, "Save?"});
}

// The account is destroyed dirty at the end of the block, and the queued No answer means the
// changed description is never written.
TEST_F(AccountTest, a_dirty_account_released_with_no_leaves_its_row)
{
    const std::int32_t id = AddAccount();
    {
        clsAccount account;
        account.ID(id);
        ASSERT_TRUE(account.Load());
        account.Description("changed");
        script.Expect(ExpectedBox{kSavePrompt, MsgResult::No, ui::PromptMatch::Exact, "Save?"});
    }
    EXPECT_TRUE(AccountColumn(id, "Description").IsNull());
}

// Two processes each write 300 checks on one account: every check gets a number of its own and
// every amount reaches the balance.
TEST_F(AccountTest, two_processes_writing_checks_on_one_account_share_no_number)
{
    // 300 checks of 1.25 from each process take 10000 down by 600 × 1.25 = 750, to 9250, and use
    // the numbers 1001 to 1600 exactly once.
    constexpr int kChecks = 300;
    const std::int32_t id = AddAccount(1001, 0, "10000");
    const std::string appPath = program::gsAppPath;
    // The child opens its own connection in ChildSession. The parent reopens only after the child
    // signals ready, and both start writing only once the child is released.
    database::CloseMainDB();  // no connection crosses the fork
    const auto writeChecks = [id] {
        for (int i = 0; i < kChecks; ++i) {
            clsAccount account;
            account.ID(id);
            if (!account.Load()) return false;
            const auto check = DrawCheck(account, "1.25");
            // Each round reloads the account, so every check is drawn from the counter the other
            // process may have just moved; "-1" is what a failed draw puts in the number.
            if (check->Number() == "-1" || !check->Save() || !account.Save()) return false;
        }
        return true;
    };
    support::ChildProcess other([&](support::ChildProcess& self) {
        objects_test::ChildSession session(appPath);
        self.SignalReady();
        self.WaitForRelease();
        const bool written = writeChecks();
        // The child reports success only when every check was written and its session also reports
        // Quiet.
        return written && session.Quiet() ? 0 : 1;
    });
    other.WaitUntilReady();
    database::OpenMainDB();
    other.Release();
    EXPECT_TRUE(writeChecks());
    ASSERT_EQ(other.Wait(), 0);

    EXPECT_EQ(CountRows("SELECT * FROM AccountTrx WHERE AccountID = ?", {id}), 2 * kChecks);
    const std::set<std::int32_t> numbers = StoredNumbers(id);
    EXPECT_EQ(numbers.size(), 2u * kChecks);
    EXPECT_EQ(*numbers.begin(), 1001);
    EXPECT_EQ(*numbers.rbegin(), 1000 + 2 * kChecks);
    EXPECT_EQ(StoredAccountBalance(id), "9250");
}

}  // namespace

namespace {

// A Null in any of these columns fails the load with VB error 94. Fields read before the Null stay
// in the object, and the following save leaves the stored balance as it was: still Null for the
// Balance case, still 250 for the others.
TEST_F(AccountTest, a_null_bank_balance_or_credit_limit_fails_the_load_with_the_error_94)
{
    for (const char* column : {"BankID", "Balance", "CreditLimit"}) {
        SCOPED_TRACE(column);
        const std::int32_t id = AddAccount(1001, 0, "250");
        program::gDB.Execute(std::string("UPDATE Accounts SET ") + column + " = NULL WHERE AccountID = ?", {id});
        clsAccount account;
        account.ID(id);
        script.Expect(ExpectedBox{"Error 94: ", MsgResult::Ok, ui::PromptMatch::Prefix, ""});
        EXPECT_FALSE(account.Load());
        script.VerifyAllShown();
        // What was read before the Null stays; a save then adds nothing to the stored balance.
        account.Description("checked");
        ASSERT_TRUE(account.Save());
        if (std::string(column) == "Balance") {
            EXPECT_TRUE(AccountColumn(id, "Balance").IsNull());
        } else {
            EXPECT_EQ(StoredAccountBalance(id), "250");
        }
    }
}

}  // namespace
