// The customer record: saved as a Customers row, loaded with its contacts, addresses and
// outstanding total, under the suite's record lock and the engine's row locks.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/dao/dao.h"
#include "shared/get_info.h"
#include "shared/save_info.h"
#include "shared_fixture.h"

namespace {

using shared::CustInfo;
using ui::MsgResult;
using vb::Variant;

// This is the first question, asked when a load requests the lock on a row whose Locked flag is
// already set.
constexpr const char* kLockedPrompt =
    "This record is currently locked.  Do you wish to unlock the record?  (Make sure that no one "
    "else is currently in this record first!)";
// This is the second question. It is asked only after Yes to the locked prompt.
constexpr const char* kUnlockPrompt =
    "If someone else is in this record, it can cause the loss of data.  Continue?";
// This is asked when a save would blank a memo that was loaded with text.
constexpr const char* kBlankMemoPrompt =
    "Lumetra is trying to save a blank memo to this customer.  This may be incorrect.  If you want "
    "to save the blank memo, click yes.  If you wish to save the old memo, click no.\r\n\r\n"
    "Do you wish to save the blank memo?";

// Lookup and Run come from the shared fixture; the script and folder members used below come from
// it too.
class CustomerRecord : public shared_test::SharedDatabaseTest {
protected:
    // This reads one column of the Customers row with the given key; a Null column comes back as a
    // Null Variant.
    static Variant Column(std::int32_t key, const std::string& column)
    {
        return Lookup("SELECT * FROM Customers WHERE InternalCustID = ?", column, {key});
    }
    static long CustomerRows() { return Lookup("SELECT COUNT(*) AS N FROM Customers", "N").ToLong(); }
    // The locked argument sets the row's Locked flag directly, so tests can start from a row that
    // is already locked.
    static void AddCustomer(std::int32_t key, const std::string& name, bool locked = false)
    {
        Run("INSERT INTO Customers (InternalCustID, Name, Locked) VALUES (?, ?, ?)", {key, name, locked});
    }
    // A second connection to the database, as another user of the suite has it.
    static dao::Database OtherUser() { return dao::Workspace().OpenDatabase(database::MainDBPath()); }

