#include "playout/window/OnAirClocks.h"

#include "common/kit/WndLayout.h"
#include "playout/app/MainIni.h"
#include "playout/model/Programs.h"
#include "playout/window/PlayoutMainWnd.h"

namespace {

constexpr char kCounterKeys[] = "TimerGlb";

} // namespace

void COnAirClocks::Create() {
    m_counters.LoadModes(kOptionsSection, kCounterKeys);
    m_counters.Create(&m_window, kUpperCounterId, kLowerCounterId);
    m_clock.Create(&m_window, kClockId);
}

void COnAirClocks::Layout(CWndLayout& layout, int left, int top, int height, bool large) {
    m_counters.Layout(layout, left, top);
    left += CCounterPair::kWidth;
    m_clock.SetLargeMode(large);
    layout.AddWnd(&m_clock, left, top, layout.GetWidth() - left, height);
}

void COnAirClocks::SaveCounterModes() const {
    m_counters.SaveModes(kOptionsSection, kCounterKeys);
}

void COnAirClocks::ShowPlaying(const PlayingTimes& times) {
    m_clock.SetTimes(times.playlistName, times.playlist.position, times.playlist.length, times.itemName,
                     times.item.position, times.item.length);
    m_counters.Show(times.playlist, times.item);
    Set(PopupClockId::ClipElapsed, times.item);
    Set(PopupClockId::ListElapsed, times.playlist);
    ShowLengths(times.playlist, times.item);
    ShowTimeLeft(PopupClockId::ProgramTotal, times.programLength);
    ShowTimeToSelection(times);
    ShowTimeToStop(times);
}

void COnAirClocks::ShowLengths(PlayProgress playlist, PlayProgress item) {
    Set(PopupClockId::ClipRemain, item);
    Set(PopupClockId::ListRemain, playlist);
    ShowTimeLeft(PopupClockId::ClipTotal, item.length);
    ShowTimeLeft(PopupClockId::ListTotal, playlist.length);
}

void COnAirClocks::ShowIdleSelection(int64_t itemLength) {
    const CItemLock lock(g_MainProgram);
    ShowTimeLeft(PopupClockId::ProgramTotal, g_MainProgram.GetDuration());
    ShowTimeLeft(PopupClockId::TimeToStart, 0);
    ShowTimeLeft(PopupClockId::TimeToEnd, itemLength);
    ShowTimeLeft(PopupClockId::TimeToStop, {});
}

void COnAirClocks::ShowSelectionDuration(int64_t duration) {
    Set(PopupClockId::SelectionDuration, PlayProgress{duration, duration});
}

// The row behind the last item starts when that one ends.
void COnAirClocks::ShowTimeToSelection(const PlayingTimes& times) {
    const CMClipList& list = m_window.GetClipList();
    const int row = list.GetLastSelected();
    const CPlayItem* const selected = list.GetRowItem(std::min(row, list.GetRowItemCount() - 1));
    std::optional<int64_t> toStart;
    std::optional<int64_t> toEnd;
    if (selected && times.programId == g_MainProgram.GetId()) {
        if (const auto span = g_MainProgram.CalcSpan(times.itemId, selected->GetId())) {
            toEnd = span->end - times.item.position;
            toStart = row < list.GetRowItemCount() ? span->start - times.item.position : toEnd;
        }
    }
    ShowTimeLeft(PopupClockId::TimeToStart, toStart);
    ShowTimeLeft(PopupClockId::TimeToEnd, toEnd);
}

void COnAirClocks::ShowTimeToStop(const PlayingTimes& times) {
    const CBlockItem& program = times.programId == g_MainProgram.GetId() ? g_MainProgram : g_SchedulerProgram;
    const int64_t sum = program.SumDurationLocked(times.itemId);
    ShowTimeLeft(PopupClockId::TimeToStop, sum >= 0 ? std::optional(sum - times.item.position) : std::nullopt);
}

void COnAirClocks::ShowTimeLeft(PopupClockId clock, std::optional<int64_t> time) {
    Set(clock, time ? std::optional(PlayProgress{0, std::max<int64_t>(*time, 0)}) : std::nullopt);
}

void COnAirClocks::Set(PopupClockId clock, std::optional<PlayProgress> times) {
    m_window.GetExtensions().Tell(&CMainWndExtension::OnClockTimes, clock, times);
}
