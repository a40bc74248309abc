// CxTree's mouse, keys and drags.

#include "common/kit/XTree.h"

namespace {

constexpr int kRowsPerPageKey = 20;

} // namespace

// Mouse ---------------------------------------------------------------------------------------------------------------

void CxTree::NotifyMouse(int code, CTreeNode* node, uint32_t keys, CPoint point) {
    CxTreeNotifyInfo record;
    FillMouseInfo(record, keys, point);
    record.node = node;
    Notify(record, code);
}

void CxTree::PressRows(uint32_t keys, CPoint point) {
    CTreeNode* const node = GetRightClickRect().Contains(point) ? NodeAt(point.x, point.y) : nullptr;
    if (!node)
        return;
    // The owner hears of each step, and may take the node away in answer.
    const auto stillShown = [&] { return GetRowOfNode(node) >= 0; };
    if (const std::optional<CRect> box = GetExpandBox(*node, *GetNodeRect(node)); box && box->Contains(point))
        ExpandItem(node, !node->IsExpanded());
    if (!stillShown())
        return;
    if (keys & MouseKey::Shift)
        SelectWithModeRefresh(node, SelectMode::Range);
    else if (!(keys & MouseKey::Ctrl) && !IsSelected(node))
        SelectWithModeRefresh(node, SelectMode::Plain);
    if (stillShown())
        NotifyMouse(CxTreeNotifyCode::LeftButtonDown, node, keys, point);
}

void CxTree::OnLButtonUp(uint32_t keys, CPoint point) {
    const bool wasPressed = m_pressPoint && m_dragState == DragState::Idle;
    EndPress();
    CTreeNode* const node = wasPressed && GetBodyRect().Contains(point) ? NodeAt(point.x, point.y) : nullptr;
    if (!node)
        return;
    if (keys & MouseKey::Ctrl)
        SelectWithModeRefresh(node, SelectMode::Toggle);
    else if (!(keys & MouseKey::Shift) && m_selection.size() > 1)
        SelectWithModeRefresh(node, SelectMode::Plain);
}

void CxTree::OnLButtonDblClk(uint32_t keys, CPoint point) {
    EndPress();
    SetFocus();
    if (CTreeNode* const node = NodeAt(point.x, point.y))
        NotifyMouse(CxTreeNotifyCode::DoubleClick, node, keys, point);
}

void CxTree::OnRButtonUp(uint32_t keys, CPoint point) {
    if (!EndRightPress())
        return;
    if (!GetRightClickRect().Contains(point))
        NotifyMouse(CxTreeNotifyCode::RightClickOutside, nullptr, keys, point);
    else if (CTreeNode* const node = NodeAt(point.x, point.y))
        NotifyMouse(CxTreeNotifyCode::RightClick, node, keys, point);
    else if (point.y < GetHeaderHeight() && ColumnFromX(point.x) == m_pressColumn)
        NotifyMouse(CxTreeNotifyCode::HeaderRightClick, nullptr, keys, point);
}

bool CxTree::OnMouseWheel(uint32_t, int delta, CPoint point) {
    if (!m_scrollBar.IsWindow())
        return false;
    SetTopIndex(m_scrollBar.GetPosAfter(WheelDeltaToRows(delta)));
    UpdateHotNode(point);
    return true;
}

void CxTree::TrackMouse(uint32_t keys, CPoint point) {
    if (HasOption(kDragDrop) && IsDragGesture(keys, point))
        DragNodes();
    else
        UpdateHotNode(point);
}

void CxTree::UpdateHotNode(CPoint point) {
    CTreeNode* const node = GetBodyRect().Contains(point) ? NodeAt(point.x, point.y) : nullptr;
    if (std::exchange(m_hotNode, node) != node)
        Refresh(kRedraw);
}

void CxTree::OnHoverEnded() {
    if (m_dragState == DragState::Idle && std::exchange(m_hotNode, nullptr))
        Refresh(kRedraw);
}

// Keys ----------------------------------------------------------------------------------------------------------------

CTreeNode* CxTree::GetKeyTarget(int key) {
    const std::vector<Row> rows = LayOutRows();
    if (rows.empty())
        return nullptr;
    if (!GetFocusItem())
        return rows.front().node;
    // A focus node inside a collapsed one counts as that one.
    int focus = -1;
    for (const CTreeNode* node = GetFocusItem(); node && focus < 0; node = node->GetParent())
        focus = GetRowOfNode(node);

    const int count = int(rows.size());
    const std::pair<int, int> steps[] = {{Key::Up, -1},  {Key::PageUp, -kRowsPerPageKey},  {Key::Home, -count},
                                         {Key::Down, 1}, {Key::PageDown, kRowsPerPageKey}, {Key::End, count}};
    const auto* const step = std::ranges::find(steps, key, &std::pair<int, int>::first);
    return step == std::end(steps) ? nullptr : rows[size_t(std::clamp(focus + step->second, 0, count - 1))].node;
}

