// CxTree's nodes, layout, drawing and selection; its input and drags are in XTreeInput.cpp.

#include "common/kit/XTree.h"

namespace {

constexpr int kRowsPerPage = 1;
constexpr int kRowWidth = 4096;
constexpr int kBoxSize = 9;
constexpr int kTextOffset = 12; // from a row's indent, leaving room for the expand box

constexpr HeaderColors kHeaderColors{.top = 0xD0D0D0,
                                     .bottom = 0x989898,
                                     .text = 0x000000,
                                     .innerShadow = SysColor::ButtonFace,
                                     .light = 0xFFFFFF,
                                     .shadow = 0x000000};

bool IsInSubtree(const CTreeNode& top, const CTreeNode* node) {
    return node == &top || top.IsAncestorOf(node);
}

// Without the nodes that go along with an ancestor.
CxTree::Nodes GetOutermost(const CxTree::Nodes& nodes) {
    CxTree::Nodes outermost;
    for (CTreeNode* node : nodes) {
        const bool covered =
            std::ranges::any_of(nodes, [&](const CTreeNode* other) { return other->IsAncestorOf(node); });
        if (!covered && std::ranges::find(outermost, node) == outermost.end())
            outermost.push_back(node);
    }
    return outermost;
}

} // namespace

CxTree::CxTree() : CColumnView(kRowsPerPage) {
    SetColor(ListColor::Back, g_Theme.ThemeTreeBack);
    SetColor(ListColor::Grid, g_Theme.ThemeTreeGrid);
    SetColor(ListColor::RowBack, g_Theme.ThemeTreeRowBack);
    SetColor(ListColor::Text, g_Theme.ThemeTreeText);
    SetColor(ListColor::HotBack, 0xDAF0F0);
}

CxTree::~CxTree() {
    m_options |= kNotifyOff | kNoRedraw;
    DestroyWindow();
}

bool CxTree::Create(CWnd* parent, int id, const CRect& rect, uint32_t style, uint32_t exStyle) {
    return parent &&
           CreateWnd({}, style | Style::Child, rect.IsEmpty() ? CRect{0, 0, 300, 300} : rect, parent, id, exStyle);
}

int CxTree::AppendColumn(const QString& title, uint32_t format, int width) {
    return AddColumn(uint32_t(GetColumns().GetCount()), title, format, width);
}

intptr_t CxTree::Notify(CxTreeNotifyInfo& record, int code) {
    record.tree = this;
    record.topRow = m_topRow;
    return SendToOwner(record, code);
}

void CxTree::NotifyNode(int code, CTreeNode* node) {
    CxTreeNotifyInfo record;
    record.node = node;
    Notify(record, code);
}

void CxTree::OnTopIndexChanged() {
    NotifyNode(CxTreeNotifyCode::TopIndexChanged, nullptr);
}

// Nodes ---------------------------------------------------------------------------------------------------------------

void CxTree::SetRoot(CTreeNode::Ptr root) {
    const CTreeNode::Ptr previous = std::exchange(m_ownedRoot, std::move(root));
    ShowRoot(m_ownedRoot.get());
}

void CxTree::SetRoot(CTreeNode& borrowed) {
    const bool isOwn = m_ownedRoot && IsInSubtree(*m_ownedRoot, &borrowed);
    const CTreeNode::Ptr previous = isOwn ? nullptr : std::move(m_ownedRoot);
    ShowRoot(&borrowed);
}

void CxTree::ShowRoot(CTreeNode* root) {
    m_selection.clear();
    m_hotNode = m_draggedNode = nullptr;
    m_root = root;
    if (root)
        root->SetExpanded(true);
    Refresh();
}

void CxTree::ForgetSubtree(const CTreeNode& node) {
    std::erase_if(m_selection, [&](const CTreeNode* selected) { return IsInSubtree(node, selected); });
    for (CTreeNode** reference : {&m_hotNode, &m_draggedNode}) {
        if (IsInSubtree(node, *reference))
            *reference = nullptr;
    }
}

CTreeNode* CxTree::InsertItem(CTreeNode::Ptr node, CTreeNode* parent) {
    if (!m_root || !node)
        return nullptr;
    CTreeNode* const added = (parent ? parent : m_root)->AddChild(std::move(node));
    Refresh();
    return added;
}

void CxTree::DeleteAllItems() {
    if (!m_root)
        return;
    ForgetSubtree(*m_root);
    m_root->ClearChildren();
    Refresh();
}

