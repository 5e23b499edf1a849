/*
 * Finds a date's accounting period by stepping period ends forward from the fiscal start;
 * unmatched dates fall back to the current period.
 */
#include "shared/periods.h"

#include "program/state.h"

namespace shared {

std::int16_t GetPeriodNumber(vb::Date dt)
{
    const int periods = program::gnNumPeriods;
    const bool monthly = periods == 12;
    for (int i = 1; i <= periods; ++i) {
        const vb::Date periodEnd =
            monthly ? vb::DateAddMonths(program::gdtFiscalStart, i) : vb::DateAddDays(program::gdtFiscalStart, i);
        // A date before the fiscal start also gets period 1.
        if (dt < periodEnd) return static_cast<std::int16_t>(i);
    }
    return program::gnCurrPeriod;
}

}  // namespace shared
