#include "common/foundation/NumberText.h"
#include "designer/grid/MaGrid.h"

namespace {

constexpr ColorRef kBlack = 0x000000;
constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kGrey = 0x808080;
constexpr ColorRef kLineColor = 0xC0C0C0;
constexpr ColorRef kHeaderStart = 0xD0D0D0;
constexpr ColorRef kHeaderEnd = 0x989898;
constexpr int kSortMarkWidth = 11;
constexpr int kSmallFontHeight = 9;

// Returns what lies inside the bevel.
CRect DrawBevel(CDC& dc, const CRect& rect, bool sunken, bool horizontal) {
    const CRect inner = rect.Deflated(1, 1);
    dc.FillGradient(inner, kHeaderStart, kHeaderEnd, horizontal);
    dc.Draw3dRect(rect, sunken ? kBlack : kWhite, sunken ? kWhite : kBlack);
    return inner;
}

void DrawSortMark(CDC& dc, CPoint corner, SortDirection direction) {
    const auto at = [&](int right, int up) { return CPoint{corner.x + right, corner.y - up}; };
    dc.SetPen({kGrey});
    if (direction == SortDirection::Ascending) {
        dc.Polyline({at(8, 3), at(2, 3), at(5, 10)});
        dc.DrawLine(at(6, 9), at(10, 2), kWhite);
    } else {
        dc.Polyline({at(5, 3), at(2, 9), at(9, 9)});
        dc.DrawLine(at(9, 9), at(6, 2), kWhite);
    }
}

void DrawHeaderCell(CDC& dc, const CRect& rect, const QString& title = {}, uint32_t alignment = TextFormat::Left,
                    SortDirection sort = SortDirection::None) {
    CRect inner = DrawBevel(dc, rect, false, false);
    if (sort != SortDirection::None && inner.Width() > kSortMarkWidth) {
        DrawSortMark(dc, {inner.left, inner.bottom}, sort);
        inner.left += kSortMarkWidth;
    }
    dc.SetTextColor(kBlack);
    dc.DrawText(title, inner.Deflated(2, 0, 0, 0), TextFormat::Cell | alignment);
}

void DrawRowHeader(CDC& dc, const CRect& rect, bool current) {
    DrawBevel(dc, rect, current, true);
    if (!current)
        return;
    const int left = rect.left + 5;
    const int middle = rect.CenterPoint().y;
    dc.SetPen({kBlack});
    dc.SetBrush({kBlack});
    dc.Polygon({{left, middle - 4}, {left + 4, middle}, {left, middle + 4}});
}

void DrawButtonFace(CDC& dc, const CRect& rect, bool sunken, ColorRef face) {
    dc.FillSolidRect(rect, face);
    for (const int inset : {0, 1}) {
        dc.Draw3dRect(rect.Deflated(inset, inset), sunken ? SysColor::ButtonShadow : SysColor::ButtonHighlight,
                      sunken ? SysColor::ButtonHighlight : SysColor::ButtonShadow);
    }
}

// A number is never shortened, since that would show another number. Its decimals are set smaller.
void DrawNumber(CDC& dc, const CRect& rect, const QString& text, bool hasDecimals, uint32_t alignment) {
    const qsizetype separator = hasDecimals ? text.lastIndexOf(g_DecimalSeparator) : -1;
    const QString whole = separator < 0 ? text : text.left(separator);
    const QString decimals = text.mid(whole.size());
    const int wholeWidth = dc.GetTextExtent(whole).cx;
    if (whole.size() > 1 && wholeWidth > rect.Width()) {
        dc.DrawText("################", rect, TextFormat::Line);
        return;
    }
    const CFont small = CFont::Normal(kSmallFontHeight);
    const int spare = std::max(rect.Width() - wholeWidth - MeasureText(small, decimals).cx, 0);
    const int left = alignment == TextFormat::Right ? spare : alignment == TextFormat::Center ? spare / 2 : 0;
    const CSavedDC saved(dc);
    dc.DrawText(whole, rect.Deflated(left, 0, 0, 0), TextFormat::Line);
    dc.SetFont(small);
    dc.DrawText(decimals, rect.Deflated(left + wholeWidth, 2, 0, 0), TextFormat::Line);
}

} // namespace

