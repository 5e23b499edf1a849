// One day of a technician's schedule: the tasks booked for the technician on that date, in order
// of their start, with the test whether the day is booked full (8 hours) or partly, the search of
// the task at a time, and deletes that remove a task's row at once. Positions past the last task
// answer "no task there" rather than failing.
#pragma once

#include <cstdint>
#include <string>

#include "objects/child_list.h"
#include "objects/service/clsTechScheduleItem.h"
#include "platform/vb/date.h"

namespace objects {

inline constexpr float kFullDayHours = 8;

class clsTechScheduleDay final : public ListOwner<clsTechScheduleItem> {
public:
    clsTechScheduleDay();

    vb::Date ScheduleDate() const { return m_scheduleDate; }
    void ScheduleDate(vb::Date date) { m_scheduleDate = date; }
    std::int32_t TechnicianID() const { return m_technicianID; }
    void TechnicianID(std::int32_t id) { m_technicianID = id; }

    // The booked hours of the tasks (each counted by TotalTime) reach 8.
    bool DayIsFull() const;
    // Some hours are booked, fewer than 8.
    bool DayIsPartiallyFull() const;
    float BookedHours() const;

    // A new empty task at the end; the caller sets its date and technician.
    clsTechScheduleItem& AddItem();
    // Deletes the task at the cursor with its row; the cursor then stands on the task that
    // followed. False when there is no task at the cursor or its row could not be deleted.
    [[nodiscard]] bool RemoveItem();
    // The same for the task at a position (1 to the count); the cursor does not move.
    [[nodiscard]] bool DeleteTaskByIndex(std::int16_t nIndex);
    // Replaces the tasks by the technician's rows of the day; false after a reported error (the
    // day is then empty).
    [[nodiscard]] bool Load();
    // Saves every task; false when one of them could not be saved (each reported by the task).
    [[nodiscard]] bool Save();

    // The task at the cursor (the first while the cursor is 0); none in an empty day or past the
    // last task.
    clsTechScheduleItem* Task() const { return m_children.Item(); }
    std::int16_t Count() const { return m_children.Count(); }
    // The task at a position, none outside 1 to the count.
    clsTechScheduleItem* GetTaskFromIndex(std::int16_t nIndex) const { return m_children.At(nIndex); }
    // The first task running at the time (its start and end included), its position in nIndex;
    // none and nIndex -1 when no task runs then or sTime is no date or time.
    clsTechScheduleItem* GetTaskFromTime(const std::string& sTime, std::int16_t& nIndex) const;

private:
    bool RemoveTaskAt(std::int16_t position);

    vb::Date m_scheduleDate;
    std::int32_t m_technicianID = -1;
};

}  // namespace objects
