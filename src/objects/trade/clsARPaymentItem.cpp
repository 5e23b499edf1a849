/*
 * Reads an application of a customer payment to an invoice and stores it through StoreApplication
 * with kInvoiceApplications. Both ways of reading it add the application's own amount back to the
 * invoice's stored Outstanding.
 */
#include "objects/trade/clsARPaymentItem.h"

#include "database/connection.h"
#include "objects/guarded_call.h"
#include "objects/trade/payment_parts.h"

namespace objects {

const ApplicationLink kInvoiceApplications{
    "PaymentPointer", "PaymentID", "InvoiceID", "Invoices", "InvoiceID",
    "INSERT INTO PaymentPointer (PaymentID, PmtAmount, Locked, InvoiceID) VALUES (?, ?, 0, ?)", "an invoice",
    "customer"};

void clsARPaymentItem::InvoiceID(std::int32_t id)
{
    m_invoiceID = id;
    ReadInvoice();
}

void clsARPaymentItem::ReadInvoice()
{
    const dao::Recordset rs =
        program::gDB.OpenRecordset("SELECT InvoiceNumber, TotalDue, Outstanding FROM Invoices WHERE InvoiceID = ?",
                                   dao::RecordsetType::Snapshot, {m_invoiceID});
    if (rs.Eof()) return;
    m_invoiceNumber = rs.Value("InvoiceNumber").ToLong();
    m_invoiceTotal = rs.Value("TotalDue").ToCurrency();
    // An invoice with 80 outstanding after a stored application of 20 shows 100 here.
    m_invoiceOutstanding = rs.Value("Outstanding").ToCurrency() + m_paymentAmt;
}

bool clsARPaymentItem::LoadFromRecordset(const dao::Recordset& rs)
{
    Call call(Handler::Strict);
    return call.Run([&] {
        m_paymentID = rs.Value("PaymentID").ToLong();
        m_invoiceID = rs.Value("InvoiceID").ToLong();
        const vb::Variant amount = rs.Value("PmtAmount");
        m_paymentAmt = amount.IsNull() ? vb::Currency() : amount.ToCurrency();
        // Runs after the amount is read, because the invoice's figures add that amount back.
        ReadInvoice();
    });
}

bool clsARPaymentItem::Save()
{
    Call call(Handler::None);
    call.Transact([&] { StoreApplication(kInvoiceApplications, m_paymentID, m_invoiceID, m_paymentAmt); });
    // Gives true on every return; StoreApplication runs inside call.Transact.
    return true;
}

}  // namespace objects
