#include "checker/tasks/QcRunner.h"

void CQcRunner::StartCheckAll() {
    if (m_state == QcRunState::Idle)
        Start(m_tasks.FindUnchecked(), QcRunState::CheckingAll);
}

void CQcRunner::CheckOne(int index) {
    if (m_state == QcRunState::Idle)
        Start(m_tasks.GetAt(index), QcRunState::CheckingOne);
}

void CQcRunner::Start(const CQcTask* task, QcRunState state) {
    if (!task)
        return;
    m_taskNumber = task->number;
    m_thread = std::make_unique<CClipCheckThread>(task->path, DecoderThreads::Automatic);
    m_state = state;
}

bool CQcRunner::Poll() {
    if (!m_thread || m_thread->IsRunning())
        return false;
    CQcTask* task = m_tasks.FindByNumber(m_taskNumber);
    if (task) {
        task->result = m_thread->GetResult();
        task->info = m_thread->GetInfo();
    }
    m_lastProgress = m_thread->GetProgress();
    const bool goesOn = m_state == QcRunState::CheckingAll;
    Cancel();
    if (goesOn)
        StartCheckAll();
    return task != nullptr;
}

void CQcRunner::Cancel() {
    m_thread.reset();
    m_state = QcRunState::Idle;
}
