// Whether this thread holds the database's write lock. Units of writes count themselves here
// while they are open; meanwhile the thread runs no window events, so no other code of the program
// runs and no box waits on the user while other users' writes wait for the lock. (An import that
// writes its records on a thread of its own lets the window take only its Cancel meanwhile, and
// waits for the write to end before any box.)
#pragma once

#include <cstdint>

namespace program {

// Counts one open unit of writes for as long as it lives.
class WriteLockHeld {
public:
    WriteLockHeld();
    ~WriteLockHeld();
    WriteLockHeld(const WriteLockHeld&) = delete;
    WriteLockHeld& operator=(const WriteLockHeld&) = delete;
};

// True while a unit of writes of this thread is open.
bool HoldsWriteLock();
// The outermost unit of writes this thread holds open, as a number no other unit of the process
// had; 0 when it holds none. What was read under it, no other user can change until it ends.
std::uint64_t HeldUnit();

// Lets pending window events run, unless this program holds the write lock.
void YieldToWindows();

}  // namespace program
