#include "playout/view/PlaylistList.h"

#include "playout/app/ListColors.h"
#include "playout/engine/OnAirStatus.h"
#include "playout/model/ProgramEdits.h"

namespace {

constexpr RowColorValues kOnAirColors = {.colorA = Rgb(51, 77, 153), .text = Rgb(153, 178, 255)};
constexpr int kLoopIconX = 16;
constexpr int kLongestName = 253;

} // namespace

CBlockItem* CMPlaylistList::GetPlaylist(int row) const {
    CPlayItem* const item = GetRowItem(row);
    return item ? item->As<CBlockItem>() : nullptr;
}

bool CMPlaylistList::InsertItem(int index, ItemPtr item) {
    if (!item || item->GetKind() != ItemKind::Block || !ProgramEdits::InsertAt(m_program, index, std::move(item)))
        return false;
    ItemsChanged();
    return true;
}

bool CMPlaylistList::IsModified() const {
    const CItemLock lock(m_program);
    for (int row = 0; row < m_program.GetChildCount(); ++row) {
        if (m_program.GetItem(row)->HasChanges())
            return true;
    }
    return m_program.HasChanges();
}

QString CMPlaylistList::GetItemText(const CPlayItem& item, int row, ListColumn column) const {
    const auto* const playlist = item.As<CBlockItem>();
    if (column == ListColumn::Length)
        return FormatLongLength(item.GetDuration());
    if (column == ListColumn::Name && !item.GetName().isEmpty())
        return (item.HasChanges() ? "*" : "") + item.GetName().left(kLongestName);
    if (column == ListColumn::ScheduleTime && playlist)
        return playlist->FormatScheduleTime();
    if (column == ListColumn::ScheduleDays && playlist)
        return playlist->FormatScheduleDays();
    return CMItemList::GetItemText(item, row, column);
}

void CMPlaylistList::DrawItemBack(const CPlayItem& item, CDC& dc, const CRect& rect) {
    const RowColorValues normal = {.colorA = GetColor(ListColor::RowBack), .text = GetColor(ListColor::Text)};
    PaintRowColors(dc, rect, item.GetId() == m_onAirId ? kOnAirColors : normal);
}

void CMPlaylistList::DrawItemCell(const CPlayItem& item, int row, CDC& dc, const CxColumn& column, const CRect& cell) {
    if (ListColumn(column.id) == ListColumn::Operation) {
        if (item.GetId() == m_onAirId)
            DrawIcon(dc, cell, 0, Icon::Play);
        if (item.GetLoop() != 0)
            DrawIcon(dc, cell, kLoopIconX, Icon::Loop);
    } else if (ListColumn(column.id) == ListColumn::Graphics) {
        DrawLogoMark(dc, cell, item);
        if (const auto* playlist = item.As<CBlockItem>(); playlist && playlist->GetCgTitle().on)
            DrawGraphicsMark(dc, cell, Icon::CaptionsAndTitle, IconPart::Lower);
    } else {
        CMItemList::DrawItemCell(item, row, dc, column, cell);
    }
}

std::vector<int64_t> CMPlaylistList::GetRowMarks(const CPlayItem& item) const {
    const auto* const playlist = item.As<CBlockItem>();
    return {item.GetId() == m_onAirId, item.GetLoop(), item.GetLogo(), playlist && playlist->GetCgTitle().on};
}

bool CMPlaylistList::UpdateOnAirMarks() {
    const ItemId onAirId = g_PlayerActive ? g_PlayingPlaylistId : 0;
    return std::exchange(m_onAirId, onAirId) != onAirId;
}
