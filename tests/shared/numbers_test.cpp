// Keys (highest plus one) and document numbers (number files, skipping numbers already used),
// also with a second process working on the same folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/ui_service.h"
#include "platform/vb/file.h"
#include "platform/vb/test_clock.h"
#include "shared/numbers.h"
#include "shared_fixture.h"
#include "support/child_process.h"
#include "support/error_of.h"

namespace {

using shared_test::SharedDatabaseTest;

// Each case stores `keys` as rows of `table` in `keyColumn`, then expects GetNextNumber(kind) to
// give `expected`.
struct KeyCase {
    std::int16_t kind;
    const char* table;
    const char* keyColumn;
    std::vector<std::int32_t> keys;
    std::int32_t expected;
};
// gtest prints a parameter with this when a case fails: it shows the kind and how many keys were
// stored, not the keys themselves.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << "kind " << c.kind << ", " << c.keys.size() << " keys"; }

class NextKey : public SharedDatabaseTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(NextKey, is_the_highest_key_plus_one)
{
    const KeyCase& c = GetParam();
    // Each key becomes its own row, bound to the placeholder.
    for (std::int32_t key : c.keys) {
        Run(std::string("INSERT INTO ") + c.table + " (" + c.keyColumn + ") VALUES (?)", {key});
    }
    EXPECT_EQ(shared::GetNextNumber(c.kind), c.expected);
}

// The result is the highest key plus one, whatever the insert order: {0, 7, 1} gives 8. An empty
// table gives 0, and so does a table holding only negative keys: {-7, -3} gives 0, not -2.
// 2147483646 gives 2147483647, the last key the Long range can hold.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NextKey,
    ::testing::Values(KeyCase{1, "Customers", "InternalCustID", {}, 0},
                      KeyCase{1, "Customers", "InternalCustID", {0, 7, 1}, 8},
                      KeyCase{2, "Invoices", "InvoiceID", {5}, 6},
                      KeyCase{3, "Payments", "PaymentID", {0, 1, 7}, 8},
                      KeyCase{6, "Products", "ProductID", {12, 3}, 13},
                      KeyCase{9, "PurchaseOrders", "POrderID", {41}, 42},
                      KeyCase{10, "POPayments", "POPaymentID", {}, 0},
                      KeyCase{1, "Customers", "InternalCustID", {-7, -3}, 0},  // keys of other programs
                      KeyCase{6, "Products", "ProductID", {2147483646}, 2147483647}));

// A table whose highest stored key (another program's) is the top of the Long range has no key
// left: GetNextNumber shows that once and gives -1; the lookup of the key counter and of the
// payments raises it; none wraps to a negative key or gives a stored one.
class TopKey : public SharedDatabaseTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(TopKey, leaves_no_key_and_says_so)
{
    const KeyCase& c = GetParam();
    // The top key is written into the SQL text, so no parameter is bound.
    Run(std::string("INSERT INTO ") + c.table + " (" + c.keyColumn + ") VALUES (2147483647)");
    const std::string message = std::string("The table '") + c.table + "' has no key left for a new row: its '" +
                                c.keyColumn + "' has reached 2147483647, the largest number the field holds.";
    // Only GetNextNumber shows the message, so it is expected once. NextTableKey and
    // KeyCounter::Next raise the overflow error instead of showing anything.
    script.Expect({"Error 3349: " + message});
    EXPECT_EQ(shared::GetNextNumber(c.kind), -1);
    // ErrorOf runs the call and gives the runtime error number it raised.
    EXPECT_EQ(support::ErrorOf([&] { shared::NextTableKey(c.kind); }), vb::kErrNumericFieldOverflow);
    shared::KeyCounter keys(c.kind);
    EXPECT_EQ(support::ErrorOf([&] { keys.Next(); }), vb::kErrNumericFieldOverflow);
    // Next must refuse the key both without a Counting object and with one made over the counter.
    const shared::KeyCounter::Counting counting(keys);
    EXPECT_EQ(support::ErrorOf([&] { keys.Next(); }), vb::kErrNumericFieldOverflow);
}

