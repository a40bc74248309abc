#include "common/kit/ScrollBar.h"

#include "common/kit/Drawing.h"

namespace {

constexpr int kArrowLength = 15;
constexpr int kThumbLength = 16;
constexpr int kThumbGrabOffset = 4;
constexpr int kRepeatTimer = 1;
constexpr int kFirstRepeatMs = 300;
constexpr int kRepeatMs = 100;
constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kArrowFill = 0xC0C0C0;

} // namespace

bool CMScrollBar::Create(uint32_t style, const CRect& rect, CWnd* parent, int id) {
    m_hot = m_pressed = Part::None;
    return CreateWnd({}, style | Style::Child, rect, parent, id);
}

void CMScrollBar::SetScrollRange(int minimum, int maximum, bool redraw) {
    const int position = std::max(std::min(m_scroll.position, maximum), minimum);
    m_scroll = {minimum, maximum, position, position};
    if (redraw)
        Invalidate();
}

int CMScrollBar::SetPos(int position, bool redraw) {
    if (position < m_scroll.minimum || position > m_scroll.maximum)
        return 0;
    m_scroll.trackPosition = position;
    if (redraw)
        Invalidate();
    return std::exchange(m_scroll.position, position);
}

std::pair<int, int> CMScrollBar::GetTrack() const {
    const int length = IsVertical() ? GetClientRect().Height() : GetClientRect().Width();
    const int first = std::min(length / 2, kArrowLength);
    return {first, length - std::min(length - first, kArrowLength)};
}

CRect CMScrollBar::GetPartRect(Part part) const {
    const CRect client = GetClientRect();
    const auto [start, end] = GetTrack();
    const int thumbLength = std::min(end - start, kThumbLength);
    const int64_t range = int64_t(m_scroll.maximum) - m_scroll.minimum;
    const int64_t travelled = (int64_t(m_scroll.trackPosition) - m_scroll.minimum) * (end - start - thumbLength);
    const int thumb = start + (range > 0 ? int(travelled / range) : 0);

    const auto between = [&](int from, int to) {
        return IsVertical() ? CRect{0, from, client.right, to} : CRect{from, 0, to, client.bottom};
    };
    switch (part) {
    case Part::FirstArrow:
        return between(0, start);
    case Part::SecondArrow:
        return between(end, IsVertical() ? client.bottom : client.right);
    case Part::TrackBefore:
        return between(start, thumb);
    case Part::TrackAfter:
        return between(thumb + thumbLength, end);
    case Part::Thumb:
        return between(thumb, thumb + thumbLength);
    default:
        return {};
    }
}

CMScrollBar::Part CMScrollBar::HitTest(CPoint point) const {
    for (const Part part : {Part::Thumb, Part::FirstArrow, Part::SecondArrow, Part::TrackBefore, Part::TrackAfter}) {
        if (GetPartRect(part).Contains(point))
            return part;
    }
    return Part::None;
}

void CMScrollBar::OnMouseMove(uint32_t, CPoint point) {
    if (m_pressed == Part::Thumb)
        DragThumb(point);
    else if (const Part part = HitTest(point); std::exchange(m_hot, part) != part)
        Invalidate();
}

void CMScrollBar::OnMouseLeave() {
    m_hot = Part::None;
    EndPress();
}

void CMScrollBar::OnLButtonDown(uint32_t, CPoint point) {
    m_pressed = HitTest(point);
    Invalidate();
    if (m_pressed == Part::Thumb) {
        m_capture.Take(*this);
    } else if (m_pressed != Part::None) {
        SetTimer(kRepeatTimer, kFirstRepeatMs);
        Send(m_pressed);
    }
}

void CMScrollBar::OnLButtonUp(uint32_t, CPoint) {
    m_capture.HandBack(*this);
    EndPress();
}

void CMScrollBar::OnTimer(int) {
    // The release may have gone to a window that holds the capture.
    if (!(GetMouseKeys() & MouseKey::Left)) {
        EndPress();
        return;
    }
    SetTimer(kRepeatTimer, kRepeatMs);
    Send(m_pressed);
}

