/*
 * Builds every record from its number alone: Mix hashes the number together with a per-field
 * constant, and Pick and Between turn that hash into a table entry or a value in a range, so
 * MakeCustomer and MakeProduct return the same record for the same number on every run.
 * WriteImportFile chooses one of six writers by format and kind. Each writer emits its header
 * lines and then one line per number from spec.firstNumber, through a LineWriter that converts
 * each line to code page 1252 and ends it with CR LF. Quoting, comma removal and money formatting
 * differ per format and go through Cell, Quoted, WithoutCommas and Money.
 */
#include "fixture_files.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string_view>

#include "platform/vb/text.h"

namespace importfixtures {

namespace {

// A well-mixed 64-bit value for record `number` and one of its fields: the same record always
// gets the same choices.
std::uint64_t Mix(long number, std::uint64_t field) {
    // The field constant keeps one record's choices apart: fields 1 and 2 of record 5 hash to
    // different values, so a firm word does not fix its trade. Changing a field number or a mixing
    // step changes every generated file.
    std::uint64_t z = static_cast<std::uint64_t>(number) * 0x9E3779B97F4A7C15ULL + field * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

template <typename T, std::size_t N>
const T& Pick(const std::array<T, N>& list, long number, std::uint64_t field) {
    // The hash modulo the table size picks the entry, so a given number and field always pick the
    // same one.
    return list[Mix(number, field) % N];
}

long Between(long number, std::uint64_t field, long low, long high) {
    // Inclusive at both ends, with high - low + 1 values: low 100 and high 950 give one of 851
    // values from 100 to 950. Needs high >= low.
    return low + static_cast<long>(Mix(number, field) % static_cast<std::uint64_t>(high - low + 1));
}

std::string Digits(long value, int width) {
    char text[32];
    // Zero-padded to at least width digits, never cut: Digits(42, 6) is "000042", Digits(1234567,
    // 6) is "1234567".
    std::snprintf(text, sizeof text, "%0*ld", width, value);
    return text;
}

std::string Money(const vb::Currency& amount, bool thousands) {
    // Scaled() divided by 100 gives whole cents, dropping anything finer; cents / 100 is the whole
    // part. A credit limit of 2500 gives "2,500.00" with thousands and "2500.00" without.
    const long cents = static_cast<long>(amount.Scaled() / 100);
    std::string whole = std::to_string(cents / 100);
    if (thousands) {
        // Inserting from the right leaves the positions still to visit unchanged: "1234567" takes
        // a comma at 4, then at 1, giving "1,234,567".
        for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3) whole.insert(static_cast<std::size_t>(at), 1, ',');
    }
    whole += '.';
    whole += Digits(cents % 100, 2);
    return whole;
}

// Entries include an apostrophe, an ampersand and accented letters; the accented letters pass
// through Utf8ToCp1252 when a line is written.
const std::array<std::string_view, 28> kFirmWords{
    "Acme", "Blue Ridge", "Cardinal", "Delta", "Evergreen", "Falcon", "Granite", "Harbor",
    "Ironwood", "Juniper", "Keystone", "Lakeside", "Maple Leaf", "Northstar", "Oakridge", "Pioneer",
    "Quarry Hill", "Redwood", "Summit", "Tri-County", "Union", "Valley", "Westfield", "Zenith",
    "O'Brien", "Müller", "Smith & Sons", "Château"};
const std::array<std::string_view, 16> kTrades{
    "Office Supply", "Imaging", "Business Machines", "Copier Service", "Printing", "Legal Group",
    "Dental Care", "Insurance Agency", "Realty", "Accounting", "School District", "Medical Center",
    "Auto Parts", "Graphics", "Law Offices", "Title Company"};
// The empty form leaves a name with no legal-form suffix (see MakeCustomer).
const std::array<std::string_view, 6> kFirmForms{"Inc.", "LLC", "Co.", "Ltd.", "", "Corp."};
const std::array<std::string_view, 20> kStreets{
    "Main St", "Oak Ave", "Maple Dr", "Industrial Pkwy", "Commerce Blvd", "Washington St",
    "Lincoln Ave", "Park Pl", "Elm St", "Highland Rd", "Lakeview Ct", "Market St", "Church St",
    "River Rd", "Airport Way", "Sunset Blvd", "Pine St", "Cedar Ln", "Broadway", "Center St"};
struct Place {
    std::string_view city;
    std::string_view state;
    std::string_view zip;
};
// Two entries carry nine-digit ZIP codes with a hyphen, so ZIP fields vary in length.
const std::array<Place, 16> kPlaces{{
    {"Springfield", "IL", "62704"}, {"Columbus", "OH", "43215"}, {"Albany", "NY", "12207"},
    {"Austin", "TX", "78701"}, {"Madison", "WI", "53703"}, {"Boise", "ID", "83702"},
    {"Raleigh", "NC", "27601"}, {"Salt Lake City", "UT", "84111-2310"}, {"Tallahassee", "FL", "32301"},
    {"Sacramento", "CA", "95814"}, {"Des Moines", "IA", "50309"}, {"Santa Fe", "NM", "87501"},
    {"Harrisburg", "PA", "17101-1705"}, {"Jefferson City", "MO", "65101"}, {"Montpelier", "VT", "05602"},
    {"Baton Rouge", "LA", "70802"}}};
const std::array<std::string_view, 16> kFirstNames{
    "Ann", "Bob", "Carmen", "David", "Elena", "Frank", "Grace", "Hiro", "Ines", "José", "Karen",
    "Luis", "Maria", "Nathan", "Olga", "Patrick"};
const std::array<std::string_view, 16> kLastNames{
    "Miller", "Johnson", "García", "Nguyen", "O'Connor", "Schmidt", "Brown", "Davis", "Kowalski",
    "Lopez", "Wilson", "Anderson", "Thomas", "Moore", "Martin", "Lee"};
const std::array<std::string_view, 3> kCustomerTypes{"Commercial", "Government", "Education"};
// One note is empty, so that writers also emit empty note cells.
const std::array<std::string_view, 8> kNotes{
    "Prefers delivery before noon, call ahead",
    "Net 30; statements by e-mail",
    "Two copiers on site, service contract renews in March",
    "Tax exempt certificate on file",
    "Ask for the office manager",
    "Loading dock at rear, use side entrance",
    "",
    "Buys remanufactured toner only, no OEM"};

// Products: a product line gives the item's code prefix, description, category and price band.
struct ProductLine {
    std::string_view codePrefix;
    std::string_view description;  // a model number and a detail follow
    std::string_view category;     // the firm's own category (mapped files)
    std::string_view iifType;      // IIF item type
    std::string_view peachtreeClass;
    long lowPrice;
    long highPrice;
};
const std::array<ProductLine, 24> kProductLines{{
    {"TN", "Toner Cartridge", "Toner", "INVENTORY", "Stock item", 29, 189},
    {"TNR", "Remanufactured Toner Cartridge", "Reman Toner", "INVENTORY", "Stock item", 19, 119},
    {"INK", "Ink Cartridge", "Ink", "INVENTORY", "Stock item", 9, 59},
    {"DR", "Drum Unit", "Drums", "INVENTORY", "Stock item", 49, 299},
    {"FU", "Fuser Assembly", "Fusers", "INVENTORY", "Stock item", 99, 449},
    {"MK", "Maintenance Kit", "Maintenance Kits", "INVENTORY", "Stock item", 149, 599},
    {"RB", "Printer Ribbon", "Ribbons", "INVENTORY", "Stock item", 5, 29},
    {"PP", "Copy Paper", "Paper", "NONINV", "Non-stock item", 4, 49},
    {"TB", "Transfer Belt", "Transfer Belts", "INVENTORY", "Stock item", 89, 349},
    {"DV", "Developer Unit", "Developer", "INVENTORY", "Stock item", 39, 189},
    {"WT", "Waste Toner Container", "Waste Toner", "INVENTORY", "Stock item", 9, 39},
    {"ST", "Staple Cartridge", "Staples", "INVENTORY", "Stock item", 12, 59},
    {"SV", "On-site Service Call", "Service Labor", "SERV", "Service", 65, 145},
    {"BN", "Bench Repair", "Service Labor", "SERV", "Labor", 45, 95},
    {"PT", "Pickup Roller", "Parts", "PART", "Stock item", 3, 29},
    {"PTS", "Separation Pad", "Parts", "PART", "Stock item", 2, 19},
    {"PTG", "Gear Kit", "Parts", "PART", "Stock item", 8, 49},
    {"CR", "Empty Cartridge Core", "Cartridge Cores", "INVENTORY", "Stock item", 1, 9},
    {"CH", "Toner Chip", "Chips", "PART", "Stock item", 1, 12},
    {"BT", "Bulk Toner Bottle", "Bulk Toner", "INVENTORY", "Stock item", 15, 89},
    {"LB", "Label Tape", "Labels", "NONINV", "Non-stock item", 6, 29},
    {"CL", "Cleaning Kit", "Cleaning", "NONINV", "Non-stock item", 8, 39},
    {"SC", "Service Contract (annual)", "Contracts", "OTHC", "Description only", 199, 1499},
    {"FRT", "Freight", "Freight", "OTHC", "Service", 5, 75},
}};
const std::array<std::string_view, 12> kModels{
    "LX-4200", "LX-5100", "PG 9000", "MF-326", "TK-1142", "CE-505", "Q2612", "BR-TN450",
    "OK-B430", "SM-2160", "KM-3035", "XR-6500"};
const std::array<std::string_view, 6> kDetails{
    "Black", "High Yield", "Cyan, Magenta, Yellow Set", "Standard Yield", "Compatible", "OEM"};

// Field 20 is used only here, so MakeProduct and WritePeachtreeProducts pick the same line for a
// number and the item type column agrees with the item code prefix.
const ProductLine& LineOf(long number) { return Pick(kProductLines, number, 20); }

// Code page 1252 bytes of a line, with its line end.
class LineWriter {
public:
    // Binary mode writes "\r\n" exactly as given; trunc replaces a file already at the path.
    explicit LineWriter(const std::string& path) : m_path(path), m_out(path, std::ios::binary | std::ios::trunc) {
        if (!m_out) throw std::runtime_error("cannot write " + path);
    }
    void Line(std::string_view utf8) {
        m_out << vb::Utf8ToCp1252(utf8) << "\r\n";
    }
    void Finish() {
        // Closing flushes the stream's buffer, so a write that fails only now is still reported; a
        // writer dropped without Finish closes silently in its destructor.
        m_out.close();
        if (!m_out) throw std::runtime_error("cannot write " + m_path);
    }

private:
    std::string m_path;
    std::ofstream m_out;
};

// Joins the cells as they are; a caller quotes each cell first where its format needs it.
std::string Join(const std::vector<std::string>& cells, char separator) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) line += separator;
        line += cells[i];
    }
    return line;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }
