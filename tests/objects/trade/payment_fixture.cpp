/*
 * Seeds the database rows and program globals that the payment tests build on. AddInvoice and
 * AddReceipt store a document whose Outstanding starts equal to its total, AddCustomer stores a
 * customer named after its key, and the two Outstanding readers read that column back through
 * trade_test::ValueOf. The PaymentTest constructor creates four ledger accounts, keeps their keys
 * both in its fields and in the program's default-account globals, sets the fiscal year's start
 * with twelve periods, and writes the number files.
 */
#include "payment_fixture.h"

#include "database/connection.h"
#include "trade_fixture.h"

namespace payment_test {

using objects_test::Money;

void AddInvoice(std::int32_t invoiceID, double number, const std::string& total)
{
    program::gDB.Execute("INSERT INTO Invoices (InvoiceID, InvoiceNumber, TotalDue, Outstanding) VALUES (?, ?, ?, ?)",
                         {invoiceID, number, Money(total), Money(total)});
}

vb::Currency InvoiceOutstanding(std::int32_t invoiceID)
{
    return trade_test::ValueOf("SELECT Outstanding FROM Invoices WHERE InvoiceID = ?", {invoiceID}).ToCurrency();
}

void AddCustomer(std::int32_t customerID, std::int32_t salesAcctID)
{
    program::gDB.Execute("INSERT INTO Customers (InternalCustID, Name, SalesAcctID) VALUES (?, ?, ?)",
                         {customerID, "Customer " + std::to_string(customerID), salesAcctID});
}

void AddReceipt(std::int32_t receiptID, std::int32_t number, std::int32_t vendorID, std::int32_t orderID,
                const std::string& total)
{
    // The receipt is stored already posted, with a single line of quantity 1 priced at the whole
    // total. Its line sum therefore equals Total: for example, total "250" gives one line of 1 at
    // 250.
    program::gDB.Execute(
        "INSERT INTO Receiving (RcptID, RcptDate, RcptNum, VendorID, Posted, Total, Outstanding, VendorInvoice) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {receiptID, vb::Date::FromParts(2026, 3, 2), number, vendorID, true, Money(total), Money(total),
         "VI-" + std::to_string(number)});
    program::gDB.Execute("INSERT INTO RcptItems (RcptID, POrderID, ProductID, Quantity, Price) VALUES (?, ?, ?, ?, ?)",
                         {receiptID, orderID, std::int32_t{1}, 1.0, Money(total)});
}

vb::Currency ReceiptOutstanding(std::int32_t receiptID)
{
    return trade_test::ValueOf("SELECT Outstanding FROM Receiving WHERE RcptID = ?", {receiptID}).ToCurrency();
}

PaymentTest::PaymentTest()
{
    receivables = objects_test::AddLedgerAccount("1100");
    funds = objects_test::AddLedgerAccount("1050");
    // Of the four accounts, only payables is created with the extra argument 1.
    payables = objects_test::AddLedgerAccount("2000", 1);
    cash = objects_test::AddLedgerAccount("1000");
    program::gARAcctID = receivables;
    program::gFundsAcctID = funds;
    program::gAPAcctID = payables;
    program::gCashAcctID = cash;
    program::gdtFiscalStart = vb::Date::FromParts(2026, 1, 1);
    program::gnNumPeriods = 12;
    objects_test::WriteNumberFile("glentnum.txt", "1");
    objects_test::WriteNumberFile("pmtnum.txt", "1000");
    objects_test::WriteNumberFile("popmtnum.txt", "1000");
}

}  // namespace payment_test
