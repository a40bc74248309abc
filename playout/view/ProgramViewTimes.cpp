#include "platform/system/Clock.h"
#include "playout/engine/OnAirStatus.h"
#include "playout/model/ClipItem.h"
#include "playout/view/ProgramView.h"

bool CProgramView::IsPlayingView() const {
    return g_PlayerActive && m_playing;
}

void CProgramView::SetPlayingView(bool playing) {
    if (std::exchange(m_playing, playing) != playing)
        UpdatePlayButtons();
}

std::optional<PlayingTimes> CProgramView::GetPlayingTimes(ItemId id, int64_t position, int64_t trimIn,
                                                          int64_t trimOut) {
    const CItemLock lock(m_program);
    const std::optional<ItemPlace> place = FindItemInProgram(id);
    if (!place)
        return {};
    const CBlockItem& playlist = *place->playlist;
    CPlayItem& item = *playlist.GetItem(place->index);
    // Some files play longer than their header says.
    if (auto* clip = item.As<CClipItem>(); clip && clip->GetMediaDuration() < position)
        clip->SetMediaDuration(position);

    const int64_t elapsed = position - trimIn;
    return PlayingTimes{.programId = m_program.GetId(),
                        .programLength = m_program.GetDuration(),
                        .playlistName = playlist.GetName(),
                        .playlist = {playlist.GetOffsetOf(place->index) + elapsed, playlist.GetDuration()},
                        .itemId = id,
                        .itemName = item.GetName(),
                        .item = {elapsed, trimOut - trimIn}};
}

void CProgramView::ShowTimes(int64_t base, PlayProgress playlist, PlayProgress item) {
    m_counters.Show(playlist, item);
    if (base != 0)
        RecalcPlayTimesPlaying(base, item.position);
    else
        RecalcPlayTimesFromSelection();
}

void CProgramView::ShowRowTimes(int row) {
    const CItemLock lock(m_program);
    if (const CBlockItem* playlist = GetShownPlaylist())
        ShowTimes(0, {playlist->GetOffsetOf(row), playlist->GetDuration()}, {0, playlist->GetItemDuration(row)});
}

void CProgramView::RecalcPlayTimesPlaying(int64_t base, int64_t position) {
    RecalcPlayTimes(g_PlayingItemId, base, position);
}

void CProgramView::RecalcPlayTimesFromSelection() {
    const CPlayItem* const selected = GetSelectedItem();
    RecalcPlayTimes(selected ? selected->GetId() : 0, GetLocalTimeMs(), 0);
}

void CProgramView::RecalcPlayTimes(ItemId currentId, int64_t base, int64_t position) {
    m_program.CalcPlayTimesLocked(base, position, currentId);
    m_playlistList.RedrawChangedRows();
    m_clipList.RedrawChangedRows();
}
