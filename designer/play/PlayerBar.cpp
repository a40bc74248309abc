#include "designer/play/PlayerBar.h"

#include "common/kit/MkButton.h"
#include "common/foundation/TimeText.h"
#include "designer/document/PageLibrary.h"

CPlayerBar::CPlayerBar(CPageLibrary& library) : m_library(library) {
    m_style = Style::VisibleChild;
}

void CPlayerBar::OnInitDialog() {
    CreateMkButton("Play", Style::VisibleChild | ButtonStyle::CheckBox | ButtonStyle::PushLike, 2, 2, 48, 52, this,
                   kPlayButton);
    BindCommand(kPlayButton, [this] { Toggle(); });
}

void CPlayerBar::SetIndex(int page) {
    if (IsPlaying())
        return;
    m_index = page;
    UpdateReadouts();
}

void CPlayerBar::Toggle() {
    constexpr int kTickMs = 100;
    if (IsPlaying() || !Start())
        return Stop();
    SetTimer(kTickTimer, kTickMs);
    CheckDlgButton(kPlayButton, kChecked);
}

void CPlayerBar::Stop() {
    KillTimer(kTickTimer);
    CheckDlgButton(kPlayButton, kUnchecked);
}

int64_t CPlayerBar::GetLength(int title) const {
    // Keeps the sum of all lengths in range, whatever a file holds.
    constexpr float kLongestStay = 1e9;
    const GfxPageInfo& info = m_library.GetPage(title)->Info();
    return info.settings.transitions.GetMaxDuration() + SecondsToMs(std::clamp(info.stay, 0.f, kLongestStay));
}

int64_t CPlayerBar::GetStartTime(int title) const {
    int64_t time = 0;
    for (int index = 0; index < std::min(title, m_library.GetPageCount()); ++index)
        time += GetLength(index);
    return time;
}
