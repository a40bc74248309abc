#pragma once

#include "checker/watch/QcLog.h"
#include "common/foundation/WorkerThread.h"
#include "media/check/ClipCheckResult.h"
#include "platform/system/File.h"

#include <map>

class CSettingsStore;

struct QcWatchJobSettings {
    struct Move {
        bool enabled = false;
        QString folder;
    };

    bool enabled = false;
    QString sourceFolder;
    Move good;
    Move bad;
    // A clip is good from this verdict up.
    ClipCheckVerdict goodThreshold = ClipCheckVerdict::Playable;

    static QcWatchJobSettings Read(const CSettingsStore& store);
    void Write(CSettingsStore& store) const;
    // Whether a job that is switched on has every folder it needs.
    bool IsComplete() const;
};

// Looks into a folder every five seconds, checks the clips that have finished arriving and moves them to the folders
// for good and bad ones. A clip is deleted only when its copy has been verified.
class CQcWatchJob final : public CWorkerThread {
public:
    explicit CQcWatchJob(CQcLog& log) : CWorkerThread("Watch job"), m_log(log) {}
    ~CQcWatchJob() override { Stop(); }

    // A job that runs already takes the settings for its next pass.
    bool StartJob(const QcWatchJobSettings& settings);
    // One look into the folder, on the calling thread. A clip is taken when the pass before saw it just the same.
    void RunPass(const QcWatchJobSettings& settings);

private:
    void Run() override;
    void Sort(const QString& path, const FileInfo& file, const QcWatchJobSettings& settings);
    void MoveClip(const QString& path, const FileInfo& file, const QString& folder, ClipCheckVerdict verdict);

    CQcLog& m_log;
    std::mutex m_settingsLock;
    QcWatchJobSettings m_settings;
    std::map<QString, FileInfo> m_lastSeen; // by path
};
