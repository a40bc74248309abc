#include "media/core/XReferenceClock.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

RefTime CXMonotonicClock::Now() const {
    return GetMonotonicTime();
}

void CXMonotonicClock::WaitUntil(RefTime time, std::stop_token stop) {
    std::mutex mutex;
    std::condition_variable_any stopped;
    std::unique_lock lock(mutex);
    stopped.wait_for(lock, stop, RefDuration(time - Now()), [] { return false; });
}

void CXUnpacedClock::WaitUntil(RefTime time, std::stop_token) {
    RefTime now = m_now;
    while (now < time && !m_now.compare_exchange_weak(now, time)) {
    }
}