// A cell quoted when it holds a comma, and now and then anyway, as exporting programs do.
std::string Cell(std::string_view text, bool quoteAnyway = false) {
    return quoteAnyway || text.find(',') != std::string_view::npos ? Quoted(text) : std::string(text);
}
// Peachtree lists split at every comma, quoted or not: the exporting program leaves commas out.
std::string WithoutCommas(std::string text) {
    // Replaces every comma with a space, so "Smith & Sons, Inc." would become "Smith & Sons
    // Inc.".
    for (char& c : text)
        if (c == ',') c = ' ';
    return text;
}
std::string CityLine(std::string_view city, std::string_view state, std::string_view zip) {
    return std::string(city) + ", " + std::string(state) + " " + std::string(zip);
}

void WriteIifHeader(LineWriter& out) {
    out.Line("!HDR\tPROD\tVER\tREL\tIIFVER\tDATE\tTIME\tACCNTNT\tACCNTNTSPLITTIME");
    // The same fixed header line goes into every IIF file, customers and items alike.
    out.Line("HDR\tQuickBooks Pro\tVersion 6.0D\tRelease R1P\t1\t2003-05-02\t1052157282\tN\t0");
}

void WriteIifCustomers(LineWriter& out, const FileSpec& spec) {
    WriteIifHeader(out);
    out.Line("!CUST\tNAME\tREFNUM\tTIMESTAMP\tBADDR1\tBADDR2\tBADDR3\tBADDR4\tBADDR5\tSADDR1\tSADDR2\t"
             "SADDR3\tSADDR4\tSADDR5\tPHONE1\tPHONE2\tFAXNUM\tEMAIL\tNOTE\tCONT1\tCONT2\tCTYPE\tTERMS\t"
             "TAXABLE\tLIMIT\tRESALENUM\tREP\tTAXITEM\tNOTEPAD\tSALUTATION\tCOMPANYNAME\tFIRSTNAME\t"
             "MIDINIT\tLASTNAME\tHIDDEN");
    for (long n = spec.firstNumber; n < spec.firstNumber + spec.count; ++n) {
        const CustomerRecord c = MakeCustomer(n);
        // The city line always holds a comma ("Austin, TX 78701"), so it is always quoted.
        const std::string cityLine = Quoted(CityLine(c.City, c.State, c.Zip));
        // Contact always holds one space ("First Last" from MakeCustomer), so "Ann Miller" splits
        // into "Ann" and "Miller".
        const std::string contactFirst = c.Contact.substr(0, c.Contact.find(' '));
        const std::string contactLast = c.Contact.substr(c.Contact.find(' ') + 1);
        // With a suite, BADDR3 holds the suite and BADDR4 the city line; without one, the city
        // line moves up to BADDR3 and BADDR4 is empty. Every seventh name is quoted anyway and
        // every fifth customer gets a resale number, "R-" and seven digits.
        out.Line(Join({"CUST", n % 7 == 0 ? Quoted(c.Name) : c.Name, std::to_string(n), std::to_string(1052157282 + n),
                       c.Name, c.Street, c.Suite.empty() ? cityLine : c.Suite, c.Suite.empty() ? "" : cityLine, "",
                       c.Name, c.ShipStreet, Quoted(CityLine(c.ShipCity, c.ShipState, c.ShipZip)), "", "",
                       c.Phone, "", c.Fax, c.Email, "", c.Contact, "", std::string(Pick(kCustomerTypes, n, 30)),
                       "Net 30", c.Taxable ? "Y" : "N", Money(c.CreditLimit, true),
                       n % 5 == 0 ? "R-" + Digits(n, 7) : "", "", "State Sales Tax",
                       Cell(c.Note), "", c.Name,
                       contactFirst, "", contactLast, "N"},
                      '\t'));
    }
}

