#pragma once

#include "designer/grid/RecordSource.h"

// A row source that holds its rows in memory, and can sort them.
class CGridTable final : public CRecordSource {
public:
    int GetRowCount() const override { return int(m_rows.size()); }
    // Rows that compare equal keep their order.
    Capability GetCapabilities() const override { return Capability::Sortable; }
    bool SetSort(const QString& column, SortDirection direction) override;
    void ClearRows();
    void ClearColumns();

private:
    std::optional<CVariant> ReadCell(int row, int column) const override { return m_rows[row][column]; }
    bool StoreRow(int row, const Row& values) override { return std::exchange(m_rows[row], values) != values; }
    bool AppendRow(const Row& values) override;
    bool RemoveRow(int row) override;
    void OnColumnAdded(int index) override;

    std::vector<Row> m_rows;
};
