// The shared error handling of the data services: a step that meets a row locked by another user
// (error 3186) yields to the window system and runs again, up to 200 times; what still fails is
// shown as "Error N: description". Opens of files and databases that other programs hold are
// retried for a minute, with a short pause between tries.
#pragma once

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/ui/ui_service.h"
#include "platform/vb/error.h"
#include "program/write_lock.h"

namespace program {

inline constexpr int kMaxLockRetries = 200;

// The lock retries that one call may still make: every step of the call draws on the same
// budget, which is never reset, so one call retries at most its retries (kMaxLockRetries unless
// given) in all.
class LockRetryBudget {
public:
    explicit LockRetryBudget(int retries = kMaxLockRetries) : m_retries(retries) {}

    // Counts one retry; false once the budget is spent.
    bool Take()
    {
        if (m_used >= m_retries) return false;
        ++m_used;
        return true;
    }
    int Used() const { return m_used; }

private:
    int m_retries;
    int m_used = 0;
};

// Runs `step` and returns its result. Each time it raises 3186 and `budget` allows one more retry,
// yields and runs it again from its start; any other error, and 3186 once the budget is spent,
// passes to the caller.
template <typename Step>
std::invoke_result_t<Step&> RetryWhileLocked(LockRetryBudget& budget, Step&& step)
{
    for (;;) {
        try {
            return step();
        } catch (const vb::Error& e) {
            if (e.Number() != vb::kErrRecordLocked || !budget.Take()) throw;
        }
        YieldToWindows();
    }
}

// The same with a budget of its own.
template <typename Step>
std::invoke_result_t<Step&> RetryWhileLocked(Step&& step)
{
    LockRetryBudget budget;
    return RetryWhileLocked(budget, step);
}

// Shows "Error N: description" in an OK box without a title of its own.
void ShowError(const vb::Error& error);

inline constexpr double kOpenRetryPauseSeconds = 0.1;

// Whether a failed open may pass when tried again: the file is locked (3186) or held by another
// program (70, a sharing conflict). Anything else (a missing, damaged or foreign file, a wrong
// password, a folder without rights) fails the same way every time.
bool OpenMayPassLater(const vb::Error& error);

// Runs `open` and, while it fails with an error that may pass later and no more than 60 seconds
// of steady time have passed since the first attempt, pauses kOpenRetryPauseSeconds (on the
// program's clock, without a yield) and runs it again; so one attempt follows the sixtieth second.
// Returns the error of the last attempt (at once for an error that cannot pass), or nothing once
// an attempt succeeded.
std::optional<vb::Error> RetryOpenForAMinute(const std::function<void()>& open);

}  // namespace program