// Each case leaves `keys` empty because the test stores the top key itself. The -1 in each case
// matches the GetNextNumber result.
INSTANTIATE_TEST_SUITE_P(Kinds, TopKey,
                         ::testing::Values(KeyCase{1, "Customers", "InternalCustID", {}, -1},
                                           KeyCase{2, "Invoices", "InvoiceID", {}, -1},
                                           KeyCase{3, "Payments", "PaymentID", {}, -1},
                                           KeyCase{6, "Products", "ProductID", {}, -1},
                                           KeyCase{9, "PurchaseOrders", "POrderID", {}, -1},
                                           KeyCase{10, "POPayments", "POPaymentID", {}, -1}));

// A counter that counts up to the top of the range refuses the key after it.
class KeyCounting : public SharedDatabaseTest {};

TEST_F(KeyCounting, counts_up_to_the_top_of_the_range_and_no_further)
{
    // The counter is made after 2147483646 is stored, so its first key is 2147483647.
    Run("INSERT INTO Customers (InternalCustID) VALUES (2147483646)");
    shared::KeyCounter keys(shared::kNextCustomerKey);
    const shared::KeyCounter::Counting counting(keys);
    EXPECT_EQ(keys.Next(), 2147483647);
    Run("INSERT INTO Customers (InternalCustID) VALUES (2147483647)");
    // After that key is stored and passed to Stored, the counter has nothing above it, so Next
    // raises overflow instead of wrapping to a negative key.
    keys.Stored(2147483647);
    EXPECT_EQ(support::ErrorOf([&] { keys.Next(); }), vb::kErrNumericFieldOverflow);
}

// A number kind: what its file holds before, the numbers rows already carry, what is handed out
// and what the file holds after (nothing: missing).
struct TakeCase {
    // Labels the case for PrintTo and for the failure messages.
    const char* what;
    std::int16_t kind;
    const char* fileName;
    // nullopt means the file is missing before the take.
    std::optional<std::string> fileBefore;
    std::vector<std::int32_t> used;
    std::int32_t expected;
    // nullopt means the file must still be missing afterwards.
    std::optional<std::string> fileAfter;
};
void PrintTo(const TakeCase& c, std::ostream* os) { *os << c.what; }

class NumberTaking : public SharedDatabaseTest, public ::testing::WithParamInterface<TakeCase> {
protected:
    // Stores a row that carries `number` in the column the kind checks for used numbers. Invoice
    // numbers go in as a numeric value, while customer and purchase-order numbers go in as text.
    // Any other kind lands in PurchaseOrders, and `key` gives each row its own primary key.
    void MarkUsed(std::int16_t kind, std::int32_t number, std::int32_t key)
    {
        if (kind == shared::kNextInvoiceNumber) {
            Run("INSERT INTO Invoices (InvoiceID, InvoiceNumber) VALUES (?, ?)", {key, double(number)});
        } else if (kind == shared::kNextCustomerNumber) {
            Run("INSERT INTO Customers (InternalCustID, CustomerID) VALUES (?, ?)", {key, std::to_string(number)});
        } else {
            Run("INSERT INTO PurchaseOrders (POrderID, PONumber) VALUES (?, ?)", {key, std::to_string(number)});
        }
    }
};

TEST_P(NumberTaking, hands_out_the_first_free_number_and_moves_the_file_on)
{
    const TakeCase& c = GetParam();
    // Without a file, the take shows error 53 before it goes on.
    if (c.fileBefore) folder.WriteFile(c.fileName, *c.fileBefore);
    else script.Expect({"Error 53: File not found"});
    // Rows get keys 0, 1, 2… in the order of `used`.
    for (std::int32_t key = 0; key < static_cast<std::int32_t>(c.used.size()); ++key) {
        MarkUsed(c.kind, c.used[key], key);
    }
    EXPECT_EQ(shared::GetNextNumber(c.kind), c.expected) << c.what;
    EXPECT_EQ(folder.ReadFile(c.fileName), c.fileAfter) << c.what;
}

