#include "media/check/ClipCheckThread.h"

CClipCheckThread::CClipCheckThread(const QString& path, DecoderThreads threads)
    : CWorkerThread("Clip check"), m_path(path), m_threads(threads) {
    m_started = Start();
}

CClipCheckResult CClipCheckThread::GetResult() const {
    CClipCheckResult result = m_check.GetResult();
    if (!m_started)
        result.AddFinding({ClipCheckCategory::File, ClipCheckSeverity::Critical, "Couldn't start the check"});
    return result;
}

void CClipCheckThread::Run() {
    if (m_check.Open(m_path, ClipCheckLevel::Decode, m_threads))
        m_check.Analyze(&GetStopFlag());
    m_check.Close();
}
