#include "designer/cellgrid/XMGrid.h"

#include "common/foundation/Format.h"

namespace {

constexpr int kDefaultFontPoints = 8;
constexpr int kScreenDpi = 96;

// Tahoma's defaults as a font record keeps them: 8 points, normal weight, draft quality, a variable-pitch Swiss face.
constexpr int kNormalWeight = 400;
constexpr int kBoldWeight = 600;
constexpr uint8_t kDefaultCharSet = 1, kStrokePrecision = 3, kStrokeClip = 2, kDraftQuality = 1, kVariableSwiss = 0x22;

} // namespace

CXMGrid::CXMGrid() {
    EnableDoubleClicks();
    ResetFonts();
    m_columns.push_back({.size = kColumnWidth});
    m_rows.push_back({.size = kRowHeight});
    m_cells.push_back(std::make_unique<CXMGridCell>(0, 0));
}

CXMGrid::~CXMGrid() {
    DestroyWindow();
}

bool CXMGrid::Create(CWnd* parent, int id, const std::optional<CRect>& rect, uint32_t style) {
    return CreateWnd({}, style ? style : Style::TabChild, rect.value_or(CRect{0, 0, 300, 300}), parent, id);
}

bool CXMGrid::OnCreate() {
    Reset();
    return true;
}

void CXMGrid::OnDestroy() {
    EndEdit();
}

LogFont CXMGrid::GetDefaultFont() {
    return {.height = -(kDefaultFontPoints * kScreenDpi + 36) / 72,
            .weight = kNormalWeight,
            .charSet = kDefaultCharSet,
            .outPrecision = kStrokePrecision,
            .clipPrecision = kStrokeClip,
            .quality = kDraftQuality,
            .pitchAndFamily = kVariableSwiss,
            .faceName = "Tahoma"};
}

CFont CXMGrid::ToFont(const LogFont& font) {
    return {.face = QString::fromLatin1(font.faceName),
            .height = std::clamp(std::abs(font.height), 1, 400),
            .bold = font.weight >= kBoldWeight,
            .italic = font.italic,
            .underline = font.underline,
            .strikeOut = font.strikeOut};
}

CFont CXMGrid::GetFont(int index) const {
    return index >= 0 && index < std::ssize(m_fonts) ? ToFont(m_fonts[size_t(index)]) : CFont::Normal();
}

int CXMGrid::AddFont(const LogFont& font) {
    m_fonts.push_back(font);
    return int(m_fonts.size()) - 1;
}

void CXMGrid::ResetFonts() {
    m_fonts = {GetDefaultFont()};
}

void CXMGrid::ClearTable() {
    EndEdit();
    m_cells.clear();
    m_columns.clear();
    m_rows.clear();
    m_frame = {};
    m_first = {0, 0};
    m_display = 0;
    m_editing = {};
    ResetFonts();
}

void CXMGrid::Reset() {
    ClearTable();
    m_columns.push_back({.size = kColumnWidth});
    m_rows.push_back({.size = kRowHeight});
    m_cells.push_back(std::make_unique<CXMGridCell>(0, 0));
    Invalidate();
}

void CXMGrid::SetSize(int columns, int rows) {
    columns = std::max(columns, 0);
    rows = std::max(rows, 0);
    if (int64_t(columns) * rows > kMaxPlaces)
        return;
    EndEdit();
    std::vector<std::unique_ptr<CXMGridCell>> cells;
    cells.reserve(size_t(columns) * size_t(rows));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (row < GetRowCount() && column < GetColumnCount())
                cells.push_back(std::move(m_cells[size_t(row) * m_columns.size() + size_t(column)]));
            else
                cells.push_back(std::make_unique<CXMGridCell>(column, row));
        }
    }
    ReplaceCells(std::move(cells));
    m_columns.resize(size_t(columns), {.size = kColumnWidth});
    m_rows.resize(size_t(rows), {.size = kRowHeight});
    Renumber();
    Invalidate();
}

void CXMGrid::ReplaceCells(std::vector<std::unique_ptr<CXMGridCell>> cells) {
    // A covered cell whose master goes covers nothing any more.
    for (const auto& cell : cells) {
        if (cell->master && std::ranges::none_of(cells, [&](const auto& kept) { return kept.get() == cell->master; }))
            cell->master = nullptr;
    }
    m_cells = std::move(cells);
}

