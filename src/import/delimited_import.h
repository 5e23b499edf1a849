// The mapped comma-delimited imports: a file whose columns the user linked to fields in the
// mapping dialog (gasFieldLinks, gnFieldCount, gbHasHeader). Every line that holds data becomes
// one customer, vendor or prospect (with its first ship-to address and first contact) or one
// product, unless it holds more cells than the file has columns (OverfullLines).
#pragma once

#include <cstdint>

#include "import/import_view.h"

namespace importer {

// Imports gsFileName as customers (status 1), vendors (2) or prospects (0), under a file number
// of its own (giFileNum).
long ImportDelimitedCustomers(std::int16_t status, ImportLabels& labels);
// Imports gsFileName as products.
long ImportDelimitedProducts(ImportLabels& labels);
// Runs the engine of the data type chosen in the mapping dialog. Each engine returns the number of
// records it stored. A product without a description takes its item code, and the reverse.
long ImportDelimited(MappedDataType type, ImportLabels& labels);

}  // namespace importer
