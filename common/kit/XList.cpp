// CxList's layout, drawing and selection; its input, editing requests and drags are in XListInput.cpp.

#include "common/kit/XList.h"

#include "common/kit/RowStack.h"

namespace {

constexpr int kRowsPerPage = 8;

} // namespace

CxList::CxList() : CColumnView(kRowsPerPage) {}

CxList::~CxList() {
    m_options |= kNotifyOff | kNoRedraw;
    DestroyWindow();
}

bool CxList::Create(CWnd* parent, int id, const CRect& rect, uint32_t style) {
    return parent && CreateWnd({}, style | Style::Child, rect.IsEmpty() ? CRect{0, 0, 1, 1} : rect, parent, id);
}

bool CxList::CreateAt(uint32_t style, int x, int y, int width, int height, CWnd* parent, int id) {
    return Create(parent, id, CRect::FromSize(x, y, width, height), style);
}

bool CxList::OnCreate() {
    m_hotRow = -1;
    if (HasOption(kNoBorder))
        SetBorderWidth(0);
    return CColumnView::OnCreate();
}

// Asking the parent ---------------------------------------------------------------------------------------------------

intptr_t CxList::Notify(CxListNotifyInfo& record, int code) {
    record.list = this;
    return SendToOwner(record, code);
}

intptr_t CxList::NotifyRow(int code, int row, int value) {
    CxListNotifyInfo record;
    record.index = record.row = row;
    record.value = value;
    return Notify(record, code);
}

int CxList::GetItemCount() {
    CxListNotifyInfo record;
    record.index = 0;
    Notify(record, CxListNotifyCode::GetItemCount);
    return record.value;
}

int CxList::GetItemHeight(int row) {
    CxListNotifyInfo record;
    record.index = row;
    Notify(record, CxListNotifyCode::GetItemHeight);
    return record.value;
}

void CxList::OnTopIndexChanged() {
    NotifyRow(CxListNotifyCode::TopIndexChanged, m_topRow);
}

// Layout --------------------------------------------------------------------------------------------------------------

CRowStack CxList::GetRowStack() {
    return {GetBodyRect(), GetItemCount(), m_topRow, [this](int row) { return GetItemHeight(row); }};
}

void CxList::ItemsChanged() {
    TrimSelection(GetItemCount() - 1);
    Refresh();
}

void CxList::RecalcLayout() {
    if (!IsWindow())
        return;
    const CRowStack::Fit fit = GetRowStack().FitToArea();
    m_lastTopRow = fit.lastTopRow;
    const bool needsScrollBar = fit.needsScrollBar && !HasOption(kNoScrollBar);
    if (needsScrollBar != m_scrollBar.IsWindow())
        Invalidate();
    if (needsScrollBar)
        m_scrollBar.Show(*this, fit.lastTopRow, fit.topRow);
    else
        m_scrollBar.DestroyWindow();
    SetTopIndex(fit.topRow);
}

bool CxList::EnsureVisible(int row) {
    if (!IsWindow() || row < 0 || row >= GetItemCount())
        return false;
    const int oldTop = m_topRow;
    SetTopIndex(GetRowStack().GetTopRowShowing(row));
    return m_topRow != oldTop;
}

std::optional<CRect> CxList::GetRowRect(int row) {
    return GetRowStack().GetRowRect(row);
}

std::optional<CRect> CxList::GetCellRect(int row, int column) {
    const auto band = row == -1 ? CRect{0, 0, GetRowsRect().right, GetHeaderHeight()} : GetRowRect(row);
    return band ? GetColumnBounds(*band, column) : std::nullopt;
}

void CxList::ForEachShownRow(const std::function<bool(int row, const CRect& rect)>& visit) {
    if (IsWindow())
        GetRowStack().ForEachShown(visit);
}

int CxList::HitTest(int x, int y) {
    const int row = HitTestInsert({x, y});
    return row == GetItemCount() ? kBelowRows : row;
}

int CxList::HitTestInsert(CPoint point) {
    return GetBodyRect().Contains(point) ? GetRowStack().GetRowAt(point.y) : kOutsideRows;
}

int CxList::InsertPosAt(CPoint point) {
    return GetBodyRect().Contains(point) ? GetRowStack().GetInsertPosAt(point.y) : kOutsideRows;
}

