#include "graphics/image/RwLock.h"

namespace {

template <typename Condition>
bool Wait(std::condition_variable& signal, std::unique_lock<std::mutex>& guard, CRwLock::Timeout timeout,
          Condition condition) {
    if (timeout != CRwLock::kInfinite)
        return signal.wait_for(guard, timeout, condition);
    signal.wait(guard, condition);
    return true;
}

} // namespace

bool CRwLock::ReadLock(Timeout timeout) {
    std::unique_lock guard(m_guard);
    if (!Wait(m_readersMayEnter, guard, timeout, [this] { return m_writers == 0; }))
        return false;
    ++m_readers;
    return true;
}

void CRwLock::ReadUnlock() {
    const std::lock_guard guard(m_guard);
    if (--m_readers == 0 && m_writers > 0)
        m_writerMayEnter.notify_one();
}

bool CRwLock::WriteLock(Timeout timeout) {
    std::unique_lock guard(m_guard);
    ++m_writers;
    if (Wait(m_writerMayEnter, guard, timeout, [this] { return m_readers == 0 && !m_writing; })) {
        m_writing = true;
        return true;
    }
    if (--m_writers == 0)
        m_readersMayEnter.notify_all();
    return false;
}

void CRwLock::WriteUnlock() {
    const std::lock_guard guard(m_guard);
    m_writing = false;
    if (--m_writers == 0)
        m_readersMayEnter.notify_all();
    else
        m_writerMayEnter.notify_one();
}