void CxTree::DeleteItems(const Nodes& nodes) {
    if (nodes.empty())
        return;
    // Copied first: the array may be the selection.
    const Nodes candidates = nodes;
    CxTreeNotifyInfo record;
    record.node = nodes.size() == 1 ? nodes.front() : nullptr;
    Notify(record, CxTreeNotifyCode::ConfirmDelete);
    if (!record.allow || !m_root)
        return;
    // The owner may have removed nodes itself while it answered.
    Nodes doomed;
    m_root->CollectDescendants(doomed);
    std::erase_if(doomed, [&](CTreeNode* node) { return std::ranges::find(candidates, node) == candidates.end(); });
    for (const CTreeNode* node : GetOutermost(doomed)) {
        ForgetSubtree(*node);
        DeleteTreeNode(node);
    }
    Refresh();
}

bool CxTree::Expand(CTreeNode& node, bool expand) {
    if (expand && node.GetChildCount() == 0 && !node.HasFlag(CTreeNode::kMayHaveChildren))
        return false;
    NotifyNode(expand ? CxTreeNotifyCode::Expanding : CxTreeNotifyCode::Collapsing, &node);
    node.SetExpanded(expand);
    return true;
}

void CxTree::ExpandItem(CTreeNode* node, bool expand) {
    if (node && node->IsExpanded() != expand && Expand(*node, expand))
        Refresh();
}

bool CxTree::FinishInsertion(CTreeNode* parent) {
    if (parent)
        parent->SetExpanded(true);
    Refresh();
    return parent != nullptr;
}

bool CxTree::MoveNode(CTreeNode* node, CTreeNode* parent, CTreeNode* after) {
    return node != m_root && MoveTreeNode(node, parent, after) && FinishInsertion(parent);
}

bool CxTree::MoveNodes(const Nodes& nodes, CTreeNode* parent, CTreeNode* after) {
    SetNoRedraw();
    for (CTreeNode* node : Nodes(nodes)) {
        if (MoveNode(node, parent, after))
            after = node;
    }
    ClearNoRedraw();
    return FinishInsertion(parent);
}

bool CxTree::CopyNodes(const Nodes& nodes, CTreeNode* parent, CTreeNode* after) {
    for (CTreeNode* node : Nodes(nodes)) {
        if (CTreeNode* const copy = CopyTreeNode(node, parent, after)) {
            std::erase(m_selection, node);
            m_selection.push_back(after = copy);
        }
    }
    return FinishInsertion(parent);
}

bool CxTree::InsertNodes(std::vector<CTreeNode::Ptr> nodes, CTreeNode* parent, CTreeNode* after) {
    m_selection.clear();
    for (CTreeNode::Ptr& node : nodes) {
        CTreeNode* const inserted = node.get();
        if (InsertTreeNodeAfter(std::move(node), parent, after))
            m_selection.push_back(after = inserted);
    }
    return FinishInsertion(parent);
}

// Layout --------------------------------------------------------------------------------------------------------------

int CxTree::AppendRows(std::vector<Row>& rows, CTreeNode& node, int x, int y) {
    if (!IsHiddenRoot(&node)) {
        rows.push_back({&node, CRect::FromSize(x, y, kRowWidth, GetItemHeight(node))});
        y = rows.back().rect.bottom;
    }
    if (node.IsExpanded()) {
        for (const CTreeNode::Ptr& child : node.GetChildren())
            y = AppendRows(rows, *child, x + m_indent, y);
    }
    return y + GetItemSpacing(node);
}

std::vector<CxTree::Row> CxTree::LayOutRows() {
    std::vector<Row> rows;
    if (m_root)
        AppendRows(rows, *m_root, HasOption(kHideRoot) ? -m_indent : 0, 0);
    const int shift = GetHeaderHeight() - (m_topRow < std::ssize(rows) ? rows[size_t(m_topRow)].rect.top : 0);
    for (Row& row : rows)
        row.rect.Offset(0, shift);
    return rows;
}

int CxTree::GetSubtreeHeight(const CTreeNode& node) {
    int height = GetItemHeight(node) + GetItemSpacing(node);
    if (node.IsExpanded()) {
        for (const CTreeNode::Ptr& child : node.GetChildren())
            height += GetSubtreeHeight(*child);
    }
    return height;
}

