#include "designer/play/PlayerBar.h"

#include "common/kit/MkButton.h"

CPlayerBar::CPlayerBar(CPageLibrary& library) : m_library(library) {
    m_style = Style::VisibleChild;
}

void CPlayerBar::OnInitDialog() {
    CreateMkButton("Play", Style::VisibleChild | ButtonStyle::CheckBox | ButtonStyle::PushLike, 2, 2, 48, 52, this,
                   kPlayButton);
    BindCommand(kPlayButton, [this] { Toggle(); });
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
