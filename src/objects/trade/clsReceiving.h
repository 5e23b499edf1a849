// A receipt of goods from a vendor: a header row of Receiving, its received lines (clsReceiptItem)
// and its taxes (clsRcptTax). Usually filled from a purchase order, numbered from rcptnum.txt,
// totalled with its taxes, saved (the header, every line with its stock, layer and order changes,
// and the taxes land together or not at all) and posted to the ledger as one "RCPT " entry in the
// same unit of writes that marks it posted. A posted receipt is not posted again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "objects/business_object.h"
#include "objects/child_list.h"
#include "objects/ledger/posting.h"
#include "objects/trade/clsRcptTax.h"
#include "objects/trade/clsReceiptItem.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"

namespace objects {

inline constexpr DocumentNumbers kReceiptNumbers{"rcptnum.txt", 1000, "Receiving", "RcptNum", /*giveBackWhenClean=*/false};

struct ReceivingFields {
    std::int32_t ID = -1;
    vb::Date ReceiptDate;
    std::int32_t Number = -1;
    std::int32_t VendorID = -1;
    bool Posted = false;
    vb::Date PostDate;
    vb::Currency Shipping, Taxes, Miscellaneous, Total;
    vb::Currency Outstanding;  // moved by vendor payments: stored by difference
    std::string VendorInvoice;
    std::string BatchID;
};

class clsReceiving final : public RowObject<ReceivingFields>, public ListOwner<clsReceiptItem> {
public:
    using Fields = ReceivingFields;
    using TaxList = std::vector<std::shared_ptr<clsRcptTax>>;  // element 0 holds none

    clsReceiving();
    ~clsReceiving();  // asks to save a dirty receipt; on No gives back a number never stored
    clsReceiving(const clsReceiving&) = delete;
    clsReceiving& operator=(const clsReceiving&) = delete;

    std::int32_t ID() const { return m_f.ID; }
    void ID(std::int32_t id) { Assign(m_f.ID, id); }
    vb::Date ReceiptDate() const { return m_f.ReceiptDate; }
    void ReceiptDate(vb::Date date) { Assign(m_f.ReceiptDate, date); }
    std::int32_t Number() const { return m_f.Number; }
    void Number(std::int32_t number) { Assign(m_f.Number, number); }
    std::int32_t VendorID() const { return m_f.VendorID; }
    void VendorID(std::int32_t id) { Assign(m_f.VendorID, id); }
    bool Posted() const { return m_f.Posted; }
    vb::Currency Shipping() const { return m_f.Shipping; }
    void Shipping(vb::Currency amount) { Assign(m_f.Shipping, amount); }
    vb::Currency Taxes() const { return m_f.Taxes; }
    void Taxes(vb::Currency amount) { Assign(m_f.Taxes, amount); }  // the next Calculate overwrites it
    vb::Currency Miscellaneous() const { return m_f.Miscellaneous; }
    void Miscellaneous(vb::Currency amount) { Assign(m_f.Miscellaneous, amount); }
    vb::Currency Total() const { return m_f.Total; }
    vb::Currency OldTotal() const { return m_oldTotal; }
    vb::Currency Outstanding() const { return m_f.Outstanding; }
    void Outstanding(vb::Currency amount) { Assign(m_f.Outstanding, amount); }
    const std::string& VendorInvoice() const { return m_f.VendorInvoice; }
    void VendorInvoice(std::string invoice) { Assign(m_f.VendorInvoice, std::move(invoice)); }
    const std::string& BatchID() const { return m_f.BatchID; }
    void BatchID(std::string id) { Assign(m_f.BatchID, std::move(id)); }

    // Recomputes every tax's amount, Taxes and Total from the lines; gives 0.
    vb::Currency Calculate();
    // Loads the receipt of ID with its lines and taxes (the lists become the stored ones).
    [[nodiscard]] bool Load();
    [[nodiscard]] bool LoadTaxes();
    // Stores the header, every line (with its stock, layer and order changes) and the taxes, in
    // one unit of writes; a failure leaves none of it and shows its message after the rollback.
    [[nodiscard]] bool Save();
    // Saves the receipt, posts it as one ledger entry and marks it posted, in one unit of writes.
    // A receipt already posted is saved (its pending edits) and not posted again.
    [[nodiscard]] bool PostToGL();

    clsReceiptItem& AddItem();
    // Deletes the line's stored row, taking back what it received, and takes it out of the list.
    [[nodiscard]] bool DeleteItem(const std::string& bookmark);
    clsRcptTax& AddTax();
    clsReceiptItem* Item() const { return m_children.Item(); }
    const ChildList<clsReceiptItem>& Lines() const { return m_children; }
    std::int16_t Count() const { return m_children.Count(); }
    clsReceiptItem* GetItemFromBookmark(const std::string& bookmark) const
    {
        return m_children.GetItemFromBookmark(bookmark);
    }

    bool GetRcptNum();
    // Adds the unreceived quantities of the purchase order's lines as lines.
    bool ReceiveEntirePO(std::int32_t purchaseOrderID);
    // Copies the purchase order's taxes when the receipt has none.
    bool LoadPOTaxes(std::int32_t purchaseOrderID);

    // Forgets the receipt's unsaved changes, so that its release asks nothing.
    void Discard() { MarkDirty(false); }

    TaxList TaxArray() const { return m_taxes; }
    void TaxArray(const TaxList& taxes) { m_taxes = taxes; }
    std::int16_t TaxCount() const { return m_taxCount; }
    void TaxCount(std::int16_t count) { m_taxCount = count; }


private:
    // The taxes 1 to TaxCount that the array holds.
    std::vector<clsRcptTax*> HeldTaxes() const;
    // Totals and saves the receipt, and with `posting` marks it posted and posts it, in one unit
    // of writes.
    bool SaveWith(Call& call, bool posting);
    void WriteReceipt(Call& call);

    vb::Currency m_oldTotal;
    struct {
        vb::Currency shipping, taxes, misc;
    } m_asLoaded;
    TaxList m_taxes{nullptr};
    std::int16_t m_taxCount = 0;
};

// The ledger lines of a receipt: a debit per line on its account (gInvAcctID for -1), the charges
// (shipping, taxes, miscellaneous) on gCOGSAcctID, and the total credited to the vendor's
// purchase account (gAPAcctID for -1).
std::vector<PostingLine> ReceiptPostingLines(const clsReceiving& receipt, std::int32_t vendorPurchaseAcctID);

// A line's amount: price times quantity, rounded to money (halves to even).
vb::Currency LineAmount(vb::Currency price, double quantity);

}  // namespace objects
