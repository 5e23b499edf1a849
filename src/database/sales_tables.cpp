// The sales, purchasing and accounting tables: invoices and their lines, customer payments,
// deposits and batches, purchase orders, receipts and inventory layers, payables, taxes, banking
// and the ledger. Each table is a definition of its columns in position order and of the indexes
// appended to it; none of these tables has seed rows.
#include <string>
#include <utility>
#include <vector>

#include "database/column_builders.h"
#include "database/table_spec.h"

namespace database {
namespace {

using namespace columns;
using dao::FieldDef;
using dao::TableDef;

// Invoices and their history share one definition.
TableDef InvoiceTable(std::string name) {
    // The name is the only thing that differs between Invoices (position 3) and InvHist (position
    // 76). Both get the same 52 columns in this order and the same seven indexes, so a column
    // added or moved here changes both tables at once.
    return Table(std::move(name),
                 {
                     Long("InvoiceID"),
                     Boolean("SHIsTaxable1", false),
                     Boolean("SHIsTaxable2", false),
                     Boolean("SHIsTaxable3", false),
                     TextOrEmpty("UserDef1", 255),
                     TextOrEmpty("UserDef2", 255),
                     Locked(),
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
                     Integer("BOSequence", 0),
                     Currency("Outstanding", 0),
                     Long("Notice", 0),
                     Boolean("IsContract", false),
                     Date("DueDate"),
                     Long("WorkOrderID"),
                     Boolean("WrittenToGL", false),
                     Text("BatchID", 20),
                 },
                 {
                     PrimaryUnique(Index("InvID", "InvoiceID")),
                     Index("InvNum", "InvoiceNumber"),
                     Index("CustID", "CustomerID"),
                     Index("PayID", "PaymentID"),
                     Index("SalesmanID", "Salesman"),  // matches the column SalesMan
                     Index("SalesCodeID", "SalesCode"),
                     Index("SalesTerrID", "SalesTerritory"),
                 });
}

// Outstanding is written out on its own, with eleven columns, a unique primary index on InvoiceID
// and an index on CustomerID. A column added to InvoiceTable therefore does not reach it.
TableDef OutstandingTable() {
    return Table("Outstanding",
                 {
                     Long("InvoiceID"),
                     Locked(),
                     Long("CustomerID"),
                     Date("Date"),
                     Currency("InvoiceAmount"),
                     Currency("OutstandingAmount"),
                     Integer("Notice"),
                     TextOrEmpty("InvoiceNumber", 10),
                     TextOrEmpty("Shipped", 14),
                     Boolean("Quote"),
                     Integer("BOSequence", 0),
                 },
                 {
                     PrimaryUnique(Index("InvID", "InvoiceID")),
                     Index("CustID", "CustomerID"),
                 });
}

// The taxes charged on a document (an invoice or a purchase order): the same columns, keyed by
// the table's own autonumber and pointing at the document through `documentField`.
TableDef DocumentTaxTable(std::string name, const std::string& documentField,
                          std::string documentIndex) {
    // The key name is built before `name` is moved into Table below, because the order in which
    // that call's arguments are evaluated is unspecified and `name` could already be moved from.
    // For InvoiceTaxes the key is InvoiceTaxesID; for POTaxes it is POTaxesID.
    const std::string key = name + "ID";
    // documentField is used twice, as the link column and as the column of the second index, so it
    // is taken by reference and not moved. InvoiceTaxes gets the column InvoiceID indexed as
    // InvoiceDIndex, and POTaxes gets POrderID indexed as POrderIDIndex.
    return Table(std::move(name),
                 {
                     AutoNumber(key),
                     Locked(),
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
                     Primary(Index(key)),
                     Index(std::move(documentIndex), documentField),
                 });
}

// An invoice line or a back-ordered line: the table's own leading and trailing columns around
// the columns both kinds of line share, from ProductID to Notes.
TableDef SalesLineTable(std::string name, std::vector<FieldDef> leading,
                        const std::vector<FieldDef>& trailing) {
    // `leading` is taken by value and moved into `fields`, so the caller's brace list becomes the
    // start of the table. BackOrders starts with its autonumber key and a 100-character
    // Description, and Sales starts with Locked().
    std::vector<FieldDef> fields = std::move(leading);
    // The 21 shared columns always follow the leading ones, so their positions shift with the
    // length of `leading`. ProductID is the second column of Sales and the third of BackOrders.
    fields.insert(fields.end(),
                  {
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
                  });
    // `trailing` is a const reference, so its columns are copied in after Notes. Sales ends with a
    // 150-character Description and LineNum for 24 columns in all, while BackOrders passes an
    // empty list and has 23.
    fields.insert(fields.end(), trailing.begin(), trailing.end());
    // Both kinds of line get the same three indexes, and none of them is wrapped in Primary or
    // PrimaryUnique, so line tables built here declare no primary index.
    return Table(std::move(name),
                 std::move(fields),
                 {
                     Index("CustID", "CustomerID"),
                     Index("InvID", "InvoiceID"),
                     Index("ProductID"),
                 });
}

// Invoice lines and their history share one definition.
TableDef SalesTable(std::string name) {
    // Used for Sales (position 7) and SalesHist (position 77), so both hold the same 24 columns
    // with Description and LineNum at the end. BackOrders instead has Description second, at width
    // 100.
    return SalesLineTable(std::move(name), {Locked()}, {Text("Description", 150), Long("LineNum")});
}

// BackOrders puts its autonumber BackOrderID and Description in front of the shared columns and
// adds nothing after them. Unlike Sales, it has no Locked() column and no LineNum.
TableDef BackOrdersTable() {
    return SalesLineTable("BackOrders", {AutoNumber("BackOrderID"), Text("Description", 100)}, {});
}

// PaymentID is declared with Long rather than AutoNumber, like InvoiceID in InvoiceTable. It
// stands under the unique primary index PayID, and CustomerID is indexed as CustID, the same index
// names InvoiceTable uses.
TableDef PaymentsTable() {
    return Table("Payments",
                 {
                     Long("PaymentID"),
                     Locked(),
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
                     PrimaryUnique(Index("PayID", "PaymentID")),
                     Index("CustID", "CustomerID"),
                 });
}

// Rows are inserted by position: the column order is part of the table's contract.
TableDef PaymentPointerTable() {
    // Moving Locked() or adding a column before InvoiceID would shift every value such inserts
    // place. The primary key spans InvoiceID and PaymentID, given as one semicolon-separated
    // string, so one invoice and payment pair can stand in only one row.
    return Table("PaymentPointer",
                 {
                     Long("PaymentID"),
                     Currency("PmtAmount"),
                     Locked(),
                     Long("InvoiceID"),
                 },
                 {
                     Index("PayID", "PaymentID"),
                     Index("InvID", "InvoiceID"),
                     PrimaryUnique(Index("Pointer", "InvoiceID;PaymentID")),
                 });
}

// PmtAmtID is the engine-numbered unique key, and PaymentID has its own index, so all amount rows
// sharing a PaymentID are reached through that index. DocNum is text of up to 30 characters.
TableDef PaymentAmtsTable() {
    return Table("PaymentAmts",
                 {
                     AutoNumber("PmtAmtID"),
                     Long("PaymentID", false),
                     Integer("PmtType"),
                     Currency("Amount"),
                     Text("DocNum", 30),
                     Integer("LineNum"),
                     Boolean("Deposited"),
                 },
                 {
                     PrimaryUnique(Index("PmtAmtID")),
                     Index("PaymentID"),
                 });
}

// Deposits has a unique primary index on DepositID and a second index on DepositDate. Its BatchID
// is Text of width 20, matching the key column of Batches.
TableDef DepositsTable() {
    return Table("Deposits",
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
                     PrimaryUnique(Index("DepositID")),
                     Index("DepositDate"),
                 });
}

// DepositID is numbered by the engine here too, but is not a key: rows may repeat it.
TableDef DepositItemsTable() {
    return Table("DepositItems",
                 {
                     AutoNumber("DepositID"),
                     Long("PaymentID"),
                 },
                 {
                     Index("DepositID"),
                     Index("PaymentID"),
                 });
}

// Batches is keyed by the 20-character text BatchID rather than a number. Invoices, InvHist,
// Payments, Deposits, Receiving, POPayments, AccountTrx and GLTrxHdr each have a BatchID of the
// same type and width.
TableDef BatchesTable() {
    return Table("Batches",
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
                     PrimaryUnique(Index("BatchID")),
                 });
}