void CMaGrid::OnPaint(CDC& dc) {
    dc.SetFont(CFont::Normal());
    if (GetHeaderHeight() > 0)
        DrawHeaderRow(dc);
    dc.IntersectClipRect(m_area);
    const CRect invalid = dc.GetClipBox();
    for (int row = m_first.row; row < m_rowCount && GetRowTop(row) < invalid.bottom; ++row) {
        if (GetRowTop(row + 1) > invalid.top)
            DrawRow(dc, row);
    }
}

void CMaGrid::DrawHeaderRow(CDC& dc) const {
    if (const auto corner = GetCellRect(kHeader, kHeader); corner && !corner->IsEmpty())
        DrawHeaderCell(dc, *corner, "*");
    int right = GetRowHeaderWidth();
    for (int index = m_first.column; const auto rect = GetCellRect(index, kHeader); ++index) {
        const CGridColumn& column = m_columns[index];
        if (!rect->IsEmpty()) {
            DrawHeaderCell(dc, *rect, column.title, column.GetAlignment(),
                           m_source ? m_source->GetSortDir(column.field) : SortDirection::None);
        }
        right = rect->right;
    }
    if (const CRect rest{right, 0, GetClientRect().right, GetHeaderHeight()}; !rest.IsEmpty())
        DrawHeaderCell(dc, rest);
}

void CMaGrid::DrawRow(CDC& dc, int row) {
    const bool current = row == m_current.row;
    CRect cells{GetRowHeaderWidth(), GetRowTop(row), GetRowHeaderWidth(), GetRowTop(row + 1)};
    if (cells.left > 0)
        DrawRowHeader(dc, {0, cells.top, cells.left, cells.bottom}, current);
    for (int column = m_first.column; const auto rect = GetCellRect(column, row); ++column) {
        if (rect->IsEmpty())
            continue;
        // What the cell leaves uncovered, on its right and below, are the grid's lines.
        dc.FillSolidRect(*rect, kLineColor);
        DrawCell(dc, {column, row}, rect->Deflated(0, 0, 1, 1));
        cells.right = rect->right;
    }
    if (!current)
        return;
    if (!HasOption(GridOptions::CellMode))
        dc.FrameRect(cells, kBlack);
    else if (const auto rect = HasCurrentColumn() ? GetCellRect(m_current.column, row) : std::nullopt)
        dc.FrameRect(*rect, kBlack);
}

void CMaGrid::DrawCell(CDC& dc, Place place, const CRect& rect) {
    const GridCell cell = ReadCell(place.column, place.row);
    const CGridColumn& column = m_columns[place.column];
    if (column.Has(GridColumnFlags::CheckBox)) {
        const bool ticked = cell.value.GetInteger() != 0;
        DrawButtonFace(dc, rect, ticked, ticked ? cell.colors.selectedBack : cell.colors.back);
        if (ticked) {
            const CPoint center = rect.CenterPoint();
            dc.SetPen({cell.colors.selectedText, 2});
            dc.Polyline({center + CPoint{-4, 0}, center + CPoint{-1, 3}, center + CPoint{4, -3}});
        }
        return;
    }
    const bool isButton = column.Has(GridColumnFlags::Button);
    const bool selected =
        !isButton && HasFocus() && (HasOption(GridOptions::CellMode) ? place == m_current : place.row == m_current.row);
    if (isButton)
        DrawButtonFace(dc, rect, m_pressedButton == place, SysColor::ButtonFace);
    else
        dc.FillSolidRect(rect, selected ? cell.colors.selectedBack : cell.colors.back);

    dc.SetTextColor(selected ? cell.colors.selectedText : cell.colors.text);
    const CRect textRect = rect.Deflated(2, 0, 1, 0);
    const VarType type = cell.value.GetType();
    if (IsIntegerType(type) || IsRealType(type))
        DrawNumber(dc, textRect, cell.text, IsRealType(type), column.GetAlignment());
    else
        dc.DrawText(cell.text, textRect, TextFormat::Cell | column.GetAlignment());
}
