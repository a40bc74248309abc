// CxList's mouse and keys, editing requests and drags.

#include "common/kit/InPlaceEdit.h"
#include "common/kit/XList.h"

namespace {

constexpr int kRowsPerPageKey = 5;

// The row that a cursor key leads to; nothing for another key, or when there is nowhere to go.
std::optional<int> GetKeyTarget(int key, int focus, int count) {
    const bool forwards = key == Key::Down || key == Key::PageDown;
    if (forwards && count > 0 && (focus < 0 || focus >= count))
        return 0;
    const std::pair<int, int> steps[] = {{Key::Up, -1},  {Key::PageUp, -kRowsPerPageKey},  {Key::Home, -focus},
                                         {Key::Down, 1}, {Key::PageDown, kRowsPerPageKey}, {Key::End, count}};
    const auto* const step = std::ranges::find(steps, key, &std::pair<int, int>::first);
    if (step == std::end(steps) || count <= 0 || (focus < 0 && key != Key::End))
        return std::nullopt;
    const int target = std::clamp(focus + step->second, 0, count - 1);
    return target == focus ? std::nullopt : std::optional(target);
}

int TakeFirst(CIndexArray& rows) {
    const int first = rows.front();
    rows.erase(rows.begin());
    return first;
}

} // namespace

// Mouse ---------------------------------------------------------------------------------------------------------------

void CxList::NotifyMouse(int code, int index, int row, uint32_t keys, CPoint point) {
    CxListNotifyInfo record;
    FillMouseInfo(record, keys, point);
    record.index = index;
    record.row = row;
    record.value = int(keys);
    Notify(record, code);
}

void CxList::PressRows(uint32_t keys, CPoint point) {
    const int row = m_leftPressRow = HitTest(point.x, point.y);
    if (row < 0)
        return;
    // A press on a selected row keeps the selection, so that all of it can be dragged.
    if (keys & MouseKey::Shift)
        ClickSelect(row, SelectMode::Range);
    else if (!(keys & MouseKey::Ctrl) && !IsSelected(row))
        SelectOnly(row);
}

void CxList::OnLButtonUp(uint32_t keys, CPoint point) {
    const int row = std::exchange(m_leftPressRow, -1);
    EndPress();
    if (row < 0 || row != HitTest(point.x, point.y))
        return;
    if (keys & MouseKey::Ctrl)
        ClickSelect(row, SelectMode::Toggle);
    else if (!(keys & MouseKey::Shift) && GetSelectedCount() > 1)
        SelectOnly(row);
    OnClick(row, ColumnFromX(point.x), keys, point);
}

void CxList::OnClick(int row, int, uint32_t keys, CPoint point) {
    NotifyMouse(CxListNotifyCode::Click, row, row, keys, point);
}

void CxList::OnLButtonDblClk(uint32_t keys, CPoint point) {
    const CWndHandle alive = this;
    EndPress();
    SetFocus();
    const int row = HitTest(point.x, point.y);
    NotifyMouse(CxListNotifyCode::DoubleClick, row, row, keys, point);
    if (alive)
        BeginEdit(kEditByDoubleClick, point.x, point.y);
}

void CxList::OnRButtonDown(uint32_t keys, CPoint point) {
    CColumnView::OnRButtonDown(keys, point);
    m_rightPressRow = HitTest(point.x, point.y);
    if (point.y >= GetHeaderHeight())
        NotifyMouse(CxListNotifyCode::RightButtonDown, m_rightPressRow, m_rightPressRow, keys, point);
}

void CxList::OnRButtonUp(uint32_t keys, CPoint point) {
    const int pressRow = std::exchange(m_rightPressRow, -1);
    if (!EndRightPress() || !GetRightClickRect().Contains(point))
        return;
    if (point.y >= GetHeaderHeight())
        NotifyMouse(CxListNotifyCode::RightButtonUp, HitTest(point.x, point.y), pressRow, keys, point);
    else if (ColumnFromX(point.x) == m_pressColumn)
        NotifyMouse(CxListNotifyCode::HeaderRightClick, pressRow, pressRow, keys, point);
}

bool CxList::OnMouseWheel(uint32_t, int delta, CPoint) {
    if (m_lastTopRow <= 0 || (!m_scrollBar.IsWindow() && !HasOption(kNoScrollBar)))
        return false;
    // By the sign, because a touch pad sends small deltas in both directions.
    SetTopIndex(std::clamp(m_topRow + (delta > 0 ? -1 : 1), 0, m_lastTopRow));
    return true;
}

