// CMTree's mouse and keys.

#include "designer/treelist/MTree.h"

namespace {

constexpr int kDragDistance = 4;
constexpr int kInsertionMarkHeight = 2;

} // namespace

void CMTree::NotifyMouse(int code, CMTreeItem* item, uint32_t keys, CPoint point) {
    MTreeNotify record;
    record.item = item;
    record.keys = keys;
    record.point = point;
    record.screenPoint = ClientToScreen(point);
    for (int column = int(m_columns.size()); item && column > 0 && point.x < GetColumnLeft(column); --column)
        record.column = column - 1;
    Notify(record, code);
}

int CMTree::FindColumnEdge(CPoint point) const {
    for (int column = 0; point.y < GetHeaderHeight() && column < int(m_columns.size()); ++column) {
        const int edge = GetColumnLeft(column + 1);
        if (point.x >= edge - 2 && point.x <= edge && !m_columns[size_t(column)].fixed)
            return column;
    }
    return -1;
}

void CMTree::OnLButtonDown(uint32_t keys, CPoint point) {
    SetFocus();
    m_resizedColumn = FindColumnEdge(point);
    if (m_resizedColumn >= 0) {
        SetCapture();
        ClipCursor(ClientToScreen(m_area.Deflated(std::max(GetColumnLeft(m_resizedColumn), 0), 0, 0, 0)));
        return;
    }
    const std::optional<Row> row = FindRowAt(point);
    if (!row)
        return;
    m_pressPoint = point;
    CMTreeItem& item = *row->item;
    const int id = item.GetId();
    const bool toggles = item.CanExpand() && (item.HasFlag(CMTreeItem::kToggleOnClick) ||
                                              item.m_metrics.expandBox.Contains(point - row->rect.TopLeft()));
    if (toggles) {
        item.SetFlag(CMTreeItem::kExpanded, !item.IsExpanded());
        Update();
    }
    // The parent may delete the row in answer to any of these.
    if (!item.HasFlag(CMTreeItem::kNotSelectable))
        SelectItem(&item);
    if (FindItem(id))
        NotifyMouse(MTreeNotify::kLeftButtonDown, &item, keys, point);
    if (toggles && FindItem(id))
        NotifyExpansion(item, item.IsExpanded());
}

void CMTree::OnMouseMove(uint32_t keys, CPoint point) {
    if (m_resizedColumn >= 0) {
        SetCursor(Cursor::SizeWE);
        SetColumnWidth(m_resizedColumn, point.x - GetColumnLeft(m_resizedColumn) - 1);
        return;
    }
    if (!(keys & MouseKey::Left))
        m_pressPoint.reset();
    if (m_pressPoint && HasStyle(MTreeStyle::DragRows) &&
        std::max(std::abs(point.x - m_pressPoint->x), std::abs(point.y - m_pressPoint->y)) >= kDragDistance)
        StartDrag();

    if (CMTreeItem* dragged = FindItem(m_draggedId)) {
        TrackDrag(*dragged, point);
        return;
    }
    if (FindColumnEdge(point) >= 0)
        SetCursor(Cursor::SizeWE);
    UpdateHover(point);
}

void CMTree::UpdateHover(CPoint point) {
    const std::optional<Row> row = FindRowAt(point);
    const auto getHotEnd = [&] {
        return m_columns.empty() ? row->rect.left + row->item->GetWidth() : GetColumnLeft(1);
    };
    SetHotItem(row && (row->item->m_metrics.wideLabel || point.x < getHotEnd()) ? row->item : nullptr);
}

void CMTree::SetHotItem(CMTreeItem* item) {
    const int id = item ? item->GetId() : kNoItem;
    if (id == m_hotId)
        return;
    if (CMTreeItem* previous = FindItem(std::exchange(m_hotId, id)))
        previous->SetHot(false);
    if (item)
        item->SetHot(true);
    Update(kRepaint);
}

void CMTree::ResetHover() {
    if (m_draggedId == kNoItem)
        SetHotItem(nullptr);
}

void CMTree::StartDrag() {
    CMTreeItem* const item = ItemFromPoint(*std::exchange(m_pressPoint, std::nullopt));
    if (!item || item == &m_root)
        return;
    const int id = item->GetId();
    SetHotItem(item);
    if (OnBeginDrag(*item)) {
        SetCapture();
        m_draggedId = id;
    }
}

void CMTree::TrackDrag(CMTreeItem& dragged, CPoint point) {
    const bool overItself = ItemFromPoint(point) == &dragged;
    const std::optional<DropTarget> target = GetDropTarget(dragged, point);
    const bool allowed = target && AskDrop(MTreeNotify::kCanDrop, dragged, *target);
    SetCursor(allowed || overItself ? Cursor::Hand : Cursor::No);
    const CRect feedback = allowed ? target->feedback : CRect{};
    if (std::exchange(m_dropFeedback, feedback) != feedback)
        Update(kRepaint);
}

