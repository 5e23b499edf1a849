// A received line of a receipt: a quantity of an item at a unit cost, usually against a line of a
// purchase order; one row of RcptItems. Saving a line also brings the purchasing data in step with
// it, in the same unit of writes: the line's inventory layer (product, date, whole quantity, cost),
// the product's stock on hand and quantities on order, and the purchase order's received marks.
// What moves is the difference between what the stored row received and what the line receives
// now, each as one statement adding it, so lines saved by two users at once both count.
// Deleting a stored line takes back what it received and removes its layer. An order from which
// every received quantity was taken back is no longer marked received.
#pragma once

#include <cstdint>
#include <string>

#include "objects/business_object.h"
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"

namespace objects {

struct ReceiptItemFields {
    std::int32_t ID = -1;
    std::int32_t ReceiptID = -1;
    std::int32_t PurchaseOrderID = -1;
    std::int32_t ProductID = -1;
    std::string ItemCode;
    std::string Description;
    double Quantity = 0;  // moved by difference: another object of the line may change it too
    vb::Currency Price;
    std::int32_t GLAccountID = -1;
    std::int32_t InventoryLayerID = -1;
};

class clsReceiptItem final : public RowObject<ReceiptItemFields> {
public:
    using Fields = ReceiptItemFields;

    clsReceiptItem();

    std::int32_t ID() const { return m_f.ID; }
    void ID(std::int32_t id) { Assign(m_f.ID, id); }
    std::int32_t ReceiptID() const { return m_f.ReceiptID; }
    void ReceiptID(std::int32_t id) { Assign(m_f.ReceiptID, id); }
    vb::Date ReceiptDate() const { return m_receiptDate; }
    void ReceiptDate(vb::Date date) { Assign(m_receiptDate, date); }
    std::int32_t PurchaseOrderID() const { return m_f.PurchaseOrderID; }
    void PurchaseOrderID(std::int32_t id) { Assign(m_f.PurchaseOrderID, id); }
    std::int32_t ProductID() const { return m_f.ProductID; }
    void ProductID(std::int32_t id) { Assign(m_f.ProductID, id); }
    const std::string& ItemCode() const { return m_f.ItemCode; }
    void ItemCode(std::string code) { Assign(m_f.ItemCode, std::move(code)); }
    const std::string& Description() const { return m_f.Description; }
    void Description(std::string description) { Assign(m_f.Description, std::move(description)); }
    double Quantity() const { return m_f.Quantity; }
    void Quantity(double quantity) { Assign(m_f.Quantity, quantity); }
    vb::Currency price() const { return m_f.Price; }
    void price(vb::Currency amount) { Assign(m_f.Price, amount); }
    std::int32_t GLAccountID() const { return m_f.GLAccountID; }
    std::int32_t InventoryLayerID() const { return m_f.InventoryLayerID; }
    void InventoryLayerID(std::int32_t id) { Assign(m_f.InventoryLayerID, id); }
    const std::string& Bookmark() const { return m_bookmark; }
    void Bookmark(std::string bookmark) { Assign(m_bookmark, std::move(bookmark)); }
    // Handed over by the receipt; the line itself does not use them.
    void VendInvNum(std::string number) { m_vendInvNum = std::move(number); }
    void VendorID(std::int32_t id) { m_vendorID = id; }
    void Shipping(vb::Currency amount) { m_charges.shipping = amount; }
    void OldShipping(vb::Currency amount) { m_charges.oldShipping = amount; }
    void Taxes(vb::Currency amount) { m_charges.taxes = amount; }
    void OldTaxes(vb::Currency amount) { m_charges.oldTaxes = amount; }
    void Misc(vb::Currency amount) { m_charges.misc = amount; }
    void OldMisc(vb::Currency amount) { m_charges.oldMisc = amount; }

    // Removes the stored row, its inventory layer and what it received, together; the object
    // stays and becomes a new line.
    [[nodiscard]] bool Delete();
    // Fills the line from the current row of a recordset on RcptItems.
    [[nodiscard]] bool Load(const dao::Recordset& rs);
    // Stores the line in its receipt's recordset on RcptItems and applies it to the layer, the
    // stock and the purchase order, all in one unit of writes. False for a line without a
    // product (its row is still stored).
    [[nodiscard]] bool Save(dao::Recordset& rs);
    // Writes the line's layer (adding it on the first call); false for a line without a product.
    [[nodiscard]] bool CreateInventoryLayer();

    // Has `restore` put the line's fields and what it knew of its row back when the unit of
    // writes it is saved in does not land.
    void Watch(RestoreOnFailure& restore)
    {
        restore.Watch(m_f);
        restore.Watch(m_row);
    }


    // Where a line's quantity lands: its product and its purchase order's line.
    struct Receipt {
        std::int32_t productID = -1;
        std::int32_t purchaseOrderID = -1;
        std::string itemCode;
        double quantity = 0;
    };

private:
    // Moves stock and the purchase order by `whole` units (stock) and `exact` quantity (the
    // order line's received quantity) for what `where` names.
    bool UpdateStockLevels(const Receipt& where, std::int32_t whole);
    bool UpdatePOReceived(const Receipt& where, double exact);
    void DropLayer();
    // Brings the order's received marks in step after its line moved by `change`.
    void MarkOrder(std::int32_t purchaseOrderID, double change);

    vb::Date m_receiptDate;
    std::string m_bookmark = "-1";
    std::string m_vendInvNum;
    std::int32_t m_vendorID = 0;
    struct {
        vb::Currency shipping, oldShipping, taxes, oldTaxes, misc, oldMisc;
    } m_charges;
};

}  // namespace objects
