#include "common/foundation/Event.h"

void CEvent::Set() {
    // Notified under the lock, because the released thread may destroy the event at once.
    const std::lock_guard lock(m_mutex);
    m_set = true;
    m_changed.notify_all();
}

void CEvent::Reset() {
    const std::lock_guard lock(m_mutex);
    m_set = false;
}

void CEvent::Wait() {
    while (!Wait(std::chrono::hours(1))) {
    }
}

bool CEvent::Wait(std::chrono::nanoseconds timeout) {
    // Keeps the deadline from overflowing.
    constexpr std::chrono::nanoseconds kLongestWait = std::chrono::years(100);
    std::unique_lock lock(m_mutex);
    if (!m_changed.wait_for(lock, std::min(timeout, kLongestWait), [this] { return m_set; }))
        return false;
    m_set = m_mode == Mode::ManualReset;
    return true;
}
