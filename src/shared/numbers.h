// Keys and document numbers. Keys that the program assigns are the highest stored key plus one;
// document numbers come from number files in the program's folder (one line holding the next
// number to hand out), shared by every process that works on that folder.
#pragma once

#include <cstdint>
#include <string>

namespace shared {

// Kinds of GetNextNumber.
enum NextNumberKind : std::int16_t {
    kNextCustomerKey = 1,       // InternalCustID of Customers
    kNextInvoiceKey = 2,        // InvoiceID of Invoices
    kNextPaymentKey = 3,        // PaymentID of Payments
    kNextInvoiceNumber = 4,     // invnum.txt, from 1000
    kNextCustomerNumber = 5,    // custnum.txt, from 100
    kNextProductKey = 6,        // ProductID of Products
    kNextPONumber = 7,          // ponum.txt, from 1000
    kNextPONumberAlso = 8,      // the same as kind 7
    kNextPOKey = 9,             // POrderID of PurchaseOrders
    kNextPOPaymentKey = 10,     // POPaymentID of POPayments
};

// Takes the next number out of the number file and leaves the file holding the one after it,
// under one exclusive open. Gives 0 when the file is missing (after the error 53 message), empty
// or holds 0, and, after an "Error N: ..." message, when it holds anything but one whole number
// (13) or its number is the top of the Long range (6, Overflow); such a file is left as it is.
// Ends the program when the file stays locked for 60 seconds.
std::int32_t GetFileNumber(const std::string& fileName);

// Writes the number into the number file, replacing its content; does nothing for a negative
// number. Ends the program when the file stays locked for 60 seconds.
void SaveFileNumber(double number, const std::string& fileName);

// The next key or document number of the kind; -1 for an unknown kind. Opens the connection when
// it is closed. A database failure, the open's included, shows nothing and gives 0 for a table
// kind and -1 for a number kind. A number file that cannot give a number (see GetFileNumber), or
// a number whose successors up to the top of the Long range are all used, shows "Error 13: ..."
// or "Error 6: Overflow" and gives -1, the file left as it was.
std::int32_t GetNextNumber(std::int16_t kind);

}  // namespace shared
