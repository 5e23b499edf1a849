// The QuickBooks IIF import: customers, vendors and items of a TAB-separated export. Header lines
// ("!CUST", "!VEND", "!INVITEM") name the columns of the record lines of their kind that follow;
// each "CUST" or "VEND" line becomes a Customers row (with its ship-to address and first contact),
// each "INVITEM" line a Products row, and an "HDR" line names the exporting program. Other lines
// (transactions, other lists) are skipped, and so are the member lines of an item group (the
// INVITEM lines after a line of INVITEMTYPE GRP, up to its ENDGRP line) and of a sales-tax group
// (after a line of INVITEMTYPE STAX, up to its ENDTAX line).
#pragma once

#include "import/import_view.h"

namespace importer {

// Imports the file gsFileName under the file number giFileNum. On return gbAbort is set when the
// file was cancelled and otherwise as it was. Returns the number of customers, vendors and items
// stored.
long ImportIIF(ImportLabels& labels);

}  // namespace importer
