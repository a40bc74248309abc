#pragma once

#include "common/foundation/WorkerThread.h"

#include <condition_variable>
#include <deque>
#include <optional>

// A thread that executes the jobs it is given one at a time, in the order they were given. Any thread may give and
// ask. The most derived class calls Stop in its destructor; jobs that still wait then are destroyed unexecuted.
template <class Job>
class CJobThread : public CWorkerThread {
public:
    using CWorkerThread::CWorkerThread;

    void Add(Job job) {
        {
            const std::lock_guard lock(m_lock);
            m_waiting.push_back(std::move(job));
        }
        Wake();
    }

    // True while jobs wait or one is being executed.
    bool IsBusy() const {
        const std::lock_guard lock(m_lock);
        return m_busy || !m_waiting.empty();
    }

    // The jobs that wait, which will not be executed now.
    std::deque<Job> TakeWaiting() {
        const std::lock_guard lock(m_lock);
        return std::exchange(m_waiting, {});
    }

    // Waits for the job under way, if there is one.
    void WaitForCurrent() {
        std::unique_lock lock(m_lock);
        m_idle.wait(lock, [this] { return !m_busy; });
    }

protected:
    // On the thread. The job is destroyed before the thread counts as idle.
    virtual void Execute(Job& job) = 0;

private:
    void Run() override {
        while (WaitForWake()) {
            while (std::optional<Job> job = Take()) {
                Execute(*job);
                job.reset();
                const std::lock_guard lock(m_lock);
                m_busy = false;
                m_idle.notify_all();
            }
        }
    }

    std::optional<Job> Take() {
        const std::lock_guard lock(m_lock);
        if (m_waiting.empty() || IsStopRequested())
            return std::nullopt;
        m_busy = true;
        Job job = std::move(m_waiting.front());
        m_waiting.pop_front();
        return job;
    }

    mutable std::mutex m_lock;
    std::condition_variable m_idle;
    std::deque<Job> m_waiting;
    bool m_busy = false;
};
