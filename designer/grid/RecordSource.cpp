#include "designer/grid/RecordSource.h"

#include "common/foundation/Text.h"

void CRecordSource::AddColumn(RecordColumn column, int position) {
    CancelUpdate();
    if (position < 0 || position > GetColumnCount())
        position = GetColumnCount();
    m_columns.insert(m_columns.begin() + position, std::move(column));
    OnColumnAdded(position);
}

const RecordColumn* CRecordSource::GetColumnInfo(int index) const {
    return index >= 0 && index < GetColumnCount() ? &m_columns[index] : nullptr;
}

int CRecordSource::FindColumn(const QString& name) const {
    const auto found =
        std::ranges::find_if(m_columns, [&](const RecordColumn& column) { return EqualsNoCase(column.name, name); });
    return found == m_columns.end() ? -1 : int(found - m_columns.begin());
}

CVariant CRecordSource::GetDefaultValue(int column) const {
    const RecordColumn& info = m_columns[column];
    return info.defaultText.isEmpty() ? CVariant() : VariantFromText(info.type, info.defaultText).value_or(CVariant());
}

bool CRecordSource::MoveTo(int row) {
    if (row >= GetRowCount())
        return false;
    m_position = std::max(row, -1);
    return true;
}

std::optional<CVariant> CRecordSource::GetValueAt(int column) const {
    return HasCurrentRow() && GetColumnInfo(column) ? ReadCell(m_position, column) : std::nullopt;
}

std::optional<CVariant> CRecordSource::GetValue(const QString& column) const {
    std::optional<CVariant> value = GetValueByName(column);
    if (value && m_hook)
        m_hook(column, *value);
    return value;
}

bool CRecordSource::SetParam(const QString& name, const CVariant& value) {
    if (name.isEmpty() || name.size() > kMaxParamName)
        return false;
    if (const auto found = std::ranges::find(m_params, name, &std::pair<QString, CVariant>::first);
        found != m_params.end())
        found->second = value;
    else
        m_params.emplace_back(name, value);
    return true;
}

CVariant CRecordSource::GetParam(const QString& name) const {
    const auto found = std::ranges::find(m_params, name, &std::pair<QString, CVariant>::first);
    return found == m_params.end() || name.isEmpty() ? CVariant() : found->second;
}

int32_t CRecordSource::GetLong(const QString& column) const {
    const CVariant value = GetValueOrEmpty(column);
    if (IsRealType(value.GetType()))
        return int32_t(std::clamp<double>(value.GetReal(), INT32_MIN, INT32_MAX));
    return int32_t(value.GetInteger());
}

bool CRecordSource::AddNew() {
    if (m_buffer)
        return false;
    m_adding = true;
    m_buffer.emplace();
    for (int column = 0; column < GetColumnCount(); ++column)
        m_buffer->push_back(GetDefaultValue(column));
    return true;
}

bool CRecordSource::Edit() {
    if (m_buffer || !HasCurrentRow())
        return false;
    m_adding = false;
    m_buffer.emplace();
    for (int column = 0; column < GetColumnCount(); ++column)
        m_buffer->push_back(GetValueAt(column).value_or(CVariant()));
    return true;
}

bool CRecordSource::SetValue(const QString& column, const CVariant& value) {
    const int index = FindColumn(column);
    if (!m_buffer || index < 0)
        return false;
    (*m_buffer)[index] = value;
    return true;
}

bool CRecordSource::SetValueText(const QString& column, const QString& text) {
    const RecordColumn* info = GetColumnInfoByName(column);
    const auto value = info ? VariantFromText(info->type, text) : std::nullopt;
    return value && SetValue(column, *value);
}

bool CRecordSource::Update() {
    const auto values = std::exchange(m_buffer, std::nullopt);
    if (!values || (m_adding ? !AppendRow(*values) : !HasCurrentRow()))
        return false;
    if (m_adding)
        MoveLast();
    if (m_adding || StoreRow(m_position, *values))
        m_modified = true;
    return true;
}

bool CRecordSource::Delete() {
    if (!HasCurrentRow() || !RemoveRow(m_position))
        return false;
    m_modified = true;
    return true;
}

int CRecordSource::FindRow(const QString& column, int firstRow, const std::function<bool(const CVariant&)>& matches) {
    for (int row = firstRow; MoveTo(row); ++row) {
        if (const auto value = GetValue(column); value && matches(*value))
            return row;
    }
    return -1;
}

int CRecordSource::FindText(const QString& column, const QString& text) {
    return FindRow(column, 0, [&](const CVariant& value) { return value.GetText() == text; });
}

int CRecordSource::FindPrefix(const QString& column, const QString& prefix, int firstRow) {
    return FindRow(column, firstRow, [&](const CVariant& value) {
        return !prefix.isEmpty() && value.GetText().startsWith(prefix, Qt::CaseInsensitive);
    });
}

int CRecordSource::FindValue(const QString& column, const CVariant& wanted) {
    constexpr double kSecond = 1.0 / 86'400;
    return FindRow(column, 0, [&](const CVariant& value) {
        if (value.GetType() == VarType::Date && wanted.GetType() == VarType::Date)
            return std::abs(value.GetReal() - wanted.GetReal()) < kSecond;
        return CompareVariants(value, wanted) == 0;
    });
}

void CRecordSource::ClearSort() {
    for (RecordColumn& column : m_columns)
        column.sort = SortDirection::None;
}

SortDirection CRecordSource::GetSortDir(const QString& column) const {
    const RecordColumn* info = GetColumnInfoByName(column);
    return info ? info->sort : SortDirection::None;
}

QString CRecordSource::GetSortText() const {
    QStringList sorted;
    for (const RecordColumn& column : m_columns) {
        if (column.sort != SortDirection::None)
            sorted << column.name + (column.sort == SortDirection::Descending ? " DESC" : "");
    }
    return sorted.join(", ");
}
