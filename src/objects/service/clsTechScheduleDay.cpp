/*
 * Holds one technician's tasks for one date as owned children, loaded from TechSchedule in
 * start-time order. The fullness tests add each task's TotalTime and compare the sum with
 * kFullDayHours. Removals delete a task's row before dropping the task from the list.
 * GetTaskFromTime scans positions 1 to Count.
 */
#include "objects/service/clsTechScheduleDay.h"

#include "database/connection.h"
#include "objects/guarded_call.h"

namespace objects {

clsTechScheduleDay::clsTechScheduleDay() : m_scheduleDate(vb::Today()) {}

float clsTechScheduleDay::BookedHours() const
{
    float hours = 0;
    for (const auto& task : m_children) hours += task->TotalTime();
    return hours;
}

bool clsTechScheduleDay::DayIsFull() const { return BookedHours() >= kFullDayHours; }

bool clsTechScheduleDay::DayIsPartiallyFull() const
{
    const float hours = BookedHours();
    return hours > 0 && hours < kFullDayHours;
}

clsTechScheduleItem& clsTechScheduleDay::AddItem()
{
    return m_children.Add(std::make_unique<clsTechScheduleItem>());
}

bool clsTechScheduleDay::RemoveItem() { return RemoveTaskAt(m_children.Cursor()); }

bool clsTechScheduleDay::DeleteTaskByIndex(std::int16_t nIndex) { return RemoveTaskAt(nIndex); }

bool clsTechScheduleDay::RemoveTaskAt(std::int16_t position)
{
    clsTechScheduleItem* task = m_children.At(position);
    // The row is deleted first, so a failed delete leaves the task in the list. A null task covers
    // positions outside 1 to the count.
    if (!task || !task->Delete()) return false;
    m_children.RemoveAt(position);
    return true;
}

bool clsTechScheduleDay::Load()
{
    Call call(Handler::Untitled);
    m_children.Clear();
    const bool loaded = call.Run([&] {
        dao::Recordset rs = call.Retry([&] {
            return program::gDB.OpenRecordset(
                "SELECT * FROM TechSchedule WHERE Date = ? AND TechID = ? ORDER BY StartTime, TechScheduleID",
                dao::RecordsetType::Snapshot, {m_scheduleDate, m_technicianID});
        });
        for (; !rs.Eof(); rs.MoveNext()) {
            // The first task that fails to load ends the whole load, and the clear after Run then
            // empties the partly filled day.
            if (!AddItem().Load(rs)) return false;
        }
        return true;
    });
    if (!loaded) m_children.Clear();
    return loaded;
}

bool clsTechScheduleDay::Save()
{
    bool saved = true;
    for (const auto& task : m_children) saved = task->Save() && saved;
    return saved;
}

clsTechScheduleItem* clsTechScheduleDay::GetTaskFromTime(const std::string& sTime, std::int16_t& nIndex) const
{
    nIndex = -1;
    const std::optional<vb::Date> time = vb::ParseDate(sTime);
    if (!time) return nullptr;
    // Positions are 1-based. A task from 9:00 to 10:00 matches both 9:00 and 10:00, so at a shared
    // boundary the task that comes earlier in start order is returned.
    for (std::int16_t position = 1; position <= Count(); ++position) {
        clsTechScheduleItem* task = m_children.At(position);
        if (task->StartTime() <= *time && task->EndTime() >= *time) {
            nIndex = position;
            return task;
        }
    }
    return nullptr;
}

}  // namespace objects
