#include "designer/grid/GridTable.h"

bool CGridTable::SetSort(const QString& column, SortDirection direction) {
    const int index = FindColumn(column);
    if (index < 0)
        return false;
    ClearSort();
    m_columns[index].sort = direction;
    if (direction != SortDirection::None) {
        const int before = direction == SortDirection::Ascending ? -1 : 1;
        std::ranges::stable_sort(
            m_rows, [&](const Row& a, const Row& b) { return CompareVariants(a[index], b[index]) == before; });
        m_modified = true;
    }
    return true;
}

void CGridTable::ClearRows() {
    CancelUpdate();
    m_rows.clear();
}

void CGridTable::ClearColumns() {
    ClearRows();
    m_columns.clear();
}

bool CGridTable::AppendRow(const Row& values) {
    m_rows.push_back(values);
    return true;
}

bool CGridTable::RemoveRow(int row) {
    m_rows.erase(m_rows.begin() + row);
    return true;
}

void CGridTable::OnColumnAdded(int index) {
    for (Row& row : m_rows)
        row.insert(row.begin() + index, GetDefaultValue(index));
}
