#include "playout/window/OutputMonitors.h"

#include "common/kit/WndLayout.h"
#include "playout/app/MainIni.h"
#include "playout/engine/Engine.h"

namespace {

constexpr char kModeSection[] = "Windows";
constexpr char kPreviewSection[] = "PopPView";
constexpr char kPlaceKey[] = "Dim";

constexpr int kBandHeight = 144;
constexpr int kScaleWidth = 18;
constexpr CSize kFirstPreviewSize = {260, 100};
constexpr CSize kFirstMeterSize = {130, 500};

MonitorMode ReadMode(const char* key, bool mayBeBig) {
    const auto mode = MonitorMode(GetMainIniInt(kModeSection, key, int(MonitorMode::Docked)));
    const bool isKnown =
        mode == MonitorMode::None || mode == MonitorMode::Popup || (mode == MonitorMode::Big && mayBeBig);
    return isKnown ? mode : MonitorMode::Docked;
}

void CloseMonitor(CWnd& window, bool isPopup, const char* section) {
    if (window.IsWindow() && isPopup)
        WriteIniRect(section, kPlaceKey, window.GetNormalRect(), GetMainIniPath());
    window.DestroyWindow();
}

int GetBarWidth(int size) {
    return size >= 1 && size <= 3 ? 8 + 8 * size : 12;
}

} // namespace

COutputMonitors::COutputMonitors(CWnd& owner) : m_owner(owner) {
    m_preview.SetCloseHandler([this] { SetPreviewMode(MonitorMode::None); });
    m_meter.m_onClose = [this] { SetMeterMode(MonitorMode::None); };
}

void COutputMonitors::Open() {
    m_previewMode = ReadMode("Preview", true);
    m_meterMode = ReadMode("AMeter", false);
    m_meter.SetChannelCount(std::clamp(GetMainIniInt(kMeterSection, "Chns", 8), 2, 32));
    m_meter.SetRows(std::clamp(GetMainIniInt(kMeterSection, "Rows", 1), 1, 4));
    m_meterSize = std::clamp(GetMainIniInt(kMeterSection, "Size", 0), 0, 4);
    ApplyPreviewMode();
    ApplyAudioMeterMode();
}

void COutputMonitors::Close() {
    ClosePreview();
    CloseAudioMeter();
}

void COutputMonitors::SetPreviewMode(MonitorMode mode) {
    m_previewMode = mode;
    ApplyPreviewMode();
    StoreAndLayOut(kModeSection, "Preview", int(mode));
}

void COutputMonitors::SetMeterMode(MonitorMode mode) {
    m_meterMode = mode;
    ApplyAudioMeterMode();
    StoreAndLayOut(kModeSection, "AMeter", int(mode));
}

void COutputMonitors::SetMeterChannels(int count) {
    m_meter.SetChannelCount(count);
    StoreAndLayOut(kMeterSection, "Chns", count);
}

void COutputMonitors::SetMeterRows(int rows) {
    m_meter.SetRows(rows);
    StoreAndLayOut(kMeterSection, "Rows", m_meter.GetRows());
}

void COutputMonitors::SetMeterSize(int size) {
    m_meterSize = size;
    StoreAndLayOut(kMeterSection, "Size", size);
}

void COutputMonitors::StoreAndLayOut(const char* section, const char* key, int value) {
    WriteMainIniInt(section, key, value);
    m_owner.SendSize();
}

void COutputMonitors::ApplyPreviewMode() {
    const bool popup = m_previewMode == MonitorMode::Popup;
    if (m_previewMode == MonitorMode::None || m_preview.IsPopup() != popup)
        ClosePreview();
    if (m_previewMode == MonitorMode::None || m_preview.IsWindow())
        return;
    m_preview.SetPopup(popup);
    m_preview.Create(&m_owner, kPreviewId, popup ? GetPopupRect(kPreviewSection, kFirstPreviewSize) : CRect());
}

void COutputMonitors::ApplyAudioMeterMode() {
    const bool popup = m_meterMode == MonitorMode::Popup;
    if (m_meterMode == MonitorMode::None || m_meter.IsFloating() != popup)
        CloseAudioMeter();
    if (m_meterMode == MonitorMode::None || m_meter.IsWindow())
        return;
    m_meter.SetFloating(popup);
    m_meter.Create(&m_owner, kMeterId, popup ? GetPopupRect(kMeterSection, kFirstMeterSize) : CRect());
}

void COutputMonitors::ClosePreview() {
    CloseMonitor(m_preview, m_preview.IsPopup(), kPreviewSection);
}

void COutputMonitors::CloseAudioMeter() {
    CloseMonitor(m_meter, m_meter.IsFloating(), kMeterSection);
}

CRect COutputMonitors::GetPopupRect(const char* section, CSize firstSize) const {
    if (CRect stored; ReadIniRect(section, kPlaceKey, stored, GetMainIniPath()) && !stored.IsEmpty())
        return stored;
    const CRect owner = m_owner.GetWindowRect();
    return CRect::FromSize({owner.CenterPoint().x, owner.top}, firstSize);
}

void COutputMonitors::UpdateLevels() {
    std::array<uint16_t, kAudioChannels> levels{};
    g_Player.GetAudioLevels(levels);
    m_meter.SetLevels(std::span(levels).first(size_t(std::min(m_meter.GetChannelCount(), kAudioChannels))));
}

int COutputMonitors::GetBandHeight() const {
    return m_previewMode == MonitorMode::Big ? 2 * kBandHeight : kBandHeight;
}

int COutputMonitors::Layout(CWndLayout& layout, int top) {
    const int height = GetBandHeight();
    int left = 0;
    const auto place = [&](const CWnd& window, int width) {
        layout.AddWnd(&window, left, top, width, height);
        left += width;
    };
    if (m_preview.IsWindow() && !m_preview.IsPopup())
        place(m_preview, height * 16 / 9);
    if (m_meter.IsWindow() && !m_meter.IsFloating())
        place(m_meter, m_meter.GetChannelCount() / m_meter.GetRows() * GetBarWidth(m_meterSize) + kScaleWidth);
    return left;
}