// For example, in "used numbers skipped" the file holds 0, so invoices start at 1000. Numbers 1000
// and 1001 are taken, so 1002 is handed out and the file moves to 1003. Customer numbers start at
// 100 instead. A missing file with no skip stays missing; with 1000 already used, the file is
// written with 1002.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NumberTaking,
    ::testing::Values(
        TakeCase{"free number", 4, "invnum.txt", "1500\r\n", {}, 1500, "1501\r\n"},
        TakeCase{"zero: the first number", 4, "invnum.txt", "0\r\n", {}, 1000, "1001\r\n"},
        TakeCase{"empty file: the first number, no jump back", 4, "invnum.txt", "", {}, 1000, "1001\r\n"},
        TakeCase{"used numbers skipped", 4, "invnum.txt", "0\r\n", {1000, 1001}, 1002, "1003\r\n"},
        TakeCase{"customer numbers skipped", 5, "custnum.txt", "200\r\n", {200, 201}, 202, "203\r\n"},
        TakeCase{"customer numbers start at 100", 5, "custnum.txt", "", {}, 100, "101\r\n"},
        TakeCase{"purchase-order numbers", 7, "ponum.txt", "1000\r\n", {1000}, 1001, "1002\r\n"},
        TakeCase{"missing file stays missing", 4, "invnum.txt", std::nullopt, {}, 1000, std::nullopt},
        TakeCase{"missing file written after a skip", 4, "invnum.txt", std::nullopt, {1000}, 1001, "1002\r\n"}));

class DocumentNumbers : public SharedDatabaseTest {};

// The stored text '0100' does not count as 100, because its digits differ. So 100 is still handed
// out.
TEST_F(DocumentNumbers, a_text_number_is_used_only_when_its_digits_are_equal)
{
    folder.WriteFile("custnum.txt", "100\r\n");
    Run("INSERT INTO Customers (InternalCustID, CustomerID) VALUES (1, '0100')");
    EXPECT_EQ(shared::GetNextNumber(shared::kNextCustomerNumber), 100);
    // A customer-number take creates no invoice-number file.
    EXPECT_FALSE(folder.ReadFile("invnum.txt"));
}

// Both kinds read and advance ponum.txt, so alternating takes continue one sequence: 1000, 1001,
// 1002, leaving 1003.
TEST_F(DocumentNumbers, kinds_7_and_8_share_one_file)
{
    folder.WriteFile("ponum.txt", "1000\r\n");
    EXPECT_EQ(shared::GetNextNumber(7), 1000);
    EXPECT_EQ(shared::GetNextNumber(8), 1001);
    EXPECT_EQ(shared::GetNextNumber(7), 1002);
    EXPECT_EQ(folder.ReadFile("ponum.txt"), "1003\r\n");
}

TEST_F(DocumentNumbers, unknown_kinds_give_minus_one_and_touch_no_file)
{
    // 0, -1 and 11 are kinds the routine does not know.
    for (std::int16_t kind : {0, -1, 11}) EXPECT_EQ(shared::GetNextNumber(kind), -1) << kind;
    for (const char* name : {"invnum.txt", "custnum.txt", "ponum.txt"}) EXPECT_FALSE(folder.ReadFile(name));
}

// The take gives the stored number and leaves its successor in the file.
TEST_F(DocumentNumbers, file_number_is_taken_and_given_back)
{
    folder.WriteFile("rcptnum.txt", "1200\r\n");
    EXPECT_EQ(shared::GetFileNumber("rcptnum.txt"), 1200);
    EXPECT_EQ(folder.ReadFile("rcptnum.txt"), "1201\r\n");
    // Writing 1200 back lets the next take reuse it.
    shared::SaveFileNumber(1200, "rcptnum.txt");  // the document was discarded
    EXPECT_EQ(folder.ReadFile("rcptnum.txt"), "1200\r\n");
    shared::SaveFileNumber(-1, "rcptnum.txt");    // nothing was taken
    EXPECT_EQ(folder.ReadFile("rcptnum.txt"), "1200\r\n");
}

