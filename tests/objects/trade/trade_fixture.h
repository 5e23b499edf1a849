// What the tests of receipts, taxes and invoice lines share: products, vendor-product rows,
// purchase orders with their lines and taxes, vendors, and reads of what the tables hold.
#pragma once

#include <cstdint>
#include <string>

#include "objects/support/objects_fixture.h"
#include "platform/vb/currency.h"

namespace trade_test {

struct OrderLine {
    std::string itemCode;
    std::int32_t productID;
    float quantity;
    float received;
    std::string cost;
};

// Adds a product with stock and quantity on order, and one vendor-product row of it.
void AddProduct(std::int32_t productID, std::int16_t onHand, std::int16_t onOrder);
// Adds a purchase order of the vendor with its lines.
void AddPurchaseOrder(std::int32_t orderID, std::int32_t vendorID, std::initializer_list<OrderLine> lines);
// Adds a vendor (a Customers row) with its purchase account.
void AddVendor(std::int32_t vendorID, std::int32_t purchaseAcctID);

// One column of the first row the query gives.
vb::Variant ValueOf(const std::string& sql, const dao::Params& params = {});
std::int32_t OnHand(std::int32_t productID);
std::int32_t OnOrder(std::int32_t productID);
std::int32_t VendorOnOrder(std::int32_t productID);
// The received quantity of the order's lines, in table order.
std::vector<float> Received(std::int32_t orderID);
// The sum of the layers' quantities of a product.
std::int32_t LayeredQuantity(std::int32_t productID);

}  // namespace trade_test
