/*
 * Checks journal entries made of a header and debit or credit lines: balancing, storing to
 * GLTrxHdr and GLTrxItem, and posting into ledger account balances. A repeated save posts only the
 * difference from what is stored. It also covers what a failed save undoes and how loading
 * rebuilds lines. Entry numbers come from the glentnum.txt number file: skipping numbers in use,
 * giving a number back when the entry is dropped unsaved, and staying unique when several entries,
 * in this process or another, hold drawn numbers. PostEntry is the shortcut that builds, dates,
 * notes and saves one entry from posting lines.
 */
#include "objects/ledger/clsGLTransaction.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "database/connection.h"
#include "objects/ledger/posting.h"
#include "objects/support/objects_fixture.h"
#include "support/child_process.h"

namespace {

using objects::clsGLTransaction;
using objects::clsGLTrxItem;
using objects::PostingLine;
using objects_test::AddLedgerAccount;
using objects_test::CountRows;
using objects_test::ExpectLedgerBalanced;
using objects_test::Money;
using objects_test::ObjectsTest;
using objects_test::ReadNumberFile;
using objects_test::StoredBalance;
using objects_test::WriteNumberFile;
using ui::ExpectedBox;
using ui::MsgResult;

// The box every refused unbalanced save shows.
constexpr const char* kUnbalanced = "GL Entry is not in balance - you cannot save it.";

class GLTransactionTest : public ObjectsTest {
protected:
    // Each test starts with a cash account, a sales account made with typical balance 1 so credits
    // raise it, and the number file set to 1.
    GLTransactionTest()
    {
        cash = AddLedgerAccount("1000");
        sales = AddLedgerAccount("4000", 1);
        WriteNumberFile("glentnum.txt", "1");
    }
    // Adds lines of (account, debit, amount) to the entry.
    static void AddLines(clsGLTransaction& entry, const std::vector<PostingLine>& lines)
    {
        for (const PostingLine& posting : lines) {
            // AddItem appends a line and returns it for filling; lines keep the order they are
            // added in.
            clsGLTrxItem& line = entry.AddItem();
            line.GLAccountID(posting.accountID);
            line.Debit(posting.debit);
            line.Amount(posting.amount);
        }
    }
    // A new entry of the lines in period 2, numbered and saved.
    std::int32_t SaveEntry(const std::vector<PostingLine>& lines)
    {
        clsGLTransaction entry;
        // Draws the entry's number from the number file before anything is saved; SaveEntry
        // returns -1 when the save stores no header.
        entry.GetNextEntryNumber();
        entry.Period(2);
        AddLines(entry, lines);
        EXPECT_TRUE(entry.Save());
        return entry.ID();
    }

