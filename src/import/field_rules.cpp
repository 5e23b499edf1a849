/*
 * Applies the rules by which one cell sets one field of the current customer (gudtCust), its first
 * ship-to address, or the current product (gudtProduct). ApplyFields walks a row's cells beside
 * their columns, and ApplyField dispatches on each column's rule. Rules that only cut and trim a
 * cell into a string member are kept in two tables of member pointers, which ApplyTextRule
 * searches from the switch's default branch. Callers must reset the current record before each
 * row, since several rules add to what is already there (street lines, memo, contacts).
 */
#include "import/field_rules.h"

#include <algorithm>

#include "import/cells.h"
#include "import/import_records.h"
#include "import/import_state.h"
#include "platform/vb/date.h"
#include "platform/vb/text.h"

namespace importer {

namespace {

using shared::CustInfo;
using shared::ShipToAddress;

// Rules that put the cell, cut to the column's width and trimmed, into a text of the record.
struct CustomerText {
    FieldRule rule;
    // A pointer to a string member of CustInfo, so one loop can write any listed field.
    std::string CustInfo::*field;
    std::size_t width;
};
// ApplyTextRule stops at the first row whose rule matches, searching this table before the ship-to
// table.
constexpr CustomerText kCustomerTexts[] = {
    {FieldRule::BillCity, &CustInfo::MailingCity, kMailingCityWidth},
    {FieldRule::BillState, &CustInfo::MailingState, kStateWidth},
    {FieldRule::BillZip, &CustInfo::MailingZIPCode, kZipWidth},
    {FieldRule::Phone1, &CustInfo::MasterPhone, kPhoneWidth},
    {FieldRule::Phone2, &CustInfo::Phone2, kPhoneWidth},
    {FieldRule::Fax, &CustInfo::Fax, kPhoneWidth},
    {FieldRule::Email, &CustInfo::Email, 50},
    {FieldRule::WebAddress, &CustInfo::WebAddress, 50},
    {FieldRule::Salesman, &CustInfo::Salesman, 20},
    {FieldRule::SalesCode, &CustInfo::SalesCode, 20},
    {FieldRule::SalesTerritory, &CustInfo::SalesTerritory, 30},
    {FieldRule::WholesaleID, &CustInfo::WholesaleID, kWholesaleIDWidth},
    {FieldRule::CreditCardNumber, &CustInfo::CCNumber, 25},
    {FieldRule::CreditCardType, &CustInfo::CCType, 25},
    {FieldRule::UserDef1, &CustInfo::UserDef1, 255},
    {FieldRule::UserDef2, &CustInfo::UserDef2, 255},
    {FieldRule::UserDef3, &CustInfo::UserDef3, 255},
};

// The same shape for the fields of the first ship-to address, reached through ShipTo(gudtCust).
struct ShipToText {
    FieldRule rule;
    std::string ShipToAddress::*field;
    std::size_t width;
};
constexpr ShipToText kShipToTexts[] = {
    {FieldRule::ShipCity, &ShipToAddress::City, kShipToCityWidth},
    {FieldRule::ShipState, &ShipToAddress::State, kStateWidth},
    {FieldRule::ShipZip, &ShipToAddress::Zip, kZipWidth},
};

// Street lines are added to the street after one space; a placeholder line of the export is
// skipped.
void AddStreetCell(std::string& street, std::string_view cell, std::string_view placeholder) {
    // The cell is trimmed before the comparison, so a placeholder surrounded by spaces is still
    // skipped. An empty placeholder, as BillStreet and ShipStreet pass, skips nothing.
    const std::string_view line = vb::TrimView(cell);
    if (!placeholder.empty() && vb::UCaseEquals(line, placeholder)) return;
    AddStreetLine(street, line);
}

// Adds the trimmed cell to the memo after `separator`.
void AddToMemo(vb::Variant& memo, std::string_view separator, std::string_view cell) {
    // Memo is a Variant: it is read as text, extended, and stored back as a string.
    std::string text = memo.ToString();
    text += separator;
    text += vb::TrimView(cell);
    memo = std::move(text);
}

// The cell is trimmed and compared in upper case against the word, so " y " reads "Y".
bool Reads(std::string_view cell, std::string_view word) { return vb::UCaseEquals(vb::TrimView(cell), word); }

void ApplyTextRule(FieldRule rule, std::string_view cell) {
    // A rule in neither table leaves every field unchanged.
    for (const auto& text : kCustomerTexts) {
        if (text.rule != rule) continue;
        // Cut first, then trimmed: with width 3, the cell "  ABC" becomes "  A" and then "A".
        gudtCust.*text.field = CutTrim(cell, text.width);
        return;
    }
    for (const auto& text : kShipToTexts) {
        if (text.rule != rule) continue;
        ShipTo(gudtCust).*text.field = CutTrim(cell, text.width);
        return;
    }
}

std::string_view WithoutPercentSign(std::string_view cell) {
    // Only a '%' that is the cell's very last character is dropped, and only one.
    return cell.ends_with('%') ? cell.substr(0, cell.size() - 1) : cell;
}

}  // namespace

FieldRule RuleOf(Vocabulary vocabulary, std::string_view name) {
    // Linear search in table order; the first entry with an equal name wins.
    const auto found = std::find_if(vocabulary.begin(), vocabulary.end(),
                                    [&](const VocabularyEntry& entry) { return entry.name == name; });
    return found == vocabulary.end() ? FieldRule::Ignore : found->rule;
}

void ApplyField(const FieldColumn& column, std::string_view cell, ImportLabels& labels) {
    // References to the shared records, so each case writes the globals in place.
    CustInfo& cust = gudtCust;
    ProductInfo& product = gudtProduct;
    switch (column.rule) {
    case FieldRule::Ignore:
        break;
    case FieldRule::CustomerNumber:
        // Trimmed before cutting, unlike Name, so leading spaces never use up the width.
        cust.CustomerID = TrimCut(cell, kCustomerIDWidth);
        break;
    case FieldRule::Name:
        cust.Name = CutTrim(cell, kNameWidth);
        // The label shows the name as cut to the field's width.
        labels.SetDataID(cust.Name);
        break;
    case FieldRule::BillAddressLine:
        // One cell may fill street, city, state and ZIP at once, as ParseAddressLine sorts it.
        ParseAddressLine(cell, cust.MailingAddress, cust.MailingCity, cust.MailingState,
                         cust.MailingZIPCode, kMailingCityWidth);
        break;
    case FieldRule::ShipAddressLine: {
        ShipToAddress& shipTo = ShipTo(cust);
        ParseAddressLine(cell, shipTo.Street1, shipTo.City, shipTo.State, shipTo.Zip, kShipToCityWidth);
        break;
    }
    case FieldRule::BillStreetFirst:
        AddStreetCell(cust.MailingAddress, cell, "FIRST ADDRESS LINE");
        break;
    case FieldRule::BillStreetSecond:
        AddStreetCell(cust.MailingAddress, cell, "SECOND ADDRESS LINE");
        break;
    case FieldRule::BillStreet:
        AddStreetCell(cust.MailingAddress, cell, {});
        break;
    case FieldRule::ShipStreetFirst:
        AddStreetCell(ShipTo(cust).Street1, cell, "FIRST ADDRESS LINE");
        break;
    case FieldRule::ShipStreetSecond:
        AddStreetCell(ShipTo(cust).Street1, cell, "SECOND ADDRESS LINE");
        break;
    case FieldRule::ShipStreet:
        AddStreetCell(ShipTo(cust).Street1, cell, {});
        break;
    case FieldRule::CreditCardExpDate:
        // A cell that is no date leaves the expiry date as it was.
        if (const auto date = vb::ParseDate(vb::TrimView(cell))) cust.CCExpDate = *date;
        break;
    case FieldRule::Contact:
        // An empty or all-blank cell adds no contact; each non-empty cell adds one more.
        if (std::string name = CutTrim(cell, kContactWidth); !name.empty()) AddContact(cust, std::move(name));
        break;
    case FieldRule::Note:
        AddToMemo(cust.Memo, " ", cell);
        break;
    case FieldRule::Memo:
        AddToMemo(cust.Memo, "", cell);
        break;
    case FieldRule::CreditLimit:
        // column.name is passed so that a number that does not fit can be reported with its
        // column's name.
        cust.CreditLimit = CellCurrency(cell, column.name);
        break;
    case FieldRule::CreditLimitWithoutCommas:
        cust.CreditLimit = CellCurrencyWithoutCommas(cell, column.name);
        break;
    case FieldRule::TaxableWhenY:
        cust.IsTaxable = Reads(cell, "Y");
        break;
    case FieldRule::TaxableUnlessNo:
        // Anything but the four negative words is taxable, an empty cell included: " no " gives
        // false, "X" gives true.
        cust.IsTaxable = !(Reads(cell, "0") || Reads(cell, "FALSE") || Reads(cell, "NO") || Reads(cell, "N"));
        break;
    case FieldRule::ProspectWhenTrue:
        // Only ever sets Status to 0; any other cell keeps the status the engine gave the record.
        if (Reads(cell, "TRUE")) cust.Status = 0;
        break;
    case FieldRule::ItemCode:
        product.ItemCode = TrimCut(cell, kItemCodeWidth);
        break;
    case FieldRule::ItemCodeAsIs:
        // Not trimmed: leading and trailing spaces stay part of the code, within the cut.
        product.ItemCode = Cut(cell, kItemCodeWidth);
        break;
    case FieldRule::Description: {
        const std::string_view description = vb::TrimView(cell);
        // The label gets the whole trimmed description; the field gets at most kDescriptionWidth
        // characters of it.
        product.Description = std::string(vb::LeftView(description, kDescriptionWidth));
        labels.SetDataID(std::string(description));
        break;
    }
    case FieldRule::DescriptionCutFirst:
        product.Description = CutTrim(cell, kDescriptionWidth);
        labels.SetDataID(product.Description);
        break;
    case FieldRule::Category:
        SetCategory(product, CutTrim(cell, kCategoryWidth));
        break;
    case FieldRule::ItemTaxableWhenY:
        product.Taxable = Reads(cell, "Y");
        break;
    case FieldRule::ItemTaxableWhenYOrNumber:
        // CellNumber is reached only for a number cell: "2" is taxable, "0" and "abc" are not.
        product.Taxable = Reads(cell, "Y") || (IsNumberCell(cell) && CellNumber(cell) != 0);
        break;
    case FieldRule::Price:
        product.T1Price = CellCurrency(WithoutPercentSign(cell), column.name);
        break;
    case FieldRule::Cost:
        product.Cost = CellCurrency(cell, column.name);
        break;
    case FieldRule::OnHand:
        product.OnHand = CellInteger(cell, column.name);
        break;
    default:
        // Every rule not named above is a plain text rule looked up in the two tables.
        ApplyTextRule(column.rule, cell);
        break;
    }
}

void ApplyFields(const std::vector<FieldColumn>& columns, const std::vector<std::string>& cells,
                 std::size_t first, ImportLabels& labels) {
    // Stops at the shorter of the columns and the cells after `first`. Columns beyond the row's
    // cells are not applied, and cells beyond the columns are ignored.
    for (std::size_t k = 0; k < columns.size() && first + k < cells.size(); ++k)
        ApplyField(columns[k], cells[first + k], labels);
}

}  // namespace importer
