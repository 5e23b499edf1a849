// Deterministic import files for benchmarks and tests: customer and product lists of any size as
// QuickBooks IIF exports, Peachtree list exports and comma-delimited files for the mapping dialog.
// Record n is always the same record (names, addresses, prices), with field lengths, categories
// and quoting as real exports have them; each record's name or item code carries its number, so
// that files with different number ranges hold different records. Files are written line by line
// in code page 1252, so a file of a million rows needs no memory of its size.
#pragma once

#include <string>
#include <vector>

#include "platform/vb/currency.h"

namespace importfixtures {

enum class FileFormat { Iif, Peachtree, Mapped };
enum class RecordKind { Customers, Products };

// One file to write: `count` records numbered from `firstNumber`.
struct FileSpec {
    FileFormat format = FileFormat::Iif;
    RecordKind kind = RecordKind::Customers;
    long count = 0;
    long firstNumber = 1;
};

// A customer as the generator makes it (UTF-8 text). Every customer has one ship-to address
// and one contact.
struct CustomerRecord {
    std::string CustomerID;  // customer number, "C" and six digits
    std::string Name;        // unique: ends in the record's number
    std::string Street;
    std::string Suite;       // second street line, often empty
    std::string City;
    std::string State;
    std::string Zip;
    std::string ShipStreet;
    std::string ShipCity;
    std::string ShipState;
    std::string ShipZip;
    std::string Phone;
    std::string Fax;
    std::string Email;
    std::string Contact;     // "First Last"
    std::string Note;        // free text, sometimes with commas
    vb::Currency CreditLimit;
    bool Taxable = true;
};

// A product as the generator makes it (UTF-8 text).
struct ProductRecord {
    std::string ItemCode;     // unique: ends in the record's number
    std::string Description;  // may hold commas (quoted where the format allows)
    std::string Category;        // the firm's own category (mapped files)
    std::string IifItemType;     // its category in IIF files
    std::string PeachtreeClass;  // its category in Peachtree lists
    vb::Currency Price;
    vb::Currency Cost;
    int OnHand = 0;
    bool Taxable = true;
};

CustomerRecord MakeCustomer(long number);
ProductRecord MakeProduct(long number);
// The category a product gets in a file of the format: IIF item types, Peachtree item classes,
// or the firm's own categories in mapped files.
std::string CategoryOf(const ProductRecord& product, FileFormat format);

// Writes the file; raises std::runtime_error when it cannot.
void WriteImportFile(const std::string& path, const FileSpec& spec);
// A file name that names the format, kind and size: "customers-10000.iif", "items-500-pt.csv".
std::string FileNameOf(const FileSpec& spec);

// What the user links in the mapping dialog for a mapped file of the kind, column by column,
// and whether its first line is a header (always, in generated files).
std::vector<std::string> MappedLinks(RecordKind kind);
inline constexpr bool kMappedFilesHaveHeader = true;

}  // namespace importfixtures
