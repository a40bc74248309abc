#pragma once

#include "common/foundation/WorkerThread.h"
#include "media/check/ClipCheck.h"

// Checks one clip in full in the background, from its construction on. Destroying it cancels the check.
class CClipCheckThread final : public CWorkerThread {
public:
    CClipCheckThread(const QString& path, DecoderThreads threads);
    ~CClipCheckThread() override { Stop(); }

    // 0 to CClipCheck::kFullProgress.
    int GetProgress() const { return m_check.GetProgress(); }
    // These two only once IsRunning is false.
    const CClipInfo& GetInfo() const { return m_check.GetInfo(); }
    CClipCheckResult GetResult() const;

private:
    void Run() override;

    const QString m_path;
    const DecoderThreads m_threads;
    CClipCheck m_check;
    bool m_started = false;
};