// Rewritten as 1, such a file would send the next taker back from its first number to 1.
TEST_F(DocumentNumbers, an_empty_file_or_one_holding_zero_gives_zero_and_stays_as_it_is)
{
    // Each of these reads as zero, and the file keeps its exact bytes.
    for (const char* content : {"", "\r\n", "  \r\n", "0\r\n"}) {
        folder.WriteFile("pmtnum.txt", content);
        EXPECT_EQ(shared::GetFileNumber("pmtnum.txt"), 0) << content;
        EXPECT_EQ(folder.ReadFile("pmtnum.txt"), content);
    }
}

TEST_F(DocumentNumbers, blanks_around_the_number_and_line_ends_after_it_are_read)
{
    // A missing line end, spaces on either side, a lone LF and a trailing empty line all read as
    // 1200. Each time the file is rewritten as "1201\r\n".
    for (const char* content : {"1200", " 1200 \r\n", "1200\n", "1200\r\n\r\n"}) {
        folder.WriteFile("rcptnum.txt", content);
        EXPECT_EQ(shared::GetFileNumber("rcptnum.txt"), 1200) << content;
        EXPECT_EQ(folder.ReadFile("rcptnum.txt"), "1201\r\n") << content;
    }
}

// A file that does not hold one whole number of the Long range gives none: a clear message, no
// number handed out, the file as it was (for the user or support to mend).
class UnreadableNumberFile : public SharedDatabaseTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The message carries error 13 and names the file.
    void ExpectUnreadable(const char* fileName)
    {
        script.Expect({std::string("Error 13: The number file ") + fileName +
                       " cannot be read: it does not hold one whole number"});
    }
};

TEST_P(UnreadableNumberFile, gives_no_number_from_GetFileNumber)
{
    folder.WriteFile("rcptnum.txt", GetParam());
    ExpectUnreadable("rcptnum.txt");
    // On an unreadable file GetFileNumber gives 0, while GetNextNumber below gives -1.
    EXPECT_EQ(shared::GetFileNumber("rcptnum.txt"), 0);
    EXPECT_EQ(folder.ReadFile("rcptnum.txt"), GetParam());
}

TEST_P(UnreadableNumberFile, gives_no_document_number)
{
    folder.WriteFile("invnum.txt", GetParam());
    ExpectUnreadable("invnum.txt");
    EXPECT_EQ(shared::GetNextNumber(shared::kNextInvoiceNumber), -1);
    EXPECT_EQ(folder.ReadFile("invnum.txt"), GetParam());
}

// Unreadable contents include letters, digits followed by letters, a fraction, a sign of either
// kind, two numbers on one line, values above 2147483647, and a second number line.
INSTANTIATE_TEST_SUITE_P(Contents, UnreadableNumberFile,
                         ::testing::Values("abc\r\n", "12abc\r\n", "1.9\r\n", "-5\r\n", "+5\r\n", "1 2\r\n",
                                           "2147483648\r\n", "99999999999999999999\r\n", "1200\r\n1300\r\n"));

// At the top of the Long range no next number can be stored: error 6, nothing handed out.
TEST_F(DocumentNumbers, the_top_of_the_long_range_reports_overflow_and_hands_out_nothing)
{
    // 2147483647 has no successor to write back, so nothing is handed out and the file is
    // untouched.
    folder.WriteFile("rcptnum.txt", "2147483647\r\n");
    script.Expect({"Error 6: Overflow"});
    EXPECT_EQ(shared::GetFileNumber("rcptnum.txt"), 0);
    EXPECT_EQ(folder.ReadFile("rcptnum.txt"), "2147483647\r\n");

    // 2147483646 is the largest number that can be handed out: the file moves to 2147483647.
    folder.WriteFile("rcptnum.txt", "2147483646\r\n");
    EXPECT_EQ(shared::GetFileNumber("rcptnum.txt"), 2147483646) << "the last number that has a successor";
    EXPECT_EQ(folder.ReadFile("rcptnum.txt"), "2147483647\r\n");
}

