#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

// Many readers or one writer. Writers are preferred: once one holds or waits for the lock, new readers wait.
// Not reentrant: a holder that asks again can wait behind a writer for ever.
class CRwLock {
public:
    using Timeout = std::chrono::milliseconds;
    static constexpr Timeout kInfinite = Timeout::max();

    // False when the time ran out; a time-out of 0 tries once.
    bool ReadLock(Timeout timeout = kInfinite);
    void ReadUnlock();
    bool WriteLock(Timeout timeout = kInfinite);
    void WriteUnlock();

private:
    std::mutex m_guard;
    std::condition_variable m_readersMayEnter;
    std::condition_variable m_writerMayEnter;
    int m_readers = 0;
    int m_writers = 0; // holding or waiting
    bool m_writing = false;
};

// Holds shared access for its lifetime.
class CReadGuard {
public:
    explicit CReadGuard(CRwLock& lock) : m_lock(lock) { m_lock.ReadLock(); }
    ~CReadGuard() { m_lock.ReadUnlock(); }
    CReadGuard(const CReadGuard&) = delete;
    CReadGuard& operator=(const CReadGuard&) = delete;

private:
    CRwLock& m_lock;
};

// Holds exclusive access for its lifetime.
class CWriteGuard {
public:
    explicit CWriteGuard(CRwLock& lock) : m_lock(lock) { m_lock.WriteLock(); }
    ~CWriteGuard() { m_lock.WriteUnlock(); }
    CWriteGuard(const CWriteGuard&) = delete;
    CWriteGuard& operator=(const CWriteGuard&) = delete;

private:
    CRwLock& m_lock;
};
