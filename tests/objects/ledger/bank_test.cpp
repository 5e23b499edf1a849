/*
 * Checks how a bank record finds, loads and saves its row in Banks. A bank without a key is looked
 * up by name and city. Stored zero texts and empty texts count as absent. Failures raise a message
 * box and leave the key as it was. A bank still marked changed asks on destruction whether to
 * save. Each test adds rows directly with AddBank, drives a clsBank through setters, Load and
 * Save, and reads the table back with CountRows.
 */
#include "objects/ledger/clsBank.h"

#include <gtest/gtest.h>

#include "objects/support/objects_fixture.h"

namespace {

using objects::clsBank;
using objects_test::CountRows;
using objects_test::ObjectsTest;
using ui::ExpectedBox;
using ui::MsgResult;

class BankTest : public ObjectsTest {
protected:
    // A bank row; gives its key.
    static std::int32_t AddBank(const std::string& name, const std::string& city, const std::string& zip = "10001",
                                const std::string& phone = "555-0100")
    {
        // The key -1 matches no row, so the recordset opens empty and serves only to add one; the
        // key is read after AddNew but before Update, so the pending row already holds it.
        dao::Recordset rs = program::gDB.OpenRecordset("SELECT * FROM Banks WHERE BankID = -1");
        rs.AddNew();
        const std::int32_t id = rs.Value("BankID").ToLong();
        rs.Fields("Name") = name;
        rs.Fields("City") = city;
        rs.Fields("ZipCode") = zip;
        rs.Fields("Phone1") = phone;
        // Fax gets the phone text too, so one stored value exercises zip, phone and fax at once.
        rs.Fields("Fax") = phone;
        rs.Update();
        return id;
    }
};

TEST_F(BankTest, a_bank_without_a_key_is_found_by_its_name_and_city_and_then_edited_in_place)
{
    // The second name holds an apostrophe, so the lookup by name and city must find a name
    // containing a quote character.
    for (const std::string name : {"First National", "O'Brien Savings"}) {
        const std::int32_t id = AddBank(name, "Springfield");
        clsBank bank;
        bank.Name(name);
        bank.City("Springfield");
        ASSERT_TRUE(bank.Load()) << name;
        EXPECT_EQ(bank.ID(), id);
        EXPECT_EQ(bank.ZipCode(), "10001");
        bank.Contact("Ann");
        ASSERT_TRUE(bank.Save());
        // Exactly one row of this name carries the new contact after the save.
        EXPECT_EQ(CountRows("SELECT * FROM Banks WHERE Name = ? AND Contact = 'Ann'", {name}), 1);
    }
}

TEST_F(BankTest, of_two_banks_with_one_name_and_city_the_first_stored_is_taken)
{
    const std::int32_t first = AddBank("Twin", "Dover", "11111");
    // Same name and city but a different zip; the load must pick the row added first, seen by its
    // zip 11111.
    AddBank("Twin", "Dover", "22222");
    clsBank bank;
    bank.Name("Twin");
    bank.City("Dover");
    ASSERT_TRUE(bank.Load());
    EXPECT_EQ(bank.ID(), first);
    EXPECT_EQ(bank.ZipCode(), "11111");
    // Setting name and city before Load leaves the bank marked changed, so its destruction at the
    // end asks to save; the queued No answer keeps the table as added.
    script.Expect(ExpectedBox{"Do you wish to save the changes to this bank?", MsgResult::No, ui::PromptMatch::Exact, "Save?"});
}

TEST_F(BankTest, a_stored_zero_leaves_zip_phone_and_fax_as_they_were)
{
    struct Case {
        std::string stored;
        std::string loaded;
    };
    // "0" and "00" load as empty, while texts with zeros among other characters, such as "02134",
    // load unchanged.
    const Case cases[] = {{"0", ""}, {"00", ""}, {"(555) 123-4567", "(555) 123-4567"}, {"02134", "02134"}, {"n/a", "n/a"}};
    for (const Case& c : cases) {
        clsBank bank;
        bank.ID(AddBank("Bank " + c.stored, "Salem", c.stored, c.stored));
        ASSERT_TRUE(bank.Load());
        EXPECT_EQ(bank.ZipCode(), c.loaded) << c.stored;
        EXPECT_EQ(bank.Phone1(), c.loaded) << c.stored;
        EXPECT_EQ(bank.FAX(), c.loaded) << c.stored;
    }
}

TEST_F(BankTest, empty_texts_but_the_name_leave_the_stored_values)
{
    clsBank bank;
    bank.Name("Harbor Bank");
    bank.Addr1("1 Quay St");
    ASSERT_TRUE(bank.Save());
    // Addr2 was never given, so the first save leaves Address2 NULL.
    EXPECT_EQ(CountRows("SELECT * FROM Banks WHERE BankID = ? AND Address2 IS NULL", {bank.ID()}), 1);
    bank.Addr2("Suite 5");
    ASSERT_TRUE(bank.Save());
    // Setting Addr2 to empty and saving keeps 'Suite 5' stored: an empty text other than the name
    // does not overwrite its column.
    bank.Addr2("");
    ASSERT_TRUE(bank.Save());
    EXPECT_EQ(CountRows("SELECT * FROM Banks WHERE BankID = ? AND Address2 = 'Suite 5'", {bank.ID()}), 1);
    EXPECT_FALSE(bank.IsDirty());
}

TEST_F(BankTest, a_bank_that_cannot_be_found_or_stored_says_so)
{
    clsBank missing;
    // Key 77 has no row: Load fails with its box and keeps the key 77, and Save then fails with
    // the engine's error box.
    missing.ID(77);
    script.Expect(ExpectedBox{"Error loading bank information.", MsgResult::Ok, ui::PromptMatch::Exact, "Error"});
    EXPECT_FALSE(missing.Load());
    EXPECT_EQ(missing.ID(), 77);

    script.Expect(ExpectedBox{"Error 3021: ", MsgResult::Ok, ui::PromptMatch::Prefix, ""});
    EXPECT_FALSE(missing.Save());

    // A bank with a city but no name cannot be stored: the save fails with the engine's box, the
    // key stays -1 and Banks stays empty; the unsaved change makes destruction ask, answered No.
    clsBank unnamed;
    unnamed.City("Salem");
    script.Expect(ExpectedBox{"Error 3315: ", MsgResult::Ok, ui::PromptMatch::Prefix, ""});
    EXPECT_FALSE(unnamed.Save());
    EXPECT_EQ(unnamed.ID(), -1);
    EXPECT_EQ(CountRows("SELECT * FROM Banks"), 0);
    script.Expect(ExpectedBox{"Do you wish to save the changes to this bank?", MsgResult::No, ui::PromptMatch::Exact, "Save?"});
}

TEST_F(BankTest, load_leaves_the_dirty_flag_and_an_unchanged_value_leaves_it_clean)
{
    const std::int32_t id = AddBank("Harbor Bank", "Salem");
    {
        clsBank bank;
        bank.ID(id);
        // The key alone and an empty name leave the bank unchanged; the note marks it changed,
        // Load keeps that mark, and the Yes answer on destruction stores the note.
        bank.Name("");
        EXPECT_FALSE(bank.IsDirty());
        bank.Other("note");
        ASSERT_TRUE(bank.Load());
        EXPECT_TRUE(bank.IsDirty());
        script.Expect(ExpectedBox{"Do you wish to save the changes to this bank?", MsgResult::Yes,
                                  ui::PromptMatch::Exact, "Save?"});
    }
    EXPECT_EQ(CountRows("SELECT * FROM Banks WHERE Other = 'note'"), 1);
}

}  // namespace