void WriteIifProducts(LineWriter& out, const FileSpec& spec) {
    WriteIifHeader(out);
    out.Line("!INVITEM\tNAME\tREFNUM\tTIMESTAMP\tINVITEMTYPE\tDESC\tPURCHASEDESC\tACCNT\tASSETACCNT\t"
             "COGSACCNT\tPRICE\tCOST\tTAXABLE\tPAYMETH\tTAXVEND\tTAXDIST\tPREFVEND\tREORDERPOINT\tEXTRA\t"
             "HIDDEN");
    for (long n = spec.firstNumber; n < spec.firstNumber + spec.count; ++n) {
        const ProductRecord p = MakeProduct(n);
        // Tab-separated, so commas in the description split nothing; DESC is quoted when it holds
        // one, while PURCHASEDESC repeats it unquoted. The reorder point is n % 12.
        out.Line(Join({"INVITEM", p.ItemCode, std::to_string(n), std::to_string(1052157282 + n),
                       CategoryOf(p, FileFormat::Iif),
                       Cell(p.Description),
                       p.Description, "Sales", "Inventory Asset", "Cost of Goods Sold", Money(p.Price, false),
                       Money(p.Cost, false), p.Taxable ? "Y" : "N", "", "", "", "", std::to_string(n % 12), "", "N"},
                      '\t'));
    }
}

