// The CSV dispatcher and the Peachtree list imports. A file whose first cell is "Customer ID",
// "Vendor ID" or "Item ID" is a Peachtree customer, vendor or item list: its header line names
// the columns, and every further line holding data becomes a Customers or Products row (a line
// with fewer cells leaves the last columns empty). Any other
// file goes to the mapping dialog and the mapped imports.
#pragma once

#include "import/import_view.h"

namespace importer {

// Imports gsFileName under the file number giFileNum. Returns when the file was imported or
// cancelled (gbAbort then set); when the user cancels the mapping dialog, ends the program.
// Returns the number of records stored. A line of a Peachtree list with more cells than its
// header is not stored: the import goes on, and one message at the end names those lines.
long ImportCSV(ImportLabels& labels, FieldMappingDialog& dialog);

}  // namespace importer
