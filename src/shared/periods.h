// Accounting periods: the period of a date from the fiscal start and the number of periods
// (program state: gdtFiscalStart, gnNumPeriods, gnCurrPeriod).
#pragma once

#include <cstdint>

#include "platform/vb/date.h"

namespace shared {

// The first period whose end (the fiscal start advanced by that many months, or days) lies after
// the date; gnCurrPeriod when none does.
std::int16_t GetPeriodNumber(vb::Date dt);

}  // namespace shared
