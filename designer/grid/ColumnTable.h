#pragma once

#include "designer/grid/RecordSource.h"

// Keeps the data that a CColumnTable presents, and answers for it by row and column name.
class IColumnTableOwner {
public:
    virtual ~IColumnTableOwner() = default;

    virtual int GetTableRowCount() const = 0;
    // Nothing for a cell that cannot be read.
    virtual std::optional<CVariant> GetTableCell(int row, const QString& column) const = 0;
    // An edit of one cell comes as one call for each column, the others with the values that they had.
    virtual void SetTableCell(int /*row*/, const QString& /*column*/, const CVariant& /*value*/) {}
    // True when the owner has appended, or deleted, a row.
    virtual bool AddTableRow() { return false; }
    virtual bool DeleteTableRow(int /*row*/) { return false; }
};

// A row source that holds no rows, but asks its owner.
class CColumnTable final : public CRecordSource {
public:
    explicit CColumnTable(IColumnTableOwner& owner) : m_owner(owner) {}

    int GetRowCount() const override { return m_owner.GetTableRowCount(); }

private:
    std::optional<CVariant> ReadCell(int row, int column) const override {
        return m_owner.GetTableCell(row, m_columns[column].name);
    }
    bool StoreRow(int row, const Row& values) override {
        for (size_t column = 0; column < values.size(); ++column)
            m_owner.SetTableCell(row, m_columns[column].name, values[column]);
        return true;
    }
    bool AppendRow(const Row& values) override { return m_owner.AddTableRow() && StoreRow(GetRowCount() - 1, values); }
    bool RemoveRow(int row) override { return m_owner.DeleteTableRow(row); }

    IColumnTableOwner& m_owner;
};