void WritePeachtreeCustomers(LineWriter& out, const FileSpec& spec) {
    out.Line("Customer ID,Customer Name,Prospect,Inactive,Bill to Address-Line One,Bill to Address-Line Two,"
             "Bill to City,Bill to State,Bill to Zip,Bill to Country,Customer Type,Telephone 1,Telephone 2,"
             "Fax Number,Customer E-mail,Contact,Ship to Address 1-Line One,Ship to Address 1-Line Two,"
             "Ship to City 1,Ship to State 1,Ship to Zipcode 1,Ship to Country 1,Sales Representative ID,"
             "Credit Limit,Resale Number,Terms Type,Due Days");
    for (long n = spec.firstNumber; n < spec.firstNumber + spec.count; ++n) {
        const CustomerRecord c = MakeCustomer(n);
        // Commas are removed from the name because these lists split at every comma; every seventh
        // name is still quoted.
        const std::string name = WithoutCommas(c.Name);
        // Money is written without thousands separators, which would split the cell here.
        out.Line(Join({c.CustomerID, n % 7 == 0 ? Quoted(name) : name, "FALSE", "FALSE", c.Street, c.Suite,
                       c.City, c.State, c.Zip, "USA", "RETAIL", c.Phone, "", c.Fax, c.Email, c.Contact,
                       c.ShipStreet, "", c.ShipCity, c.ShipState, c.ShipZip, "USA", "", Money(c.CreditLimit, false),
                       n % 5 == 0 ? "R-" + Digits(n, 7) : "", "Due in number of days", "30"},
                      ','));
    }
}

