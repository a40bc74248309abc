#include "common/kit/ColumnView.h"

namespace {

constexpr int kHeaderHeight = 16;

} // namespace

CColumnView::CColumnView(int rowsPerPage)
    : CMFlatBorder(this), m_rowsPerPage(rowsPerPage), m_colors{g_Theme.ThemeListBack,
                                                               g_Theme.ThemeListGrid,
                                                               g_Theme.ThemeListRowBack,
                                                               g_Theme.ThemeListText,
                                                               0xFFFFC0,
                                                               0xFF0000,
                                                               0xC00000,
                                                               0xFFFFFF,
                                                               0x800000,
                                                               0x00FFFF} {
    EnableDoubleClicks();
}

bool CColumnView::OnCreate() {
    m_topRow = 0;
    m_dragState = DragState::Idle;
    m_pressPoint.reset();
    m_rightPressed = false;
    if (const CWnd* parent = GetParent())
        SetFont(parent->GetFont());
    if (AcceptsDrags())
        m_dropTarget.Register(this, this);
    return true;
}

void CColumnView::OnDestroy() {
    if (std::exchange(m_hovered, false))
        ClearNoRedraw();
    m_dropTarget.Revoke();
    m_dropFeedback = {};
    EndPress();
    SaveColumnLayout();
    m_columns.Clear();
    m_defaultColumns.Clear();
}

intptr_t CColumnView::SendToOwner(NotifyHeader& record, int code) {
    return HasOption(kNotifyOff) ? 0 : SendNotify(record, code);
}

// Columns -------------------------------------------------------------------------------------------------------------

int CColumnView::AddColumn(uint32_t id, const QString& title, uint32_t format, int width) {
    const CxColumn column{.id = id,
                          .width = width,
                          .title = title,
                          .format = format,
                          .fixedWidth = (format & ColumnFormat::Fixed) != 0,
                          .hidden = (format & ColumnFormat::Hidden) != 0};
    m_defaultColumns.Append(column);
    Invalidate();
    return m_columns.Append(column) + 1;
}

uint32_t CColumnView::GetColumnId(int column) const {
    return column >= 0 && column < m_columns.GetCount() ? m_columns[column].id : 0;
}

void CColumnView::ResetColumns() {
    m_columns.Assign(m_defaultColumns);
    Refresh();
}

bool CColumnView::LoadColumnLayout(const QString& file, const QString& section) {
    m_layoutFile = file;
    m_layoutSection = section;
    Invalidate();
    return m_columns.LoadLayout(m_defaultColumns, file, section);
}

void CColumnView::SaveColumnLayout() const {
    // Without a window the columns are gone, and saving would wipe the stored layout.
    if (!m_layoutFile.isEmpty() && !m_layoutSection.isEmpty() && !m_columns.IsEmpty())
        m_columns.SaveLayout(m_layoutFile, m_layoutSection);
}

int CColumnView::GetHeaderHeight() const {
    return HasOption(kHeader) ? kHeaderHeight : 0;
}

int CColumnView::GetColumnLeft(int column) const {
    int left = 0;
    for (int before = 0; before < column; ++before)
        left += m_columns[before].GetShownWidth();
    return left;
}

int CColumnView::ColumnFromX(int x) const {
    int right = 0;
    for (int column = 0; column < m_columns.GetCount(); ++column) {
        right += m_columns[column].GetShownWidth();
        if (x < right && !m_columns[column].hidden)
            return column;
    }
    return m_columns.GetCount();
}

int CColumnView::ColumnAtPos(CPoint point) const {
    const bool inHeader = point.x >= 0 && point.y >= 0 && point.y < GetHeaderHeight();
    return inHeader && !m_columns.IsEmpty() ? ColumnFromX(point.x) : -1;
}

std::optional<CRect> CColumnView::GetColumnBounds(const CRect& row, int column) const {
    if (column < 0 || column >= m_columns.GetCount())
        return std::nullopt;
    const int left = row.left + GetColumnLeft(column);
    if (left > row.right)
        return std::nullopt;
    return CRect{left, row.top, left + m_columns[column].GetShownWidth(), row.bottom};
}

// Drawing -------------------------------------------------------------------------------------------------------------

void CColumnView::SetColor(ListColor role, ColorRef color) {
    m_colors.at(size_t(role)) = color;
    Invalidate();
}

