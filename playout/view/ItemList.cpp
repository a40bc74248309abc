#include "playout/view/ItemList.h"

#include "common/foundation/Format.h"
#include "common/foundation/Text.h"
#include "common/foundation/TimeText.h"
#include "common/foundation/XmlNode.h"
#include "playout/app/Security.h"
#include "playout/model/ItemXml.h"

namespace {

constexpr int kRefreshTimer = 710;
constexpr int kRefreshMs = 200;
constexpr ColorRef kFocusColor = Rgb(255, 0, 0);
constexpr ColorRef kSelectionColor = Rgb(255, 192, 192);

// One value for each view size.
using BySize = std::array<int, 3>;
constexpr BySize kFontHeights = {11, 14, 19};
constexpr BySize kRowHeights = {20, 26, 34};

// Nothing for a column whose width does not follow the font.
std::optional<BySize> GetColumnWidths(ListColumn column) {
    using enum ListColumn;
    switch (column) {
    case Index:
        return BySize{32, 40, 54};
    case TimeToStart:
    case Start:
    case End:
    case TrimIn:
    case TrimOut:
    case RealStart:
    case RealEnd:
        return BySize{50, 66, 87};
    case Length:
    case StartDate:
        return BySize{68, 81, 107};
    case VideoInfo:
        return BySize{98, 124, 158};
    case AudioInfo:
        return BySize{56, 74, 98};
    case ScheduleTime:
        return BySize{52, 66, 84};
    case ScheduleDays:
        return BySize{116, 148, 202};
    default:
        return {};
    }
}

void DrawCellText(CDC& dc, const QString& text, const CxColumn& column, const CRect& cell) {
    const auto id = ListColumn(column.id);
    if (id == ListColumn::Index)
        dc.DrawText(text, cell.Deflated(2, 0), TextFormat::Line | TextFormat::Right);
    else if (id == ListColumn::Path)
        dc.DrawText(text, cell.Deflated(4, 0), TextFormat::Line | TextFormat::PathEllipsis);
    else if (column.GetAlignment() == ColumnFormat::Left)
        dc.DrawText(text, cell.Deflated(2, 0), TextFormat::Cell);
    else
        dc.DrawText(text, cell, TextFormat::Line | column.GetAlignment());
}

} // namespace

CMItemList::CMItemList(CBlockItem& program, const char* format, ListFileType leastFileType)
    : m_program(program), m_format(format), m_leastFileType(leastFileType) {
    m_options = kHeader | kDragDrop | kDragColumns;
}

int CMItemList::GetRowItemCount() const {
    const CBlockItem* const block = GetBlock();
    return block ? block->GetChildCount() : 0;
}

CPlayItem* CMItemList::GetRowItem(int row) const {
    const CBlockItem* const block = GetBlock();
    return block ? block->GetItem(row) : nullptr;
}

void CMItemList::AddColumns(std::span<const ListColumnDef> columns) {
    for (const ListColumnDef& column : columns)
        AddColumn(uint32_t(column.id), column.title, column.format, column.width);
}

void CMItemList::SetViewSize(int size) {
    m_viewSize = size == kBig || size == kBigger ? ViewSize(size) : kNormal;
    CMColumnSet& columns = GetColumns();
    for (int position = 0; position < columns.GetCount(); ++position) {
        if (const auto widths = GetColumnWidths(ListColumn(columns[position].id)))
            columns[position].width = (*widths)[m_viewSize];
    }
    Refresh();
}

int CMItemList::GetItemHeight(int) {
    return kRowHeights[m_viewSize];
}

int CMItemList::InsertPosAt(CPoint point) {
    return std::min(CxList::InsertPosAt(point), GetRowItemCount());
}

// Texts ---------------------------------------------------------------------------------------------------------------

QString CMItemList::GetCellText(int row, ListColumn column) const {
    const CItemLock lock(m_program);
    const CPlayItem* const item = GetRowItem(row);
    return item ? GetItemText(*item, row, column) : GetSummaryText(column);
}

QString CMItemList::GetItemText(const CPlayItem& item, int, ListColumn column) const {
    const PlayTimes& times = item.GetPlayTimes();
    if (column == ListColumn::TimeToStart)
        return FormatKnownTime(times.relativeStart);
    if (column == ListColumn::Start)
        return FormatKnownTime(GetShownStart(item));
    if (column != ListColumn::End)
        return {};
    if (const int64_t end = GetShownMarks(item).second; end >= 0)
        return FormatTimeOfDay(end);
    return times.start >= 0 && times.length >= 0 ? FormatTimeOfDay(times.start + times.length) : QString();
}

