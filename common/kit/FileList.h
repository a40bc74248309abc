#pragma once

#include "common/kit/XList.h"

struct CMFileListEntry {
    QString name;
    int64_t size = 0;
};

// The file pane of the file dialogs: the names and sizes of one folder's files, numbers in names sorted by value.
// Changing the rows clears the selection, without telling the parent.
class CMFileList : public CxList {
public:
    CMFileList() { m_options = kHeader; }

    // Reads the files that fit the pattern ("*.avi;*.mpg"; empty: all). An empty folder name leaves the list empty.
    void Fill(const QString& folder, const QString& pattern);
    // Shows only the files whose names contain the text, in any case.
    void Narrow(const QString& text);
    // Empty when there is no such row.
    QString GetFileName(int row) const;

    int GetItemCount() override { return int(m_rows.size()); }
    int GetItemHeight(int) override { return 18; }

protected:
    bool OnCreate() override;
    void DrawCell(int row, CDC& dc, int column, const CRect& cell) override;

private:
    std::vector<CMFileListEntry> m_entries;
    std::vector<CMFileListEntry> m_rows;
};