void WritePeachtreeProducts(LineWriter& out, const FileSpec& spec) {
    out.Line("Item ID,Item Description,Item Class,Inactive,Description for Sales,Sales Price 1,Cost,Taxable,"
             "Item Type,Stocking U/M,Weight,Minimum Stock,Reorder Quantity,Location");
    for (long n = spec.firstNumber; n < spec.firstNumber + spec.count; ++n) {
        const ProductRecord p = MakeProduct(n);
        // The description loses its commas as the name does; every ninth is quoted, and the Item
        // Type column below holds the product line's code prefix.
        const std::string description = WithoutCommas(p.Description);
        out.Line(Join({p.ItemCode, n % 9 == 0 ? Quoted(description) : description, CategoryOf(p, FileFormat::Peachtree),
                       "FALSE", description, Money(p.Price, false), Money(p.Cost, false), p.Taxable ? "Y" : "N",
                       std::string(LineOf(n).codePrefix), "Each", "0.00", "2", "10", "Shelf " + std::to_string(n % 40)},
                      ','));
    }
}

void WriteMappedCustomers(LineWriter& out, const FileSpec& spec) {
    out.Line("Account No,Company,Address,Suite,City,State,ZIP,Ship To Address,Ship To City,Ship To State,"
             "Ship To ZIP,Phone,Fax,E-mail,Contact,Credit Limit,Taxable,Notes");
    for (long n = spec.firstNumber; n < spec.firstNumber + spec.count; ++n) {
        const CustomerRecord c = MakeCustomer(n);
        // Cell quotes only the text fields that can hold commas, and also every seventh name and
        // every eleventh contact. Taxable is "Yes"/"No" here, while mapped item files write
        // "Y"/"N".
        out.Line(Join({c.CustomerID, Cell(c.Name, n % 7 == 0), Cell(c.Street), Cell(c.Suite),
                       c.City, c.State, c.Zip, Cell(c.ShipStreet), c.ShipCity, c.ShipState, c.ShipZip,
                       c.Phone, c.Fax, c.Email, Cell(c.Contact, n % 11 == 0), Money(c.CreditLimit, false),
                       c.Taxable ? "Yes" : "No", Cell(c.Note)},
                      ','));
    }
}

