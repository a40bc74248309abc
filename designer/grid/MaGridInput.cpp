#include "designer/grid/GridExport.h"
#include "designer/grid/MaGrid.h"
#include "platform/window/Application.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Edit.h"

void CMaGrid::OnKeyDown(int key, bool) {
    const bool copy = IsCtrlDown() && (key == 'C' || key == Key::Insert);
    const bool paste = (IsCtrlDown() && key == 'V') || (IsShiftDown() && key == Key::Insert);
    const bool enter = key == Key::Return && !IsCtrlDown();
    if (const auto target = GetKeyTarget(key)) {
        if (*target != m_current)
            SetCurCell(target->column, target->row, GridCause::Keyboard);
    } else if (key == Key::Delete) {
        RequestDeleteRow();
    } else if (key == Key::F1 || (enter && !HasOption(GridOptions::Editable))) {
        GridNotify record(m_current.column, m_current.row);
        record.key = key;
        Notify(record, GridNotify::kKey);
    } else if (!HasCurrentCell()) {
        return;
    } else if (key == Key::F2 || enter) {
        StartEdit(m_current.column, m_current.row, key);
    } else if (copy) {
        PutClipboardText(ReadCell(m_current.column, m_current.row).text);
    } else if (paste && StartEdit(m_current.column, m_current.row, Key::End) && m_editor) {
        m_editor.As<CEdit>()->ReplaceSel(GetClipboardText());
    }
}

// Nothing for a key that does not move.
std::optional<CMaGrid::Place> CMaGrid::GetKeyTarget(int key) const {
    const auto [column, row] = m_current;
    const auto toRow = [&](int wanted) {
        return m_rowCount > 0 ? Place{m_current.column, std::clamp(wanted, 0, m_rowCount - 1)} : m_current;
    };
    const auto toColumn = [&](int wanted) {
        if (!HasCurrentRow())
            return m_rowCount > 0 ? Place{0, 0} : m_current;
        return IsColumn(wanted) ? Place{wanted, m_current.row} : m_current;
    };
    switch (key) {
    case Key::Up:
        return row > 0 ? toRow(row - 1) : m_current;
    case Key::Down:
        return HasCurrentRow() ? toRow(row + 1) : Place{std::max(column, 0), 0};
    case Key::PageUp:
        return toRow(row - GetRowsPerPage());
    case Key::PageDown:
        return toRow(std::max(row, 0) + GetRowsPerPage());
    case Key::Home:
        return toRow(0);
    case Key::End:
        return toRow(m_rowCount - 1);
    case Key::Left:
        return toColumn(column - 1);
    case Key::Right:
        return toColumn(column + 1);
    default:
        return {};
    }
}

void CMaGrid::OnChar(QChar character) {
    if (!HasCurrentCell() || !character.isPrint() || character.isSpace())
        return;
    const CGridColumn& column = m_columns[m_current.column];
    if (!HasOption(GridOptions::Editable)) {
        if (character.isLetterOrNumber() && column.type == VarType::Text)
            SearchForward(character);
    } else if (column.Has(GridColumnFlags::ReadOnly)) {
        MessageBeep();
    } else {
        StartEdit(m_current.column, m_current.row, 0, character);
    }
}

void CMaGrid::SearchForward(QChar initial) {
    const QString& field = m_columns[m_current.column].field;
    int row = m_source->FindPrefix(field, initial, m_current.row + 1);
    if (row < 0)
        row = m_source->FindPrefix(field, initial);
    if (row >= 0)
        SetCurCell(m_current.column, row, GridCause::Keyboard);
}

void CMaGrid::RequestDeleteRow() {
    if (!HasOption(GridOptions::DeleteRows) || !HasCurrentRow() || IsNewRowLine(m_current.row))
        return;
    GridNotify record(m_current.column, m_current.row);
    Notify(record, GridNotify::kDeleting);
    // The current row may have moved on while the owner was asking the user.
    if (record.allow)
        DeleteRow(record.row);
}

void CMaGrid::NotifyMouse(int code, Place place, uint32_t keys, CPoint point) {
    GridNotify record(place.column, place.row);
    record.keys = keys;
    record.point = point;
    record.screenPoint = ClientToScreen(point);
    Notify(record, code);
}

