#include "common/kit/XMTrimmer.h"

#include "common/foundation/Format.h"
#include "common/foundation/MulDiv.h"
#include "common/kit/Placeholder.h"

namespace {

constexpr int kTrackLeft = 10;
constexpr int kBesideTrack = 103; // the margins and the read-out
constexpr int kGrooveTop = 18;
constexpr int kGrooveBottom = 34;
constexpr int kRowHeight = 16;
constexpr int kFastStep = 25;
constexpr ColorRef kWhite = 0xFFFFFF;

void DrawGroove(CDC& dc, int from, int to, ColorRef edge, ColorRef middle) {
    const int y = (kGrooveTop + kGrooveBottom) / 2;
    dc.FillGradient({kTrackLeft + from, kGrooveTop, kTrackLeft + to + 1, y}, edge, middle, false);
    dc.FillGradient({kTrackLeft + from, y, kTrackLeft + to + 1, kGrooveBottom}, middle, edge, false);
}

} // namespace

bool CXMTrimmer::Create(CWnd* parent, int id, const CRect& rect) {
    return CreateWnd({}, Style::VisibleChild, rect, parent, id);
}

bool CXMTrimmer::CreateFromItem(int id, CWnd* parent) {
    const auto rect = RemovePlaceholder(parent, id);
    return rect && Create(parent, id, *rect);
}

void CXMTrimmer::SetRange(int total, int in, int out) {
    m_total = total;
    SetInOut(in, out == 0 || out > total ? total : out);
}

void CXMTrimmer::SetInOut(int in, int out) {
    m_in = in;
    m_out = out;
    Invalidate();
}

void CXMTrimmer::SetPosition(int position) {
    m_position = position < 0 || position > m_total ? m_total : position;
    Invalidate();
}

void CXMTrimmer::SetFrameRate(int numerator, int denominator) {
    if (numerator <= 0 || denominator <= 0)
        return;
    m_rateNumerator = numerator;
    m_rateDenominator = denominator;
    Invalidate();
}

int64_t CXMTrimmer::GetSecondOf(int64_t frame) const {
    return frame * m_rateDenominator / m_rateNumerator;
}

int64_t CXMTrimmer::GetFirstFrameOf(int64_t second) const {
    return (second * m_rateNumerator + m_rateDenominator - 1) / m_rateDenominator;
}

QString CXMTrimmer::FormatTimeCode(int64_t frames) const {
    frames = std::max<int64_t>(frames, 0);
    const int64_t second = GetSecondOf(frames);
    return Format("%02d:%02d:%02d.%02d", second / 3600, second / 60 % 60, second % 60,
                  frames - GetFirstFrameOf(second));
}

int CXMTrimmer::GetActiveValue() const {
    return m_active == Marker::Out ? m_out : m_active == Marker::Position ? m_position : m_in;
}

void CXMTrimmer::SetActiveMarker(Marker marker) {
    if (std::exchange(m_active, marker) == marker)
        return;
    Invalidate();
    if (marker != Marker::None)
        Notify();
}

void CXMTrimmer::SetActiveValue(int64_t value) {
    if (m_active == Marker::None) {
        m_active = Marker::In;
        Invalidate();
    }
    if (m_total <= 0)
        return;
    const int64_t highest = m_active == Marker::In ? int64_t{m_out} - 1 : m_total;
    const int64_t lowest = m_active == Marker::Out ? int64_t{m_in} + 1 : 0;
    const int limited = static_cast<int>(std::max(std::min(value, highest), lowest));
    int& stored = m_active == Marker::In ? m_in : m_active == Marker::Out ? m_out : m_position;
    if (std::exchange(stored, limited) == limited)
        return;
    Invalidate();
    Notify();
}

void CXMTrimmer::Notify() {
    XMTrimmerNotify record;
    record.in = m_in;
    record.out = m_out;
    record.value = GetActiveValue();
    SendNotify(record, XMTrimmerNotify::kChanged);
}

int CXMTrimmer::GetTrackLength() const {
    return std::max(GetClientRect().Width() - kBesideTrack, 0);
}

int CXMTrimmer::GetPixel(int frame) const {
    return m_total > 0 ? static_cast<int>(int64_t{std::clamp(frame, 0, m_total)} * GetTrackLength() / m_total) : 0;
}

