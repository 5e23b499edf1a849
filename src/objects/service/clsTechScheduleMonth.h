// A technician's schedule: one day (clsTechScheduleDay) for every date on which the technician
// has a booked task, in date order. The caller sets the technician, month and year and loads it;
// loading again replaces the days. Positions past the last day answer "no day there".
#pragma once

#include <cstdint>

#include "objects/child_list.h"
#include "objects/service/clsTechScheduleDay.h"

namespace objects {

class clsTechScheduleMonth final : public ListOwner<clsTechScheduleDay> {
public:
    std::int16_t Month() const { return m_month; }
    void Month(std::int16_t nNewMonth) { m_month = nNewMonth; }
    std::int16_t Year() const { return m_year; }
    void Year(std::int16_t nNewYear) { m_year = nNewYear; }
    std::int32_t TechID() const { return m_techID; }
    void TechID(std::int32_t id) { m_techID = id; }

    // Replaces the days by every date of the technician's tasks, each day loaded with its tasks.
    // False without touching the database while the month or year is not set, and false when a
    // day could not be loaded (reported).
    [[nodiscard]] bool Load();
    // The day at the cursor (the first while the cursor is 0); none in an empty month or past the
    // last day.
    clsTechScheduleDay* Day() const { return m_children.Item(); }
    std::int16_t Count() const { return m_children.Count(); }

private:
    std::int16_t m_month = -1;
    std::int16_t m_year = -1;
    std::int32_t m_techID = -1;
};

}  // namespace objects