// PurchaseOrders resembles InvoiceTable with VendorID in place of CustomerID, but it is a separate
// list. OrderedBy and PONumber come second and third, it adds VendInvNum, CCardID, Received,
// RcptID and Misc, and it lacks SalesTerritory, Quote and BOSequence, so a change to one of the
// two does not carry over to the other.
TableDef PurchaseOrdersTable() {
    return Table("PurchaseOrders",
                 {
                     Long("POrderID"),
                     TextOrEmpty("OrderedBy", 50),
                     TextOrEmpty("PONumber", 25),
                     Boolean("SHIsTaxable1", false),
                     Boolean("SHIsTaxable2", false),
                     Boolean("SHIsTaxable3", false),
                     TextOrEmpty("UserDef1", 255),
                     TextOrEmpty("UserDef2", 255),
                     Locked(),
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
                     PrimaryUnique(Index("POrderID")),
                     Index("PONumber"),
                     Index("VendorID"),
                     Index("PaymentID"),
                     Index("SalesmanID", "Salesman"),  // matches the column SalesMan
                     Index("SalesCodeID", "SalesCode"),
                 });
}

// POItems begins with Description before Locked() and declares only two indexes, neither of them
// primary. Here the index on POrderID is named explicitly with the same name as its column.
TableDef POItemsTable() {
    return Table("POItems",
                 {
                     Text("Description", 100),
                     Locked(),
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
                     Index("VendorID"),
                     Index("POrderID", "POrderID"),
                 });
}

