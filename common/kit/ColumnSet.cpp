#include "common/kit/ColumnSet.h"

#include "common/foundation/Format.h"
#include "common/foundation/SettingsStore.h"

namespace {

constexpr int kMaxStoredWidth = 32767;
// Leaves room between two stored positions for the columns that the layout does not know yet.
constexpr int64_t kKeysPerPosition = 100;

// Applies a stored value to its column and returns the position in it. Missing numbers change nothing.
std::optional<int> ApplyStoredValue(CxColumn& column, const QString& value) {
    std::vector<int> numbers;
    for (const QString& word : value.simplified().split(' ')) {
        bool isNumber = false;
        const int number = word.toInt(&isNumber);
        if (!isNumber)
            break;
        numbers.push_back(number);
    }
    if (numbers.size() > 1)
        column.hidden = numbers[1] == 0;
    if (numbers.size() > 2 && !column.fixedWidth)
        column.width = std::clamp(numbers[2], 0, kMaxStoredWidth);
    return numbers.empty() ? std::nullopt : std::optional(numbers[0]);
}

} // namespace

int CMColumnSet::Append(const CxColumn& column) {
    m_columns.push_back(column);
    return GetCount() - 1;
}

int CMColumnSet::FindColumn(uint32_t id) const {
    const auto found = std::ranges::find(m_columns, id, &CxColumn::id);
    return found == m_columns.end() ? -1 : int(found - m_columns.begin());
}

bool CMColumnSet::MoveColumn(int from, int to) {
    if (from < 0 || from >= GetCount())
        return false;
    if (to < 0 || to > GetCount())
        to = GetCount();
    const auto first = m_columns.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to);
    else
        std::rotate(first + to, first + from, first + from + 1);
    return true;
}

bool CMColumnSet::LoadLayout(const CMColumnSet& defaults, const QString& file, const QString& section) {
    const CSettingsStore settings(file);
    std::multimap<int64_t, CxColumn> ordered;
    int64_t key = 0;
    for (CxColumn column : defaults) {
        const auto position = ApplyStoredValue(column, settings.GetStringOr(section, QString::number(column.id)));
        key = position ? *position * kKeysPerPosition : key + 1;
        ordered.emplace(key, std::move(column));
    }
    Clear();
    for (const auto& entry : ordered)
        Append(entry.second);
    return !IsEmpty();
}

void CMColumnSet::SaveLayout(const QString& file, const QString& section) const {
    CSettingsStore settings(file);
    settings.DeleteSection(section);
    int position = 0;
    for (const CxColumn& column : m_columns) {
        settings.WriteString(section, QString::number(column.id),
                             Format("%d %d %d", position++, column.hidden ? 0 : 1, column.width));
    }
}
