// Accounting periods: the period of a date from the fiscal start and the number of periods.
#pragma once

#include <cstdint>

#include "platform/vb/date.h"

namespace shared {

// Period settings, read only here.
extern vb::Date gdtFiscalStart;     // first day of the fiscal year, the start of period 1
extern std::int16_t gnNumPeriods;   // periods in the year; 12 means calendar months, else days
extern std::int16_t gnCurrPeriod;   // the period of a date after the last period

// The first period whose end (the fiscal start advanced by that many months, or days) lies after
// the date; gnCurrPeriod when none does.
std::int16_t GetPeriodNumber(vb::Date dt);

}  // namespace shared
