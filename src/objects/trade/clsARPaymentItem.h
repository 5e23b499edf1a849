// One application of a customer payment to an invoice: how much of the payment pays it; one row
// of PaymentPointer. It shows, read from Invoices, the invoice's number, its total and its
// outstanding amount before and after this application.
#pragma once

#include <cstdint>
#include <string>

#include "objects/trade/payment_parts.h"
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"

namespace objects {

class clsARPaymentItem final {
public:
    std::int32_t PaymentID() const { return m_paymentID; }
    void PaymentID(std::int32_t id) { m_paymentID = id; }
    std::int32_t InvoiceID() const { return m_invoiceID; }
    // Stores the key and reads the invoice (an invoice without a row leaves its fields).
    void InvoiceID(std::int32_t id);
    vb::Currency PaymentAmt() const { return m_paymentAmt; }
    void PaymentAmt(vb::Currency amount) { m_paymentAmt = amount; }
    std::int32_t InvoiceNumber() const { return m_invoiceNumber; }
    vb::Currency InvoiceTotal() const { return m_invoiceTotal; }
    // The invoice's outstanding amount before this application, as of its last reading.
    vb::Currency InvoiceOutstanding() const { return m_invoiceOutstanding; }
    vb::Currency InvoiceNewOutstanding() const { return m_invoiceOutstanding - m_paymentAmt; }
    const std::string& Bookmark() const { return m_bookmark; }
    void Bookmark(std::string bookmark) { m_bookmark = std::move(bookmark); }

    // Fills the application from the current row of a recordset on PaymentPointer (which does
    // not move) and reads its invoice.
    [[nodiscard]] bool LoadFromRecordset(const dao::Recordset& rs);
    // Stores the application in place of the one stored for the same payment and invoice, and
    // moves the invoice's Outstanding by the difference. Errors reach the caller.
    [[nodiscard]] bool Save();

private:
    void ReadInvoice();

    std::int32_t m_paymentID = -1;
    std::int32_t m_invoiceID = -1;
    vb::Currency m_paymentAmt;
    std::int32_t m_invoiceNumber = 0;
    vb::Currency m_invoiceTotal;
    vb::Currency m_invoiceOutstanding;
    std::string m_bookmark = "0";
};

// Where customer payments keep their applications.
extern const ApplicationLink kInvoiceApplications;

}  // namespace objects
