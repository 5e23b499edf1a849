/*
 * Maps one scheduled task to a TechSchedule row through the column table. Load reads the row and
 * then fetches the customer's name from Customers. Save first lets a task without a key of its own
 * take over an existing row of the same work order. Setters write the fields directly, and Delete
 * removes the row but keeps the fields.
 */
#include "objects/service/clsTechScheduleItem.h"

#include "database/connection.h"
#include "objects/business_object.h"
#include "objects/row_map.h"

namespace objects {

namespace {

using F = clsTechScheduleItem::Fields;

// The key is read but never written. ShortDesc and Description are written only when they are not
// empty.
const Column<F> kColumns[] = {
    {"TechID", &F::TechnicianID},
    {"ShortDesc", &F::Task, Read::IfNotNull, Write::IfNotEmpty},
    {"Description", &F::Description, Read::IfNotNull, Write::IfNotEmpty},
    {"Date", &F::ScheduleDate},
    {"StartTime", &F::StartTime},
    {"EndTime", &F::EndTime},
    {"InternalCustID", &F::CustomerID},
    {"WorkOrderID", &F::WorkOrderID},
    {"TechScheduleID", &F::TechScheduleID, Read::Value, Write::Never},
};

// A save whose key names no row adds one.
const RowMap<F> kRow{"TechSchedule", "TechScheduleID", &F::TechScheduleID, kColumns, true};

// The name of the customer with the number, "" when there is none.
std::string LookUpCustomerName(Call& call, std::int32_t customerID)
{
    const dao::Recordset rs = call.Retry([&] {
        return program::gDB.OpenRecordset("SELECT Name FROM Customers WHERE InternalCustID = ?",
                                          dao::RecordsetType::Snapshot, {customerID});
    });
    std::string name;
    // The name stays empty when no customer row has the number.
    if (!rs.Eof()) call.Next([&] { name = rs.Value("Name").ToString(); });
    return name;
}

}  // namespace

clsTechScheduleItem::clsTechScheduleItem() : RowObject(kRow) { m_f.ScheduleDate = vb::Today(); }

bool clsTechScheduleItem::Save()
{
    Call call(Handler::Untitled);
    return SaveUnit(call, [&] {
        // Only a task without a key and with a work order looks for that work order's row; a task
        // that has a key writes to its own row.
        if (m_f.TechScheduleID <= -1 && m_f.WorkOrderID > -1) TakeOverWorkOrderRow();
        m_row.Write(call, m_f);
    });
}

void clsTechScheduleItem::TakeOverWorkOrderRow()
{
    const dao::Recordset rs = program::gDB.OpenRecordset(
        "SELECT TechScheduleID FROM TechSchedule WHERE WorkOrderID = ?", dao::RecordsetType::Snapshot, {m_f.WorkOrderID});
    // When the work order has no row, the key stays -1 and the write adds a new row.
    if (rs.Eof()) return;
    m_f.TechScheduleID = rs.Value("TechScheduleID").ToLong();
    m_row.Forget();  // nothing is known of what that row holds: every column is written
}

bool clsTechScheduleItem::Load(const dao::Recordset& rs)
{
    Call call(Handler::Delete);
    return call.Run([&] {
        m_row.Read(call, rs, m_f);
        m_customerName = LookUpCustomerName(call, m_f.CustomerID);
    });
}

float clsTechScheduleItem::TotalTime() const
{
    // Counting hour boundaries means 9:50 to 10:10 counts 1 hour, while 9:00 to 9:59 counts 0.
    return static_cast<float>(vb::DateDiffHours(m_f.StartTime, m_f.EndTime));
}

std::string clsTechScheduleItem::CustomerName()
{
    Call call(Handler::Untitled);
    if (m_customerName.empty() || m_f.CustomerID >= 0) {
        call.Run([&] { m_customerName = LookUpCustomerName(call, m_f.CustomerID); });
    }
    return m_customerName;
}

bool clsTechScheduleItem::Delete()
{
    if (m_f.TechScheduleID == -1) return true;
    Call call(Handler::Untitled);
    return call.Run([&] {
        call.Retry([&] {
            // The connection is opened again before each attempt of the delete.
            OpenConnection();
            program::gDB.Execute("DELETE FROM TechSchedule WHERE TechScheduleID = ?", {m_f.TechScheduleID});
        });
        m_row.Forget();
    });
}

}  // namespace objects