CRect CXMTrimmer::GetMarkerRect(Marker marker) const {
    if (marker == Marker::In)
        return CRect::FromSize(GetPixel(m_in) + 2, kGrooveTop - kRowHeight, 17, kRowHeight);
    if (marker == Marker::Out)
        return CRect::FromSize(GetPixel(m_out) + 2, kGrooveBottom, 17, kRowHeight);
    return m_position < 0 ? CRect{} : CRect::FromSize(GetPixel(m_position) + 8, kGrooveTop, 5, kRowHeight);
}

CXMTrimmer::Marker CXMTrimmer::HitTest(CPoint point) const {
    for (const Marker marker : {Marker::In, Marker::Out, Marker::Position})
        if (GetMarkerRect(marker).Contains(point))
            return marker;
    return Marker::None;
}

void CXMTrimmer::OnPaint(CDC& dc) {
    const int length = GetTrackLength();
    dc.FillSolidRect(GetClientRect(), HasFocus() ? 0xC0C0C0 : 0xA0A0A0);
    DrawGroove(dc, 0, length, 0xE0E0E0, 0x808080);
    DrawGroove(dc, GetPixel(m_in), m_total > 0 ? GetPixel(m_out) : length, 0x400000, 0xFF4040);
    DrawMarker(dc, Marker::In);
    DrawMarker(dc, Marker::Out);
    if (m_total > 0)
        dc.FillSolidRect(GetMarkerRect(Marker::Position), m_active == Marker::Position ? 0x00FFFF : 0);
    DrawReadOut(dc);
}

void CXMTrimmer::DrawMarker(CDC& dc, Marker marker) const {
    const CRect rect = GetMarkerRect(marker).Deflated(0, 0, 1, 1);
    const bool pointsDown = marker == Marker::In;
    const CPoint apex{rect.CenterPoint().x, pointsDown ? rect.bottom : rect.top};
    const CPoint left{rect.left, pointsDown ? rect.top : rect.bottom};
    const CPoint right{rect.right, left.y};

    dc.SetPen({.color = marker == m_active ? kWhite : 0x808080});
    dc.SetBrush({.color = marker == m_active ? 0x800000u : 0xC0C0C0u});
    dc.Polygon({left, right, apex});
    dc.DrawLine(apex, left, kWhite);
    if (pointsDown)
        dc.DrawLine(left, right, kWhite);
}

void CXMTrimmer::DrawReadOut(CDC& dc) const {
    const std::pair<int64_t, ColorRef> rows[] = {
        {m_in, kWhite},
        {int64_t{m_out} - m_in + 1, 0xFFFF00},
        {int64_t{m_out} + 1, kWhite},
    };
    CRect box = CRect::FromSize(GetClientRect().right - 82, 2, 80, kRowHeight);
    dc.SetFont(CFont::Bold(13));
    for (const auto& [frames, color] : rows) {
        dc.FillSolidRect(box, color);
        dc.DrawText(FormatTimeCode(frames), box.Deflated(2, 0, 0, 0), TextFormat::Line);
        box.Offset(0, kRowHeight);
    }
}

void CXMTrimmer::OnLButtonDown(uint32_t, CPoint point) {
    SetFocus();
    SetCapture();
    const Marker marker = HitTest(point);
    m_dragging = marker != Marker::None;
    SetActiveMarker(marker);
}

void CXMTrimmer::OnMouseMove(uint32_t, CPoint point) {
    const int length = GetTrackLength();
    if (m_dragging && m_total > 0 && length > 0)
        SetActiveValue(MulDiv(m_total, std::clamp(point.x - kTrackLeft, 0, length), length));
}

void CXMTrimmer::OnLButtonUp(uint32_t, CPoint) {
    m_dragging = false;
    if (HasCapture())
        ReleaseCapture();
}

bool CXMTrimmer::OnMouseWheel(uint32_t, int delta, CPoint) {
    if (delta != 0)
        StepActive(delta < 0 ? 1 : -1);
    return delta != 0;
}

void CXMTrimmer::OnKeyDown(int key, bool) {
    const int step = IsCtrlDown() ? kFastStep : 1;
    switch (key) {
    case Key::Left:
        return StepActive(-step);
    case Key::Right:
        return StepActive(step);
    case Key::Home:
        return StepActive(-int64_t{m_total});
    case Key::End:
        return StepActive(m_total);
    case Key::Up:
        return SetActiveMarker(Marker::In);
    case Key::Down:
        return SetActiveMarker(Marker::Out);
    case Key::PageUp:
        return SetActiveValue(GetFirstFrameOf(GetSecondOf(GetActiveValue()) - 1));
    case Key::PageDown:
        return SetActiveValue(GetFirstFrameOf(GetSecondOf(GetActiveValue()) + 1));
    default:
        return;
    }
}
