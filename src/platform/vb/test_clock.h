// A clock for tests: Now is whatever the test sets, and every read of SteadySeconds moves the
// steady time on by a fixed step, so a loop that waits for 60 seconds to pass ends at once.
// Install it with vb::ScopedClock.
#pragma once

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

    Date Now() const override { return m_now; }
    // Returns the current steady time, then moves it on by the step.
    double SteadySeconds() const override {
        ++m_reads;
        const double current = m_steady;
        m_steady += m_step;
        return current;
    }

private:
    Date m_now;
    double m_step;
    mutable double m_steady = 0;
    mutable int m_reads = 0;
};

}  // namespace vb
