// The customer record loader and the suite's cooperative record lock (the Locked column of
// Customers), and the customer's outstanding total.
#pragma once

#include <cstdint>

#include "platform/vb/currency.h"
#include "shared/cust_info.h"

namespace shared {

// Loads the customer with its contacts, ship-to addresses and outstanding total; sets the counts
// gnContactCount and gnAddressCount. bLock asks for the record lock (loading for editing); a load
// without it clears the row's lock. Returns the blank record for a negative number, a missing
// row or a lock the user declines to take over.
CustInfo GetCustInfo(std::int32_t lInternalCustID, bool bLock = false);

// Sum of Outstanding over the customer's invoices that are not quotes; 0 when none. Errors reach
// the caller.
vb::Currency GetCustOutstanding(std::int32_t lInternalCustID);

}  // namespace shared
