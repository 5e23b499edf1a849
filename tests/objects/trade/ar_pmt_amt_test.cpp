/*
 * Exercises tender lines (clsARPmtAmt) and their list (clsARPmtAmtList), which are stored in
 * PaymentAmts under a PaymentID. The list gives each line a zero-based bookmark that renumbers on
 * delete, and a 1-based LineNum that does not. A key set on the list before lines are added
 * reaches them at once. A key set afterwards reaches them only at Save. Load replaces the list
 * with the stored lines in LineNum order.
 */
#include "objects/trade/clsARPmtAmtList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/connection.h"
#include "objects/support/objects_fixture.h"
#include "trade_fixture.h"

namespace {

using objects::clsARPmtAmt;
using objects::clsARPmtAmtList;
using objects_test::CountRows;
using objects_test::Money;
using trade_test::ValueOf;

class ARPmtAmtTest : public objects_test::ObjectsTest {
protected:
    // Stored lines are all type 1. Only the amount and line number vary.
    static void AddStoredLine(std::int32_t paymentID, std::int16_t lineNum, const std::string& amount)
    {
        program::gDB.Execute("INSERT INTO PaymentAmts (PaymentID, PmtType, Amount, LineNum) VALUES (?, 1, ?, ?)",
                             {paymentID, Money(amount), lineNum});
    }
    // Walks the whole list with MoveFirst and MoveNext, so it leaves the cursor at Eof.
    static std::vector<std::string> Bookmarks(clsARPmtAmtList& list)
    {
        std::vector<std::string> bookmarks;
        for (list.MoveFirst(); !list.Eof(); list.MoveNext()) bookmarks.push_back(list.Item()->Bookmark());
        return bookmarks;
    }
};

TEST_F(ARPmtAmtTest, a_new_list_is_empty_and_added_lines_are_numbered_with_the_list_key)
{
    clsARPmtAmtList list;
    EXPECT_EQ(list.PaymentID(), -1);
    EXPECT_EQ(list.ItemCount(), 0);
    EXPECT_EQ(list.TotalPmt(), Money("0"));
    // A type with no lines gives an empty optional, not zero.
    EXPECT_FALSE(list.TotalAmtForType(objects::kTenderCash).has_value());
    list.PaymentID(12);
    for (int i = 0; i < 3; ++i) list.AddItem();
    EXPECT_EQ(Bookmarks(list), (std::vector<std::string>{"0", "1", "2"}));
    // LineNum follows the order of adding, starting at 1, and each line already carries the key
    // 12.
    for (std::int16_t position = 1; position <= 3; ++position) {
        list.MoveFirst();
        for (int step = 1; step < position; ++step) list.MoveNext();
        EXPECT_EQ(list.Item()->LineNum(), position);
        EXPECT_EQ(list.Item()->PaymentID(), 12);
    }
}

TEST_F(ARPmtAmtTest, totals_add_every_line_and_each_type_apart)
{
    clsARPmtAmtList list;
    const std::pair<std::int32_t, const char*> lines[] = {{0, "100"}, {1, "50"}, {1, "25"}};
    for (const auto& [type, amount] : lines) {
        clsARPmtAmt& line = list.AddItem();
        line.PmtType(type);
        line.Amount(Money(amount));
    }
    EXPECT_EQ(list.TotalPmt(), Money("175"));
    EXPECT_EQ(list.TotalAmtForType(1), Money("75"));
    EXPECT_EQ(list.TotalAmtForType(0), Money("100"));
    // Type 3 has no line here, so its total has no value, while type 0 is counted like any other
    // type.
    EXPECT_FALSE(list.TotalAmtForType(3).has_value());
}

TEST_F(ARPmtAmtTest, deleting_a_saved_line_removes_its_row_at_once_and_keeps_the_line_numbers)
{
    // A saved line's row is deleted at once. For an unsaved list the deletion writes nothing, so
    // the table stays empty.
    for (const bool saved : {true, false}) {
        program::gDB.Execute("DELETE FROM PaymentAmts");
        clsARPmtAmtList list;
        list.PaymentID(3);
        for (int i = 0; i < 3; ++i) list.AddItem().Amount(Money("10"));
        if (saved) {
            ASSERT_TRUE(list.Save());
        }
        EXPECT_TRUE(list.DeleteItem("1"));
        EXPECT_EQ(CountRows("SELECT * FROM PaymentAmts"), saved ? 2 : 0);
        EXPECT_EQ(Bookmarks(list), (std::vector<std::string>{"0", "1"}));
        // After the delete, bookmark "1" is the former third line, which keeps LineNum 3.
        EXPECT_EQ(list.GetItemFromBookmark("1")->LineNum(), 3);
        EXPECT_EQ(list.GetItemFromBookmark("5"), nullptr);
        // Lookups by bookmark leave the cursor where Bookmarks left it, at the end.
        EXPECT_TRUE(list.Eof());
    }
}

// Lines stored out of order load as 10, 20, 30 by LineNum. Payment 5's line is excluded, and the
// line added beforehand is dropped.
TEST_F(ARPmtAmtTest, load_gives_the_stored_lines_in_line_order_and_places_unnumbered_ones)
{
    AddStoredLine(4, 2, "20");
    AddStoredLine(4, 1, "10");
    AddStoredLine(4, 3, "30");
    AddStoredLine(5, 1, "99");
    clsARPmtAmtList list;
    list.AddItem();
    list.PaymentID(4);
    ASSERT_TRUE(list.Load());
    std::vector<std::string> amounts;
    for (list.MoveFirst(); !list.Eof(); list.MoveNext()) amounts.push_back(list.Item()->Amount().ToString());
    EXPECT_EQ(amounts, (std::vector<std::string>{"10", "20", "30"}));

    program::gDB.Execute("UPDATE PaymentAmts SET LineNum = -1 WHERE PaymentID = 5");
    list.PaymentID(5);
    ASSERT_TRUE(list.Load());
    ASSERT_EQ(list.ItemCount(), 1);
    EXPECT_EQ(list.Item()->LineNum(), 1);
    EXPECT_FALSE(list.Item()->Dirty());
}

// The first Save inserts and assigns a key, and the second updates the same row. The empty
// document number leaves R-77 stored, and the Visa tender is stored as type 3.
TEST_F(ARPmtAmtTest, a_line_is_added_once_then_edited_and_an_empty_document_number_keeps_the_stored_one)
{
    clsARPmtAmt line;
    line.PaymentID(8);
    line.PmtType(objects::kTenderVisa);
    line.Amount(Money("42.10"));
    line.DocNumber("R-77");
    ASSERT_TRUE(line.Save());
    const std::int32_t id = line.ID();
    EXPECT_NE(id, -1);
    EXPECT_FALSE(line.Dirty());
    line.DocNumber("");
    line.Amount(Money("43"));
    ASSERT_TRUE(line.Save());
    EXPECT_EQ(line.ID(), id);
    EXPECT_EQ(CountRows("SELECT * FROM PaymentAmts"), 1);
    EXPECT_EQ(ValueOf("SELECT DocNum FROM PaymentAmts WHERE PmtAmtID = ?", {id}).ToString(), "R-77");
    EXPECT_EQ(ValueOf("SELECT Amount FROM PaymentAmts WHERE PmtAmtID = ?", {id}).ToCurrency(), Money("43"));
    EXPECT_EQ(ValueOf("SELECT PmtType FROM PaymentAmts WHERE PmtAmtID = ?", {id}).ToLong(), 3);

    clsARPmtAmt unsaved;
    // Deleting a line that was never saved returns true and removes no row.
    EXPECT_TRUE(unsaved.Delete());
    EXPECT_EQ(CountRows("SELECT * FROM PaymentAmts"), 1);
}

TEST_F(ARPmtAmtTest, a_new_list_key_reaches_the_lines_at_save)
{
    clsARPmtAmtList list;
    list.AddItem();
    // A key set after the line was added does not reach it until Save.
    list.PaymentID(21);
    EXPECT_EQ(list.Item()->PaymentID(), -1);
    ASSERT_TRUE(list.Save());
    EXPECT_EQ(list.GetItemFromBookmark("0")->PaymentID(), 21);
    EXPECT_EQ(CountRows("SELECT * FROM PaymentAmts WHERE PaymentID = 21"), 1);
}

}  // namespace
