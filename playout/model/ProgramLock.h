#pragma once

#include <mutex>

// Guards all items of one program; recursive. A lock made with an outer one takes that first and lets it go last, so
// that whoever holds the inner lock holds both, and the two are always taken in one order, whichever the caller asks
// for first.
class ProgramLock {
public:
    ProgramLock() = default;
    explicit ProgramLock(ProgramLock& outer) : m_outer(&outer) {}
    ProgramLock(const ProgramLock&) = delete;
    ProgramLock& operator=(const ProgramLock&) = delete;

    void lock() {
        if (m_outer)
            m_outer->lock();
        m_mutex.lock();
    }
    bool try_lock() {
        if (m_outer && !m_outer->try_lock())
            return false;
        if (m_mutex.try_lock())
            return true;
        if (m_outer)
            m_outer->unlock();
        return false;
    }
    void unlock() {
        m_mutex.unlock();
        if (m_outer)
            m_outer->unlock();
    }

private:
    ProgramLock* const m_outer = nullptr;
    std::recursive_mutex m_mutex;
};
