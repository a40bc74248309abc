#include "playout/view/ClipList.h"

#include "common/foundation/Format.h"
#include "common/foundation/Text.h"
#include "common/foundation/TimeText.h"
#include "playout/app/Security.h"
#include "playout/engine/AutoPlayHold.h"
#include "playout/engine/OnAirStatus.h"
#include "playout/model/ClipItem.h"
#include "playout/model/EventItems.h"
#include "playout/model/ProgramEdits.h"
#include "playout/view/ClipTexts.h"

namespace {

constexpr ColorRef kTrimColor = Rgb(90, 90, 90);
constexpr ColorRef kOddFormatColor = Rgb(255, 0, 0);
constexpr int kLoopIconX = 16;
constexpr CSize kCaptionMarkSize = {7, 5};
constexpr int kCaptionMarkRoom = 9;

bool HasLength(ItemKind kind) {
    return kind == ItemKind::Clip || kind == ItemKind::Block || kind == ItemKind::Live || kind == ItemKind::Wait;
}

bool ShowsTrim(const CClipItem& clip, ListColumn column) {
    if (column == ListColumn::Length)
        return clip.GetTrimIn() > 0 || clip.GetTrimOut() > 0;
    const bool isTrimColumn =
        column == ListColumn::TrimIn || column == ListColumn::TrimOut || column == ListColumn::Part;
    return isTrimColumn && !GetClipCellText(clip, column).isEmpty();
}

ColorRef GetReadableColor(ColorRef back) {
    const int brightness = (RedOf(back) * 30 + GreenOf(back) * 59 + BlueOf(back) * 11) / 100;
    return brightness >= 128 ? Rgb(0, 0, 0) : Rgb(255, 255, 255);
}

} // namespace

void CMClipList::SetItemList(const CBlockItem* playlist) {
    m_playlistId = playlist ? playlist->GetId() : 0;
    ClearSelection();
    ItemsChanged();
}

CBlockItem* CMClipList::GetBlock() const {
    const CItemLock lock(m_program);
    CPlayItem* const playlist = m_program.GetItem(m_program.FindIndexById(m_playlistId));
    return playlist ? playlist->As<CBlockItem>() : nullptr;
}

bool CMClipList::InsertItem(int index, ItemPtr item) {
    CBlockItem* const playlist = GetBlock();
    if (index < 0 || index > GetRowItemCount())
        index = GetRowItemCount();
    if (!playlist || !ProgramEdits::InsertAt(*playlist, index, std::move(item)))
        return false;
    ShiftSelection(index);
    ItemsChanged();
    return true;
}

int64_t CMClipList::GetSelectedTotal() const {
    const CItemLock lock(m_program);
    int64_t total = 0;
    if (const CBlockItem* playlist = GetBlock()) {
        for (const int row : GetSelectedItems())
            total += playlist->GetItemDuration(row);
    }
    return total;
}

bool CMClipList::Copy() {
    const QByteArray xml = g_OperatorLocked ? QByteArray() : GetSelectionXml();
    if (!xml.isEmpty())
        PutClipboardData(xml, kClipsFormat);
    return !xml.isEmpty();
}

bool CMClipList::Paste() {
    if (g_OperatorLocked || !HasValidSelection() || !GetClipboardClips())
        return false;
    const int position = GetLastSelected();
    ClearSelection();
    return RequestInsertItems(position, GetClipboardData(kClipsFormat));
}

bool CMClipList::RequestDeleteSelected(int row) {
    return !g_OperatorLocked && GetRowItem(row) && CxList::RequestDeleteSelected(row);
}

bool GetClipboardClips() {
    return !FromUtf16Le(GetClipboardData(kClipsFormat)).isEmpty();
}

// Texts ---------------------------------------------------------------------------------------------------------------

QString CMClipList::GetItemText(const CPlayItem& item, int row, ListColumn column) const {
    const auto* const clip = item.As<CClipItem>();
    switch (column) {
    case ListColumn::Index:
        return Format("%03d.", row + 1);
    case ListColumn::TimeToStart:
    case ListColumn::Start:
    case ListColumn::End:
        return CMItemList::GetItemText(item, row, column);
    case ListColumn::StartDate:
        return GetShownStart(item) >= 0 ? FormatDate(GetShownStart(item)) : QString();
    case ListColumn::RealStart:
        return FormatKnownTime(item.GetPlayMarks().first);
    case ListColumn::RealEnd:
        return FormatKnownTime(item.GetPlayMarks().second);
    case ListColumn::Length:
        return HasLength(item.GetKind()) ? FormatHms(item.GetDuration()) : QString();
    case ListColumn::Category:
        return QString(item.GetCategory()).replace('\n', ' ');
    case ListColumn::Name:
        return clip ? clip->FormatDisplayName() : item.GetName();
    case ListColumn::Path:
        return item.GetFileName();
    case ListColumn::Note:
        return item.GetNote();
    default:
        return clip ? GetClipCellText(*clip, column) : QString();
    }
}

QString CMClipList::GetSummaryText(ListColumn column) const {
    if (const CPlayItem* last = GetRowItem(GetRowItemCount() - 1)) {
        const PlayTimes& times = last->GetPlayTimes();
        if (column == ListColumn::Start && times.start >= 0)
            return FormatTimeOfDay(times.start + last->GetDuration());
        if (column == ListColumn::StartDate && times.start >= 0)
            return FormatDate(times.start + last->GetDuration());
        if (column == ListColumn::TimeToStart && times.relativeStart >= 0)
            return FormatTimeOfDay(times.relativeStart + last->GetDuration());
    }
    return CMItemList::GetSummaryText(column);
}

