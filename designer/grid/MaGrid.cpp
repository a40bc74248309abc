#include "designer/grid/MaGrid.h"

namespace {

constexpr GridColors kReadOnlyColors{0xE0E0E0, 0, 0xE0E0E0, 0};
constexpr GridColors kEditableColors{0x80FFFF, 0, 0xE0FFFF, 0};
constexpr int kWheelDeltaPerRow = 40;

int GetScrollTarget(ScrollCode code, int current, int tracked, int page) {
    switch (code) {
    case ScrollCode::LineUp:
        return current - 1;
    case ScrollCode::LineDown:
        return current + 1;
    case ScrollCode::PageUp:
        return current - page;
    case ScrollCode::PageDown:
        return current + page;
    case ScrollCode::Top:
        return 0;
    case ScrollCode::Bottom:
        return INT_MAX;
    default:
        return tracked;
    }
}

void PlaceBar(CMScrollBar& bar, const CRect& rect, int last, int position) {
    bar.MoveWindow(rect);
    bar.SetScrollRange(0, last);
    bar.SetPos(position);
    bar.ShowWindow(!rect.IsEmpty());
}

} // namespace

CMaGrid::CMaGrid() {
    EnableDoubleClicks();
    SetBackgroundColor(SysColor::ButtonShadow);
}

bool CMaGrid::Create(CWnd* parent, int id, const CRect& rect) {
    return CreateWnd({}, Style::TabChild, rect, parent, id);
}

bool CMaGrid::OnCreate() {
    m_current = {};
    m_first = {0, 0};
    return m_horizontalBar.Create(Style::Child | ScrollBarStyle::Horizontal, {}, this, kHorizontalBar) &&
           m_verticalBar.Create(Style::Child | ScrollBarStyle::Vertical, {}, this, kVerticalBar);
}

void CMaGrid::OnDestroy() {
    m_source = nullptr;
    m_columns.clear();
    m_rowCount = 0;
}

void CMaGrid::SetOptions(uint32_t add, uint32_t remove) {
    m_options = (m_options | add) & ~remove;
    Recount();
}

void CMaGrid::SetRowSource(CRecordSource* source) {
    // A new source is sorted as the last one was.
    for (const CGridColumn& column : m_columns) {
        if (const auto direction = m_source ? m_source->GetSortDir(column.field) : SortDirection::None;
            source && direction != SortDirection::None)
            source->SetSort(column.field, direction);
    }
    m_source = source;
    Recount();
}

int CMaGrid::AddColumn(const QString& field, const QString& title, uint32_t flags, int width) {
    const RecordColumn* info = m_source && !field.isEmpty() ? m_source->GetColumnInfoByName(field) : nullptr;
    if (!m_source || (!info && !field.isEmpty()))
        return -1;
    CGridColumn column{field, title.isEmpty() ? field : title, flags, width, info ? info->type : VarType::Empty};
    if (!info || !info->updatable)
        column.flags |= GridColumnFlags::ReadOnly;
    if (column.Has(GridColumnFlags::RowNumber)) {
        column.type = VarType::UI4;
        column.format = "%d.";
    }
    column.colors = column.Has(GridColumnFlags::ReadOnly) ? kReadOnlyColors : kEditableColors;
    if (column.Has(GridColumnFlags::CheckBox))
        column.colors.back = column.colors.selectedBack = SysColor::ButtonFace;
    m_columns.push_back(std::move(column));
    RecalcLayout();
    return GetColumnCount() - 1;
}

void CMaGrid::SetColumnWidth(int index, int width) {
    m_columns[index].width = std::max(width, 0);
    RecalcLayout();
}

void CMaGrid::Reload() {
    const Place current = std::exchange(m_current, {});
    m_first.column = 0;
    Recount();
    SetCurCell(current.column, current.row, GridCause::Internal);
}

void CMaGrid::Recount() {
    m_rowCount = m_source ? m_source->GetRowCount() + HasOption(GridOptions::NewRowLine) : 0;
    RecalcLayout();
}

void CMaGrid::Notify(GridNotify& record, int code) {
    if (IsColumn(record.column))
        record.field = m_columns[record.column].field;
    SendNotify(record, code);
}

void CMaGrid::Notify(int code, Place place) {
    GridNotify record(place.column, place.row);
    Notify(record, code);
}

GridCell CMaGrid::ReadCell(int column, int row) {
    if (!IsColumn(column))
        return {};
    const CGridColumn info = m_columns[column];
    GridNotify record(column, row);
    GridCell& cell = record.cell;
    cell.colors = info.colors;
    if (info.Has(GridColumnFlags::RowNumber)) {
        cell.value = CVariant::FromInteger(VarType::UI4, row + 1);
    } else if (info.IsBound() && IsNewRowLine(row)) {
        cell.value =
            info.newRowText.isEmpty() || info.type == VarType::Date ? CVariant::Null() : CVariant(info.newRowText);
    } else if (info.IsBound()) {
        const auto value = m_source && m_source->MoveTo(row) ? m_source->GetValue(info.field) : std::nullopt;
        if (!value)
            return cell;
        cell.value = *value;
    }
    if (info.Has(GridColumnFlags::OwnerText))
        Notify(record, GridNotify::kCellValue);
    cell.text = info.FormatValue(cell.value);
    if (info.Has(GridColumnFlags::OwnerColors))
        Notify(record, GridNotify::kDrawCell);
    return cell;
}