int CxTree::GetLeastTopRow(const std::vector<Row>& rows, int row) const {
    const int highest = rows[size_t(row)].rect.bottom - GetBodyRect().Height();
    while (row > 0 && rows[size_t(row) - 1].rect.top >= highest)
        --row;
    return row;
}

void CxTree::RecalcLayout() {
    if (!IsWindow())
        return;
    const std::vector<Row> rows = LayOutRows();
    const int lastTop = rows.empty() ? 0 : GetLeastTopRow(rows, int(rows.size()) - 1);
    const int top = std::min(m_topRow, lastTop);
    if (lastTop > 0)
        m_scrollBar.Show(*this, lastTop, top);
    else
        m_scrollBar.DestroyWindow();
    SetTopIndex(top);
}

void CxTree::EnsureNodeVisible(const CTreeNode* node) {
    const int row = GetRowOfNode(node);
    if (row < 0 || !IsWindow())
        return;
    SetTopIndex(std::clamp(m_topRow, GetLeastTopRow(LayOutRows(), row), row));
    if (IsMouseOver())
        UpdateHotNode(ScreenToClient(GetCursorPos()));
}

int CxTree::GetRowOfNode(const CTreeNode* node) {
    const std::vector<Row> rows = LayOutRows();
    const auto found = std::ranges::find(rows, node, &Row::node);
    return found == rows.end() ? -1 : int(found - rows.begin());
}

CTreeNode* CxTree::FindNodeAtRow(int row) {
    const std::vector<Row> rows = LayOutRows();
    return row >= 0 && row < std::ssize(rows) ? rows[size_t(row)].node : nullptr;
}

std::optional<CRect> CxTree::GetNodeRect(const CTreeNode* node) {
    const std::vector<Row> rows = LayOutRows();
    const auto found = std::ranges::find(rows, node, &Row::node);
    return found == rows.end() ? std::nullopt : std::optional(found->rect);
}

std::optional<CRect> CxTree::GetCellRect(const CTreeNode* node, int column) {
    const std::optional<CRect> row = GetNodeRect(node);
    return row ? GetColumnBounds({0, row->top, GetRowsRect().right, row->bottom}, column) : std::nullopt;
}

CTreeNode* CxTree::NodeAt(int x, int y) {
    if (y < GetHeaderHeight())
        return nullptr;
    const std::vector<Row> rows = LayOutRows();
    const auto found = std::ranges::find_if(rows, [&](const Row& row) { return row.rect.Contains({x, y}); });
    return found == rows.end() ? nullptr : found->node;
}

int CxTree::GetFirstColumnRight() const {
    return GetColumns().IsEmpty() ? GetRowsRect().right : GetColumns()[0].width;
}

std::optional<CRect> CxTree::GetExpandBox(const CTreeNode& node, const CRect& row) {
    if (node.GetChildCount() == 0 && !node.HasFlag(CTreeNode::kMayHaveChildren))
        return std::nullopt;
    return CRect::FromSize(row.left + 2, row.top + 4, kBoxSize, kBoxSize);
}

// Drawing -------------------------------------------------------------------------------------------------------------

void CxTree::DrawHeaderCell(CDC& dc, const CRect& rect, const CxColumn& column) {
    CxColumn plain = column;
    plain.colors = kHeaderColors;
    CColumnView::DrawHeaderCell(dc, rect, plain);
}

void CxTree::DrawRows(CDC& dc, const CRect& area) {
    std::vector<Row> rows = LayOutRows();
    std::erase_if(rows, [&](const Row& row) { return row.rect.bottom <= area.top || row.rect.top >= area.bottom; });
    for (const Row& row : rows) {
        const CSavedDC saved(dc);
        DrawExpandBox(dc, row);
        DrawItem(*row.node, dc, {row.rect.left + kTextOffset, row.rect.top, area.right, row.rect.bottom});
    }
    for (const Row& row : rows) {
        if (!row.node->GetFirstVisibleChild())
            continue;
        const int bottom = row.rect.top + GetSubtreeHeight(*row.node) - GetItemSpacing(*row.node);
        OnChildrenDrawn(*row.node, dc, {row.rect.left + m_indent, row.rect.bottom, area.right, bottom});
    }
}

