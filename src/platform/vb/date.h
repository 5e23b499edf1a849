// Dates as the runtime keeps them: days since 30 December 1899 (the zero date), the time of
// day as the fraction. Before the zero date the serial is negative while its fraction still
// counts the time forward: -1.25 is 29 December 1899, 06:00. Parts read from a serial are rounded
// to the second. Valid years run from 100 to 9999: a Date holding any other serial (NaN included)
// raises 6 when its parts or texts are asked for, so it can never be written.
// Also the clock, which tests replace (ManualClock in test_clock.h) so that waits of a minute pass
// at once.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace vb {

class Date {
public:
    constexpr Date() = default;  // the zero date, 1899-12-30 00:00:00
    static constexpr Date FromSerial(double serial) { return Date(serial); }
    // Raises 5 for a day, month or time outside the calendar.
    static Date FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    constexpr double Serial() const { return m_serial; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    Date DatePart() const;  // midnight of the same day

    // Storage text "YYYY-MM-DD HH:MM:SS" (raises 6 outside the years) and back (nullopt for any
    // other text).
    std::string ToIso() const;
    static std::optional<Date> FromIso(std::string_view text);

    // Compares serials as the runtime does (before the zero date a later hour of the same day
    // compares lower).
    constexpr auto operator<=>(const Date&) const = default;

private:
    constexpr explicit Date(double serial) : m_serial(serial) {}
    double m_serial = 0;
};

// Source of the current time. The default reads the system clock; tests install their own.
class Clock {
public:
    virtual ~Clock() = default;
    virtual Date Now() const = 0;
    // Seconds on a steady clock: elapsed times taken from it never jump at midnight.
    virtual double SteadySeconds() const = 0;
    // Waits that many seconds of steady time (a test clock only moves its steady time on).
    virtual void Pause(double seconds) const = 0;
};
const Clock& GetClock();
// Installs a clock for the life of the object, restoring the previous one afterwards.
class ScopedClock {
public:
    explicit ScopedClock(const Clock& clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    const Clock* m_previous;
};

Date Now();
Date Today();
double Timer();  // seconds since midnight of the clock's Now

Date DateAddMonths(Date date, int months);  // day clamped to the end of the target month; keeps the time
Date DateAddDays(Date date, double days);   // a fraction adds time; raises 5 when the result leaves the years
long DateDiffHours(Date from, Date to);     // whole hours crossed from `from` to `to`

std::string FormatGeneralDate(Date date);  // "3/7/2024 2:05:09 PM"; time left out at midnight, date left out on the zero day
std::string FormatShortDate(Date date);    // "3/7/2024"
// Reads a date the way the runtime does: m/d/yyyy (or m/d/yy: 00-29 this century, 30-99 the
// last), yyyy-mm-dd, "March 7, 2024", "Mar 7 2024" or "7 March 2024", each with an optional time
// h:mm[:ss] [AM|PM]; a time alone falls on the zero date. Blanks around are ignored.
std::optional<Date> ParseDate(std::string_view text);
Date CDate(std::string_view text);  // raises 13 when the text is not a date
Date CDate(double serial);          // raises 6 outside the years 100 to 9999, NaN included

}  // namespace vb
