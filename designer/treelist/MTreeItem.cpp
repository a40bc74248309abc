#include "designer/treelist/MTreeItem.h"

namespace {

constexpr ColorRef kLineColor = 0xC0C0C0;
constexpr int kConnectorY = 8;
constexpr int kLabelPadding = 4;

// By [selected][hot].
constexpr ColorRef kBackColors[2][2] = {{0xFFFFFF, 0xFFFFFF}, {0xC00000, 0x800000}};
constexpr ColorRef kTextColors[2][2] = {{0x000000, 0xFF0000}, {0xFFFFFF, 0x00FFFF}};

void DrawDottedLine(CDC& dc, CPoint from, CPoint to) {
    dc.SetPen({.color = kLineColor, .style = PenStyle::Dot});
    dc.Polyline({from, to});
}

bool IsCell(int cell) {
    return cell >= 0 && cell < CMTreeItem::kCellCount;
}

} // namespace

void CMTreeItem::SetText(int cell, const QString& text) {
    if (IsCell(cell))
        m_cells[size_t(cell)] = text;
}

QString CMTreeItem::GetText(int cell) const {
    return IsCell(cell) ? m_cells[size_t(cell)] : QString();
}

CMTreeItem* CMTreeItem::FindItem(int id) {
    CMTreeItem* found = id == m_id ? this : nullptr;
    for (int index = 0; !found && index < GetChildCount(); ++index)
        found = GetChildItem(index)->FindItem(id);
    return found;
}

bool CMTreeItem::SetExpanded(bool expanded) {
    const bool before = IsExpanded();
    if (GetChildCount() == 0) {
        SetFlag(kExpanded, before && expanded && CanExpand());
        return CanExpand() && IsExpanded() != before;
    }
    SetFlag(kExpanded, expanded);
    return expanded != before;
}

void CMTreeItem::SetSelected(bool selected) {
    m_selected = selected;
    OnSelectionChanged();
}

void CMTreeItem::Measure() {
    m_metrics.labelWidth = MeasureText(GetLabelFont(), GetText(0)).cx;
}

int CMTreeItem::GetWidth() const {
    return m_metrics.labelOffset + m_metrics.labelWidth + kLabelPadding + (m_image > 0 ? kImageSize : 0);
}

int CMTreeItem::GetSubtreeHeight() const {
    int height = m_metrics.height + m_metrics.extraHeight;
    for (int index = 0; IsExpanded() && index < GetChildCount(); ++index)
        height += GetChildItem(index)->GetSubtreeHeight();
    return height;
}

int CMTreeItem::GetSubtreeWidth() const {
    int width = GetWidth();
    for (int index = 0; IsExpanded() && index < GetChildCount(); ++index)
        width = std::max(width, GetChildItem(index)->GetSubtreeWidth() + m_metrics.childIndent);
    return width;
}

int CMTreeItem::Draw(const MTreePaintContext& context, int x, int y) const {
    const int limit = context.columns.empty() ? context.clientWidth : context.columns.front().width;
    const CRect visible = context.dc.GetClipBox();
    const int bottom = y + m_metrics.height;
    if (limit > 0 && bottom > visible.top && y < visible.bottom)
        DrawRow(context, {x, y}, limit);

    const int childX = x + m_metrics.childIndent;
    const int childCount = IsExpanded() ? GetChildCount() : 0;
    if (childCount > 0 && !HasFlag(kNoChildLine) && childX < limit && bottom < visible.bottom) {
        const int lastTop =
            y + GetSubtreeHeight() - m_metrics.extraHeight - GetChildItem(childCount - 1)->GetSubtreeHeight();
        const int lineX = childX + m_metrics.expandBox.Width() / 2;
        const int lineTop = std::max(bottom, visible.top);
        const int lineBottom = std::min(lastTop + kConnectorY, visible.bottom);
        if (lineTop < lineBottom)
            DrawDottedLine(context.dc, {lineX, lineTop}, {lineX, lineBottom});
    }
    int height = m_metrics.height;
    for (int index = 0; index < childCount; ++index)
        height += GetChildItem(index)->Draw(context, childX, y + height);
    return height + m_metrics.extraHeight;
}

void CMTreeItem::DrawRow(const MTreePaintContext& context, CPoint corner, int limit) const {
    const CPoint connector = corner + CPoint{m_metrics.expandBox.Width() / 2, kConnectorY};
    if (m_metrics.labelOffset > 0 && connector.x < limit)
        DrawDottedLine(context.dc, connector, connector + CPoint{m_metrics.labelOffset, 0});

    int labelStart = corner.x + m_metrics.labelOffset;
    if (m_image > 0 && !context.images.IsNull()) {
        if (labelStart + context.imageWidth < limit)
            context.dc.DrawBitmap(labelStart, corner.y, context.images.GetCell(m_image - 1, context.imageWidth));
        labelStart += context.imageWidth;
    }
    if (!HasFlag(kNoLabel))
        DrawLabel(context, {labelStart, corner.y, context.clientWidth, corner.y + m_metrics.height});

    const CRect box = m_metrics.expandBox.Translated(corner);
    if (CanExpand() && box.right < limit)
        DrawExpandBox(context.dc, box);
}

void CMTreeItem::DrawExpandBox(CDC& dc, const CRect& box) const {
    dc.SetPen({.color = 0x909090});
    dc.SetBrush({});
    dc.RoundRect(box, {2, 2});
    const CPoint center = box.CenterPoint();
    dc.DrawLine({box.left + 2, center.y}, {box.right - 2, center.y}, 0);
    if (!IsExpanded())
        dc.DrawLine({center.x, box.top + 2}, {center.x, box.bottom - 2}, 0);
}

ColorRef CMTreeItem::GetTextColor() const {
    return kTextColors[m_selected][m_hot];
}

void CMTreeItem::DrawLabel(const MTreePaintContext& context, const CRect& rect) const {
    const bool hasColumns = !context.columns.empty();
    const int labelEnd = rect.left + m_metrics.labelWidth + kLabelPadding;
    int rowEnd = hasColumns ? 0 : labelEnd;
    for (const MTreeColumn& column : context.columns)
        rowEnd += column.width;
    const int firstColumnEnd = hasColumns ? context.columns.front().width : labelEnd;
    const int backgroundEnd = context.fullRowBackground ? rect.right : rowEnd;
    context.dc.FillSolidRect({std::min(rect.left, firstColumnEnd), rect.top, backgroundEnd, rect.bottom},
                             kBackColors[m_selected][m_hot]);

    const CRect label{rect.left + 2, rect.top, hasColumns ? firstColumnEnd - 3 : labelEnd, rect.bottom};
    if (!label.IsEmpty()) {
        context.dc.SetFont(GetLabelFont());
        context.dc.SetTextColor(GetTextColor());
        context.dc.DrawText(GetText(0), label, TextFormat::Cell & ~TextFormat::VCenter);
    }

    int left = firstColumnEnd;
    for (size_t cell = 1; cell < context.columns.size(); left += context.columns[cell++].width)
        DrawCell(context, int(cell), {left, rect.top, left + context.columns[cell].width, rect.bottom});
}

void CMTreeItem::DrawCell(const MTreePaintContext& context, int cell, const CRect& rect) const {
    constexpr int kLongestShownText = 1000;
    const CRect inside = rect.Deflated(2, 0, 3, 0);
    if (inside.IsEmpty())
        return;
    context.dc.SetFont(CFont::Normal());
    context.dc.SetTextColor(GetTextColor());
    context.dc.DrawText(GetText(cell).left(kLongestShownText), inside,
                        TextFormat::Cell | context.columns[size_t(cell)].alignment);
}