RowColors CColumnView::GetStateColors(bool selected, bool hot) const {
    using enum ListColor;
    if (selected)
        return {GetColor(hot ? SelectedHotBack : SelectedBack), GetColor(hot ? SelectedHotText : SelectedText)};
    return {GetColor(hot ? HotBack : RowBack), GetColor(hot ? HotText : Text)};
}

void CColumnView::Refresh(uint32_t flags) {
    if (!IsWindow() || HasOption(kNoRedraw))
        return;
    if (flags & kLayout)
        RecalcLayout();
    if (flags & (kLayout | kRedraw))
        Invalidate();
}

void CColumnView::OnPaint(CDC& dc) {
    if (HasOption(kNoRedraw))
        return;
    const CSavedDC saved(dc);
    const CRect body = GetBodyRect();
    dc.IntersectClipRect(GetRowsRect());
    if (HasOption(kHeader) && dc.GetClipBox().Intersects({0, 0, body.right, GetHeaderHeight()}))
        DrawHeader(dc, body.right);
    dc.IntersectClipRect(body);
    DrawBackground(dc, GetRowsRect());
    DrawRows(dc, body);
    DrawColumnLines(dc, body);
}

void CColumnView::DrawBackground(CDC& dc, const CRect& rect) {
    dc.FillSolidRect(rect, GetColor(ListColor::Back));
}

void CColumnView::DrawHeader(CDC& dc, int width) {
    dc.FillSolidRect({0, 0, width, kHeaderHeight}, m_headerFiller.colors.shadow);
    int x = 0;
    int pad = 0;
    for (const CxColumn& column : m_columns) {
        if (column.hidden)
            continue;
        const CRect cell{x + pad, 0, x + column.width - column.lineWidth / 2 - 1, kHeaderHeight};
        if (!cell.IsEmpty())
            DrawHeaderCell(dc, cell, column);
        x += column.width;
        pad = (column.lineWidth - 1) / 2;
    }
    if (x < width)
        DrawHeaderCell(dc, {x + pad, 0, width, kHeaderHeight}, m_headerFiller);
}

void CColumnView::DrawHeaderCell(CDC& dc, const CRect& rect, const CxColumn& column) {
    const CSavedDC saved(dc);
    const HeaderColors& colors = column.colors;
    dc.FillGradient(rect, colors.top, colors.bottom, false);
    dc.SetPen({colors.light});
    dc.Polyline({{rect.left, rect.bottom}, {rect.left, rect.top}, {rect.right, rect.top}});
    dc.SetPen({colors.shadow});
    dc.Polyline({{rect.left, rect.bottom}, {rect.right, rect.bottom}, {rect.right, rect.top - 1}});

    const CRect inner = rect.Deflated(1, 1);
    dc.SetPen({colors.innerShadow});
    dc.Polyline({{inner.right, inner.top}, {inner.right, inner.bottom}, {inner.left - 1, inner.bottom}});
    dc.SetTextColor(colors.text);
    dc.DrawText(column.title, inner.Deflated(2, 0, 0, 0), TextFormat::Cell | column.GetAlignment());
}

void CColumnView::DrawColumnLines(CDC& dc, const CRect& area) const {
    int right = 0;
    for (const CxColumn& column : m_columns) {
        right += column.GetShownWidth();
        const int left = right - 1 - column.lineWidth / 2;
        if (!column.hidden && column.lineWidth > 0)
            dc.FillSolidRect({left, area.top, left + column.lineWidth, area.bottom}, GetColor(ListColor::Grid));
    }
}

void CColumnView::DrawTextCell(CDC& dc, const CRect& cell, const QString& text, RowColors colors, uint32_t format) {
    if (cell.IsEmpty())
        return;
    dc.FillSolidRect(cell, colors.back);
    const CRect textRect = GetCellTextRect(cell);
    if (text.isEmpty() || textRect.IsEmpty())
        return;
    dc.SetBkColor(kNoColor);
    dc.SetTextColor(colors.text);
    dc.DrawText(text, textRect, format);
}

// Scrolling -----------------------------------------------------------------------------------------------------------

void CColumnView::SetTopIndex(int row) {
    row = std::max(row, 0);
    if (row == m_topRow)
        return;
    m_topRow = row;
    m_scrollBar.SetPos(row);
    OnTopIndexChanged();
    Refresh(kRedraw);
}

bool CColumnView::OnScroll(ScrollCode code, int position, bool scroll) {
    const std::optional<int> target = m_scrollBar.GetTarget(code, position, m_rowsPerPage);
    if (!target || m_dragState == DragState::Column)
        return false;
    if (scroll)
        SetTopIndex(*target);
    return true;
}