// Receiving numbers RcptID by the engine but indexes it with a plain Index rather than Primary or
// PrimaryUnique. A second index covers VendorID.
TableDef ReceivingTable() {
    return Table("Receiving",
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
                     Index("RcptID"),
                     Index("VendorID"),
                 });
}

// Each receipt line carries the Long columns RcptID, POrderID, ProductID and InvLayerID. The first
// three are indexed, but InvLayerID is not. Quantity is a Double here, while POItems holds
// quantities as Single.
TableDef RcptItemsTable() {
    return Table("RcptItems",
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
                     PrimaryUnique(Index("RcptItemID")),
                     Index("RcptID"),
                     Index("POrderID"),
                     Index("ProductID"),
                 });
}

// RcptTaxes is written out by hand rather than through DocumentTaxTable. It has no Locked()
// column, names its amount TaxAmount rather than TaxTotal, orders its columns differently, and
// declares only its primary index, so RcptID has no index.
TableDef RcptTaxesTable() {
    return Table("RcptTaxes",
                 {
                     AutoNumber("RcptTaxID"),
                     Long("RcptID"),
                     Long("TaxID", false),
                     Text("TaxName", 50),
                     Single("TaxRate"),
                     Currency("TaxAmount"),
                     Long("GLAcctID"),
                     Boolean("SHIsTaxable", false),
                     Text("TaxCode", 20),
                     Boolean("TaxOnTaxes"),
                 },
                 {
                     Primary(Index("RcptTaxID")),
                 });
}

// Quantity and QtyUsed are Long here, so a layer holds whole quantities only. Layers are keyed by
// the autonumber InvLayerID, the column RcptItems carries, and indexed by ProductID.
TableDef InvLayersTable() {
    return Table("InvLayers",
                 {
                     AutoNumber("InvLayerID"),
                     Long("ProductID"),
                     Date("LayerDate"),
                     Long("Quantity"),
                     Long("QtyUsed"),
                     Currency("Cost"),
                 },
                 {
                     PrimaryUnique(Index("InvLayerID")),
                     Index("ProductID"),
                 });
}

// AcctsPayable is keyed by its autonumber under Primary rather than PrimaryUnique and indexed by
// InternalCustID. Description is a MemoOrEmpty column, the only memo column here besides RAReason
// in POItems.
TableDef AcctsPayableTable() {
    return Table("AcctsPayable",
                 {
                     AutoNumber("AcctsPayableID"),
                     Locked(),
                     Date("Date"),
                     MemoOrEmpty("Description"),
                     Currency("Amount"),
                     Currency("Outstanding"),
                     Integer("Status"),
                     Date("DueDate"),
                     Integer("Terms"),
                     Long("PONumber"),
                     Long("InternalCustID"),
                 },
                 {
                     Primary(Index("AcctsPayableID")),
                     Index("InternalCustID"),
                 });
}

// APPayments carries AcctsPayableID with its own index, so the payments sharing one AcctsPayableID
// are reached through that index. Method is text of up to 30 characters.
TableDef APPaymentsTable() {
    return Table("APPayments",
                 {
                     AutoNumber("APPaymentID"),
                     Locked(),
                     Date("Date"),
                     Currency("Amount"),
                     TextOrEmpty("Method", 30),
                     Long("AcctsPayableID"),
                 },
                 {
                     PrimaryUnique(Index("APPaymentID")),
                     Index("AcctsPayableID"),
                 });
}

