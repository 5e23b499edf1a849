/*
 * Dates are serial numbers of days from 30 December 1899, with the time of day as the fraction; a
 * negative serial keeps its time as a positive fraction counted away from zero. Split rounds a
 * serial to a calendar day and whole seconds and raises 6 outside the years 100 to 9999; the
 * accessors, formatting and arithmetic start from it, while DaysFromCivil and CivilFromDays
 * convert between day counts and calendar dates. DateTextReader and the Read functions parse time,
 * numeric and month-name texts for ParseDate and FromIso. The current time comes from a
 * replaceable Clock, the system clock unless a ScopedClock installs another.
 */
#include "platform/vb/date.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <thread>

#include "platform/vb/error.h"

namespace vb {

namespace {

constexpr long long kSecondsPerDay = 86400;
constexpr int kMinYear = 100;
constexpr int kMaxYear = 9999;

// Days since 1970-01-01 of a civil date (proleptic Gregorian calendar).
constexpr long long DaysFromCivil(long long year, unsigned month, unsigned day) {
    // Counting the year from March puts the leap day last, so every era of 400 years holds 146097
    // days and the months follow a fixed pattern; January and February count with the previous
    // year.
    year -= month <= 2;
    // Floor division, so years before 0 fall in era -1 and below.
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<long long>(dayOfEra) - 719468;
}

struct CivilDate {
    int year;
    int month;
    int day;
};

// The inverse of DaysFromCivil: shifts to the same March-based eras, finds the year and day within
// the era, then moves January and February back into the following civil year.
constexpr CivilDate CivilFromDays(long long days) {
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    const long long year = static_cast<long long>(yearOfEra) + era * 400 + (month <= 2);
    return {static_cast<int>(year), month, day};
}

// Serial day 0; 1 January 1900, for example, is serial 2.
constexpr long long kZeroDay = DaysFromCivil(1899, 12, 30);
// Inclusive serial-day bounds of the years, used by Split and FromLinear.
constexpr long long kMinSerialDay = DaysFromCivil(kMinYear, 1, 1) - kZeroDay;
constexpr long long kMaxSerialDay = DaysFromCivil(kMaxYear, 12, 31) - kZeroDay;

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// A serial split into its calendar day (days since the zero date) and the seconds of its time,
// rounded to the second. Negative serials keep the time as a positive fraction: -1.25 is
// 29 December 1899, 06:00.
struct DayAndTime {
    long long day;
    long long seconds;
};

// A serial whose day, once rounded to the second, falls outside the years 100 to 9999 (NaN and
// the infinities too) is no date: it raises 6, as the runtime's conversion of such a number does.
DayAndTime Split(double serial) {
    // Tested before any conversion to a whole number, which NaN or a huge serial would overflow.
    if (!(serial > static_cast<double>(kMinSerialDay - 1) && serial < static_cast<double>(kMaxSerialDay + 1))) {
        // The lower bound sits one day below kMinSerialDay and is exclusive because any serial
        // above it truncates to a day no earlier than kMinSerialDay; the upper bound works the
        // same way.
        Raise(kErrOverflow);
    }
    const double whole = std::trunc(serial);
    long long day = static_cast<long long>(whole);
    long long seconds = std::llround(std::fabs(serial - whole) * kSecondsPerDay);
    // 23:59:59.6 rounds to 86400 seconds, which becomes 00:00:00 of the next day, so seconds stay
    // below 86400.
    if (seconds >= kSecondsPerDay) {
        ++day;
        seconds -= kSecondsPerDay;
    }
    if (day > kMaxSerialDay) Raise(kErrOverflow);  // the last second of 9999 rounded up
    return {day, seconds};
}

// Negative days subtract the fraction, so day -2 at 18:00 gives -2.75.
double Join(long long day, double fractionOfDay) {
    return day >= 0 ? static_cast<double>(day) + fractionOfDay : static_cast<double>(day) - fractionOfDay;
}

// The serial on a straight time line (days, time included), where the arithmetic is plain.
double ToLinear(double serial) {
    Split(serial);  // raises 6 outside the years
    const double whole = std::trunc(serial);
    // On the time line -1.25 (29 December, 06:00) becomes -0.75, a quarter of a day after the
    // start of day -1.
    return whole + std::fabs(serial - whole);
}

// Back from the time line; raises 5 outside the years 100 to 9999.
Date FromLinear(double linear) {
    // Floor, not trunc, splits the line back: -0.75 gives day -1 and fraction 0.25, which Join
    // turns into -1.25.
    const double day = std::floor(linear);
    if (!(day >= static_cast<double>(kMinSerialDay) && day <= static_cast<double>(kMaxSerialDay))) {
        Raise(kErrIllegalCall);
    }
    return Date::FromSerial(Join(static_cast<long long>(day), linear - day));
}

CivilDate CivilOf(long long serialDay) {
    return CivilFromDays(serialDay + kZeroDay);
}

// m/d/yyyy: the year always has four digits ("1/1/0100"), so that ParseDate reads it back.
std::string FormatDay(long long serialDay) {
    const CivilDate civil = CivilOf(serialDay);
    char year[8];
    // Zero-padded to four digits; the years 100 to 9999 fit the buffer.
    std::snprintf(year, sizeof year, "%04d", civil.year);
    return std::to_string(civil.month) + '/' + std::to_string(civil.day) + '/' + year;
}

std::string FormatTime(long long seconds) {
    const long long hour = seconds / 3600;
    // Midnight and noon show as 12: 0 seconds gives "12:00:00 AM", 46800 seconds gives "1:00:00
    // PM".
    const long long hour12 = hour % 12 == 0 ? 12 : hour % 12;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld %s", hour12, seconds / 60 % 60, seconds % 60,
                  hour < 12 ? "AM" : "PM");
    return text;
}

// Reads date texts from left to right.
class DateTextReader {
public:
    // The reader holds a view, so the text must outlive it.
    explicit DateTextReader(std::string_view text) : m_text(text) {}

