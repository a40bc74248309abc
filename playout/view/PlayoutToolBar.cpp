#include "playout/view/PlayoutToolBar.h"

namespace {

constexpr int kImageSize = 16;

} // namespace

CPlayoutToolBar::CPlayoutToolBar() {
    m_gradientTopColor = 0x606060;
    m_gradientBottomColor = 0;
    m_textColor = 0xD0D0D0;
}

bool CPlayoutToolBar::Create(CWnd* parent, int id) {
    return CMToolBarCtrl::Create(parent, "playout/tool-bar.svg", kImageSize, id,
                                 ToolBarFlag::Gradient | ToolBarFlag::OneLine);
}

void CPlayoutToolBar::AddSwitch(int id, const QString& caption, uint32_t flags) {
    AddCheckButton(id, caption, kNoImage, flags);
    SetButtonStyles(id, GetSwitchStyles());
}

void CPlayoutToolBar::SetHighlight(int id, bool on, ColorRef face, ColorRef text) {
    CMStateStyles styles = GetSwitchStyles();
    if (on) {
        styles.normal = styles.hot = {.fill1 = face, .fill2 = face, .fill3 = face, .text = text};
        styles.pressed.text = text;
        styles.pressed.fill2 = face;
    }
    SetButtonStyles(id, styles);
}

CMStateStyles CPlayoutToolBar::GetSwitchStyles() const {
    CMStateStyles styles = GetDefaultStyles();
    styles.pressed.kind = CMFillStyle::Kind::Gradient;
    styles.pressed.fill1 = 0x808080;
    styles.pressed.fill2 = 0xABABAB;
    styles.pressed.text = 0xFFFFFF;
    return styles;
}
