// The cartridge and service tables: cartridges and their types, banks and manufacturers, builds and
// supplies, deliveries, defects and return authorisations, serial numbers, machines and repairs,
// contracts and their bills, work orders, and the technicians' links, certifications, schedules
// and task kinds. Listed in creation order; only TaskTypes has seed rows.
#include <string>
#include <utility>
#include <vector>

#include "database/table_spec.h"

namespace database {
namespace {

using dao::DataType;
using dao::FieldDef;
using dao::IndexDef;

// Passed as the last argument of Text or Memo, where it sets AllowZeroLength. Leaving it out keeps
// the flag false, as in BuildSupplies' Description or Contracts' ItemCode.
constexpr bool kZeroLength = true;     // the Text or Memo column accepts ""
// Only RetAuth's Solution column uses it. Text stores it in Size unchanged, and that column also
// keeps AllowZeroLength false.
constexpr int kEngineDefaultSize = 0;  // a Text column created without a size
// Passed to Primary by the tables from TechToCust on, except MachineRepairs, RepairItems and
// RepairTechs. The earlier tables, RetAuth included, take the false default, and CartBank has no
// primary index at all.
constexpr bool kUnique = true;         // a primary index that also carries the Unique flag

// One builder per column type; a column without a default takes an Empty DefaultValue.
FieldDef Column(std::string name, DataType type, vb::Variant defaultValue = {}) {
    // Every other builder starts from this one, so any member it does not set (Size,
    // AutoIncrement, AllowZeroLength) keeps FieldDef's own default unless a later builder assigns
    // it.
    FieldDef field;
    // The name and default are taken by value and moved in, so a string literal argument is turned
    // into a std::string once and not copied again.
    field.Name = std::move(name);
    // Type is set only here, so each typed builder below differs from Column only in the DataType
    // it passes and any flag it sets afterwards.
    field.Type = type;
    field.DefaultValue = std::move(defaultValue);
    return field;
}

// Takes no default argument, so an auto-numbered key always has an Empty DefaultValue.
FieldDef AutoKey(std::string name) {
    FieldDef field = Column(std::move(name), DataType::Long);
    // Only this builder sets AutoIncrement. PrintNumbers and CartBank have no such column, so
    // PrintNumbers is keyed on its text SerialNumber and CartBank has no key column.
    field.AutoIncrement = true;
    return field;
}

// Boolean and Long are the only typed builders that take a default. Cartridges' CantSell and
// Supplies' DeleteFlg start False, and the Taxable columns of ContractTypes and Contracts start
// True, while ContractBillingItems' Taxable and WorkOrders' InvCreated are left Empty.
FieldDef Boolean(std::string name, vb::Variant defaultValue = {}) {
    // WorkOrders builds its Locked column through this builder with no default rather than through
    // Locked(), so in that table the column gets an Empty default instead of False.
    return Column(std::move(name), DataType::Boolean, std::move(defaultValue));
}
// Integer, Single, Double, Currency and Date accept no default, so each such column gets an Empty
// DefaultValue. Giving one of them a default means calling Column directly.
FieldDef Integer(std::string name) { return Column(std::move(name), DataType::Integer); }
// Cartridges' CartTypeID is the only column here given a Long default, -1. Every other Long
// column, the ID columns of other tables included, starts Empty.
FieldDef Long(std::string name, vb::Variant defaultValue = {}) {
    return Column(std::move(name), DataType::Long, std::move(defaultValue));
}
// ContractTypes and Contracts declare BillAmount with this type, while ContractBillings declares
// its BillAmount with Currency, so the same column name has two types across these tables.
FieldDef Single(std::string name) { return Column(std::move(name), DataType::Single); }
// Used for RANumber and WorkOrderNum, and each of those columns also gets its own plain index.
FieldDef Double(std::string name) { return Column(std::move(name), DataType::Double); }
FieldDef Currency(std::string name) { return Column(std::move(name), DataType::Currency); }
// Every date or time column uses this one type, including TechSchedule's StartTime and EndTime and
// WorkOrders' BeginTime, EndTime and CallTime.
FieldDef Date(std::string name) { return Column(std::move(name), DataType::Date); }

// A size is required here, unlike Memo, and is stored exactly as given, so kEngineDefaultSize puts
// 0 into Size.
FieldDef Text(std::string name, int size, bool allowZeroLength = false) {
    FieldDef field = Column(std::move(name), DataType::Text);
    field.Size = size;
    // allowZeroLength defaults to false, so a Text column only gets the flag when kZeroLength is
    // passed. For example, Machines' SerialNumber omits it while MfrSerialNum passes it.
    field.AllowZeroLength = allowZeroLength;
    return field;
}

// A Memo is given no size. Cartridges' Notes passes kZeroLength, while Contracts' CMemo and
// WorkOrders' WOMemo keep the flag false.
FieldDef Memo(std::string name, bool allowZeroLength = false) {
    FieldDef field = Column(std::move(name), DataType::Memo);
    field.AllowZeroLength = allowZeroLength;
    return field;
}

// The row's lock flag, False in a new row.
FieldDef Locked() { return Boolean("Locked", false); }

// An index neither primary nor unique, named after its field ("MachineID" -> "MachineIDIndex")
// or given its own name.
IndexDef Index(std::string name, std::string fields) {
    // Both flags start false and only Primary changes them. The fields string is stored as given,
    // and every call in this list names a single column.
    return IndexDef{std::move(name), std::move(fields), false, false};
}
// The derived name only appends "Index", so a field indexed in several tables, such as CartTypeID
// or InternalCustID, yields the same index name in each. The two-argument form gives
// CustomerIDIndex, CartIDIndex and IntCustIDIndex, and the primaries SerialNumberID and RetAuthID.
IndexDef Index(const std::string& field) { return Index(field + "Index", field); }

// The table's primary index; the engine keeps it unique whatever its Unique flag says.
IndexDef Primary(IndexDef index, bool unique = false) {
    // The index arrives by value, so marking it changes only this copy. Unique is always
    // overwritten with the argument, which is false unless kUnique is passed.
    index.Primary = true;
    index.Unique = unique;
    return index;
}

// The position is stored as given and is not checked against any other spec. The fields and
// indexes vectors keep the order they are written in.
TableSpec Table(int position, std::string name, std::vector<FieldDef> fields,
                std::vector<IndexDef> indexes, std::vector<SeedRow> seedRows = {}) {
    // The name, fields and indexes are moved into one dao::TableDef, which sits between the
    // position and the seed rows in the TableSpec.
    return TableSpec{position,
                     dao::TableDef{std::move(name), std::move(fields), std::move(indexes)},
                     std::move(seedRows)};
}

// The task kinds a new database starts with, numbered 1 to 4 in this order.
std::vector<SeedRow> TaskTypeRows() {
    // Each row holds one column-value pair naming only TaskType. TaskTypeID is never set, which
    // leaves it to the AutoIncrement column.
    std::vector<SeedRow> rows;
    // The braced list of C strings fixes the seed order. Appending a kind at the end keeps the
    // four existing numbers, whereas inserting one earlier would shift those after it.
    for (const char* taskType : {"Administration", "Vacation", "Customer Visit", "In-House Work"})
        rows.push_back({{"TaskType", taskType}});
    // A fresh vector is built on each call, so every TableSpec holding TaskTypes gets its own
    // rows.
    return rows;
}

}  // namespace

// Builds the whole list anew on every call and returns it by value, so a caller may alter its copy
// without affecting later calls. The ID columns that name rows of other tables, such as
// CartridgeID or MachineID, are plain Long columns with ordinary indexes; no relationship between
// tables is declared in these specs.
std::vector<TableSpec> ServiceTables() {
    // Positions rise strictly down the list but skip numbers (16, 17, 28 to 40, 42 to 46, 61 and
    // 63 to 69). A table added here needs a number that keeps this rising order.
    return {
        Table(14, "Supplies",
              {Single("BuildPer"),
               Boolean("DeleteFlg", false),
               AutoKey("SupplyID"),
               Locked(),
               Text("Name", 50),
               Text("Description", 255, kZeroLength),
               Currency("Cost"),
               Single("OnHand")},
              {Primary(Index("SupplyID"))}),
        Table(15, "Cartridges",
              {Boolean("CantSell", false),
               AutoKey("CartridgeID"),
               Locked(),
               Long("CartTypeID", -1),
               Long("SerialNum"),
               Text("SerialString", 30, kZeroLength),
               Integer("Status"),
               Memo("Notes", kZeroLength),
               Long("InternalCustID"),
               Boolean("PrintIt")},
              {Primary(Index("CartridgeID")),
               Index("CartTypeID"),
               Index("InternalCustID")}),
        Table(18, "CartTypes",
              {AutoKey("CartTypeID"),
               Locked(),
               Text("Description", 255, kZeroLength)},
              {Primary(Index("CartTypeID"))}),
        Table(19, "BuildHistory",
              {AutoKey("BuildHistoryID"),
               Long("CartManufacturerID"),
               Locked(),
               Long("CartridgeID"),
               Date("BuildDate")},
              {Primary(Index("BuildHistoryID")),
               Index("CartridgeID")}),
        Table(20, "BuildSupplies",
              {AutoKey("BuildSupplyID"),
               Text("SupplyIdentifier", 255),
               Locked(),
               Long("SupplyID"),
               Long("BuildHistoryID"),
               Text("Description", 255),
               Currency("Cost"),
               Text("ItemCode", 50)},
              {Primary(Index("BuildSupplyID")),
               Index("SupplyID"),
               Index("BuildHistoryID")}),
        Table(21, "DeliveryHistory",
              {AutoKey("DeliveryHistoryID"),
               Locked(),
               Long("InternalCustID"),
               Long("CartridgeID"),
               Date("DeliveryDate")},
              {Primary(Index("DeliveryHistoryID")),
               Index("CustomerIDIndex", "InternalCustID"),
               Index("CartridgeID")}),
        Table(22, "DefBuildSupplies",
              {AutoKey("DefBuildSupplyID"),
               Locked(),
               Long("CartTypeID"),
               Long("SupplyID")},
              {Primary(Index("DefBuildSupplyID")),
               Index("CartTypeID"),
               Index("SupplyID")}),
        Table(23, "CartManufacturers",
              {AutoKey("CartManufacturerID"),
               Locked(),
               Text("Name", 255, kZeroLength)},
              {Primary(Index("CartManufacturerID"))}),
        Table(24, "CartDeliveryDates",
              {AutoKey("CartDeliveryDateID"),
               Locked(),
               Long("CartridgeID"),
               Date("DeliveryDate"),
               Long("CustomerID")},
              {Primary(Index("CartDeliveryDateID")),
               Index("CartIDIndex", "CartridgeID"),
               Index("CustomerID")}),
        Table(25, "CartridgeDefects",
              {AutoKey("CartDefectID"),
               Long("RetAuthID"),
               Long("DefectID")},
              {Primary(Index("CartDefectID")),
               Index("RetAuthID"),
               Index("DefectID")}),
        Table(26, "Defects",
              {AutoKey("DefectID"),
               Boolean("Deleted", false),
               Locked(),
               Text("ShortDesc", 30, kZeroLength),
               Text("LongDesc", 255, kZeroLength)},
              {Primary(Index("DefectID"))}),
        Table(27, "PrintNumbers",
              {Text("SerialNumber", 20)},
              {Primary(Index("SerialNumberID", "SerialNumber"))}),
        Table(41, "RetAuth",
              {AutoKey("RetAuthID"),
               Double("RANumber"),
               Long("CartridgeID"),
               Text("Solution", kEngineDefaultSize),
               Long("Status"),
               Date("RptDate"),
               Date("CompleteDate"),
               Long("InternalCustID"),
               Text("ReportedBy", 50),
               Long("BuildHistoryID")},
              {Primary(Index("RetAuthID", "RetAuthID")),
               Index("RANumber"),
               Index("CartridgeID"),
               Index("Status"),
               Index("InternalCustID"),
               Index("BuildHistoryID")}),
        Table(47, "TechToCust",
              {AutoKey("TechToCustID"),
               Long("TechID"),
               Long("InternalCustID")},
              {Primary(Index("TechToCustID"), kUnique),
               Index("TechID"),
               Index("InternalCustID")}),
        Table(48, "TechCert",
              {AutoKey("TechCertID"),
               Long("TechID"),
               Text("Manufacturer", 50),
               Text("Model", 50)},
              {Primary(Index("TechCertID"), kUnique),
               Index("TechID")}),
        Table(49, "ContractTypes",
              {AutoKey("ContractTypeID"),
               Text("Name", 25),
               Text("Description", 100, kZeroLength),
               Integer("MachineCoverage"),
               Integer("CoverTypes"),
               Integer("CostCoverage"),
               Integer("Duration"),
               Integer("DurationType"),
               Integer("BillType"),
               Single("BillAmount"),
               Integer("BillPeriod"),
               Text("BillItem", 50, kZeroLength),
               Boolean("Taxable", true),
               Currency("MinBillAmount"),
               Single("MinBillItems"),
               Text("ItemCode", 50),
               Text("ItemDesc", 255)},
              {Primary(Index("ContractTypeID"), kUnique),
               Index("Name")}),
        Table(50, "Contracts",
              {AutoKey("ContractID"),
               Long("Number"),
               Long("ContractTypeID"),
               Long("InternalCustID"),
               Text("Description", 100, kZeroLength),
               Integer("MachineCoverage"),
               Integer("CoverTypes"),
               Integer("CostCoverage"),
               Integer("Duration"),
               Integer("DurationType"),
               Date("BegDate"),
               Date("EndDate"),
               Integer("BillType"),
               Integer("BillPeriod"),
               Date("LastBilledDate"),
               Date("NextBillDate"),
               Text("Weekday", 25, kZeroLength),
               Integer("FirstBillDay"),
               Integer("SecondBillDay"),
               Single("BillAmount"),
               Text("BillItem", 50, kZeroLength),
               Text("Company", 100, kZeroLength),
               Text("Contact", 50, kZeroLength),
               Text("Address1", 80, kZeroLength),
               Text("Address2", 80, kZeroLength),
               Text("City", 40, kZeroLength),
               Text("State", 30, kZeroLength),
               Text("ZIP", 15, kZeroLength),
               Text("SalesMan", 20, kZeroLength),
               Text("SalesCode", 20, kZeroLength),
               Text("SalesTerritory", 30, kZeroLength),
               Boolean("Taxable", true),
               Currency("MinBillAmount"),
               Single("MinBillItems"),
               Text("ItemCode", 50),
               Text("ItemDesc", 255),
               Memo("CMemo"),
               Integer("Status")},
              {Primary(Index("ContractID"), kUnique),
               Index("ContractTypeID"),
               Index("InternalCustID")}),
        Table(51, "ContToMachine",
              {AutoKey("ContToMachineID"),
               Long("ContractID"),
               Long("MachineID")},
              {Primary(Index("ContToMachineID"), kUnique),
               Index("ContractID"),
               Index("MachineID")}),
        Table(52, "Machines",
              {AutoKey("MachineID"),
               Text("SerialNumber", 50),
               Text("MfrSerialNum", 50, kZeroLength),
               Text("Manufacturer", 50, kZeroLength),
               Integer("MachineType"),
               Long("InternalCustID"),
               Text("Location", 255, kZeroLength),
               Text("Notes", 255, kZeroLength),
               Long("ManufacturerID"),
               Text("Model", 100, kZeroLength),
               Long("LastPageCount"),
               Long("NewPageCount"),
               Text("Contact", 50),
               Long("AddressID"),
               Long("LstBillCt")},
              {Primary(Index("MachineID"), kUnique),
               Index("MachineType"),
               Index("InternalCustID"),
               Index("SerialNumber")}),
        Table(53, "MachineRepairs",
              {AutoKey("MachRepairID"),
               Long("MachineID"),
               Date("RepairDate")},
              {Primary(Index("MachRepairID")),
               Index("MachineID")}),
        Table(54, "RepairItems",
              {AutoKey("RepairItemID"),
               Text("ItemIdentifier", 255),
               Long("ProductID"),
               Long("MachRepairID"),
               Text("Description", 255),
               Currency("Cost"),
               Text("ItemCode", 50)},
              {Primary(Index("RepairItemID")),
               Index("ProductID"),
               Index("MachRepairID")}),
        Table(55, "RepairTechs",
              {AutoKey("RepairTechID"),
               Long("TechID"),
               Long("MachRepairID"),
               Text("Description", 255),
               Currency("CostPerHour"),
               Text("ItemCode", 50),
               Single("Time"),
               Currency("Cost")},
              {Primary(Index("RepairTechID")),
               Index("TechID"),
               Index("MachRepairID")}),
        Table(56, "WorkOrders",
              {AutoKey("WorkOrderID"),
               Text("UserDef1", 255, kZeroLength),
               Text("UserDef2", 255, kZeroLength),
               Long("InternalCustID"),
               Double("WorkOrderNum"),
               Date("Date"),
               Text("WorkAddress", 80, kZeroLength),
               Text("WorkCity", 30, kZeroLength),
               Text("WorkState", 30, kZeroLength),
               Text("WorkZIPCode", 15, kZeroLength),
               Text("BillingAddress", 80, kZeroLength),
               Text("BillingCity", 30, kZeroLength),
               Text("BillingState", 30, kZeroLength),
               Text("BillingZIPCode", 15, kZeroLength),
               Text("OrderedBy", 50, kZeroLength),
               Text("PONumber", 25, kZeroLength),
               Text("WorkName", 100, kZeroLength),
               Text("WorkContact", 100, kZeroLength),
               Text("WorkPhone", 25, kZeroLength),
               Text("WorkAddress2", 80, kZeroLength),
               Text("BillingAddress2", 80, kZeroLength),
               Date("WorkDate"),
               Date("BeginTime"),
               Date("EndTime"),
               Boolean("InHouse", false),
               Long("UserID"),
               Date("CallTime"),
               Text("Salesman", 20),
               Integer("Status"),
               Boolean("InvCreated"),
               Memo("WOMemo"),
               Text("SalesCode", 20),
               Text("StatusNote", 50),
               Boolean("Locked")},
              {Primary(Index("WorkOrderID"), kUnique),
               Index("WorkOrderNum"),
               Index("InternalCustID")}),
        Table(57, "WorkOrderItems",
              {AutoKey("WorkOrderItemID"),
               Text("Description", 100),
               Long("ProductID"),
               Long("WorkOrderID"),
               Single("Quantity"),
               Currency("Price"),
               Text("ItemCode", 50, kZeroLength),
               Currency("ItemCost"),
               Text("Notes", 255, kZeroLength),
               Long("TechID"),
               Long("MachineID"),
               Long("ContractID"),
               Text("Category", 50, kZeroLength),
               Long("LineNum")},
              {Primary(Index("WorkOrderItemID"), kUnique),
               Index("ProductID"),
               Index("WorkOrderID"),
               Index("TechID"),
               Index("MachineID")}),
        Table(58, "TechSchedule",
              {AutoKey("TechScheduleID"),
               Long("TechID"),
               Text("ShortDesc", 30),
               Date("Date"),
               Date("StartTime"),
               Date("EndTime"),
               Long("InternalCustID"),
               Long("WorkOrderID"),
               Text("Description", 100)},
              {Primary(Index("TechScheduleID"), kUnique),
               Index("Date"),
               Index("InternalCustID"),
               Index("WorkOrderID"),
               Index("TechID")}),
        Table(59, "ContractBillings",
              {AutoKey("ContractBillingID"),
               Long("ContractID"),
               Long("InternalCustID"),
               Long("InvoiceID"),
               Date("BillDate"),
               Currency("BillAmount"),
               Text("Address1", 80),
               Text("Address2", 80),
               Text("City", 40),
               Text("State", 30),
               Text("ZipCode", 15),
               Text("Contact", 100),
               Text("BillingName", 100)},
              {Primary(Index("ContractBillingID"), kUnique),
               Index("ContractID"),
               Index("InternalCustID"),
               Index("InvoiceID")}),
        Table(60, "ContractBillingItems",
              {AutoKey("BillingItemID"),
               Long("ContractBillingID"),
               Long("MachineID"),
               Long("InvoiceID"),
               Long("LastPageCount"),
               Long("NewPageCount"),
               Text("Description", 100, kZeroLength),
               Currency("Amount"),
               Boolean("Taxable"),
               Text("ItemCode", 50)},
              {Primary(Index("BillingItemID"), kUnique),
               Index("ContractBillingID")}),
        Table(62, "TaskTypes",
              {AutoKey("TaskTypeID"),
               Text("TaskType", 50)},
              {Primary(Index("TaskTypeID"), kUnique),
               Index("TaskType")},
              TaskTypeRows()),
        Table(70, "CartBank",
              {Long("CartTypeID"),
               Long("InternalCustID"),
               Long("Quantity")},
              {Index("CartTypeID"),
               Index("IntCustIDIndex", "InternalCustID")}),
    };
}

}  // namespace database
