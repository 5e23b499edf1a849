/*
 * Resets the shared customer and product records between rows and fills the parts of them that
 * several column rules share. ImportRecord calls ClearCustomer or ClearProduct before it applies
 * each line's fields, so no value carries over between rows. Address lines go through
 * ParseAddressLine, which skips lines shaped like phone numbers, takes city, state and ZIP from a
 * line ending in a numeric ZIP, and adds any other line to the street.
 */
#include "import/import_records.h"

#include "database/connection.h"
#include "import/cells.h"
#include "platform/vb/text.h"

namespace importer {

namespace {

// Telephone shapes: the length of the line and the punctuation at 1-based positions; the other
// characters are not tested.
struct Mark {
    std::size_t position;  // 0: no mark
    char character;
};
struct PhoneShape {
    std::size_t length;
    Mark marks[3];
};
constexpr PhoneShape kPhoneShapes[] = {
    {8, {{4, '-'}}},                     // xxx-xxxx
    {12, {{4, '-'}, {8, '-'}}},          // xxx-xxx-xxxx
    {13, {{1, '('}, {5, ')'}, {9, '-'}}},  // (xxx)xxx-xxxx
    {14, {{2, '-'}, {6, '-'}, {10, '-'}}},  // x-xxx-xxx-xxxx
    {15, {{2, '('}, {6, ')'}, {10, '-'}}},  // x(xxx)xxx-xxxxx
};

// Only the length and the fixed punctuation decide: "555-1234" (length 8, '-' at 4) matches, and
// so would "abc-defg".
bool IsPhoneNumber(std::string_view line, std::size_t length) {
    for (const auto& shape : kPhoneShapes) {
        if (shape.length != length) continue;
        bool matches = true;
        for (const auto& mark : shape.marks)
            if (mark.position != 0)
                matches = matches && vb::MidView(line, mark.position, 1) == std::string_view(&mark.character, 1);
        if (matches) return true;
    }
    return false;
}

// The ZIP at the end of a "City, ST ZIP" line: `zipLength` characters after a space, whose
// number is not 0. Sets the state from the text between the comma and the ZIP.
bool TakeZip(std::string_view line, std::size_t length, std::size_t comma, std::size_t zipLength,
             std::string& state, std::string& zip) {
    // For "Austin, TX 78701" (length 16, comma 7) with a 5-character ZIP, space is 11, the 1-based
    // position of the blank before the ZIP.
    const std::size_t space = length - zipLength;
    const std::string_view fromSpace = vb::MidView(line, space, std::string_view::npos);
    // Val reads only the leading number, so "78701-1234" still counts, while a ZIP of zeros or
    // letters fails.
    if (!fromSpace.starts_with(' ') || vb::Val(fromSpace) == 0) return false;
    zip = vb::Trim(fromSpace);
    // In the example, the text from position 8 for 3 characters, " TX", is trimmed to "TX"; a
    // comma at or after the ZIP leaves the state empty.
    state = comma < space ? vb::Trim(vb::MidView(line, comma + 1, space - comma - 1)) : std::string();
    return true;
}

}  // namespace

void ClearCustomer() {
    if (program::gbDBOpen == 0) database::OpenMainDB();
    gudtCust = shared::CustInfo{};
    gudtCust.CustomerID = "-1";
    gudtCust.IsTaxable = true;
    gudtCust.TaxScheduleID = 0;  // no engine sets it: every row gets its start value
    program::gnAddressCount = 0;
}

void ClearProduct() {
    gudtProduct = ProductInfo{};
    // RunImportFile resets gnNextProductKey to 0 for each file, so that file's first product gets
    // kNoProductKeyYet.
    gudtProduct.ProductID = gnNextProductKey > 0 ? gnNextProductKey : kNoProductKeyYet;
}

shared::ShipToAddress& ShipTo(shared::CustInfo& rec) {
    if (rec.Addresses.size() < 2) rec.Addresses.resize(2);
    return rec.Addresses[1];
}

void AddContact(shared::CustInfo& rec, std::string name) {
    if (rec.Contacts.empty()) rec.Contacts.emplace_back();
    rec.Contacts.push_back(std::move(name));
}

void SetCategory(ProductInfo& product, std::string category) {
    product.Category = std::move(category);
    gasCategories.Add(product.Category);
}

void CompleteProductCodes(ProductInfo& product) {
    if (product.ItemCode.empty() && !product.Description.empty())
        product.ItemCode = Cut(product.Description, kItemCodeWidth);
    else if (product.Description.empty() && !product.ItemCode.empty())
        product.Description = product.ItemCode;
}

void AddStreetLine(std::string& street, std::string_view line) {
    street += ' ';
    street += line;
    // The leading space is kept, so a first line added to an empty street reads " 12 Main St".
    street.resize(vb::LeftView(street, kStreetWidth).size());
}

void ParseAddressLine(std::string_view line, std::string& street, std::string& city,
                      std::string& state, std::string& zip, std::size_t cityWidth) {
    // The comparison is trimmed and ignores case, so "ACME CO " under the name "Acme Co" is
    // skipped.
    if (vb::UCaseEquals(vb::TrimView(line), vb::TrimView(gudtCust.Name))) return;
    if (line.empty()) return;
    const std::size_t length = vb::Len(line);
    if (IsPhoneNumber(line, length)) return;

    const std::size_t comma = vb::InStr(line, ",");
    std::string newState;
    std::string newZip;
    // A city line needs at least 11 characters and a comma; the 5-character ZIP is tried before
    // the 10-character ZIP+4.
    const bool cityLine = length >= 11 && comma > 0 &&
                          (TakeZip(line, length, comma, 5, newState, newZip) ||
                           TakeZip(line, length, comma, 10, newState, newZip));
    if (!cityLine) {
        AddStreetLine(street, vb::TrimView(line));
        return;
    }
    city = Cut(vb::TrimView(vb::LeftView(line, comma - 1)), cityWidth);
    state = Cut(newState, kStateWidth);
    zip = Cut(newZip, kZipWidth);
}

}  // namespace importer