std::optional<CMTree::DropTarget> CMTree::GetDropTarget(CMTreeItem& dragged, CPoint point) {
    const std::optional<Row> row = FindRowAt(point);
    if (!row || row->item == &dragged || dragged.IsAncestorOf(row->item))
        return std::nullopt;
    CMTreeItem& candidate = *row->item;
    CMTreeItem* const parent = candidate.GetParentItem();
    const CRect& rect = row->rect;
    const bool takesChildren = !candidate.HasFlag(CMTreeItem::kNoDropOnto);
    const bool isOwnParent = &candidate == dragged.GetParentItem();

    if (HasStyle(MTreeStyle::DropBetweenRows)) {
        if (point.x < rect.left)
            return std::nullopt;
        const int zone = rect.Height() / (takesChildren ? 4 : 2);
        const int index = parent ? parent->IndexOfChild(&candidate) : 0;
        const auto getMark = [&](int top) { return CRect{rect.left, top, rect.right, top + kInsertionMarkHeight}; };
        if (point.y < rect.top + zone) {
            if (!parent || parent->GetChildItem(index - 1) == &dragged)
                return std::nullopt;
            return DropTarget{parent, index > 0 ? parent->GetChildItem(index - 1) : parent, getMark(rect.top)};
        }
        if (!takesChildren || point.y >= rect.bottom - zone) {
            if (!parent || candidate.GetFirstVisibleChild() || isOwnParent || parent->GetChild(index + 1) == &dragged)
                return std::nullopt;
            return DropTarget{parent, &candidate, getMark(rect.bottom)};
        }
    }
    return takesChildren && !isOwnParent ? std::optional(DropTarget{&candidate, nullptr, rect}) : std::nullopt;
}

std::optional<MTreeNotify> CMTree::AskDrop(int code, CMTreeItem& dragged, const DropTarget& target) {
    MTreeNotify record;
    record.item = &dragged;
    record.target = target.parent;
    record.after = target.after;
    const bool agreed = Notify(record, code) != 0 || code == MTreeNotify::kCanDrop;
    return agreed && record.allow ? std::optional(record) : std::nullopt;
}

void CMTree::Drop(CMTreeItem& dragged, CPoint point) {
    const std::optional<DropTarget> target = GetDropTarget(dragged, point);
    if (!target || !AskDrop(MTreeNotify::kCanDrop, dragged, *target))
        return;
    const std::optional<MTreeNotify> drop = AskDrop(MTreeNotify::kDrop, dragged, *target);
    if (drop && drop->target && MoveItem(dragged, *drop->target, drop->after ? drop->after->GetId() : kLast)) {
        drop->target->SetExpanded(true);
        Update();
    }
}

void CMTree::OnLButtonUp(uint32_t, CPoint point) {
    CMTreeItem* const dragged = FindItem(m_draggedId);
    EndPress();
    if (dragged)
        Drop(*dragged, point);
}

void CMTree::EndPress() {
    if (std::exchange(m_resizedColumn, -1) >= 0)
        ClipCursor({});
    m_pressPoint.reset();
    m_draggedId = kNoItem;
    m_dropFeedback = {};
    if (HasCapture())
        ReleaseCapture();
    Update(kRepaint);
}

void CMTree::OnLButtonDblClk(uint32_t keys, CPoint point) {
    SetFocus();
    if (CMTreeItem* item = ItemFromPoint(point))
        NotifyMouse(MTreeNotify::kDoubleClick, item, keys, point);
}

void CMTree::OnRButtonDown(uint32_t keys, CPoint point) {
    CMTreeItem* const item = ItemFromPoint(point);
    NotifyMouse(item ? MTreeNotify::kRightClick : MTreeNotify::kRightClickOutside, item, keys, point);
}

void CMTree::OnKeyDown(int key, bool) {
    CMTreeItem* const item = GetSelectedItem();
    if (item && key == Key::F2) {
        EditLabelOrToggle(*item);
    } else if (item && key == Key::Left && item->IsExpanded() && item->CanExpand()) {
        item->SetExpanded(false);
        Update();
    } else if (item && key == Key::Right && !item->IsExpanded()) {
        ExpandItem(*item, true);
    } else if (CMTreeItem* target = GetKeyTarget(key)) {
        SelectItem(target);
    }
}

CMTreeItem* CMTree::GetKeyTarget(int key) {
    const std::vector<Row> rows = LayOutRows();
    if (rows.empty())
        return nullptr;
    if (key == Key::Home || key == Key::End)
        return (key == Key::Home ? rows.front() : rows.back()).item;
    const auto current = std::ranges::find(rows, GetSelectedItem(), &Row::item);
    if (current == rows.end())
        return nullptr;

    const auto isStop = [](const Row& row) { return !row.item->HasFlag(CMTreeItem::kSkippedByKeys); };
    const auto findStop = [&](auto first, auto last) {
        const auto found = std::find_if(first, last, isStop);
        return found != last ? found->item : nullptr;
    };
    switch (key) {
    case Key::Left: {
        CMTreeItem* const parent = current->item->GetParentItem();
        return parent == &m_root && HasStyle(MTreeStyle::HideRoot) ? nullptr : parent;
    }
    case Key::Right:
        return current->item->GetChildItem(0);
    case Key::Up:
        return findStop(std::make_reverse_iterator(current), rows.rend());
    case Key::Down:
        return findStop(current + 1, rows.end());
    case Key::PageUp:
    case Key::PageDown: {
        const int y = current->rect.top + (key == Key::PageUp ? -m_area.bottom : m_area.bottom);
        return std::find_if(rows.begin(), rows.end() - 1, [&](const Row& row) { return y < row.rect.bottom; })->item;
    }
    default:
        return nullptr;
    }
}

void CMTree::EditLabelOrToggle(CMTreeItem& item) {
    MTreeNotify request;
    request.item = &item;
    request.text = item.GetText(0);
    if (Notify(request, MTreeNotify::kBeginLabelEdit) == 0) {
        item.SetExpanded(!item.IsExpanded());
        Update();
    } else if (const std::optional<CRect> rect = GetItemRect(item.GetId(), true)) {
        m_editedId = item.GetId();
        BeginLabelEdit(rect->Inflated(0, 2), request.text);
    }
}
