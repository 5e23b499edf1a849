// A clock for tests in which another process holds a lock until this one has been seen waiting
// for it: the day is fixed, steady time moves on by a microsecond per read (a minute of retries
// is sixty million tries), and the read that the n-th retry makes releases the other process.
// No sleep decides when the lock goes.
#pragma once

#include "platform/vb/date.h"
#include "support/child_process.h"

namespace support {

class ReleaseWhenWaitedClock final : public vb::Clock {
public:
    ReleaseWhenWaitedClock(ChildProcess& holder, int readsBeforeRelease)
        : m_holder(holder), m_readsBeforeRelease(readsBeforeRelease) {}

    vb::Date Now() const override { return vb::Date::FromParts(2024, 3, 7); }
    double SteadySeconds() const override {
        if (++m_reads == m_readsBeforeRelease) m_holder.Release();
        return m_reads * 1e-6;
    }
    int SteadyReads() const { return m_reads; }

private:
    ChildProcess& m_holder;
    int m_readsBeforeRelease;
    mutable int m_reads = 0;
};

}  // namespace support
