#include "objects/service/clsTechScheduleItem.h"

#include "database/connection.h"
#include "objects/business_object.h"
#include "objects/row_map.h"

namespace objects {

namespace {

using F = clsTechScheduleItem::Fields;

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

// The name of the customer with the number, "" when there is none.
std::string LookUpCustomerName(Call& call, std::int32_t customerID)
{
    const dao::Recordset rs = call.Retry([&] {
        return program::gDB.OpenRecordset("SELECT Name FROM Customers WHERE InternalCustID = ?",
                                          dao::RecordsetType::Snapshot, {customerID});
    });
    std::string name;
    if (!rs.Eof()) call.Next([&] { name = rs.Value("Name").ToString(); });
    return name;
}

}  // namespace

clsTechScheduleItem::clsTechScheduleItem() { m_f.ScheduleDate = vb::Today(); }

bool clsTechScheduleItem::Save()
{
    Call call(Handler::Untitled);
    return call.Run([&] {
        // A task without a row of its own takes over the row of its work order.
        const bool byWorkOrder = m_f.TechScheduleID <= -1 && m_f.WorkOrderID > -1;
        dao::Recordset rs =
            byWorkOrder ? program::gDB.OpenRecordset("SELECT * FROM TechSchedule WHERE WorkOrderID = ?",
                                                     dao::RecordsetType::Dynaset, {m_f.WorkOrderID})
                        : program::gDB.OpenRecordset("SELECT * FROM TechSchedule WHERE TechScheduleID = ?",
                                                     dao::RecordsetType::Dynaset, {m_f.TechScheduleID});
        const bool adding = rs.Eof();
        const std::int32_t storedKey = adding ? -1 : rs.Value("TechScheduleID").ToLong();
        SaveRow(call, rs, adding, "TechScheduleID", m_f.TechScheduleID,
                [&](dao::Recordset& row) { WriteRow(row, m_f, std::span<const Column<F>>(kColumns)); });
        if (!adding) m_f.TechScheduleID = storedKey;
    });
}

bool clsTechScheduleItem::Load(const dao::Recordset& rs)
{
    Call call(Handler::Delete);
    return call.Run([&] {
        ReadRow(call, rs, m_f, std::span<const Column<F>>(kColumns));
        m_customerName = LookUpCustomerName(call, m_f.CustomerID);
    });
}

float clsTechScheduleItem::TotalTime() const
{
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
            OpenConnection();
            program::gDB.Execute("DELETE FROM TechSchedule WHERE TechScheduleID = ?", {m_f.TechScheduleID});
        });
    });
}

}  // namespace objects