void CXMGrid::Renumber() {
    for (size_t index = 0; index < m_cells.size(); ++index) {
        m_cells[index]->column = int(index % m_columns.size());
        m_cells[index]->row = int(index / m_columns.size());
    }
}

void CXMGrid::SetColumnWidth(int column, int width, bool repaint) {
    if (column < 0 || column >= GetColumnCount())
        return;
    m_columns[size_t(column)].size = uint16_t(std::clamp(width, 0, 0xFFFF));
    UpdateScrollBars();
    if (repaint)
        Invalidate();
}

void CXMGrid::SetRowHeight(int row, int height, bool repaint) {
    if (row < 0 || row >= GetRowCount())
        return;
    m_rows[size_t(row)].size = uint16_t(std::clamp(height, 0, 0xFFFF));
    UpdateScrollBars();
    if (repaint)
        Invalidate();
}

int CXMGrid::GetColumnWidth(int column) const {
    if (column == kHeader)
        return m_rowHeaderWidth;
    return column >= 0 && column < GetColumnCount() ? m_columns[size_t(column)].size : 0;
}

int CXMGrid::GetRowHeight(int row) const {
    if (row == kHeader)
        return m_columnHeaderHeight;
    return row >= 0 && row < GetRowCount() ? m_rows[size_t(row)].size : 0;
}

void CXMGrid::SetShowNames(bool show) {
    m_display = show ? m_display | XMGridDraw::Names : m_display & ~XMGridDraw::Names;
    Invalidate();
}

CXMGridCell* CXMGrid::GetCell(int column, int row) const {
    return IsPlace(column, row) ? m_cells[size_t(row) * m_columns.size() + size_t(column)].get() : nullptr;
}

QString CXMGrid::GetCellText(int column, int row) const {
    const CXMGridCell* cell = GetCell(column, row);
    return cell ? cell->GetText() : QString();
}

void CXMGrid::SetCellText(int column, int row, const QString& text) {
    if (CXMGridCell* cell = GetCell(column, row))
        cell->SetText(text);
}

void CXMGrid::SetCellTextByName(const QString& name, const QString& text) {
    if (CXMGridCell* cell = FindCell(name))
        cell->SetText(text);
}

QString CXMGrid::GetCellName(int column, int row) const {
    const CXMGridCell* cell = GetCell(column, row);
    if (!cell)
        return {};
    return cell->GetName().isEmpty() ? Format("%c%d", QChar(u'A' + column), row + 1) : cell->GetName();
}

CXMGrid::Place CXMGrid::ParseCellRef(const QString& text) {
    if (text.size() < 2 || text[0] < u'A' || text[0] > u'Z')
        return {};
    int number = 0;
    for (const QChar digit : QStringView(text).mid(1)) {
        if (digit < u'0' || digit > u'9' || number > kMaxPlaces)
            return {};
        number = number * 10 + digit.digitValue();
    }
    if (number <= 0)
        return {};
    return {text[0].unicode() - u'A', number - 1};
}

CXMGridCell* CXMGrid::FindCell(const QString& text) const {
    if (const Place place = ParseCellRef(text); IsPlace(place.column, place.row))
        return GetCell(place.column, place.row);
    const auto named = std::ranges::find(m_cells, text, [](const auto& cell) { return cell->GetName(); });
    return named == m_cells.end() || text.isEmpty() ? nullptr : named->get();
}

CXMGrid::Block CXMGrid::GetCellSpan(int column, int row) const {
    const CXMGridCell* cell = GetCell(column, row);
    if (!cell)
        return {};
    if (cell->master)
        cell = cell->master;
    return {cell->column, cell->row, std::min(cell->column + cell->extraColumns, GetColumnCount() - 1),
            std::min(cell->row + cell->extraRows, GetRowCount() - 1)};
}

CRect CXMGrid::GetCellArea() const {
    CRect area = GetClientRect();
    area.left = std::min(area.left + m_rowHeaderWidth, area.right);
    area.top = std::min(area.top + m_columnHeaderHeight, area.bottom);
    return area;
}

int CXMGrid::GetColumnLeft(int column) const {
    int left = m_rowHeaderWidth;
    for (int index = m_first.column; index < column; ++index)
        left += GetColumnWidth(index);
    for (int index = column; index < m_first.column; ++index)
        left -= GetColumnWidth(index);
    return left;
}

