#include "common/kit/FileList.h"

#include "common/foundation/Format.h"
#include "common/foundation/NumberText.h"
#include "common/foundation/Text.h"
#include "platform/system/File.h"
#include "platform/system/Path.h"

namespace {

enum ColumnId { kName = 1, kSize };

QString FormatSize(int64_t bytes) {
    return bytes < 1024 ? "1 KB" : Format("%s KB", FormatIntGrouped(bytes / 1024));
}

} // namespace

bool CMFileList::OnCreate() {
    AddColumn(kName, "Name", ColumnFormat::Left, 300);
    AddColumn(kSize, "Size", ColumnFormat::Right, 80);
    return CxList::OnCreate();
}

void CMFileList::Fill(const QString& folder, const QString& pattern) {
    m_entries.clear();
    for (const FileInfo& file : ListFolder(folder)) {
        if (!file.IsFolder() && (pattern.isEmpty() || MatchesFileFilter(file.name, pattern)))
            m_entries.push_back({file.name, file.size});
    }
    std::ranges::stable_sort(m_entries,
                             [](const auto& a, const auto& b) { return CollateNatural(a.name, b.name) < 0; });
    Narrow({});
}

void CMFileList::Narrow(const QString& text) {
    m_rows = m_entries;
    std::erase_if(m_rows,
                  [&](const CMFileListEntry& entry) { return !entry.name.contains(text, Qt::CaseInsensitive); });
    ClearSelection();
    SetTopIndex(0);
    Refresh();
}

QString CMFileList::GetFileName(int row) const {
    return row >= 0 && row < std::ssize(m_rows) ? m_rows[size_t(row)].name : QString();
}

void CMFileList::DrawCell(int row, CDC& dc, int column, const CRect& cell) {
    const CMFileListEntry& entry = m_rows[size_t(row)];
    DrawTextCell(dc, cell, GetColumnId(column) == kName ? entry.name : FormatSize(entry.size), GetRowColors(row),
                 TextFormat::Cell | GetColumns()[column].GetAlignment());
}