void CMScrollBar::DragThumb(CPoint point) {
    const auto [start, end] = GetTrack();
    const int64_t usable = end - start - kThumbLength;
    const int64_t range = int64_t(m_scroll.maximum) - m_scroll.minimum;
    if (range <= 0 || usable <= 0)
        return;
    const int64_t along = (IsVertical() ? point.y : point.x) - start - kThumbGrabOffset;
    const int position =
        int(m_scroll.minimum + std::clamp<int64_t>((usable / range / 2 + along) * range / usable, 0, range));
    if (std::exchange(m_scroll.trackPosition, position) == position)
        return;
    Invalidate();
    Send(Part::Thumb);
}

void CMScrollBar::EndPress() {
    KillTimer(kRepeatTimer);
    m_pressed = Part::None;
    m_scroll.trackPosition = m_scroll.position;
    Invalidate();
}

void CMScrollBar::Send(Part part) {
    constexpr ScrollCode kCodes[] = {ScrollCode::LineUp, ScrollCode::LineDown, ScrollCode::PageUp, ScrollCode::PageDown,
                                     ScrollCode::ThumbTrack};
    if (CWnd* parent = part == Part::None ? nullptr : GetParent())
        parent->SendScroll(IsVertical(), kCodes[int(part) - int(Part::FirstArrow)], m_scroll.trackPosition, this);
}

void CMScrollBar::OnPaint(CDC& dc) {
    dc.FillGradient(GetClientRect(), m_shadow, m_highlight, IsVertical());
    if (m_pressed == Part::TrackBefore || m_pressed == Part::TrackAfter)
        dc.FillGradient(GetPartRect(m_pressed), m_highlight, m_shadow, IsVertical());
    dc.FrameRect(GetClientRect(), m_shadow);
    PaintArrow(dc, Part::FirstArrow);
    PaintArrow(dc, Part::SecondArrow);
    PaintThumb(dc);
    if (m_pressed == Part::None)
        dc.FrameRect(GetPartRect(m_hot), kWhite);
}

void CMScrollBar::PaintArrow(CDC& dc, Part part) const {
    const CRect rect = GetPartRect(part);
    const bool pressed = m_pressed == part;
    dc.FillGradient(rect, pressed ? m_shadow : m_highlight, pressed ? m_highlight : m_shadow, IsVertical());
    dc.FrameRect(rect, m_shadow);

    const int outwards = part == Part::FirstArrow ? -1 : 1;
    const auto at = [&](int across, int along) {
        return rect.CenterPoint() +
               (IsVertical() ? CPoint{across, along * outwards} : CPoint{along * outwards, across});
    };
    dc.SetPen({m_shadow});
    dc.SetBrush({kArrowFill});
    dc.Polygon({at(-4, -2), at(0, 2), at(4, -2)});
    dc.DrawLine(at(-2, -1), at(1, 2), kWhite);
}

void CMScrollBar::PaintThumb(CDC& dc) const {
    constexpr int kGripMargin = 4;
    const CRect rect = GetThumbRect();
    const CSavedDC saved(dc);
    dc.IntersectClipRect(rect);
    dc.FillSolidRect(rect, m_highlight);
    for (const int offset : {-4, -1, 2}) {
        const CPoint middle = rect.CenterPoint() + CPoint{offset, offset};
        const CRect line = IsVertical()
                               ? CRect{rect.left + kGripMargin, middle.y, rect.right - kGripMargin, middle.y + 1}
                               : CRect{middle.x, rect.top + kGripMargin, middle.x + 1, rect.bottom - kGripMargin};
        dc.FillSolidRect(line, m_shadow);
        dc.FillSolidRect(IsVertical() ? line.Translated(0, 1) : line.Translated(1, 0), kWhite);
    }
    dc.FrameRect(rect, m_shadow);
}
