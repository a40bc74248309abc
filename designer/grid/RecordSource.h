#pragma once

#include "common/foundation/Variant.h"

#include <functional>
#include <vector>

enum class SortDirection { None, Ascending, Descending };

struct RecordColumn {
    QString name;
    VarType type = VarType::Text;
    bool updatable = true;
    QString defaultText; // what a new row starts with; empty for an empty value
    SortDirection sort = SortDirection::None;
};

// Rows of named, typed fields behind a cursor: what a grid shows. Fields are read from the current row, and written
// in a cycle: AddNew or Edit, the setters, then Update. A subclass keeps the rows. Column names ignore case.
class CRecordSource {
public:
    using Row = std::vector<CVariant>;

    // What a source can do beyond reading and writing rows.
    enum class Capability { Rows = 0, Sortable = 2 };
    // A function that sees every value read, with the name of its column.
    using ValueHook = std::function<void(const QString& column, CVariant& value)>;
    static constexpr int kMaxParamName = 62;

    virtual ~CRecordSource() = default;
    virtual Capability GetCapabilities() const { return Capability::Rows; }
    // Reads the rows anew from where they come from; an in-memory source holds them already.
    virtual void Requery() {}

    // Columns. A position outside the range appends.
    void AddColumn(RecordColumn column, int position = -1);
    void AddTextColumn(const QString& name) { AddColumn({name, VarType::Text}); }
    void AddDoubleColumn(const QString& name) { AddColumn({name, VarType::R8}); }
    void AddByteColumn(const QString& name) { AddColumn({name, VarType::UI1}); }
    int GetColumnCount() const { return int(m_columns.size()); }
    // Null when there is none.
    const RecordColumn* GetColumnInfo(int index) const;
    const RecordColumn* GetColumnInfoByName(const QString& name) const { return GetColumnInfo(FindColumn(name)); }

    // The cursor, which may stand before the first row (-1) and behind the last.
    virtual int GetRowCount() const = 0;
    int GetCurrentRow() const { return GetRowCount() == 0 ? -1 : m_position; }
    // False, without moving, for a row behind the last.
    bool MoveTo(int row);
    void MoveFirst() { m_position = 0; }
    void MoveNext() { m_position = std::min(m_position + 1, GetRowCount()); }
    void MovePrev() { m_position = std::max(m_position - 1, -1); }
    void MoveLast() { m_position = GetRowCount() - 1; }
    bool IsBOF() const { return GetCurrentRow() < 0; }
    bool IsEOF() const { return GetRowCount() == 0 || m_position >= GetRowCount(); }

    // Nothing without a current row or such a column; the typed forms then give 0 or an empty text.
    std::optional<CVariant> GetValueAt(int column) const;
    // Through the value hook, when one is set.
    std::optional<CVariant> GetValue(const QString& column) const;
    std::optional<CVariant> GetValueByName(const QString& column) const { return GetValueAt(FindColumn(column)); }
    void SetValueHook(ValueHook hook) { m_hook = std::move(hook); }
    int32_t GetLong(const QString& column) const;
    uint8_t GetByte(const QString& column) const { return uint8_t(GetLong(column)); }
    int16_t GetShort(const QString& column) const { return int16_t(GetLong(column)); }
    uint32_t GetDword(const QString& column) const { return uint32_t(GetValueOrEmpty(column).GetInteger()); }
    double GetDouble(const QString& column) const { return VariantToDouble(GetValueOrEmpty(column)); }
    QString GetString(const QString& column) const { return GetValueOrEmpty(column).GetText(); }
    CDateValue GetDate(const QString& column) const { return GetValueOrEmpty(column).GetDate(); }
    bool IsNull(const QString& column) const { return GetValueOrEmpty(column).IsEmptyOrNull(); }

    // These two are refused while a cycle is open.
    bool AddNew();
    bool Edit();
    // False outside a cycle and for a column that does not exist.
    bool SetValue(const QString& column, const CVariant& value);
    bool ClearValue(const QString& column) { return SetValue(column, CVariant::Null()); }
    bool SetText(const QString& column, const QString& text) { return SetValue(column, CVariant(text)); }
    bool SetByte(const QString& column, uint8_t value) {
        return SetValue(column, CVariant::FromInteger(VarType::UI1, value));
    }
    bool SetShort(const QString& column, int16_t value) {
        return SetValue(column, CVariant::FromInteger(VarType::I2, value));
    }
    bool SetLong(const QString& column, int32_t value) { return SetValue(column, CVariant(value)); }
    // 0 is stored as a null value.
    bool SetLongOrNull(const QString& column, int32_t value) {
        return value == 0 ? ClearValue(column) : SetLong(column, value);
    }
    bool SetDouble(const QString& column, double value) { return SetValue(column, CVariant(value)); }
    // A value smaller than epsilon is stored as a null value.
    bool SetDoubleOrNull(const QString& column, double value, double epsilon) {
        return std::abs(value) < epsilon ? ClearValue(column) : SetDouble(column, value);
    }
    // An invalid date is stored as a null value.
    bool SetDate(const QString& column, const CDateValue& date) {
        return date.IsValid() ? SetValue(column, CVariant(date)) : ClearValue(column);
    }
    bool SetNow(const QString& column) { return SetDate(column, CDateValue::Now()); }
    // Converts the text to the column's type.
    bool SetValueText(const QString& column, const QString& text);
    // Both close the cycle. An added row becomes the current one; false when it was not taken.
    bool Update();
    void CancelUpdate() { m_buffer.reset(); }
    // The cursor stays, so it then names the next row.
    bool Delete();
    bool IsModified() const { return m_modified; }

    // The first row that matches, which becomes current; -1 for none. FindPrefix ignores case.
    int FindText(const QString& column, const QString& text);
    int FindPrefix(const QString& column, const QString& prefix, int firstRow = 0);
    int FindValue(const QString& column, const CVariant& value);

    // Named values that a source may use to choose its rows. Names are compared exactly; an empty name or one longer
    // than kMaxParamName is refused. A missing one reads as an empty value.
    void ClearParams() { m_params.clear(); }
    bool SetParam(const QString& name, const CVariant& value);
    CVariant GetParam(const QString& name) const;

    // By one column at a time. False for a source that cannot sort. Clearing leaves the rows in their order.
    virtual bool SetSort(const QString& /*column*/, SortDirection) { return false; }
    void ClearSort();
    SortDirection GetSortDir(const QString& column) const;
    // The sorted columns, as "Name, Price DESC"; empty when none is.
    QString GetSortText() const;

protected:
    // The row and the column exist.
    virtual std::optional<CVariant> ReadCell(int row, int column) const = 0;
    // Each tells whether anything changed.
    virtual bool StoreRow(int row, const Row& values) = 0;
    virtual bool AppendRow(const Row& values) = 0;
    virtual bool RemoveRow(int row) = 0;
    virtual void OnColumnAdded(int /*index*/) {}

    // -1 when there is none.
    int FindColumn(const QString& name) const;
    CVariant GetDefaultValue(int column) const;

    std::vector<RecordColumn> m_columns;
    bool m_modified = false;

private:
    CVariant GetValueOrEmpty(const QString& column) const { return GetValue(column).value_or(CVariant()); }
    bool HasCurrentRow() const { return m_position >= 0 && m_position < GetRowCount(); }
    int FindRow(const QString& column, int firstRow, const std::function<bool(const CVariant&)>& matches);

    ValueHook m_hook;
    std::vector<std::pair<QString, CVariant>> m_params;
    int m_position = -1;
    std::optional<Row> m_buffer; // while a cycle is open
    bool m_adding = false;
};
