#pragma once

#include "media/core/MediaTypes.h"

#include <atomic>
#include <stop_token>

// The time that a graph runs by. Any thread.
class CXReferenceClock {
public:
    virtual ~CXReferenceClock() = default;

    virtual RefTime Now() const = 0;
    // Returns at that time, or earlier when asked to stop.
    virtual void WaitUntil(RefTime time, std::stop_token stop) = 0;
    // False when time waits for the work: then nothing is ever late, so no frame is repeated or lost.
    virtual bool IsPaced() const = 0;
};

class CXMonotonicClock : public CXReferenceClock {
public:
    RefTime Now() const override;
    void WaitUntil(RefTime time, std::stop_token stop) override;
    bool IsPaced() const override { return true; }
};

// Jumps to whatever time is waited for, so that a graph runs as fast as it can.
class CXUnpacedClock : public CXReferenceClock {
public:
    RefTime Now() const override { return m_now; }
    void WaitUntil(RefTime time, std::stop_token stop) override;
    bool IsPaced() const override { return false; }

private:
    std::atomic<RefTime> m_now = 0;
};
