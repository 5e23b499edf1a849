// A clock for tests: Now is whatever the test sets, every read of SteadySeconds moves the steady
// time on by a fixed step and a Pause moves it on by the pause, so a loop that waits for 60
// seconds to pass ends at once.
// Install it with vb::ScopedClock.
#pragma once

#include <functional>
#include <utility>

#include "platform/vb/date.h"

namespace vb {

class ManualClock final : public Clock {
public:
    explicit ManualClock(Date now = Date::FromParts(2024, 3, 7, 14, 5, 9), double stepSeconds = 1.0)
        : m_now(now), m_step(stepSeconds) {}

    void SetNow(Date now) { m_now = now; }
    void SetStep(double seconds) { m_step = seconds; }
    // Moves the steady time on without a read.
    void Advance(double seconds) { m_steady += seconds; }
    int SteadyReads() const { return m_reads; }
    int Pauses() const { return m_pauses; }
    // Runs `hook` at each pause, before the steady time moves on: a test lets another process go
    // once the waiting side is seen waiting.
    void OnPause(std::function<void()> hook) { m_onPause = std::move(hook); }
    // With false, pauses leave the steady time where it is: a wait for another process's lock
    // then lasts until that process lets go, however long.
    void SetPausesAdvance(bool advance) { m_pausesAdvance = advance; }

    Date Now() const override { return m_now; }
    // Returns the current steady time, then moves it on by the step.
    double SteadySeconds() const override {
        ++m_reads;
        const double current = m_steady;
        m_steady += m_step;
        return current;
    }
    // Moves the steady time on by the pause, at once.
    void Pause(double seconds) const override {
        ++m_pauses;
        if (m_onPause) m_onPause();
        if (m_pausesAdvance) m_steady += seconds;
    }

private:
    Date m_now;
    double m_step;
    mutable double m_steady = 0;
    mutable int m_reads = 0;
    mutable int m_pauses = 0;
    std::function<void()> m_onPause;
    bool m_pausesAdvance = true;
};

}  // namespace vb
