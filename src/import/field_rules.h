// How a cell of an import file sets a field of the current customer (gudtCust) or product
// (gudtProduct). Every engine translates its column names into these rules through its own
// vocabulary, so one rule behaves the same in IIF lists, Peachtree lists and mapped files.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "import/import_view.h"

namespace importer {

enum class FieldRule {
    Ignore,             // a column that is not used
    // Customers, vendors and prospects
    CustomerNumber,     // CustomerID: trimmed, cut to 15
    Name,               // Name: cut to 80, trimmed; shown in the DataID label
    BillAddressLine,    // a line of the mailing address block, sorted by ParseAddressLine
    ShipAddressLine,    // a line of the ship-to address block, sorted by ParseAddressLine
    BillStreetFirst,    // added to MailingAddress, unless it reads "FIRST ADDRESS LINE"
    BillStreetSecond,   // added to MailingAddress, unless it reads "SECOND ADDRESS LINE"
    BillStreet,         // added to MailingAddress
    ShipStreetFirst,    // added to the ship-to Street1, unless it reads "FIRST ADDRESS LINE"
    ShipStreetSecond,   // added to the ship-to Street1, unless it reads "SECOND ADDRESS LINE"
    ShipStreet,         // added to the ship-to Street1
    BillCity,           // MailingCity: cut to its column's 30, trimmed
    BillState,          // MailingState: cut to 30, trimmed
    BillZip,            // MailingZIPCode: cut to 15, trimmed
    ShipCity,           // ship-to City: cut to 40, trimmed
    ShipState,          // ship-to State: cut to 30, trimmed
    ShipZip,            // ship-to Zip: cut to 15, trimmed
    Phone1,             // MasterPhone: cut to 15, trimmed
    Phone2,             // Phone2: cut to 15, trimmed
    Fax,                // Fax: cut to 15, trimmed
    Email,              // cut to 50, trimmed
    WebAddress,         // cut to 50, trimmed
    Salesman,           // cut to 20, trimmed
    SalesCode,          // cut to 20, trimmed
    SalesTerritory,     // cut to 30, trimmed
    WholesaleID,        // cut to 15, trimmed
    CreditCardNumber,   // CCNumber: cut to 25, trimmed
    CreditCardType,     // CCType: cut to 25, trimmed
    CreditCardExpDate,  // CCExpDate: the cell as a date; a cell that is no date leaves the date
    UserDef1,           // cut to 255, trimmed
    UserDef2,
    UserDef3,
    Contact,            // cut to 50, trimmed; a name that is not empty becomes the next contact
    Note,               // appended to Memo after one space
    Memo,               // appended to Memo with no separator
    CreditLimit,        // the cell's number as money
    CreditLimitWithoutCommas,  // the number of the cell with every comma removed, as money
    TaxableWhenY,       // IsTaxable: the cell reads "Y"
    TaxableUnlessNo,    // IsTaxable: the cell reads none of "0", "FALSE", "NO", "N"
    ProspectWhenTrue,   // Status 0 when the cell reads "TRUE"
    // Products
    ItemCode,           // ItemCode: trimmed, cut to 50
    ItemCodeAsIs,       // ItemCode: cut to 50
    Description,        // Description: trimmed, cut to 80; the DataID label shows it uncut
    DescriptionCutFirst,  // Description: cut to 80, trimmed; shown in the DataID label
    Category,           // Category: cut to 50, trimmed; collected in the category list
    ItemTaxableWhenY,   // Taxable: the cell reads "Y"
    ItemTaxableWhenYOrNumber,  // Taxable: the cell reads "Y" or is a number other than 0
    Price,              // T1Price: the cell's number as money, a last "%" dropped
    Cost,               // Cost: the cell's number as money
    OnHand,             // OnHand: the cell's number, rounded to a whole number
};

// A column name of a file's vocabulary and its rule.
struct VocabularyEntry {
    std::string_view name;
    FieldRule rule;
};
using Vocabulary = std::span<const VocabularyEntry>;

// The rule of the name; Ignore when the vocabulary does not hold it. Names compare exactly.
FieldRule RuleOf(Vocabulary vocabulary, std::string_view name);

// A column of a file: its rule, and its name as the file or the user gave it (for messages).
struct FieldColumn {
    FieldRule rule = FieldRule::Ignore;
    std::string name;
};

// Applies one cell to gudtCust or gudtProduct by the column's rule. A number that does not fit
// its field raises the runtime's error naming the column.
void ApplyField(const FieldColumn& column, std::string_view cell, ImportLabels& labels);

// Applies cells[first + k] by columns[k] for every cell that has a column.
void ApplyFields(const std::vector<FieldColumn>& columns, const std::vector<std::string>& cells,
                 std::size_t first, ImportLabels& labels);

}  // namespace importer
