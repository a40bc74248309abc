#include "designer/cellgrid/XMCellGrid.h"

#include "common/foundation/Format.h"

namespace {

constexpr ColorRef kGridLine = 0xC0C0C0;
constexpr ColorRef kHeaderFace = 0xC0C0C0;
constexpr ColorRef kSelectedHeader = 0xFFFFC0;
constexpr ColorRef kHeaderEdge = 0x808080;
constexpr int kEdgeReach = 3;
constexpr int kSelectionPen = 3;
constexpr int kFirstTypedKey = 1; // a double click

void OutlineRightAndBottom(CDC& dc, const CRect& box, ColorRef color) {
    dc.DrawLine({box.right - 1, box.top}, {box.right - 1, box.bottom}, color);
    dc.DrawLine({box.left, box.bottom - 1}, {box.right, box.bottom - 1}, color);
}

} // namespace

CXMCellGrid::CXMCellGrid() {
    m_rowHeaderWidth = kRowHeaderWidth;
    m_columnHeaderHeight = kColumnHeaderHeight;
}

bool CXMCellGrid::OnCreate() {
    if (!CXMGrid::OnCreate())
        return false;
    return m_horizontalBar.Create(Style::Child | ScrollBarStyle::Horizontal, {}, this, kHorizontalBar) &&
           m_verticalBar.Create(Style::Child | ScrollBarStyle::Vertical, {}, this, kVerticalBar);
}

void CXMCellGrid::ResetFonts() {
    CXMGrid::ResetFonts();
    m_selection = {};
}

void CXMCellGrid::SetSize(int columns, int rows) {
    m_selection = {};
    CXMGrid::SetSize(columns, rows);
}

void CXMCellGrid::ShowGridLines(bool show) {
    m_gridLines = show;
    Invalidate();
}

CRect CXMCellGrid::GetCellArea() const {
    CRect area = CXMGrid::GetCellArea();
    if (m_verticalBar.IsWindowVisible())
        area.right = std::max(area.left, area.right - CMScrollBar::kThickness);
    if (m_horizontalBar.IsWindowVisible())
        area.bottom = std::max(area.top, area.bottom - CMScrollBar::kThickness);
    return area;
}

// Selection -----------------------------------------------------------------------------------------------------------

void CXMCellGrid::SetSelection(const Block& block) {
    if (block == m_selection)
        return;
    m_selection = block;
    if (block.IsValid() && block.left == block.right && block.top == block.bottom)
        EnsureVisible(block.left, block.top);
    Invalidate();
    Report(XMGridNotify::kSelectionChanged, -1, -1);
}

void CXMCellGrid::SelectFromPress(const Hit& hit, CPoint point, bool extend) {
    if (hit.column == kHeader && hit.row == kHeader)
        return;
    if (hit.row == kHeader) {
        if (const int edge = FindColumnEdge(point); edge >= 0) {
            m_drag = Drag::Column;
            m_dragged = edge;
            SetCapture();
            SetCursor(Cursor::SizeWE);
        } else {
            SetSelection(hit.column >= 0 ? Block{hit.column, 0, hit.column, GetRowCount() - 1} : Block{});
        }
    } else if (hit.column == kHeader) {
        if (const int edge = FindRowEdge(point); edge >= 0) {
            m_drag = Drag::Row;
            m_dragged = edge;
            SetCapture();
            SetCursor(Cursor::SizeNS);
        } else {
            SetSelection(hit.row >= 0 ? Block{0, hit.row, GetColumnCount() - 1, hit.row} : Block{});
        }
    } else if (hit.area == Area::Outside) {
        SetSelection({});
    } else {
        Block block = GetCellSpan(hit.column, hit.row);
        if (extend && m_selection.IsValid()) {
            block = {std::min(block.left, m_selection.left), std::min(block.top, m_selection.top),
                     std::max(block.right, m_selection.right), std::max(block.bottom, m_selection.bottom)};
        }
        SetSelection(block);
    }
}

int CXMCellGrid::FindColumnEdge(CPoint point) const {
    if (m_behaviour & XMGridFlags::FixedColumns || point.y >= m_columnHeaderHeight)
        return -1;
    int found = -1;
    for (int column = m_first.column, right = m_rowHeaderWidth; column < GetColumnCount(); ++column) {
        right += GetColumnWidth(column);
        if (std::abs(point.x - right) <= kEdgeReach)
            found = column;
    }
    return found;
}

