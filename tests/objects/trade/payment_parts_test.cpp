/*
 * Checks the payment_parts helpers against the fixture's database. AddUnderFreeKey re-runs an
 * insert under a key from the table's key source when the offered key is taken, and hands the
 * stored key back through its reference. RepeatedDocument gives the position of the first repeated
 * key. StoreApplication and DropApplicationsExcept move each invoice's Outstanding only by how
 * much a stored application changed.
 */
#include "objects/trade/payment_parts.h"

#include <gtest/gtest.h>

#include <vector>

#include "database/connection.h"
#include "objects/support/objects_fixture.h"
#include "objects/trade/clsARPaymentItem.h"
#include "shared/numbers.h"
#include "trade_fixture.h"

namespace {

using objects_test::CountRows;

class PaymentPartsTest : public objects_test::ObjectsTest {};

// A new payment whose key another user stored meanwhile takes the next free key.
TEST_F(PaymentPartsTest, a_new_row_whose_key_was_taken_meanwhile_takes_the_next_free_key)
{
    struct Case {
        std::vector<std::int32_t> taken;  // keys other users stored
        std::int32_t offered;             // the key the payment first took
        std::int32_t stored;
    };
    // In the last case the colliding key 2 ends as 10, one past the highest taken key 9, rather
    // than the gap 3. An offered key that nobody holds is kept as it is.
    const Case cases[] = {{{}, 0, 0}, {{0}, 0, 1}, {{3, 4, 5}, 3, 6}, {{2, 9}, 2, 10}};
    for (const Case& c : cases) {
        program::gDB.Execute("DELETE FROM Payments");
        for (const std::int32_t key : c.taken) {
            program::gDB.Execute("INSERT INTO Payments (PaymentID, CustomerID, PaymentDate, PaymentAmount) "
                                 "VALUES (?, 1, ?, 0)",
                                 {key, vb::Date::FromParts(2026, 3, 1)});
        }
        std::int32_t key = c.offered;
        // The insert captures key by reference, so each attempt writes whatever key
        // AddUnderFreeKey has moved it to.
        objects::AddUnderFreeKey(key, [] { return shared::NextTableKey(shared::kNextPaymentKey); }, [&] {
            program::gDB.Execute("INSERT INTO Payments (PaymentID, CustomerID, PaymentDate, PaymentAmount) "
                                 "VALUES (?, 2, ?, 0)",
                                 {key, vb::Date::FromParts(2026, 3, 2)});
        });
        EXPECT_EQ(key, c.stored);
        EXPECT_EQ(CountRows("SELECT * FROM Payments WHERE CustomerID = 2 AND PaymentID = ?", {c.stored}), 1);
        // Every taken row stays and exactly one row is added, so a collision never overwrites
        // another user's payment.
        EXPECT_EQ(CountRows("SELECT * FROM Payments"), static_cast<long>(c.taken.size()) + 1);
    }
}

TEST_F(PaymentPartsTest, the_first_repeated_document_is_found)
{
    EXPECT_FALSE(objects::RepeatedDocument({}).has_value());
    EXPECT_FALSE(objects::RepeatedDocument({1, 2, 3}).has_value());
    // The answer is index 3, the second 2, because that repeat comes before the second 4 at index
    // 4, even though 4 appears first.
    EXPECT_EQ(objects::RepeatedDocument({4, 2, 9, 2, 4}), std::size_t{3});
}

// Storing, restoring and dropping applications keeps each invoice's Outstanding at its total
// less its stored applications; a Null stored amount took nothing.
TEST_F(PaymentPartsTest, applications_move_outstanding_by_what_changed_since_they_were_stored)
{
    program::gDB.Execute("INSERT INTO Invoices (InvoiceID, InvoiceNumber, TotalDue, Outstanding) VALUES (1, 1, 500, 500)");
    program::gDB.Execute("INSERT INTO Invoices (InvoiceID, InvoiceNumber, TotalDue, Outstanding) VALUES (2, 2, 90, 90)");
    const auto outstanding = [](std::int32_t invoice) {
        return trade_test::ValueOf("SELECT Outstanding FROM Invoices WHERE InvoiceID = ?", {invoice}).ToCurrency();
    };
    const auto& link = objects::kInvoiceApplications;
    objects::StoreApplication(link, 7, 1, objects_test::Money("200"));
    // Storing the same amount twice takes 200 only once, so 500 becomes 300, not 100.
    objects::StoreApplication(link, 7, 1, objects_test::Money("200"));
    EXPECT_EQ(outstanding(1), objects_test::Money("300"));
    // Only the change of 50 moves Outstanding, so 300 becomes 250.
    objects::StoreApplication(link, 7, 1, objects_test::Money("250"));
    EXPECT_EQ(outstanding(1), objects_test::Money("250"));
    objects::StoreApplication(link, 7, 2, objects_test::Money("40"));
    // Dropping every application of 7 except invoice 2's gives invoice 1 back its 250, restoring
    // 500. Invoice 2 is left at 90 less 40.
    objects::DropApplicationsExcept(link, 7, {2});
    EXPECT_EQ(outstanding(1), objects_test::Money("500"));
    EXPECT_EQ(outstanding(2), objects_test::Money("50"));
    EXPECT_EQ(CountRows("SELECT * FROM PaymentPointer"), 1);

    program::gDB.Execute("UPDATE PaymentPointer SET PmtAmount = NULL");
    // A Null stored amount counts as nothing taken, so storing 0 moves nothing and invoice 2 stays
    // at 50.
    objects::StoreApplication(link, 7, 2, objects_test::Money("0"));
    EXPECT_EQ(outstanding(2), objects_test::Money("50"));
}

}  // namespace
