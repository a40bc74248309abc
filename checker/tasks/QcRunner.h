#pragma once

#include "checker/tasks/QcTask.h"
#include "media/check/ClipCheckThread.h"

enum class QcRunState { Idle, CheckingOne, CheckingAll };

// Checks tasks one at a time in the background. Its owner calls Poll now and then, and may add and remove tasks
// at any time.
class CQcRunner {
public:
    explicit CQcRunner(CQcTaskArray& tasks) : m_tasks(tasks) {}

    // These two do nothing unless the runner is idle. Only CheckOne checks a clip that has a result again.
    void StartCheckAll();
    void CheckOne(int index);
    // Takes the result of a check that has ended and starts the next. True when a task got a result.
    bool Poll();
    void Cancel();

    QcRunState GetState() const { return m_state; }
    bool IsBusy() const { return m_thread != nullptr; }
    // Of the running check, else of the last one; 0 to CClipCheck::kFullProgress.
    int GetProgress() const { return m_thread ? m_thread->GetProgress() : m_lastProgress; }

private:
    void Start(const CQcTask* task, QcRunState state);

    CQcTaskArray& m_tasks;
    QcRunState m_state = QcRunState::Idle;
    std::unique_ptr<CClipCheckThread> m_thread;
    uint64_t m_taskNumber = 0;
    int m_lastProgress = 0;
};
