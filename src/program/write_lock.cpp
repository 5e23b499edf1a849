/*
 * Counts nested units of writes per thread. The outermost unit takes a process-wide serial number,
 * and window events are held back while any unit is open.
 */
#include "program/write_lock.h"

#include <atomic>

#include "platform/ui/ui_service.h"

namespace program {

namespace {
thread_local int gUnitsOpen = 0;  // units of writes open on this thread
thread_local std::uint64_t gHeldUnit = 0;
std::atomic<std::uint64_t> gUnitsBegun{0};
}  // namespace

WriteLockHeld::WriteLockHeld()
{
    // Only the outermost unit draws a number; nested units share it.
    if (gUnitsOpen++ == 0) gHeldUnit = ++gUnitsBegun;
}
WriteLockHeld::~WriteLockHeld()
{
    if (--gUnitsOpen == 0) gHeldUnit = 0;
}

bool HoldsWriteLock() { return gUnitsOpen > 0; }
std::uint64_t HeldUnit() { return gHeldUnit; }

void YieldToWindows()
{
    if (!HoldsWriteLock()) ui::Ui().DoEvents();
}

}  // namespace program
