#include "checker/tasks/QcTask.h"

#include "media/core/MediaFileType.h"
#include "platform/system/Path.h"

#include <QFileInfo>

namespace {

// Links to folders are not followed: they may lead in a circle.
void ExpandFolder(QStringList& paths, const QString& folder) {
    for (const FileInfo& entry : ListFolder(folder)) {
        const QString path = JoinPath(folder, entry.name);
        if (!entry.IsFolder())
            paths.append(path);
        else if (!QFileInfo(path).isSymLink())
            ExpandFolder(paths, path);
    }
}

} // namespace

CQcTask* CQcTaskArray::FindByNumber(uint64_t number) {
    return GetAt(int(std::ranges::find(m_tasks, number, &CQcTask::number) - m_tasks.begin()));
}

CQcTask* CQcTaskArray::FindUnchecked() {
    return GetAt(
        int(std::ranges::find_if(m_tasks, [](const CQcTask& task) { return !task.result; }) - m_tasks.begin()));
}

void CQcTaskArray::RemoveFinished() {
    std::erase_if(m_tasks, [](const CQcTask& task) { return task.result.has_value(); });
}

QSet<QString> CQcTaskArray::GetPaths() const {
    QSet<QString> paths;
    for (const CQcTask& task : m_tasks)
        paths.insert(task.path);
    return paths;
}

QStringList CQcTaskArray::FindNewClips(const QStringList& paths) const {
    QStringList clips;
    for (const QString& path : paths) {
        if (FolderExists(path))
            ExpandFolder(clips, path);
        else
            clips.append(path);
    }
    const QSet<QString> listed = GetPaths();
    clips.removeIf(
        [&](const QString& path) { return GetMediaFileType(path) == MediaFileType::None || listed.contains(path); });
    return clips;
}
