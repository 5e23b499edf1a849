// The core tables: customers and their contacts, addresses and prices, products, users, the
// company record, form letters, the to-do list, credit cards and the lookup lists.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "database/column_builders.h"
#include "database/table_spec.h"
#include "program/passwords.h"
#include "program/settings.h"

namespace database {

namespace {

using namespace columns;

// The primary unique IntCustID index keys Customers by InternalCustID, so no two customers share
// that number; CustomerID, the text id, has only a plain index and may repeat.
TableSpec Customers() {
    // Name and TaxIDNum are Text rather than TextOrEmpty and refuse the empty text, so a writer
    // with a blank value must store some nonempty text. The TaxRateN columns default to -99, both
    // account ids to -1, the TaxNSHIsTaxable flags to False and IsTaxable to True; columns given
    // no value here have no default.
    return {
        .position = 1,
        .def = Table("Customers",
                     {
                         Long("InternalCustID"),
                         Boolean("Tax1SHIsTaxable", false),
                         Boolean("Tax2SHIsTaxable", false),
                         Boolean("Tax3SHIsTaxable", false),
                         TextOrEmpty("UserDef1", 255),
                         TextOrEmpty("UserDef2", 255),
                         TextOrEmpty("UserDef3", 255),
                         Locked(),
                         TextOrEmpty("CustomerID", 15),
                         Text("Name", 80),
                         Double("TaxRate"),
                         TextOrEmpty("StreetAddress", 80),
                         TextOrEmpty("StreetCity", 40),
                         TextOrEmpty("StreetState", 30),
                         TextOrEmpty("StreetZIPCode", 15),
                         TextOrEmpty("MailingAddress", 80),
                         TextOrEmpty("MailingCity", 30),
                         TextOrEmpty("MailingState", 30),
                         TextOrEmpty("MailingZIPCode", 15),
                         TextOrEmpty("MasterPhone", 15),
                         TextOrEmpty("Phone2", 15),
                         TextOrEmpty("Fax", 15),
                         TextOrEmpty("Email", 50),
                         TextOrEmpty("WebAddress", 50),
                         TextOrEmpty("Salesman", 20),
                         TextOrEmpty("SalesCode", 20),
                         TextOrEmpty("SalesTerritory", 30),
                         Currency("CreditLimit"),
                         Currency("Credit"),
                         Integer("Wholesale_Retail"),
                         Integer("Status"),
                         Integer("PricingMethod"),
                         Double("Discount"),
                         TextOrEmpty("Source", 50),
                         TextOrEmpty("SelectionCode", 50),
                         TextOrEmpty("CCNumber", 25),
                         Date("CCExpDate"),
                         TextOrEmpty("CCType", 25),
                         Integer("LetterID"),
                         Memo("Memo"),
                         Single("TaxRate1", -99),
                         TextOrEmpty("TaxName1", 50),
                         Single("TaxRate2", -99),
                         TextOrEmpty("TaxName2", 50),
                         Single("TaxRate3", -99),
                         TextOrEmpty("TaxName3", 50),
                         Boolean("IsTaxable", true),
                         TextOrEmpty("MailingAddress2", 80),
                         TextOrEmpty("Terms", 50),
                         Long("PurchaseAcctID", -1),
                         TextOrEmpty("WholesaleID", 50),
                         Long("SalesAcctID", -1),
                         Text("TaxIDNum", 50),
                         Integer("PmtDays"),
                         Long("TaxScheduleID"),
                     },
                     {
                         PrimaryUnique(Index("IntCustID", "InternalCustID")),
                         Index("SalesmanID", "Salesman"),
                         Index("SalesCodeID", "SalesCode"),
                         Index("Name", "Name"),
                         Index("CustomerID", "CustomerID"),
                         Index("LetterID", "LetterID"),
                     }),
    };
}

// Contacts rows link to Customers through InternalCustID on a plain, non-unique index, so a
// customer may have any number of contacts; the table has no primary index.
TableSpec Contacts() {
    // Every text column here is Text, not TextOrEmpty, so each refuses the empty text; Default
    // defaults to False, while DefSupp and DefSvc have no default.
    return {
        .position = 2,
        .def = Table("Contacts",
                     {
                         Long("InternalCustID"),
                         Locked(),
                         Text("Name", 50),
                         Text("Extension", 50),
                         Text("Title", 50),
                         Boolean("Default", false),
                         Text("Phone", 15),
                         Text("Cell", 15),
                         Text("Fax", 15),
                         Text("Pager", 15),
                         Text("Email", 50),
                         Boolean("DefSupp"),
                         Boolean("DefSvc"),
                     },
                     {Index("IntCustID", "InternalCustID")}),
    };
}

// Schedule has no key column and no index at all.
TableSpec Schedule() {
    return {
        .position = 8,
        .def = Table("Schedule",
                     {
                         Date("EnteredDate"),
                         Locked(),
                         Text("Description", 100),
                         Text("Priority", 10),
                         Date("TargetDate"),
                         Date("CompleteDate"),
                         Text("EstimatedTime", 20),
                         Memo("Notes"),
                     }),
    };
}

// A single Text column of size 20 that refuses the empty text, with no index.
TableSpec ScheduleLock() {
    return {
        .position = 9,
        .def = Table("ScheduleLock", {Text("LockingUser", 20)}),
    };
}

// The company record; its creator leaves an existing table alone.
TableSpec SystemInfo() {
    // CompanyID is the primary unique key; Index("CompanyID") names that index CompanyIDIndex. The
    // one seed row sets only CompanyID to 1 and leaves every other column at its default or empty.
    // AllGetTiered defaults to True, CalcOnShipped and AllowMultiLogin to False, and the other
    // Booleans have no default.
    return {
        .position = 10,
        .def = Table("SystemInfo",
                     {
                         Long("CompanyID"),
                         Locked(),
                         TextOrEmpty("Name", 100),
                         TextOrEmpty("Phone1", 15),
                         TextOrEmpty("Phone2", 15),
                         TextOrEmpty("Fax", 15),
                         TextOrEmpty("email", 100),
                         TextOrEmpty("Address1", 100),
                         TextOrEmpty("Address2", 100),
                         TextOrEmpty("City", 50),
                         TextOrEmpty("State", 30),
                         TextOrEmpty("ZIPCode", 15),
                         TextOrEmpty("Salutation", 250),
                         TextOrEmpty("ID", 20),
                         TextOrEmpty("InvoiceFile", 50),
                         TextOrEmpty("ShipAddr1", 100),
                         TextOrEmpty("ShipAddr2", 100),
                         TextOrEmpty("ShipCity", 50),
                         TextOrEmpty("ShipState", 30),
                         TextOrEmpty("ShipZIPCode", 15),
                         Boolean("CalcOnShipped", false),
                         Boolean("AllGetTiered", true),
                         Long("CashAcctID"),
                         Long("ARAcctID"),
                         Long("PurchasesAcctID"),
                         Long("APAcctID"),
                         Long("SalesAcctID"),
                         Text("QBFileName", 255),
                         Long("SalesTaxID"),
                         Text("SalesTaxVendor", 50),
                         Boolean("AllowMultiLogin", false),
                         Text("WorkOrderDef", 50),
                         Long("WorkOrderCopies"),
                         Text("ServInvDef", 50),
                         Long("ServInvCopies"),
                         Date("FiscalStart"),
                         Long("REAccountID"),
                         Integer("NumPeriods"),
                         Long("COGSAcctID"),
                         Boolean("UseCartBank"),
                         Text("ContBillDef", 50),
                         Long("ContBillCopies"),
                         Text("CBillEnvDef", 50),
                         Long("CBillEnvCopies"),
                         Long("FreightAcctID"),
                         Boolean("BillRemind"),
                         Integer("RemindDays"),
                         Boolean("CalcTaxOnTotal"),
                         Boolean("InvShowCust"),
                         Integer("CurrPeriod"),
                         Long("FundsAcctID"),
                     },
                     {
                         PrimaryUnique(Index("CompanyID")),
                         Index("Company", "Name"),
                     }),
        .seedRows = {{{"CompanyID", 1}}},
        .creator = CreatorKind::OnlyWhenMissing,
    };
}

// The 25 form-letter templates; the creator reports its errors and goes on.
TableSpec FormLetter() {
    // The spec is built first and seeded afterwards, because its seed rows come from the loop
    // below.
    TableSpec spec{
        .position = 11,
        .def = Table("FormLetter",
                     {
                         Text("BodyName", 100),
                         Locked(),
                         Integer("LetterID"),
                         Memo("Letter"),
                         Integer("CompanyID"),
                     },
                     {
                         PrimaryUnique(Index("LetterID", "LetterID")),
                         Index("CompanyID", "CompanyID"),
                     }),
        .creator = CreatorKind::ReportsErrors,
    };
    // LetterID values run from 1 to 25 as 16-bit integers, one per row, so the primary unique
    // LetterID index never meets a duplicate while seeding; for n = 3 the BodyName is "Type your
    // title of Body #3".
    for (std::int16_t n = 1; n <= 25; ++n) {
        spec.seedRows.push_back({{"BodyName", "Type your title of Body #" + std::to_string(n)},
                                 {"LetterID", n},
                                 {"Letter", "Type your body text here."}});
    }
    return spec;
}

// The primary unique ProdID index keys Products by ProductID. InvAcctID, IncAcctID and COGSAcctID
// default to -1 and PartType to 0; every flag defaults to False except Taxable and IsKit, which
// have no default.
TableSpec Products() {
    // Description, Shelf, Bin and Class refuse the empty text, while Category, ProductCode and
    // ItemCode accept it.
    return {
        .position = 28,
        .def = Table("Products",
                     {
                         Long("ProductID"),
                         Locked(),
                         Text("Description", 255),
                         Currency("T1Price"),
                         Integer("T2Min"),
                         Currency("T2Price"),
                         Integer("T3Min"),
                         Currency("T3Price"),
                         Integer("T4Min"),
                         Currency("T4Price"),
                         Integer("OnHand"),
                         Currency("Cost"),
                         TextOrEmpty("Category", 50),
                         Boolean("Taxable"),
                         Single("BuildPer"),
                         Boolean("DeleteFlg", false),
                         Boolean("IsCartridge", false),
                         Boolean("IsSupply", false),
                         TextOrEmpty("ProductCode", 20),
                         TextOrEmpty("ItemCode", 50),
                         Boolean("InvWarn", false),
                         Integer("InvWarnQuantity"),
                         Boolean("IsContract", false),
                         Boolean("IsServiceable", false),
                         Integer("PartType", 0),
                         Boolean("IsPart", false),
                         Text("Shelf", 30),
                         Text("Bin", 30),
                         Boolean("IsProduct", false),
                         Integer("QtyOnOrder"),
                         Date("LastOrderDate"),
                         Long("InvAcctID", -1),
                         Integer("LastOrderQty"),
                         Long("IncAcctID", -1),
                         Long("LastOrderVendor"),
                         Long("COGSAcctID", -1),
                         Boolean("IsKit"),
                         Text("Class", 25),
                     },
                     {PrimaryUnique(Index("ProdID", "ProductID"))}),
    };
}

// A pick list of names: the name column, the row lock flag and a plain index on the name.
TableSpec PickList(int position, const char* table, const char* column, int size, const char* index) {
    // CoreTables calls this for SalesForce, SalesTerritories, SalesCodes and Sources, each with
    // its own column, size and index name; the index is plain, so a name may appear more than
    // once.
    return {
        .position = position,
        .def = Table(table,
                     {
                         Text(column, size),
                         Locked(),
                     },
                     {Index(index, column)}),
    };
}

// The default user, so that a new database can be entered; its password in the stored form.
SeedRow DefaultUser() {
    // The plain password goes through EncodePassword once per call, and only the encoded result
    // goes into the seed row.
    std::string password = program::DefaultUserPassword();
    // The permission values are doubles to match the Double permission columns. UserID is left out
    // because the table numbers it itself.
    return {
        {"LoginName", "LumetraUser"},
        {"Name", "Default User"},
        {"Password", program::EncodePassword(password)},
        {"LMPermissions", 33554431.0},
        {"NVPermissions", 4095.0},
        {"SARPermissions", 2047.0},
        {"LoggedInLM", false},
        {"LoggedInNV", false},
        {"LoggedInSAR", false},
    };
}

// The primary index is on Name without the Unique flag, yet a primary index still refuses
// duplicates, so no two users can share a Name. UserID, though autonumbered, gets only a plain
// UserIDIndex.
TableSpec Users() {
    return {
        .position = 32,
        .def = Table("Users",
                     {
                         AutoNumber("UserID"),
                         Text("LoginName", 20),
                         Text("Name", 30),
                         Text("Password", 20),
                         Double("LMPermissions"),
                         Boolean("LoggedInLM", false),
                         Date("LastLMLogin"),
                         Double("NVPermissions"),
                         Boolean("LoggedInNV", false),
                         Date("LastNVLogin"),
                         Double("SARPermissions"),
                         Boolean("LoggedInSAR", false),
                         Date("LastSARLogin"),
                         Boolean("IsTechnician", false),
                         Currency("PricePerHour"),
                         Currency("CostPerHour"),
                         Integer("Language"),
                     },
                     {
                         Primary(Index("UserName", "Name")),
                         Index("UserID"),
                     }),
        .seedRows = {DefaultUser()},
    };
}

// Categories has no primary index, and its CategoryID index on the Category text is plain, so
// nothing here stops a category name from appearing twice.
TableSpec Categories() {
    return {
        .position = 33,
        .def = Table("Categories",
                     {
                         Text("Category", 50),
                         Locked(),
                         Long("InvAcctID"),
                         Long("IncAcctID"),
                         Long("COGSAcctID"),
                         Integer("Type"),
                     },
                     {Index("CategoryID", "Category")}),
    };
}

// The unique CustProdID index lists CustomerID descending and ProductID ascending, and allows each
// customer-product pair only once; a second row for customer 7 and product 12 is refused. The
// table has no primary index.
TableSpec CustomPricing() {
    return {
        .position = 34,
        .def = Table("CustomPricing",
                     {
                         Long("CustomerID"),
                         Locked(),
                         Long("ProductID"),
                         Text("Description", 100),
                         Currency("T1Price"),
                         Integer("T2Min"),
                         Currency("T2Price"),
                         Integer("T3Min"),
                         Currency("T3Price"),
                         Integer("T4Min"),
                         Currency("T4Price"),
                         Integer("OnHand"),
                         TextOrEmpty("ItemCode", 100),
                     },
                     {
                         Unique(Index("CustProdID", "-CustomerID;+ProductID")),
                         Index("ProdID", "ProductID"),
                         Index("CustID", "CustomerID"),
                     }),
    };
}

// Unlike most core tables, VendorProducts has no Locked column and no indexes.
TableSpec VendorProducts() {
    return {
        .position = 40,
        .def = Table("VendorProducts",
                     {
                         Long("ProductID"),
                         Currency("RegPrice"),
                         Currency("SalePrice"),
                         Date("ExpDate"),
                         Long("VendorID"),
                         Text("VendorItemCode", 50),
                         Integer("OnHand"),
                         Integer("QtyOnOrder"),
                         Date("LastOrderDate"),
                         Integer("LastOrderQty"),
                     }),
    };
}

// AddressID is an AutoNumber under a primary index that is not flagged Unique but still refuses
// duplicates. Index("AddressID") and Index("InternalCustID") are named AddressIDIndex and
// InternalCustIDIndex.
TableSpec Addresses() {
    return {
        .position = 42,
        .def = Table("Addresses",
                     {
                         AutoNumber("AddressID"),
                         TextOrEmpty("Name", 100),
                         TextOrEmpty("Street1", 80),
                         TextOrEmpty("Street2", 80),
                         TextOrEmpty("City", 40),
                         TextOrEmpty("State", 30),
                         TextOrEmpty("Zip", 15),
                         Long("InternalCustID"),
                         Boolean("Default", false),
                         TextOrEmpty("Contact", 100),
                         TextOrEmpty("Phone", 25),
                         Boolean("CoAddress"),
                     },
                     {
                         Primary(Index("AddressID")),
                         Index("InternalCustID"),
                     }),
    };
}

// A numbered list of texts: an autoincrement key, the text, a primary index on the key and a
// plain one on the text, and the seed texts numbered from 1 in their order.
TableSpec NumberedList(int position, const char* table, const char* key, const char* column,
                       std::initializer_list<const char*> seedTexts) {
    // Each list gets an AutoNumber key under a primary unique index, so a seed row needs only its
    // text; the key column takes the key name and the text column is Text of size 50.
    TableSpec spec{
        .position = position,
        .def = Table(table,
                     {
                         AutoNumber(key),
                         Text(column, 50),
                     },
                     {
                         PrimaryUnique(Index(key)),
                         Index(column),
                     }),
    };
    // One seed row per text, holding only the text column; Terms, for example, seeds four rows:
    // Due Upon Receipt, Net 10, Net 20 and Net 30.
    for (const char* text : seedTexts) spec.seedRows.push_back({{column, text}});
    return spec;
}

// Display defaults to True and Default to False; the primary unique index on CCardID is named
// CCardIDIndex.
TableSpec CCards() {
    return {
        .position = 46,
        .def = Table("CCards",
                     {
                         AutoNumber("CCardID"),
                         Text("Name", 50),
                         Text("Number", 50),
                         Date("ExpDate"),
                         Boolean("Default", false),
                         Boolean("Display", true),
                     },
                     {PrimaryUnique(Index("CCardID"))}),
    };
}

// Departments link to customers through a plain InternalCustID index, so a customer may have many
// departments; Index("Name") yields NameIndex.
TableSpec Departments() {
    return {
        .position = 61,
        .def = Table("Departments",
                     {
                         AutoNumber("DepartmentID"),
                         Long("InternalCustID"),
                         Text("Name", 50),
                     },
                     {
                         PrimaryUnique(Index("DepartmentID")),
                         Index("InternalCustID"),
                         Index("Name"),
                     }),
    };
}

}  // namespace

// Builds a fresh vector on each call, with positions rising in list order. The positions skip
// numbers, such as 3 to 7 and 12 to 27, which this group leaves unused. FormLetter, DefaultUser
// and the numbered lists build their seed rows anew each time, so the password is encoded on every
// call.
std::vector<TableSpec> CoreTables() {
    return {
        Customers(),
        Contacts(),
        Schedule(),
        ScheduleLock(),
        SystemInfo(),
        FormLetter(),
        Products(),
        PickList(29, "SalesForce", "Salesman", 20, "SalesmanID"),
        PickList(30, "SalesTerritories", "Territory", 30, "TerritoryID"),
        PickList(31, "SalesCodes", "Code", 20, "CodeID"),
        Users(),
        Categories(),
        CustomPricing(),
        PickList(35, "Sources", "Source", 50, "SourceID"),
        VendorProducts(),
        Addresses(),
        NumberedList(43, "Terms", "TermID", "Term", {"Due Upon Receipt", "Net 10", "Net 20", "Net 30"}),
        NumberedList(44, "ShipTerms", "ShipTermID", "ShipTerm",
                     {"UPS - Overnight", "UPS - 2 Day", "UPS - Ground", "FedEx - Overnight", "FedEx - 2 Day",
                      "FedEx - Standard", "FedEx - Saver", "Courier", "Hand Delivered", "Customer Pickup"}),
        CCards(),
        Departments(),
    };
}

}  // namespace database
