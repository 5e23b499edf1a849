/*
 * Test helpers that write rows straight into the program's tables with parameterized gDB.Execute
 * calls and read values back with Snapshot recordsets. The adders give their rows fixed defaults,
 * and the readers return one number or a list for assertions.
 */
#include "trade_fixture.h"

#include <gtest/gtest.h>

#include "database/connection.h"

namespace trade_test {

void AddProduct(std::int32_t productID, std::int16_t onHand, std::int16_t onOrder)
{
    // Every product also gets a VendorProducts row for vendor 1 only, with the same quantity on
    // order.
    program::gDB.Execute("INSERT INTO Products (ProductID, Description, OnHand, QtyOnOrder) VALUES (?, ?, ?, ?)",
                         {productID, "Product " + std::to_string(productID), onHand, onOrder});
    program::gDB.Execute("INSERT INTO VendorProducts (ProductID, VendorID, QtyOnOrder) VALUES (?, ?, ?)",
                         {productID, std::int32_t{1}, onOrder});
}

void AddPurchaseOrder(std::int32_t orderID, std::int32_t vendorID, std::initializer_list<OrderLine> lines)
{
    // The order and each of its lines start with RcptID -1, and the order starts with Received 0.
    // Each line is described as "Item <code>", and its cost string is parsed by Money.
    program::gDB.Execute("INSERT INTO PurchaseOrders (POrderID, VendorID, Received, RcptID) VALUES (?, ?, 0, -1)",
                         {orderID, vendorID});
    for (const OrderLine& line : lines) {
        program::gDB.Execute(
            "INSERT INTO POItems (POrderID, VendorID, ProductID, ItemCode, Description, Quantity, Received, Cost, "
            "RcptID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, -1)",
            {orderID, vendorID, line.productID, line.itemCode, "Item " + line.itemCode, line.quantity, line.received,
             objects_test::Money(line.cost)});
    }
}

void AddVendor(std::int32_t vendorID, std::int32_t purchaseAcctID)
{
    // Vendors are rows of the Customers table.
    program::gDB.Execute("INSERT INTO Customers (InternalCustID, Name, PurchaseAcctID) VALUES (?, ?, ?)",
                         {vendorID, "Vendor " + std::to_string(vendorID), purchaseAcctID});
}

vb::Variant ValueOf(const std::string& sql, const dao::Params& params)
{
    // Gives the first field of the first row. An empty result records a failure naming the SQL and
    // gives an empty Variant, so the caller carries on.
    const dao::Recordset rs = program::gDB.OpenRecordset(sql, dao::RecordsetType::Snapshot, params);
    EXPECT_FALSE(rs.Eof()) << sql;
    return rs.Eof() ? vb::Variant() : rs.Value(rs.FieldNames().front());
}

std::int32_t OnHand(std::int32_t productID)
{
    return ValueOf("SELECT OnHand FROM Products WHERE ProductID = ?", {productID}).ToLong();
}
std::int32_t OnOrder(std::int32_t productID)
{
    return ValueOf("SELECT QtyOnOrder FROM Products WHERE ProductID = ?", {productID}).ToLong();
}
std::int32_t VendorOnOrder(std::int32_t productID)
{
    return ValueOf("SELECT QtyOnOrder FROM VendorProducts WHERE ProductID = ?", {productID}).ToLong();
}

std::vector<float> Received(std::int32_t orderID)
{
    std::vector<float> received;
    // One value per POItems row of the order, in the order the recordset returns them.
    for (dao::Recordset rs = program::gDB.OpenRecordset("SELECT Received FROM POItems WHERE POrderID = ?",
                                                        dao::RecordsetType::Snapshot, {orderID});
         !rs.Eof(); rs.MoveNext()) {
        received.push_back(rs.Value("Received").ToSingle());
    }
    return received;
}

std::int32_t LayeredQuantity(std::int32_t productID)
{
    // Adds up the layers' quantities as whole numbers; a product with no layers gives 0.
    std::int32_t sum = 0;
    for (dao::Recordset rs = program::gDB.OpenRecordset("SELECT Quantity FROM InvLayers WHERE ProductID = ?",
                                                        dao::RecordsetType::Snapshot, {productID});
         !rs.Eof(); rs.MoveNext()) {
        sum += rs.Value("Quantity").ToLong();
    }
    return sum;
}

}  // namespace trade_test