void CxList::TrackMouse(uint32_t keys, CPoint point) {
    if (!(keys & MouseKey::Left))
        m_leftPressRow = -1;
    const bool dragging = IsDragGesture(keys, point);
    if (dragging && HasOption(kDragColumns) && ColumnAtPos(*m_pressPoint) >= 0)
        DragColumn();
    else if (dragging && HasOption(kDragDrop) && m_leftPressRow >= 0)
        DragRows();
    else
        UpdateHotRow(point);
}

void CxList::UpdateHotRow(CPoint point) {
    int row = std::max(HitTest(point.x, point.y), -1);
    if (row >= 0 && !GetColumns().IsEmpty() && point.x >= GetColumnsWidth())
        row = row == m_hotRow ? -1 : m_hotRow;
    if (row == m_hotRow)
        return;
    RedrawItem(std::exchange(m_hotRow, row));
    RedrawItem(row);
}

void CxList::OnHoverEnded() {
    if (m_dragState == DragState::Idle)
        RedrawItem(std::exchange(m_hotRow, -1));
}

// Keys ----------------------------------------------------------------------------------------------------------------

void CxList::OnKeyDown(int key, bool) {
    if (key == Key::Insert) {
        RequestInsert();
    } else if (key == Key::Delete) {
        DeleteSelection(IsShiftDown());
    } else if (const std::optional<int> target = GetKeyTarget(key, GetFocusIndex(), GetItemCount())) {
        if (IsShiftDown())
            ClickSelect(*target, SelectMode::Range);
        else
            SelectOnly(*target);
    }
}

bool CxList::PreTranslateMessage(const InputMessage& message) {
    // An in-place editor keeps these keys for its own text.
    const bool isMine = message.target == GetHandle();
    if (!isMine || message.kind != InputKind::KeyDown || message.repeat || message.modifiers != Modifier::Ctrl)
        return false;
    switch (message.key) {
    case 'A':
        SelectAll();
        return true;
    case 'C':
        Copy();
        return true;
    case 'V':
        Paste();
        return true;
    case 'X':
        Cut();
        return true;
    default:
        return false;
    }
}

// Editing requests ----------------------------------------------------------------------------------------------------

void CxList::Cut() {
    if (Copy())
        DeleteSelection(true);
}

bool CxList::RequestInsert() {
    const int focus = GetFocusIndex();
    if (!NotifyRow(CxListNotifyCode::Insert, focus))
        return false;
    Refresh();
    SelectOnly(focus);
    return true;
}

bool CxList::RequestDelete(bool flag) {
    return NotifyRow(CxListNotifyCode::ConfirmDelete, GetFocusIndex(), flag) != 0;
}

bool CxList::RequestDeleteSelected(int row) {
    return RequestChange(CxListNotifyCode::DeleteRow, row, 0);
}

bool CxList::RequestMove(int from, int to) {
    return RequestChange(CxListNotifyCode::MoveRow, from, to);
}

bool CxList::RequestCopy(int from, int to) {
    return RequestChange(CxListNotifyCode::CopyRow, from, to);
}

bool CxList::RequestChange(int code, int row, int value) {
    if (!NotifyRow(code, row, value))
        return false;
    Refresh();
    return true;
}

bool CxList::DeleteSelection(bool flag) {
    if (!HasValidSelection() || !RequestDelete(flag))
        return false;
    DeleteSelectedRows();
    return true;
}

void CxList::DeleteSelectedRows() {
    // A copy, because the owner may touch the selection while it answers.
    CIndexArray rows = m_selection;
    int focus = GetFocusIndex();
    while (!rows.empty()) {
        const int row = TakeFirst(rows);
        if (RequestDeleteSelected(row)) {
            rows.RenumberAfterRemove(row);
            focus -= row < focus;
        }
    }
    Refresh();
    SelectOnly(std::min(focus, GetItemCount() - 1));
}

bool CxList::MoveRows(CIndexArray& rows, int to) {
    SetNoRedraw();
    for (size_t left = rows.size(); left > 0; --left) {
        int row = TakeFirst(rows);
        if (RequestMove(row, to)) {
            to -= row < to;
            rows.RenumberAfterRemove(row);
            rows.RenumberAfterInsert(to);
            row = to++;
        }
        rows.push_back(row);
    }
    ClearNoRedraw();
    Refresh();
    return true;
}