void WriteMappedProducts(LineWriter& out, const FileSpec& spec) {
    out.Line("SKU,Description,Category,Price,Cost,Qty On Hand,Taxable");
    for (long n = spec.firstNumber; n < spec.firstNumber + spec.count; ++n) {
        const ProductRecord p = MakeProduct(n);
        // The column order matches MappedLinks(RecordKind::Products) entry for entry.
        out.Line(Join({p.ItemCode, Cell(p.Description, n % 9 == 0), Cell(CategoryOf(p, FileFormat::Mapped)),
                       Money(p.Price, false), Money(p.Cost, false), std::to_string(p.OnHand), p.Taxable ? "Y" : "N"},
                      ','));
    }
}

}  // namespace

CustomerRecord MakeCustomer(long number) {
    CustomerRecord c;
    // Six digits up to 999999; larger numbers give longer IDs, since Digits never cuts.
    c.CustomerID = "C" + Digits(number, 6);
    std::string name = std::string(Pick(kFirmWords, number, 1)) + " " + std::string(Pick(kTrades, number, 2));
    if (const std::string_view form = Pick(kFirmForms, number, 3); !form.empty()) name += " " + std::string(form);
    // The trailing padded number makes each name unique, whatever words were drawn.
    c.Name = name + " " + Digits(number, 6);
    c.Street = std::to_string(Between(number, 4, 1, 9899)) + " " + std::string(Pick(kStreets, number, 5));
    // Every third customer has a suite; the others leave Suite empty.
    if (number % 3 == 0) c.Suite = "Suite " + std::to_string(Between(number, 6, 100, 950));
    const Place& place = Pick(kPlaces, number, 7);
    c.City = place.city;
    c.State = place.state;
    c.Zip = place.zip;
    c.ShipStreet = std::to_string(Between(number, 8, 1, 9899)) + " " + std::string(Pick(kStreets, number, 9));
    // Every fourth customer draws a ship-to place of its own, which can still equal the billing
    // place; the rest ship to the billing place.
    const Place& shipPlace = number % 4 == 0 ? Pick(kPlaces, number, 10) : place;
    c.ShipCity = shipPlace.city;
    c.ShipState = shipPlace.state;
    c.ShipZip = shipPlace.zip;
    // The phone and the fax share this exchange and differ only in the last four digits.
    const long exchange = Between(number, 11, 200, 989);
    c.Phone = "(555) " + Digits(exchange, 3) + "-" + Digits(Between(number, 12, 0, 9999), 4);
    // Only even-numbered customers get a fax number; odd ones have an empty string.
    c.Fax = number % 2 == 0 ? "(555) " + Digits(exchange, 3) + "-" + Digits(Between(number, 13, 0, 9999), 4) : "";
    c.Contact = std::string(Pick(kFirstNames, number, 14)) + " " + std::string(Pick(kLastNames, number, 15));
    c.Email = "office" + std::to_string(number) + "@example.com";
    c.Note = Pick(kNotes, number, 16);
    // Multiples of 500 from 500 to 25,000.
    c.CreditLimit = vb::Currency::FromWhole(Between(number, 17, 1, 50) * 500);
    // Every tenth customer, 10, 20, 30 and so on, is not taxable.
    c.Taxable = number % 10 != 0;
    return c;
}

