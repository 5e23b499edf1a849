// The customer record writer: stores a CustInfo as a Customers row, adding it under a new key or
// updating the row of its key.
#pragma once

#include "shared/cust_info.h"

namespace shared {

// Saves the record; a record without a key (negative InternalCustID) is given a fresh one, which
// stays in rec.InternalCustID. Returns false when nothing was stored (the error has been shown).
bool SaveCustInfo(CustInfo& rec);

}  // namespace shared
