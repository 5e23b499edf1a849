/*
 * Turns a comma-delimited file, whose columns the user linked to captions in the mapping dialog,
 * into stored customers, vendors, prospects or products. LinkedColumns resolves each linked
 * caption through the data type's caption table into a rule. ImportMappedFile reads the file line
 * by line and hands each line's cells to a callback for the data type. That callback resets the
 * shared current record (gudtCust or gudtProduct), applies the cells by those rules and saves the
 * record. The dialog must have set gsFileName, gasFieldLinks, gnFieldCount and gbHasHeader before
 * either engine runs.
 */
#include "import/delimited_import.h"

#include <string>
#include <utility>
#include <vector>

#include "database/connection.h"
#include "import/cells.h"
#include "import/field_rules.h"
#include "import/import_records.h"
#include "import/import_run.h"
#include "import/import_state.h"
#include "import/overfull_lines.h"
#include "platform/vb/file.h"

namespace importer {

namespace {

// The captions of the mapping dialog; the three ID captions name the same field.
constexpr VocabularyEntry kCustomerCaptions[] = {
    {"Customer ID", FieldRule::CustomerNumber},
    {"Vendor ID", FieldRule::CustomerNumber},
    {"Prospect ID", FieldRule::CustomerNumber},
    {"Name", FieldRule::Name},
    {"Mailing Address", FieldRule::BillStreet},
    {"Mailing City", FieldRule::BillCity},
    {"Mailing State", FieldRule::BillState},
    {"Mailing ZIP Code", FieldRule::BillZip},
    {"Shipping Address", FieldRule::ShipStreet},
    {"Shipping City", FieldRule::ShipCity},
    {"Shipping State", FieldRule::ShipState},
    {"Shipping ZIP Code", FieldRule::ShipZip},
    {"Master Phone", FieldRule::Phone1},
    {"Phone 2", FieldRule::Phone2},
    {"Fax", FieldRule::Fax},
    {"Email", FieldRule::Email},
    {"Web Address", FieldRule::WebAddress},
    {"Salesman", FieldRule::Salesman},
    {"Sales Code", FieldRule::SalesCode},
    {"Sales Territory", FieldRule::SalesTerritory},
    {"Credit Limit", FieldRule::CreditLimit},
    {"Wholesale ID", FieldRule::WholesaleID},
    {"Credit Card Number", FieldRule::CreditCardNumber},
    {"Credit Card ExpDate", FieldRule::CreditCardExpDate},
    {"Credit Card Type", FieldRule::CreditCardType},
    {"Is Taxable", FieldRule::TaxableUnlessNo},
    {"Memo", FieldRule::Memo},
    {"User Defined 1", FieldRule::UserDef1},
    {"User Defined 2", FieldRule::UserDef2},
    {"User Defined 3", FieldRule::UserDef3},
    {"Contact", FieldRule::Contact},
};

// A linked caption this table lacks resolves to Ignore, so its column is read but sets nothing.
constexpr VocabularyEntry kProductCaptions[] = {
    {"Item Code", FieldRule::ItemCodeAsIs},
    {"Description", FieldRule::DescriptionCutFirst},
    {"Category", FieldRule::Category},
    {"Price", FieldRule::Price},
    {"Cost", FieldRule::Cost},
    {"On Hand", FieldRule::OnHand},
    {"Is Taxable", FieldRule::ItemTaxableWhenYOrNumber},
};

// The file's columns as the dialog linked them: column k of the file is element k - 1.
std::vector<FieldColumn> LinkedColumns(Vocabulary vocabulary) {
    // gasFieldLinks is indexed from 1, as the dialog fills it. A file column whose index lies past
    // its end gets an empty caption, which neither caption table holds, so the column is ignored.
    // With gnFieldCount of 0 or less the result is empty.
    std::vector<FieldColumn> columns;
    for (std::int16_t k = 1; k <= gnFieldCount; ++k) {
        const std::string caption = static_cast<std::size_t>(k) < gasFieldLinks.size() ? gasFieldLinks[k] : "";
        columns.push_back({RuleOf(vocabulary, caption), caption});
    }
    return columns;
}

// Opens the file under a new file number, skips the header line when there is one, and hands
// every line that holds data, split into cells, to `importRow`; a line with more cells than the
// file's columns is skipped, and the lines skipped are shown at the end.
template <typename ImportRow>
long ImportMappedFile(ImportRow importRow) {
    // A fresh file number for this run; giFileNum is shared state that the dialog's FireGrid also
    // sets.
    giFileNum = static_cast<std::int16_t>(vb::FreeFile());
    const auto file = OpenImportFile(gsFileName, giFileNum, kCommaSeparated);
    // When the file cannot be opened the database is closed and the count is 0, as on every early
    // return here.
    if (!file) {
        database::CloseMainDB();
        return 0;
    }
    // An empty file has no header to skip. A read error here stops the import, closes the file and
    // the database, and stores nothing.
    if (gbHasHeader && !file->AtEnd()) {
        try {
            file->ReadLine();
        } catch (const vb::Error& e) {
            StopImport(*file, e.Description());
            file->Close();
            database::CloseMainDB();
            return 0;
        }
    }
    TableWriters writers;
    std::vector<std::string> cells;  // the cells of the line, kept from line to line
    // Sized by gnFieldCount, the number of columns the dialog showed; a line with more cells is
    // counted as overfull instead of imported.
    OverfullLines overfull(static_cast<std::size_t>(gnFieldCount));
    const long stored = RunImportFile(*file, writers, [&](const std::string& line) {
                            SplitCells(line, kCommaSeparated, cells);
                            // Blank lines are dropped first, so they never reach the overfull
                            // check and are never imported.
                            if (!IsBlankLine(cells) && !overfull.Skip(*file, cells.size())) importRow(cells, writers);
                        }).stored;
    // The skipped lines are reported only after the whole file has been read.
    overfull.Show(file->Path());
    return stored;
}

// Status 1 and 2 name customers and vendors; any other status, 0 included, is shown as prospects.
const char* DataTypeOf(std::int16_t status) {
    switch (status) {
    case 1: return "Customers";
    case 2: return "Vendors";
    default: return "Prospects";
    }
}

}  // namespace

long ImportDelimitedCustomers(std::int16_t status, ImportLabels& labels) {
    const std::vector<FieldColumn> columns = LinkedColumns(kCustomerCaptions);
    return ImportMappedFile([&](const std::vector<std::string>& cells, TableWriters& writers) {
        // The record is rebuilt for each line: ClearCustomer empties gudtCust, and the status is
        // set before the cells, so a rule that touches Status would apply after it.
        labels.SetDataType(DataTypeOf(status));
        ClearCustomer();
        gudtCust.Status = status;
        // Cell k goes to column k. On a line shorter than the file's columns, the remaining fields
        // stay as ClearCustomer left them.
        ApplyFields(columns, cells, 0, labels);
        writers.SaveCustomer(gudtCust);
    });
}

long ImportDelimitedProducts(ImportLabels& labels) {
    const std::vector<FieldColumn> columns = LinkedColumns(kProductCaptions);
    return ImportMappedFile([&](const std::vector<std::string>& cells, TableWriters& writers) {
        labels.SetDataType("Products");
        ClearProduct();
        ApplyFields(columns, cells, 0, labels);
        // Runs after every cell has been applied, so both the item code and the description are
        // known when one fills the other.
        CompleteProductCodes(gudtProduct);
        // gudtProduct is handed over with std::move; ClearProduct at the start of the next line
        // gives it a known state again.
        writers.SaveProduct(std::move(gudtProduct));
    });
}

// Vendors and prospects use the customer engine with status 2 and 0; Customers uses 1.
long ImportDelimited(MappedDataType type, ImportLabels& labels) {
    switch (type) {
    case MappedDataType::Customers: return ImportDelimitedCustomers(1, labels);
    case MappedDataType::Vendors: return ImportDelimitedCustomers(2, labels);
    case MappedDataType::Prospects: return ImportDelimitedCustomers(0, labels);
    case MappedDataType::Products: return ImportDelimitedProducts(labels);
    }
    // Reached only for a value outside the four named types; nothing is imported.
    return 0;
}

}  // namespace importer