ProductRecord MakeProduct(long number) {
    const ProductLine& line = LineOf(number);
    ProductRecord p;
    p.ItemCode = std::string(line.codePrefix) + "-" + Digits(number, 7);
    p.Description = std::string(line.description) + " for " + std::string(Pick(kModels, number, 21)) + ", " +
                    std::string(Pick(kDetails, number, 22));
    p.Category = line.category;
    p.IifItemType = line.iifType;
    p.PeachtreeClass = line.peachtreeClass;
    // In cents, inclusive: a line priced 29 to 189 gives 2900 to 18999 cents, that is 29.00 to
    // 189.99.
    const long cents = Between(number, 23, line.lowPrice * 100, line.highPrice * 100 + 99);
    // Times 100 gives the Currency's scaled units, the reverse of Money's division by 100.
    p.Price = vb::Currency::FromScaled(cents * 100);
    // Cost is 35 to 70 percent of the price, cut to whole cents: 2999 cents at 50 percent gives
    // 1499 cents.
    p.Cost = vb::Currency::FromScaled(cents * Between(number, 24, 35, 70) / 100 * 100);
    p.OnHand = static_cast<int>(Between(number, 25, 0, 250));
    // Only lines of IIF type SERV are untaxed; every other line is taxable.
    p.Taxable = line.iifType != "SERV";
    return p;
}

std::string CategoryOf(const ProductRecord& product, FileFormat format) {
    switch (format) {
    case FileFormat::Iif: return product.IifItemType;
    case FileFormat::Peachtree: return product.PeachtreeClass;
    case FileFormat::Mapped: return product.Category;
    }
    // Reached only for a value outside the three enumerators.
    return product.Category;
}

void WriteImportFile(const std::string& path, const FileSpec& spec) {
    using Writer = void (*)(LineWriter&, const FileSpec&);
    const bool customers = spec.kind == RecordKind::Customers;
    Writer write = nullptr;
    switch (spec.format) {
    case FileFormat::Iif: write = customers ? WriteIifCustomers : WriteIifProducts; break;
    case FileFormat::Peachtree: write = customers ? WritePeachtreeCustomers : WritePeachtreeProducts; break;
    case FileFormat::Mapped: write = customers ? WriteMappedCustomers : WriteMappedProducts; break;
    }
    // The file is opened, and any old one truncated, only after the writer is chosen; Finish turns
    // a late write failure into an exception.
    LineWriter out(path);
    write(out, spec);
    out.Finish();
}

std::string FileNameOf(const FileSpec& spec) {
    // For Customers from number 1, count 10000, in IIF: "customers-1-10000.iif"; the start number
    // keeps files of different ranges apart.
    const std::string base = std::string(spec.kind == RecordKind::Customers ? "customers-" : "items-") +
                             std::to_string(spec.firstNumber) + "-" + std::to_string(spec.count);
    switch (spec.format) {
    case FileFormat::Iif: return base + ".iif";
    case FileFormat::Peachtree: return base + "-pt.csv";
    case FileFormat::Mapped: return base + "-mapped.csv";
    }
    return base;
}

std::vector<std::string> MappedLinks(RecordKind kind) {
    // Seven links, in the order of WriteMappedProducts' columns.
    if (kind == RecordKind::Products) return {"Item Code", "Description", "Category", "Price", "Cost", "On Hand", "Is Taxable"};
    // Eighteen links for the eighteen columns of WriteMappedCustomers, in order; Address and Suite
    // both link to "Mailing Address".
    return {"Customer ID", "Name", "Mailing Address", "Mailing Address", "Mailing City", "Mailing State",
            "Mailing ZIP Code", "Shipping Address", "Shipping City", "Shipping State", "Shipping ZIP Code",
            "Master Phone", "Fax", "Email", "Contact", "Credit Limit", "Is Taxable", "Memo"};
}

}  // namespace importfixtures