int CXMCellGrid::FindRowEdge(CPoint point) const {
    if (m_behaviour & XMGridFlags::FixedRows || point.x >= m_rowHeaderWidth)
        return -1;
    int found = -1;
    for (int row = m_first.row, bottom = m_columnHeaderHeight; row < GetRowCount(); ++row) {
        bottom += GetRowHeight(row);
        if (std::abs(point.y - bottom) <= kEdgeReach)
            found = row;
    }
    return found;
}

// Mouse and keys ------------------------------------------------------------------------------------------------------

void CXMCellGrid::OnLButtonDown(uint32_t keys, CPoint point) {
    EndEdit();
    SetFocus();
    SelectFromPress(HitTest(point), point, keys & MouseKey::Shift);
}

void CXMCellGrid::OnMouseMove(uint32_t, CPoint point) {
    if (m_drag == Drag::Column) {
        SetColumnWidth(m_dragged, std::max(point.x - GetColumnLeft(m_dragged), 0));
        Report(XMGridNotify::kColumnSized, m_dragged, 0);
        SetCursor(Cursor::SizeWE);
    } else if (m_drag == Drag::Row) {
        SetRowHeight(m_dragged, std::max(point.y - GetRowTop(m_dragged), 0));
        Report(XMGridNotify::kRowSized, 0, m_dragged);
        SetCursor(Cursor::SizeNS);
    } else if (FindColumnEdge(point) >= 0) {
        SetCursor(Cursor::SizeWE);
    } else if (FindRowEdge(point) >= 0) {
        SetCursor(Cursor::SizeNS);
    }
}

void CXMCellGrid::OnLButtonUp(uint32_t, CPoint) {
    if (std::exchange(m_drag, Drag::None) != Drag::None)
        ReleaseCapture();
    m_dragged = -1;
}

void CXMCellGrid::OnLButtonDblClk(uint32_t, CPoint point) {
    if (const Hit hit = HitTest(point); hit.area == Area::Cell) {
        SelectCell(hit.column, hit.row);
        BeginEdit(hit.column, hit.row, kFirstTypedKey);
    }
}

void CXMCellGrid::OnRButtonUp(uint32_t, CPoint point) {
    EndEdit();
    const Hit hit = HitTest(point);
    Report(XMGridNotify::kRightClick, hit.column, hit.row, point);
}

void CXMCellGrid::OnKeyDown(int key, bool) {
    const int columnStep = key == Key::Left ? -1 : key == Key::Right ? 1 : 0;
    const int rowStep = key == Key::Up ? -1 : key == Key::Down ? 1 : 0;
    if (columnStep == 0 && rowStep == 0)
        return;
    if (!m_selection.IsValid()) {
        SetSelection({});
        return;
    }
    SelectCell(std::clamp(m_selection.left + columnStep, 0, GetColumnCount() - 1),
               std::clamp(m_selection.top + rowStep, 0, GetRowCount() - 1));
}

void CXMCellGrid::OnChar(QChar character) {
    if (!m_selection.IsValid() || !character.isPrint())
        return;
    SelectCell(m_selection.left, m_selection.top);
    BeginEdit(m_selection.left, m_selection.top, 0, character);
}

// Scrolling -----------------------------------------------------------------------------------------------------------

void CXMCellGrid::OnSize(int, int) {
    // Showing or hiding a scroll bar sizes the window's parts again, which must not start another round.
    if (std::exchange(m_sizing, true))
        return;
    EndEdit();
    UpdateScrollBars();
    m_sizing = false;
}

void CXMCellGrid::UpdateScrollBars() {
    if (!IsWindow())
        return;
    const auto fit = [](int& first, int count, int room, bool strict, auto size) {
        if (count == 0)
            first = 0;
        first = std::clamp(first, 0, std::max(count - 1, 0));
        int total = 0;
        int fitting = 0;
        const auto fits = [&](int more) { return strict ? total + more < room : total + more <= room; };
        for (int index = first; index < count && fits(size(index)); ++index, ++fitting)
            total += size(index);
        if (first + fitting == count) {
            while (first > 0 && fits(size(first - 1))) {
                total += size(--first);
                ++fitting;
            }
        }
        const bool showBar = first > 0 || first + fitting < count;
        if (!showBar)
            first = 0;
        return std::pair{showBar, count - fitting};
    };
    for (int round = 0; round < 2; ++round) {
        const CRect area = GetCellArea();
        const auto [across, lastColumn] = fit(m_first.column, GetColumnCount(), area.Width(), false,
                                              [this](int index) { return GetColumnWidth(index); });
        const auto [down, lastRow] = fit(m_first.row, GetRowCount(), area.Height(), true,
                                         [this](int index) { return GetRowHeight(index); });
        const CRect client = GetClientRect();
        const int right = client.right - (down ? CMScrollBar::kThickness : 0);
        const int bottom = client.bottom - (across ? CMScrollBar::kThickness : 0);
        m_horizontalBar.MoveWindow({0, bottom, right, client.bottom});
        m_horizontalBar.SetScrollRange(0, across ? lastColumn : 0);
        m_horizontalBar.SetPos(m_first.column);
        m_horizontalBar.ShowWindow(across);
        m_verticalBar.MoveWindow({right, 0, client.right, bottom});
        m_verticalBar.SetScrollRange(0, down ? lastRow : 0);
        m_verticalBar.SetPos(m_first.row);
        m_verticalBar.ShowWindow(down);
    }
    Invalidate();
}

