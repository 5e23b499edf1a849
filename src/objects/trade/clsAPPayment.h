// A payment made to a vendor: a header row of POPayments, its applications to the vendor's
// receipts (clsAPPaymentItem) and the check that pays it, a bank transaction (clsAccountTrx) on
// the bank account it is drawn on. Numbered from popmtnum.txt when created, keyed as the highest
// stored key plus one, saved whole (header, check, and applications with the receipts'
// outstanding amounts land together or not at all; a payment whose check cannot be saved is not
// saved) and posted to the ledger as one "AP " entry in the same unit of writes that marks it
// posted. A posted payment is not posted again.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "objects/business_object.h"
#include "objects/child_list.h"
#include "objects/ledger/posting.h"
#include "objects/trade/clsAPPaymentItem.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include "shared/cust_info.h"

namespace objects {

inline constexpr DocumentNumbers kVendorPaymentNumbers{"popmtnum.txt", 1000, "POPayments", "PmtNumber"};

struct APPaymentFields {
    std::int32_t PaymentID = -1;
    double PaymentNumber = -1;
    std::int32_t VendorID = -1;
    std::int32_t AccountID = -1;
    std::int32_t TransactionID = -1;
    vb::Date PaymentDate;
    vb::Currency Total;
    vb::Currency Credits;
    std::string CheckNumber;
    vb::Currency DiscountAmount;
    bool Posted = false;
    vb::Date PostedDate;
    std::int32_t PostUser = -1;
    std::int32_t CreateUser = 0;
    std::int32_t LastUser = 0;
    std::string BatchID;
};

class clsAPPayment final : public RowObject<APPaymentFields>, public ListOwner<clsAPPaymentItem> {
public:
    using Fields = APPaymentFields;

    clsAPPayment();   // draws the payment's number
    ~clsAPPayment();  // asks to save a dirty payment; gives back a number never stored
    clsAPPayment(const clsAPPayment&) = delete;
    clsAPPayment& operator=(const clsAPPayment&) = delete;

    std::int32_t PaymentID() const { return m_f.PaymentID; }
    // Not dirty, loads nothing; another key forgets what the object knew of its row.
    void PaymentID(std::int32_t id);
    double PaymentNumber() const { return m_f.PaymentNumber; }
    std::int32_t VendorID() const { return m_f.VendorID; }
    // Another vendor is read through GetCustInfo and marks the payment dirty.
    void VendorID(std::int32_t id);
    std::int32_t AccountID() const { return m_f.AccountID; }
    void AccountID(std::int32_t id) { Assign(m_f.AccountID, id); }
    vb::Date PaymentDate() const { return m_f.PaymentDate; }
    void PaymentDate(vb::Date date) { Assign(m_f.PaymentDate, date); }
    // The sum of the applications' amounts.
    vb::Currency AppliedAmount() const;
    vb::Currency Total() const { return m_f.Total; }
    void Total(vb::Currency amount) { Assign(m_f.Total, amount); }
    vb::Currency Credits() const { return m_f.Credits; }
    void Credits(vb::Currency amount) { Assign(m_f.Credits, amount); }
    const std::string& CheckNumber() const { return m_f.CheckNumber; }
    void CheckNumber(std::string number) { Assign(m_f.CheckNumber, std::move(number)); }
    vb::Currency DiscountAmount() const { return m_f.DiscountAmount; }
    void DiscountAmount(vb::Currency amount) { Assign(m_f.DiscountAmount, amount); }
    bool Deposited() const { return false; }
    bool Posted() const { return m_f.Posted; }
    vb::Date PostedDate() const { return m_f.PostedDate; }
    std::int32_t PostUser() const { return m_f.PostUser; }
    std::int32_t CreateUser() const { return m_f.CreateUser; }
    std::int32_t LastUser() const { return m_f.LastUser; }
    std::int32_t TransactionID() const { return m_f.TransactionID; }
    const std::string& BatchID() const { return m_f.BatchID; }
    void BatchID(std::string id) { Assign(m_f.BatchID, std::move(id)); }

    // Reads the payment of PaymentID with its applications (the list becomes the stored one); a
    // key without a row changes no field and gives true.
    [[nodiscard]] bool Load();
    // Writes the check (unless `skipTrx`), the header and the applications (moving the receipts'
    // outstanding amounts by what changed since they were stored) in one unit of writes; a
    // failure leaves none of it and shows its message after the rollback.
    [[nodiscard]] bool Save(bool skipTrx = false);
    bool GenerateNumber();  // always true
    // Saves the payment with its check, posts it as one ledger entry and marks it posted, in one
    // unit of writes. A payment already posted is saved (its pending edits) and not posted again.
    [[nodiscard]] bool PostToGL();

    clsAPPaymentItem& AddItem();
    clsAPPaymentItem* Item() const { return m_children.Item(); }
    std::int16_t Count() const { return m_children.Count(); }
    clsAPPaymentItem* GetItemFromBookmark(const std::string& bookmark) const
    {
        return m_children.GetItemFromBookmark(bookmark);
    }
    // Takes the application out of the list; its stored row goes, and its receipt gets back
    // what it had taken, at the next Save.
    [[nodiscard]] bool DeleteItem(const std::string& bookmark);

    // Forgets the payment's unsaved changes, so that its release asks nothing.
    void Discard() { MarkDirty(false); }


private:
    std::vector<std::int32_t> ReceiptIDs() const;
    // Saves the payment, and with `posting` marks it posted and posts it, in one unit of writes.
    bool SaveWith(Call& call, bool skipTrx, bool posting);
    void WritePayment(Call& call, bool freshKey, bool skipTrx, const shared::CustInfo& vendor);
    void WriteCheck(const shared::CustInfo& vendor);

    shared::CustInfo m_vendor;
};

// The ledger lines of a vendor payment: its total debited to the vendor's payables account
// (gAPAcctID for -1) and credited to the bank account's ledger account (gCashAcctID for -1).
std::vector<PostingLine> APPaymentPostingLines(const clsAPPayment& payment, std::int32_t vendorPurchaseAcctID,
                                               std::int32_t bankGLAcctID);

}  // namespace objects