QString CMItemList::GetSummaryText(ListColumn column) const {
    if (column == ListColumn::Length)
        return FormatLongLength(GetBlock() ? GetBlock()->GetDuration() : 0);
    if (column == ListColumn::Name)
        return GetRowItemCount() == 1 ? "1 Item" : Format("%d Items", GetRowItemCount());
    return {};
}

int64_t CMItemList::GetShownStart(const CPlayItem& item) const {
    const int64_t start = GetShownMarks(item).first;
    return start >= 0 ? start : item.GetPlayTimes().start;
}

QString CMItemList::FormatKnownTime(int64_t time) {
    return time >= 0 ? FormatTimeOfDay(time) : QString();
}

QString CMItemList::FormatLongLength(int64_t length) {
    if (length < kMsPerDay)
        return FormatHms(length);
    return Format("%dd.%s", length / kMsPerDay, FormatTimeOfDay(length));
}

// Drawing -------------------------------------------------------------------------------------------------------------

void CMItemList::OnPaint(CDC& dc) {
    const CItemLock lock(m_program);
    CxList::OnPaint(dc);
}

void CMItemList::DrawItem(int row, CDC& dc, const CRect& rect) {
    const CRect shown = rect.Intersected(GetBodyRect());
    if (!dc.IsVisible(shown))
        return;
    if (dc.IsWhollyVisible(shown))
        m_paintedLooks.insert_or_assign(row, GetRowLook(row));
    else
        m_paintedLooks.erase(row);
    const CSavedDC saved(dc);
    dc.SetFont(CFont::Normal(kFontHeights[m_viewSize]));
    dc.SetBkColor(kNoColor);
    if (const CPlayItem* item = GetRowItem(row)) {
        DrawItemBack(*item, dc, rect);
    } else {
        dc.FillGradient(rect, g_Theme.ThemeHeaderTop, g_Theme.ThemeHeaderBottom, false);
        dc.SetTextColor(g_Theme.ThemeHeaderText);
    }
    CxList::DrawItem(row, dc, rect);
    if (IsSelected(row))
        DrawSelectionFrame(row, dc, rect);
}

CMItemList::RowLook CMItemList::GetRowLook(int row) const {
    RowLook look = {.selected = IsSelected(row), .focused = HasFocus() && row == GetFocusIndex()};
    const CPlayItem* const item = GetRowItem(row);
    if (item) {
        look.id = item->GetId();
        look.marks = GetRowMarks(*item);
    }
    for (const CxColumn& column : GetColumns()) {
        if (!column.hidden)
            look.texts.append(item ? GetItemText(*item, row, ListColumn(column.id))
                                   : GetSummaryText(ListColumn(column.id)));
    }
    return look;
}

void CMItemList::RedrawChangedRows() {
    if (!IsWindow() || HasOption(kNoRedraw))
        return;
    UpdateOnAirMarks();
    const CItemLock lock(m_program);
    int first = -1;
    int last = -1;
    ForEachShownRow([&](int row, const CRect& rect) {
        first = first < 0 ? row : first;
        last = row;
        const auto painted = m_paintedLooks.find(row);
        if (painted == m_paintedLooks.end() || painted->second != GetRowLook(row))
            InvalidateRect(rect);
        return true;
    });
    // Rows that have left the view are painted whole when they come back.
    std::erase_if(m_paintedLooks, [&](const auto& entry) { return entry.first < first || entry.first > last; });
}

void CMItemList::DrawSelectionFrame(int row, CDC& dc, const CRect& rect) const {
    const ColorRef color = HasFocus() && row == GetFocusIndex() ? kFocusColor : kSelectionColor;
    dc.FrameRect(rect, color);
    dc.FrameRect(rect.Deflated(1, 1), color);
}

void CMItemList::DrawCell(int row, CDC& dc, int column, const CRect& cell) {
    if (cell.IsEmpty() || GetColumns().IsEmpty())
        return;
    const CxColumn& shown = GetColumns()[column];
    const CSavedDC saved(dc);
    dc.IntersectClipRect(cell);
    if (const CPlayItem* item = GetRowItem(row))
        DrawItemCell(*item, row, dc, shown, cell);
    else
        DrawCellText(dc, GetSummaryText(ListColumn(shown.id)), shown, cell);
}

