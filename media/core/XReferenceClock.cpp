#include "media/core/XReferenceClock.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

using RefDuration = std::chrono::duration<RefTime, std::ratio<1, kRefTimePerSecond>>;

RefTime CXMonotonicClock::Now() const {
    return std::chrono::duration_cast<RefDuration>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void CXMonotonicClock::WaitUntil(RefTime time, std::stop_token stop) {
    std::mutex mutex;
    std::condition_variable_any stopped;
    std::unique_lock lock(mutex);
    stopped.wait_until(lock, stop, std::chrono::steady_clock::time_point(RefDuration(time)), [] { return false; });
}

void CXUnpacedClock::WaitUntil(RefTime time, std::stop_token) {
    RefTime now = m_now;
    while (now < time && !m_now.compare_exchange_weak(now, time)) {
    }
}