    std::int32_t cash = -1;
    std::int32_t sales = -1;
};

TEST_F(GLTransactionTest, the_entry_balances_when_debits_equal_credits_to_the_cent)
{
    struct Case {
        std::vector<std::pair<bool, std::string>> lines;
        bool balanced;
    };
    // A debit of 100 against credits of 60 and 40 balances, 100 against 99.99 misses by one cent,
    // and an entry with no lines counts as balanced.
    const Case cases[] = {
        {{{true, "100"}, {false, "60"}, {false, "40"}}, true},
        {{{true, "100"}, {false, "99.99"}}, false},
        {{}, true},
    };
    for (const Case& c : cases) {
        clsGLTransaction entry;
        for (const auto& [debit, amount] : c.lines) {
            clsGLTrxItem& line = entry.AddItem();
            line.Debit(debit);
            line.Amount(Money(amount));
        }
        EXPECT_EQ(entry.InBalance(), c.balanced);
    }
}

TEST_F(GLTransactionTest, a_saved_entry_stores_its_header_and_lines_and_posts_them)
{
    // The 250 debit moves cash from period 2 onward, so period 1 stays 0, the credit raises sales
    // by 250, and the number file advances from 1 to 2.
    const std::int32_t id = SaveEntry({{cash, true, Money("250")}, {sales, false, Money("250")}});
    EXPECT_EQ(CountRows("SELECT * FROM GLTrxHdr WHERE GLTrxID = ? AND EntryNum = 1 AND Period = 2", {id}), 1);
    EXPECT_EQ(CountRows("SELECT * FROM GLTrxItem WHERE GLTrxID = ?", {id}), 2);
    EXPECT_EQ(StoredBalance(cash, 1).ToString(), "0");
    EXPECT_EQ(StoredBalance(cash, 2).ToString(), "250");
    EXPECT_EQ(StoredBalance(sales, 13).ToString(), "250");
    EXPECT_EQ(ReadNumberFile("glentnum.txt"), "2");
    ExpectLedgerBalanced();
}

TEST_F(GLTransactionTest, an_unbalanced_entry_is_refused_and_writes_nothing)
{
    clsGLTransaction entry;
    entry.GetNextEntryNumber();
    AddLines(entry, {{cash, true, Money("100")}, {sales, false, Money("99.99")}});
    script.Expect(ExpectedBox{kUnbalanced, MsgResult::Ok, ui::PromptMatch::Exact, objects_test::kTitle});
    // The refusal leaves the entry marked changed; Discard drops the changes so destruction does
    // not ask.
    EXPECT_FALSE(entry.Save());
    EXPECT_EQ(CountRows("SELECT * FROM GLTrxHdr"), 0);
    EXPECT_TRUE(entry.IsDirty());
    entry.Discard();
}

TEST_F(GLTransactionTest, lines_of_zero_are_neither_stored_nor_posted_and_an_entry_of_nothing_stores_nothing)
{
    // Lines of zero, lines that round to zero and no lines at all store no header, so each key
    // stays -1.
    EXPECT_EQ(SaveEntry({{cash, true, Money("0")}, {sales, false, Money("0")}}), -1);
    EXPECT_EQ(SaveEntry({{cash, true, Money("0.00001")}, {sales, false, Money("0.00004")}}), -1);  // round to 0
    EXPECT_EQ(SaveEntry({}), -1);
    EXPECT_EQ(CountRows("SELECT * FROM GLTrxHdr"), 0);
    // The zero line among real ones is skipped, so two of the three lines are stored.
    SaveEntry({{cash, true, Money("5")}, {sales, true, Money("0")}, {sales, false, Money("5")}});
    EXPECT_EQ(CountRows("SELECT * FROM GLTrxItem"), 2);
    ExpectLedgerBalanced();
}

TEST_F(GLTransactionTest, a_line_whose_account_has_no_row_leaves_nothing_written_or_posted)
{
    clsGLTransaction entry;
    entry.GetNextEntryNumber();
    // Account 999 has no row, so its posting fails after the cash line; the save must undo
    // everything: no key on entry or line, no rows, cash period 13 still 0.
    AddLines(entry, {{cash, true, Money("100")}, {999, false, Money("100")}});
    script.Expect(ExpectedBox{"Error 3021: ", MsgResult::Ok, ui::PromptMatch::Prefix});
    EXPECT_FALSE(entry.Save());
    EXPECT_EQ(entry.ID(), -1);
    EXPECT_EQ(entry.Item()->ItemID(), -1);
    EXPECT_EQ(CountRows("SELECT * FROM GLTrxHdr"), 0);
    EXPECT_EQ(CountRows("SELECT * FROM GLTrxItem"), 0);
    EXPECT_EQ(StoredBalance(cash, 13).ToString(), "0");
    entry.Discard();
}

TEST_F(GLTransactionTest, saving_again_moves_the_balances_only_by_what_changed)
{
    clsGLTransaction entry;
    entry.GetNextEntryNumber();
    entry.Period(2);
    AddLines(entry, {{cash, true, Money("100")}, {sales, false, Money("100")}});
    ASSERT_TRUE(entry.Save());
    // Saving again without changes posts nothing more, so cash period 13 stays 100.
    ASSERT_TRUE(entry.Save());
    EXPECT_EQ(StoredBalance(cash, 13).ToString(), "100");

    // Both lines go to 75 and the entry moves to period 4: the old posting is taken out and the
    // new one put in, leaving period 3 at 0, period 4 at 75 and still two rows.
    for (entry.MoveFirst(); !entry.Eof(); entry.MoveNext()) entry.Item()->Amount(Money("75"));
    entry.Period(4);
    ASSERT_TRUE(entry.Save());
    EXPECT_EQ(StoredBalance(cash, 3).ToString(), "0");
    EXPECT_EQ(StoredBalance(cash, 4).ToString(), "75");
    EXPECT_EQ(CountRows("SELECT * FROM GLTrxItem"), 2);
    ExpectLedgerBalanced();

    clsGLTransaction loaded;
    loaded.ID(entry.ID());
    ASSERT_TRUE(loaded.Load());
    ASSERT_TRUE(loaded.Load());  // a second load replaces the lines
    EXPECT_EQ(loaded.Count(), 2);
    // Saving a loaded, unchanged entry leaves sales period 13 at 75.
    ASSERT_TRUE(loaded.Save());
    EXPECT_EQ(StoredBalance(sales, 13).ToString(), "75");
    ExpectLedgerBalanced();
}

TEST_F(GLTransactionTest, a_line_set_to_zero_or_deleted_takes_its_posting_back_out)
{
    const std::int32_t other = AddLedgerAccount("1100");
    clsGLTransaction entry;
    entry.GetNextEntryNumber();
    AddLines(entry, {{cash, true, Money("60")}, {other, true, Money("40")}, {sales, false, Money("100")}});
    ASSERT_TRUE(entry.Save());

    // Bookmarks name lines by position: "1" is the 40 debit on the other account, set to 0, and
    // "2" is the sales credit, cut to 60; the zero line leaves storage and its 40 comes back out
    // of other.
    entry.GetItemFromBookmark("1")->Amount(Money("0"));
    entry.GetItemFromBookmark("2")->Amount(Money("60"));
    ASSERT_TRUE(entry.Save());
    EXPECT_EQ(StoredBalance(other, 13).ToString(), "0");
    EXPECT_EQ(CountRows("SELECT * FROM GLTrxItem"), 2);
    ExpectLedgerBalanced();

    // A stored line taken out goes with the next save, under the balance check: the entry never
    // stands stored out of balance.
    EXPECT_TRUE(entry.DeleteItem("0"));
    // Of the three lines two remain, and "1" now gives the 60 sales credit; the stored rows stay
    // until the next save.
    EXPECT_EQ(entry.Count(), 2);
    EXPECT_EQ(entry.GetItemFromBookmark("1")->Amount().ToString(), "60");
    EXPECT_EQ(CountRows("SELECT * FROM GLTrxItem"), 2);
    script.Expect(ExpectedBox{"GL Entry is not in balance - you cannot save it.", MsgResult::Ok,
                              ui::PromptMatch::Exact, objects_test::kTitle});
    // Without the cash line the entry has a 60 credit against no debit and is refused, so cash
    // keeps its 60.
    EXPECT_FALSE(entry.Save());
    EXPECT_EQ(StoredBalance(cash, 13).ToString(), "60");
    ExpectLedgerBalanced();

    // The new line is left on the line's default side, which must be debit for the following save
    // to balance; that save removes the cash row and posts 60 to other, still two rows.
    clsGLTrxItem& line = entry.AddItem();
    line.GLAccountID(other);
    line.Amount(Money("60"));
    ASSERT_TRUE(entry.Save());
    EXPECT_EQ(StoredBalance(cash, 13).ToString(), "0");
    EXPECT_EQ(StoredBalance(other, 13).ToString(), "60");
    EXPECT_EQ(CountRows("SELECT * FROM GLTrxItem"), 2);
    ExpectLedgerBalanced();
    entry.Discard();
}

TEST_F(GLTransactionTest, a_loaded_entry_gives_its_lines_back_as_stored)
{
    const std::int32_t id = SaveEntry({{cash, true, Money("250")}, {sales, false, Money("250")}});
    clsGLTransaction entry;
    entry.ID(id);
    ASSERT_TRUE(entry.Load());
    EXPECT_EQ(entry.EntryNumber(), 1);
    EXPECT_EQ(entry.Period(), 2);
    ASSERT_EQ(entry.Count(), 2);
    // The first line read back is the cash debit of 250, MoveLast reaches the sales credit, and a
    // fresh load is clean.
    EXPECT_TRUE(entry.Item()->Debit());
    EXPECT_EQ(entry.Item()->Amount().ToString(), "250");
    EXPECT_EQ(entry.Item()->GLAccountID(), cash);
    entry.MoveLast();
    EXPECT_TRUE(entry.Item()->Credit());
    EXPECT_FALSE(entry.IsDirty());
}

TEST_F(GLTransactionTest, a_stored_row_reads_as_a_debit_only_when_its_debit_is_above_zero)
{
    // Rows written straight to the table with Debit 0: a credit of 80 reads back as a credit of
    // 80, and both zero reads as no debit with amount 0.
    program::gDB.Execute("INSERT INTO GLTrxItem (GLTrxID, GLAcctID, Debit, Credit) VALUES (5, 1, 0, 80)");
    program::gDB.Execute("INSERT INTO GLTrxItem (GLTrxID, GLAcctID, Debit, Credit) VALUES (5, 1, 0, 0)");
    dao::Recordset rs = program::gDB.OpenRecordset("SELECT * FROM GLTrxItem", dao::RecordsetType::Snapshot);
    clsGLTrxItem credit;
    ASSERT_TRUE(credit.LoadFromRS(rs));
    EXPECT_TRUE(credit.Credit());
    EXPECT_EQ(credit.Amount().ToString(), "80");
    rs.MoveNext();
    clsGLTrxItem zero;
    ASSERT_TRUE(zero.LoadFromRS(rs));
    EXPECT_FALSE(zero.Debit());
    EXPECT_EQ(zero.Amount().ToString(), "0");
}

TEST_F(GLTransactionTest, a_line_set_to_credit_is_no_debit_and_an_unstored_line_deletes_nothing)
{
    clsGLTrxItem line;
    line.Credit(true);
    EXPECT_FALSE(line.Debit());
    // A line never stored has no row to delete, so Delete succeeds.
    EXPECT_TRUE(line.Delete());
}

TEST_F(GLTransactionTest, the_entry_number_skips_numbers_in_use_and_goes_back_when_never_stored)
{
    // The file says 5 but 5 and 6 are already in headers, so the draw skips to 7 and the file
    // holds 8; destroyed unsaved with No, the entry gives back 7 because nothing later was drawn.
    WriteNumberFile("glentnum.txt", "5");
    program::gDB.Execute("INSERT INTO GLTrxHdr (EntryNum) VALUES (5)");
    program::gDB.Execute("INSERT INTO GLTrxHdr (EntryNum) VALUES (6)");
    {
        clsGLTransaction entry;
        entry.GetNextEntryNumber();
        EXPECT_EQ(entry.EntryNumber(), 7);
        EXPECT_EQ(ReadNumberFile("glentnum.txt"), "8");
        script.Expect(ExpectedBox{"Do you wish to save the changes to this transaction?", MsgResult::No,
                                  ui::PromptMatch::Exact, "Save changes?"});
    }
    EXPECT_EQ(ReadNumberFile("glentnum.txt"), "7");
}

TEST_F(GLTransactionTest, loading_a_key_without_a_header_is_refused)
{
    // Keys -1 and 999 both have no header, so each load fails with the same box.
    for (const std::int32_t id : {-1, 999}) {
        clsGLTransaction entry;
        entry.ID(id);
        script.Expect(ExpectedBox{"Error loading GL Transaction.", MsgResult::Ok, ui::PromptMatch::Exact, "Lumetra Error"});
        EXPECT_FALSE(entry.Load());
    }
}

TEST_F(GLTransactionTest, setters_mark_the_entry_only_for_a_real_change)
{
    clsGLTransaction entry;
    // A text that is not a date is ignored: no change mark, and the default date stays.
    entry.TrxDate("not a date");
    EXPECT_FALSE(entry.IsDirty());
    EXPECT_EQ(entry.TrxDate(), "3/16/2026");
    entry.TrxDate("4/1/2026");
    EXPECT_TRUE(entry.IsDirty());
    EXPECT_EQ(entry.TrxDate(), "4/1/2026");
    // Discard clears the mark, so the next check shows that Note alone marks the entry changed.
    entry.Discard();
    entry.Note("Rent");
    EXPECT_TRUE(entry.IsDirty());
    entry.Discard();
}

TEST_F(GLTransactionTest, a_cash_entry_against_receivables_or_payables_has_two_lines)
{
    // IsARorAP compares lines with the cash and receivables accounts set globally: only two lines,
    // cash and receivables, give true; three lines, cash twice or none give false.
    program::gCashAcctID = cash;
    program::gARAcctID = sales;
    struct Case {
        std::vector<std::int32_t> accounts;
        bool expected;
    };
    const Case cases[] = {
        {{cash, sales}, true},
        {{cash, sales, cash}, false},
        {{cash, cash}, false},
        {{}, false},
    };
    for (const Case& c : cases) {
        clsGLTransaction entry;
        for (std::int32_t account : c.accounts) entry.AddItem().GLAccountID(account);
        EXPECT_EQ(entry.IsARorAP(), c.expected);
    }
}

TEST_F(GLTransactionTest, a_document_posts_through_one_entry_dated_and_noted_with_it)
{
    // The twelve-period fiscal year set here puts the posting date in period 3, and the note joins
    // prefix and number into "RCPT 1042".
    program::gnNumPeriods = 12;
    program::gdtFiscalStart = vb::Date::FromParts(2026, 1, 1);
    const PostingLine lines[] = {{cash, true, Money("19.99")}, {sales, false, Money("19.99")}};
    ASSERT_TRUE(objects::PostEntry("RCPT ", "1042", vb::Date::FromParts(2026, 3, 5), lines));
    EXPECT_EQ(CountRows("SELECT * FROM GLTrxHdr WHERE Note = 'RCPT 1042' AND Period = 3"), 1);
    EXPECT_EQ(StoredBalance(cash, 3).ToString(), "19.99");
    ExpectLedgerBalanced();

    const PostingLine unbalanced[] = {{cash, true, Money("5")}};
    script.Expect(ExpectedBox{kUnbalanced, MsgResult::Ok});
    // A single debit is unbalanced: PostEntry shows the box and returns false.
    EXPECT_FALSE(objects::PostEntry("AR ", "7", vb::Date::FromParts(2026, 3, 5), unbalanced));
    EXPECT_EQ(ReadNumberFile("glentnum.txt"), "2");  // the failed entry's number went back
}

}  // namespace

