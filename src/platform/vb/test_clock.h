// A clock for tests: Now is whatever the test sets, every read of SteadySeconds moves the steady
// time on by a fixed step and a Pause moves it on by the pause, so a loop that waits for 60
// seconds to pass ends at once. Threads may read it at once (an import writes in the background).
// Install it with vb::ScopedClock.
#pragma once

#include <functional>
#include <mutex>
#include <utility>

#include "platform/vb/date.h"

namespace vb {

class ManualClock final : public Clock {
public:
    explicit ManualClock(Date now = Date::FromParts(2024, 3, 7, 14, 5, 9), double stepSeconds = 1.0)
        : m_now(now), m_step(stepSeconds) {}

    void SetNow(Date now) {
        const std::lock_guard lock(m_mutex);
        m_now = now;
    }
    void SetStep(double seconds) {
        const std::lock_guard lock(m_mutex);
        m_step = seconds;
    }
    // Moves the steady time on without a read.
    void Advance(double seconds) {
        const std::lock_guard lock(m_mutex);
        m_steady += seconds;
    }
    int SteadyReads() const {
        const std::lock_guard lock(m_mutex);
        return m_reads;
    }
    int Pauses() const {
        const std::lock_guard lock(m_mutex);
        return m_pauses;
    }
    // Runs `hook` at each pause, before the steady time moves on: a test lets another process go
    // once the waiting side is seen waiting.
    void OnPause(std::function<void()> hook) {
        const std::lock_guard lock(m_mutex);
        m_onPause = std::move(hook);
    }
    // With false, pauses leave the steady time where it is: a wait for another process's lock
    // then lasts until that process lets go, however long.
    void SetPausesAdvance(bool advance) {
        const std::lock_guard lock(m_mutex);
        m_pausesAdvance = advance;
    }

    Date Now() const override {
        const std::lock_guard lock(m_mutex);
        return m_now;
    }
    // Returns the current steady time, then moves it on by the step.
    double SteadySeconds() const override {
        const std::lock_guard lock(m_mutex);
        ++m_reads;
        const double current = m_steady;
        m_steady += m_step;
        return current;
    }
    // Moves the steady time on by the pause, at once.
    void Pause(double seconds) const override {
        std::function<void()> onPause;
        {
            const std::lock_guard lock(m_mutex);
            ++m_pauses;
            onPause = m_onPause;
        }
        if (onPause) onPause();  // without the lock: the hook may read the clock
        const std::lock_guard lock(m_mutex);
        if (m_pausesAdvance) m_steady += seconds;
    }

private:
    mutable std::mutex m_mutex;
    Date m_now;
    double m_step;
    mutable double m_steady = 0;
    mutable int m_reads = 0;
    mutable int m_pauses = 0;
    std::function<void()> m_onPause;
    bool m_pausesAdvance = true;
};

}  // namespace vb
