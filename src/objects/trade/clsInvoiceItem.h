// An invoice line: the product sold with its quantities (ordered, shipped, shipped before, on
// back order), price, cost, category and line number, and the product's three ledger accounts.
// One row of Sales, which has no key: every save adds a row. AdjustInventory takes what was
// shipped since the last adjustment off the product's stock on hand. The line keeps no dirty flag.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dao/dao.h"
#include "platform/vb/currency.h"

namespace objects {

class clsInvoiceItem final {
public:
    clsInvoiceItem();

    // Fills the line from the current row of a recordset on Sales (the product's accounts too).
    [[nodiscard]] bool LoadFromRecordset(const dao::Recordset& rs);
    // Adds the line as a new Sales row.
    [[nodiscard]] bool Save();
    // Adds the line as a new row through the caller's recordset on Sales; after a failure the
    // recordset holds no half-added row and can take the next line.
    [[nodiscard]] bool SaveToRecordset(dao::Recordset& rs);
    // Takes the quantity shipped since the last adjustment off OnHand of the product, when the
    // caller's recordset on Products holds it; one statement adding the change.
    [[nodiscard]] bool AdjustInventory(dao::Recordset& rs);

    std::int32_t InvoiceID() const { return m_f.InvoiceID; }
    void InvoiceID(std::int32_t id) { m_f.InvoiceID = id; }
    std::int32_t CustomerID() const { return m_f.CustomerID; }
    void CustomerID(std::int32_t id) { m_f.CustomerID = id; }
    std::int32_t ProductID() const { return m_f.ProductID; }
    // Also takes the product's accounts (those not -1 nor Null); -1 reads nothing.
    void ProductID(std::int32_t id);
    const std::string& ItemCode() const { return m_f.ItemCode; }
    void ItemCode(std::string code) { m_f.ItemCode = std::move(code); }
    const std::string& Description() const { return m_f.Description; }
    void Description(std::string description) { m_f.Description = std::move(description); }
    float Quantity() const { return m_f.Quantity; }
    void Quantity(float quantity) { m_f.Quantity = quantity; }
    vb::Currency price() const { return m_f.Price; }
    void price(vb::Currency amount) { m_f.Price = amount; }
    float ShippedQuantity() const { return m_f.ShippedQuantity; }
    void ShippedQuantity(float quantity) { m_f.ShippedQuantity = quantity; }
    float PreviouslyShipped() const { return m_f.PreviouslyShipped; }
    void PreviouslyShipped(float quantity) { m_f.PreviouslyShipped = quantity; }
    float BOQuantity() const { return m_f.BOQuantity; }
    void BOQuantity(float quantity) { m_f.BOQuantity = quantity; }
    vb::Currency Cost() const { return m_f.Cost; }
    void Cost(vb::Currency cost) { m_f.Cost = cost; }
    vb::Currency TotalCost() const;  // Cost times Quantity
    bool Taxable() const { return m_f.Taxable; }
    void Taxable(bool taxable) { m_f.Taxable = taxable; }
    float OriginalQuantity() const { return 0; }
    const std::string& Category() const { return m_f.Category; }
    void Category(std::string category) { m_f.Category = std::move(category); }
    std::int32_t InventoryAccount() const { return m_inventoryAccount; }
    std::int32_t SalesAccount() const { return m_salesAccount; }
    std::int32_t COGSAccount() const { return m_cogsAccount; }
    std::int16_t LineNum() const;  // overflow (6) when the stored number lies outside Integer
    void LineNum(std::int16_t number) { m_f.LineNum = number; }

    struct Fields {
        std::int32_t InvoiceID = -1;
        std::int32_t CustomerID = -1;
        std::int32_t ProductID = -1;
        std::string ItemCode;
        std::string Description;
        float Quantity = 0;
        vb::Currency Price;
        float ShippedQuantity = 0;
        float PreviouslyShipped = 0;
        float BOQuantity = 0;
        vb::Currency Cost;
        bool Taxable = true;
        std::string Category;
        std::int32_t AddressID = -1;
        std::int32_t DepartmentID = -1;
        std::int32_t LineNum = -1;
    };

private:
    Fields m_f;
    float m_adjustedQuantity = 0;  // shipped quantity already taken off the stock
    std::int32_t m_inventoryAccount;
    std::int32_t m_salesAccount;
    std::int32_t m_cogsAccount;
};

}  // namespace objects
