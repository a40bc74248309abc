#include "playout/clocks/PopClocks.h"

#include "common/foundation/MulDiv.h"
#include "common/foundation/TimeText.h"
#include "platform/system/Clock.h"

namespace {

constexpr CSize kClientSize{204, 166};
constexpr int kProbeHeight = 200;
constexpr int kSideRoom = 8;
constexpr ColorRef kClockBack = 0x000000;
constexpr ColorRef kClockText = 0xFFFFFF;

// "01:02:03", or "-01:02:03", of whole seconds.
QString FormatSeconds(int64_t ms) {
    const int64_t seconds = (ms < 0 ? -ms : ms) / 1000;
    return QString::asprintf("%s%02d:%02d:%02d", ms < 0 ? "-" : "", static_cast<int>(seconds / 3600),
                             static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
}

} // namespace

// Common ------------------------------------------------------------------------------------------------------------

CPopDigitsWnd::CPopDigitsWnd(QString widest) : m_widest(std::move(widest)) {
    m_clientSize = kClientSize;
    m_style = Style::SizableDialog;
    m_exStyle = ExStyle::ToolWindow;
}

CFont CPopDigitsWnd::DigitsFont(int height) {
    return {.face = "Tahoma", .height = height};
}

int CPopDigitsWnd::FitDigits(CSize client, const QString& widest) {
    const CSize probe = MeasureText(DigitsFont(kProbeHeight), widest);
    if (probe.cx <= 0 || probe.cy <= 0)
        return 1;
    const int byWidth = MulDiv(kProbeHeight, std::max(client.cx - kSideRoom, 1), probe.cx);
    const int byHeight = MulDiv(kProbeHeight, std::max(client.cy, 1), probe.cy);
    int height = std::max(std::min(byWidth, byHeight), 1);
    // Glyphs are hinted to whole pixels, so widths do not scale exactly.
    while (height > 1 && MeasureText(DigitsFont(height), widest).cx > client.cx - kSideRoom)
        --height;
    return height;
}

void CPopDigitsWnd::OnSize(int width, int height) {
    m_digitsHeight = FitDigits({width, height}, m_widest);
    Invalidate();
}

void CPopDigitsWnd::OnClose() {
    if (m_closing)
        m_closing(*this);
    CWDlgClass::OnClose();
}

void CPopDigitsWnd::DrawDigits(CDC& dc, const QString& text, ColorRef color) const {
    dc.SetFont(DigitsFont(m_digitsHeight));
    dc.SetTextColor(color);
    dc.DrawText(text, GetClientRect(), TextFormat::Line | TextFormat::Center | TextFormat::NoClip);
}

// Clock -------------------------------------------------------------------------------------------------------------

CPopClockWnd::CPopClockWnd() : CPopDigitsWnd("00:00:00") {}

void CPopClockWnd::OnInitDialog() {
    SetWindowText("Clock");
    SetTimer(kSecondTimer, 1000);
}

void CPopClockWnd::OnTimer(int id) {
    if (id == kSecondTimer)
        Invalidate();
}

void CPopClockWnd::OnPaint(CDC& dc) {
    dc.FillSolidRect(GetClientRect(), kClockBack);
    DrawDigits(dc, FormatTimeOfDay(GetLocalTimeMs()), kClockText);
}

// Countdown ---------------------------------------------------------------------------------------------------------

CPopCountdownWnd::CPopCountdownWnd(QString caption, bool elapsed)
    : CPopDigitsWnd("-00:00:00"), m_caption(std::move(caption)), m_elapsed(elapsed) {}

void CPopCountdownWnd::OnInitDialog() {
    SetWindowText(m_caption);
}

void CPopCountdownWnd::SetValue(int64_t position, int64_t end) {
    position = std::max<int64_t>(position, 0);
    end = std::max<int64_t>(end, 0);
    if (m_hasValue && position == m_position && end == m_end)
        return;
    m_position = position;
    m_end = end;
    m_hasValue = true;
    Invalidate();
}

void CPopCountdownWnd::ClearValue() {
    if (!m_hasValue)
        return;
    m_hasValue = false;
    Invalidate();
}

void CPopCountdownWnd::SetLabel(const QString& label) {
    m_label = label;
    Invalidate();
}

QString CPopCountdownWnd::GetText() const {
    if (!m_hasValue)
        return "--:--:--";
    return FormatSeconds(m_elapsed ? m_position : m_end - m_position);
}

void CPopCountdownWnd::OnPaint(CDC& dc) {
    const CRect client = GetClientRect();
    dc.FillSolidRect(client, m_digitsBackColor);
    DrawDigits(dc, GetText(), m_digitsTextColor);
    if (!m_label.isEmpty()) {
        dc.SetFont(CFont::Small());
        dc.DrawText(m_label, client.Deflated(0, 1, 3, 0), TextFormat::SingleLine | TextFormat::Right);
    }
}
