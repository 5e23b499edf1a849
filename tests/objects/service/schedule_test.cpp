/*
 * Checks the technician schedule objects against the TechSchedule table at three levels. A single
 * task (clsTechScheduleItem) is checked for its hour count, its save and delete rules and its
 * customer name lookup. A day (clsTechScheduleDay) loads one technician's tasks for a date, is
 * walked with a cursor, has tasks removed with their rows, and is judged full or partly full. A
 * month (clsTechScheduleMonth) groups the technician's tasks into one day per distinct date.
 * AddTaskRow seeds rows and StoredTask reads one column back. Day indices run from 1 to Count.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "database/connection.h"
#include "objects/service/clsTechScheduleDay.h"
#include "objects/service/clsTechScheduleItem.h"
#include "objects/service/clsTechScheduleMonth.h"
#include "objects/support/objects_fixture.h"
#include "program/state.h"
#include "service_rows.h"

namespace {

using objects::clsTechScheduleDay;
using objects::clsTechScheduleItem;
using objects::clsTechScheduleMonth;
using objects_test::CountRows;
using service_test::AddTaskRow;
using service_test::StoredValue;

// The technician whose tasks are loaded; rows for kTech + 1 must be left out.
constexpr std::int32_t kTech = 5;

vb::Date At(int month, int day, int hour, int minute = 0, int second = 0)
{
    // Every time falls in one fixed year, so cases are written by month, day and clock time only.
    return vb::Date::FromParts(2026, month, day, hour, minute, second);
}

class ScheduleTest : public objects_test::ObjectsTest {
protected:
    static vb::Variant StoredTask(std::int32_t key, const char* column)
    {
        return StoredValue("SELECT * FROM TechSchedule WHERE TechScheduleID = ?", column, {key});
    }
    // The day of the technician's tasks on 16 March, loaded.
    void LoadDay(clsTechScheduleDay& day) const
    {
        // The day is given as midnight; ScheduleDate is compared in this same form in the month
        // checks below.
        day.ScheduleDate(At(3, 16, 0));
        day.TechnicianID(kTech);
        // An ASSERT inside a void helper only returns from the helper, not from the test.
        ASSERT_TRUE(day.Load());
    }
    static std::vector<std::string> Tasks(const clsTechScheduleDay& day)
    {
        std::vector<std::string> tasks;
        // Indices run from 1 to Count(), not from 0.
        for (std::int16_t i = 1; i <= day.Count(); ++i) tasks.push_back(day.GetTaskFromIndex(i)->Task());
        return tasks;
    }
};

// --- one task ---

TEST(ScheduleTaskTimeTest, total_time_counts_the_hour_boundaries_crossed)
{
    // TotalTime counts hour boundaries, not elapsed time. From 8:30 to 12:15 it crosses 9, 10, 11
    // and 12, giving 4. From 9:00 to 9:59 it gives 0, from 8:59 to 9:01 it gives 1, and a run from
    // 23:00 over midnight to 1:00 gives 2. An end before the start gives a negative count, so
    // 12:00 to 10:00 is -2.
    struct Case {
        vb::Date start, end;
        float hours;
    };
    const Case cases[] = {
        {At(3, 16, 8, 30), At(3, 16, 12, 15), 4}, {At(3, 16, 9), At(3, 16, 9, 59), 0},
        {At(3, 16, 8, 59), At(3, 16, 9, 1), 1},   {At(3, 16, 8, 30), At(3, 16, 16, 15), 8},
        {At(3, 16, 23), At(3, 17, 1), 2},         {At(3, 16, 12), At(3, 16, 10), -2},
    };
    for (const Case& c : cases) {
        clsTechScheduleItem task;
        task.StartTime(c.start);
        task.EndTime(c.end);
        EXPECT_EQ(task.TotalTime(), c.hours) << vb::FormatGeneralDate(c.start) << " to " << vb::FormatGeneralDate(c.end);
    }
}

TEST_F(ScheduleTest, a_new_task_is_for_today_and_no_technician_until_set)
{
    clsTechScheduleDay day;
    clsTechScheduleItem& task = day.AddItem();
    // A new task takes today's date from the fixture's clock (the date part only) and starts with
    // -1 for both technician and key.
    EXPECT_EQ(task.ScheduleDate(), clock.Now().DatePart());
    EXPECT_EQ(task.TechnicianID(), -1);
    EXPECT_EQ(task.TechScheduleID(), -1);
    EXPECT_EQ(day.Count(), 1);
}

TEST_F(ScheduleTest, save_writes_to_the_tasks_row_else_its_work_orders_row_else_a_new_row)
{
    // A stored row bound to work order 77; a new task with that work order must take over this row
    // instead of inserting.
    const std::int32_t workOrderRow = AddTaskRow(kTech, At(3, 16, 8), At(3, 16, 10), 77, "Old");
    struct Case {
        const char* name;
        std::int32_t workOrderID;
        bool takesOverRow;
    };
    // Work order 78 has no row and -1 means none, so both of those cases insert a new row.
    for (const Case& c : {Case{"work_order_with_a_row", 77, true}, Case{"work_order_without_a_row", 78, false},
                          Case{"no_work_order", -1, false}}) {
        SCOPED_TRACE(c.name);
        const long rowsBefore = CountRows("SELECT * FROM TechSchedule");
        clsTechScheduleItem task;
        task.TechnicianID(kTech);
        task.WorkOrderID(c.workOrderID);
        task.Task("Fuser");
        task.StartTime(At(3, 16, 13));
        task.EndTime(At(3, 16, 15));
        ASSERT_TRUE(task.Save());
        EXPECT_EQ(CountRows("SELECT * FROM TechSchedule"), rowsBefore + (c.takesOverRow ? 0 : 1));
        if (c.takesOverRow) {
            EXPECT_EQ(task.TechScheduleID(), workOrderRow);
        }
        EXPECT_EQ(StoredTask(task.TechScheduleID(), "ShortDesc").ToString(), "Fuser");
        EXPECT_EQ(StoredTask(task.TechScheduleID(), "StartTime").ToDate(), At(3, 16, 13));
        // The second Save edits whichever row the first Save chose, so the row count does not
        // change.
        ASSERT_TRUE(task.Save());
        EXPECT_EQ(CountRows("SELECT * FROM TechSchedule"), rowsBefore + (c.takesOverRow ? 0 : 1)) << "saved again: edited";
    }
}

TEST_F(ScheduleTest, a_task_whose_row_was_deleted_is_stored_again_under_a_new_key)
{
    clsTechScheduleItem task;
    task.TechnicianID(kTech);
    ASSERT_TRUE(task.Save());
    const std::int32_t first = task.TechScheduleID();
    // Delete removes the row but leaves the key in the object; the next Save finds no row under
    // that key and inserts one with a new, greater key.
    ASSERT_TRUE(task.Delete());
    EXPECT_EQ(CountRows("SELECT * FROM TechSchedule"), 0);
    EXPECT_EQ(task.TechScheduleID(), first) << "the task keeps its fields";
    ASSERT_TRUE(task.Save());
    EXPECT_GT(task.TechScheduleID(), first);
    EXPECT_EQ(CountRows("SELECT * FROM TechSchedule"), 1);
}

TEST_F(ScheduleTest, empty_texts_are_not_written_and_null_texts_not_read)
{
    const std::int32_t key = AddTaskRow(kTech, At(3, 16, 8), At(3, 16, 9), -1, "Stored");
    // Description is set directly so that both text columns hold a value that must survive.
    program::gDB.Execute("UPDATE TechSchedule SET Description = 'Kept' WHERE TechScheduleID = ?", {key});
    const dao::Recordset rs = program::gDB.OpenRecordset("SELECT * FROM TechSchedule WHERE TechScheduleID = ?",
                                                         dao::RecordsetType::Snapshot, {key});
    clsTechScheduleItem task;
    ASSERT_TRUE(task.Load(rs));
    // Emptied texts are skipped on Save, so the stored "Stored" and "Kept" remain.
    task.Task("");
    task.Description("");
    ASSERT_TRUE(task.Save());
    EXPECT_EQ(StoredTask(key, "ShortDesc").ToString(), "Stored");
    EXPECT_EQ(StoredTask(key, "Description").ToString(), "Kept");

    clsTechScheduleItem added;
    // A task saved with no text leaves ShortDesc null; loading that null back does not overwrite
    // the Task value set beforehand.
    ASSERT_TRUE(added.Save());
    EXPECT_TRUE(StoredTask(added.TechScheduleID(), "ShortDesc").IsNull());
    const dao::Recordset nulls = program::gDB.OpenRecordset("SELECT * FROM TechSchedule WHERE TechScheduleID = ?",
                                                            dao::RecordsetType::Snapshot, {added.TechScheduleID()});
    clsTechScheduleItem reader;
    reader.Task("As it was");
    ASSERT_TRUE(reader.Load(nulls));
    EXPECT_EQ(reader.Task(), "As it was");
}

TEST_F(ScheduleTest, a_refused_save_reports_and_leaves_a_new_task_without_a_key)
{
    clsTechScheduleItem task;
    task.Task(std::string(31, 'T'));  // longer than the column
    script.Expect({"Error 3163", ui::MsgResult::Ok, ui::PromptMatch::Prefix, ""});
    EXPECT_FALSE(task.Save());
    // The refused insert leaves the key at -1 and stores no row.
    EXPECT_EQ(task.TechScheduleID(), -1);
    EXPECT_EQ(CountRows("SELECT * FROM TechSchedule"), 0);
}

TEST_F(ScheduleTest, the_customer_name_is_looked_up_and_follows_the_customer)
{
    service_test::AddCustomer(41, "Acme Imaging");
    // This customer's name contains an apostrophe.
    service_test::AddCustomer(42, "Bolt's Legal");
    const std::int32_t key = AddTaskRow(kTech, At(3, 16, 8), At(3, 16, 9));
    program::gDB.Execute("UPDATE TechSchedule SET InternalCustID = 41 WHERE TechScheduleID = ?", {key});
    const dao::Recordset rs = program::gDB.OpenRecordset("SELECT * FROM TechSchedule", dao::RecordsetType::Snapshot);
    clsTechScheduleItem task;
    ASSERT_TRUE(task.Load(rs));
    EXPECT_EQ(task.CustomerName(), "Acme Imaging");
    // Setting CustomerID looks the name up again; a number with no customer (99) gives an empty
    // name.
    task.CustomerID(42);
    EXPECT_EQ(task.CustomerName(), "Bolt's Legal");
    task.CustomerID(99);
    EXPECT_EQ(task.CustomerName(), "") << "no customer has the number";
}

TEST_F(ScheduleTest, delete_of_a_task_never_stored_sends_nothing_and_a_closed_connection_is_opened)
{
    AddTaskRow(kTech, At(3, 16, 8), At(3, 16, 9));
    clsTechScheduleItem fresh;
    // A task that was never stored answers true on Delete and touches no row.
    EXPECT_TRUE(fresh.Delete());
    EXPECT_EQ(CountRows("SELECT * FROM TechSchedule"), 1);

    clsTechScheduleDay day;
    LoadDay(day);
    // With the connection closed and gbDBOpen cleared, Delete opens the connection again and sets
    // gbDBOpen to -1 before deleting the day's only task.
    program::gDB.Close();
    program::gbDBOpen = 0;
    EXPECT_TRUE(day.Task()->Delete());
    EXPECT_EQ(program::gbDBOpen, -1);
    EXPECT_EQ(CountRows("SELECT * FROM TechSchedule"), 0);
}

// --- a day ---

TEST_F(ScheduleTest, a_day_is_full_at_8_booked_hours)
{
    // The hour counts of a day's tasks are added up: a total of 8 makes the day full, a smaller
    // positive total makes it partly full, and 0 makes it neither. So 8:30 to 16:15 counts 8 and
    // is full, 8:00 to 15:59 counts 7 and is partly full, and 9:00 to 9:59 counts nothing.
    struct Case {
        const char* name;
        std::vector<std::pair<vb::Date, vb::Date>> tasks;
        bool full, partly;
    };
    const Case cases[] = {
        {"three_two_and_three_hours", {{At(3, 16, 8), At(3, 16, 11)}, {At(3, 16, 11), At(3, 16, 14)}, {At(3, 16, 14), At(3, 16, 16)}}, true, false},
        {"half_past_eight_to_quarter_past_four", {{At(3, 16, 8, 30), At(3, 16, 16, 15)}}, true, false},
        {"seven_hours", {{At(3, 16, 8), At(3, 16, 15, 59)}}, false, true},
        {"under_an_hour_counts_none", {{At(3, 16, 9), At(3, 16, 9, 59)}}, false, false},
        {"nothing_booked", {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clsTechScheduleDay day;
        // The tasks are added in memory only; judging the day needs no load.
        for (const auto& [start, end] : c.tasks) {
            clsTechScheduleItem& task = day.AddItem();
            task.StartTime(start);
            task.EndTime(end);
        }
        EXPECT_EQ(day.DayIsFull(), c.full);
        EXPECT_EQ(day.DayIsPartiallyFull(), c.partly);
    }
}

TEST_F(ScheduleTest, a_day_loads_its_technicians_tasks_in_order_of_start_and_loading_again_replaces_them)
{
    // The rows are added out of start order; the day must list them by start time and leave out
    // the next day's task and the other technician's.
    AddTaskRow(kTech, At(3, 16, 13), At(3, 16, 14), -1, "Second");
    AddTaskRow(kTech, At(3, 16, 8), At(3, 16, 9), -1, "First");
    AddTaskRow(kTech, At(3, 17, 8), At(3, 17, 9), -1, "Next day");
    AddTaskRow(kTech + 1, At(3, 16, 8), At(3, 16, 9), -1, "Other technician");
    clsTechScheduleDay day;
    LoadDay(day);
    EXPECT_EQ(Tasks(day), (std::vector<std::string>{"First", "Second"}));
    // A second load replaces the tasks instead of adding to them.
    ASSERT_TRUE(day.Load());
    EXPECT_EQ(Tasks(day), (std::vector<std::string>{"First", "Second"}));
}

TEST_F(ScheduleTest, removing_a_task_deletes_its_row_and_leaves_the_cursor_on_the_next)
{
    const std::int32_t first = AddTaskRow(kTech, At(3, 16, 8), At(3, 16, 9), -1, "A");
    AddTaskRow(kTech, At(3, 16, 10), At(3, 16, 11), -1, "B");
    const std::int32_t third = AddTaskRow(kTech, At(3, 16, 12), At(3, 16, 13), -1, "C");
    clsTechScheduleDay day;
    LoadDay(day);
    // The cursor now stands on B, the second task.
    day.MoveFirst();
    day.MoveNext();
    // RemoveItem removes the task under the cursor and deletes its row; the cursor then stands on
    // the following task, C, and A's row remains.
    EXPECT_TRUE(day.RemoveItem());
    EXPECT_EQ(Tasks(day), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(day.Task()->TechScheduleID(), third);
    EXPECT_EQ(CountRows("SELECT * FROM TechSchedule"), 2);
    EXPECT_EQ(CountRows("SELECT * FROM TechSchedule WHERE TechScheduleID = ?", {first}), 1);

    // C is now both current and last, so removing it leaves the cursor past the end.
    EXPECT_TRUE(day.RemoveItem());  // the last task
    EXPECT_TRUE(day.Eof());
    EXPECT_EQ(day.Task(), nullptr) << "nothing past the last task";
    EXPECT_FALSE(day.RemoveItem()) << "nothing to remove past the last task";
    EXPECT_EQ(Tasks(day), (std::vector<std::string>{"A"}));
}

TEST_F(ScheduleTest, removal_outside_the_tasks_removes_nothing)
{
    AddTaskRow(kTech, At(3, 16, 8), At(3, 16, 9), -1, "A");
    AddTaskRow(kTech, At(3, 16, 10), At(3, 16, 11), -1, "B");
    clsTechScheduleDay day;
    LoadDay(day);
    EXPECT_FALSE(day.RemoveItem()) << "cursor 0";
    // Index 0, index -1 and index 3 (one past the two tasks) all lie outside 1 to Count, so
    // nothing is deleted or returned.
    for (const std::int16_t index : {std::int16_t{0}, std::int16_t{-1}, std::int16_t{3}}) {
        EXPECT_FALSE(day.DeleteTaskByIndex(index)) << index;
        EXPECT_EQ(day.GetTaskFromIndex(index), nullptr) << index;
    }
    EXPECT_EQ(day.Count(), 2);
    EXPECT_EQ(CountRows("SELECT * FROM TechSchedule"), 2);
    // Deleting by index removes B without moving the cursor.
    EXPECT_TRUE(day.DeleteTaskByIndex(2));
    EXPECT_EQ(Tasks(day), (std::vector<std::string>{"A"}));
    EXPECT_EQ(day.Bof(), true) << "the cursor did not move";

    clsTechScheduleDay empty;
    // An empty day answers false to both kinds of removal.
    EXPECT_FALSE(empty.RemoveItem());
    EXPECT_FALSE(empty.DeleteTaskByIndex(1));
}

TEST_F(ScheduleTest, the_task_at_a_time_includes_both_ends_and_answers_nothing_elsewhere)
{
    AddTaskRow(kTech, At(3, 16, 8), At(3, 16, 10), -1, "Morning");
    AddTaskRow(kTech, At(3, 16, 10), At(3, 16, 12), -1, "Late morning");
    AddTaskRow(kTech, At(3, 16, 14), At(3, 16, 16), -1, "Afternoon");
    clsTechScheduleDay day;
    LoadDay(day);
    struct Case {
        const char* time;
        const char* task;  // nullptr: none
        std::int16_t index;
    };
    // GetTaskFromTime parses the text as a time and returns the first task whose span includes it
    // at either end, setting index to the task's 1-based position. At 10:00, where Morning ends
    // and Late morning starts, the earlier task wins. A time in no task, a time on another day, or
    // text that does not parse gives nullptr and index -1.
    const Case cases[] = {
        {"3/16/2026 8:00", "Morning", 1},
        {"3/16/2026 10:00", "Morning", 1},  // one ends, the next begins: the earlier
        {"3/16/2026 11:30", "Late morning", 2},
        {"3/16/2026 16:00", "Afternoon", 3},
        {"3/16/2026 13:00", nullptr, -1},
        {"3/17/2026 9:00", nullptr, -1},
        {"not a time", nullptr, -1},
        {"", nullptr, -1},
        {"25:99", nullptr, -1},
    };
    for (const Case& c : cases) {
        // Starting from 99 shows that the index is written in each case, including -1 on a miss.
        std::int16_t index = 99;
        const clsTechScheduleItem* task = day.GetTaskFromTime(c.time, index);
        EXPECT_EQ(index, c.index) << c.time;
        if (c.task) {
            ASSERT_NE(task, nullptr) << c.time;
            EXPECT_EQ(task->Task(), c.task);
        } else {
            EXPECT_EQ(task, nullptr) << c.time;
        }
    }
}

TEST_F(ScheduleTest, a_day_saves_every_task_and_tells_when_one_failed)
{
    clsTechScheduleDay day;
    day.AddItem().Task("Good");
    // This text is too long for its column; the first and third tasks are still stored while Save
    // answers false.
    day.AddItem().Task(std::string(31, 'T'));
    day.AddItem().Task("Also good");
    script.Expect({"Error 3163", ui::MsgResult::Ok, ui::PromptMatch::Prefix, ""});
    EXPECT_FALSE(day.Save());
    EXPECT_EQ(CountRows("SELECT * FROM TechSchedule"), 2);
    clsTechScheduleDay empty;
    // A day with no tasks saves successfully.
    EXPECT_TRUE(empty.Save());
}

// --- a month ---

TEST_F(ScheduleTest, a_month_without_month_or_year_loads_nothing)
{
    AddTaskRow(kTech, At(3, 16, 8), At(3, 16, 9));
    // Leaving the month, the year or both at -1 makes Load answer false and hold no days.
    for (const auto& [month, year] : {std::pair{-1, 2026}, std::pair{3, -1}, std::pair{-1, -1}}) {
        clsTechScheduleMonth schedule;
        schedule.TechID(kTech);
        schedule.Month(static_cast<std::int16_t>(month));
        schedule.Year(static_cast<std::int16_t>(year));
        EXPECT_FALSE(schedule.Load());
        EXPECT_EQ(schedule.Count(), 0);
    }
}

TEST_F(ScheduleTest, a_month_holds_every_date_of_the_technician_once_in_date_order)
{
    // This row's start falls in the next month, yet the month still holds its date, so Load does
    // not limit rows to the month asked for.
    AddTaskRow(kTech, At(4, 2, 8), At(3, 16, 9));
    AddTaskRow(kTech, At(3, 16, 8), At(3, 16, 9));
    AddTaskRow(kTech, At(3, 16, 10), At(3, 16, 11));
    AddTaskRow(kTech + 1, At(3, 20, 10), At(3, 20, 11));
    clsTechScheduleMonth schedule;
    schedule.TechID(kTech);
    schedule.Month(3);
    schedule.Year(2026);
    ASSERT_TRUE(schedule.Load());
    // A second load replaces the days instead of doubling them.
    ASSERT_TRUE(schedule.Load()) << "loading again replaces the days";
    ASSERT_EQ(schedule.Count(), 2);
    EXPECT_FALSE(schedule.Eof());
    // Day() points at the first day straight after Load; the two tasks sharing a date form one
    // day.
    EXPECT_EQ(schedule.Day()->ScheduleDate(), At(3, 16, 0)) << "the first day before MoveFirst";
    EXPECT_EQ(schedule.Day()->Count(), 2);
    EXPECT_EQ(schedule.Day()->TechnicianID(), kTech);
    schedule.MoveLast();
    EXPECT_EQ(schedule.Day()->ScheduleDate(), At(4, 2, 0)) << "dates outside the month too";
    // MoveNext from the last day answers true and reaches Eof, a further MoveNext answers false,
    // and MovePrevious returns to the last day.
    EXPECT_TRUE(schedule.MoveNext());
    EXPECT_TRUE(schedule.Eof());
    EXPECT_EQ(schedule.Day(), nullptr) << "nothing past the last day";
    EXPECT_FALSE(schedule.MoveNext());
    EXPECT_TRUE(schedule.MovePrevious());
    EXPECT_EQ(schedule.Day()->ScheduleDate(), At(4, 2, 0));
}

TEST_F(ScheduleTest, a_task_without_a_date_belongs_to_no_day_of_the_month)
{
    AddTaskRow(kTech, At(3, 16, 8), At(3, 16, 9));
    const std::int32_t undated = AddTaskRow(kTech, At(3, 18, 8), At(3, 18, 9));
    // With its Date column set to null, this task belongs to no day.
    program::gDB.Execute("UPDATE TechSchedule SET Date = NULL WHERE TechScheduleID = ?", {undated});
    clsTechScheduleMonth schedule;
    schedule.TechID(kTech);
    schedule.Month(3);
    schedule.Year(2026);
    ASSERT_TRUE(schedule.Load());
    ASSERT_EQ(schedule.Count(), 1) << "no day of today's date stands in for the missing one";
    EXPECT_EQ(schedule.Day()->ScheduleDate(), At(3, 16, 0));
}

TEST_F(ScheduleTest, a_month_whose_day_could_not_be_loaded_answers_false)
{
    const std::int32_t broken = AddTaskRow(kTech, At(3, 16, 8), At(3, 16, 9));
    AddTaskRow(kTech, At(3, 17, 8), At(3, 17, 9));
    // An unreadable StartTime makes that day fail to load: its error box is shown (matched by
    // prefix), the month still holds both days, and the failed day is left empty.
    program::gDB.Execute("UPDATE TechSchedule SET StartTime = 'not a time' WHERE TechScheduleID = ?", {broken});
    clsTechScheduleMonth schedule;
    schedule.TechID(kTech);
    schedule.Month(3);
    schedule.Year(2026);
    script.Expect({"Error 13", ui::MsgResult::Ok, ui::PromptMatch::Prefix, ""});
    EXPECT_FALSE(schedule.Load()) << "the box was the task's; the month does not answer success";
    ASSERT_EQ(schedule.Count(), 2);
    EXPECT_EQ(schedule.Day()->Count(), 0) << "the day that failed is empty";
}

TEST_F(ScheduleTest, a_technician_without_tasks_has_a_month_without_days)
{
    clsTechScheduleMonth schedule;
    schedule.TechID(kTech);
    schedule.Month(3);
    schedule.Year(2026);
    ASSERT_TRUE(schedule.Load());
    // A technician with no tasks gives no current day and a cursor at Bof and Eof at once.
    EXPECT_EQ(schedule.Day(), nullptr);
    EXPECT_TRUE(schedule.Bof());
    EXPECT_TRUE(schedule.Eof());
}

TEST_F(ScheduleTest, a_month_of_30_days_shows_its_full_and_partly_full_days)
{
    struct Booking {
        int day;
        int startHour, startMinute;
        int endDay, endHour, endMinute, endSecond;
    };
    // Each booking gives the start day and time and the end day and time; the comments give each
    // day's summed hour count. The task on day 8 runs into day 9, yet day 9 is not held, and day
    // 10 belongs only to the other technician.
    const Booking bookings[] = {
        {1, 8, 0, 1, 16, 0, 0},                                              // 8 hours: full
        {2, 8, 30, 2, 16, 15, 0},                                            // 8 hour boundaries: full
        {3, 8, 0, 3, 15, 59, 59},                                            // 7: partly
        {4, 9, 0, 4, 9, 59, 0},                                              // none counted
        {5, 0, 0, 5, 8, 0, 0},                                               // from midnight: full
        {6, 8, 0, 6, 11, 0, 0},     {6, 11, 0, 6, 14, 0, 0}, {6, 14, 0, 6, 16, 0, 0},  // 3 + 3 + 2: full
        {7, 16, 0, 7, 23, 59, 59},                                           // to the day's end, 7: partly
        {8, 23, 0, 9, 1, 0, 0},                                              // over midnight, 2: partly
        {15, 8, 59, 15, 9, 1, 0},                                            // 1: partly
        {20, 9, 0, 20, 12, 59, 0},  {20, 13, 0, 20, 17, 30, 0},              // 3 + 4: partly
        {30, 12, 0, 30, 20, 0, 0},                                           // the last day: full
    };
    for (const Booking& b : bookings) {
        AddTaskRow(kTech, At(4, b.day, b.startHour, b.startMinute), At(4, b.endDay, b.endHour, b.endMinute, b.endSecond));
    }
    AddTaskRow(kTech + 1, At(4, 10, 8), At(4, 10, 17));  // another technician's day

    clsTechScheduleMonth schedule;
    schedule.TechID(kTech);
    schedule.Month(4);
    schedule.Year(2026);
    ASSERT_TRUE(schedule.Load());
    std::vector<int> held, full, partly;
    // The walk collects the date of each day held and whether that day is full or partly full.
    for (schedule.MoveFirst(); !schedule.Eof(); schedule.MoveNext()) {
        const clsTechScheduleDay& day = *schedule.Day();
        held.push_back(day.ScheduleDate().Day());
        if (day.DayIsFull()) full.push_back(day.ScheduleDate().Day());
        if (day.DayIsPartiallyFull()) partly.push_back(day.ScheduleDate().Day());
    }
    // Days 4 and 8 are held but are neither full nor partly full in the lists below.
    EXPECT_EQ(held, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 15, 20, 30}));
    EXPECT_EQ(full, (std::vector<int>{1, 2, 5, 6, 30}));
    EXPECT_EQ(partly, (std::vector<int>{3, 7, 8, 15, 20}));
}

}  // namespace
