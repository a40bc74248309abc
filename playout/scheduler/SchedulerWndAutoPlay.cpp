#include "playout/app/Security.h"
#include "playout/engine/AutoPlayHold.h"
#include "playout/engine/Engine.h"
#include "playout/engine/OnAirStatus.h"
#include "playout/scheduler/SchedulerWnd.h"

// Automatic starts ----------------------------------------------------------------------------------------------------

std::optional<Occurrence> CSchedulerWnd::FindDueBlock(StartTrigger trigger, std::optional<int64_t> previous) const {
    const int64_t now = m_clock();
    const CBlockItem& program = GetProgram();
    const CItemLock lock(program);
    for (int row = 0; row < program.GetChildCount(); ++row) {
        const auto* const playlist = program.GetItem(row)->As<CBlockItem>();
        const std::optional<Occurrence> turn =
            playlist ? FindDueOccurrence(*playlist, trigger, now, previous) : std::nullopt;
        if (turn && turn != m_lastStarted)
            return turn;
    }
    return {};
}

void CSchedulerWnd::OnSecond() {
    const std::optional<int64_t> previous = std::exchange(m_lastTick, m_clock());
    if (!m_active)
        return;
    if (const std::optional<Occurrence> turn = FindDueBlock(StartTrigger::Time, previous))
        AutoPlay(*turn);
}

bool CSchedulerWnd::AutoPlay(const Occurrence& turn) {
    const int row = GetProgram().FindIndexById(turn.playlistId);
    if (row < 0)
        return false;
    GetPlaylistList().SelectOnly(row);
    m_lastStarted = turn;
    const QString name = GetProgram().GetItem(row)->GetName();
    LogViewText("AutoPlay scheduled list %s\n", name);
    if (const int64_t late = m_clock() / 1000 - turn.time / 1000; late > 0)
        LogViewText("AutoPlay of %s is %d s late: the clock went past its time\n", name, late);
    TakeAir([this](bool playing) {
        if (!playing)
            LogViewText("AutoPlay error 2\n");
    });
    return true;
}

bool CSchedulerWnd::OnCueStartTone() {
    if (IsAutoPlayHeld())
        return false;
    const std::optional<Occurrence> turn = FindDueBlock(StartTrigger::CueTone);
    return turn && AutoPlay(*turn);
}

bool CSchedulerWnd::OnCueStopTone() {
    const std::optional<ItemPlace> place = FindItemInProgram(g_Player.GetStatus().currentId);
    if (!place)
        return false;
    if (const CItemLock lock(GetProgram()); !MayStopOnCue(*place->playlist, m_lastStarted, m_clock()))
        return false;
    // What is queued plays out, unless the main program is waiting behind it already: then only a cut is a stop.
    const bool isWaiting = g_Player.IsQueued(GetAutoPlayHoldItem());
    AutoPlayResume(isWaiting ? QueueMode::Cut : QueueMode::Append, [this](bool queued) {
        if (queued)
            return;
        StopPlayer();
        m_lastStarted = {};
        UpdatePlayButtons();
    });
    return true;
}

// Taking the air ------------------------------------------------------------------------------------------------------

// A hold that was there already belongs to a playlist that is still on air, and outlasts a failure.
void CSchedulerWnd::TakeAir(const std::function<void(bool playing)>& done) {
    const bool tookHold = AutoPlayHold();
    PlayFromSelection([tookHold, done](bool playing) {
        if (!playing && tookHold)
            ClearAutoPlayHold();
        done(playing);
    });
}

void CSchedulerWnd::PlayFromSelection(const std::function<void(bool playing)>& done) {
    CPlayItem* const item = GetItemToPlay();
    if (!item)
        return done(false);
    StartHandOff({.item = item->GetId(), .walks = true}, [this, done](const HandOffResult& result) {
        if (result.WasDropped())
            return;
        const bool playing = ShowHandOff(result);
        if (playing) {
            g_Player.Play();
            UpdatePlayButtons();
        }
        done(playing);
    });
}

// Transport -----------------------------------------------------------------------------------------------------------

void CSchedulerWnd::StartPlayAnswering(const std::function<void(bool playing)>& done) {
    const auto answer = [done](bool playing) { return done ? done(playing) : void(); };
    if (IsPlayerIdle()) {
        PlayFromSelection(answer);
    } else if (IsPlayingView()) {
        g_Player.Play();
        answer(true);
    } else if (!IsAutoPlayHeld()) {
        TakeAir([this, answer](bool playing) {
            if (!playing)
                LogViewText("Play error 2\n");
            answer(playing);
        });
    } else {
        answer(true);
    }
    UpdatePlayButtons();
}

void CSchedulerWnd::Stop(CommandSource source) {
    if (g_OperatorLocked || !IsPlayingView())
        return;
    LogCommand(source, "STOP");
    // What the scheduler put on air plays until the main program's clip is open.
    AutoPlayResume(QueueMode::Cut, [this](bool queued) {
        if (!queued)
            StopPlayer();
    });
    m_lastStarted = {};
    SetPlayingView(false);
    ReportCommand(source, "STOP");
}

void CSchedulerWnd::UpdatePlayButtons() {
    const PlayerState state = IsPlayingView() ? g_Player.GetState() : PlayerState::Idle;
    const bool paused = state == PlayerState::Paused;
    m_transport.ShowState(state != PlayerState::Idle, paused, paused && g_PlayerCued);
}