void CxTree::OnLeftKey(CTreeNode& focus, SelectMode mode) {
    if (focus.IsExpanded())
        ExpandItem(&focus, false);
    else if (&focus != m_root && !IsHiddenRoot(focus.GetParent()))
        SelectWithModeRefresh(focus.GetParent(), mode);
}

void CxTree::OnRightKey(CTreeNode& focus, SelectMode mode) {
    if (!GetExpandBox(focus, {}))
        return;
    NotifyNode(CxTreeNotifyCode::Expanding, &focus);
    if (!focus.IsExpanded())
        ExpandItem(&focus, true);
    else if (CTreeNode* const child = focus.GetChild(0))
        SelectWithModeRefresh(child, mode);
}

void CxTree::OnKeyDown(int key, bool) {
    CTreeNode* const focus = GetFocusItem();
    const SelectMode mode = IsShiftDown() ? SelectMode::Range : SelectMode::Plain;
    if (focus && key == Key::Left) {
        OnLeftKey(*focus, mode);
    } else if (focus && key == Key::Right) {
        OnRightKey(*focus, mode);
    } else if (focus && key == Key::Delete) {
        DeleteItems(m_selection);
    } else if (focus && key == 'A' && IsCtrlDown() && HasOption(kMultiSelect)) {
        SelectAllSiblings();
    } else if (key >= Key::PageUp && key <= Key::Down) {
        if (CTreeNode* const target = GetKeyTarget(key))
            SelectWithModeRefresh(target, mode);
    }
}

// Dragging ------------------------------------------------------------------------------------------------------------

void CxTree::DragNodes() {
    CTreeNode* const node = NodeAt(m_pressPoint->x, m_pressPoint->y);
    CDataObject data;
    if (!node || node == m_root || !PrepareDrag(data))
        return EndPress();
    m_draggedNode = node;
    if (!RunDrag(DragState::Rows, data))
        return;
    m_draggedNode = nullptr;
    Refresh();
}

bool CxTree::AcceptsChild(const CTreeNode* dragged, const CTreeNode* target) {
    return target && !(dragged && (target == dragged || dragged->IsAncestorOf(target))) && CanDropOn(dragged, *target);
}

std::optional<CxTree::DropPlace> CxTree::DropTargetAt(const CTreeNode* dragged, CPoint point) {
    const CRect body = GetBodyRect();
    if (!body.Contains(point))
        return std::nullopt;
    CTreeNode* const node = NodeAt(point.x, point.y);
    if (!node)
        return AcceptsChild(dragged, m_root) ? std::optional(DropPlace{m_root, nullptr, {}}) : std::nullopt;
    if (node == dragged)
        return std::nullopt;

    CRect row = *GetNodeRect(node);
    row.right = body.right;
    const int quarter = row.Height() / 4;
    if (point.y >= row.top + quarter && point.y < row.bottom - quarter && AcceptsChild(dragged, node))
        return DropPlace{node, nullptr, row};

    CTreeNode* const parent = node == m_root ? nullptr : node->GetParent();
    if (!AcceptsChild(dragged, parent))
        return std::nullopt;
    if (point.y < row.CenterPoint().y) {
        CTreeNode* const previous = parent->GetChild(parent->IndexOfChild(node) - 1);
        return DropPlace{parent, previous ? previous : parent, {row.left, row.top - 1, row.right, row.top + 1}};
    }
    if (node->GetFirstVisibleChild())
        return std::nullopt;
    return DropPlace{parent, node, {row.left, row.bottom - 1, row.right, row.bottom + 1}};
}

uint32_t CxTree::OnDragEnter(const CDataObject& data, uint32_t, CPoint) {
    BeginDropHover(IsOwnDrag() ? DropEffect::All : GetDropEffect(data));
    return DropEffect::None;
}

uint32_t CxTree::OnDragOver(const CDataObject& data, uint32_t keys, CPoint point) {
    const auto place = m_acceptedEffects == DropEffect::None ? std::nullopt : DropTargetAt(m_draggedNode, point);
    const bool accepted = place && CanDrop(data, *place->target, place->after);
    SetDropFeedback(accepted ? place->feedback : CRect{});
    return accepted ? ChooseDropEffect(keys, m_acceptedEffects) : DropEffect::None;
}

bool CxTree::OnDrop(const CDataObject& data, uint32_t effect, CPoint point) {
    OnDragLeave();
    if (!GetRowsRect().Contains(point))
        return false;
    if (!IsOwnDrag())
        return DropData(data, effect, point);
    const std::optional<DropPlace> place = DropTargetAt(m_draggedNode, point);
    if (place && effect == DropEffect::Move)
        return MoveNodes(m_selection, place->target, place->after);
    return place && effect == DropEffect::Copy && CopyNodes(m_selection, place->target, place->after);
}
