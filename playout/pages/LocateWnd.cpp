#include "playout/pages/LocateWnd.h"

#include "common/kit/ControlHelpers.h"
#include "playout/engine/Engine.h"
#include "playout/window/PlayoutMainWnd.h"

namespace {

constexpr ColorRef kActiveMarker = 0xFFFFFF;
constexpr ColorRef kActiveFrame = 0xC00000;
constexpr ColorRef kIdleColor = 0xC0C0C0;
constexpr int kBarTop = 20;
constexpr int kBarHeight = 30;

} // namespace

bool IsSamePlayerStatus(const PlayerStatus& a, const PlayerStatus& b) {
    return a.position == b.position && a.trimIn == b.trimIn && a.trimOut == b.trimOut && a.length == b.length &&
           a.currentId == b.currentId && a.entryState == b.entryState && a.queuedIds[0] == b.queuedIds[0] &&
           a.queuedIds[1] == b.queuedIds[1] && a.queuedCount == b.queuedCount &&
           a.queuedDuration == b.queuedDuration && a.active == b.active && a.paused == b.paused;
}

CLocateWnd::CLocateWnd() {
    m_style = Style::Child;
}

void CLocateWnd::OnInitDialog() {
    m_bar.Create(this, kBar, {0, kBarTop, std::max(GetClientRect().Width(), 1), kBarHeight});
    CreateButtonControl("Locate", Style::TabChild, 4, 56, 48, 20, this, kLocate);
    BindCommand(kLocate, [] {
        if (g_MainWnd)
            g_MainWnd->ShowPlayingItem();
    });
    ShowStatus();
}

void CLocateWnd::OnSize(int width, int) {
    m_bar.MoveWindow(0, kBarTop, width, kBarHeight);
}

void CLocateWnd::UpdateFromStatus(const PlayerStatus& status) {
    if ((m_status && IsSamePlayerStatus(*m_status, status)) || status.length < 0)
        return;
    const bool trimChanged = !m_status || m_status->trimIn != status.trimIn || m_status->trimOut != status.trimOut;
    m_status = status;
    if (trimChanged && m_bar.IsWindow())
        m_bar.RemoveAllSegments();
    ShowStatus();
}

void CLocateWnd::ShowStatus() {
    if (!m_status || !m_bar.IsWindow())
        return;
    const PlayerStatus& status = *m_status;
    m_bar.m_markerColor = status.active ? kActiveMarker : kIdleColor;
    m_bar.m_frameColor = status.active ? kActiveFrame : kIdleColor;
    m_bar.SetLocked(!status.paused);
    m_bar.SetRange(0, status.length);
    if (m_bar.GetSegmentCount() == 0)
        m_bar.AddSegmentRange(status.trimIn, status.trimOut);
    m_bar.SetPosition(status.position);
    m_bar.Invalidate();
}

intptr_t CLocateWnd::OnNotify(NotifyHeader& record) {
    if (record.id == kBar && record.code == TrimmerNotify::kPositionMoved && m_status && m_status->paused)
        g_Player.SeekCurrent(m_bar.GetPosition());
    return CWDlgClass::OnNotify(record);
}