void CMaGrid::SetCurCell(int column, int row, GridCause cause) {
    const Place place{std::clamp(column, -1, GetColumnCount() - 1), std::clamp(row, -1, m_rowCount - 1)};
    if (const Place old = std::exchange(m_current, place); old != place) {
        RedrawRow(old.row);
        RedrawRow(place.row);
        ScrollIntoView(place);
    }
    if (cause != GridCause::Silent) {
        GridNotify record(place.column, place.row);
        record.cause = cause;
        Notify(record, GridNotify::kCurrentCellChanged);
    }
}

void CMaGrid::RecalcLayout() {
    const CRect client = GetClientRect();
    int width = GetRowHeaderWidth();
    for (const CGridColumn& column : m_columns)
        width += column.width;

    // Either bar takes room that may call for the other.
    m_area = client;
    for (int pass = 0; pass < 2; ++pass) {
        if (m_rowCount > GetRowsPerPage())
            m_area.right = client.right - CMScrollBar::kThickness;
        if (width > m_area.right && GetColumnCount() > 1)
            m_area.bottom = client.bottom - CMScrollBar::kThickness;
    }
    m_lastFirst = {GetFirstColumnShowing(GetColumnCount() - 1), std::max(m_rowCount - GetRowsPerPage(), 0)};
    m_first = {std::clamp(m_first.column, 0, m_lastFirst.column), std::clamp(m_first.row, 0, m_lastFirst.row)};
    PlaceBar(m_horizontalBar, {0, m_area.bottom, m_area.right, client.bottom}, m_lastFirst.column, m_first.column);
    PlaceBar(m_verticalBar, {m_area.right, GetHeaderHeight(), client.right, m_area.bottom}, m_lastFirst.row,
             m_first.row);
    Invalidate();
}

int CMaGrid::GetFirstColumnShowing(int last) const {
    int room = m_area.right - GetRowHeaderWidth();
    int first = last;
    while (first >= 0 && (room -= m_columns[first].width) >= 0)
        --first;
    return std::max(std::min(first + 1, last), 0);
}

int CMaGrid::GetColumnLeft(int column) const {
    int left = GetRowHeaderWidth();
    for (int index = m_first.column; index < column; ++index)
        left += m_columns[index].width;
    return left;
}

std::optional<CRect> CMaGrid::GetCellRect(int column, int row) const {
    if ((column != kHeader && (column < m_first.column || column >= GetColumnCount())) ||
        (row != kHeader && (row < m_first.row || row >= m_rowCount)))
        return {};
    const CRect rect{column == kHeader ? 0 : GetColumnLeft(column), row == kHeader ? 0 : GetRowTop(row),
                     GetColumnLeft(column + 1), row == kHeader ? GetHeaderHeight() : GetRowTop(row + 1)};
    return rect.left < m_area.right && rect.top < m_area.bottom ? std::optional(rect) : std::nullopt;
}

CRect CMaGrid::GetCellScreenRect(int column, int row) const {
    return ClientToScreen(GetCellRect(column, row).value_or(CRect()));
}

CMaGrid::Place CMaGrid::HitTest(CPoint point) const {
    if (!m_area.Contains(point))
        return {kOutside, kOutside};
    Place place{kHeader, kHeader};
    if (point.x >= GetRowHeaderWidth()) {
        place.column = m_first.column;
        while (IsColumn(place.column) && GetColumnLeft(place.column + 1) <= point.x)
            ++place.column;
    }
    if (point.y >= GetHeaderHeight())
        place.row = m_first.row + (point.y - GetHeaderHeight()) / m_rowHeight;
    return {place.column < GetColumnCount() ? place.column : kOutside, place.row < m_rowCount ? place.row : kOutside};
}

void CMaGrid::RedrawRow(int row) {
    if (const auto header = row >= 0 ? GetCellRect(kHeader, row) : std::nullopt)
        InvalidateRect({0, header->top, m_area.right, header->bottom});
}

void CMaGrid::ScrollTo(Place first) {
    if (first == m_first)
        return;
    const Place old = std::exchange(m_first, first);
    RecalcLayout();
    if (m_first.column != old.column)
        Notify(GridNotify::kColumnsMoved, {0, 0});
}

void CMaGrid::ScrollIntoView(Place place) {
    Place first = m_first;
    if (place.column >= 0)
        first.column = std::clamp(first.column, GetFirstColumnShowing(place.column), place.column);
    if (place.row >= 0)
        first.row = std::clamp(first.row, place.row - GetRowsPerPage() + 1, place.row);
    ScrollTo(first);
}

// Taking the focus ends an edit, whose editor would otherwise stay behind.
void CMaGrid::OnVScroll(ScrollCode code, int position, CWnd*) {
    SetFocus();
    ScrollTo({m_first.column, GetScrollTarget(code, m_first.row, position, GetRowsPerPage())});
}

void CMaGrid::OnHScroll(ScrollCode code, int position, CWnd*) {
    SetFocus();
    ScrollTo({GetScrollTarget(code, m_first.column, position, 1), m_first.row});
}

bool CMaGrid::OnMouseWheel(uint32_t, int delta, CPoint) {
    if (m_editor)
        SetFocus();
    ScrollTo({m_first.column, m_first.row - delta / kWheelDeltaPerRow});
    return true;
}

void CMaGrid::OnKillFocus(CWnd*) {
    Invalidate();
    Notify(GridNotify::kFocusLost, m_current);
}
