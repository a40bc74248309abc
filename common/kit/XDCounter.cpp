#include "common/kit/XDCounter.h"

#include "common/foundation/Format.h"
#include "common/foundation/MulDiv.h"
#include "common/foundation/TimeText.h"
#include "common/kit/PopupMenu.h"

namespace {

constexpr std::array kModeCaptions = {"Clip elapsed", "Clip remain", "Block elapsed", "Block remain"};
constexpr int kDigitsHeight = 44;
constexpr int kFramesHeight = 24;
constexpr int kFramesWidth = 33;
constexpr ColorRef kFramesColor = 0x808080;
constexpr const char* kDigitsFace = "Trebuchet MS";
// What the smoothing of a text's edges may reach beyond its line.
constexpr int kSmoothing = 2;

// Stands the digits on the bottom edge of the area.
void DrawDigits(CDC& dc, CRect area, const QString& digits, int height) {
    dc.SetFont({.face = kDigitsFace, .height = height});
    area.bottom += dc.GetTextMetrics().descent;
    dc.DrawText(digits, area, TextFormat::SingleLine | TextFormat::Bottom);
}

} // namespace

bool CXDCounter::CreateUnsized(CWnd* parent, int id) {
    return CreateWnd({}, Style::VisibleChild, {0, 0, 1, 1}, parent, id);
}

void CXDCounter::SetMode(int mode) {
    if (mode < kClipElapsed || mode > kBlockRemain)
        return;
    m_mode = static_cast<Mode>(mode);
    Invalidate();
}

// Each tick turns the frames over, and a second or the bar's edge less often: only what has changed is painted again.
void CXDCounter::SetPosition(int64_t position, int64_t end) {
    position = std::max<int64_t>(position, 0);
    end = std::max<int64_t>(end, 0);
    if (position == m_position && end == m_end)
        return;
    const Parts before = GetParts();
    const Areas areas = GetAreas();
    const int barBefore = BarWidth(areas.bar);
    m_position = position;
    m_end = end;
    const Parts after = GetParts();
    // The days turn over with the digits.
    if (after.negative != before.negative || after.seconds != before.seconds) {
        Invalidate();
        return;
    }
    if (after.frames != before.frames)
        InvalidateRect(areas.frames);
    if (BarWidth(areas.bar) != barBefore)
        InvalidateRect(areas.bar);
}

void CXDCounter::SetFrameRate(int numerator, int denominator) {
    if (denominator <= 0)
        return;
    m_rateNumerator = numerator;
    m_rateDenominator = denominator;
    Invalidate();
}

int64_t CXDCounter::GetShownTime() const {
    return m_mode == kClipRemain || m_mode == kBlockRemain ? m_end - m_position : m_position;
}

CXDCounter::Parts CXDCounter::GetParts() const {
    const int64_t time = GetShownTime();
    return {time < 0, time / 1000, time % 1000 * m_rateNumerator / (int64_t{m_rateDenominator} * 1000)};
}

CXDCounter::Reading CXDCounter::GetReading() const {
    const Parts parts = GetParts();
    const bool sameSecond =
        m_readingParts && m_readingParts->negative == parts.negative && m_readingParts->seconds == parts.seconds;
    if (!sameSecond) {
        const Hms hms = SplitMsToHms(GetShownTime());
        const int days = hms.hours / 24;
        m_reading.digits =
            Format(parts.negative ? "-%02d:%02d:%02d" : "%02d:%02d:%02d", hms.hours % 24, hms.minutes, hms.seconds);
        m_reading.days = days == 0 ? QString() : Format(days == 1 ? "%d day" : "%d days", days);
    }
    if (!sameSecond || m_readingParts->frames != parts.frames)
        m_reading.frames = Format("%02d", parts.frames);
    m_readingParts = parts;
    return m_reading;
}

CXDCounter::Areas CXDCounter::GetAreas() const {
    const CRect client = GetClientRect();
    const CRect panel = client.Deflated(m_margins.left, m_margins.top, m_margins.right, m_margins.bottom);
    const CRect texts = panel.Deflated(4, 0, 0, 18);
    const CRect bar{texts.left, texts.bottom + 4, texts.right - m_barGap, texts.bottom + 12};
    // The frames stand on the bottom of the texts' area and may reach past its right edge; above their line lies the
    // mode's caption, which a tick leaves as it is.
    const FontMetrics frames = GetFontMetrics({.face = kDigitsFace, .height = kFramesHeight});
    const int framesTop = std::max(texts.top, texts.bottom + frames.descent - frames.height - kSmoothing);
    return {panel, texts, {texts.right - kFramesWidth, framesTop, client.right, bar.top}, bar};
}

int CXDCounter::BarWidth(const CRect& bar) const {
    return MulDiv(bar.Width(), std::clamp<int64_t>(GetShownTime(), 0, m_end), m_end);
}

void CXDCounter::OnPaint(CDC& dc) {
    dc.FillSolidRect(GetClientRect(), m_backColor);
    const Areas areas = GetAreas();
    if (areas.panel.IsEmpty())
        return;
    dc.FillGradient(areas.panel, m_panelTopColor, m_panelBottomColor, false);
    DrawTexts(dc, areas.texts);

    CRect bar = areas.bar;
    dc.FillSolidRect(bar, 0);
    bar.right = bar.left + BarWidth(bar);
    dc.FillSolidRect(bar, m_barColor);
}

void CXDCounter::DrawTexts(CDC& dc, const CRect& area) const {
    const Reading reading = GetReading();
    const CRect labels = area.Deflated(0, 1, 3, 0);
    dc.SetFont(CFont::Small());
    dc.SetTextColor(m_textColor);
    if (m_mode != kNoMode)
        dc.DrawText(kModeCaptions[m_mode], labels, TextFormat::SingleLine | TextFormat::Right);
    dc.DrawText(reading.days, labels, TextFormat::SingleLine);
    DrawDigits(dc, area, reading.digits, kDigitsHeight);
    dc.SetTextColor(kFramesColor);
    DrawDigits(dc, {area.right - kFramesWidth, area.top, area.right, area.bottom}, reading.frames, kFramesHeight);
}

void CXDCounter::OnRButtonDown(uint32_t, CPoint point) {
    CMPopupMenu menu;
    for (int mode = kClipElapsed; mode <= kBlockRemain; ++mode)
        menu.AddRadioItem(kModeCaptions[mode], mode + 1, m_mode + 1);
    const CWndHandle self = this;
    if (const int chosen = menu.TrackAtPos(ClientToScreen(point)); chosen != 0 && self) {
        SetMode(chosen - 1);
        NotifyParent(CommandCode::Clicked);
    }
}
