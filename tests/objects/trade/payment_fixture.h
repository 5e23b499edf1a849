// What the tests of customer and vendor payments share: ledger accounts set as the program's
// defaults, invoices, customers, receipts with a line, and reads of their outstanding amounts.
#pragma once

#include <cstdint>
#include <string>

#include "objects/support/objects_fixture.h"
#include "platform/vb/currency.h"

namespace payment_test {

inline constexpr int kMarch = 3;  // the period of the test clock's day

// Adds an invoice whose Outstanding is its total.
void AddInvoice(std::int32_t invoiceID, double number, const std::string& total);
vb::Currency InvoiceOutstanding(std::int32_t invoiceID);
// Adds a customer (a Customers row) with its receivables account (-1: none).
void AddCustomer(std::int32_t customerID, std::int32_t salesAcctID);
// Adds a receipt of the vendor with one line from the purchase order; Outstanding is its total.
void AddReceipt(std::int32_t receiptID, std::int32_t number, std::int32_t vendorID, std::int32_t orderID,
                const std::string& total);
vb::Currency ReceiptOutstanding(std::int32_t receiptID);

// The program's default accounts, each a ledger account of its own, and the fiscal year.
class PaymentTest : public objects_test::ObjectsTest {
protected:
    PaymentTest();

    std::int32_t receivables = -1;
    std::int32_t funds = -1;
    std::int32_t payables = -1;
    std::int32_t cash = -1;
};

}  // namespace payment_test
