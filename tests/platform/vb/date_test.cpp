// Dates: serials, month and day arithmetic, hour differences, texts, parsing, and the clock.
#include <gtest/gtest.h>

#include <limits>

#include "platform/vb/date.h"
#include "platform/vb/test_clock.h"

#include "support/error_of.h"

namespace vb {
namespace {

// Builds a date from calendar parts with the time defaulting to midnight; FromParts raises the
// illegal-call error for impossible parts, so every case list below holds only real dates.
Date At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return Date::FromParts(year, month, day, hour, minute, second);
}

TEST(DateSerial, counts_days_from_the_zero_date) {
    // The serial counts days from 1899-12-30 and adds the time as a fraction: 1900-01-01 is two
    // days on, so 2, and 18:00 adds 0.75. Before the zero date the day counts down while the time
    // still runs forward, so 1899-12-29 06:00 is day -1 with 0.25 of time, written -1.25.
    const std::pair<Date, double> cases[] = {
        {At(1899, 12, 30), 0},         {At(1900, 1, 1), 2},           {At(2024, 3, 7), 45358},
        {At(2024, 3, 7, 18), 45358.75}, {At(1899, 12, 29), -1},        {At(1899, 12, 29, 6), -1.25},
        {At(1899, 12, 30, 6), 0.25},   {At(100, 1, 1), -657434},       {At(9999, 12, 31), 2958465}};
    for (const auto& [date, serial] : cases) EXPECT_DOUBLE_EQ(date.Serial(), serial) << date.ToIso();
}

TEST(DateSerial, negative_serials_keep_the_time_as_a_positive_fraction) {
    // Reading -1.25 back takes -1 as the day and the 0.25 beyond it as six hours, not as a step
    // further back.
    const Date date = Date::FromSerial(-1.25);
    EXPECT_EQ(date.Year(), 1899);
    EXPECT_EQ(date.Month(), 12);
    EXPECT_EQ(date.Day(), 29);
    EXPECT_EQ(date.Hour(), 6);
    // DatePart cuts the fraction toward zero, so -700.5 keeps day -700 rather than moving to -701.
    EXPECT_EQ(Date::FromSerial(-700.5).DatePart(), Date::FromSerial(-700));
}

TEST(DateIso, every_part_is_written_with_its_leading_zeros) {
    EXPECT_EQ(At(1850, 6, 15, 12).ToIso(), "1850-06-15 12:00:00");
    EXPECT_EQ(At(100, 1, 1).ToIso(), "0100-01-01 00:00:00");
    EXPECT_EQ(At(9999, 12, 31, 23, 59, 59).ToIso(), "9999-12-31 23:59:59");
    EXPECT_EQ(Date::FromSerial(-1.25).ToIso(), "1899-12-29 06:00:00");
}

TEST(DateSerial, parts_outside_the_calendar_are_invalid) {
    // 2023 is not a leap year, and hour 24 and year 99 fall outside the accepted ranges.
    EXPECT_EQ(support::ErrorOf([] { At(2023, 2, 29); }), kErrIllegalCall);
    EXPECT_EQ(support::ErrorOf([] { At(2024, 13, 1); }), kErrIllegalCall);
    EXPECT_EQ(support::ErrorOf([] { At(2024, 1, 0); }), kErrIllegalCall);
    EXPECT_EQ(support::ErrorOf([] { At(2024, 1, 1, 24); }), kErrIllegalCall);
    EXPECT_EQ(support::ErrorOf([] { At(99, 1, 1); }), kErrIllegalCall);
}

struct AddMonthsCase {
    Date from;
    int months;
    Date expected;
};

TEST(DateAddMonths, clamps_the_day_to_the_end_of_the_target_month) {
    // A day missing from the target month becomes that month's last day: 31 January plus one month
    // is 29 February in leap 2024 and 28 February in 2023. The time of day is kept, and -1200
    // months moves exactly 100 years.
    const AddMonthsCase cases[] = {
        {At(2024, 1, 31), 1, At(2024, 2, 29)},           {At(2023, 1, 31), 1, At(2023, 2, 28)},
        {At(2024, 3, 31), -1, At(2024, 2, 29)},          {At(2024, 5, 31), 1, At(2024, 6, 30)},
        {At(2024, 12, 15), 1, At(2025, 1, 15)},          {At(2024, 1, 15), -1, At(2023, 12, 15)},
        {At(2024, 2, 29), 12, At(2025, 2, 28)},          {At(2024, 1, 31, 14, 30), 1, At(2024, 2, 29, 14, 30)},
        {At(1899, 12, 29, 6), -1, At(1899, 11, 29, 6)},  {At(1900, 1, 31), -2, At(1899, 11, 30)},
        {At(2024, 3, 7), -1200, At(1924, 3, 7)}};
    for (const auto& c : cases) {
        EXPECT_EQ(DateAddMonths(c.from, c.months).ToIso(), c.expected.ToIso())
            << c.from.ToIso() << " + " << c.months;
    }
    // Passing the end of year 9999 raises the illegal-call error here, not an overflow.
    EXPECT_EQ(support::ErrorOf([] { DateAddMonths(At(9999, 12, 1), 1); }), kErrIllegalCall);
}

TEST(DateAddDays, moves_across_the_zero_date_and_adds_time_for_fractions) {
    EXPECT_EQ(DateAddDays(At(2024, 2, 28), 1), At(2024, 2, 29));
    EXPECT_EQ(DateAddDays(At(1899, 12, 30), -1), At(1899, 12, 29));
    // 1899-12-31 12:00 is serial 1.5; two days earlier is 1899-12-29 12:00, which is -1.5 because
    // the day counts down and the half day is kept, not the plain difference -0.5.
    EXPECT_DOUBLE_EQ(DateAddDays(At(1899, 12, 31, 12), -2).Serial(), -1.5);
    // A fractional day adds time: 0.25 of a day is six hours.
    EXPECT_EQ(DateAddDays(At(2024, 3, 7), 0.25), At(2024, 3, 7, 6));
    EXPECT_EQ(support::ErrorOf([] { DateAddDays(At(9999, 12, 31), 1); }), kErrIllegalCall);
}

struct DiffCase {
    Date from;
    Date to;
    long hours;
};

TEST(DateDiffHours, counts_hour_boundaries_crossed) {
    // The result counts hour marks passed, not elapsed time: the one second from 10:59:59 to 11:00
    // counts 1, while almost an hour inside 10:xx counts 0. Swapping the ends negates the count,
    // and the cases around the zero date check that the forward-running time of negative serials
    // is followed.
    const DiffCase cases[] = {
        {At(2024, 3, 7, 10, 59, 59), At(2024, 3, 7, 11), 1},
        {At(2024, 3, 7, 10), At(2024, 3, 7, 10, 59, 59), 0},
        {At(2024, 3, 7, 10, 30), At(2024, 3, 7, 12, 10), 2},
        {At(2024, 3, 7, 12, 10), At(2024, 3, 7, 10, 30), -2},
        {At(2024, 3, 7, 23), At(2024, 3, 8, 1), 2},
        {At(2024, 3, 7), At(2024, 3, 8), 24},
        {At(1899, 12, 29, 23, 30), At(1899, 12, 30, 0, 30), 1},
        {At(1899, 12, 28, 12), At(1899, 12, 29, 12), 24}};
    for (const auto& c : cases) {
        EXPECT_EQ(DateDiffHours(c.from, c.to), c.hours) << c.from.ToIso() << " to " << c.to.ToIso();
    }
}

TEST(DateText, general_and_short_date_in_us_order) {
    // The general form leaves out the date on the zero date, which the default Date also holds,
    // and leaves out the time at midnight; the hour is not padded, hour 0 shows as 12 AM and noon
    // as 12 PM.
    const std::tuple<Date, const char*, const char*> cases[] = {
        {At(2024, 3, 7, 14, 5, 9), "3/7/2024 2:05:09 PM", "3/7/2024"},
        {At(2024, 3, 7), "3/7/2024", "3/7/2024"},
        {At(2024, 12, 25, 0, 0, 1), "12/25/2024 12:00:01 AM", "12/25/2024"},
        {At(2024, 12, 25, 12), "12/25/2024 12:00:00 PM", "12/25/2024"},
        {At(1899, 12, 30, 14, 5, 9), "2:05:09 PM", "12/30/1899"},
        {Date(), "12:00:00 AM", "12/30/1899"},
        {At(1899, 12, 29, 6), "12/29/1899 6:00:00 AM", "12/29/1899"}};
    for (const auto& [date, general, shortDate] : cases) {
        EXPECT_EQ(FormatGeneralDate(date), general);
        EXPECT_EQ(FormatShortDate(date), shortDate);
    }
}

struct ParseCase {
    const char* text;
    std::optional<Date> expected;
};

TEST(ParseDate, reads_the_runtime_date_texts) {
    // 99 reads as 1999 and 29 as 2029, a time alone lands on the zero date, and month names may be
    // full, abbreviated or dotted. Trailing text, impossible dates or times, PM after a 24-hour
    // time and a bare serial number give no date.
    const ParseCase cases[] = {
        {"3/7/2024", At(2024, 3, 7)},
        {"03/07/2024 2:05 PM", At(2024, 3, 7, 14, 5)},
        {"3/7/2024 14:05:09", At(2024, 3, 7, 14, 5, 9)},
        {"3/7/2024 12:00 AM", At(2024, 3, 7)},
        {"3/7/2024 12:30:15 pm", At(2024, 3, 7, 12, 30, 15)},
        {"  3/7/2024  ", At(2024, 3, 7)},
        {"12/31/99", At(1999, 12, 31)},
        {"1/1/29", At(2029, 1, 1)},
        {"2024-03-07", At(2024, 3, 7)},
        {"2024-03-07 14:05:09", At(2024, 3, 7, 14, 5, 9)},
        {"March 7, 2024", At(2024, 3, 7)},
        {"mar 7 2024 9:15 AM", At(2024, 3, 7, 9, 15)},
        {"7 March 2024", At(2024, 3, 7)},
        {"Sept. 1, 2024", At(2024, 9, 1)},
        {"2:05 PM", At(1899, 12, 30, 14, 5)},
        {"", std::nullopt},
        {"2/30/2024", std::nullopt},
        {"13/1/2024", std::nullopt},
        {"3/7", std::nullopt},
        {"3/7/202", std::nullopt},
        {"abc", std::nullopt},
        {"3/7/2024 25:00", std::nullopt},
        {"3/7/2024 1:00 XM", std::nullopt},
        {"13:00 PM", std::nullopt},
        {"Ma 7, 2024", std::nullopt},
        {"3/7/2024x", std::nullopt},
        {"45358", std::nullopt}};
    for (const auto& c : cases) {
        const auto parsed = ParseDate(c.text);
        // ASSERT rather than EXPECT, because the next line dereferences both optionals and must
        // not run when they disagree.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << "\"" << c.text << "\"";
        if (parsed) {
            EXPECT_EQ(parsed->ToIso(), c.expected->ToIso()) << "\"" << c.text << "\"";
        }
    }
    // CDate on text that does not parse raises a type mismatch instead of returning no date.
    EXPECT_EQ(support::ErrorOf([] { CDate("soon"); }), kErrTypeMismatch);
}

TEST(DateIso, round_trips_to_the_second) {
    EXPECT_EQ(At(2024, 3, 7, 14, 5, 9).ToIso(), "2024-03-07 14:05:09");
    // ToIso rounds to the nearest second, so a serial less than a millisecond short of midnight
    // prints as the next day.
    EXPECT_EQ(Date::FromSerial(45358.99999999).ToIso(), "2024-03-08 00:00:00");
    EXPECT_EQ(Date::FromSerial(-1.25).ToIso(), "1899-12-29 06:00:00");
    EXPECT_EQ(Date::FromIso("1899-12-29 06:00:00"), Date::FromSerial(-1.25));
    EXPECT_EQ(Date::FromIso("2024-03-07 14:05:09"), At(2024, 3, 7, 14, 5, 9));
    // FromIso takes only the exact storage form: two-digit month and day, one space before the
    // time, a real calendar date, an hour below 24 and nothing after the seconds.
    for (const char* text : {"2024-3-7 14:05:09", "2024-02-30 00:00:00", "2024-03-07", "2024-03-07T14:05:09",
                             "2024-03-07 24:00:00", "2024-03-07 14:05:09 "}) {
        EXPECT_EQ(Date::FromIso(text), std::nullopt) << text;
    }
}

// Every date of the years 100 to 9999 comes back unchanged from its storage text, its general
// date and (without its time) its short date.
TEST(DateText, every_date_in_range_survives_its_text_forms) {
    const Date cases[] = {At(100, 1, 1),           At(100, 1, 1, 23, 59, 59), At(100, 3, 1, 12),
                          At(999, 12, 31, 6, 30),  At(1899, 12, 29, 6),      At(1899, 12, 30),
                          At(1899, 12, 30, 14, 5, 9), At(1899, 12, 31, 0, 0, 1), At(2024, 2, 29),
                          At(2024, 3, 7, 18),      At(9999, 12, 31),         At(9999, 12, 31, 23, 59, 59)};
    for (const Date& date : cases) {
        const std::string iso = date.ToIso();
        EXPECT_EQ(Date::FromIso(iso), date) << iso;
        EXPECT_EQ(ParseDate(FormatGeneralDate(date)), date) << iso << " as " << FormatGeneralDate(date);
        // The short date drops the time, so it can only come back as the date part.
        EXPECT_EQ(ParseDate(FormatShortDate(date)), date.DatePart()) << iso << " as " << FormatShortDate(date);
        EXPECT_EQ(CDate(date.Serial()), date) << iso;
    }
    // Without the padding, year 100 would print with three digits, which ParseDate rejects as the
    // 3/7/202 case shows.
    EXPECT_EQ(FormatShortDate(At(100, 1, 1)), "1/1/0100");
    EXPECT_EQ(FormatGeneralDate(At(999, 12, 31, 6, 30)), "12/31/0999 6:30:00 AM");
}

// A serial outside the years (NaN and the infinities too) converts to no date: 6 wherever it
// would become text, parts or a Date, never a wrong year or an overflowing conversion.
TEST(DateRange, serials_outside_the_years_raise_overflow_wherever_they_are_used) {
    const double cases[] = {-657435.0,  // 31 December 99
                            -657435.5,  2958466.0,  // 1 January 10000
                            2958465.999999999,  // the last second of 9999 rounded up
                            1e9,        -1e9,       1e300,
                            std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
    for (const double serial : cases) {
        // FromSerial accepts any double; the error comes only when the date is turned into text,
        // parts, a date part or a new date.
        const Date date = Date::FromSerial(serial);
        EXPECT_EQ(support::ErrorOf([&] { date.ToIso(); }), kErrOverflow) << serial;
        EXPECT_EQ(support::ErrorOf([&] { FormatGeneralDate(date); }), kErrOverflow) << serial;
        EXPECT_EQ(support::ErrorOf([&] { FormatShortDate(date); }), kErrOverflow) << serial;
        EXPECT_EQ(support::ErrorOf([&] { date.Year(); }), kErrOverflow) << serial;
        EXPECT_EQ(support::ErrorOf([&] { date.DatePart(); }), kErrOverflow) << serial;
        EXPECT_EQ(support::ErrorOf([&] { CDate(serial); }), kErrOverflow) << serial;
        EXPECT_EQ(support::ErrorOf([&] { DateAddDays(date, 1); }), kErrOverflow) << serial;
    }
    // -657434 is 0100-01-01 and its half day is noon, so the lowest day still converts with a
    // time.
    EXPECT_EQ(CDate(-657434.5).ToIso(), "0100-01-01 12:00:00");
    // 0.00001 of a day is 0.864 seconds, which rounds down to 23:59:59, while the
    // 2958465.999999999 case above rounds up into year 10000 and overflows.
    EXPECT_EQ(CDate(2958465.99999).ToIso(), "9999-12-31 23:59:59");
}

TEST(Clock, a_scoped_manual_clock_drives_now_today_and_timer) {
    const Clock& system = GetClock();
    {
        // As the reads below show, each steady reading of the manual clock is 30 seconds after the
        // one before, and SteadyReads counts the reads.
        ManualClock clock(At(2024, 3, 7, 14, 5, 9), 30);
        // ScopedClock installs the clock that GetClock, Now, Today and Timer read; leaving the
        // block puts the previous clock back, which the last check confirms.
        const ScopedClock scoped(clock);
        EXPECT_EQ(Now(), At(2024, 3, 7, 14, 5, 9));
        EXPECT_EQ(Today(), At(2024, 3, 7));
        // Timer is seconds since midnight: 14*3600 + 5*60 + 9 = 50709.
        EXPECT_EQ(Timer(), 14 * 3600 + 5 * 60 + 9);
        const double start = GetClock().SteadySeconds();
        EXPECT_EQ(GetClock().SteadySeconds() - start, 30);
        EXPECT_EQ(clock.SteadyReads(), 2);
    }
    EXPECT_EQ(&GetClock(), &system);
}

TEST(Clock, the_system_clock_reads_local_time_and_a_steady_clock) {
    const Date now = Now();
    // Rebuilding Now from its own parts gives the same serial only when Now carries no fraction of
    // a second.
    EXPECT_EQ(now.Serial(), Date::FromParts(now.Year(), now.Month(), now.Day(), now.Hour(), now.Minute(),
                                            now.Second()).Serial());
    const double first = GetClock().SteadySeconds();
    EXPECT_GE(GetClock().SteadySeconds(), first);
}

}  // namespace
}  // namespace vb