void CMItemList::DrawItemCell(const CPlayItem& item, int row, CDC& dc, const CxColumn& column, const CRect& cell) {
    DrawCellText(dc, GetItemText(item, row, ListColumn(column.id)), column, cell);
}

CBitmap CMItemList::GetIconPicture(Icon icon, IconPart part) {
    const int top = part == IconPart::Lower ? kIconSize / 2 : 0;
    const int height = part == IconPart::Whole ? kIconSize : kIconSize / 2;
    return LoadBitmapResource("playout/list-icons.svg")
        .Copy(CRect::FromSize(int(icon) * kIconSize, top, kIconSize, height));
}

void CMItemList::DrawIcon(CDC& dc, const CRect& cell, int x, Icon icon, IconPart part) {
    const CBitmap picture = GetIconPicture(icon, part);
    dc.DrawBitmap(cell.left + x, cell.top + std::max((cell.Height() - picture.GetHeight()) / 2, 0), picture);
}

void CMItemList::DrawGraphicsMark(CDC& dc, const CRect& cell, Icon icon, IconPart part) {
    const int top = cell.top + (part == IconPart::Lower ? kIconSize / 2 : 0);
    dc.DrawBitmap(cell.left + kIconSize, top, GetIconPicture(icon, part));
}

void CMItemList::DrawLogoMark(CDC& dc, const CRect& cell, const CPlayItem& item) {
    if (item.GetLogo() != CPlayItem::kLogoDefault)
        DrawIcon(dc, cell, 0, Icon::Logo, item.GetLogo() > 0 ? IconPart::Upper : IconPart::Lower);
}

bool CMItemList::OnCreate() {
    SetTimer(kRefreshTimer, kRefreshMs);
    return CxList::OnCreate();
}

void CMItemList::OnTimer(int id) {
    if (id != kRefreshTimer)
        CxList::OnTimer(id);
    else if (UpdateOnAirMarks())
        RedrawChangedRows();
}

// Editing -------------------------------------------------------------------------------------------------------------

void CMItemList::OnSelectionChanged() {
    if (m_onSelectionChanged)
        m_onSelectionChanged();
}

bool CMItemList::RequestMove(int from, int to) {
    return !g_OperatorLocked && GetRowItem(from) && CxList::RequestMove(from, to);
}

QByteArray CMItemList::GetSelectionXml() const {
    const CItemLock lock(m_program);
    std::vector<const CPlayItem*> items;
    for (const int row : GetSelectedItems()) {
        if (const CPlayItem* item = GetRowItem(row))
            items.push_back(item);
    }
    if (items.empty())
        return {};
    CXmlNode list("List");
    WriteItemsXml(list, items);
    return ToUtf16Le(list.GetXml() + QChar(0));
}

bool CMItemList::RequestInsertItems(int position, const QByteArray& xml) {
    ItemListNotifyInfo record;
    record.index = position;
    record.text = FromUtf16Le(xml);
    return !record.text.isEmpty() && Notify(record, ItemListNotifyInfo::kInsertItems) != 0;
}

bool CMItemList::PrepareDrag(CDataObject& data) {
    if (g_OperatorLocked)
        return false;
    TrimSelection(GetRowItemCount() - 1);
    data.formats[m_format] = GetSelectionXml();
    return GetSelectedCount() > 0;
}

QStringList CMItemList::GetAcceptedFiles(const CDataObject& data) const {
    QStringList files = data.files;
    files.removeIf([this](const QString& path) { return GetListFileType(path) < m_leastFileType; });
    return files;
}

uint32_t CMItemList::GetDropEffect(const CDataObject& data) {
    if (data.Has(m_format))
        return DropEffect::Copy | DropEffect::Move;
    return GetAcceptedFiles(data).isEmpty() ? DropEffect::None : DropEffect::Link;
}

bool CMItemList::DropData(int position, const CDataObject& data, uint32_t) {
    if (data.Has(m_format))
        return RequestInsertItems(position, data.Get(m_format));
    ItemListNotifyInfo record;
    record.index = position;
    record.files = GetAcceptedFiles(data);
    return !record.files.isEmpty() && Notify(record, ItemListNotifyInfo::kInsertFiles) != 0;
}