// An item that is still to come again shows when it will, not when it last did.
PlayMarks CMClipList::GetShownMarks(const CPlayItem& item) const {
    return g_PlayerActive && item.GetPlayTimes().afterCurrent ? PlayMarks() : item.GetPlayMarks();
}

// Drawing -------------------------------------------------------------------------------------------------------------

bool CMClipList::UpdateOnAirMarks() {
    const ItemId onAirId = g_PlayerActive ? g_PlayingItemId : 0;
    const bool changed = onAirId != m_onAirId || GetAutoPlayHoldItem() != m_heldId;
    m_onAirId = onAirId;
    m_heldId = GetAutoPlayHoldItem();
    return changed;
}

RowStyle CMClipList::GetRowStyle(const CPlayItem& item) const {
    if (item.GetKind() >= ItemKind::DtmfCmd)
        return RowStyle::Event;
    if (item.GetKind() == ItemKind::Note)
        return RowStyle::Note;
    if (item.GetKind() == ItemKind::Live)
        return RowStyle::Live;
    if (item.GetId() == m_onAirId)
        return RowStyle::ClipPlaying;
    if (FindQueuedItem(item.GetId()) >= 0 || item.GetId() == m_heldId)
        return RowStyle::ClipCued;
    if (!item.IsValid())
        return RowStyle::ClipBad;
    if (item.GetPlayMarks().mode == PlayMarkMode::Second)
        return RowStyle::ClipFinished;
    return item.GetFileName().startsWith("\\\\") ? RowStyle::ClipNetwork : RowStyle::ClipNormal;
}

void CMClipList::DrawItemBack(const CPlayItem& item, CDC& dc, const CRect& rect) {
    if (const auto* note = item.As<CNoteItem>(); note && note->GetBackColor() != 0)
        PaintRowColors(dc, rect, {.colorA = note->GetBackColor(), .text = GetReadableColor(note->GetBackColor())});
    else
        PaintRowColors(dc, rect, GetRowColorValues(GetRowStyle(item)));
}

void CMClipList::DrawItemCell(const CPlayItem& item, int row, CDC& dc, const CxColumn& column, const CRect& cell) {
    const auto id = ListColumn(column.id);
    if (id == ListColumn::Operation)
        return DrawOperation(item, dc, cell);
    if (id == ListColumn::Graphics)
        return DrawGraphicsMarks(item, dc, cell);

    CRect textCell = cell;
    if (const auto* clip = item.As<CClipItem>()) {
        if (ShowsTrim(*clip, id))
            dc.FillSolidRect(cell, kTrimColor);
        if (id == ListColumn::VideoStandard && GetKnownFormatName(clip->GetMedia().video).isEmpty())
            dc.SetTextColor(kOddFormatColor);
        if (id == ListColumn::Name && !clip->GetCaptions().isEmpty()) {
            textCell.right -= kCaptionMarkRoom;
            dc.DrawBitmap(textCell.right, cell.top + 7, GetIconPicture(Icon::CaptionsAndTitle),
                          CRect::FromSize({}, kCaptionMarkSize));
        }
    }
    CMItemList::DrawItemCell(item, row, dc, column, textCell);
}

std::vector<int64_t> CMClipList::GetRowMarks(const CPlayItem& item) const {
    const auto* const note = item.As<CNoteItem>();
    const std::optional<Icon> operation = GetOperationIcon(item);
    std::vector<int64_t> marks = {int64_t(GetRowStyle(item)), note ? note->GetBackColor() : 0,
                                  operation ? int64_t(*operation) : -1, item.GetLoop(), item.GetLogo()};
    if (const auto* clip = item.As<CClipItem>()) {
        marks.insert(marks.end(),
                     {!clip->GetSubtitles().isEmpty(), clip->GetCgTitle().on, clip->GetInsideEvents() != nullptr,
                      !clip->GetCaptions().isEmpty(), clip->GetTrimIn() > 0 || clip->GetTrimOut() > 0,
                      GetKnownFormatName(clip->GetMedia().video).isEmpty()});
    }
    return marks;
}

std::optional<CMItemList::Icon> CMClipList::GetOperationIcon(const CPlayItem& item) const {
    if (item.GetId() == m_onAirId)
        return Icon::Play;
    if (FindQueuedItem(item.GetId()) >= 0)
        return Icon::Queued;
    if (item.GetId() == m_heldId)
        return Icon::Held;
    return {};
}

void CMClipList::DrawOperation(const CPlayItem& item, CDC& dc, const CRect& cell) const {
    if (const std::optional<Icon> icon = GetOperationIcon(item))
        DrawIcon(dc, cell, 0, *icon);

    if (item.GetLoop() != 0)
        DrawIcon(dc, cell, kLoopIconX, Icon::Loop);
    if (item.GetLoop() > 0) {
        dc.SetFont(CFont::Small());
        dc.SetBkColor(Rgb(0, 0, 0));
        dc.SetTextColor(Rgb(255, 255, 255));
        dc.DrawText(Format("%d", item.GetLoop()), {cell.left + kLoopIconX, cell.top + 6, cell.left + 34, cell.bottom},
                    TextFormat::Line | TextFormat::Center);
    }
}

void CMClipList::DrawGraphicsMarks(const CPlayItem& item, CDC& dc, const CRect& cell) {
    DrawLogoMark(dc, cell, item);
    const auto* const clip = item.As<CClipItem>();
    if (!clip)
        return;
    if (!clip->GetSubtitles().isEmpty())
        DrawGraphicsMark(dc, cell, Icon::SubtitlesAndCg, IconPart::Upper);
    if (clip->GetCgTitle().on)
        DrawGraphicsMark(dc, cell, Icon::CaptionsAndTitle, IconPart::Lower);
    else if (clip->GetInsideEvents())
        DrawGraphicsMark(dc, cell, Icon::SubtitlesAndCg, IconPart::Lower);
}
