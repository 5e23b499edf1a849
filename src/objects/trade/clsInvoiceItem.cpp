/*
 * Puts an invoice line into Sales rows through a column table and keeps the product's three ledger
 * accounts beside it. A load reads InvoiceID and CustomerID, then ProductID through its setter so
 * the accounts come with it, then the other columns. Both save paths append a row and add the
 * derived TotalCost. AdjustInventory measures from m_adjustedQuantity, which a load sets from
 * PrevShippedQty and each adjustment moves up to the shipped quantity.
 */
#include "objects/trade/clsInvoiceItem.h"

#include <limits>
#include <span>

#include "database/connection.h"
#include "objects/guarded_call.h"
#include "objects/row_map.h"
#include "objects/trade/quantities.h"

namespace objects {

namespace {

using F = clsInvoiceItem::Fields;

// The columns a save writes, in order; ProductID is read through its setter, TotalCost written apart.
const Column<F> kColumns[] = {
    {"InvoiceID", &F::InvoiceID},
    {"CustomerID", &F::CustomerID},
    {"ProductID", &F::ProductID, Read::Never},
    {"ItemCode", &F::ItemCode},
    {"Description", &F::Description, Read::Value, Write::IfNotEmpty},
    {"Quantity", &F::Quantity},
    {"Price", &F::Price},
    {"QtyShipped", &F::ShippedQuantity},
    {"PrevShippedQty", &F::PreviouslyShipped},
    {"BOQty", &F::BOQuantity},
    {"ItemCost", &F::Cost},
    {"Taxable", &F::Taxable},
    {"Category", &F::Category, Read::IfNotNull, Write::IfNotEmpty},
    {"AddressID", &F::AddressID, Read::IfNotNull},
    {"DepartmentID", &F::DepartmentID, Read::IfNotNull},
    {"LineNum", &F::LineNum, Read::IfNotNull},
};

}  // namespace

// The accounts start from the program-wide defaults and keep them wherever a product supplies
// none.
clsInvoiceItem::clsInvoiceItem()
    : m_inventoryAccount(program::gInvAcctID), m_salesAccount(program::gSalesAcctID), m_cogsAccount(program::gCOGSAcctID)
{
}

void clsInvoiceItem::ProductID(std::int32_t id)
{
    m_f.ProductID = id;
    // Setting -1 clears only the product; accounts taken from an earlier product stay as they
    // were.
    if (id == -1) return;
    const dao::Recordset rs = program::gDB.OpenRecordset(
        "SELECT InvAcctID, IncAcctID, COGSAcctID FROM Products WHERE ProductID = ?", dao::RecordsetType::Snapshot, {id});
    if (rs.Eof()) return;
    const auto take = [&](const char* column, std::int32_t& account) {
        const vb::Variant value = rs.Value(column);
        // A stored -1 counts as no account: a product with InvAcctID -1 leaves m_inventoryAccount
        // unchanged.
        if (!value.IsNull() && value.ToLong() != -1) account = value.ToLong();
    };
    take("InvAcctID", m_inventoryAccount);
    take("IncAcctID", m_salesAccount);
    take("COGSAcctID", m_cogsAccount);
}

vb::Currency clsInvoiceItem::TotalCost() const
{
    // The product is worked out in double and then converted back: Cost 2.50 with Quantity 3 gives
    // 7.50.
    return vb::CCur(m_f.Cost.ToDouble() * static_cast<double>(m_f.Quantity));
}

std::int16_t clsInvoiceItem::LineNum() const
{
    // The field is 32-bit, so a stored 40000 raises here, while the default -1 comes back as -1.
    if (m_f.LineNum < std::numeric_limits<std::int16_t>::min() || m_f.LineNum > std::numeric_limits<std::int16_t>::max()) {
        vb::Raise(vb::kErrOverflow);
    }
    return static_cast<std::int16_t>(m_f.LineNum);
}

bool clsInvoiceItem::LoadFromRecordset(const dao::Recordset& rs)
{
    Call call(Handler::Untitled);
    return call.Run([&] {
        // Column 2 is ProductID, marked Read::Never, so the table is read in two spans on either
        // side of it.
        const std::span<const Column<F>> columns(kColumns);
        ReadRow(call, rs, m_f, columns.first(2));
        call.Next([&] { ProductID(rs.Value("ProductID").ToLong()); });
        ReadRow(call, rs, m_f, columns.subspan(3));
        // What was shipped before counts as already taken off the stock, so the next
        // AdjustInventory moves only shipping added after this load.
        m_adjustedQuantity = m_f.PreviouslyShipped;
    });
}

bool clsInvoiceItem::Save()
{
    Call call(Handler::Untitled);
    return call.Run([&] {
        // A recordset that reads no row: it only adds one.
        dao::Recordset rs = program::gDB.OpenRecordset("SELECT * FROM Sales WHERE 0 = 1");
        return SaveToRecordset(rs);
    });
}

bool clsInvoiceItem::SaveToRecordset(dao::Recordset& rs)
{
    Call call(Handler::Untitled);
    const bool saved = call.Run([&] {
        rs.AddNew();
        WriteRow(rs, m_f, std::span<const Column<F>>(kColumns));
        // TotalCost has no entry in the column table, so it is set here from Cost and Quantity as
        // they stand at save time.
        rs.Fields("TotalCost") = TotalCost();
        call.Retry([&] { rs.Update(); });
    });
    if (!saved) {
        // The row being added is dropped, so the caller's recordset can take the next line.
        try {
            rs.CancelUpdate();
        } catch (const vb::Error&) {
            // Nothing was being added: the failure came before AddNew.
        }
    }
    return saved;
}

bool clsInvoiceItem::AdjustInventory(dao::Recordset& rs)
{
    if (m_f.ProductID == -1) return true;
    Call call(Handler::Delete);
    return call.Run([&] {
        // rs only tells whether the product exists; the stock change runs through gDB, and a
        // product that rs does not hold returns success with nothing changed.
        rs.FindFirst("ProductID = ?", {m_f.ProductID});
        if (rs.NoMatch()) return;
        // When ShippedQuantity has fallen below what was already taken, the difference is negative
        // and the statement puts stock back.
        const std::int32_t shipped = WholeQuantity(m_f.ShippedQuantity) - WholeQuantity(m_adjustedQuantity);
        program::gDB.Execute("UPDATE Products SET OnHand = OnHand - ? WHERE ProductID = ?", {shipped, m_f.ProductID});
        // The mark moves only after the update has run, so a second call with no new shipping
        // subtracts 0.
        m_adjustedQuantity = m_f.ShippedQuantity;
    });
}

}  // namespace objects
