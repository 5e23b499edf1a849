// The accounting period of a date, from the fiscal start and the number of periods.
#include <gtest/gtest.h>

#include "platform/vb/date.h"
#include "program/state.h"
#include "shared/periods.h"

namespace {

using vb::Date;

// `periods` goes to gnNumPeriods and `fiscalStart` to gdtFiscalStart before the lookup of `date`.
struct PeriodCase {
    const char* what;
    Date fiscalStart;
    std::int16_t periods;
    Date date;
    std::int16_t expected;  // gnCurrPeriod is 5 throughout
};
void PrintTo(const PeriodCase& c, std::ostream* os) { *os << c.what; }

class PeriodNumber : public ::testing::TestWithParam<PeriodCase> {
protected:
    // Resetting afterwards returns the fiscal settings to their unset state, which
    // PeriodNumberUnset relies on.
    ~PeriodNumber() override { program::ResetProgramState(); }
};

TEST_P(PeriodNumber, is_the_first_period_ending_after_the_date)
{
    program::gdtFiscalStart = GetParam().fiscalStart;
    program::gnNumPeriods = GetParam().periods;
    program::gnCurrPeriod = 5;
    EXPECT_EQ(shared::GetPeriodNumber(GetParam().date), GetParam().expected) << GetParam().what;
}

const Date kJan1 = Date::FromParts(2024, 1, 1);
const Date kJan31 = Date::FromParts(2024, 1, 31);

// With 12 periods from 1 January, a moment late on 31 January is still period 1 and 1 February is
// period 2. A date after the year, or any date when there are no periods, gives gnCurrPeriod (5),
// while a date before the start gives 1. With a start on the 31st, 28 February is in period 1, 29
// February already in period 2, and 30 March still in period 2. With 13 periods, 2 January at
// 08:00 gives 2, and 14 January, past all 13 days, gives 5.
INSTANTIATE_TEST_SUITE_P(
    Periods, PeriodNumber,
    ::testing::Values(
        PeriodCase{"mid first month", kJan1, 12, Date::FromParts(2024, 1, 15), 1},
        PeriodCase{"last day of the first month", kJan1, 12, Date::FromParts(2024, 1, 31, 23, 59, 59), 1},
        PeriodCase{"first day of the second month", kJan1, 12, Date::FromParts(2024, 2, 1), 2},
        PeriodCase{"last day of the year", kJan1, 12, Date::FromParts(2024, 12, 31), 12},
        PeriodCase{"after the year: the current period", kJan1, 12, Date::FromParts(2025, 1, 1), 5},
        PeriodCase{"before the fiscal start", kJan1, 12, Date::FromParts(2023, 12, 15), 1},
        PeriodCase{"start on the 31st: February ends on the 29th", kJan31, 12, Date::FromParts(2024, 2, 28), 1},
        PeriodCase{"start on the 31st: the 29th of February", kJan31, 12, Date::FromParts(2024, 2, 29), 2},
        PeriodCase{"start on the 31st: March ends on the 31st", kJan31, 12, Date::FromParts(2024, 3, 30), 2},
        PeriodCase{"13 periods of a day: the start day", kJan1, 13, kJan1, 1},
        PeriodCase{"13 periods of a day: a time on the day after", kJan1, 13, Date::FromParts(2024, 1, 2, 8), 2},
        PeriodCase{"13 periods of a day: the 13th day after", kJan1, 13, Date::FromParts(2024, 1, 14), 5},
        PeriodCase{"no periods: the current period", kJan1, 0, kJan1, 5}));

// No fiscal settings are set here, so every date comes out as 0.
TEST(PeriodNumberUnset, gives_zero_for_every_date)
{
    EXPECT_EQ(shared::GetPeriodNumber(Date::FromParts(2024, 6, 1)), 0);
}

}  // namespace
