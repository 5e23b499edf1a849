/*
 * Builds a technician's schedule as one clsTechScheduleDay per distinct task date. Each day is
 * loaded in turn and runs its own query for that date's tasks.
 */
#include "objects/service/clsTechScheduleMonth.h"

#include "database/connection.h"
#include "objects/guarded_call.h"

namespace objects {

bool clsTechScheduleMonth::Load()
{
    if (m_month < 0 || m_year < 0) return false;
    Call call(Handler::Untitled);
    m_children.Clear();
    return call.Run([&] {
        dao::Recordset rs = call.Retry([&] {
            return program::gDB.OpenRecordset("SELECT DISTINCT Date FROM TechSchedule WHERE TechID = ? ORDER BY Date",
                                              dao::RecordsetType::Snapshot, {m_techID});
        });
        bool loaded = true;
        for (; !rs.Eof(); rs.MoveNext()) {
            if (rs.Value("Date").IsNull()) continue;  // a task without a date belongs to no day
            auto day = std::make_unique<clsTechScheduleDay>();
            day->ScheduleDate(rs.Value("Date").ToDate());
            day->TechnicianID(m_techID);
            // A day that fails to load still stays in the list, and the remaining days still load;
            // the month then answers false.
            loaded = m_children.Add(std::move(day)).Load() && loaded;
        }
        return loaded;
    });
}

}  // namespace objects