TEST_F(DocumentNumbers, skipping_used_numbers_past_the_top_of_the_long_range_reports_overflow)
{
    folder.WriteFile("invnum.txt", "2147483646\r\n");
    // The file's number is already used, so the skip lands on 2147483647. Like the file at the top
    // above, that number has no successor, so the take reports overflow, gives -1 and leaves the
    // file as it was.
    Run("INSERT INTO Invoices (InvoiceID, InvoiceNumber) VALUES (1, 2147483646)");
    script.Expect({"Error 6: Overflow"});
    EXPECT_EQ(shared::GetNextNumber(shared::kNextInvoiceNumber), -1);
    EXPECT_EQ(folder.ReadFile("invnum.txt"), "2147483646\r\n");
}

// The open comes first, under the routine's own handling: its failure shows nothing.
TEST_F(DocumentNumbers, a_database_that_cannot_be_opened_gives_each_kinds_failure_value)
{
    // With the main database closed and the program path pointing at a folder that does not exist,
    // GetNextNumber's own open fails. No message is expected.
    database::CloseMainDB();
    program::gsAppPath = folder.File("no such folder/");
    const std::pair<std::int16_t, std::int32_t> results[] = {
        {shared::kNextCustomerKey, 0}, {shared::kNextInvoiceNumber, -1}, {11, -1}};
    for (const auto& [kind, expected] : results) EXPECT_EQ(shared::GetNextNumber(kind), expected) << kind;
    // The failed open leaves the open flag at 0.
    EXPECT_EQ(program::gbDBOpen, 0);
}

TEST_F(DocumentNumbers, missing_file_shows_error_53_and_gives_zero)
{
    // Besides the message, the take must not create the file.
    script.Expect({"Error 53: File not found"});
    EXPECT_EQ(shared::GetFileNumber("glentnum.txt"), 0);
    EXPECT_FALSE(folder.ReadFile("glentnum.txt"));
}

