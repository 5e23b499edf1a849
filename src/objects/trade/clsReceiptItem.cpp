/*
 * Stores a receipt line and keeps the purchasing tables in step with it. Save reads the row as
 * stored, writes the line, reads the row back, refreshes or drops the layer, and then moves stock
 * and the order line. When product, order and item code are unchanged it moves them by the
 * difference; otherwise it takes the stored row back from its old targets and applies the new
 * quantity in full. Delete reverses the stored row through the same helpers inside a transaction.
 * Stock moves in WholeQuantity units and order lines by the exact quantity.
 */
#include "objects/trade/clsReceiptItem.h"

#include <optional>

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
    {"Quantity", &F::Quantity, Read::Value, Write::Add},
    {"Price", &F::Price},
    {"GLAcctID", &F::GLAccountID},
    {"InvLayerID", &F::InventoryLayerID},
};

const RowMap<F> kRow{"RcptItems", "RcptItemID", &F::ID, kColumns, /*addsMissingRow=*/true};

constexpr const char* kSelectLine = "SELECT * FROM RcptItems WHERE RcptItemID = ?";

// What the stored row of a line received, and its layer; nothing when the row is not stored.
struct StoredLine {
    Receipt receipt;
    std::int32_t layerID = -1;
};

std::optional<StoredLine> ReadStoredLine(std::int32_t id)
{
    // An unsaved line (ID -1) or a row that is gone gives nothing, so Save applies the line's full
    // quantity as if it were new.
    if (id == -1) return std::nullopt;
    const dao::Recordset row =
        program::gDB.OpenRecordset("SELECT ProductID, POrderID, ItemCode, Quantity, InvLayerID FROM RcptItems "
                                   "WHERE RcptItemID = ?",
                                   dao::RecordsetType::Snapshot, {id});
    if (row.Eof()) return std::nullopt;
    // Null columns fall back to -1 for keys, an empty code and 0 quantity, so a stored row with a
    // Null ProductID moves no stock when it is taken back.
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
    // Quantity is left out on purpose, and codes are compared exactly here: "ab" becoming "AB"
    // counts as a new target, so the old quantity is taken back and the new one applied in two
    // steps.
    return a.productID == b.productID && a.purchaseOrderID == b.purchaseOrderID && a.itemCode == b.itemCode;
}

}  // namespace

// Only a new line carries the program's inventory account; Load replaces it with the stored
// GLAcctID.
clsReceiptItem::clsReceiptItem() : RowObject(kRow) { m_f.GLAccountID = program::gInvAcctID; }

bool clsReceiptItem::Load(const dao::Recordset& rs)
{
    Call call(Handler::Untitled);
    return call.Run([&] {
        m_row.Read(call, rs, m_f);
        // The values match the row they came from, so the line starts clean.
        MarkDirty(false);
    });
}

bool clsReceiptItem::Save(dao::Recordset& rs)
{
    Call call(Handler::Untitled);
    bool complete = false;
    const bool saved = SaveUnit(call, [&] {
        // This has to run before the write, which overwrites the very row being compared against.
        const std::optional<StoredLine> before = ReadStoredLine(m_f.ID);
        m_row.Write(call, m_f, &rs);
        // The line takes what its row holds now: changes another object of it made meanwhile too.
        m_row.Read(call, program::gDB.OpenRecordset(kSelectLine, dao::RecordsetType::Snapshot, {m_f.ID}), m_f);
        bool layered = false;
        if (m_f.ProductID == -1) {
            DropLayer();
        } else {
            // Only a line with a product gets a layer; for one without, layered stays false and
            // Save returns false even though the row is stored.
            layered = CreateInventoryLayer();
        }
        // A second write, because CreateInventoryLayer or DropLayer may have changed
        // InventoryLayerID after the first.
        m_row.Write(call, m_f);  // the layer's key, when it changed

        // Stock and the order move by the difference between the row before and after.
        const Receipt now{m_f.ProductID, m_f.PurchaseOrderID, m_f.ItemCode, m_f.Quantity};
        bool stocked = false;
        bool ordered = false;
        // The full quantity unless the targets match; MarkOrder below uses this value.
        double change = now.quantity;
        if (before && SameTargets(before->receipt, now)) {
            change = now.quantity - before->receipt.quantity;
            // For example, stored 10 and now 12 on the same targets: stock rises by the
            // WholeQuantity difference, 2, and the order line receives 2 more.
            stocked = UpdateStockLevels(now, WholeQuantity(now.quantity) - WholeQuantity(before->receipt.quantity));
            ordered = UpdatePOReceived(now, change);
        } else {
            if (before) {
                // For example, product A becomes B with stored 10 and now 12: A loses 10, its
                // order line gives back 10, and B then gains 12 below.
                UpdateStockLevels(before->receipt, -WholeQuantity(before->receipt.quantity));
                UpdatePOReceived(before->receipt, -before->receipt.quantity);
                MarkOrder(before->receipt.purchaseOrderID, -before->receipt.quantity);
            }
            stocked = UpdateStockLevels(now, WholeQuantity(now.quantity));
            ordered = UpdatePOReceived(now, now.quantity);
        }
        MarkOrder(m_f.PurchaseOrderID, change);
        // UpdatePOReceived always returns true, so an incomplete save here comes from a missing
        // product.
        complete = layered && stocked && ordered;
    });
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
            // QtyUsed is zeroed only when the layer is added, so what was used from an existing
            // layer survives later saves.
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
    // The key is cleared after the delete so that Save's second write stores -1 for the layer.
    program::gDB.Execute("DELETE FROM InvLayers WHERE InvLayerID = ?", {m_f.InventoryLayerID});
    m_f.InventoryLayerID = -1;
}

