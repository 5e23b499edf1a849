// The sales, purchasing and accounting tables: invoices and their lines, customer payments,
// deposits and batches, purchase orders, receipts and inventory layers, payables, taxes, banking
// and the ledger. Each table is a definition of its columns in position order and of the indexes
// appended to it; none of these tables has seed rows.
#include <string>
#include <utility>
#include <vector>

#include "database/table_spec.h"

namespace database {
namespace {

using dao::DataType;
using dao::FieldDef;
using dao::IndexDef;
using dao::TableDef;

// Columns, one helper per kind, so that each column reads as one short line.
FieldDef Column(std::string name, DataType type, int size = 0) {
    FieldDef field;
    field.Name = std::move(name);
    field.Type = type;
    field.Size = size;
    return field;
}

FieldDef Boolean(std::string name) { return Column(std::move(name), DataType::Boolean); }
FieldDef Integer(std::string name) { return Column(std::move(name), DataType::Integer); }
FieldDef Long(std::string name) { return Column(std::move(name), DataType::Long); }
FieldDef Currency(std::string name) { return Column(std::move(name), DataType::Currency); }
FieldDef Single(std::string name) { return Column(std::move(name), DataType::Single); }
FieldDef Double(std::string name) { return Column(std::move(name), DataType::Double); }
FieldDef Date(std::string name) { return Column(std::move(name), DataType::Date); }
FieldDef Memo(std::string name) { return Column(std::move(name), DataType::Memo); }
FieldDef Text(std::string name, int size) { return Column(std::move(name), DataType::Text, size); }

// A Long key that the engine numbers itself.
FieldDef AutoNumber(std::string name) {
    FieldDef field = Long(std::move(name));
    field.AutoIncrement = true;
    return field;
}

FieldDef WithDefault(FieldDef field, vb::Variant value) {
    field.DefaultValue = std::move(value);
    return field;
}

// A Text or Memo column that also accepts the empty text.
FieldDef AllowEmpty(FieldDef field) {
    field.AllowZeroLength = true;
    return field;
}

FieldDef TextOrEmpty(std::string name, int size) { return AllowEmpty(Text(std::move(name), size)); }

// A Boolean that reads False until it is set.
FieldDef Flag(std::string name) { return WithDefault(Boolean(std::move(name)), false); }

// The row's edit lock flag.
FieldDef LockFlag() { return Flag("Locked"); }

// Indexes. A primary index refuses duplicates whether or not its unique flag is set; the flags
// are kept as each table sets them.
IndexDef Index(std::string name, std::string fields) {
    return IndexDef{std::move(name), std::move(fields), false, false};
}

IndexDef Primary(std::string name, std::string fields) {
    return IndexDef{std::move(name), std::move(fields), true, false};
}

IndexDef PrimaryUnique(std::string name, std::string fields) {
    return IndexDef{std::move(name), std::move(fields), true, true};
}

// Invoices and their history share one definition.
TableDef InvoiceTable(std::string name) {
    return {std::move(name),
            {
                Long("InvoiceID"),
                Flag("SHIsTaxable1"),
                Flag("SHIsTaxable2"),
                Flag("SHIsTaxable3"),
                TextOrEmpty("UserDef1", 255),
                TextOrEmpty("UserDef2", 255),
                LockFlag(),
                Long("CustomerID"),
                Double("InvoiceNumber"),
                Date("Date"),
                Long("PaymentID"),
                Currency("Shipping"),
                Double("TaxRate"),
                Currency("Tax"),
                Currency("TotalDue"),
                TextOrEmpty("SalesMan", 20),
                TextOrEmpty("SalesCode", 20),
                TextOrEmpty("SalesTerritory", 30),
                TextOrEmpty("ShippingAddress", 80),
                TextOrEmpty("ShippingCity", 30),
                TextOrEmpty("ShippingState", 30),
                TextOrEmpty("ShippingZIPCode", 15),
                TextOrEmpty("BillingAddress", 80),
                TextOrEmpty("BillingCity", 30),
                TextOrEmpty("BillingState", 30),
                TextOrEmpty("BillingZIPCode", 15),
                Integer("Taxable"),
                Boolean("Quote"),
                TextOrEmpty("ShipVia", 80),
                TextOrEmpty("Terms", 80),
                TextOrEmpty("TaxName1", 80),
                Currency("TaxAmount1"),
                TextOrEmpty("TaxName2", 80),
                Currency("TaxAmount2"),
                TextOrEmpty("TaxName3", 80),
                Currency("TaxAmount3"),
                TextOrEmpty("OrderedBy", 50),
                TextOrEmpty("PONumber", 25),
                TextOrEmpty("Shipped", 20),
                TextOrEmpty("ShippingName", 100),
                TextOrEmpty("ShippingContact", 100),
                TextOrEmpty("ShippingPhone", 25),
                TextOrEmpty("ShippingAddress2", 80),
                TextOrEmpty("BillingAddress2", 80),
                WithDefault(Integer("BOSequence"), 0),
                WithDefault(Currency("Outstanding"), 0),
                WithDefault(Long("Notice"), 0),
                Flag("IsContract"),
                Date("DueDate"),
                Long("WorkOrderID"),
                Flag("WrittenToGL"),
                Text("BatchID", 20),
            },
            {
                PrimaryUnique("InvID", "InvoiceID"),
                Index("InvNum", "InvoiceNumber"),
                Index("CustID", "CustomerID"),
                Index("PayID", "PaymentID"),
                Index("SalesmanID", "Salesman"),  // matches the column SalesMan
                Index("SalesCodeID", "SalesCode"),
                Index("SalesTerrID", "SalesTerritory"),
            }};
}

TableDef OutstandingTable() {
    return {"Outstanding",
            {
                Long("InvoiceID"),
                LockFlag(),
                Long("CustomerID"),
                Date("Date"),
                Currency("InvoiceAmount"),
                Currency("OutstandingAmount"),
                Integer("Notice"),
                TextOrEmpty("InvoiceNumber", 10),
                TextOrEmpty("Shipped", 14),
                Boolean("Quote"),
                WithDefault(Integer("BOSequence"), 0),
            },
            {
                PrimaryUnique("InvID", "InvoiceID"),
                Index("CustID", "CustomerID"),
            }};
}

// The taxes charged on a document (an invoice or a purchase order): the same columns, keyed by
// the table's own autonumber and pointing at the document through `documentField`.
TableDef DocumentTaxTable(std::string name, const std::string& documentField,
                          std::string documentIndex) {
    const std::string key = name + "ID";
    return {std::move(name),
            {
                AutoNumber(key),
                LockFlag(),
                TextOrEmpty("TaxName", 50),
                Single("TaxRate"),
                Currency("TaxTotal"),
                Long(documentField),
                Long("TaxID"),
                Text("TaxCode", 20),
                Boolean("TaxOnTaxes"),
                Boolean("SHIsTaxable"),
                Long("GLAcctID"),
            },
            {
                Primary(key + "Index", key),
                Index(std::move(documentIndex), documentField),
            }};
}

// The columns that an invoice line and a back-ordered line share, from ProductID to Notes.
std::vector<FieldDef> SalesLineColumns() {
    return {
        Long("ProductID"),
        Long("CustomerID"),
        Long("InvoiceID"),
        Single("Quantity"),
        TextOrEmpty("Tier1", 12),
        TextOrEmpty("Tier2", 12),
        TextOrEmpty("Tier3", 12),
        TextOrEmpty("Tier4", 12),
        Currency("Price"),
        Single("QtyShipped"),
        TextOrEmpty("ItemCode", 50),
        Single("PrevShippedQty"),
        Single("BOQty"),
        Currency("ItemCost"),
        Currency("TotalCost"),
        Boolean("Taxable"),
        Text("Category", 50),
        Text("Contact", 50),
        Long("DepartmentID"),
        Long("AddressID"),
        Text("Notes", 255),
    };
}

std::vector<IndexDef> SalesLineIndexes() {
    return {
        Index("CustID", "CustomerID"),
        Index("InvID", "InvoiceID"),
        Index("ProductIDIndex", "ProductID"),
    };
}

// Invoice lines and their history share one definition.
TableDef SalesTable(std::string name) {
    std::vector<FieldDef> fields{LockFlag()};
    std::vector<FieldDef> line = SalesLineColumns();
    fields.insert(fields.end(), line.begin(), line.end());
    fields.push_back(Text("Description", 150));
    fields.push_back(Long("LineNum"));
    return {std::move(name), std::move(fields), SalesLineIndexes()};
}

TableDef BackOrdersTable() {
    std::vector<FieldDef> fields{AutoNumber("BackOrderID"), Text("Description", 100)};
    std::vector<FieldDef> line = SalesLineColumns();
    fields.insert(fields.end(), line.begin(), line.end());
    return {"BackOrders", std::move(fields), SalesLineIndexes()};
}

TableDef PaymentsTable() {
    return {"Payments",
            {
                Long("PaymentID"),
                LockFlag(),
                Long("CustomerID"),
                Date("PaymentDate"),
                Currency("PaymentAmount"),
                Currency("DiscountAmount"),
                TextOrEmpty("CheckNumber", 20),
                Text("BatchID", 20),
                Currency("Credits"),
                Boolean("Posted"),
                Date("PostDate"),
                Long("PostedBy"),
                Long("CreatedBy"),
                Long("LastEditedBy"),
                Double("PmtNumber"),
            },
            {
                PrimaryUnique("PayID", "PaymentID"),
                Index("CustID", "CustomerID"),
            }};
}

// Rows are inserted by position: the column order is part of the table's contract.
TableDef PaymentPointerTable() {
    return {"PaymentPointer",
            {
                Long("PaymentID"),
                Currency("PmtAmount"),
                LockFlag(),
                Long("InvoiceID"),
            },
            {
                Index("PayID", "PaymentID"),
                Index("InvID", "InvoiceID"),
                PrimaryUnique("Pointer", "InvoiceID;PaymentID"),
            }};
}

TableDef PaymentAmtsTable() {
    return {"PaymentAmts",
            {
                AutoNumber("PmtAmtID"),
                WithDefault(Long("PaymentID"), false),
                Integer("PmtType"),
                Currency("Amount"),
                Text("DocNum", 30),
                Integer("LineNum"),
                Boolean("Deposited"),
            },
            {
                PrimaryUnique("PmtAmtIDIndex", "PmtAmtID"),
                Index("PaymentIDIndex", "PaymentID"),
            }};
}

TableDef DepositsTable() {
    return {"Deposits",
            {
                AutoNumber("DepositID"),
                Double("DepNumber"),
                Date("DepositDate"),
                Long("BankAcctID"),
                Long("AcctTrxID"),
                Currency("Total"),
                Boolean("Posted"),
                Text("BatchID", 20),
                Date("PostDate"),
            },
            {
                PrimaryUnique("DepositIDIndex", "DepositID"),
                Index("DepositDateIndex", "DepositDate"),
            }};
}

// DepositID is numbered by the engine here too, but is not a key: rows may repeat it.
TableDef DepositItemsTable() {
    return {"DepositItems",
            {
                AutoNumber("DepositID"),
                Long("PaymentID"),
            },
            {
                Index("DepositIDIndex", "DepositID"),
                Index("PaymentIDIndex", "PaymentID"),
            }};
}

TableDef BatchesTable() {
    return {"Batches",
            {
                Text("BatchID", 20),
                Date("CreateDate"),
                Boolean("Posted"),
                Date("PostDate"),
                Long("NumDocs"),
                Currency("DocTotal"),
                Boolean("InProc"),
                Integer("BatchType"),
                Long("UserCreated"),
                Long("UserPosted"),
            },
            {
                PrimaryUnique("BatchIDIndex", "BatchID"),
            }};
}

TableDef PurchaseOrdersTable() {
    return {"PurchaseOrders",
            {
                Long("POrderID"),
                TextOrEmpty("OrderedBy", 50),
                TextOrEmpty("PONumber", 25),
                Flag("SHIsTaxable1"),
                Flag("SHIsTaxable2"),
                Flag("SHIsTaxable3"),
                TextOrEmpty("UserDef1", 255),
                TextOrEmpty("UserDef2", 255),
                LockFlag(),
                Long("VendorID"),
                Date("Date"),
                Date("DueDate"),
                Long("PaymentID"),
                Currency("Shipping"),
                Double("TaxRate"),
                Currency("Tax"),
                Currency("TotalDue"),
                TextOrEmpty("SalesMan", 20),
                TextOrEmpty("SalesCode", 20),
                TextOrEmpty("ShippingAddress", 80),
                TextOrEmpty("ShippingCity", 30),
                TextOrEmpty("ShippingState", 30),
                TextOrEmpty("ShippingZIPCode", 15),
                TextOrEmpty("BillingAddress", 80),
                TextOrEmpty("BillingCity", 30),
                TextOrEmpty("BillingState", 30),
                TextOrEmpty("BillingZIPCode", 15),
                Integer("Taxable"),
                TextOrEmpty("ShipVia", 80),
                TextOrEmpty("Terms", 80),
                TextOrEmpty("TaxName1", 80),
                Currency("TaxAmount1"),
                TextOrEmpty("TaxName2", 80),
                Currency("TaxAmount2"),
                TextOrEmpty("TaxName3", 80),
                Currency("TaxAmount3"),
                Currency("Outstanding"),
                TextOrEmpty("ShippingName", 100),
                TextOrEmpty("ShippingContact", 100),
                TextOrEmpty("ShippingAddress2", 80),
                TextOrEmpty("BillingAddress2", 80),
                TextOrEmpty("VendInvNum", 30),
                Long("CCardID"),
                TextOrEmpty("ShippingPhone", 25),
                Integer("Received"),
                Long("RcptID"),
                Currency("Misc"),
            },
            {
                PrimaryUnique("POrderIDIndex", "POrderID"),
                Index("PONumberIndex", "PONumber"),
                Index("VendorIDIndex", "VendorID"),
                Index("PaymentIDIndex", "PaymentID"),
                Index("SalesmanID", "Salesman"),  // matches the column SalesMan
                Index("SalesCodeID", "SalesCode"),
            }};
}

TableDef POItemsTable() {
    return {"POItems",
            {
                Text("Description", 100),
                LockFlag(),
                Long("ProductID"),
                Long("VendorID"),
                Long("POrderID"),
                Single("Quantity"),
                Currency("Price"),
                Currency("Cost"),
                Single("Received"),
                TextOrEmpty("RANumber", 50),
                TextOrEmpty("ItemCode", 50),
                Single("PrevRecdQty"),
                Date("RADate"),
                Single("RAQuantity"),
                Memo("RAReason"),
                Boolean("Taxable"),
                Text("VendorItemCode", 50),
                Long("RcptID"),
                Long("LineNum"),
            },
            {
                Index("VendorIDIndex", "VendorID"),
                Index("POrderID", "POrderID"),
            }};
}

TableDef ReceivingTable() {
    return {"Receiving",
            {
                AutoNumber("RcptID"),
                Date("RcptDate"),
                Long("RcptNum"),
                Long("VendorID"),
                Boolean("Posted"),
                Date("PostDate"),
                Long("GLEntryID"),
                Currency("Shipping"),
                Currency("Taxes"),
                Currency("Miscellaneous"),
                Currency("Total"),
                Currency("Outstanding"),
                Text("VendorInvoice", 50),
                Text("BatchID", 20),
            },
            {
                Index("RcptIDIndex", "RcptID"),
                Index("VendorIDIndex", "VendorID"),
            }};
}

TableDef RcptItemsTable() {
    return {"RcptItems",
            {
                AutoNumber("RcptItemID"),
                Long("RcptID"),
                Long("POrderID"),
                Long("ProductID"),
                Text("ItemCode", 100),
                Text("Description", 255),
                Currency("Price"),
                Long("GLAcctID"),
                Long("InvLayerID"),
                Double("Quantity"),
            },
            {
                PrimaryUnique("RcptItemIDIndex", "RcptItemID"),
                Index("RcptIDIndex", "RcptID"),
                Index("POrderIDIndex", "POrderID"),
                Index("ProductIDIndex", "ProductID"),
            }};
}

TableDef RcptTaxesTable() {
    return {"RcptTaxes",
            {
                AutoNumber("RcptTaxID"),
                Long("RcptID"),
                WithDefault(Long("TaxID"), false),
                Text("TaxName", 50),
                Single("TaxRate"),
                Currency("TaxAmount"),
                Long("GLAcctID"),
                Flag("SHIsTaxable"),
                Text("TaxCode", 20),
                Boolean("TaxOnTaxes"),
            },
            {
                Primary("RcptTaxIDIndex", "RcptTaxID"),
            }};
}

TableDef InvLayersTable() {
    return {"InvLayers",
            {
                AutoNumber("InvLayerID"),
                Long("ProductID"),
                Date("LayerDate"),
                Long("Quantity"),
                Long("QtyUsed"),
                Currency("Cost"),
            },
            {
                PrimaryUnique("InvLayerIDIndex", "InvLayerID"),
                Index("ProductIDIndex", "ProductID"),
            }};
}

TableDef AcctsPayableTable() {
    return {"AcctsPayable",
            {
                AutoNumber("AcctsPayableID"),
                LockFlag(),
                Date("Date"),
                AllowEmpty(Memo("Description")),
                Currency("Amount"),
                Currency("Outstanding"),
                Integer("Status"),
                Date("DueDate"),
                Integer("Terms"),
                Long("PONumber"),
                Long("InternalCustID"),
            },
            {
                Primary("AcctsPayableIDIndex", "AcctsPayableID"),
                Index("InternalCustIDIndex", "InternalCustID"),
            }};
}

TableDef APPaymentsTable() {
    return {"APPayments",
            {
                AutoNumber("APPaymentID"),
                LockFlag(),
                Date("Date"),
                Currency("Amount"),
                TextOrEmpty("Method", 30),
                Long("AcctsPayableID"),
            },
            {
                PrimaryUnique("APPaymentIDIndex", "APPaymentID"),
                Index("AcctsPayableIDIndex", "AcctsPayableID"),
            }};
}

TableDef POPaymentsTable() {
    return {"POPayments",
            {
                Long("POPaymentID"),
                LockFlag(),
                Long("VendorID"),
                Date("PaymentDate"),
                Currency("PaymentAmount"),
                Currency("DiscountAmount"),
                Long("CheckingAcctID"),
                TextOrEmpty("CheckNumber", 20),
                Text("BatchID", 20),
                Long("TrxID"),
                Double("PmtNumber"),
                Currency("Credits"),
                Boolean("Posted"),
                Date("PostedDate"),  // the posting date, so a Date
                Long("PostedBy"),
                Long("CreatedBy"),
                Long("LastEditedBy"),
            },
            {
                PrimaryUnique("POPaymentIDIndex", "POPaymentID"),
                Index("VendorIDIndex", "VendorID"),
            }};
}

// Rows are inserted by position: the column order is part of the table's contract.
TableDef POPaymentPointerTable() {
    return {"POPaymentPointer",
            {
                Long("POPaymentID"),
                Currency("PmtAmount"),
                LockFlag(),
                Long("POrderID"),
                WithDefault(Boolean("RcptPmt"), true),
            },
            {
                Index("POPaymentIDIndex", "POPaymentID"),
                Index("POrderIDIndex", "POrderID"),
                PrimaryUnique("PointerIndex", "POrderID;POPaymentID"),
            }};
}

TableDef TaxesTable() {
    return {"Taxes",
            {
                Flag("SHIsTaxable"),
                AutoNumber("TaxesID"),
                LockFlag(),
                Text("TaxName", 50),
                Single("TaxRate"),
                Text("Vendor", 50),
                Long("QBAcctID"),
                Boolean("TaxOnTaxes"),
                Text("TaxCode", 20),
            },
            {
                Primary("TaxesIDIndex", "TaxesID"),
            }};
}

TableDef TaxSchedulesTable() {
    return {"TaxSchedules",
            {
                AutoNumber("TaxScheduleID"),
                Text("Code", 20),
                Text("Name", 50),
            },
            {
                Primary("TaxScheduleIDIndex", "TaxScheduleID"),
            }};
}

TableDef TaxSchedTaxesTable() {
    return {"TaxSchedTaxes",
            {
                AutoNumber("TaxSchedTaxesID"),
                Long("TaxScheduleID"),
                Long("TaxesID"),
            },
            {
                Primary("TaxSchedTaxesIDIndex", "TaxSchedTaxesID"),
            }};
}

TableDef BanksTable() {
    return {"Banks",
            {
                AutoNumber("BankID"),
                Text("Name", 75),
                Text("Address1", 80),
                Text("Address2", 80),
                Text("City", 40),
                Text("State", 30),
                Text("ZipCode", 25),
                Text("Phone1", 25),
                Text("Phone2", 25),
                Text("Fax", 25),
                Text("Contact", 50),
                Text("Email", 50),
                Text("WebPage", 50),
                Text("Other", 100),
            },
            {
                Index("BankIDIndex", "BankID"),
                Index("NameIndex", "Name"),
            }};
}

TableDef AccountsTable() {
    return {"Accounts",
            {
                AutoNumber("AccountID"),
                Long("BankID"),
                Text("Number", 50),
                Text("Name", 75),
                Text("Address", 80),
                Text("City", 40),
                Text("State", 30),
                Text("ZipCode", 25),
                Text("Phone", 25),
                Text("RoutingNumber", 50),
                Long("StartCheck"),
                Long("NextCheck"),
                Integer("Type"),
                Currency("Balance"),
                Text("Description", 50),
                Currency("CreditLimit"),
                Long("GLAcctID"),
            },
            {
                Index("AccountIDIndex", "AccountID"),
                Index("BankIDIndex", "BankID"),
            }};
}

TableDef AccountTrxTable() {
    return {"AccountTrx",
            {
                AutoNumber("TrxID"),
                Long("AccountID"),
                Date("TrxDate"),
                Currency("Amount"),
                Boolean("Voided"),
                Boolean("Reconciled"),
                Text("Payee", 100),
                Text("Number", 30),
                Long("POPaymentID"),
                Integer("Type"),
                Text("Description", 50),
                Boolean("Printed"),
                Text("PayeeAddr", 80),
                Text("PayeeCity", 40),
                Text("PayeeState", 30),
                Text("PayeeZip", 20),
                Boolean("PrintNow"),
                Boolean("IsCheck"),
                Text("BatchID", 20),
            },
            {
                PrimaryUnique("TrxIDIndex", "TrxID"),
                Index("AccountIDIndex", "AccountID"),
            }};
}

TableDef ChkDistTable() {
    return {"ChkDist",
            {
                AutoNumber("ChkDistID"),
                Long("AcctTrxID"),
                Long("GLAcctID"),
                Currency("Amount"),
                Boolean("IsDebit"),
                Integer("LineNum"),
            },
            {
                PrimaryUnique("ChkDistIDIndex", "ChkDistID"),
            }};
}

constexpr int kLedgerPeriods = 13;

TableDef GLAcctsTable() {
    std::vector<FieldDef> fields{
        AutoNumber("GLAcctID"),
        Text("Segment1", 10),
        Text("Segment2", 10),
        Text("Segment3", 10),
        Text("Segment4", 10),
        Text("Name", 40),
        Integer("TypicalBal"),
        Integer("AcctType"),
    };
    for (int period = 1; period <= kLedgerPeriods; ++period) {
        fields.push_back(Currency("Period" + std::to_string(period)));
    }
    fields.push_back(Currency("PriorYear"));
    fields.push_back(Currency("CurrBal"));
    fields.push_back(Currency("CurrPeriod"));
    return {"GLAccts",
            std::move(fields),
            {
                Index("GLAcctIDIndex", "GLAcctID"),
                Index("Segment1Index", "Segment1"),
            }};
}

TableDef GLTrxHdrTable() {
    return {"GLTrxHdr",
            {
                AutoNumber("GLTrxID"),
                Date("TrxDate"),
                Text("Note", 255),
                Integer("Period"),
                Long("EntryNum"),
                Text("BatchID", 20),
            },
            {
                Index("GLTrxIDIndex", "GLTrxID"),
                Index("TrxDateIndex", "TrxDate"),
            }};
}

TableDef GLTrxItemTable() {
    return {"GLTrxItem",
            {
                AutoNumber("GLTrxItemID"),
                Long("GLTrxID"),
                Long("GLAcctID"),
                Currency("Debit"),
                Currency("Credit"),
            },
            {
                Index("GLTrxItemIDIndex", "GLTrxItemID"),
                Index("GLAcctIDIndex", "GLAcctID"),
            }};
}

TableDef QBAcctsTable() {
    return {"QBAccts",
            {
                AutoNumber("QBAcctID"),
                Text("Account", 255),
            },
            {
                PrimaryUnique("QBAcctIDIndex", "QBAcctID"),
                Index("AccountIndex", "Account"),
            }};
}

// A table at its place in the creation order of a new database.
TableSpec At(int position, TableDef def) { return TableSpec{position, std::move(def), {}}; }

}  // namespace

std::vector<TableSpec> SalesTables() {
    return {
        At(3, InvoiceTable("Invoices")),
        At(4, OutstandingTable()),
        At(5, PaymentsTable()),
        At(6, PaymentPointerTable()),
        At(7, SalesTable("Sales")),
        At(12, AcctsPayableTable()),
        At(13, APPaymentsTable()),
        At(16, TaxesTable()),
        At(17, DocumentTaxTable("InvoiceTaxes", "InvoiceID", "InvoiceDIndex")),
        At(36, PurchaseOrdersTable()),
        At(37, POItemsTable()),
        At(38, POPaymentsTable()),
        At(39, POPaymentPointerTable()),
        At(45, QBAcctsTable()),
        At(63, BackOrdersTable()),
        At(64, BanksTable()),
        At(65, AccountsTable()),
        At(66, AccountTrxTable()),
        At(67, GLAcctsTable()),
        At(68, GLTrxHdrTable()),
        At(69, GLTrxItemTable()),
        At(71, ReceivingTable()),
        At(72, RcptItemsTable()),
        At(73, InvLayersTable()),
        At(74, ChkDistTable()),
        At(75, BatchesTable()),
        At(76, InvoiceTable("InvHist")),
        At(77, SalesTable("SalesHist")),
        At(78, RcptTaxesTable()),
        At(79, TaxSchedulesTable()),
        At(80, TaxSchedTaxesTable()),
        At(81, DocumentTaxTable("POTaxes", "POrderID", "POrderIDIndex")),
        At(82, PaymentAmtsTable()),
        At(83, DepositsTable()),
        At(84, DepositItemsTable()),
    };
}

}  // namespace database
