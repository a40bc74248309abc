#pragma once

#include "common/kit/XTrimmer.h"

// The dark, flat timeline of a clip: a horizontal track 20 pixels high with a pointer beneath it.
class CXEventTrimmer : public CXTrimmer {
public:
    CXEventTrimmer() { m_backColor = 0; }

protected:
    void DrawBackground(CDC& dc, const CRect& track) override;
    void DrawMarker(CDC& dc, const CRect& marker) override;
    void DrawSegment(CDC& dc, const SegmentLayout& layout, bool selected) override;
    CRect GetTrackRect() const override;
    CRect GetMarkerRect() const override;
    SegmentLayout LayoutSegment(const CXTrimmerSegment& segment) const override;
};
