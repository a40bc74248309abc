// CMTree's geometry, scrolling and painting.

#include "common/kit/Drawing.h"
#include "designer/treelist/MTree.h"

namespace {

constexpr int kBottomMargin = 4;
constexpr int kSidewaysStep = 12;
constexpr ColorRef kSeparatorColor = 0xC0C0C0;

void DrawHeaderCell(CDC& dc, const CRect& cell, const MTreeColumn& column) {
    dc.FillSolidRect(cell, g_Theme.ThemeFace);
    DrawEdgeColorsRect(dc, cell, g_Theme.ThemeHighlight, g_Theme.ThemeShadow);
    dc.SetFont(CFont::Normal());
    dc.SetTextColor(g_Theme.ThemeButtonText);
    dc.DrawText(column.title, cell.Deflated(3, 0, column.gap / 2 + 3, 0),
                TextFormat::Line | TextFormat::EndEllipsis | column.alignment);
}

} // namespace

void CMTree::Update(int flags) {
    if (!IsWindow() || HasStyle(MTreeStyle::Frozen))
        return;
    if (flags & kLayout)
        RecalcLayout();
    Invalidate();
}

int CMTree::GetColumnLeft(int column) const {
    int left = -m_scroll.x;
    for (int index = 0; index < column; ++index)
        left += m_columns[size_t(index)].width;
    return left;
}

CPoint CMTree::GetRootCorner() const {
    const CPoint corner = CPoint{0, GetHeaderHeight()} - m_scroll;
    const CPoint hidden{m_root.m_metrics.childIndent, m_root.m_metrics.height};
    return HasStyle(MTreeStyle::HideRoot) ? corner - hidden : corner;
}

std::vector<CMTree::Row> CMTree::LayOutRows() {
    std::vector<Row> rows;
    AppendRows(rows, m_root, GetRootCorner());
    if (HasStyle(MTreeStyle::HideRoot))
        rows.erase(rows.begin());
    return rows;
}

int CMTree::AppendRows(std::vector<Row>& rows, CMTreeItem& item, CPoint corner) {
    int height = item.m_metrics.height;
    rows.push_back({&item, {corner.x, corner.y, m_area.right, corner.y + height}});
    for (int index = 0; item.IsExpanded() && index < item.GetChildCount(); ++index)
        height += AppendRows(rows, *item.GetChildItem(index), corner + CPoint{item.m_metrics.childIndent, height});
    return height + item.m_metrics.extraHeight;
}

std::optional<CMTree::Row> CMTree::FindRow(const std::function<bool(const Row&)>& fits) {
    const std::vector<Row> rows = LayOutRows();
    const auto found = std::ranges::find_if(rows, fits);
    return found != rows.end() ? std::optional(*found) : std::nullopt;
}

std::optional<CMTree::Row> CMTree::FindRowAt(CPoint point) {
    if (!m_area.Deflated(0, GetHeaderHeight(), 0, kBottomMargin).Contains(point))
        return std::nullopt;
    return FindRow([&](const Row& row) { return point.y >= row.rect.top && point.y < row.rect.bottom; });
}

CMTreeItem* CMTree::ItemFromPoint(CPoint point) {
    const std::optional<Row> row = FindRowAt(point);
    return row ? row->item : nullptr;
}

std::optional<CRect> CMTree::GetItemRect(int id, bool labelOnly) {
    const std::optional<Row> row = FindRow([&](const Row& each) { return each.item->GetId() == id; });
    if (!row)
        return std::nullopt;
    if (!labelOnly)
        return row->rect;
    const CMTreeItem& item = *row->item;
    const int left = row->rect.left + item.m_metrics.labelOffset + (item.m_image > 0 ? m_imageWidth : 0);
    return CRect{left, row->rect.top, m_columns.empty() ? row->rect.left + item.GetWidth() : GetColumnLeft(1),
                 row->rect.bottom};
}

void CMTree::RecalcLayout() {
    constexpr int kBar = CMScrollBar::kThickness;
    const CPoint end =
        GetRootCorner() + m_scroll + CPoint{m_root.GetSubtreeWidth(), m_root.GetSubtreeHeight() + kBottomMargin};
    const CRect client = GetClientRect();
    const bool tooWide = end.x > client.right - (end.y > client.bottom ? kBar : 0);
    const bool tooTall = end.y > client.bottom - (tooWide ? kBar : 0);
    m_area = client.Deflated(0, 0, tooTall ? kBar : 0, tooWide ? kBar : 0);
    m_maxScroll = {tooWide ? end.x - m_area.right : 0, tooTall ? end.y - m_area.bottom : 0};
    m_scroll = {std::min(m_scroll.x, m_maxScroll.x), std::min(m_scroll.y, m_maxScroll.y)};

    PlaceScrollBar(m_verticalBar, kVerticalBar, {m_area.right, 0, client.right, client.bottom}, m_maxScroll.y,
                   m_scroll.y);
    PlaceScrollBar(m_horizontalBar, kHorizontalBar, {0, m_area.bottom, m_area.right, client.bottom}, m_maxScroll.x,
                   m_scroll.x);
}

