/*
 * Reads and stores one application of a vendor payment to a receipt. ReceiptID and
 * LoadFromRecordset fill the receipt's figures from Receiving, and both add this application's own
 * amount back to the stored Outstanding. PaymentAmt must therefore be set before ReceiptID for
 * that figure to come out right. Save hands the two keys and the amount to StoreApplication with
 * kReceiptApplications.
 */
#include "objects/trade/clsAPPaymentItem.h"

#include <charconv>

#include "database/connection.h"
#include "objects/guarded_call.h"
#include "platform/vb/variant.h"

namespace objects {

// The receipt's key is kept in the POrderID column of POPaymentPointer, the column
// LoadFromRecordset reads it from.
const ApplicationLink kReceiptApplications{
    "POPaymentPointer", "POPaymentID", "POrderID", "Receiving", "RcptID",
    "INSERT INTO POPaymentPointer (POPaymentID, PmtAmount, Locked, POrderID, RcptPmt) VALUES (?, ?, 0, ?, -1)",
    "a receipt", "vendor"};

namespace {

// A purchase-order number kept as text, as a whole number; 0 for any other text.
std::int32_t WholeNumber(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    // Empty or all-space text gives 0, and this check also keeps last, which is npos here, from
    // being used.
    if (first == std::string::npos) return 0;
    std::int32_t value = 0;
    const char* end = text.data() + last + 1;
    const auto [stop, error] = std::from_chars(text.data() + first, end, value);
    // The whole trimmed text must parse: " 1042 " gives 1042, while "1042A" or a value beyond 32
    // bits gives 0.
    return error == std::errc() && stop == end ? value : 0;
}

}  // namespace

std::int32_t clsAPPaymentItem::RcptDate() const { return vb::Variant(m_rcptDate.Serial()).ToLong(); }

void clsAPPaymentItem::ReceiptID(std::int32_t id)
{
    m_receiptID = id;
    // The inner join with RcptItems yields one row per line, and DISTINCT folds the identical
    // ones. Only the first row is read, so when lines come from several orders just one PONumber
    // is kept.
    const dao::Recordset rs = program::gDB.OpenRecordset(
        "SELECT DISTINCT Receiving.RcptID, Receiving.VendorID, Receiving.RcptDate, Receiving.Total, "
        "Receiving.Outstanding, Receiving.VendorInvoice, Receiving.RcptNum, PurchaseOrders.PONumber "
        "FROM (Receiving INNER JOIN RcptItems ON Receiving.RcptID = RcptItems.RcptID) "
        "LEFT JOIN PurchaseOrders ON PurchaseOrders.POrderID = RcptItems.POrderID "
        "WHERE Receiving.RcptID = ?",
        dao::RecordsetType::Snapshot, {m_receiptID});
    if (rs.Eof()) return;
    m_rcptDate = rs.Value("RcptDate").ToDate();
    if (const vb::Variant invoice = rs.Value("VendorInvoice"); !invoice.IsNull()) m_vendorInvoice = invoice.ToString();
    m_rcptNumber = rs.Value("RcptNum").ToLong();
    m_rcptTotal = rs.Value("Total").ToCurrency();
    if (const vb::Variant order = rs.Value("PONumber"); !order.IsNull()) m_poNumber = WholeNumber(order.ToString());
    // The stored Outstanding already has this application taken off: with 300 stored and an amount
    // of 100, this holds 400, and RcptNewOutstanding gives 300 again.
    m_rcptOutstanding = rs.Value("Outstanding").ToCurrency() + m_paymentAmt;
}

bool clsAPPaymentItem::LoadFromRecordset(const dao::Recordset& rs)
{
    Call call(Handler::Strict);
    return call.Run([&] {
        m_paymentID = rs.Value("POPaymentID").ToLong();
        m_receiptID = rs.Value("POrderID").ToLong();
        const vb::Variant amount = rs.Value("PmtAmount");
        // A Null amount counts as zero, and it is read before the receipt so the add-back below
        // uses it.
        m_paymentAmt = amount.IsNull() ? vb::Currency() : amount.ToCurrency();
        const dao::Recordset receipt = program::gDB.OpenRecordset(
            "SELECT RcptNum, Total, Outstanding FROM Receiving WHERE RcptID = ?", dao::RecordsetType::Snapshot,
            {m_receiptID});
        if (receipt.Eof()) return;
        m_rcptNumber = receipt.Value("RcptNum").ToLong();
        m_rcptTotal = receipt.Value("Total").ToCurrency();
        m_rcptOutstanding = receipt.Value("Outstanding").ToCurrency() + m_paymentAmt;
    });
}

bool clsAPPaymentItem::Save()
{
    Call call(Handler::None);
    call.Transact([&] { StoreApplication(kReceiptApplications, m_paymentID, m_receiptID, m_paymentAmt); });
    return true;
}

}  // namespace objects