// POPayments has the columns of Payments plus VendorID in place of CustomerID, CheckingAcctID and
// TrxID. Its posting date column is named PostedDate where Payments says PostDate, so code that
// works with both tables must use each table's own name.
TableDef POPaymentsTable() {
    return Table("POPayments",
                 {
                     Long("POPaymentID"),
                     Locked(),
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
                     PrimaryUnique(Index("POPaymentID")),
                     Index("VendorID"),
                 });
}

// Rows are inserted by position: the column order is part of the table's contract.
TableDef POPaymentPointerTable() {
    // As in PaymentPointer, Locked() stands third and the key spans both pointers in one
    // semicolon-separated string, here POrderID then POPaymentID. RcptPmt is the only added column
    // and comes last, so the first four positions line up with PaymentPointer's.
    return Table("POPaymentPointer",
                 {
                     Long("POPaymentID"),
                     Currency("PmtAmount"),
                     Locked(),
                     Long("POrderID"),
                     Boolean("RcptPmt", true),
                 },
                 {
                     Index("POPaymentID"),
                     Index("POrderID"),
                     PrimaryUnique(Index("PointerIndex", "POrderID;POPaymentID")),
                 });
}

// Position order is column order, so SHIsTaxable is the first column of Taxes, ahead of its
// autonumber key TaxesID. QBAcctID has the same name as the key of QBAccts.
TableDef TaxesTable() {
    return Table("Taxes",
                 {
                     Boolean("SHIsTaxable", false),
                     AutoNumber("TaxesID"),
                     Locked(),
                     Text("TaxName", 50),
                     Single("TaxRate"),
                     Text("Vendor", 50),
                     Long("QBAcctID"),
                     Boolean("TaxOnTaxes"),
                     Text("TaxCode", 20),
                 },
                 {
                     Primary(Index("TaxesID")),
                 });
}

// Code is 20 characters wide, like TaxCode in Taxes and the tax tables, and only the primary index
// on TaxScheduleID is declared.
TableDef TaxSchedulesTable() {
    return Table("TaxSchedules",
                 {
                     AutoNumber("TaxScheduleID"),
                     Text("Code", 20),
                     Text("Name", 50),
                 },
                 {
                     Primary(Index("TaxScheduleID")),
                 });
}

// Each row pairs a TaxScheduleID with a TaxesID. Only the autonumber key TaxSchedTaxesID is
// indexed, so neither of the two link columns has an index of its own.
TableDef TaxSchedTaxesTable() {
    return Table("TaxSchedTaxes",
                 {
                     AutoNumber("TaxSchedTaxesID"),
                     Long("TaxScheduleID"),
                     Long("TaxesID"),
                 },
                 {
                     Primary(Index("TaxSchedTaxesID")),
                 });
}

// Banks indexes its autonumber BankID with a plain Index, not a primary one, and also indexes
// Name. Accounts carries BankID and indexes it.
TableDef BanksTable() {
    return Table("Banks",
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
                     Index("BankID"),
                     Index("Name"),
                 });
}

// Accounts keeps StartCheck and NextCheck as Long and carries GLAcctID, the name of the autonumber
// key of GLAccts. As in Banks, its own key has a plain index rather than a primary one.
TableDef AccountsTable() {
    return Table("Accounts",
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
                     Index("AccountID"),
                     Index("BankID"),
                 });
}

// AccountTrx has a unique primary index on TrxID and an index on AccountID. POPaymentID is a Long
// with no index, so finding rows by it has no index to use.
TableDef AccountTrxTable() {
    return Table("AccountTrx",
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
                     PrimaryUnique(Index("TrxID")),
                     Index("AccountID"),
                 });
}

// ChkDist declares only its primary index, so neither AcctTrxID nor GLAcctID is indexed. LineNum
// is an Integer here, whereas the sales and purchase lines hold LineNum as Long.
TableDef ChkDistTable() {
    return Table("ChkDist",
                 {
                     AutoNumber("ChkDistID"),
                     Long("AcctTrxID"),
                     Long("GLAcctID"),
                     Currency("Amount"),
                     Boolean("IsDebit"),
                     Integer("LineNum"),
                 },
                 {
                     PrimaryUnique(Index("ChkDistID")),
                 });
}

// The number of PeriodN columns GLAcctsTable adds. Changing it changes how many there are and
// where PriorYear, CurrBal and CurrPeriod fall; with 13, they are Period1 to Period13.
constexpr int kLedgerPeriods = 13;