int CXMGrid::GetRowTop(int row) const {
    int top = m_columnHeaderHeight;
    for (int index = m_first.row; index < row; ++index)
        top += GetRowHeight(index);
    for (int index = row; index < m_first.row; ++index)
        top -= GetRowHeight(index);
    return top;
}

std::optional<CRect> CXMGrid::GetCellRect(int column, int row) const {
    const Block span = GetCellSpan(column, row);
    if (!span.IsValid())
        return std::nullopt;
    return CRect{GetColumnLeft(span.left), GetRowTop(span.top),
                 GetColumnLeft(span.right) + GetColumnWidth(span.right) + 1,
                 GetRowTop(span.bottom) + GetRowHeight(span.bottom) + 1};
}

CXMGrid::Hit CXMGrid::HitTest(CPoint point) const {
    const auto find = [](int position, int header, int first, int count, auto size) {
        if (position < 0)
            return kOutside;
        if (position < header)
            return kHeader;
        for (int index = first, edge = header; index < count; ++index) {
            edge += size(index);
            if (edge > position)
                return index;
        }
        return kOutside;
    };
    Hit hit;
    hit.column = find(point.x, m_rowHeaderWidth, m_first.column, GetColumnCount(),
                      [this](int index) { return GetColumnWidth(index); });
    hit.row = find(point.y, m_columnHeaderHeight, m_first.row, GetRowCount(),
                   [this](int index) { return GetRowHeight(index); });
    if (hit.column == kOutside || hit.row == kOutside) {
        hit.area = Area::Outside;
    } else if (hit.column == kHeader || hit.row == kHeader) {
        hit.area = Area::Header;
    } else {
        hit.area = Area::Cell;
        if (const CXMGridCell* cell = GetCell(hit.column, hit.row); cell && cell->master) {
            hit.column = cell->master->column;
            hit.row = cell->master->row;
        }
    }
    return hit;
}

int CXMGrid::CountFittingColumns() const {
    int count = 0;
    for (int index = m_first.column, total = 0; index < GetColumnCount(); ++index, ++count) {
        total += GetColumnWidth(index);
        if (total > GetCellArea().Width())
            break;
    }
    return std::max(count, GetColumnCount() > 0 ? 1 : 0);
}

int CXMGrid::CountFittingRows() const {
    int count = 0;
    for (int index = m_first.row, total = 0; index < GetRowCount(); ++index, ++count) {
        total += GetRowHeight(index);
        if (total > GetCellArea().Height())
            break;
    }
    return std::max(count, GetRowCount() > 0 ? 1 : 0);
}

void CXMGrid::Report(int code, int column, int row, CPoint point) {
    XMGridNotify record;
    record.column = column;
    record.row = row;
    record.point = point;
    if (code != XMGridNotify::kSelectionChanged) {
        record.name = GetCell(column, row) ? GetCellName(column, row)
                                           : Format("%c%d", QChar(u'A' + std::max(column, 0)), row + 1);
    }
    CWnd::SendNotify(record, code);
}

// Lines ---------------------------------------------------------------------------------------------------------------

void CXMGrid::JoinLines() {
    constexpr int kJoinedWidth = 3;
    const auto join = [](XMGridEdge* vertical, bool verticalAtEnd, XMGridEdge* horizontal, bool horizontalAtEnd) {
        if (!vertical || !horizontal || !*vertical || !*horizontal || (*vertical)->width != kJoinedWidth ||
            (*horizontal)->width != kJoinedWidth)
            return;
        const bool verticalRuns = (*vertical)->color < (*horizontal)->color;
        (verticalAtEnd ? (*vertical)->extendEnd : (*vertical)->extendStart) = verticalRuns;
        (horizontalAtEnd ? (*horizontal)->extendEnd : (*horizontal)->extendStart) = !verticalRuns;
    };
    for (const auto& cell : m_cells) {
        const int column = cell->column;
        const int row = cell->row;
        CXMGridCell* left = GetCell(column - 1, row);
        CXMGridCell* above = GetCell(column, row - 1);
        XMGridEdge* leftLine = left ? &left->rightLine : &m_rows[size_t(row)].edge;
        XMGridEdge* topLine = above ? &above->bottomLine : &m_columns[size_t(column)].edge;
        // The corners top left, top right, bottom left and bottom right.
        join(leftLine, false, topLine, false);
        join(&cell->rightLine, false, topLine, true);
        join(leftLine, true, &cell->bottomLine, false);
        join(&cell->rightLine, true, &cell->bottomLine, true);
    }
}

