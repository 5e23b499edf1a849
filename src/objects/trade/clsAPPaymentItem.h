// One application of a vendor payment to one of the vendor's receipts of goods: how much of the
// payment settles it; one row of POPaymentPointer. It shows, read from Receiving, RcptItems and
// PurchaseOrders, the receipt's number, date, vendor invoice, purchase order, total and
// outstanding amount before and after this application.
#pragma once

#include <cstdint>
#include <string>

#include "objects/trade/payment_parts.h"
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"

namespace objects {

class clsAPPaymentItem final {
public:
    std::int32_t PaymentID() const { return m_paymentID; }
    void PaymentID(std::int32_t id) { m_paymentID = id; }
    std::int32_t ReceiptID() const { return m_receiptID; }
    // Stores the key and reads the receipt through its lines (a receipt without lines leaves the
    // receipt fields as they are). Errors reach the caller.
    void ReceiptID(std::int32_t id);
    vb::Currency PaymentAmt() const { return m_paymentAmt; }
    void PaymentAmt(vb::Currency amount) { m_paymentAmt = amount; }
    std::int32_t RcptNumber() const { return m_rcptNumber; }
    // The receipt date as a whole day number (days from 30 December 1899).
    std::int32_t RcptDate() const;
    // The purchase order's number; 0 when it is not a whole number.
    std::int32_t PONumber() const { return m_poNumber; }
    const std::string& VendorInvoiceNum() const { return m_vendorInvoice; }
    vb::Currency RcptTotal() const { return m_rcptTotal; }
    // The receipt's outstanding amount before this application, as of its last reading.
    vb::Currency RcptOutstanding() const { return m_rcptOutstanding; }
    vb::Currency RcptNewOutstanding() const { return m_rcptOutstanding - m_paymentAmt; }
    const std::string& Bookmark() const { return m_bookmark; }
    void Bookmark(std::string bookmark) { m_bookmark = std::move(bookmark); }

    // Fills the application from the current row of a recordset on POPaymentPointer and reads
    // the receipt's number, total and outstanding amount.
    [[nodiscard]] bool LoadFromRecordset(const dao::Recordset& rs);
    // Stores the application in place of the one stored for the same payment and receipt, and
    // moves the receipt's Outstanding by the difference. Errors reach the caller.
    [[nodiscard]] bool Save();

private:
    std::int32_t m_paymentID = -1;
    std::int32_t m_receiptID = -1;
    vb::Currency m_paymentAmt;
    vb::Date m_rcptDate;
    std::int32_t m_rcptNumber = 0;
    std::string m_vendorInvoice;
    std::int32_t m_poNumber = 0;
    vb::Currency m_rcptTotal;
    vb::Currency m_rcptOutstanding;
    std::string m_bookmark = "0";
};

// Where vendor payments keep their applications.
extern const ApplicationLink kReceiptApplications;

}  // namespace objects
