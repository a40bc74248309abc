#pragma once

#include "media/player/PlayerEvent.h"
#include "media/player/PlayerStatus.h"
#include "playout/automation/TcpEventSender.h"
#include "playout/engine/HandOff.h"
#include "playout/model/PlayItem.h"

class CPlayoutMainWnd;

// Keeps the player fed from the programs, and the programs and their views in step with the player. For the window
// thread, except where it says otherwise.
class COnAirFollower {
public:
    explicit COnAirFollower(CPlayoutMainWnd& window);

    // What WM_PLAYOUT_NOTIFY brings.
    void OnPlayerNotify(PlayerNotifyCode code, ItemId id);
    // The GPI and TCP events, on the player's thread.
    void OnPlayerEvent(const PlayerEvent& event);

    // Ten times a second: takes over the player's status, and shows it when anything has changed.
    void Tick();
    // Moves the expected times in all lists on to the present.
    void RecalcPlayTimes();

private:
    void OnNeedNextItem(ItemId id);
    void AnswerNeed(ItemId id, const HandOffResult& result);
    static void MarkClipPlayed(ItemId id, PlayMarkMode mode);
    void SendTcpEvent(ItemId id);

    static void FollowPlayingItem();
    bool HaveProgramsChanged();
    void ShowPosition(const PlayerStatus& status);

    CPlayoutMainWnd& m_window;
    CTcpEventSender m_tcpSender;
    PlayerStatus m_shown;
    std::array<uint32_t, 2> m_changeCounts{};
    // The play marks are those of the present run.
    bool m_marksAreCurrent = false;
    // Last, so that their openers are done before the rest goes. The commands' hand-offs.
    CHandOffs m_handOffs;
    CSuccessorWalk m_successors;
};