void CMTree::PlaceScrollBar(CMScrollBar& bar, ChildId id, const CRect& place, int range, int position) {
    if (range <= 0) {
        bar.DestroyWindow();
        return;
    }
    if (!bar.IsWindow())
        bar.Create(Style::VisibleChild | (id == kVerticalBar ? ScrollBarStyle::Vertical : 0), place, this, id);
    bar.MoveWindow(place);
    bar.SetScrollRange(0, range);
    bar.SetPos(position);
}

bool CMTree::ScrollTo(CPoint position) {
    position = {std::clamp(position.x, 0, m_maxScroll.x), std::clamp(position.y, 0, m_maxScroll.y)};
    if (position == m_scroll)
        return false;
    EndLabelEdit();
    m_scroll = position;
    m_horizontalBar.SetPos(position.x);
    m_verticalBar.SetPos(position.y);
    Update(kRepaint);
    return true;
}

bool CMTree::EnsureVisible(const CMTreeItem& item) {
    const std::optional<CRect> rect = GetItemRect(item.GetId());
    if (!rect)
        return false;
    const int below = std::max(rect->bottom + kBottomMargin - m_area.bottom, 0);
    return ScrollTo(m_scroll + CPoint{0, std::min(below, rect->top - GetHeaderHeight())});
}

int CMTree::FindRowBoundary(int position, bool downwards) {
    int previous = 0;
    for (const Row& row : LayOutRows()) {
        const int top = row.rect.top - GetHeaderHeight() + m_scroll.y;
        if (top >= position)
            return downwards || top == position ? top : previous;
        previous = top;
    }
    return downwards ? m_maxScroll.y : previous;
}

void CMTree::OnVScroll(ScrollCode code, int position, CWnd*) {
    if (code == ScrollCode::LineUp || code == ScrollCode::PageUp)
        position = FindRowBoundary(m_scroll.y - 1, false);
    else if (code == ScrollCode::LineDown || code == ScrollCode::PageDown)
        position = FindRowBoundary(m_scroll.y + 1, true);
    ScrollTo({m_scroll.x, position});
}

void CMTree::OnHScroll(ScrollCode code, int position, CWnd*) {
    if (code == ScrollCode::LineUp || code == ScrollCode::PageUp)
        position = m_scroll.x - kSidewaysStep;
    else if (code == ScrollCode::LineDown || code == ScrollCode::PageDown)
        position = m_scroll.x + kSidewaysStep;
    ScrollTo({position, m_scroll.y});
}

bool CMTree::OnMouseWheel(uint32_t, int delta, CPoint point) {
    if (m_maxScroll.y <= 0)
        return false;
    ScrollTo({m_scroll.x, FindRowBoundary(m_scroll.y - delta / 4, delta < 0)});
    UpdateHover(point);
    return true;
}

void CMTree::OnPaint(CDC& dc) {
    if (HasStyle(MTreeStyle::Frozen))
        return;
    DrawBackground(dc, GetClientRect());
    if (HasStyle(MTreeStyle::Header))
        DrawHeader(dc);

    const CRect body = m_area.Deflated(0, GetHeaderHeight(), 0, 0);
    dc.IntersectClipRect(body);
    {
        const CSavedDC saved(dc);
        dc.OffsetOrigin(-m_scroll.x, 0);
        const MTreePaintContext context{
            dc, m_columns, m_area.right + m_scroll.x, HasStyle(MTreeStyle::FullRowBackground), m_images, m_imageWidth};
        CPoint corner = CPoint{0, body.top - m_scroll.y};
        if (!HasStyle(MTreeStyle::HideRoot))
            m_root.Draw(context, corner.x, corner.y);
        for (int index = 0; HasStyle(MTreeStyle::HideRoot) && index < m_root.GetChildCount(); ++index)
            corner.y += m_root.GetChildItem(index)->Draw(context, corner.x, corner.y);
    }
    for (int column = 0; column < int(m_columns.size()); ++column) {
        const int x = GetColumnLeft(column + 1) - 1;
        dc.SetPen({kSeparatorColor, m_columns[size_t(column)].gap});
        dc.Polyline({{x, body.top}, {x, body.bottom}});
    }
    if (!m_dropFeedback.IsEmpty()) {
        dc.SetPen({0xFFFFFF, 2});
        dc.SetBrush(CBrush::None());
        dc.SetDrawMode(DrawMode::Xor);
        dc.Rectangle(m_dropFeedback);
    }
}

void CMTree::DrawHeader(CDC& dc) const {
    const int count = int(m_columns.size());
    for (int column = 0; column < count; ++column) {
        DrawHeaderCell(dc, {GetColumnLeft(column), 0, GetColumnLeft(column + 1), kHeaderHeight},
                       m_columns[size_t(column)]);
    }
    if (GetColumnLeft(count) < m_area.right)
        DrawHeaderCell(dc, {GetColumnLeft(count), 0, m_area.right, kHeaderHeight}, {});
}