void CColumnView::OnVScroll(ScrollCode code, int position, CWnd*) {
    SetFocus();
    OnScroll(code, position, true);
}

// Mouse ---------------------------------------------------------------------------------------------------------------

void CColumnView::FillMouseInfo(MouseNotifyInfo& record, uint32_t keys, CPoint point) const {
    record.keys = keys;
    record.point = point;
    record.screenPoint = ClientToScreen(point);
    record.column = ColumnFromX(point.x);
}

int CColumnView::FindColumnEdge(CPoint point) const {
    if (ColumnAtPos(point) < 0)
        return -1;
    // The last of several edges in one place, so that a column narrowed to nothing can be opened again.
    int found = -1;
    int right = 0;
    for (int column = 0; column < m_columns.GetCount(); ++column) {
        right += m_columns[column].GetShownWidth();
        if (!m_columns[column].hidden && !m_columns[column].fixedWidth && std::abs(point.x - right + 1) <= 1)
            found = column;
    }
    return found;
}

void CColumnView::BeginColumnResize(int column) {
    m_dragState = DragState::ResizingColumn;
    m_resizedColumn = column;
    SetCapture();
    ClipCursor(ClientToScreen(GetRowsRect().Deflated(GetColumnLeft(column), 0, 0, 0)));
}

void CColumnView::OnLButtonDown(uint32_t keys, CPoint point) {
    SetFocus();
    m_pressPoint = point;
    m_pressColumn = ColumnFromX(point.x);
    if (m_dragState != DragState::Idle)
        return;
    if (const int edge = FindColumnEdge(point); edge >= 0)
        BeginColumnResize(edge);
    else
        PressRows(keys, point);
}

void CColumnView::OnRButtonDown(uint32_t, CPoint point) {
    SetFocus();
    m_rightPressed = true;
    m_pressColumn = ColumnFromX(point.x);
}

void CColumnView::OnMouseMove(uint32_t keys, CPoint point) {
    if (!(keys & MouseKey::Right))
        m_rightPressed = false;
    if (!(keys & MouseKey::Left))
        EndPress();

    if (m_dragState == DragState::ResizingColumn && m_resizedColumn < m_columns.GetCount()) {
        SetCursor(Cursor::SizeWE);
        m_columns[m_resizedColumn].width = std::max(point.x - GetColumnLeft(m_resizedColumn), 0);
        Refresh();
    } else if (m_dragState == DragState::Idle) {
        if (FindColumnEdge(point) >= 0)
            SetCursor(Cursor::SizeWE);
        TrackMouse(keys, point);
    }
}

void CColumnView::EndPress() {
    m_pressPoint.reset();
    if (m_dragState != DragState::ResizingColumn)
        return;
    m_dragState = DragState::Idle;
    ClipCursor({});
    if (HasCapture())
        ReleaseCapture();
}

void CColumnView::OnCaptureLost() {
    EndPress();
}

// Dragging ------------------------------------------------------------------------------------------------------------

bool CColumnView::IsDragGesture(uint32_t keys, CPoint point) const {
    return (keys & MouseKey::Left) && m_pressPoint && IsDragDistance(*m_pressPoint, point);
}

std::optional<uint32_t> CColumnView::RunDrag(DragState kind, const CDataObject& data) {
    const CWndHandle alive = this;
    m_pressPoint.reset();
    m_dragState = kind;
    const uint32_t effect = DoDragDrop(*this, data);
    if (!alive)
        return std::nullopt;
    m_dragState = DragState::Idle;
    return effect;
}

void CColumnView::BeginDropHover(uint32_t acceptedEffects) {
    // The mark is drawn straight on the picture, which must therefore be complete and then stay as it is.
    UpdateWindow();
    SetNoRedraw();
    m_hovered = true;
    m_acceptedEffects = acceptedEffects;
}

void CColumnView::SetDropFeedback(const CRect& rect) {
    if (rect == m_dropFeedback)
        return;
    CClientDC dc(this);
    dc.SetPen({0xFFFFFF, 2});
    dc.SetBrush(CBrush::None());
    dc.SetDrawMode(DrawMode::Xor);
    for (const CRect& mark : {std::exchange(m_dropFeedback, rect), rect}) {
        if (!mark.IsEmpty())
            dc.Rectangle(mark);
    }
}

void CColumnView::OnDragLeave() {
    SetDropFeedback({});
    m_hovered = false;
    ClearNoRedraw();
    // Catches up with whatever changed meanwhile.
    Refresh();
}
