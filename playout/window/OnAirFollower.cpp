#include "playout/window/OnAirFollower.h"

#include "playout/engine/AutoPlayHold.h"
#include "playout/engine/Engine.h"
#include "playout/engine/Logos.h"
#include "playout/engine/OnAirStatus.h"
#include "playout/model/EventItems.h"
#include "playout/model/Programs.h"
#include "playout/window/PlayoutMainWnd.h"

namespace {

int64_t ToMs(RefTime time) {
    return time / kRefTimePerMs;
}

void ClearPlayMarks() {
    for (CBlockItem* program : {&g_MainProgram, &g_SchedulerProgram}) {
        const CItemLock lock(*program);
        program->ClearPlayMark();
    }
}

} // namespace

COnAirFollower::COnAirFollower(CPlayoutMainWnd& window)
    : m_window(window), m_tcpSender([](const QString& failure) { WriteSystemLog("TCPOut", failure); }),
      m_handOffs([&window](std::function<void()> action) { window.Post(std::move(action)); }),
      m_successors([&window](std::function<void()> action) { window.Post(std::move(action)); }) {}

// What the player tells -----------------------------------------------------------------------------------------------

void COnAirFollower::OnPlayerNotify(PlayerNotifyCode code, ItemId id) {
    switch (code) {
    case PlayerNotifyCode::NeedNextItem:
        return OnNeedNextItem(id);
    case PlayerNotifyCode::ClipStarted:
        // Here and not at the next tick, which would take the first item's mark away again.
        if (!std::exchange(m_marksAreCurrent, true))
            ClearPlayMarks();
        MarkClipPlayed(id, PlayMarkMode::First);
        return ApplyClipLogo(id);
    case PlayerNotifyCode::ClipEnded:
        return MarkClipPlayed(id, PlayMarkMode::Second);
    case PlayerNotifyCode::SendTcpEvent:
        return SendTcpEvent(id);
    }
}

void COnAirFollower::OnPlayerEvent(const PlayerEvent& event) {
    if (event.code == PlayerEventCode::GpiOut)
        m_window.GetGpiPort().SetGpiOutLines(event.value);
    if (event.code != PlayerEventCode::TcpOut)
        return;
    // Both kinds take the road through the window, which keeps them in order.
    if (event.isInside)
        m_window.Post([this, event] { m_tcpSender.Post(event.text, event.command); });
    else
        m_window.PostMessage(WM_PLAYOUT_NOTIFY, intptr_t(PlayerNotifyCode::SendTcpEvent), event.itemId);
}

void COnAirFollower::OnNeedNextItem(ItemId id) {
    if (g_Player.IsAwaitingSuccessor(id))
        m_successors.Start(id, [this, id](const HandOffResult& result) { AnswerNeed(id, result); });
}

void COnAirFollower::AnswerNeed(ItemId id, const HandOffResult& result) {
    for (CProgramView* view : m_window.GetViews())
        view->ShowHandOff(result);
    if (result.WasQueued())
        return;
    // The main program may end with the very item that is still held.
    if (m_window.FindItemInProgram(id))
        return g_Player.SetEndOfProgram();
    AutoPlayResume(QueueMode::Append, [](bool queued) {
        if (!queued)
            g_Player.SetEndOfProgram();
    });
}

void COnAirFollower::MarkClipPlayed(ItemId id, PlayMarkMode mode) {
    if (CPlayItem* item = FindItemInPrograms(id)) {
        const CItemLock lock(*item);
        item->SetPlayMark(GetLocalTimeMs(), mode);
    }
}

void COnAirFollower::SendTcpEvent(ItemId id) {
    const CPlayItem* const item = FindItemInPrograms(id);
    if (const auto* event = item ? item->As<CTcpEvent>() : nullptr)
        m_tcpSender.Post(event->GetAddress(), event->GetCommand());
}

// The tick ------------------------------------------------------------------------------------------------------------

void COnAirFollower::Tick() {
    const PlayerStatus status = g_PlayoutStatus = g_Player.GetStatus();
    g_PlayerActive = status.active;
    DropFinishedAutoPlayHold();
    if (!status.active)
        m_marksAreCurrent = false;
    const bool programsChanged = HaveProgramsChanged();
    if (!programsChanged && IsSamePlayerStatus(status, m_shown))
        return;

    const bool isOtherItem = status.currentId != m_shown.currentId;
    if (isOtherItem || programsChanged)
        FollowPlayingItem();
    const bool isOtherState = status.active != m_shown.active || status.paused != m_shown.paused;
    m_shown = status;
    if (status.active)
        ShowPosition(status);
    if (isOtherState) {
        for (CProgramView* view : m_window.GetViews())
            view->UpdatePlayButtons();
    }
    if (isOtherItem || isOtherState)
        RecalcPlayTimes();
    m_window.GetExtensions().Tell(&CMainWndExtension::OnPlayerStatus, status);
}

void COnAirFollower::FollowPlayingItem() {
    g_PlayingItemId = g_PlayoutStatus.currentId;
    const CPlayItem* const item = FindItemInPrograms(g_PlayingItemId);
    const CBlockItem* const playlist = item ? item->GetParentBlock() : nullptr;
    g_PlayingPlaylistId = playlist ? playlist->GetId() : 0;
}

bool COnAirFollower::HaveProgramsChanged() {
    const auto countOf = [](const CBlockItem& program) {
        const CItemLock lock(program);
        return program.GetChangeCount();
    };
    const std::array counts = {countOf(g_MainProgram), countOf(g_SchedulerProgram)};
    return std::exchange(m_changeCounts, counts) != counts;
}

void COnAirFollower::ShowPosition(const PlayerStatus& status) {
    const ItemId lastId =
        status.queuedCount > 0 ? status.queuedIds.at(size_t(status.queuedCount - 1)) : status.currentId;
    m_window.GetFileChecker().SetProbeStartId(lastId);
    if (status.currentId == 0)
        return;
    for (CProgramView* view : m_window.GetViews()) {
        const std::optional<PlayingTimes> times =
            view->GetPlayingTimes(status.currentId, ToMs(status.position), ToMs(status.trimIn), ToMs(status.trimOut));
        view->SetPlayingView(times.has_value());
        if (times) {
            view->ShowTimes(status.localTimeMs, times->playlist, times->item);
            m_window.GetClocks().ShowPlaying(*times);
        }
    }
}

void COnAirFollower::RecalcPlayTimes() {
    const PlayerStatus& status = g_PlayoutStatus;
    for (CProgramView* view : m_window.GetViews()) {
        if (view->IsPlayingView())
            view->RecalcPlayTimesPlaying(status.localTimeMs, ToMs(status.position - status.trimIn));
        else
            view->RecalcPlayTimesFromSelection();
    }
}
