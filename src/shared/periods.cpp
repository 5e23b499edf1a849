#include "shared/periods.h"

namespace shared {

vb::Date gdtFiscalStart;
std::int16_t gnNumPeriods = 0;
std::int16_t gnCurrPeriod = 0;

std::int16_t GetPeriodNumber(vb::Date dt)
{
    const int periods = gnNumPeriods;
    const bool monthly = periods == 12;
    for (int i = 1; i <= periods; ++i) {
        const vb::Date periodEnd =
            monthly ? vb::DateAddMonths(gdtFiscalStart, i) : vb::DateAddDays(gdtFiscalStart, i);
        if (dt < periodEnd) return static_cast<std::int16_t>(i);
    }
    return gnCurrPeriod;
}

}  // namespace shared