void CMaGrid::OnLButtonDown(uint32_t keys, CPoint point) {
    SetFocus();
    const Place place = HitTest(point);
    if (!GetClientRect().Contains(point)) {
        Notify(GridNotify::kClickOutside, m_current);
    } else if (const int edge = FindColumnEdge(point); edge >= 0) {
        SetCapture();
        m_resizedColumn = edge;
    } else if (place.IsCell()) {
        NotifyMouse(GridNotify::kClick, place, keys, point);
        SetCurCell(place.column, place.row, GridCause::Mouse);
        if (IsColumn(place.column) && m_columns[place.column].Has(GridColumnFlags::Button))
            PressButton(place);
        else if (IsColumn(place.column) && m_columns[place.column].Has(GridColumnFlags::CheckBox))
            ToggleCheckBox(place);
    } else if (place.row == kHeader && m_source && !HasOption(GridOptions::NoSorting)) {
        SortBy(place.column);
    }
}

void CMaGrid::PressButton(Place place) {
    m_pressedButton = place;
    RedrawRow(place.row);
    UpdateWindow();
    m_pressedButton.reset();
    GridNotify record(place.column, place.row);
    record.screenRect = GetCellScreenRect(place.column, place.row);
    Notify(record, GridNotify::kButton);
    RedrawRow(place.row);
}

void CMaGrid::ToggleCheckBox(Place place) {
    if (!HasOption(GridOptions::Editable) || m_columns[place.column].Has(GridColumnFlags::ReadOnly))
        return;
    const bool ticked = ReadCell(place.column, place.row).value.GetInteger() != 0;
    GridNotify record(place.column, place.row);
    Notify(record, GridNotify::kToggling);
    if (record.allow)
        SetCellText(place.row, record.field, ticked ? "0" : "1");
}

void CMaGrid::SortBy(int column) {
    const CWaitCursor wait;
    const QString field = IsColumn(column) ? m_columns[column].field : QString();
    const bool ascending = m_source->GetSortDir(field) == SortDirection::Ascending;
    if (column == kHeader)
        m_source->ClearSort();
    else if (!m_source->SetSort(field, ascending ? SortDirection::Descending : SortDirection::Ascending))
        return;
    Notify(GridNotify::kSorting, {column, kHeader});
    Reload();
    Notify(GridNotify::kSorted, {column, kHeader});
}

int CMaGrid::FindColumnEdge(CPoint point) const {
    for (int column = m_first.column; const auto rect = GetCellRect(column, kHeader); ++column) {
        if (point.y < rect->bottom && std::abs(point.x - rect->right) <= 1 &&
            !m_columns[column].Has(GridColumnFlags::FixedWidth))
            return column;
    }
    return -1;
}

void CMaGrid::OnMouseMove(uint32_t, CPoint point) {
    if (m_resizedColumn >= 0 || FindColumnEdge(point) >= 0)
        SetCursor(Cursor::SizeWE);
    if (IsColumn(m_resizedColumn)) {
        SetColumnWidth(m_resizedColumn, std::min(point.x, m_area.right) - GetColumnLeft(m_resizedColumn));
        Notify(GridNotify::kColumnsMoved, {m_resizedColumn, 0});
    }
}

void CMaGrid::OnLButtonUp(uint32_t, CPoint) {
    if (std::exchange(m_resizedColumn, -1) >= 0)
        ReleaseCapture();
}

void CMaGrid::OnLButtonDblClk(uint32_t keys, CPoint point) {
    const Place place = HitTest(point);
    if (!place.IsCell())
        NotifyMouse(GridNotify::kDoubleClickOutside, {kOutside, kOutside}, keys, point);
    else if (place.column == kHeader || !StartEdit(place.column, place.row))
        NotifyMouse(GridNotify::kDoubleClick, place, keys, point);
}

void CMaGrid::OnRButtonUp(uint32_t keys, CPoint point) {
    const Place place = HitTest(point);
    const bool wherePressed = std::exchange(m_rightPress, std::nullopt) == place;
    if (place.row == kHeader && keys & MouseKey::Ctrl && m_rowCount > 0 && GetColumnCount() > 0)
        ShowGridExportMenu(*this, ClientToScreen(point));
    else if (wherePressed && place.IsCell())
        NotifyMouse(GridNotify::kRightClick, place, keys, point);
    else if (wherePressed)
        NotifyMouse(GridNotify::kRightClickOutside, {kOutside, kOutside}, keys, point);
}