// Painting ------------------------------------------------------------------------------------------------------------

void CXMGrid::DrawBackground(CDC& dc, const CRect& area) const {
    dc.FillSolidRect(area, m_background);
}

void CXMGrid::ForEachVisibleCell(const CRect& area,
                                 const std::function<void(CXMGridCell&, const CRect& own)>& visit) const {
    for (int row = m_first.row, top = area.top; row < GetRowCount() && top < area.bottom; top += GetRowHeight(row++)) {
        for (int column = m_first.column, left = area.left; column < GetColumnCount() && left < area.right;
             left += GetColumnWidth(column++))
            visit(*GetCell(column, row), {left, top, left + GetColumnWidth(column) + 1, top + GetRowHeight(row) + 1});
    }
}

void CXMGrid::DrawCells(CDC& dc, const CRect& area) const {
    const auto spanBox = [&](const CXMGridCell& cell, const CRect& own) {
        return cell.IsMaster() ? GetCellRect(cell.column, cell.row).value_or(own) : own;
    };
    ForEachVisibleCell(area, [&](CXMGridCell& cell, const CRect& own) {
        if (!cell.IsCovered())
            cell.Draw(dc, spanBox(cell, own), m_display, GetFont(cell.font));
    });
    ForEachVisibleCell(area, [&](CXMGridCell& cell, const CRect& own) { cell.DrawBorders(dc, spanBox(cell, own)); });
    const auto drawEdge = [&](const XMGridEdge& line, CPoint from, CPoint to) {
        if (!line || line->width == 0)
            return;
        const CSavedDC saved(dc);
        dc.SetPen(line->GetPen());
        dc.Polyline({from, to});
    };
    for (int row = m_first.row, top = area.top; row < GetRowCount() && top < area.bottom; top += GetRowHeight(row++))
        drawEdge(m_rows[size_t(row)].edge, {area.left, top}, {area.left, top + GetRowHeight(row)});
    for (int column = m_first.column, left = area.left; column < GetColumnCount() && left < area.right;
         left += GetColumnWidth(column++))
        drawEdge(m_columns[size_t(column)].edge, {left, area.top}, {left + GetColumnWidth(column), area.top});
}

void CXMGrid::DrawFrame(CDC& dc, const CRect& area) const {
    const CPoint corners[] = {area.TopLeft(), {area.right - 1, area.top}, {area.right - 1, area.bottom - 1},
                              {area.left, area.bottom - 1}};
    // Left runs down the first corner, top along it, right down the second, bottom along the fourth.
    const std::pair<CPoint, CPoint> edges[] = {
        {corners[0], corners[3]}, {corners[0], corners[1]}, {corners[1], corners[2]}, {corners[3], corners[2]}};
    for (size_t index = 0; index < m_frame.size(); ++index) {
        if (!m_frame[index] || m_frame[index]->width == 0)
            continue;
        const CSavedDC saved(dc);
        dc.SetPen(m_frame[index]->GetPen());
        dc.Polyline({edges[index].first, edges[index].second});
    }
}

// Editing -------------------------------------------------------------------------------------------------------------

void CXMGrid::BeginEdit(int column, int row, int firstKey, QChar firstChar) {
    CXMGridCell* cell = GetCell(column, row);
    if (!cell || !IsWindow())
        return;
    EnsureVisible(column, row);
    const std::optional<CRect> box = GetCellRect(column, row);
    if (!box)
        return;
    cell->BeginEdit(*this, *box, kEditorId, firstKey, firstChar, GetFont(cell->font));
    m_editing = {column, row};
}

void CXMGrid::EndEdit() {
    CXMGridCell* cell = GetCell(m_editing.column, m_editing.row);
    if (!cell || !cell->IsEditing())
        return;
    SetFocus();
    cell->EndEdit();
}

void CXMGrid::SetCellValueText(int column, int row, const QString& text) {
    CXMGridCell* cell = GetCell(column, row);
    if (!cell)
        return;
    cell->SetText(text);
    cell->ClearEditState();
    Invalidate();
    Report(XMGridNotify::kCellEdited, column, row);
}

intptr_t CXMGrid::OnNotify(NotifyHeader& record) {
    if (const auto* edit = record.As<InPlaceEditNotify>(); edit && record.id == kEditorId)
        SetCellValueText(edit->column, edit->row, edit->text);
    return 0;
}
