#pragma once

#include "common/foundation/Event.h"
#include "platform/system/Priority.h"

#include <QString>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

// The base of every thread. A thread is never ended by force: Run must return soon after a stop is requested, so
// it waits only through Sleep and WaitForWake, or on something that OnStopRequested releases.
//
// The most derived class calls Stop in its destructor, before the members that Run uses are gone.
class CWorkerThread {
public:
    explicit CWorkerThread(const QString& name = {});
    virtual ~CWorkerThread();

    // Clears the stop flag and runs Run on a new thread. True when the thread runs, also when it already did.
    virtual bool Start();
    // Requests the stop and waits for Run to return. Called from Run itself, it only requests.
    virtual void Stop();
    // Sets the stop flag and wakes the thread, without waiting for it.
    void RequestStop();
    // Ends the thread's current or next WaitForWake.
    void Wake() { m_wake.Set(); }

    bool IsRunning() const { return m_running; }
    bool IsStopRequested() const { return m_stopFlag; }
    // For long operations that poll.
    const std::atomic<bool>& GetStopFlag() const { return m_stopFlag; }

    // Idle until set, before or after Start: a thread with deadlines must say so.
    void SetPriority(ThreadPriority priority);

protected:
    virtual void Run() = 0;
    // Called on the stopping thread, once the flag is set, to release whatever else Run may be waiting on.
    virtual void OnStopRequested() {}

    // All three end early, and return false, when a stop is requested: `while (Sleep(200ms)) ...`.
    bool Sleep(std::chrono::nanoseconds duration);
    bool WaitForWake();
    bool WaitForWake(std::chrono::nanoseconds timeout);

private:
    void ThreadMain();

    const QString m_name;
    std::atomic<bool> m_stopFlag = false;
    std::atomic<bool> m_running = false;
    CEvent m_stopEvent{CEvent::Mode::ManualReset};
    CEvent m_wake;

    std::mutex m_controlMutex; // orders Start and Stop
    std::thread m_thread;

    mutable std::mutex m_priorityMutex;
    ThreadPriority m_priority = ThreadPriority::Idle;
    int m_threadId = 0; // while the thread runs
};
