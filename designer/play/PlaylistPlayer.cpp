#include "designer/play/PlaylistPlayer.h"

#include "common/foundation/TimeText.h"
#include "common/kit/ControlHelpers.h"
#include "designer/window/DesignerMainWnd.h"

#include <chrono>

namespace {

int64_t ReadSteadyClock() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

CPlaylistPlayer::CPlaylistPlayer(CPageLibrary& library) : CPlayerBar(library), m_clock(ReadSteadyClock) {}

void CPlaylistPlayer::OnInitDialog() {
    CPlayerBar::OnInitDialog();
    const auto addReadout = [this](const char* label, int x, int y, ControlId id) {
        constexpr uint32_t kText = Style::VisibleChild | StaticStyle::VCenter;
        CreateStaticControl(label, kText | StaticStyle::Right, x, y, 48, 16, this);
        CreateStaticControl({}, kText | StaticStyle::Center | StaticStyle::Sunken, x + 50, y, 80, 16, this, id);
    };
    addReadout("Title No.", 52, 2, kTitleNumber);
    addReadout("Time", 52, 20, kTime);
    addReadout("Total", 184, 20, kTotal);
    CreateMkButton("Loop", Style::VisibleChild | ButtonStyle::AutoCheckBox | ButtonStyle::PushLike, 102, 38, 80, 18,
                   this, kLoop);
}

void CPlaylistPlayer::UpdateReadouts() {
    SetDlgItemInt(kTitleNumber, m_index + 1);
    SetDlgItemText(kTime, HmsCsText(IsPlaying() ? m_clock() - m_origin : GetStartTime(m_index)));
    SetDlgItemText(kTotal, HmsCsText(GetStartTime(m_library.GetPageCount())));
}

bool CPlaylistPlayer::Start() {
    const bool pastEnd = m_index >= m_library.GetPageCount();
    if (pastEnd && !IsDlgButtonChecked(kLoop))
        return false;
    if (pastEnd || m_index < 0)
        m_index = 0;
    PlayTitle();
    m_titleStart = GetStartTime(m_index);
    m_origin = m_clock() - m_titleStart;
    return true;
}

void CPlaylistPlayer::PlayTitle() {
    SetDlgItemInt(kTitleNumber, m_index + 1);
    GetDesignerMainWnd()->SelectPage(m_index);
    GetDesignerMainWnd()->PlayCurrentPage();
}

// At most one title starts per tick, so that a loop of titles without length cannot keep the window busy.
void CPlaylistPlayer::Tick() {
    const int64_t time = m_clock() - m_origin;
    SetDlgItemText(kTime, HmsCsText(time));
    const CDesignPage* page = m_library.GetPage(m_index);
    if (!page)
        return Stop();
    if (time < m_titleStart + GetLength(m_index))
        return;

    if (page->Info().clearAtEnd)
        GetDesignerMainWnd()->StopPlane(page->Info().settings);
    m_titleStart += GetLength(m_index++);
    if (m_index == m_library.GetPageCount() && IsDlgButtonChecked(kLoop))
        m_index = 0;
    if (m_index < m_library.GetPageCount())
        return PlayTitle();
    Stop();
    SetDlgItemInt(kTitleNumber, m_index + 1);
    SetDlgItemText(kTime, HmsCsText(m_titleStart));
}