namespace {

TEST_F(GLTransactionTest, negative_amounts_post_once_however_often_the_entry_is_saved)
{
    const std::int32_t expense = AddLedgerAccount("6000");
    clsGLTransaction entry;
    entry.GetNextEntryNumber();
    // A -50 debit on expense and a -50 credit on cash leave expense period 13 at -50 and cash at
    // +50, and each of the three saves keeps them there.
    AddLines(entry, {{expense, true, Money("-50")}, {cash, false, Money("-50")}});
    for (int save = 0; save < 3; ++save) {
        ASSERT_TRUE(entry.Save());
        EXPECT_EQ(StoredBalance(expense, 13).ToString(), "-50");
        EXPECT_EQ(StoredBalance(cash, 13).ToString(), "50");
        ExpectLedgerBalanced();
    }
    clsGLTransaction loaded;
    loaded.ID(entry.ID());
    ASSERT_TRUE(loaded.Load());
    // The loaded first line keeps its debit side and its negative amount.
    EXPECT_TRUE(loaded.GetItemFromBookmark("0")->Debit());
    EXPECT_EQ(loaded.GetItemFromBookmark("0")->Amount().ToString(), "-50");
    // Deleting "0" twice removes both lines, since the second becomes "0" once the first is gone;
    // the save then takes both postings out, back to 0.
    ASSERT_TRUE(loaded.DeleteItem("0"));
    ASSERT_TRUE(loaded.DeleteItem("0"));
    ASSERT_TRUE(loaded.Save());
    EXPECT_EQ(StoredBalance(expense, 13).ToString(), "0");
    EXPECT_EQ(StoredBalance(cash, 13).ToString(), "0");
    ExpectLedgerBalanced();
}

TEST_F(GLTransactionTest, an_entry_whose_sum_leaves_the_money_range_fails_with_one_box_and_stores_nothing)
{
    // Two debits at the largest Currency value make a sum out of range; the save fails with one
    // engine box, stores no header and leaves the ledger balanced.
    const vb::Currency largest = vb::Currency::FromScaled(std::numeric_limits<std::int64_t>::max());
    clsGLTransaction entry;
    entry.GetNextEntryNumber();
    AddLines(entry, {{cash, true, largest}, {cash, true, largest}, {sales, false, largest}});
    script.Expect(ExpectedBox{"Error 6: ", MsgResult::Ok, ui::PromptMatch::Prefix, "Error"});
    EXPECT_FALSE(entry.Save());
    EXPECT_EQ(CountRows("SELECT * FROM GLTrxHdr"), 0);
    ExpectLedgerBalanced();
    entry.Discard();
}

}  // namespace

