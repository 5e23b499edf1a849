// Customer payments saved and numbered by two processes on the same database at once.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "database/connection.h"
#include "objects/trade/clsARPayment.h"
#include "payment_fixture.h"

namespace {

using objects_test::CountRows;
using objects_test::Money;

class PaymentProcessesTest : public payment_test::PaymentTest {
protected:
    PaymentProcessesTest()
    {
        payment_test::AddCustomer(7, -1);
        payment_test::AddInvoice(1, 1, "100000");
        payment_test::AddInvoice(2, 2, "100000");
        database::CloseMainDB();  // no connection crosses a fork
    }

    // Saves `count` payments of 1.00 to the invoice, numbered from the payment number file. True
    // when every save succeeded.
    static bool SavePayments(int count, std::int32_t invoiceID)
    {
        bool allSaved = true;
        for (int i = 0; i < count; ++i) {
            objects::clsARPayment payment;
            payment.GenerateNumber();
            payment.CustomerID(7);
            payment.Amounts().AddItem().Amount(Money("1"));
            objects::clsARPaymentItem& application = payment.AddItem();
            application.InvoiceID(invoiceID);
            application.PaymentAmt(Money("1"));
            payment.Total();
            allSaved = payment.Save() && allSaved;
        }
        return allSaved;
    }
    // Saves `count` payments to each of the two invoices, one process for each, at once.
    bool SaveInTwoProcesses(int count) const
    {
        return objects_test::InOtherProcessesAtOnce(
            folder.Path(), {[=] { return SavePayments(count, 1); }, [=] { return SavePayments(count, 2); }});
    }
};

TEST_F(PaymentProcessesTest, two_processes_saving_new_payments_at_once_each_get_keys_and_numbers_of_their_own)
{
    constexpr int kPayments = 200;
    EXPECT_TRUE(SaveInTwoProcesses(kPayments));
    EXPECT_EQ(CountRows("SELECT * FROM Payments"), 2 * kPayments);
    std::set<std::int32_t> keys;
    std::set<double> numbers;
    for (dao::Recordset rs =
             program::gDB.OpenRecordset("SELECT PaymentID, PmtNumber FROM Payments", dao::RecordsetType::Snapshot);
         !rs.Eof(); rs.MoveNext()) {
        keys.insert(rs.Value("PaymentID").ToLong());
        numbers.insert(rs.Value("PmtNumber").ToDouble());
    }
    EXPECT_EQ(keys.size(), static_cast<std::size_t>(2 * kPayments));
    EXPECT_EQ(numbers.size(), static_cast<std::size_t>(2 * kPayments));
    EXPECT_EQ(CountRows("SELECT * FROM PaymentPointer"), 2 * kPayments);
    EXPECT_EQ(CountRows("SELECT * FROM PaymentAmts"), 2 * kPayments);
    EXPECT_EQ(payment_test::InvoiceOutstanding(1), Money("99800"));
    EXPECT_EQ(payment_test::InvoiceOutstanding(2), Money("99800"));
}

// The payment number file set back behind a few hundred stored payments, round after round: two
// programs walking past the stored numbers at once each end on a number of their own.
TEST_F(PaymentProcessesTest, payments_numbered_at_once_from_a_lagging_number_file_never_share_a_number)
{
    constexpr int kStored = 300;
    constexpr int kRounds = 8;
    constexpr int kEach = 4;
    database::OpenMainDB();
    for (int number = 1000; number < 1000 + kStored; ++number) {
        program::gDB.Execute("INSERT INTO Payments (PaymentID, PmtNumber) VALUES (?, ?)", {number, number});
    }
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE(round);
        objects_test::WriteNumberFile("pmtnum.txt", "1000");
        EXPECT_TRUE(SaveInTwoProcesses(kEach));
    }
    EXPECT_EQ(CountRows("SELECT * FROM Payments"), kStored + 2 * kRounds * kEach);
    EXPECT_EQ(objects_test::NumbersStoredTwice("Payments", "PmtNumber"), std::set<std::int32_t>{});
    EXPECT_EQ(payment_test::InvoiceOutstanding(1), Money(std::to_string(100000 - kRounds * kEach)));
}

}  // namespace
