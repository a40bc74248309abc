#include "common/kit/XEventTrimmer.h"

namespace {

constexpr int kTrackTop = 3;
constexpr int kTrackBottom = 23;
constexpr int kPointerShoulder = 26;
constexpr int kHandleTop = 10;
constexpr int kHandleSize = 7;

} // namespace

CRect CXEventTrimmer::GetTrackRect() const {
    const CRect track = CXTrimmer::GetTrackRect();
    return {track.left, kTrackTop, track.right, kTrackBottom};
}

CRect CXEventTrimmer::GetMarkerRect() const {
    CRect marker = CXTrimmer::GetMarkerRect();
    marker.bottom = GetClientRect().bottom;
    return marker;
}

CXTrimmer::SegmentLayout CXEventTrimmer::LayoutSegment(const CXTrimmerSegment& segment) const {
    SegmentLayout layout = CXTrimmer::LayoutSegment(segment);
    layout.inHandle = CRect::FromSize(layout.inHandle.left, kHandleTop, kHandleSize, kHandleSize);
    layout.outHandle = CRect::FromSize(layout.outHandle.left - 2, kHandleTop, kHandleSize, kHandleSize);
    return layout;
}

void CXEventTrimmer::DrawBackground(CDC& dc, const CRect& track) {
    dc.FillSolidRect(track, 0x6C6C6C);
}

// The frame and marker colours, light grey and white at first, let the owner tint the pointer.
void CXEventTrimmer::DrawMarker(CDC& dc, const CRect& marker) {
    const int x = marker.left + marker.Width() / 2;
    dc.DrawLine({x, kTrackTop}, {x, kTrackBottom}, m_markerColor);
    dc.SetPen(CPen::None());
    dc.SetBrush({.color = m_frameColor});
    dc.Polygon({{x, kTrackBottom},
                {marker.right, kPointerShoulder},
                marker.BottomRight(),
                {marker.left, marker.bottom},
                {marker.left, kPointerShoulder}});
}

void CXEventTrimmer::DrawSegment(CDC& dc, const SegmentLayout& layout, bool selected) {
    const CRect& body = layout.body;
    dc.FillGradient(body, 0xBFBFBF, selected ? 0xFF0000 : 0x404040, false);
    for (const int x : {body.left, body.right - 1})
        dc.DrawLine({x, body.top}, {x, body.bottom}, 0);
}