// A document draw's take: a file without a number starts the kind at its first number, under the
// same exclusive open, and is left holding the number after it.
TEST_F(DocumentNumbers, a_draws_take_starts_a_file_without_a_number_from_the_first_number)
{
    struct Case {
        std::optional<std::string> before;  // nothing: missing
        const char* message;                // shown before the start, if any
        std::int32_t taken;
        std::string after;
    };
    // A stored number is taken as it is. An empty, zero, missing, unreadable or top-of-range file
    // instead starts at 1000 and is left at 1001; the messages for the last three are still shown
    // first.
    const Case cases[] = {
        {"1200\r\n", nullptr, 1200, "1201\r\n"},
        {"", nullptr, 1000, "1001\r\n"},
        {"0\r\n", nullptr, 1000, "1001\r\n"},
        {std::nullopt, "Error 53: File not found", 1000, "1001\r\n"},
        {"abc\r\n", "Error 13: The number file rcptnum.txt cannot be read: it does not hold one whole number", 1000,
         "1001\r\n"},
        {"2147483647\r\n", "Error 6: Overflow", 1000, "1001\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before.value_or("missing"));
        // Removing the file first makes each case start from a missing file unless `before` writes
        // one.
        std::filesystem::remove(folder.File("rcptnum.txt"));
        if (c.before) folder.WriteFile("rcptnum.txt", *c.before);
        if (c.message) script.Expect({c.message});
        EXPECT_EQ(shared::TakeFileNumber("rcptnum.txt", 1000), c.taken);
        EXPECT_EQ(folder.ReadFile("rcptnum.txt"), c.after);
        // Checking per case ties each expected message to the case that shows it.
        script.VerifyAllShown();
    }
}

// Another process of the suite holds the number file with the runtime's locks.
class HeldNumberFile : public SharedDatabaseTest {
protected:
    // Starts a process that holds invnum.txt until it is released.
    void HoldInvoiceNumbers(support::ChildProcess& self) const
    {
        // The child opens invnum.txt for binary read-write with a read-write lock on file number
        // 1. It then signals ready while the file stays open.
        vb::Open(folder.File("invnum.txt"), vb::OpenMode::Binary, 1, vb::Access::ReadWrite,
                 vb::LockKind::LockReadWrite);
        self.SignalReady();
    }
};

TEST_F(HeldNumberFile, a_take_waits_for_the_other_process)
{
    folder.WriteFile("invnum.txt", "1500\r\n");
    // The manual clock replaces the real one for this scope, so the pauses between tries take no
    // real time and can be counted.
    vb::ManualClock clock;
    vb::ScopedClock installed(clock);
    support::ChildProcess holder([&](support::ChildProcess& self) {
        HoldInvoiceNumbers(self);
        self.WaitForRelease();
        return 0;
    });
    holder.WaitUntilReady();
    // The take is run only after the child signals ready, so its first try always meets the lock.
    clock.OnPause([&] { holder.Wait(); });  // the holder ends once the take is seen waiting
    EXPECT_EQ(shared::GetNextNumber(shared::kNextInvoiceNumber), 1500);
    EXPECT_EQ(clock.Pauses(), 1) << "the first try met the lock";
    EXPECT_EQ(folder.ReadFile("invnum.txt"), "1501\r\n");
}

TEST_F(HeldNumberFile, a_file_held_for_a_minute_ends_the_program)
{
    folder.WriteFile("invnum.txt", "1500\r\n");
    // The start 30 seconds before midnight checks that the minute of retries is measured across
    // the day change. SteadySeconds must still reach 60.
    vb::ManualClock clock(vb::Date::FromParts(2024, 3, 7, 23, 59, 30));  // the minute crosses midnight
    vb::ScopedClock installed(clock);
    support::ChildProcess holder([&](support::ChildProcess& self) {
        HoldInvoiceNumbers(self);
        self.WaitForRelease();
        return 0;
    });
    holder.WaitUntilReady();
    // After a minute the take shows error 70 and ends the program by throwing ProgramEnded. The
    // file keeps 1500 because nothing was taken.
    script.Expect({"Error 70 trying to open invnum.txt: Permission denied. Please contact Lumetra support."});
    EXPECT_THROW(shared::GetFileNumber("invnum.txt"), ui::ProgramEnded);
    EXPECT_GE(clock.SteadySeconds(), 60) << "a minute of retries";
    holder.Wait();
    EXPECT_EQ(folder.ReadFile("invnum.txt"), "1500\r\n");
}

// Two processes taking numbers from one file at the same time never get the same number.
TEST_F(HeldNumberFile, two_processes_never_take_the_same_number)
{
    // The lambda uses kTakes without capturing it, because a constexpr int needs no capture here.
    constexpr int kTakes = 200;
    folder.WriteFile("pmtnum.txt", "1000\r\n");
    const std::string childNumbers = folder.File("child.txt");
    auto take = [] {
        std::vector<std::int32_t> numbers;
        for (int i = 0; i < kTakes; ++i) numbers.push_back(shared::GetFileNumber("pmtnum.txt"));
        return numbers;
    };
    // The child writes its numbers to child.txt, one per line, while the parent takes its own 200
    // at the same time.
    support::ChildProcess other([&](support::ChildProcess&) {
        std::ofstream out(childNumbers);
        for (std::int32_t number : take()) out << number << '\n';
        return 0;
    });
    std::vector<std::int32_t> numbers = take();
    ASSERT_EQ(other.Wait(), 0);
    std::ifstream in(childNumbers);
    for (std::int32_t number; in >> number;) numbers.push_back(number);

    // The 400 numbers must all differ and fill 1000 through 1000 + 2·200 − 1 = 1399 with no gap.
    // The file is left at 1400.
    ASSERT_EQ(numbers.size(), 2u * kTakes);
    const std::set<std::int32_t> distinct(numbers.begin(), numbers.end());
    EXPECT_EQ(distinct.size(), numbers.size());
    EXPECT_EQ(*distinct.begin(), 1000);
    EXPECT_EQ(*distinct.rbegin(), 1000 + 2 * kTakes - 1);
    EXPECT_EQ(folder.ReadFile("pmtnum.txt"), std::to_string(1000 + 2 * kTakes) + "\r\n");
}

}  // namespace
