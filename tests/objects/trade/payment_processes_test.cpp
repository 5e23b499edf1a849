// Customer payments saved by two processes on the same database at once.
#include <gtest/gtest.h>


#include <memory>
#include <set>
#include <string>

#include "database/connection.h"
#include "objects/trade/clsARPayment.h"
#include "payment_fixture.h"
#include "support/child_process.h"

namespace {

using objects_test::CountRows;
using objects_test::Money;
using support::ChildProcess;

class PaymentProcessesTest : public payment_test::PaymentTest {
protected:
    PaymentProcessesTest()
    {
        payment_test::AddCustomer(7, -1);
        payment_test::AddInvoice(1, 1, "100000");
        payment_test::AddInvoice(2, 2, "100000");
        database::CloseMainDB();  // no connection crosses a fork
    }

    // Saves `count` payments of 1.00 to the invoice in a child process of its own connection.
    // Exits 0 when every save succeeded without a message box.
    std::unique_ptr<ChildProcess> SaveInChild(int count, std::int32_t invoiceID)
    {
        const std::string folderPath = folder.Path();
        return std::make_unique<ChildProcess>([=](ChildProcess&) {
            objects_test::ChildSession session(folderPath);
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
            return allSaved && session.Quiet() ? 0 : 1;
        });
    }
};

TEST_F(PaymentProcessesTest, two_processes_saving_new_payments_at_once_each_get_keys_and_numbers_of_their_own)
{
    constexpr int kPayments = 200;
    {
        const auto first = SaveInChild(kPayments, 1);
        const auto second = SaveInChild(kPayments, 2);
        EXPECT_EQ(first->Wait(), 0);
        EXPECT_EQ(second->Wait(), 0);
    }
    database::OpenMainDB();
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

}  // namespace