// GLAccts gets 24 columns: eight fixed ones, one Currency column per ledger period, then
// PriorYear, CurrBal and CurrPeriod. It is indexed on GLAcctID and on Segment1, and neither index
// is declared primary.
TableDef GLAcctsTable() {
    // The columns are gathered in a vector first because the period columns come from a loop and
    // cannot be written in the brace list that the other tables pass to Table.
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
    // Counting starts at 1, so the names run from Period1 to Period13 with no Period0.
    // std::to_string adds no padding, so Period10 follows Period9 in position even though it sorts
    // before Period2 as text.
    for (int period = 1; period <= kLedgerPeriods; ++period) {
        fields.push_back(Currency("Period" + std::to_string(period)));
    }
    // These three are pushed after the loop, so they follow the last period. With 13 periods,
    // PriorYear is column 22, CurrBal column 23 and CurrPeriod column 24.
    fields.push_back(Currency("PriorYear"));
    fields.push_back(Currency("CurrBal"));
    fields.push_back(Currency("CurrPeriod"));
    return Table("GLAccts",
                 std::move(fields),
                 {
                     Index("GLAcctID"),
                     Index("Segment1"),
                 });
}

// GLTrxHdr indexes GLTrxID and TrxDate, neither of them as primary. EntryNum is a Long and Note is
// text of up to 255 characters.
TableDef GLTrxHdrTable() {
    return Table("GLTrxHdr",
                 {
                     AutoNumber("GLTrxID"),
                     Date("TrxDate"),
                     Text("Note", 255),
                     Integer("Period"),
                     Long("EntryNum"),
                     Text("BatchID", 20),
                 },
                 {
                     Index("GLTrxID"),
                     Index("TrxDate"),
                 });
}

// Each item holds Debit and Credit as separate Currency columns. It is indexed by its own key and
// by GLAcctID, but not by the GLTrxID it carries.
TableDef GLTrxItemTable() {
    return Table("GLTrxItem",
                 {
                     AutoNumber("GLTrxItemID"),
                     Long("GLTrxID"),
                     Long("GLAcctID"),
                     Currency("Debit"),
                     Currency("Credit"),
                 },
                 {
                     Index("GLTrxItemID"),
                     Index("GLAcctID"),
                 });
}

// QBAccts holds one 255-character Account text per autonumber QBAcctID. Account is indexed
// alongside the unique primary key.
TableDef QBAcctsTable() {
    return Table("QBAccts",
                 {
                     AutoNumber("QBAcctID"),
                     Text("Account", 255),
                 },
                 {
                     PrimaryUnique(Index("QBAcctID")),
                     Index("Account"),
                 });
}

}  // namespace

// Each pair is a position and a definition. AllTableSpecs joins these 35 entries with the other
// groups and sorts them all by position, so the number, not the place in this list, decides when
// CreateMainDB creates the table. std::ranges::sort is not stable, so two tables given the same
// position could come in either order.
std::vector<TableSpec> SalesTables() {
    // Every definition here is rebuilt on each call, and AllTableSpecs calls this for every
    // CreateTable as well as for CreateMainDB. The names given here, such as InvHist, SalesHist,
    // InvoiceTaxes and POTaxes, are the exact strings CreateTable compares a requested table name
    // against.
    return {
        {3, InvoiceTable("Invoices")},
        {4, OutstandingTable()},
        {5, PaymentsTable()},
        {6, PaymentPointerTable()},
        {7, SalesTable("Sales")},
        {12, AcctsPayableTable()},
        {13, APPaymentsTable()},
        {16, TaxesTable()},
        {17, DocumentTaxTable("InvoiceTaxes", "InvoiceID", "InvoiceDIndex")},
        {36, PurchaseOrdersTable()},
        {37, POItemsTable()},
        {38, POPaymentsTable()},
        {39, POPaymentPointerTable()},
        {45, QBAcctsTable()},
        {63, BackOrdersTable()},
        {64, BanksTable()},
        {65, AccountsTable()},
        {66, AccountTrxTable()},
        {67, GLAcctsTable()},
        {68, GLTrxHdrTable()},
        {69, GLTrxItemTable()},
        {71, ReceivingTable()},
        {72, RcptItemsTable()},
        {73, InvLayersTable()},
        {74, ChkDistTable()},
        {75, BatchesTable()},
        {76, InvoiceTable("InvHist")},
        {77, SalesTable("SalesHist")},
        {78, RcptTaxesTable()},
        {79, TaxSchedulesTable()},
        {80, TaxSchedTaxesTable()},
        {81, DocumentTaxTable("POTaxes", "POrderID", "POrderIDIndex")},
        {82, PaymentAmtsTable()},
        {83, DepositsTable()},
        {84, DepositItemsTable()},
    };
}

}  // namespace database
