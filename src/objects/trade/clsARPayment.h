// A payment received from a customer: a header row of Payments, its applications to the
// customer's invoices (clsARPaymentItem) and its tender lines (clsARPmtAmtList). Numbered from
// pmtnum.txt, keyed as the highest stored key plus one, saved whole (header, applications with
// the invoices' outstanding amounts, and tenders land together or not at all) and posted to the
// ledger as one "AR " entry in the same unit of writes that marks it posted. A posted payment is
// not posted again.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "objects/business_object.h"
#include "objects/child_list.h"
#include "objects/ledger/posting.h"
#include "objects/trade/clsARPaymentItem.h"
#include "objects/trade/clsARPmtAmtList.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include "shared/cust_info.h"

namespace objects {

inline constexpr DocumentNumbers kPaymentNumbers{"pmtnum.txt", 1000, "Payments", "PmtNumber"};

struct ARPaymentFields {
    std::int32_t PaymentID = -1;
    double PaymentNumber = -1;
    std::int32_t CustomerID = -1;
    vb::Date PaymentDate;
    vb::Currency PaymentAmount;
    vb::Currency Credits;
    vb::Currency DiscountAmount;
    bool Posted = false;
    vb::Date PostedDate;
    std::int32_t PostUser = -1;
    std::int32_t CreateUser = 0;
    std::int32_t LastUser = 0;
    std::string BatchID;
};

class clsARPayment final : public RowObject<ARPaymentFields>, public ListOwner<clsARPaymentItem> {
public:
    using Fields = ARPaymentFields;

    clsARPayment();
    ~clsARPayment();  // asks to save a dirty payment; gives back a number never stored
    clsARPayment(const clsARPayment&) = delete;
    clsARPayment& operator=(const clsARPayment&) = delete;

    std::int32_t PaymentID() const { return m_f.PaymentID; }
    // Not dirty, loads nothing; another key forgets what the object knew of its row.
    void PaymentID(std::int32_t id);
    double PaymentNumber() const { return m_f.PaymentNumber; }
    std::int32_t CustomerID() const { return m_f.CustomerID; }
    // Another customer is read through GetCustInfo and marks the payment dirty.
    void CustomerID(std::int32_t id);
    vb::Date PaymentDate() const { return m_f.PaymentDate; }
    void PaymentDate(vb::Date date) { Assign(m_f.PaymentDate, date); }
    // Tender total + DiscountAmount + Credits.
    vb::Currency AcceptedAmount() const;
    // The sum of the applications' amounts.
    vb::Currency AppliedAmount() const;
    // Recomputes the payment amount from the tenders and gives it.
    vb::Currency Total();
    vb::Currency Cash() const { return TenderTotal(kTenderCash); }
    vb::Currency Check() const { return TenderTotal(kTenderCheck); }
    vb::Currency Amex() const { return TenderTotal(kTenderAmex); }
    vb::Currency Visa() const { return TenderTotal(kTenderVisa); }
    vb::Currency Mastercard() const { return TenderTotal(kTenderMastercard); }
    vb::Currency Discover() const { return TenderTotal(kTenderDiscover); }
    vb::Currency Misc() const { return TenderTotal(kTenderOther); }
    vb::Currency Credits() const { return m_f.Credits; }
    void Credits(vb::Currency amount) { Assign(m_f.Credits, amount); }
    vb::Currency DiscountAmount() const { return m_f.DiscountAmount; }
    void DiscountAmount(vb::Currency amount) { Assign(m_f.DiscountAmount, amount); }
    bool Posted() const { return m_f.Posted; }
    vb::Date PostedDate() const { return m_f.PostedDate; }
    std::int32_t PostUser() const { return m_f.PostUser; }
    std::int32_t CreateUser() const { return m_f.CreateUser; }
    std::int32_t LastUser() const { return m_f.LastUser; }
    const std::string& BatchID() const { return m_f.BatchID; }
    void BatchID(std::string id) { Assign(m_f.BatchID, std::move(id)); }
    // The payment amount as held (as of the last Total, CalcPayment or Load).
    vb::Currency PaymentAmount() const { return m_f.PaymentAmount; }

    // Reads the payment of PaymentID with its applications and tenders (the lists become the
    // stored ones); a key without a row changes no field and gives true.
    [[nodiscard]] bool Load();
    // Stores the header, the applications (moving the invoices' outstanding amounts by what
    // changed since they were stored) and the tenders, in one unit of writes; a failure leaves
    // none of it and shows its message after the rollback.
    [[nodiscard]] bool Save();
    bool CalcPayment();  // always true
    bool GenerateNumber();  // always true
    // Saves the payment, posts it as one ledger entry and marks it posted, in one unit of
    // writes. A payment already posted is saved (its pending edits) and not posted again.
    [[nodiscard]] bool PostToGL();

    clsARPaymentItem& AddItem();
    clsARPaymentItem* Item() const { return m_children.Item(); }
    std::int16_t Count() const { return m_children.Count(); }
    clsARPaymentItem* GetItemFromBookmark(const std::string& bookmark) const
    {
        return m_children.GetItemFromBookmark(bookmark);
    }
    // Takes the application out of the list; its stored row goes, and its invoice gets back what
    // it had taken, at the next Save.
    [[nodiscard]] bool DeleteItem(const std::string& bookmark);
    clsARPmtAmtList& Amounts() { return m_amounts; }

    // Forgets the payment's unsaved changes, so that its release asks nothing.
    void Discard() { MarkDirty(false); }


private:
    vb::Currency TenderTotal(std::int32_t type) const;
    std::vector<std::int32_t> InvoiceIDs() const;
    // Saves the payment, and with `posting` marks it posted and posts it, in one unit of writes.
    bool SaveWith(Call& call, bool posting);
    void WritePayment(Call& call, bool freshKey);

    shared::CustInfo m_customer;
    clsARPmtAmtList m_amounts;
};

// The ledger lines of a customer payment: its amount credited to the customer's receivables
// account (gARAcctID for -1) and debited to the undeposited-funds account.
std::vector<PostingLine> ARPaymentPostingLines(const clsARPayment& payment, std::int32_t customerSalesAcctID);

}  // namespace objects