void CxTree::DrawExpandBox(CDC& dc, const Row& row) const {
    const std::optional<CRect> box = GetExpandBox(*row.node, row.rect);
    if (!box || box->right > GetFirstColumnRight())
        return;
    constexpr ColorRef kFrame = Rgb(0x7C, 0x8D, 0xC4);
    dc.FillSolidRect(box->Deflated(1, 0), kFrame);
    dc.FillSolidRect(box->Deflated(0, 1), kFrame);
    dc.FillGradient(box->Deflated(1, 1), 0xFFFFFF, Rgb(0xC8, 0xD4, 0xF0), false);
    dc.FillSolidRect(box->Deflated(2, 4), 0);
    if (!row.node->IsExpanded())
        dc.FillSolidRect(box->Deflated(4, 2), 0);
}

void CxTree::DrawItem(CTreeNode& node, CDC& dc, const CRect& rect) {
    int left = GetFirstColumnRight();
    DrawCell(node, dc, 0, {rect.left, rect.top, left, rect.bottom});
    const CMColumnSet& columns = GetColumns();
    for (int column = 1; column < columns.GetCount(); ++column) {
        if (!columns[column].hidden)
            DrawCell(node, dc, column, {left, rect.top, left + columns[column].width, rect.bottom});
        left += columns[column].GetShownWidth();
    }
}

void CxTree::DrawCell(CTreeNode& node, CDC& dc, int column, const CRect& cell) {
    DrawTextCell(dc, cell, column == 0 ? node.GetName() : QString(), GetRowColors(node));
}

// Selection -----------------------------------------------------------------------------------------------------------

bool CxTree::IsSelected(const CTreeNode* node) const {
    return std::ranges::find(m_selection, node) != m_selection.end();
}

void CxTree::SelectItem(CTreeNode* node, bool redraw, bool notify) {
    if (m_selection == Nodes{node})
        return;
    m_selection.clear();
    if (node && CanSelect(*node))
        m_selection.push_back(node);
    // A derived tree may give selected rows another height.
    RecalcLayout();
    EnsureNodeVisible(GetFocusItem());
    if (redraw)
        Refresh(kRedraw);
    ReportSelection(node, notify);
}

void CxTree::ReportSelection(CTreeNode* node, bool notify) {
    OnSelectionChanged();
    if (notify)
        NotifyNode(CxTreeNotifyCode::SelectionChanged, node);
}

void CxTree::SelectWithMode(CTreeNode* node, SelectMode mode) {
    if (m_selection == Nodes{node})
        return;
    if (!HasOption(kMultiSelect) || mode == SelectMode::Plain || m_selection.empty() || !node) {
        m_lastMode = mode;
        return SelectItem(node);
    }
    if (mode == SelectMode::Range) {
        if (!SelectSiblingRange(node))
            return;
    } else if (std::erase(m_selection, node) == 0 && CanSelect(*node)) {
        m_selection.push_back(node);
    }
    m_lastMode = mode;
    EnsureNodeVisible(node);
    ReportSelection(node, true);
}

void CxTree::SelectWithModeRefresh(CTreeNode* node, SelectMode mode) {
    SelectWithMode(node, mode);
    Refresh();
}

bool CxTree::SelectSiblingRange(CTreeNode* node) {
    const CTreeNode* const parent = GetFocusItem()->GetParent();
    if (!parent)
        return false;
    const auto findSibling = [&](CTreeNode* (CTreeNode::*step)() const) {
        const CTreeNode* sibling = node;
        while (sibling && sibling->GetParent() != parent)
            sibling = (sibling->*step)();
        return parent->IndexOfChild(sibling);
    };
    int end = findSibling(&CTreeNode::GetNextVisible);
    if (end < 0)
        end = findSibling(&CTreeNode::GetPrevVisible);
    if (end < 0)
        return false;

    const int anchor = parent->IndexOfChild(m_lastMode == SelectMode::Range ? m_selection.front() : GetFocusItem());
    const int start = anchor < 0 ? end : anchor;
    const int step = end < start ? -1 : 1;
    m_selection.clear();
    for (int index = start; index != end + step; index += step) {
        if (CanSelect(*parent->GetChild(index)))
            m_selection.push_back(parent->GetChild(index));
    }
    return true;
}

void CxTree::SelectAllSiblings() {
    const CTreeNode* const parent = GetFocusItem()->GetParent();
    if (!parent)
        return;
    m_lastMode = SelectMode::Plain;
    SelectItem(parent->GetChild(0), false, false);
    SelectWithModeRefresh(parent->GetChild(parent->GetChildCount() - 1), SelectMode::Range);
}
