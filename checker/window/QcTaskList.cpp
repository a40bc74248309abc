#include "checker/window/QcTaskList.h"

#include "common/foundation/Format.h"
#include "common/kit/MkMessageBox.h"
#include "media/core/MediaFileType.h"
#include "platform/window/DragDrop.h"

namespace {

// By verdict, from Error up.
constexpr RowColors kVerdictColors[] = {{0x000040, 0xC0C0C0}, {0x000080, 0xC0C0C0}, {0x0000A0, 0xC0C0C0},
                                        {0x0000E0, 0x000000}, {0x0000FF, 0x000000}, {0x00FF00, 0x000000}};

} // namespace

CQcTaskList::CQcTaskList(CQcTaskArray& tasks) : m_tasks(tasks) {
    m_options |= kHeader | kDragDrop;
}

bool CQcTaskList::OnCreate() {
    AddColumn(kPath, "Path", ColumnFormat::Left, 400);
    AddColumn(kStatus, "Status", ColumnFormat::Left, 80);
    return CxList::OnCreate();
}

void CQcTaskList::DrawCell(int row, CDC& dc, int column, const CRect& cell) {
    const CQcTask* task = m_tasks.GetAt(row);
    if (task && GetColumnId(column) == kPath) {
        DrawTextCell(dc, cell, task->path, GetRowColors(row), TextFormat::Line | TextFormat::PathEllipsis);
    } else if (task && task->result) {
        const ClipCheckVerdict verdict = task->result->GetVerdict();
        DrawTextCell(dc, cell, VerdictText(verdict), kVerdictColors[size_t(verdict)]);
    } else {
        DrawTextCell(dc, cell, {}, GetRowColors(row));
    }
}

uint32_t CQcTaskList::GetDropEffect(const CDataObject& data) {
    const bool usable = std::ranges::any_of(data.files, [](const QString& path) {
        return GetMediaFileType(path) != MediaFileType::None || FolderExists(path);
    });
    return usable ? DropEffect::Link : DropEffect::None;
}

bool CQcTaskList::DropData(int, const CDataObject& data, uint32_t) {
    // Later, so that neither a large folder nor the warning keeps the other program waiting in its drag.
    Post([this, paths = data.files] { AddFiles(paths); });
    return true;
}

void CQcTaskList::AddFiles(const QStringList& paths) {
    const QStringList clips = m_tasks.FindNewClips(paths);
    const qsizetype taken = std::clamp<qsizetype>(kMaxTasks - m_tasks.GetCount(), 0, clips.size());
    for (const QString& path : clips.first(taken))
        m_tasks.Add(path);
    ItemsChanged();
    if (taken < clips.size()) {
        MkMessageBox(this,
                     Format("Maximum number of task files reached.\nThe list accepts max of %d items.\nThis is trying "
                            "to add %d items (%d over the limit), it will only %d.",
                            kMaxTasks, clips.size(), clips.size() - taken, taken),
                     "Warning", MessageFlag::IconWarning);
    }
}