bool clsReceiptItem::UpdateStockLevels(const Receipt& where, std::int32_t whole)
{
    if (where.productID == -1) return false;
    // No change succeeds without a statement, so re-saving an unchanged line touches no stock.
    if (whole == 0) return true;
    // For whole = 3, OnHand rises by 3, and QtyOnOrder falls by 3 here and in every VendorProducts
    // row of the product.
    program::gDB.Execute("UPDATE Products SET OnHand = OnHand + ?, QtyOnOrder = QtyOnOrder - ? WHERE ProductID = ?",
                         {whole, whole, where.productID});
    program::gDB.Execute("UPDATE VendorProducts SET QtyOnOrder = QtyOnOrder - ? WHERE ProductID = ?",
                         {whole, where.productID});
    return true;
}

// The first line of the order with the item code (compared without regard to case) receives the
// quantity. A line that receives more names this receipt; one that nothing remains received on
// names none.
bool clsReceiptItem::UpdatePOReceived(const Receipt& where, double exact)
{
    // Any negative order ID or a zero change returns true without writing, so order moves never
    // make Save incomplete.
    if (where.purchaseOrderID < 0 || exact == 0) return true;
    // The CASE reads Received before this update: with Received 5 and exact -5 the line drops to 0
    // and RcptID becomes NULL, while exact 3 names this receipt; only the lowest-rowid match is
    // touched.
    program::gDB.Execute(
        "UPDATE POItems SET Received = Received + ?, "
        "RcptID = CASE WHEN ? > 0 THEN ? WHEN Received + ? > 0 THEN RcptID ELSE NULL END WHERE rowid = "
        "(SELECT rowid FROM POItems WHERE POrderID = ? AND ItemCode LIKE ? ORDER BY rowid LIMIT 1)",
        {exact, exact, m_f.ReceiptID, exact, where.purchaseOrderID, LiteralLikePattern(where.itemCode)});
    return true;
}

void clsReceiptItem::MarkOrder(std::int32_t purchaseOrderID, double change)
{
    if (purchaseOrderID < 0) return;
    // The check runs after the lines have moved: with no line still received, the order is cleared
    // whatever the change; a negative change on an order still partly received leaves its marks as
    // they are.
    if (!RowExists("SELECT POrderID FROM POItems WHERE POrderID = ? AND Received > 0", {purchaseOrderID})) {
        program::gDB.Execute("UPDATE PurchaseOrders SET RcptID = NULL, Received = 0 WHERE POrderID = ?", {purchaseOrderID});
    } else if (change >= 0) {
        program::gDB.Execute("UPDATE PurchaseOrders SET RcptID = ?, Received = -1 WHERE POrderID = ?",
                             {m_f.ReceiptID, purchaseOrderID});
    }
}

bool clsReceiptItem::Delete()
{
    // A line that was never stored has nothing to take back, so it succeeds at once.
    if (m_f.ID == -1) return true;
    Call call(Handler::Delete);
    return call.Run([&] {
        RestoreOnFailure restore;
        // The fields and row knowledge come back unless the transaction lands.
        Watch(restore);
        call.Transact([&] {
            // The reversal uses the stored row, not the object's values, which may hold unsaved
            // edits.
            if (const std::optional<StoredLine> stored = ReadStoredLine(m_f.ID)) {
                UpdateStockLevels(stored->receipt, -WholeQuantity(stored->receipt.quantity));
                UpdatePOReceived(stored->receipt, -stored->receipt.quantity);
                MarkOrder(stored->receipt.purchaseOrderID, -stored->receipt.quantity);
                program::gDB.Execute("DELETE FROM InvLayers WHERE InvLayerID = ?", {stored->layerID});
            }
            program::gDB.Execute("DELETE FROM RcptItems WHERE RcptItemID = ?", {m_f.ID});
            m_f.ID = -1;
            m_f.InventoryLayerID = -1;
            // The object becomes new, so its next Save adds a row and applies the full quantity.
            m_row.Forget();
        });
        restore.Landed();
    });
}

}  // namespace objects