namespace {

TEST_F(GLTransactionTest, a_line_moved_to_another_account_moves_its_posting_there_at_the_next_save)
{
    const std::int32_t other = AddLedgerAccount("1100");
    clsGLTransaction entry;
    entry.GetNextEntryNumber();
    AddLines(entry, {{cash, true, Money("80")}, {sales, false, Money("80")}});
    ASSERT_TRUE(entry.Save());
    // Moving the first line from cash to other makes the next save take the 80 out of cash and
    // post it to other, with one row on other.
    entry.GetItemFromBookmark("0")->GLAccountID(other);
    ASSERT_TRUE(entry.Save());
    EXPECT_EQ(StoredBalance(cash, 13).ToString(), "0");
    EXPECT_EQ(StoredBalance(other, 13).ToString(), "80");
    EXPECT_EQ(CountRows("SELECT * FROM GLTrxItem WHERE GLAcctID = ?", {other}), 1);
    ExpectLedgerBalanced();
}

// Entry A draws 1, entry B draws 2 (in this program, or held unsaved by another process); A is
// dropped and gives its number back only while nothing later was drawn; two more entries draw:
// no two stored entries carry the same number.
TEST_F(GLTransactionTest, a_number_given_back_after_a_later_draw_is_never_stored_twice)
{
    // Gives an entry the next number, period 2 and a balanced pair of 10 lines.
    const auto numbered = [&](clsGLTransaction& entry) {
        entry.GetNextEntryNumber();
        entry.Period(2);
        AddLines(entry, {{cash, true, Money("10")}, {sales, false, Money("10")}});
    };
    // Draws two numbers and saves both; with B holding 2, these must be 3 and 4, never the 1 that
    // A dropped.
    const auto drawTwoAndSave = [&] {
        clsGLTransaction third, fourth;
        numbered(third);
        numbered(fourth);
        EXPECT_TRUE(third.Save());
        EXPECT_TRUE(fourth.Save());
    };
    for (const bool otherProcess : {false, true}) {
        SCOPED_TRACE(otherProcess ? "B in another process" : "B in this program");
        // Each round starts from an empty ledger and the number file at 1.
        objects_test::ClearLedger();
        WriteNumberFile("glentnum.txt", "1");
        auto a = std::make_unique<clsGLTransaction>();
        a->GetNextEntryNumber();
        EXPECT_EQ(a->EntryNumber(), 1);
        if (otherProcess) {
            const std::string folderPath = folder.Path();
            database::CloseMainDB();  // no connection crosses a fork
            // The child opens its own session on the same folder, draws number 2 and waits,
            // holding it unsaved while the parent drops A and saves two more; it returns 0 only if
            // it held 2, saved, and its session reports quiet.
            support::ChildProcess b([&](support::ChildProcess& self) {
                objects_test::ChildSession session(folderPath);
                clsGLTransaction entry;
                numbered(entry);
                self.SignalReady();
                self.WaitForRelease();  // holds its number unsaved while the parent works
                return entry.EntryNumber() == 2 && entry.Save() && session.Quiet() ? 0 : 1;
            });
            b.WaitUntilReady();
            // Discard then reset destroys A without a save prompt, which is where it may give its
            // number back.
            a->Discard();
            a.reset();
            drawTwoAndSave();
            ASSERT_EQ(b.Wait(), 0);
        } else {
            clsGLTransaction b;
            numbered(b);
            a->Discard();
            a.reset();
            drawTwoAndSave();
            EXPECT_TRUE(b.Save());
        }
        // The stored numbers, duplicates kept, must be exactly 2, 3 and 4.
        std::multiset<long> numbers;
        for (dao::Recordset rs = program::gDB.OpenRecordset("SELECT EntryNum FROM GLTrxHdr", dao::RecordsetType::Snapshot);
             !rs.Eof(); rs.MoveNext()) {
            numbers.insert(rs.Value("EntryNum").ToLong());
        }
        EXPECT_EQ(numbers, (std::multiset<long>{2, 3, 4}));
        ExpectLedgerBalanced();
    }
}

}  // namespace