void CXMCellGrid::EnsureVisible(int column, int row) {
    const Place before = m_first;
    if (column >= 0 && column < GetColumnCount()) {
        const int fitting = CountFittingColumns();
        if (column < m_first.column)
            m_first.column = column;
        else if (column >= m_first.column + fitting)
            m_first.column = column - fitting + 1;
    }
    if (row >= 0 && row < GetRowCount()) {
        const int fitting = CountFittingRows();
        if (row < m_first.row)
            m_first.row = row;
        else if (row >= m_first.row + fitting)
            m_first.row = row - fitting + 1;
    }
    if (m_first != before) {
        m_horizontalBar.SetPos(m_first.column);
        m_verticalBar.SetPos(m_first.row);
        Invalidate();
    }
}

int CXMCellGrid::Scroll(ScrollCode code, int first, int position, int last) {
    switch (code) {
    case ScrollCode::LineUp:
    case ScrollCode::PageUp:
        return first > 0 ? first - 1 : first;
    case ScrollCode::LineDown:
    case ScrollCode::PageDown:
        return first < last ? first + 1 : first;
    case ScrollCode::ThumbPosition:
    case ScrollCode::ThumbTrack:
        return position;
    default:
        return first;
    }
}

void CXMCellGrid::OnHScroll(ScrollCode code, int position, CWnd*) {
    SetFocus();
    m_first.column = Scroll(code, m_first.column, position, m_horizontalBar.GetScrollState().maximum);
    m_horizontalBar.SetPos(m_first.column);
    Invalidate();
}

void CXMCellGrid::OnVScroll(ScrollCode code, int position, CWnd*) {
    SetFocus();
    m_first.row = Scroll(code, m_first.row, position, m_verticalBar.GetScrollState().maximum);
    m_verticalBar.SetPos(m_first.row);
    Invalidate();
}

// Painting ------------------------------------------------------------------------------------------------------------

void CXMCellGrid::OnPaint(CDC& dc) {
    const CRect area = GetCellArea();
    DrawBackground(dc, area);
    if (m_gridLines) {
        ForEachVisibleCell(area, [&](const CXMGridCell& cell, const CRect& own) {
            const bool spans = cell.IsMaster() || cell.IsCovered();
            OutlineRightAndBottom(dc, spans ? GetCellRect(cell.column, cell.row).value_or(own) : own, kGridLine);
        });
    }
    DrawHeaders(dc);
    {
        const CSavedDC saved(dc);
        dc.IntersectClipRect(area);
        DrawCells(dc, area);
    }
    DrawFrame(dc, area);
    DrawSelection(dc);
}

void CXMCellGrid::DrawHeaders(CDC& dc) const {
    const CRect area = GetCellArea();
    const CSavedDC saved(dc);
    dc.SetFont(CFont::Normal());
    dc.SetTextColor(0);
    constexpr uint32_t kFormat = TextFormat::Center | TextFormat::Line;
    const auto drawBox = [&](const CRect& box, const QString& text, bool selected) {
        dc.FillSolidRect(box, selected ? kSelectedHeader : kHeaderFace);
        OutlineRightAndBottom(dc, box, kHeaderEdge);
        dc.DrawText(text, box, kFormat);
    };
    if (m_rowHeaderWidth > 0 && m_columnHeaderHeight > 0) {
        const CRect corner{0, 0, m_rowHeaderWidth, m_columnHeaderHeight};
        dc.FillSolidRect(corner, kHeaderFace);
        OutlineRightAndBottom(dc, corner, kHeaderEdge);
    }
    const bool rowsValid = m_selection.top >= 0 && m_selection.bottom >= m_selection.top;
    const bool columnsValid = m_selection.left >= 0 && m_selection.right >= m_selection.left;
    int left = area.left;
    for (int column = m_first.column; column < GetColumnCount() && left < area.right; ++column) {
        const CRect box{left, 0, left + GetColumnWidth(column), m_columnHeaderHeight};
        const bool selected = rowsValid && column >= m_selection.left && column <= m_selection.right;
        drawBox(box, Format("%c", QChar(u'A' + column)), selected);
        left = box.right;
    }
    if (left < area.right)
        dc.FillSolidRect({left, 0, area.right, m_columnHeaderHeight}, kHeaderFace);
    int top = area.top;
    for (int row = m_first.row; row < GetRowCount() && top < area.bottom; ++row) {
        const CRect box{0, top, m_rowHeaderWidth, top + GetRowHeight(row)};
        const bool selected = columnsValid && row >= m_selection.top && row <= m_selection.bottom;
        drawBox(box, Format("%d", row + 1), selected);
        top = box.bottom;
    }
    if (top < area.bottom)
        dc.FillSolidRect({0, top, m_rowHeaderWidth, area.bottom}, kHeaderFace);
}

