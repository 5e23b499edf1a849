#include "program/write_lock.h"

#include "platform/ui/ui_service.h"

namespace program {

namespace {
thread_local int gUnitsOpen = 0;  // units of writes open on this thread
}  // namespace

WriteLockHeld::WriteLockHeld() { ++gUnitsOpen; }
WriteLockHeld::~WriteLockHeld() { --gUnitsOpen; }

bool HoldsWriteLock() { return gUnitsOpen > 0; }

void YieldToWindows()
{
    if (!HoldsWriteLock()) ui::Ui().DoEvents();
}

}  // namespace program