    // Skips blanks before checking, so trailing spaces and tabs count as the end.
    bool AtEnd() {
        SkipBlanks();
        return m_pos == m_text.size();
    }
    void SkipBlanks() {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t')) ++m_pos;
    }
    bool Take(char c) {
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    // A run of minDigits to maxDigits digits; the count read goes to *count when asked.
    std::optional<int> Number(int minDigits, int maxDigits, int* count = nullptr) {
        int value = 0;
        int digits = 0;
        while (m_pos < m_text.size() && digits < maxDigits && m_text[m_pos] >= '0' && m_text[m_pos] <= '9') {
            value = value * 10 + (m_text[m_pos++] - '0');
            ++digits;
        }
        if (digits < minDigits) return std::nullopt;
        // A digit left after maxDigits fails the number instead of splitting it: Number(1, 2) on
        // "123" returns none, not 12.
        if (m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9') return std::nullopt;
        if (count) *count = digits;
        return value;
    }
    // Collects ASCII letters, lowercased; returns "" without moving when the next character is not
    // a letter.
    std::string Word() {
        std::string word;
        for (; m_pos < m_text.size(); ++m_pos) {
            const char c = m_text[m_pos];
            if (c >= 'a' && c <= 'z') word += c;
            else if (c >= 'A' && c <= 'Z') word += static_cast<char>(c - 'A' + 'a');
            else break;
        }
        return word;
    }
    std::size_t Position() const { return m_pos; }
    void Rewind(std::size_t pos) { m_pos = pos; }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// h:mm[:ss] with an optional AM or PM.
std::optional<TimeOfDay> ReadTime(DateTextReader& reader) {
    TimeOfDay time;
    const auto hour = reader.Number(1, 2);
    if (!hour || !reader.Take(':')) return std::nullopt;
    const auto minute = reader.Number(1, 2);
    if (!minute) return std::nullopt;
    time.hour = *hour;
    time.minute = *minute;
    // Seconds are optional: "9:05" reads as 09:05:00.
    if (reader.Take(':')) {
        const auto second = reader.Number(1, 2);
        if (!second) return std::nullopt;
        time.second = *second;
    }
    reader.SkipBlanks();
    // The meridiem may follow blanks; any other word fails the time.
    const std::string meridiem = reader.Word();
    if (meridiem == "am" || meridiem == "pm") {
        if (time.hour < 1 || time.hour > 12) return std::nullopt;
        // With AM or PM the hour must be 1 to 12: 12 AM becomes 0, 12 PM stays 12, 1 PM becomes
        // 13.
        time.hour = time.hour % 12 + (meridiem == "pm" ? 12 : 0);
    } else if (!meridiem.empty()) {
        return std::nullopt;
    }
    // Without a meridiem the hour may run from 0 to 23.
    if (time.hour > 23 || time.minute > 59 || time.second > 59) return std::nullopt;
    return time;
}

// Month number of a full English month name or an abbreviation of at least three letters.
std::optional<int> MonthFromName(const std::string& word) {
    static constexpr std::array<std::string_view, 12> kNames{
        "january", "february", "march", "april", "may", "june",
        "july", "august", "september", "october", "november", "december"};
    // Fewer than three letters are rejected, which rules out prefixes such as "ma" that two months
    // share.
    if (word.size() < 3) return std::nullopt;
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        // Returns the first name the word is a prefix of: "sep" and "sept" give 9, "jun" gives 6.
        if (kNames[i].starts_with(word)) return static_cast<int>(i) + 1;
    }
    return std::nullopt;
}

// Two-digit years read as the runtime reads them: 00-29 in this century, 30-99 in the last.
int WidenYear(int year, int digits) {
    // Years written with three or more digits are kept as written; "0099" stays 99 and then fails
    // the year range.
    if (digits > 2) return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

struct DayFields {
    int year;
    int month;
    int day;
};

std::optional<DayFields> ReadNumericDay(DateTextReader& reader) {
    int digits = 0;
    // The digit count decides the form: four digits read as yyyy-mm-dd, one or two as the month of
    // m/d/yyyy, three fail.
    const auto first = reader.Number(1, 4, &digits);
    if (!first) return std::nullopt;
    if (digits == 4) {  // yyyy-mm-dd
        if (!reader.Take('-')) return std::nullopt;
        const auto month = reader.Number(1, 2);
        if (!month || !reader.Take('-')) return std::nullopt;
        const auto day = reader.Number(1, 2);
        if (!day) return std::nullopt;
        // Ranges are not checked here; DateFromFields rejects a month or day that is not on the
        // calendar.
        return DayFields{*first, *month, *day};
    }
    if (digits > 2 || !reader.Take('/')) return std::nullopt;  // m/d/yyyy
    const auto day = reader.Number(1, 2);
    if (!day || !reader.Take('/')) return std::nullopt;
    int yearDigits = 0;
    const auto year = reader.Number(2, 4, &yearDigits);
    // The year takes two or four digits: "3/7/24" gives 7 March 2024.
    if (!year || yearDigits == 3) return std::nullopt;
    return DayFields{WidenYear(*year, yearDigits), *first, *day};
}

// "March 7, 2024", "Mar 7 2024" or "7 March 2024".
std::optional<DayFields> ReadNamedDay(DateTextReader& reader) {
    std::optional<int> day;
    // A month name may come first or second; Word reads nothing when the text starts with a digit,
    // so "7 March 2024" takes the else branch.
    std::optional<int> month = MonthFromName(reader.Word());
    if (month) {
        // An optional period after an abbreviation ("Mar. 7") and an optional comma after the day.
        reader.Take('.');
        reader.SkipBlanks();
        day = reader.Number(1, 2);
        reader.Take(',');
    } else {
        day = reader.Number(1, 2);
        reader.SkipBlanks();
        month = MonthFromName(reader.Word());
        reader.Take('.');
    }
    if (!day || !month) return std::nullopt;
    reader.SkipBlanks();
    int yearDigits = 0;
    const auto year = reader.Number(2, 4, &yearDigits);
    // As in the numeric form, the year takes two or four digits.
    if (!year || yearDigits == 3) return std::nullopt;
    return DayFields{WidenYear(*year, yearDigits), *month, *day};
}

bool IsCalendarDay(const DayFields& fields) {
    return fields.year >= kMinYear && fields.year <= kMaxYear && fields.month >= 1 && fields.month <= 12 &&
           fields.day >= 1 && fields.day <= DaysInMonth(fields.year, fields.month);
}

// Returns none for fields off the calendar, so FromParts cannot raise for them; the callers have
// already kept the time in range.
std::optional<Date> DateFromFields(std::optional<DayFields> fields, TimeOfDay time) {
    if (!fields || !IsCalendarDay(*fields)) return std::nullopt;
    return Date::FromParts(fields->year, fields->month, fields->day, time.hour, time.minute, time.second);
}

class SystemClock final : public Clock {
public:
    // Local time of the system, read through localtime_r.
    Date Now() const override {
        const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        std::tm local{};
        localtime_r(&now, &local);
        return Date::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                               std::min(local.tm_sec, 59));  // a leap second reads as :59
    }
    double SteadySeconds() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    void Pause(double seconds) const override {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
};

// One clock for the whole process, unlike the UI service, which each thread installs for itself.
const SystemClock kSystemClock;
const Clock* g_clock = &kSystemClock;

}  // namespace

// Raises 5 for any field out of range. FromParts(1900, 1, 1, 12, 0, 0) is serial day 2 plus 0.5,
// so 2.5.
Date Date::FromParts(int year, int month, int day, int hour, int minute, int second) {
    if (!IsCalendarDay({year, month, day}) || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59) {
        Raise(kErrIllegalCall);
    }
    const long long serialDay = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kZeroDay;
    const double seconds = hour * 3600.0 + minute * 60.0 + second;
    return Date(Join(serialDay, seconds / kSecondsPerDay));
}

// Each accessor splits the serial afresh and so raises 6 for a serial outside the years.
int Date::Year() const { return CivilOf(Split(m_serial).day).year; }
int Date::Month() const { return CivilOf(Split(m_serial).day).month; }
int Date::Day() const { return CivilOf(Split(m_serial).day).day; }
int Date::Hour() const { return static_cast<int>(Split(m_serial).seconds / 3600); }
int Date::Minute() const { return static_cast<int>(Split(m_serial).seconds / 60 % 60); }
int Date::Second() const { return static_cast<int>(Split(m_serial).seconds % 60); }

Date Date::DatePart() const {
    // Keeps only the day: -1.25 becomes -1 and 2.5 becomes 2.
    return Date(static_cast<double>(Split(m_serial).day));
}

std::string Date::ToIso() const {
    const DayAndTime parts = Split(m_serial);
    const CivilDate civil = CivilOf(parts.day);  // a year of four digits
    std::string text = "0000-00-00 00:00:00";
    // Writes the digits of value right to left into a fixed field; 7 in a two-digit field gives
    // "07".
    const auto put = [&text](std::size_t at, std::size_t digits, long long value) {
        for (std::size_t i = digits; i-- > 0; value /= 10) text[at + i] = static_cast<char>('0' + value % 10);
    };
    put(0, 4, civil.year);
    put(5, 2, civil.month);
    put(8, 2, civil.day);
    put(11, 2, parts.seconds / 3600);
    put(14, 2, parts.seconds / 60 % 60);
    put(17, 2, parts.seconds % 60);
    return text;
}

std::optional<Date> Date::FromIso(std::string_view text) {
    // Length and separators are checked first, so the Take calls below always succeed and each
    // Number meets only its own field.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    DateTextReader reader(text);
    const auto year = reader.Number(4, 4);
    reader.Take('-');
    const auto month = reader.Number(2, 2);
    reader.Take('-');
    const auto day = reader.Number(2, 2);
    reader.Take(' ');
    const auto hour = reader.Number(2, 2);
    reader.Take(':');
    const auto minute = reader.Number(2, 2);
    reader.Take(':');
    const auto second = reader.Number(2, 2);
    // Calendar validity, such as rejecting 30 February, is left to DateFromFields.
    if (!year || !month || !day || !hour || !minute || !second || *hour > 23 || *minute > 59 || *second > 59) {
        return std::nullopt;
    }
    return DateFromFields(DayFields{*year, *month, *day}, {*hour, *minute, *second});
}

const Clock& GetClock() { return *g_clock; }

// The destructor puts back the clock found here, so nested ScopedClocks restore correctly when
// they end in reverse order.
ScopedClock::ScopedClock(const Clock& clock) : m_previous(g_clock) { g_clock = &clock; }
ScopedClock::~ScopedClock() { g_clock = m_previous; }

Date Now() { return GetClock().Now(); }
Date Today() { return Now().DatePart(); }

double Timer() {
    // Seconds since local midnight, a whole number from the rounded split.
    return static_cast<double>(Split(Now().Serial()).seconds);
}

Date DateAddMonths(Date date, int months) {
    const DayAndTime parts = Split(date.Serial());
    const CivilDate civil = CivilOf(parts.day);
    // Months are counted from year 0 so that adding carries into the year: 31 January 2024 plus 1
    // gives index 24289, which is February 2024.
    const long long monthIndex = static_cast<long long>(civil.year) * 12 + (civil.month - 1) + months;
    // Floor division keeps the month within 1 to 12 for a negative index.
    const long long year = monthIndex >= 0 ? monthIndex / 12 : (monthIndex - 11) / 12;
    // A result outside the years raises 5, not 6.
    if (year < kMinYear || year > kMaxYear) Raise(kErrIllegalCall);
    const int month = static_cast<int>(monthIndex - year * 12) + 1;
    // The day is clamped to the month's length: 31 January 2024 plus one month is 29 February, and
    // from 2023 it is 28 February; the time of day is kept.
    const int day = std::min(civil.day, DaysInMonth(static_cast<int>(year), month));
    const long long serialDay =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kZeroDay;
    return Date::FromSerial(Join(serialDay, static_cast<double>(parts.seconds) / kSecondsPerDay));
}

Date DateAddDays(Date date, double days) {
    // Adding on the time line keeps negative serials right: -1.25 plus one day is -0.75 + 1 =
    // 0.25, 06:00 on 30 December 1899. A start outside the years raises 6, a result outside raises
    // 5.
    return FromLinear(ToLinear(date.Serial()) + days);
}

long DateDiffHours(Date from, Date to) {
    // Counts hour boundaries crossed, not elapsed time: 10:59:59 to 11:00:00 gives 1, while
    // 10:00:00 to 10:59:59 gives 0.
    const auto hourIndex = [](Date date) {
        const DayAndTime parts = Split(date.Serial());
        const long long seconds = parts.day * kSecondsPerDay + parts.seconds;
        // Floor division for times before the zero date: -64800 seconds is exactly hour -18, and
        // -64801 falls in hour -19.
        return seconds >= 0 ? seconds / 3600 : (seconds - 3599) / 3600;
    };
    return static_cast<long>(hourIndex(to) - hourIndex(from));
}

std::string FormatGeneralDate(Date date) {
    const DayAndTime parts = Split(date.Serial());
    // Day 0 shows its time alone, even at midnight, so serial 0 gives "12:00:00 AM"; a whole day
    // shows its date alone, and 2.5 gives "1/1/1900 12:00:00 PM".
    if (parts.day == 0) return FormatTime(parts.seconds);
    if (parts.seconds == 0) return FormatDay(parts.day);
    return FormatDay(parts.day) + ' ' + FormatTime(parts.seconds);
}

std::string FormatShortDate(Date date) {
    return FormatDay(Split(date.Serial()).day);
}

std::optional<Date> ParseDate(std::string_view text) {
    DateTextReader reader(text);
    reader.SkipBlanks();
    const std::size_t start = reader.Position();
    // A time alone falls on the zero date.
    if (const auto time = ReadTime(reader); time && reader.AtEnd()) {
        return Date::FromParts(1899, 12, 30, time->hour, time->minute, time->second);
    }
    reader.Rewind(start);
    // Numeric forms are tried first; a partial numeric read is rewound before the named forms are
    // tried.
    std::optional<DayFields> day = ReadNumericDay(reader);
    if (!day) {
        reader.Rewind(start);
        day = ReadNamedDay(reader);
    }
    if (!day) return std::nullopt;
    TimeOfDay time;
    // After the day come blanks and an optional time: "3/7/2024 9:05 PM" gives 7 March 2024,
    // 21:05:00.
    if (!reader.AtEnd()) {
        const auto read = ReadTime(reader);
        if (!read || !reader.AtEnd()) return std::nullopt;
        time = *read;
    }
    return DateFromFields(day, time);
}

Date CDate(double serial) {
    // Only checked: the serial keeps its fraction unrounded.
    Split(serial);  // raises 6 outside the years
    return Date::FromSerial(serial);
}

Date CDate(std::string_view text) {
    const auto date = ParseDate(text);
    // Text that reads as no date raises kErrTypeMismatch instead of returning none.
    if (!date) Raise(kErrTypeMismatch);
    return *date;
}

}  // namespace vb