void CXMCellGrid::DrawSelection(CDC& dc) const {
    const Block visible{std::max(m_selection.left, m_first.column), std::max(m_selection.top, m_first.row),
                        std::min(m_selection.right, GetColumnCount() - 1),
                        std::min(m_selection.bottom, GetRowCount() - 1)};
    if (!m_selection.IsValid() || !visible.IsValid())
        return;
    const std::optional<CRect> first = GetCellRect(visible.left, visible.top);
    const std::optional<CRect> last = GetCellRect(visible.right, visible.bottom);
    if (!first || !last)
        return;
    const CSavedDC saved(dc);
    dc.IntersectClipRect(GetCellArea());
    dc.SetPen({.color = 0, .width = kSelectionPen});
    dc.SetBrush(CBrush::None());
    dc.Rectangle({std::min(first->left, last->left), std::min(first->top, last->top),
                  std::max(first->right, last->right), std::max(first->bottom, last->bottom)});
}

// Insertion and deletion ----------------------------------------------------------------------------------------------

void CXMCellGrid::InsertColumn(int index) {
    EndEdit();
    if (index < 0 || index > GetColumnCount())
        index = GetColumnCount();
    const size_t oldColumns = m_columns.size();
    std::vector<std::unique_ptr<CXMGridCell>> cells;
    for (int row = 0; row < GetRowCount(); ++row) {
        for (int column = 0; column <= int(oldColumns); ++column) {
            if (column == index)
                cells.push_back(std::make_unique<CXMGridCell>(column, row));
            if (column < int(oldColumns))
                cells.push_back(std::move(m_cells[size_t(row) * oldColumns + size_t(column)]));
        }
    }
    m_columns.insert(m_columns.begin() + index, XMGridTrack{.size = kColumnWidth});
    ReplaceCells(std::move(cells));
    Renumber();
    UpdateScrollBars();
}

void CXMCellGrid::InsertRow(int index) {
    EndEdit();
    if (index < 0 || index > GetRowCount())
        index = GetRowCount();
    std::vector<std::unique_ptr<CXMGridCell>> added;
    for (int column = 0; column < GetColumnCount(); ++column)
        added.push_back(std::make_unique<CXMGridCell>(column, index));
    m_cells.insert(m_cells.begin() + ptrdiff_t(index) * GetColumnCount(), std::make_move_iterator(added.begin()),
                   std::make_move_iterator(added.end()));
    m_rows.insert(m_rows.begin() + index, XMGridTrack{.size = kRowHeight});
    Renumber();
    UpdateScrollBars();
}

void CXMCellGrid::DeleteColumn(int index) {
    if (index < 0 || index >= GetColumnCount())
        return;
    EndEdit();
    const size_t oldColumns = m_columns.size();
    std::vector<std::unique_ptr<CXMGridCell>> cells;
    for (size_t place = 0; place < m_cells.size(); ++place) {
        if (int(place % oldColumns) != index)
            cells.push_back(std::move(m_cells[place]));
    }
    ReplaceCells(std::move(cells));
    m_columns.erase(m_columns.begin() + index);
    if (m_selection.right >= GetColumnCount())
        m_selection = {};
    if (!m_columns.empty())
        Renumber();
    else
        m_cells.clear();
    UpdateScrollBars();
}

void CXMCellGrid::DeleteRow(int index) {
    if (index < 0 || index >= GetRowCount())
        return;
    EndEdit();
    std::vector<std::unique_ptr<CXMGridCell>> cells;
    for (size_t place = 0; place < m_cells.size(); ++place) {
        if (int(place / m_columns.size()) != index)
            cells.push_back(std::move(m_cells[place]));
    }
    ReplaceCells(std::move(cells));
    m_rows.erase(m_rows.begin() + index);
    if (m_selection.bottom >= GetRowCount())
        m_selection = {};
    Renumber();
    UpdateScrollBars();
}
