#include "playout/tools/DtmfLogWnd.h"

#include "common/foundation/TimeText.h"
#include "common/kit/MkButton.h"
#include "media/audio/XFilterDTMF.h"

namespace {

constexpr int kButtonWidth = 80;
constexpr int kListWidth = 240;
constexpr int kMostOlderLines = 5000;

} // namespace

CDtmfLogWnd::CDtmfLogWnd(CXFilterDTMF* filter) : m_filter(filter) {
    m_clientSize = {kButtonWidth + kListWidth, 160};
}

void CDtmfLogWnd::OnInitDialog() {
    CreateMkButton("Enable", Style::TabChild | ButtonStyle::AutoCheckBox | ButtonStyle::PushLike, 0, 0, kButtonWidth,
                   20, this, kEnable);
    m_list.Create(Style::VisibleChild | Style::VScroll, {0, 0, 1, 1}, this, kList);
    CheckDlgButton(kEnable, m_enabled);
    BindCommand(kEnable, [this] { Listen(m_enabled = !m_enabled); });
    Listen(m_enabled);
}

void CDtmfLogWnd::OnSize(int, int height) {
    m_list.MoveWindow(kButtonWidth, 0, kListWidth, height);
}

void CDtmfLogWnd::OnDestroy() {
    Listen(false);
    CWDlgClass::OnDestroy();
}

void CDtmfLogWnd::Listen(bool on) {
    const auto post = [this](const DtmfDetection& detection) {
        Post([this, keys = detection.keys] { AddLine(keys); });
    };
    if (m_filter)
        m_filter->SetDetection(on ? post : CXFilterDTMF::Callback());
}

void CDtmfLogWnd::AddLine(const QString& text) {
    if (m_list.GetCount() > kMostOlderLines)
        m_list.DeleteString(0);
    m_list.SetCurSel(m_list.AddString(FormatDateTime(QDateTime::currentDateTime(), "%H:%M:%S") + '\t' + text));
}