int CxList::ColumnInsertPos(CPoint point) {
    const int column = ColumnAtPos(point);
    const std::optional<CRect> cell = GetCellRect(-1, column);
    return cell && point.x >= cell->CenterPoint().x ? column + 1 : column;
}

// Drawing -------------------------------------------------------------------------------------------------------------

void CxList::RedrawItem(int row) {
    if (const std::optional<CRect> rect = IsWindow() && !HasOption(kNoRedraw) ? GetRowRect(row) : std::nullopt)
        InvalidateRect(*rect);
}

void CxList::DrawRows(CDC& dc, const CRect&) {
    const CRect invalid = dc.GetClipBox();
    GetRowStack().ForEachShown([&](int row, const CRect& rect) {
        if (rect.Intersects(invalid)) {
            const CSavedDC saved(dc);
            DrawItem(row, dc, rect);
        }
        return true;
    });
}

void CxList::DrawItem(int row, CDC& dc, const CRect& rect) {
    const CMColumnSet& columns = GetColumns();
    if (columns.IsEmpty())
        return DrawCell(row, dc, 0, rect);
    int left = rect.left;
    for (int column = 0; column < columns.GetCount() && left < rect.right; ++column) {
        if (!columns[column].hidden)
            DrawCell(row, dc, column, {left, rect.top, left + columns[column].width, rect.bottom});
        left += columns[column].GetShownWidth();
    }
}

// Selection -----------------------------------------------------------------------------------------------------------

CIndexArray CxList::GetSelectedItems(bool sorted) const {
    CIndexArray rows = m_selection;
    if (sorted)
        rows.Sort();
    return rows;
}

bool CxList::HasValidSelection() {
    return GetFocusIndex() >= 0 && GetFocusIndex() < GetItemCount();
}

void CxList::AddToSelection(int row) {
    if (row < 0 || IsSelected(row))
        return;
    m_selection.push_back(row);
    m_anchorRow = row;
}

void CxList::TrimSelection(int row) {
    std::erase_if(m_selection, [row](int index) { return index > row; });
}

void CxList::RemoveSelectedBelow(int row) {
    std::erase_if(m_selection, [row](int index) { return index < row; });
}

void CxList::SelectRangeTo(int row) {
    const bool fromFirst = m_lastMode == SelectMode::Range || row == GetFirstSelected();
    const bool hasAnchor = m_anchorRow >= 0 && m_anchorRow < GetItemCount();
    const int start = fromFirst || !hasAnchor ? GetFirstSelected() : m_anchorRow;
    const int step = row < start ? -1 : 1;
    m_selection.clear();
    for (int index = start; index != row + step; index += step)
        m_selection.push_back(index);
}

void CxList::SelectWithMode(int row, SelectMode mode) {
    if (row < 0)
        return;
    if (mode == SelectMode::Range && !m_selection.empty()) {
        SelectRangeTo(row);
    } else if (mode == SelectMode::Toggle && IsSelected(row)) {
        RemoveFromSelection(row);
        m_anchorRow = row;
    } else {
        if (mode == SelectMode::Plain)
            ClearSelection();
        AddToSelection(row);
    }
    m_lastMode = mode;
}

bool CxList::SelectWithModeChecked(int row, SelectMode mode) {
    if (row < 0 || row >= GetItemCount() || !CanSelect(row))
        return false;
    SelectWithMode(row, mode);
    EnsureVisible(row);
    return true;
}

void CxList::ClickSelect(int row, SelectMode mode) {
    if (SelectWithModeChecked(row, mode))
        ReportSelection(row);
}

void CxList::SelectItem(int row) {
    if (!CanSelect(row))
        return;
    if (row < 0 || row >= GetItemCount()) {
        ClearSelection();
    } else {
        AddToSelection(row);
        EnsureVisible(row);
    }
    ReportSelection(row);
}

void CxList::SelectOnly(int row) {
    ClearSelection();
    Refresh(kRedraw);
    SelectItem(row);
}

void CxList::SelectAll() {
    ClearSelection();
    SelectWithModeChecked(0, SelectMode::Plain);
    ClickSelect(GetItemCount() - 1, SelectMode::Range);
}

void CxList::ReportSelection(int row) {
    Refresh(kRedraw);
    OnSelectionChanged();
    NotifyRow(CxListNotifyCode::SelectionChanged, row);
}
