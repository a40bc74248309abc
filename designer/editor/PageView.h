#pragma once

#include "designer/base/DesignerOptions.h"
#include "graphics/objects/GfxElement.h"
#include "platform/window/DC.h"

// How a page shows in a view of it: zoomed, with the fixed vertical factor, and centred in the client area. "World"
// coordinates are page pixels. The work area and the motion path editor share it.
struct PageView {
    static constexpr int kMinZoom = 10;
    static constexpr int kMaxZoom = 200;

    int zoom = 100; // percent
    CRect client;

    // Client pixels for a page pixel.
    double GetScaleX() const;
    double GetScaleY() const;
    CSize GetViewSize() const;
    CRect GetViewRect() const;
    GfxPointF ClientToWorld(CPoint point) const;
    CPoint WorldToClient(GfxPointF point) const;
    // At least a pixel wide and high.
    CRect WorldToClientRect(const GfxRectF& rect) const;
};

// Shows where the page is transparent.
CBrush MakeCheckerboard();
void DrawPageGuides(CDC& dc, const CRect& view, const GuideSettings& guides);
void DrawTimingText(CDC& dc, double renderMs, double screenMs);
// Each tag of the element and of its children, white on black at their places, with a blank behind it.
void DrawTags(CDC& dc, CGfxElement& element, GfxPointF parent, const PageView& view);