void CxList::CopyRows(CIndexArray& rows, int to) {
    for (size_t left = rows.size(); left > 0; --left) {
        int row = TakeFirst(rows);
        if (RequestCopy(row, to)) {
            rows.RenumberAfterInsert(to);
            row = to++;
        }
        rows.push_back(row);
    }
}

void CxList::BeginEdit(int reason, int x, int y) {
    if (!HasValidSelection())
        return;
    CxListNotifyInfo record;
    FillMouseInfo(record, 0, {x, y});
    record.index = record.row = GetFocusIndex();
    record.value = reason;
    record.rect = GetRowRect(record.index).value_or(CRect{});
    Notify(record, CxListNotifyCode::BeginEdit);
}

intptr_t CxList::OnNotify(NotifyHeader& record) {
    const auto* edit = record.As<InPlaceEditNotify>();
    if (!edit || record.id != kEditorId)
        return 0;
    if (HasValidSelection()) {
        CxListNotifyInfo end;
        end.index = end.row = GetFocusIndex();
        end.column = edit->column;
        end.value = edit->code;
        end.text = edit->text;
        if (Notify(end, CxListNotifyCode::EndEdit))
            RedrawItem(end.index);
    }
    return 1;
}

// Dragging ------------------------------------------------------------------------------------------------------------

void CxList::DragRows() {
    CDataObject data;
    if (!PrepareDrag(data))
        return EndPress();
    m_leftPressRow = -1;
    m_droppedOnSelf = false;
    const std::optional<uint32_t> effect = RunDrag(DragState::Rows, data);
    if (!effect)
        return;
    if (effect == DropEffect::Move && !m_droppedOnSelf)
        DeleteSelectedRows();
    ItemsChanged();
}

void CxList::DragColumn() {
    m_draggedColumn = m_pressColumn;
    if (m_draggedColumn < GetColumns().GetCount())
        RunDrag(DragState::Column, {});
}

uint32_t CxList::OnDragEnter(const CDataObject& data, uint32_t, CPoint) {
    BeginDropHover(IsOwnDrag() ? DropEffect::All : GetDropEffect(data));
    return DropEffect::None;
}

uint32_t CxList::OnDragOver(const CDataObject&, uint32_t keys, CPoint point) {
    const std::optional<CRect> mark =
        m_dragState == DragState::Column ? GetColumnDropMark(point) : GetRowDropMark(point);
    SetDropFeedback(mark.value_or(CRect{}));
    return mark ? ChooseDropEffect(keys, m_acceptedEffects) : DropEffect::None;
}

std::optional<CRect> CxList::GetRowDropMark(CPoint point) {
    const CRect body = GetBodyRect();
    const int position = m_acceptedEffects != DropEffect::None && body.Contains(point) ? InsertPosAt(point) : -1;
    if (position < 0)
        return std::nullopt;
    const auto markAt = [&](int y) { return CRect{body.left - 2, y - 2, body.right + 2, y + 1}; };
    if (const std::optional<CRect> row = GetRowRect(position))
        return markAt(row->top);
    const std::optional<CRect> previous = GetRowRect(position - 1);
    // A list that always appends takes the drop even while its end is out of view.
    return previous ? markAt(previous->bottom) : CRect{};
}

std::optional<CRect> CxList::GetColumnDropMark(CPoint point) {
    const int position = ColumnInsertPos(point);
    if (position < 0)
        return std::nullopt;
    const int x = GetColumnLeft(position);
    return CRect{x - 5, 0, x + 5, GetHeaderHeight() + 2};
}

bool CxList::OnDrop(const CDataObject& data, uint32_t effect, CPoint point) {
    OnDragLeave();
    if (!GetRowsRect().Contains(point))
        return false;
    m_droppedOnSelf = true;
    if (m_dragState == DragState::Rows)
        return DropRows(effect, InsertPosAt(point));
    if (m_dragState != DragState::Column)
        return DropData(InsertPosAt(point), data, effect);
    if (effect == DropEffect::Move && GetColumns().MoveColumn(m_draggedColumn, ColumnInsertPos(point)))
        Refresh();
    return false;
}

bool CxList::DropRows(uint32_t effect, int position) {
    CIndexArray rows = GetSelectedItems(true);
    if (effect == DropEffect::Move)
        MoveRows(rows, position);
    else if (effect == DropEffect::Copy)
        CopyRows(rows, position);
    else
        return false;
    m_selection = std::move(rows);
    m_anchorRow = GetFirstSelected();
    Refresh();
    ReportSelection(GetFocusIndex());
    return true;
}
