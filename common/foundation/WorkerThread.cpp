#include "common/foundation/WorkerThread.h"

#include <system_error>

namespace {

thread_local const CWorkerThread* t_current = nullptr;

} // namespace

CWorkerThread::CWorkerThread(const QString& name) : m_name(name) {}

CWorkerThread::~CWorkerThread() {
    CWorkerThread::Stop();
}

bool CWorkerThread::Start() {
    if (t_current == this)
        return true;
    const std::lock_guard lock(m_controlMutex);
    if (m_running && !m_stopFlag)
        return true;
    if (m_thread.joinable())
        m_thread.join();

    m_stopEvent.Reset();
    if (m_stopFlag.exchange(false))
        m_wake.Reset();
    m_running = true;
    try {
        m_thread = std::thread(&CWorkerThread::ThreadMain, this);
        return true;
    } catch (const std::system_error&) {
        m_running = false;
        return false;
    }
}

void CWorkerThread::Stop() {
    if (t_current == this) {
        RequestStop();
        return;
    }
    const std::lock_guard lock(m_controlMutex);
    RequestStop();
    if (m_thread.joinable())
        m_thread.join();
}

void CWorkerThread::RequestStop() {
    m_stopFlag = true;
    m_stopEvent.Set();
    m_wake.Set();
    OnStopRequested();
}

void CWorkerThread::SetPriority(ThreadPriority priority) {
    const std::lock_guard lock(m_priorityMutex);
    m_priority = priority;
    if (m_threadId != 0)
        SetThreadPriority(m_threadId, priority);
}

bool CWorkerThread::Sleep(std::chrono::nanoseconds duration) {
    m_stopEvent.Wait(duration);
    return !m_stopFlag;
}

bool CWorkerThread::WaitForWake() {
    return WaitForWake(std::chrono::nanoseconds::max());
}

bool CWorkerThread::WaitForWake(std::chrono::nanoseconds timeout) {
    if (!m_stopFlag)
        m_wake.Wait(timeout);
    return !m_stopFlag;
}

void CWorkerThread::ThreadMain() {
    t_current = this;
    if (!m_name.isEmpty())
        SetCurrentThreadName(m_name.toUtf8().constData());
    {
        const std::lock_guard lock(m_priorityMutex);
        m_threadId = GetCurrentThreadId();
        SetThreadPriority(m_threadId, m_priority);
    }
    Run();
    {
        const std::lock_guard lock(m_priorityMutex);
        m_threadId = 0;
    }
    m_running = false;
}
