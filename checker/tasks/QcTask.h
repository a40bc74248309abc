#pragma once

#include "media/check/ClipCheckResult.h"
#include "media/check/ClipInfo.h"

#include <QSet>

// One clip to check.
struct CQcTask {
    // Never used twice, so that a check that outlasts its task cannot grade another.
    uint64_t number = 0;
    QString path;
    // Both absent until the clip has been checked.
    std::optional<CClipCheckResult> result;
    std::optional<CClipInfo> info;
};

// The clips to check, in order. Used on one thread.
class CQcTaskArray {
public:
    int GetCount() const { return int(m_tasks.size()); }
    // Null outside the range, and for a number that is gone. Good until the array changes.
    CQcTask* GetAt(int index) { return index >= 0 && index < GetCount() ? &m_tasks[index] : nullptr; }
    CQcTask* FindByNumber(uint64_t number);
    CQcTask* FindUnchecked();
    auto begin() const { return m_tasks.begin(); }
    auto end() const { return m_tasks.end(); }

    void Add(const QString& path) { m_tasks.push_back({++m_lastNumber, path}); }
    void RemoveFinished();
    void RemoveAll() { m_tasks.clear(); }

    QSet<QString> GetPaths() const;
    // The media files among the paths, and anywhere below those that are folders, which are not listed yet.
    QStringList FindNewClips(const QStringList& paths) const;

private:
    std::vector<CQcTask> m_tasks;
    uint64_t m_lastNumber = 0;
};
