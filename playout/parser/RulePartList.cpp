#include "playout/parser/RulePartList.h"

#include "common/tree/NameValueList.h"

namespace {

constexpr ColorRef kSelectedFocusBack = Rgb(10, 13, 25);
constexpr ColorRef kSelectedBack = Rgb(30, 32, 39);
constexpr ColorRef kFocusBack = Rgb(127, 127, 127);
constexpr int kNarrowestCell = 4;

} // namespace

const CMRulePartItem* CMRulePartList::GetPart(int index) const {
    return index >= 0 && index < GetPartCount() ? m_parts[size_t(index)].get() : nullptr;
}

void CMRulePartList::AddItem(const QString& name, const QString& value) {
    ClearSelection();
    m_parts.push_back(std::make_unique<CMRulePartItem>(CMRulePartItem{name, value}));
    RebuildRows();
}

void CMRulePartList::SetItem(int index, const QString& name, const QString& value) {
    if (index < 0 || index >= GetPartCount())
        return;
    *m_parts[size_t(index)] = {name, value};
    ItemsChanged();
}

void CMRulePartList::DeleteItem(int index) {
    if (index < 0 || index >= GetPartCount())
        return;
    m_parts.erase(m_parts.begin() + index);
    RebuildRows();
}

void CMRulePartList::SetValues(const CNameValueList& values) {
    if (values.GetCount() != GetPartCount())
        return;
    for (int index = 0; index < values.GetCount(); ++index)
        m_parts[size_t(index)]->value = values.GetValue(index);
    ItemsChanged();
}

bool CMRulePartList::RebuildRows() {
    ClearSelection();
    ItemsChanged();
    return true;
}

void CMRulePartList::DeleteAllItems() {
    m_parts.clear();
    m_focusRow = -1;
    RebuildRows();
}

void CMRulePartList::OnClick(int row, int column, uint32_t keys, CPoint point) {
    CxList::OnClick(row, column, keys, point);
    // A Ctrl+click that takes the row's selection away leaves the focus on it.
    m_focusRow = row;
    RedrawItem(row);
}

void CMRulePartList::OnSelectionChanged() {
    const int previous = std::exchange(m_focusRow, GetFocusIndex() >= 0 ? GetFocusIndex() : m_focusRow);
    RedrawItem(previous);
    CxList::OnSelectionChanged();
}

void CMRulePartList::DrawCell(int row, CDC& dc, int column, const CRect& cell) {
    const RowColors plain = GetStateColors(false, false);
    ColorRef back = plain.back;
    if (IsSelected(row))
        back = row == GetFocusIndex() ? kSelectedFocusBack : kSelectedBack;
    else if (row == m_focusRow)
        back = kFocusBack;
    dc.FillSolidRect(cell, back);
    const CMRulePartItem* const part = GetPart(row);
    const QString& text = GetColumnId(column) == kTag ? part->name : part->value;
    if (text.isEmpty() || cell.Width() <= kNarrowestCell)
        return;
    dc.SetFont(CFont::Normal());
    dc.SetBkColor(kNoColor);
    dc.SetTextColor(plain.text);
    dc.DrawText(text, cell.Deflated(2, 0, 2, 0), TextFormat::Cell);
}