    // Every field is given a non-default value, so a field dropped on save or load makes the round
    // trip below fail. TaxRate3 is -99, a value that TaxRateLoad shows is loaded unchanged.
    static CustInfo FullRecord()
    {
        CustInfo rec;
        rec.CustomerID = "C-100";
        rec.Name = "Acme Toner";
        rec.TaxRate = 8.5;
        rec.MailingAddress = "1 Main St";
        rec.MailingAddress2 = "Suite 4";
        rec.MailingCity = "Springfield";
        rec.MailingState = "IL";
        rec.MailingZIPCode = "62701";
        rec.MasterPhone = "555-0100";
        rec.Phone2 = "555-0101";
        rec.Fax = "555-0102";
        rec.Email = "buy@acme.test";
        rec.WebAddress = "acme.test";
        rec.Salesman = "Pat";
        rec.SalesCode = "A1";
        rec.SalesTerritory = "North";
        rec.Wholesale_Retail = 2;
        rec.WholesaleID = "W-9";
        rec.Memo = std::string(5000, 'm');
        rec.CreditLimit = vb::Currency::FromDouble(2500.25);
        rec.Credit = vb::Currency::FromDouble(12.5);
        rec.Status = 1;
        rec.PricingMethod = 3;
        rec.Discount = 0.15;
        rec.Source = "Fair";
        rec.SelectionCode = "S";
        rec.CCNumber = "4111";
        rec.CCExpDate = vb::Date::FromParts(2026, 5, 31);
        rec.CCType = "Visa";
        rec.IsTaxable = true;
        rec.TaxRate1 = 0.0725f;
        rec.TaxName1 = "State";
        rec.Tax1SHIsTaxable = true;
        rec.TaxRate2 = 0.01f;
        rec.TaxName2 = "City";
        rec.TaxRate3 = -99;
        rec.TaxName3 = "County";
        rec.Tax3SHIsTaxable = true;
        rec.UserDef1 = "u1";
        rec.UserDef2 = "u2";
        rec.UserDef3 = "u3";
        rec.Terms = "Net 30";
        rec.SalesAcctID = 11;
        rec.PurchaseAcctID = 12;
        rec.TaxIDNum = "99-123";
        rec.PmtDays = 30;
        rec.TaxScheduleID = 4;
        return rec;
    }
};

// On the first save into an empty table the record receives key 0. On load, OldMemo matches Memo,
// and each of the contact and address lists starts with one blank entry even when there are no
// rows.
TEST_F(CustomerRecord, saved_and_loaded_again_the_record_comes_back_whole)
{
    CustInfo rec = FullRecord();
    ASSERT_TRUE(shared::SaveCustInfo(rec));
    EXPECT_EQ(rec.InternalCustID, 0) << "the first key of an empty table";

    CustInfo expected = rec;
    expected.OldMemo = rec.Memo;
    expected.Contacts = {""};
    expected.Addresses = {shared::ShipToAddress{}};
    EXPECT_EQ(shared::GetCustInfo(0), expected);
}

// The list pairs each column of a save of a nearly blank record with the text that is stored.
// nullopt means the column is Null, either because it is not written or because it holds no value.
TEST_F(CustomerRecord, blank_texts_are_stored_by_each_column_rule)
{
    CustInfo rec;
    rec.Name = "Acme";
    ASSERT_TRUE(shared::SaveCustInfo(rec));
    // Each column as text; nothing: Null.
    const std::pair<const char*, std::optional<std::string>> stored[] = {
        {"CustomerID", std::nullopt},  // not written
        {"MailingCity", " "},
        {"TaxIDNum", " "},
        {"UserDef2", ""},
        {"Memo", " "},
        {"Locked", "False"},
        {"StreetCity", std::nullopt},
        {"TaxRate1", "-1"},
    };
    for (const auto& [column, text] : stored) {
        const Variant value = Column(0, column);
        // A Null column is compared as nullopt and any other value as its text, so Null and empty
        // text stay distinct.
        EXPECT_EQ(value.IsNull() ? std::nullopt : std::optional(value.ToString()), text) << column;
    }
}

// A save with a key updates that key's row. The blank Name and the unset CustomerID leave the old
// values in place, so only MailingCity changes and no second row is added.
TEST_F(CustomerRecord, a_record_with_a_key_updates_its_row_and_keeps_what_it_leaves_blank)
{
    AddCustomer(5, "Old Name");
    Run("UPDATE Customers SET CustomerID = 'C-5', StreetCity = 'Keep' WHERE InternalCustID = 5");
    CustInfo rec;
    rec.InternalCustID = 5;
    rec.MailingCity = "Dayton";
    ASSERT_TRUE(shared::SaveCustInfo(rec));
    EXPECT_EQ(CustomerRows(), 1);
    EXPECT_EQ(Column(5, "Name"), Variant("Old Name"));
    EXPECT_EQ(Column(5, "CustomerID"), Variant("C-5"));
    EXPECT_EQ(Column(5, "StreetCity"), Variant("Keep"));
    EXPECT_EQ(Column(5, "MailingCity"), Variant("Dayton"));
}

// A fresh key never overwrites a row: when another user stores a customer under the same number
// first, the save takes the next number.
TEST_F(CustomerRecord, a_fresh_key_taken_meanwhile_moves_on_to_the_next)
{
    dao::Database other = OtherUser();
    // The first write fails with a lock error. On the save's first yield after that, the other
    // connection takes key 0, so the retry finds the key used and stores the record under 1.
    dao::testing::FailNextWritesWithLock(1);
    const int yieldsBefore = script.DoEventsCount();
    script.OnDoEvents([&](int yields) {
        if (yields == yieldsBefore + 1) other.Execute("INSERT INTO Customers (InternalCustID, Name) VALUES (0, 'Other')");
    });
    CustInfo rec;
    rec.Name = "New";
    EXPECT_TRUE(shared::SaveCustInfo(rec));
    EXPECT_EQ(rec.InternalCustID, 1);
    EXPECT_EQ(Column(0, "Name"), Variant("Other"));
    EXPECT_EQ(Column(1, "Name"), Variant("New"));
    other.Close();
}

TEST_F(CustomerRecord, a_row_locked_by_another_user_is_saved_once_the_lock_goes)
{
    dao::Database other = OtherUser();
    // An open transaction on the second connection stands for another user writing. The first
    // yield ends it, which lets the save's retry succeed.
    std::optional<dao::Transaction> otherWrites(std::in_place, other);
    const int yieldsBefore = script.DoEventsCount();
    script.OnDoEvents([&](int) { otherWrites.reset(); });
    CustInfo rec;
    rec.Name = "Acme";
    EXPECT_TRUE(shared::SaveCustInfo(rec));
    EXPECT_GE(script.DoEventsCount() - yieldsBefore, 1) << "the lock was met";
    EXPECT_EQ(Column(0, "Name"), Variant("Acme"));
    other.Close();
}

TEST_F(CustomerRecord, a_lock_that_outlasts_200_retries_is_reported_as_failure)
{
    const int yieldsBefore = script.DoEventsCount();
    // 201 failing writes are one attempt plus 200 retries, all locked, with a yield between tries.
    // After that the save shows error 3186 with one OK and stores nothing.
    dao::testing::FailNextWritesWithLock(201);
    script.Expect({"Error 3186: ", MsgResult::Ok, ui::PromptMatch::Prefix});
    CustInfo rec;
    rec.Name = "Acme";
    EXPECT_FALSE(shared::SaveCustInfo(rec));
    EXPECT_EQ(script.DoEventsCount() - yieldsBefore, 200);
    EXPECT_EQ(CustomerRows(), 0);
    // This clears any injected lock failures so they do not carry into the tests that follow.
    dao::testing::FailNextWritesWithLock(0);
}

TEST_F(CustomerRecord, a_value_the_engine_refuses_is_reported_and_nothing_stored)
{
    script.Expect({"Error 3163: ", MsgResult::Ok, ui::PromptMatch::Prefix});
    CustInfo rec;
    rec.Name = "Acme";
    // The CustomerID is 16 characters, one more than the column holds. The engine refuses it with
    // error 3163, but the key already allocated (0) stays in the record.
    rec.CustomerID = std::string(16, '9');  // one more than the column holds
    EXPECT_FALSE(shared::SaveCustInfo(rec));
    EXPECT_EQ(rec.InternalCustID, 0) << "the allocated key stays in the record";
    EXPECT_EQ(CustomerRows(), 0);
}

TEST_F(CustomerRecord, a_database_that_cannot_be_opened_is_reported_as_failure)
{
    // The database is closed and the application path points to a folder that does not exist.
    // Reopening then fails with error 75, and the message names the folder without its trailing
    // slash.
    database::CloseMainDB();
    program::gsAppPath = folder.File("no such folder/");
    script.Expect({"Error 75: The database Lumetra.mdb could not be created in the folder " + folder.File("no such folder") + "."});
    CustInfo rec;
    rec.Name = "Acme";
    EXPECT_FALSE(shared::SaveCustInfo(rec));
}

// One CustomerWriter serves several saves. The refused save does not use up a key, so the next two
// new records take 2 and 3 after the existing 1. The loaded record with key 1 is updated in place,
// and Close runs before the columns are read.
TEST_F(CustomerRecord, one_writer_adds_records_after_a_refused_one_and_updates_keyed_ones)
{
    AddCustomer(1, "Acme");
    shared::CustomerWriter writer;
    CustInfo refused;
    refused.CustomerID = std::string(16, '9');  // one more than the column holds
    script.Expect({"Error 3163: ", MsgResult::Ok, ui::PromptMatch::Prefix});
    EXPECT_FALSE(writer.Save(refused));
    std::vector<std::int32_t> keys;
    for (const char* name : {"Beta", "Gamma"}) {
        CustInfo rec;
        rec.Name = name;
        ASSERT_TRUE(writer.Save(rec));
        keys.push_back(rec.InternalCustID);
    }
    CustInfo keyed = shared::GetCustInfo(1);
    keyed.Name = "Acme Toner";
    ASSERT_TRUE(writer.Save(keyed));
    writer.Close();
    EXPECT_EQ(keys, (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(Column(2, "Name"), Variant("Beta"));
    EXPECT_EQ(Column(3, "Name"), Variant("Gamma"));
    EXPECT_EQ(Column(1, "Name"), Variant("Acme Toner"));
    EXPECT_EQ(CustomerRows(), 3);
}

// Each parameter pairs the answer to the prompt with the memo text expected in the row. Yes stores
// the blank memo as a single space, by the column rule shown above; No keeps the old notes.
class BlankMemoPrompt : public CustomerRecord, public ::testing::WithParamInterface<std::pair<MsgResult, const char*>> {};

TEST_P(BlankMemoPrompt, asks_before_a_loaded_memo_is_blanked)
{
    AddCustomer(1, "Acme");
    Run("UPDATE Customers SET Memo = 'Old notes' WHERE InternalCustID = 1");
    CustInfo rec = shared::GetCustInfo(1);
    rec.Memo = "";
    // The prompt must match exactly and must carry this title and Yes/No buttons.
    script.Expect({kBlankMemoPrompt, GetParam().first, ui::PromptMatch::Exact, "Save blank memo?", ui::MsgStyle::YesNo});
    ASSERT_TRUE(shared::SaveCustInfo(rec));
    EXPECT_EQ(Column(1, "Memo"), Variant(GetParam().second));
}

INSTANTIATE_TEST_SUITE_P(Answers, BlankMemoPrompt,
                         ::testing::Values(std::pair{MsgResult::Yes, " "}, std::pair{MsgResult::No, "Old notes"}));

// Contacts load sorted by name after the blank entry, and gnContactCount counts only the three
// real rows. The two addresses both named Depot sort by street, so "2 Oak" comes before "9 Elm",
// and a City left unset loads as empty text. The open total adds customer 3's non-quote invoices,
// 10.50 + 4.25 = 14.75. It leaves out the quote of 100 and customer 4's 7. A customer with no
// invoices gives zero.
TEST_F(CustomerRecord, loads_contacts_by_name_addresses_by_name_and_street_and_the_open_total)
{
    AddCustomer(3, "Acme");
    for (const char* name : {"C", "A", "B"}) Run("INSERT INTO Contacts (InternalCustID, Name) VALUES (3, ?)", {name});
    Run("INSERT INTO Contacts (InternalCustID, Name) VALUES (4, 'Someone else')");
    Run("INSERT INTO Addresses (InternalCustID, Name, Street1, City) VALUES (3, 'Depot', '9 Elm', 'Ames')");
    Run("INSERT INTO Addresses (InternalCustID, Name, Street1) VALUES (3, 'Depot', '2 Oak')");
    const std::tuple<std::int32_t, std::int32_t, bool, double> invoices[] = {
        {1, 3, false, 10.50}, {2, 3, false, 4.25}, {3, 3, true, 100}, {4, 4, false, 7}};
    for (const auto& [id, customer, quote, outstanding] : invoices) {
        Run("INSERT INTO Invoices (InvoiceID, CustomerID, Quote, Outstanding) VALUES (?, ?, ?, ?)",
            {id, customer, quote, vb::Currency::FromDouble(outstanding)});
    }

    const CustInfo rec = shared::GetCustInfo(3);
    EXPECT_EQ(rec.Contacts, (std::vector<std::string>{"", "A", "B", "C"}));
    EXPECT_EQ(program::gnContactCount, 3);
    ASSERT_EQ(rec.Addresses.size(), 3u);
    EXPECT_EQ(program::gnAddressCount, 2);
    EXPECT_EQ(rec.Addresses[1].Street1, "2 Oak");
    EXPECT_EQ(rec.Addresses[1].City, "");
    EXPECT_EQ(rec.Addresses[2].City, "Ames");
    EXPECT_GT(rec.Addresses[1].AddressID, 0);
    EXPECT_EQ(rec.OSAmt, vb::Currency::FromDouble(14.75));
    EXPECT_EQ(shared::GetCustOutstanding(99), vb::Currency());
}

// A negative key gives the blank record without opening the database, and it resets
// gnContactCount. A key with no row also gives the blank record.
TEST_F(CustomerRecord, a_negative_number_or_a_missing_row_gives_the_blank_record)
{
    const CustInfo blank;
    program::gnContactCount = 5;
    database::CloseMainDB();
    EXPECT_EQ(shared::GetCustInfo(-1), blank);
    EXPECT_EQ(program::gbDBOpen, 0) << "the database is not touched";
    EXPECT_EQ(program::gnContactCount, 0);
    EXPECT_EQ(shared::GetCustInfo(42), blank);
}

struct RateCase {
    Variant stored;
    float loaded;
};
void PrintTo(const RateCase& c, std::ostream* os) { *os << (c.stored.IsNull() ? "Null" : c.stored.ToString()); }

class TaxRateLoad : public CustomerRecord, public ::testing::WithParamInterface<RateCase> {};

// The stored rate 7.25 loads as 0.0725, and 0.0725 loads unchanged. 250 loads as 0.025. -99 is
// kept as it is, and Null loads as -1.
TEST_P(TaxRateLoad, reads_percentages_as_fractions)
{
    Run("INSERT INTO Customers (InternalCustID, Name, TaxRate1) VALUES (1, 'Acme', ?)", {GetParam().stored});
    EXPECT_FLOAT_EQ(shared::GetCustInfo(1).TaxRate1, GetParam().loaded);
}

INSTANTIATE_TEST_SUITE_P(Rates, TaxRateLoad,
                         ::testing::Values(RateCase{7.25, 0.0725f}, RateCase{0.0725, 0.0725f},
                                           RateCase{250.0, 0.025f}, RateCase{-99.0, -99.0f},
                                           RateCase{vb::Null, -1.0f}));

// The suite's record lock, as the row's flag, the lock request and the user's answers decide.
struct LockCase {
    bool flagBefore;
    bool bLock;
    // The number of answers is also the number of prompts the test expects.
    std::vector<MsgResult> answers;  // to the two prompts, in order
    bool flagAfter;
    // True when the load is expected to give the blank record, whose InternalCustID is -1.
    bool blankResult;
};
void PrintTo(const LockCase& c, std::ostream* os)
{
    *os << "flag " << c.flagBefore << ", lock " << c.bLock << ", answers ";
    for (MsgResult answer : c.answers) *os << (answer == MsgResult::Yes ? 'Y' : 'N');
}

class RecordLock : public CustomerRecord, public ::testing::WithParamInterface<LockCase> {};

// Expectations are registered only for the prompts that get an answer, in the order they are
// asked, so any other prompt fails the test.
TEST_P(RecordLock, follows_the_request_and_the_answers)
{
    const LockCase& c = GetParam();
    AddCustomer(1, "Acme", c.flagBefore);
    const std::pair<const char*, const char*> prompts[] = {{kLockedPrompt, "Locked Record!"},
                                                           {kUnlockPrompt, "Unlock record?"}};
    for (std::size_t i = 0; i < c.answers.size(); ++i) {
        script.Expect({prompts[i].first, c.answers[i], ui::PromptMatch::Exact, prompts[i].second, ui::MsgStyle::YesNo});
    }
    const CustInfo rec = shared::GetCustInfo(1, c.bLock);
    EXPECT_EQ(Column(1, "Locked").ToBool(), c.flagAfter);
    EXPECT_EQ(rec.InternalCustID, c.blankResult ? -1 : 1);
    if (!c.blankResult) {
        // rec.Locked holds the flag as it was before this load changed it.
        EXPECT_EQ(rec.Locked, c.flagBefore) << "the flag as it was read";
    }
}

// A load that requests the lock sets the flag, and a plain load clears it. A row that is already
// locked asks first; Yes to both prompts loads the record and keeps the lock. No to either prompt
// gives the blank record and leaves the flag set.
INSTANTIATE_TEST_SUITE_P(
    Flags, RecordLock,
    ::testing::Values(LockCase{false, false, {}, false, false},
                      LockCase{false, true, {}, true, false},
                      LockCase{true, false, {}, false, false},  // a plain load clears the lock
                      LockCase{true, true, {MsgResult::Yes, MsgResult::Yes}, true, false},
                      LockCase{true, true, {MsgResult::No}, true, true},
                      LockCase{true, true, {MsgResult::Yes, MsgResult::No}, true, true}));

// A load that requests the lock meets the other connection's open transaction and yields. The
// first yield ends that transaction, and the load then reads the row and sets its Locked flag.
TEST_F(CustomerRecord, a_load_waits_out_another_users_write_lock)
{
    AddCustomer(1, "Acme");
    dao::Database other = OtherUser();
    std::optional<dao::Transaction> otherWrites(std::in_place, other);
    const int yieldsBefore = script.DoEventsCount();
    script.OnDoEvents([&](int) { otherWrites.reset(); });
    EXPECT_EQ(shared::GetCustInfo(1, true).Name, "Acme");
    EXPECT_GE(script.DoEventsCount() - yieldsBefore, 1) << "the lock was met";
    EXPECT_TRUE(Column(1, "Locked").ToBool());
    other.Close();
}

}  // namespace
