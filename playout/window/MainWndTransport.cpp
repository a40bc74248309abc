#include "playout/app/Security.h"
#include "playout/engine/AutoPlayHold.h"
#include "playout/engine/Engine.h"
#include "playout/engine/OnAirStatus.h"
#include "playout/model/ClipItem.h"
#include "playout/window/PlayoutMainWnd.h"

void CPlayoutMainWnd::StartPlayAnswering(const std::function<void(bool playing)>& done) {
    if (!IsPlayerIdle()) {
        g_Player.Play();
        UpdatePlayButtons();
        return done ? done(true) : void();
    }
    StartFromIdle(kFromTrimIn, [this, done](bool queued) {
        if (queued)
            g_Player.Play();
        UpdatePlayButtons();
        if (done)
            done(queued);
    });
    UpdatePlayButtons();
}

void CPlayoutMainWnd::Stop(CommandSource source) {
    if (g_OperatorLocked)
        return;
    LogCommand(source, "STOP");
    StopCore();
    ReportCommand(source, "STOP");
}

void CPlayoutMainWnd::StopCore() {
    StopPlayer();
    for (CProgramView* view : m_views) {
        view->SetPlayingView(false);
        view->UpdatePlayButtons();
    }
}

void CPlayoutMainWnd::JumpTo(CPlayItem& item) {
    ClearAutoPlayHold();
    CProgramView::JumpTo(item);
}

void CPlayoutMainWnd::UpdatePlayButtons() {
    const PlayerState state = g_Player.GetState();
    if (state != PlayerState::Paused)
        g_PlayerCued = false;
    m_transport.ShowState(state != PlayerState::Idle, state == PlayerState::Paused, g_PlayerCued);
}

void CPlayoutMainWnd::ShowTimes(int64_t base, PlayProgress playlist, PlayProgress item) {
    CProgramView::ShowTimes(base, playlist, item);
    m_clocks.ShowLengths(playlist, item);
    if (base == 0)
        m_clocks.ShowIdleSelection(item.length);
}

void CPlayoutMainWnd::OnItemSelected() {
    const CMClipList& list = GetClipList();
    const CPlayItem* const item = list.GetSelectedItem();
    m_clocks.ShowSelectionDuration(list.GetSelectedTotal());
    m_extensions.Tell(&CMainWndExtension::OnClipSelected, item ? item->As<CClipItem>() : nullptr);
    if (!g_PlayerActive)
        ShowRowTimes(list.GetLastSelected());
}
