// Whether this program holds the database's write lock. Units of writes count themselves here
// while they are open; meanwhile no window events run, so no other code of the program runs and no
// box waits on the user while other users' writes wait for the lock.
#pragma once

namespace program {

// Counts one open unit of writes for as long as it lives.
class WriteLockHeld {
public:
    WriteLockHeld();
    ~WriteLockHeld();
    WriteLockHeld(const WriteLockHeld&) = delete;
    WriteLockHeld& operator=(const WriteLockHeld&) = delete;
};

// True while a unit of writes of this program is open.
bool HoldsWriteLock();

// Lets pending window events run, unless this program holds the write lock.
void YieldToWindows();

}  // namespace program
