/*
 * Inserts generated customer or product records straight through a raw SQLite connection, to give
 * a baseline rate for the import. InsertRawRows opens the database and prepares the four INSERTs
 * once, in Inserts. For each record number it builds the record with MakeCustomer or MakeProduct
 * and binds its values by position. A customer writes one Customers row, one Addresses row and one
 * Contacts row, all keyed by the record number; a product writes one Products row. The rows go
 * into an immediate transaction that is committed at the end, or committed and reopened whenever
 * commitSpan has passed since it began.
 */
#include "raw_insert.h"

#include <memory>
#include <vector>

#include "raw_sqlite.h"

namespace importfixtures {

namespace {

using Cell = rawsqlite::Value;

// Boolean columns are bound as integers, with -1 for True and 0 for False.
constexpr std::int64_t kTrue = -1;
constexpr std::int64_t kFalse = 0;
const Cell kBlank = std::string(" ");  // what the customer writer stores for a blank text

// An empty text becomes kBlank, so an empty City is stored as a single space rather than the empty
// text; any other text passes unchanged.
Cell Text(const std::string& text) { return text.empty() ? kBlank : Cell(text); }
Cell Money(const vb::Currency& amount) { return amount.ToDouble(); }

// Forty-nine columns and forty-nine placeholders; Statement::Run binds by position, so the value
// list in InsertCustomer must keep exactly this column order.
constexpr const char* kCustomerInsert =
    "INSERT INTO Customers (InternalCustID, CustomerID, Name, TaxRate, MailingAddress, MailingAddress2, "
    "MailingCity, MailingState, MailingZIPCode, MasterPhone, Phone2, Fax, Email, WebAddress, Salesman, "
    "SalesCode, SalesTerritory, CreditLimit, Credit, Wholesale_Retail, WholesaleID, Status, PricingMethod, "
    "Discount, Source, SelectionCode, CCNumber, CCExpDate, CCType, Memo, TaxRate1, TaxName1, "
    "Tax1SHIsTaxable, TaxRate2, TaxName2, Tax2SHIsTaxable, TaxRate3, TaxName3, Tax3SHIsTaxable, UserDef1, "
    "UserDef2, UserDef3, IsTaxable, Terms, SalesAcctID, PurchaseAcctID, TaxIDNum, PmtDays, TaxScheduleID) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
// AddressID is given explicitly here rather than left to the table's autonumber.
constexpr const char* kAddressInsert =
    "INSERT INTO Addresses (AddressID, Name, Street1, Street2, City, State, Zip, InternalCustID, Contact, "
    "Phone, CoAddress) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
constexpr const char* kContactInsert = "INSERT INTO Contacts (InternalCustID, Name) VALUES (?, ?)";
// Sixteen columns, matched one for one by the value list in InsertProduct.
constexpr const char* kProductInsert =
    "INSERT INTO Products (ProductID, ItemCode, Description, T1Price, T2Min, T2Price, T3Min, T3Price, "
    "T4Min, T4Price, OnHand, Cost, Category, Taxable, IsCartridge, IsPart) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// The prepared INSERTs of one run.
struct Inserts {
    // Each statement is prepared once per run, so the loop only binds and steps; a Prepare that
    // fails throws from the Statement constructor.
    explicit Inserts(rawsqlite::Database& db)
        : customer(db.Prepare(kCustomerInsert)), address(db.Prepare(kAddressInsert)),
          contact(db.Prepare(kContactInsert)), product(db.Prepare(kProductInsert)) {}
    // These statements are finalized when Inserts is destroyed, which must come before the
    // Database closes; InsertRawRows declares insert after db, so insert is destroyed first.
    rawsqlite::Statement customer, address, contact, product;
};

// Writes the three rows of customer `number`, each keyed by the number itself as InternalCustID.
void InsertCustomer(Inserts& insert, long number) {
    const CustomerRecord c = MakeCustomer(number);
    const std::int64_t key = number;
    // The street leads with a space and gets the suite after another space when there is one:
    // Street "12 Oak St" with Suite "Apt 4" gives " 12 Oak St Apt 4"; with no suite it gives " 12
    // Oak St".
    const std::string street = " " + c.Street + (c.Suite.empty() ? "" : " " + c.Suite);
    // The values follow kCustomerInsert column for column: -1.0 in each TaxRateN, -1 in both
    // account ids, kBlank in the unused texts and kTrue or kFalse in the Boolean columns.
    insert.customer.Run({key, c.CustomerID, c.Name, 0.0, street, kBlank, Text(c.City),
                                        Text(c.State), Text(c.Zip), Text(c.Phone), kBlank, Text(c.Fax),
                                        Text(c.Email), kBlank, kBlank, kBlank, kBlank, Money(c.CreditLimit), 0.0,
                                        std::int64_t{0}, kBlank, std::int64_t{1}, std::int64_t{0}, 0.0, kBlank,
                                        kBlank, kBlank, std::string("2024-01-01 00:00:00"), kBlank, Text(c.Note),
                                        -1.0, kBlank, kFalse, -1.0, kBlank, kFalse, -1.0, kBlank, kFalse,
                                        std::string(), std::string(), std::string(), c.Taxable ? kTrue : kFalse,
                                        kBlank, std::int64_t{-1}, std::int64_t{-1}, kBlank, std::int64_t{0},
                                        std::int64_t{0}});
    // The customer number serves as both AddressID and InternalCustID; the ship fields skip Text,
    // so an empty ShipCity stays empty here.
    insert.address.Run({key, std::string(), " " + c.ShipStreet, std::string(), c.ShipCity,
                                       c.ShipState, c.ShipZip, key, std::string(), std::string(), kFalse});
    // One Contacts row per customer, holding only the contact name.
    insert.contact.Run({key, c.Contact});
}

void InsertProduct(Inserts& insert, long number) {
    const ProductRecord p = MakeProduct(number);
    // Only T1Price carries a price, and every other tier gets a zero minimum and a zero price;
    // IsCartridge is always kTrue and IsPart kFalse.
    insert.product.Run({std::int64_t{number}, p.ItemCode, p.Description, Money(p.Price),
                                       std::int64_t{0}, 0.0, std::int64_t{0}, 0.0, std::int64_t{0}, 0.0,
                                       std::int64_t{p.OnHand}, Money(p.Cost), p.Category, p.Taxable ? kTrue : kFalse,
                                       kTrue, kFalse});
}

}  // namespace

void InsertRawRows(const std::string& databasePath, RecordKind kind, long firstNumber, long count,
                   std::chrono::milliseconds commitSpan) {
    using Clock = std::chrono::steady_clock;
    // The connection opens read-write without create, so the file must already exist with its
    // tables.
    rawsqlite::Database db(databasePath);
    Inserts insert(db);
    // BEGIN IMMEDIATE takes the write lock at once, so a held file fails here, after the busy
    // timeout, rather than at the first insert.
    db.Exec("BEGIN IMMEDIATE");
    Clock::time_point began = Clock::now();
    // A count of zero or less runs no iteration and commits an empty transaction.
    for (long n = firstNumber; n < firstNumber + count; ++n) {
        if (kind == RecordKind::Customers) {
            InsertCustomer(insert, n);
        } else {
            InsertProduct(insert, n);
        }
        // The clock is read after every record; a zero commitSpan short-circuits the test, so one
        // transaction holds everything. With a 500 ms span, the first record that finishes 500 ms
        // or more after BEGIN triggers the commit.
        if (commitSpan.count() > 0 && Clock::now() - began >= commitSpan) {
            // Commit and reopen run in one Exec, so no record is ever inserted outside a
            // transaction.
            db.Exec("COMMIT; BEGIN IMMEDIATE");
            began = Clock::now();
        }
    }
    // This last commit covers the records inserted since the last commit made mid-run.
    db.Exec("COMMIT");
}

}  // namespace importfixtures
