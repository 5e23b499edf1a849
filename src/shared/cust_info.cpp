/*
 * Defines two counters of the shared namespace, each starting at 0.
 */
#include "shared/cust_info.h"

namespace shared {

std::int16_t gnAddressCount = 0;
std::int16_t gnContactCount = 0;

}  // namespace shared
