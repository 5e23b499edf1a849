// The records the engines build: clearing the current customer and product, the ship-to element
// and contact list of a customer, the category list, and the sorting of one address line into
// street, city, state and ZIP.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "import/import_state.h"
#include "shared/cust_info.h"

namespace importer {

// Widths of the columns that imported texts go to (Customers, Addresses, Contacts, Products).
inline constexpr std::size_t kCustomerIDWidth = 15;
inline constexpr std::size_t kNameWidth = 80;
inline constexpr std::size_t kStreetWidth = 80;
inline constexpr std::size_t kMailingCityWidth = 30;
inline constexpr std::size_t kShipToCityWidth = 40;
inline constexpr std::size_t kStateWidth = 30;
inline constexpr std::size_t kZipWidth = 15;
inline constexpr std::size_t kPhoneWidth = 15;
inline constexpr std::size_t kContactWidth = 50;
inline constexpr std::size_t kWholesaleIDWidth = 15;
inline constexpr std::size_t kItemCodeWidth = 50;
inline constexpr std::size_t kDescriptionWidth = 80;
inline constexpr std::size_t kCategoryWidth = 50;

// Starts the next customer, vendor or prospect: opens the connection when it is closed and makes
// gudtCust a fresh import record: no key, the customer number "-1", every text empty, taxable,
// today's date as the card's expiry, no tax rates (-1), no ledger accounts (-1), tax schedule,
// payment days and amounts 0, not locked, no old memo, no ship-to address and no contact.
// Nothing of the record before survives.
void ClearCustomer();

// The ProductID of a product read before the file's import stored one: its writer then takes the
// highest stored key plus one. (The import reads nothing of the database while it reads the file:
// the writer may be storing the records read before.)
inline constexpr std::int32_t kNoProductKeyYet = -1;

// Starts the next product: gudtProduct with a new ProductID, texts empty, amounts 0, taxable. The
// key is the one after the last that this file's import stored (gnNextProductKey), or, before the
// first, kNoProductKeyYet.
void ClearProduct();

// Ship-to element 1 of the record, made (blank, with a blank element 0) when missing.
shared::ShipToAddress& ShipTo(shared::CustInfo& rec);
// Adds a contact name as the record's next contact; the first one goes to element 1.
void AddContact(shared::CustInfo& rec, std::string name);

// Sets the product's category and adds the name to the run's category list.
void SetCategory(ProductInfo& product, std::string category);

// An item code taken from the description when it has none, and the reverse.
void CompleteProductCodes(ProductInfo& product);

// Adds a line to the street after one space, the whole cut to the street's width.
void AddStreetLine(std::string& street, std::string_view line);

// Sorts one line of an address block into the fields given. A line that repeats the customer's
// name, an empty line and a telephone number change nothing; "City, ST 12345" and
// "City, ST 12345-6789" set city, state and ZIP (the city cut to `cityWidth`); any other line is
// added to the street after one space.
void ParseAddressLine(std::string_view line, std::string& street, std::string& city,
                      std::string& state, std::string& zip, std::size_t cityWidth);

}  // namespace importer
