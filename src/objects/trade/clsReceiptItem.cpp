#include "objects/trade/clsReceiptItem.h"

#include <optional>
#include <span>

#include "database/connection.h"
#include "objects/row_map.h"
#include "objects/trade/quantities.h"

namespace objects {

namespace {

using F = clsReceiptItem::Fields;
using Receipt = clsReceiptItem::Receipt;

const Column<F> kColumns[] = {
    {"RcptItemID", &F::ID, Read::Value, Write::Never},
    {"RcptID", &F::ReceiptID},
    {"POrderID", &F::PurchaseOrderID},
    {"ProductID", &F::ProductID},
    {"ItemCode", &F::ItemCode, Read::IfNotNull, Write::IfNotEmpty},
    {"Description", &F::Description, Read::IfNotNull, Write::IfNotEmpty},
    {"Quantity", &F::Quantity},
    {"Price", &F::Price},
    {"GLAcctID", &F::GLAccountID},
    {"InvLayerID", &F::InventoryLayerID},
};

// What the stored row of a line received, and its layer; nothing when the row is not stored.
struct StoredLine {
    Receipt receipt;
    std::int32_t layerID = -1;
};

std::optional<StoredLine> ReadStoredLine(std::int32_t id)
{
    if (id == -1) return std::nullopt;
    const dao::Recordset row =
        program::gDB.OpenRecordset("SELECT ProductID, POrderID, ItemCode, Quantity, InvLayerID FROM RcptItems "
                                   "WHERE RcptItemID = ?",
                                   dao::RecordsetType::Snapshot, {id});
    if (row.Eof()) return std::nullopt;
    const auto orNull = [&](const char* column, auto read, auto fallback) {
        const vb::Variant value = row.Value(column);
        return value.IsNull() ? fallback : read(value);
    };
    StoredLine stored;
    stored.receipt.productID = orNull("ProductID", [](const vb::Variant& v) { return v.ToLong(); }, -1);
    stored.receipt.purchaseOrderID = orNull("POrderID", [](const vb::Variant& v) { return v.ToLong(); }, -1);
    stored.receipt.itemCode = orNull("ItemCode", [](const vb::Variant& v) { return v.ToString(); }, std::string());
    stored.receipt.quantity = orNull("Quantity", [](const vb::Variant& v) { return v.ToDouble(); }, 0.0);
    stored.layerID = orNull("InvLayerID", [](const vb::Variant& v) { return v.ToLong(); }, -1);
    return stored;
}

bool SameTargets(const Receipt& a, const Receipt& b)
{
    return a.productID == b.productID && a.purchaseOrderID == b.purchaseOrderID && a.itemCode == b.itemCode;
}

}  // namespace

clsReceiptItem::clsReceiptItem() { m_f.GLAccountID = program::gInvAcctID; }

void clsReceiptItem::WatchKeys(RestoreOnFailure& keys)
{
    keys.Watch(m_f.ID);
    keys.Watch(m_f.InventoryLayerID);
}

clsReceiptItem::Receipt clsReceiptItem::Current() const
{
    return {m_f.ProductID, m_f.PurchaseOrderID, m_f.ItemCode, m_f.Quantity};
}

bool clsReceiptItem::Load(const dao::Recordset& rs)
{
    Call call(Handler::Untitled);
    return call.Run([&] {
        ReadRow(call, rs, m_f, std::span<const Column<F>>(kColumns));
        MarkDirty(false);
    });
}

bool clsReceiptItem::Save(dao::Recordset& rs)
{
    Call call(Handler::Untitled);
    RestoreOnFailure keys;
    WatchKeys(keys);
    bool complete = false;
    const bool saved = call.Run([&] {
        call.Transact([&] {
            const std::optional<StoredLine> before = ReadStoredLine(m_f.ID);
            bool layered = false;
            if (m_f.ProductID == -1) {
                DropLayer();
            } else {
                layered = CreateInventoryLayer();
            }
            rs.FindFirst("RcptItemID = ?", {m_f.ID});
            SaveRow(call, rs, rs.NoMatch(), "RcptItemID", m_f.ID,
                    [&](dao::Recordset& row) { WriteRow(row, m_f, std::span<const Column<F>>(kColumns)); });

            // Stock and the order move by the difference between the stored row and the line now.
            const Receipt now = Current();
            bool stocked = false;
            bool ordered = false;
            if (before && SameTargets(before->receipt, now)) {
                stocked = UpdateStockLevels(now, WholeQuantity(now.quantity) - WholeQuantity(before->receipt.quantity));
                ordered = UpdatePOReceived(now, now.quantity - before->receipt.quantity);
            } else {
                if (before) {
                    UpdateStockLevels(before->receipt, -WholeQuantity(before->receipt.quantity));
                    UpdatePOReceived(before->receipt, -before->receipt.quantity);
                }
                stocked = UpdateStockLevels(now, WholeQuantity(now.quantity));
                ordered = UpdatePOReceived(now, now.quantity);
            }
            if (m_f.PurchaseOrderID >= 0) {
                program::gDB.Execute("UPDATE PurchaseOrders SET RcptID = ?, Received = -1 WHERE POrderID = ?",
                                     {m_f.ReceiptID, m_f.PurchaseOrderID});
            }
            complete = layered && stocked && ordered;
        });
    });
    if (saved) keys.Landed();
    return saved && complete;
}

bool clsReceiptItem::CreateInventoryLayer()
{
    if (m_f.ProductID == -1) return false;
    Call call(Handler::Untitled);
    return call.Run([&] {
        dao::Recordset rs = program::gDB.OpenRecordset("SELECT * FROM InvLayers WHERE InvLayerID = ?",
                                                       dao::RecordsetType::Dynaset, {m_f.InventoryLayerID});
        const bool adding = rs.Eof();
        SaveRow(call, rs, adding, "InvLayerID", m_f.InventoryLayerID, [&](dao::Recordset& row) {
            if (adding) row.Fields("QtyUsed") = std::int32_t{0};
            row.Fields("ProductID") = m_f.ProductID;
            row.Fields("LayerDate") = m_receiptDate;
            row.Fields("Quantity") = WholeQuantity(m_f.Quantity);
            row.Fields("Cost") = m_f.Price;
        });
    });
}

// A line that no longer names a product keeps no layer.
void clsReceiptItem::DropLayer()
{
    if (m_f.InventoryLayerID == -1) return;
    program::gDB.Execute("DELETE FROM InvLayers WHERE InvLayerID = ?", {m_f.InventoryLayerID});
    m_f.InventoryLayerID = -1;
}

bool clsReceiptItem::UpdateStockLevels(const Receipt& where, std::int32_t whole)
{
    if (where.productID == -1) return false;
    if (whole == 0) return true;
    program::gDB.Execute("UPDATE Products SET OnHand = OnHand + ?, QtyOnOrder = QtyOnOrder - ? WHERE ProductID = ?",
                         {whole, whole, where.productID});
    program::gDB.Execute("UPDATE VendorProducts SET QtyOnOrder = QtyOnOrder - ? WHERE ProductID = ?",
                         {whole, where.productID});
    return true;
}

// The first line of the order with the item code (compared without regard to case) receives the
// quantity and names this receipt.
bool clsReceiptItem::UpdatePOReceived(const Receipt& where, double exact)
{
    if (where.purchaseOrderID < 0 || exact == 0) return true;
    program::gDB.Execute(
        "UPDATE POItems SET Received = Received + ?, RcptID = ? WHERE rowid = "
        "(SELECT rowid FROM POItems WHERE POrderID = ? AND ItemCode LIKE ? ORDER BY rowid LIMIT 1)",
        {exact, m_f.ReceiptID, where.purchaseOrderID, LiteralLikePattern(where.itemCode)});
    return true;
}

bool clsReceiptItem::Delete()
{
    if (m_f.ID == -1) return true;
    Call call(Handler::Delete);
    RestoreOnFailure keys;
    WatchKeys(keys);
    const bool deleted = call.Run([&] {
        call.Transact([&] {
            if (const std::optional<StoredLine> stored = ReadStoredLine(m_f.ID)) {
                UpdateStockLevels(stored->receipt, -WholeQuantity(stored->receipt.quantity));
                UpdatePOReceived(stored->receipt, -stored->receipt.quantity);
                program::gDB.Execute("DELETE FROM InvLayers WHERE InvLayerID = ?", {stored->layerID});
            }
            program::gDB.Execute("DELETE FROM RcptItems WHERE RcptItemID = ?", {m_f.ID});
            m_f.ID = -1;
            m_f.InventoryLayerID = -1;
        });
    });
    if (deleted) keys.Landed();
    return deleted;
}

}  // namespace objects
