#include "designer/motion/TimeRuler.h"

#include "common/foundation/Format.h"

namespace {

constexpr ColorRef kTopColor = 0xF7F4F3;
constexpr ColorRef kBottomColor = 0xD1DFE0;
constexpr int kTickHeight = 8;
constexpr int kLeastTickGap = 2;
constexpr CSize kLabelSize{48, 14};

} // namespace

void FillTimelineBack(CDC& dc, const CRect& rect) {
    dc.FillGradient(rect, kTopColor, kBottomColor, false);
}

CTimeRuler::CTimeRuler() {
    EnableDoubleClicks();
}

bool CTimeRuler::Create(CWnd* parent, int id, const std::optional<CRect>& rect, uint32_t style) {
    return CreateWnd({}, style | Style::Child, rect.value_or(CRect{0, 0, 300, 300}), parent, id, ExStyle::StaticEdge);
}

void CTimeRuler::SetRange(int start, int end) {
    m_start = start;
    m_end = std::max(end, start + 1);
    Invalidate();
}

void CTimeRuler::SetPosition(int position) {
    if (position == m_position)
        return;
    m_position = position;
    Invalidate();
    NotifyHeader record;
    SendNotify(record, kPositionChanged);
}

int CTimeRuler::XOfTime(int time) const {
    const int64_t span = int64_t(GetWidth()) - 1;
    if (span <= 0)
        return 0;
    return int((int64_t(time) - m_start) * span / (int64_t(m_end) - m_start));
}

int CTimeRuler::TimeOfX(int x) const {
    const int64_t span = int64_t(GetWidth()) - 1;
    if (span <= 0)
        return m_start;
    return int((int64_t(m_end) - m_start) * x / span + m_start);
}

void CTimeRuler::SetPositionFromX(int x) {
    if (GetWidth() <= 1)
        return;
    const int time = TimeOfX(x);
    const int rounded = (time + (time < 0 ? -m_step : m_step) / 2) / m_step * m_step;
    SetPosition(std::clamp(rounded, m_start, m_end));
}

QString CTimeRuler::FormatTime(int time) const {
    const int64_t magnitude = std::abs(int64_t(time));
    const int minutes = int(magnitude / 60000);
    const int seconds = int(magnitude / 1000 % 60);
    const int steps = int(magnitude % 1000 / m_step);
    return Format(time < 0 ? "-%02d:%02d.%02d" : "%02d:%02d.%02d", minutes, seconds, steps);
}

void CTimeRuler::OnPaint(CDC& dc) {
    const CRect client = GetClientRect();
    FillTimelineBack(dc, client);
    if (client.Width() > 1) {
        // The smallest whole number of steps that lies at least two pixels apart.
        int64_t spacing = m_step;
        while (spacing < int64_t(m_end) - m_start && XOfTime(int(m_start + spacing)) - XOfTime(m_start) < kLeastTickGap)
            spacing += m_step;
        for (int64_t time = m_start; time <= m_end; time += spacing) {
            const int x = XOfTime(int(time));
            dc.DrawLine({x, 0}, {x, kTickHeight}, 0);
        }
    }
    const int x = XOfTime(m_position);
    dc.DrawLine({x, 0}, {x, client.bottom}, 0);
}

void CTimeRuler::Track(int x) {
    SetPositionFromX(x);
    const int left = std::clamp(x - kLabelSize.cx / 2, 0, std::max(GetWidth() - kLabelSize.cx, 0));
    const CRect place = CRect::FromSize({left, 0}, kLabelSize);
    if (!m_label.IsWindow())
        m_label.Create(FormatTime(m_position), Style::VisibleChild | Style::Border | StaticStyle::Center, place, this);
    m_label.SetWindowText(FormatTime(m_position));
    m_label.MoveWindow(place);
}

void CTimeRuler::OnLButtonDown(uint32_t, CPoint point) {
    SetCapture();
    Track(point.x);
}

void CTimeRuler::OnMouseMove(uint32_t keys, CPoint point) {
    if (keys & MouseKey::Left && HasCapture())
        Track(point.x);
}

void CTimeRuler::OnLButtonUp(uint32_t, CPoint) {
    m_label.DestroyWindow();
    if (HasCapture())
        ReleaseCapture();
}
