/*
 * Reads the file's first line and matches its trimmed first cell against the three Peachtree
 * lists. On a match, each header name gets a field rule from that list's vocabulary, and every
 * data line is applied to the shared gudtCust or gudtProduct record and then saved through the
 * table writers. Any other file is closed and handed to the mapping dialog, whose chosen type
 * drives ImportDelimited. The main database is opened before anything is read.
 */
#include "import/csv_import.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "database/connection.h"
#include "import/cells.h"
#include "import/delimited_import.h"
#include "import/field_rules.h"
#include "import/import_records.h"
#include "import/import_run.h"
#include "import/import_state.h"
#include "import/overfull_lines.h"
#include "platform/ui/ui_service.h"
#include "platform/vb/text.h"

namespace importer {

namespace {

// Several headers share one rule: PROSPECT and INACTIVE both give ProspectWhenTrue, and CONTACT
// and SECOND CONTACT both give Contact.
constexpr VocabularyEntry kCustomerColumns[] = {
    {"CUSTOMER ID", FieldRule::CustomerNumber},
    {"CUSTOMER NAME", FieldRule::Name},
    {"PROSPECT", FieldRule::ProspectWhenTrue},
    {"INACTIVE", FieldRule::ProspectWhenTrue},
    {"CUSTOMER TYPE", FieldRule::Ignore},
    {"BILL TO ADDRESS-LINE ONE", FieldRule::BillStreetFirst},
    {"BILL TO ADDRESS-LINE TWO", FieldRule::BillStreetSecond},
    {"BILL TO CITY", FieldRule::BillCity},
    {"BILL TO STATE", FieldRule::BillState},
    {"BILL TO ZIP", FieldRule::BillZip},
    {"BILL TO COUNTRY", FieldRule::Ignore},
    {"SHIP TO ADDRESS 1-LINE ONE", FieldRule::ShipStreetFirst},
    {"SHIP TO ADDRESS 1-LINE TWO", FieldRule::ShipStreetSecond},
    {"SHIP TO CITY 1", FieldRule::ShipCity},
    {"SHIP TO STATE 1", FieldRule::ShipState},
    {"SHIP TO ZIPCODE 1", FieldRule::ShipZip},
    {"SHIP TO COUNTRY 1", FieldRule::Ignore},
    {"TELEPHONE 1", FieldRule::Phone1},
    {"TELEPHONE 2", FieldRule::Phone2},
    {"FAX NUMBER", FieldRule::Fax},
    {"CONTACT", FieldRule::Contact},
    {"SECOND CONTACT", FieldRule::Contact},
    {"CREDIT LIMIT", FieldRule::CreditLimit},
    {"RESALE NUMBER", FieldRule::WholesaleID},
};

// The vendor layout reuses the customer rules, so vendors are stored as Customers rows, with TAX
// ID NUMBER in WholesaleID.
constexpr VocabularyEntry kVendorColumns[] = {
    {"VENDOR ID", FieldRule::CustomerNumber},
    {"VENDOR NAME", FieldRule::Name},
    {"INACTIVE", FieldRule::ProspectWhenTrue},
    {"ADDRESS-LINE ONE", FieldRule::BillStreetFirst},
    {"ADDRESS-LINE TWO", FieldRule::BillStreetSecond},
    {"CITY", FieldRule::BillCity},
    {"STATE", FieldRule::BillState},
    {"ZIP", FieldRule::BillZip},
    {"COUNTRY", FieldRule::Ignore},
    {"TELEPHONE 1", FieldRule::Phone1},
    {"TELEPHONE 2", FieldRule::Phone2},
    {"FAX NUMBER", FieldRule::Fax},
    {"CONTACT", FieldRule::Contact},
    {"CREDIT LIMIT", FieldRule::CreditLimit},
    {"TAX ID NUMBER", FieldRule::WholesaleID},
};

constexpr VocabularyEntry kItemColumns[] = {
    {"ITEM ID", FieldRule::ItemCode},
    {"ITEM CLASS", FieldRule::Category},
    {"ITEM DESCRIPTION", FieldRule::Description},
    {"TAXABLE", FieldRule::ItemTaxableWhenY},
    {"SALES PRICE 1", FieldRule::Price},
    {"COST", FieldRule::Cost},
};

// The three lists, recognised by the first cell of the file.
struct PeachtreeList {
    std::string_view firstCell;
    Vocabulary vocabulary;
    // Column 1 is named firstCell and takes this rule, so a header that matched needs no
    // vocabulary entry for its own first cell.
    FieldRule firstColumn;      // the rule of column 1, whatever its header says
    std::string_view dataType;  // shown in the DataType label
    // A negative status sends each line to the product path; 1 and 2 are written into
    // Customers.Status.
    std::int16_t status;        // Status of the customer record; -1 for items
};
// The first cells are compared exactly after trimming, so a header starting with "customer id" in
// lower case matches no list and goes to the mapping dialog.
constexpr PeachtreeList kLists[] = {
    {"Vendor ID", kVendorColumns, FieldRule::CustomerNumber, "Vendors", 2},
    {"Customer ID", kCustomerColumns, FieldRule::CustomerNumber, "Customers", 1},
    {"Item ID", kItemColumns, FieldRule::ItemCode, "Products", -1},
};

// The columns of the list from its header line: header names compare trimmed and upper-cased.
std::vector<FieldColumn> ColumnsOf(const PeachtreeList& list, const std::vector<std::string>& header) {
    // The loop starts at 1 because header[0] only identified the list and column 1 already holds
    // the list's own rule.
    std::vector<FieldColumn> columns{{list.firstColumn, std::string(list.firstCell)}};
    for (std::size_t i = 1; i < header.size(); ++i) {
        std::string name = vb::Trim(header[i]);
        // The name keeps its case; only the lookup is upper-cased, so " Bill To City " is stored
        // as "Bill To City" and gets BillCity.
        columns.push_back({RuleOf(list.vocabulary, vb::UCase(name)), std::move(name)});
    }
    return columns;
}

long ImportPeachtreeList(const PeachtreeList& list, const std::vector<std::string>& header,
                         ImportFile& file, ImportLabels& labels) {
    const std::vector<FieldColumn> columns = ColumnsOf(list, header);
    // Sized by the header, so a line with more cells than the header is counted here and skipped
    // rather than applied.
    OverfullLines overfull(header.size());
    TableWriters writers;
    std::vector<std::string> cells;  // the cells of the line, kept from line to line
    const FileImport imported = RunImportFile(file, writers, [&](const std::string& line) {
        SplitCells(line, kCommaSeparated, cells);
        if (IsBlankLine(cells)) return;
        if (overfull.Skip(file, cells.size())) return;
        labels.SetDataType(std::string(list.dataType));
        if (list.status < 0) {
            // gudtProduct is moved into the writer on every line, so it must be cleared before
            // ApplyFields refills it.
            ClearProduct();
            ApplyFields(columns, cells, 0, labels);
            CompleteProductCodes(gudtProduct);
            writers.SaveProduct(std::move(gudtProduct));
        } else {
            ClearCustomer();
            // Status is set before ApplyFields and IsTaxable after it, so the cells cannot change
            // IsTaxable; every Peachtree customer and vendor is stored as taxable.
            gudtCust.Status = list.status;
            ApplyFields(columns, cells, 0, labels);
            gudtCust.IsTaxable = true;
            writers.SaveCustomer(gudtCust);
        }
    });
    // Shown only after the whole file has run, as a single message for all skipped lines.
    overfull.Show(file.Path());
    return imported.stored;
}

// The cells of the file's first line; nothing for an empty file, or when the line cannot be read
// (the import then stops, gbAbort set).
std::optional<std::vector<std::string>> ReadHeader(ImportFile& file) {
    if (file.AtEnd()) return std::nullopt;
    try {
        return SplitCells(file.ReadLine(), kCommaSeparated);
    } catch (const vb::Error& e) {
        // A read failure on the header stops the import, and the caller then sees no header.
        StopImport(file, e.Description());
        return std::nullopt;
    }
}

const PeachtreeList* ListOf(const std::vector<std::string>& header) {
    // An empty header gives an empty first cell, which matches no list.
    const std::string firstCell = header.empty() ? std::string() : vb::Trim(header[0]);
    for (const auto& list : kLists)
        if (firstCell == list.firstCell) return &list;
    return nullptr;
}

}  // namespace

long ImportCSV(ImportLabels& labels, FieldMappingDialog& dialog) {
    labels.SetProgName("Peachtree");
    database::OpenMainDB();
    const auto file = OpenImportFile(gsFileName, giFileNum, kCommaSeparated);
    const auto header = file ? ReadHeader(*file) : std::nullopt;
    if (!header) {
        if (file) file->Close();
        database::CloseMainDB();
        return 0;
    }
    // The Peachtree path returns here, so the file is not closed on this line.
    if (const PeachtreeList* list = ListOf(*header)) return ImportPeachtreeList(*list, *header, *file, labels);
    // The file is closed before the dialog; ImportDelimited receives only the mapped type and the
    // labels.
    file->Close();
    const std::optional<MappedDataType> type = dialog.Show();
    if (!type) {
        database::CloseMainDB();
        ui::Ui().EndProgram();
    }
    const long stored = ImportDelimited(*type, labels);
    database::CloseMainDB();
    return stored;
}

}  // namespace importer
