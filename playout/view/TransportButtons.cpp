#include "playout/view/TransportButtons.h"

#include "common/kit/WndLayout.h"

namespace {

struct ButtonDef {
    CTransportButtons::Id id;
    const char* picture;
    CRect place;
};

constexpr ButtonDef kButtons[] = {
    {CTransportButtons::kPlay, "playout/transport/play.svg", CRect::FromSize(0, 0, 96, 96)},
    {CTransportButtons::kPause, "playout/transport/pause.svg", CRect::FromSize(96, 0, 48, 48)},
    {CTransportButtons::kStop, "playout/transport/stop.svg", CRect::FromSize(144, 0, 48, 48)},
    {CTransportButtons::kNext, "playout/transport/next.svg", CRect::FromSize(96, 48, 48, 48)},
    {CTransportButtons::kJump, "playout/transport/jump.svg", CRect::FromSize(144, 48, 48, 48)},
    {CTransportButtons::kCue, "playout/transport/cue.svg", CRect::FromSize(0, 96, 48, 48)},
    {CTransportButtons::kClearCg, nullptr, CRect::FromSize(48, 96, 96, 48)},
    {CTransportButtons::kStopCue, "playout/transport/stop-cue.svg", CRect::FromSize(144, 96, 48, 48)},
};

} // namespace

void CTransportButtons::Create(CWnd* parent) {
    for (const ButtonDef& def : kButtons) {
        CMkImageButton& button = (*this)[def.id];
        button.Create({}, Style::Child, 0, 0, def.place.Width(), def.place.Height(), parent, def.id);
        if (def.picture)
            button.LoadImageStrip(def.picture);
        button.ModifyOptions(CMkButton::kNeverHot, 0);
        button.SetBkGradient(0x909090, 0x606060, def.id == kPlay ? GradientMode::Mirrored : GradientMode::Vertical);
        button.SetFrameColor(0x808080);
    }
}

void CTransportButtons::SetFont(const CFont& font) {
    for (CMkImageButton& button : m_buttons)
        button.SetFont(font);
}

void CTransportButtons::Layout(CWndLayout& layout, int top) {
    for (const ButtonDef& def : kButtons) {
        const CRect& place = def.place;
        layout.AddWnd(&(*this)[def.id], place.left, top + place.top, place.Width(), place.Height(), PosFlag::Show);
    }
}

void CTransportButtons::ShowState(bool active, bool paused, bool cued) {
    (*this)[kPlay].SetCheck(active);
    (*this)[kPause].SetCheck(paused);
    (*this)[kCue].SetCheck(cued);
}
