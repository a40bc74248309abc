#include "checker/watch/QcWatchJob.h"

#include "checker/watch/VerifiedCopy.h"
#include "common/foundation/SettingsStore.h"
#include "media/check/ClipCheck.h"
#include "media/core/MediaFileType.h"
#include "platform/system/Path.h"

#include <QFileInfo>

namespace {

constexpr char kSection[] = "Job00";
constexpr std::chrono::seconds kPause(5);

QString NormalizeFolder(const QString& folder) {
    return AddTrailingSlash(NormalizeSlashes(folder));
}

// The media files directly in the folder, by path.
std::map<QString, FileInfo> ScanFolder(const QString& folder) {
    std::map<QString, FileInfo> clips;
    for (const FileInfo& entry : folder.isEmpty() ? std::vector<FileInfo>() : ListFolder(folder)) {
        if (!entry.IsFolder() && GetMediaFileType(entry.name) != MediaFileType::None)
            clips[folder + entry.name] = entry;
    }
    return clips;
}

bool IsAtRest(const QString& path, const FileInfo& before) {
    return GetFileInfo(path) == before && !IsFileOpenForWriting(path);
}

} // namespace

QcWatchJobSettings QcWatchJobSettings::Read(const CSettingsStore& store) {
    const int threshold = store.GetInt(kSection, "Good.QCTsh", int(QcWatchJobSettings().goodThreshold));
    return {
        .enabled = store.GetInt(kSection, "Enabled", 0) != 0,
        .sourceFolder = store.GetStringOr(kSection, "Source.Folder"),
        .good = {store.GetInt(kSection, "Good.Move.Enable", 0) != 0, store.GetStringOr(kSection, "Good.Move.Folder")},
        .bad = {store.GetInt(kSection, "Bad.Move.Enable", 0) != 0, store.GetStringOr(kSection, "Bad.Move.Folder")},
        .goodThreshold = std::clamp(ClipCheckVerdict(threshold), ClipCheckVerdict::Error, ClipCheckVerdict::Ok),
    };
}

void QcWatchJobSettings::Write(CSettingsStore& store) const {
    store.WriteInt(kSection, "Enabled", enabled);
    store.WriteString(kSection, "Source.Folder", sourceFolder);
    store.WriteString(kSection, "Good.Move.Folder", good.folder);
    store.WriteString(kSection, "Bad.Move.Folder", bad.folder);
    store.WriteInt(kSection, "Good.Move.Enable", good.enabled);
    store.WriteInt(kSection, "Bad.Move.Enable", bad.enabled);
    store.WriteInt(kSection, "Good.QCTsh", int(goodThreshold));
}

bool QcWatchJobSettings::IsComplete() const {
    const auto lacksFolder = [](const Move& move) { return move.enabled && move.folder.isEmpty(); };
    return !enabled || !(sourceFolder.isEmpty() || lacksFolder(good) || lacksFolder(bad));
}

bool CQcWatchJob::StartJob(const QcWatchJobSettings& settings) {
    const std::scoped_lock lock(m_settingsLock);
    m_settings = settings;
    return Start();
}

void CQcWatchJob::Run() {
    do {
        std::unique_lock lock(m_settingsLock);
        const QcWatchJobSettings settings = m_settings;
        lock.unlock();
        if (settings.enabled)
            RunPass(settings);
    } while (Sleep(kPause));
}

void CQcWatchJob::RunPass(const QcWatchJobSettings& settings) {
    // Not every file system tells who is writing, but a growing file looks different from pass to pass.
    const auto before = std::exchange(m_lastSeen, ScanFolder(NormalizeFolder(settings.sourceFolder)));
    for (const auto& [path, file] : before) {
        if (IsStopRequested())
            return;
        if (m_lastSeen.contains(path) && IsAtRest(path, file))
            Sort(path, file, settings);
    }
}

void CQcWatchJob::Sort(const QString& path, const FileInfo& file, const QcWatchJobSettings& settings) {
    CClipCheck check;
    if (check.Open(path, ClipCheckLevel::Decode, DecoderThreads::One) && !check.Analyze(&GetStopFlag()))
        return;
    check.Close();
    const ClipCheckVerdict verdict = check.GetResult().GetVerdict();
    const QcWatchJobSettings::Move& move = verdict >= settings.goodThreshold ? settings.good : settings.bad;
    if (move.enabled && !move.folder.isEmpty() && IsAtRest(path, file))
        MoveClip(path, file, NormalizeFolder(move.folder), verdict);
}

void CQcWatchJob::MoveClip(const QString& path, const FileInfo& file, const QString& folder, ClipCheckVerdict verdict) {
    // Moved within the watched folder, a clip would get a new name in every pass.
    if (QFileInfo(folder).canonicalFilePath() == QFileInfo(ExtractFolder(path)).canonicalFilePath())
        return;
    QString destination = folder + file.name;
    QcCopyStatus status(&GetStopFlag());
    const CopyResult result =
        CopyVerified(destination, path, {.verify = true, .conflict = CopyConflict::Rename}, status);
    if (result == CopyResult::Aborted)
        return;
    if (result != CopyResult::Done)
        return m_log.WriteNow(Format("Cannot move %s: %s", path, status.GetReport().error));
    if (IsAtRest(path, file) && RemoveFile(path))
        return m_log.WriteNow(Format("%s: moved %s to %s", VerdictText(verdict), path, destination));
    // The clip stays for the next pass, which would otherwise add one more copy each time.
    if (FileExists(path))
        RemoveFile(destination);
    m_log.WriteNow(Format("Cannot move %s: Cannot delete it", path));
}
