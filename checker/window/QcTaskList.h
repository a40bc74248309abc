#pragma once

#include "checker/tasks/QcTask.h"
#include "common/kit/XList.h"

// Shows each task's path and verdict, and takes the files and folders that are dropped on it.
class CQcTaskList : public CxList {
public:
    static constexpr int kMaxTasks = 50'000;

    explicit CQcTaskList(CQcTaskArray& tasks);
    ~CQcTaskList() override { DestroyWindow(); }

    // Appends the clips among and below the paths that are not listed yet, as far as the limit allows.
    void AddFiles(const QStringList& paths);

    int GetItemCount() override { return m_tasks.GetCount(); }
    int GetItemHeight(int) override { return 18; }
    int InsertPosAt(CPoint) override { return GetItemCount(); }

private:
    enum ColumnId { kPath = 1, kStatus };

    bool OnCreate() override;
    void DrawCell(int row, CDC& dc, int column, const CRect& cell) override;
    uint32_t GetDropEffect(const CDataObject& data) override;
    bool DropData(int position, const CDataObject& data, uint32_t effect) override;

    CQcTaskArray& m_tasks;
};
