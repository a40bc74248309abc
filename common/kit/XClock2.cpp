#include "common/kit/XClock2.h"

#include "common/foundation/MulDiv.h"
#include "common/foundation/TimeText.h"
#include "platform/system/Clock.h"

namespace {

struct ClockSizes {
    int clipLine;
    int playlistLine;
    int timeWidth;
    int leastCountdownWidth;
    int timeFont;
};

constexpr ClockSizes kNormalSizes{42, 28, 112, 209, 24};
constexpr ClockSizes kLargeSizes{69, 46, 248, 358, 56};
constexpr int kClipFont = 28;
constexpr int kPlaylistFont = 16;
constexpr int kGap = 4;
constexpr int kBarHeight = 4;
constexpr int kLabelRoom = 10; // above the digits
constexpr int kSecondTimer = 1;

constexpr ColorRef kBackColor = 0x202020;
constexpr ColorRef kPanelColor = 0x333333;
constexpr ColorRef kTextColor = 0xCCCCCC;
constexpr ColorRef kCountdownColor = 0xFF6600;

CFont DisplayFont(int height) {
    return {.face = "Trebuchet MS", .height = height, .bold = true};
}

// Digits need neither the room for accents nor that for descenders.
CFont FitDigits(CSize box) {
    constexpr int kProbeHeight = 200;
    const CFont probe = DisplayFont(kProbeHeight);
    const int byHeight = MulDiv(kProbeHeight, box.cy - kLabelRoom - 2, kProbeHeight - GetFontMetrics(probe).descent);
    const int byWidth = MulDiv(kProbeHeight, box.cx - 4, MeasureText(probe, "00:00:00").cx);
    CFont font = DisplayFont(std::max(std::min(byHeight, byWidth), 1));
    // Widths are hinted to whole pixels, so they do not scale exactly.
    while (font.height > 1 && MeasureText(font, "00:00:00").cx > box.cx)
        --font.height;
    return font;
}

void DrawLabel(CDC& dc, const CRect& box, const QString& label) {
    dc.SetFont(CFont::Small());
    dc.SetTextColor(kTextColor);
    dc.DrawText(label, box.Deflated(0, 1, 3, 0), TextFormat::SingleLine | TextFormat::Right);
}

void DrawDigits(CDC& dc, const CRect& box, const QString& digits, const CFont& font, ColorRef color) {
    dc.FillSolidRect(box, kPanelColor);
    dc.SetFont(font);
    dc.SetTextColor(color);
    dc.DrawText(digits, box.Deflated(0, kLabelRoom, 0, 0), TextFormat::Line | TextFormat::Center);
}

} // namespace

bool CXClock2::Create(CWnd* parent, int id, const CRect& rect) {
    return CreateWnd({}, Style::VisibleChild, rect, parent, id);
}

bool CXClock2::OnCreate() {
    OnTimer(kSecondTimer);
    return true;
}

// Set anew each time, to just after the next full second, so that the time of day never skips or lags.
void CXClock2::OnTimer(int id) {
    if (id != kSecondTimer)
        return;
    InvalidateRect(m_timeBox);
    SetTimer(kSecondTimer, static_cast<int>(1005 - GetLocalTimeMs() % 1000));
}

void CXClock2::SetLargeMode(bool large) {
    m_large = large;
    if (IsWindow())
        LayOut();
}

// The times change on every tick, the countdown's digits once a second and a bar's edge when it reaches another
// pixel: only what has changed is painted again.
void CXClock2::SetTimes(const QString& playlistCaption, int64_t playlistPosition, int64_t playlistEnd,
                        const QString& clipCaption, int64_t clipPosition, int64_t clipEnd) {
    const QString countdown = GetCountdownText();
    const auto store = [this](Progress& stored, const CRect& line, const QString& caption, int64_t position,
                              int64_t end) {
        const Progress shown = std::exchange(stored, {caption, std::max<int64_t>(position, 0), std::max<int64_t>(end, 0)});
        // A caption reaches above its line.
        if (shown.caption != stored.caption)
            Invalidate();
        else if (const CRect bar = BarOf(line); PlayedEdge(bar, shown) != PlayedEdge(bar, stored))
            InvalidateRect(bar);
    };
    store(m_playlist, m_playlistLine, playlistCaption, playlistPosition, playlistEnd);
    store(m_clip, m_clipLine, clipCaption, clipPosition, clipEnd);
    if (GetCountdownText() != countdown)
        InvalidateRect(m_countdownBox);
}

QString CXClock2::GetCountdownText() const {
    return FormatHms(m_clip.end - m_clip.position);
}

void CXClock2::OnSize(int, int) {
    LayOut();
}

void CXClock2::LayOut() {
    const ClockSizes& sizes = m_large ? kLargeSizes : kNormalSizes;
    const CRect area = GetClientRect().Deflated(0, kGap, kGap, kGap);
    m_clipLine = CRect::FromSize(area.left, area.top, area.Width(), sizes.clipLine);
    m_playlistLine = CRect::FromSize(area.left, m_clipLine.bottom, area.Width(), sizes.playlistLine);
    const int timeWidth = std::clamp(area.right - sizes.leastCountdownWidth - kGap, 0, sizes.timeWidth);
    m_timeBox = {area.right - timeWidth, m_playlistLine.bottom, area.right, area.bottom};
    m_countdownBox = {area.left, m_timeBox.top, m_timeBox.left - kGap, area.bottom};
    m_countdownFont = FitDigits(m_countdownBox.Size());
    Invalidate();
}

void CXClock2::OnPaint(CDC& dc) {
    dc.FillSolidRect(GetClientRect(), kBackColor);
    DrawProgress(dc, m_clipLine, m_clip, kClipFont, TextFormat::Cell);
    DrawLabel(dc, m_clipLine, "Clip");
    DrawProgress(dc, m_playlistLine, m_playlist, kPlaylistFont, TextFormat::Line);
    DrawLabel(dc, m_playlistLine, "Playlist");
    if (m_countdownBox.IsEmpty())
        return;
    DrawDigits(dc, m_countdownBox, GetCountdownText(), m_countdownFont, kCountdownColor);
    DrawLabel(dc, m_countdownBox, "Clip remain");
    const CFont timeFont = DisplayFont((m_large ? kLargeSizes : kNormalSizes).timeFont);
    DrawDigits(dc, m_timeBox, FormatTimeOfDay(GetLocalTimeMs() % kMsPerDay), timeFont, kTextColor);
    DrawLabel(dc, m_timeBox, "Actual Time");
}

CRect CXClock2::BarOf(const CRect& line) {
    return {line.left, line.bottom - kBarHeight, line.right, line.bottom};
}

// Where the part still to play begins.
int CXClock2::PlayedEdge(const CRect& bar, const Progress& progress) {
    return bar.right - MulDiv(bar.Width(), std::max<int64_t>(progress.end - progress.position, 0), progress.end);
}

void CXClock2::DrawProgress(CDC& dc, const CRect& line, const Progress& progress, int fontHeight, uint32_t format) {
    dc.FillSolidRect(line, kPanelColor);
    CRect bar = BarOf(line);
    dc.FillSolidRect(bar, kTextColor);
    bar.left = PlayedEdge(bar, progress);
    dc.FillSolidRect(bar, 0);

    dc.SetFont(DisplayFont(fontHeight));
    dc.SetTextColor(kTextColor);
    dc.DrawText(progress.caption, line.Deflated(4, -kBarHeight, 0, 0), format);
}

void CXClock2::OnLButtonDblClk(uint32_t, CPoint) {
    NotifyParent(CommandCode::DoubleClicked);
}
