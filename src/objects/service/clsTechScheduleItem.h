// One booked task of a technician: a date, a start and an end, the customer and work order it
// serves, a short task text and a description; one row of TechSchedule. Tasks are made by their
// day (clsTechScheduleDay): empty by AddItem, from a row by the day's Load.
#pragma once

#include <cstdint>
#include <string>

#include "objects/business_object.h"
#include "platform/dao/dao.h"
#include "platform/vb/date.h"

namespace objects {

struct ScheduleTaskFields {
    vb::Date ScheduleDate;
    vb::Date StartTime;
    vb::Date EndTime;
    std::int32_t CustomerID = -1;
    std::int32_t WorkOrderID = -1;
    std::string Task;
    std::string Description;
    std::int32_t TechnicianID = -1;
    std::int32_t TechScheduleID = -1;
};

// A task keeps no dirty flag: the frame's row is private to it.
class clsTechScheduleItem final : private RowObject<ScheduleTaskFields> {
public:
    using Fields = ScheduleTaskFields;

    clsTechScheduleItem();

    vb::Date ScheduleDate() const { return m_f.ScheduleDate; }
    void ScheduleDate(vb::Date date) { m_f.ScheduleDate = date; }
    vb::Date StartTime() const { return m_f.StartTime; }
    void StartTime(vb::Date time) { m_f.StartTime = time; }
    vb::Date EndTime() const { return m_f.EndTime; }
    void EndTime(vb::Date time) { m_f.EndTime = time; }
    std::int32_t CustomerID() const { return m_f.CustomerID; }
    void CustomerID(std::int32_t id) { m_f.CustomerID = id; }
    std::int32_t WorkOrderID() const { return m_f.WorkOrderID; }
    void WorkOrderID(std::int32_t id) { m_f.WorkOrderID = id; }
    const std::string& Description() const { return m_f.Description; }
    void Description(std::string description) { m_f.Description = std::move(description); }
    std::int32_t TechnicianID() const { return m_f.TechnicianID; }
    void TechnicianID(std::int32_t id) { m_f.TechnicianID = id; }
    const std::string& Task() const { return m_f.Task; }
    void Task(std::string task) { m_f.Task = std::move(task); }
    // The row's key, -1 while the task is not stored; given by Load and Save only.
    std::int32_t TechScheduleID() const { return m_f.TechScheduleID; }

    // Writes the task: to its own row, else to the row of its work order, else to a new row.
    [[nodiscard]] bool Save();
    // Fills the task from the current row of a recordset on TechSchedule, and looks up its
    // customer's name; the recordset is neither moved nor closed.
    [[nodiscard]] bool Load(const dao::Recordset& rs);
    // The task's length in hours: the hour boundaries crossed from start to end.
    float TotalTime() const;
    // The name of the task's customer; empty when no customer has its number.
    std::string CustomerName();
    // Removes the task's row; the task keeps its fields, so a later Save stores it again.
    [[nodiscard]] bool Delete();

private:
    // A task without a row of its own takes over the row of its work order, when it has one.
    void TakeOverWorkOrderRow();

    std::string m_customerName;
};

}  // namespace objects
