#include "common/kit/Drawing.h"

void FillSolidRect(CDC& dc, const CRect& rect, ColorRef color) {
    dc.FillSolidRect(rect, color);
}

void FillSolidRectXYWH(CDC& dc, int x, int y, int width, int height, ColorRef color) {
    dc.FillSolidRect(CRect::FromSize(x, y, width, height), color);
}

void GradientFillRect(CDC& dc, const CRect& rect, ColorRef from, ColorRef to, bool horizontal) {
    dc.FillGradient(rect, from, to, horizontal);
}

void GradientFillXYWH(CDC& dc, int x, int y, int width, int height, ColorRef from, ColorRef to, bool horizontal) {
    dc.FillGradient(CRect::FromSize(x, y, width, height), from, to, horizontal);
}

void FillGradientHalves(CDC& dc, const CRect& rect, ColorRef first, ColorRef middle, ColorRef last, bool horizontal) {
    CRect near = rect;
    CRect far = rect;
    if (horizontal)
        near.right = far.left = rect.left + rect.Width() / 2;
    else
        near.bottom = far.top = rect.top + rect.Height() / 2;
    dc.FillGradient(near, first, middle, horizontal);
    dc.FillGradient(far, middle, last, horizontal);
}

void GradientFillMode(CDC& dc, const CRect& rect, ColorRef from, ColorRef to, uint8_t mode) {
    if (from == to)
        dc.FillSolidRect(rect, from);
    else if (mode & GradientMode::Mirrored)
        FillGradientHalves(dc, rect, from, to, from, mode & GradientMode::Horizontal);
    else
        dc.FillGradient(rect, from, to, mode & GradientMode::Horizontal);
}

void FillStyleRect(CDC& dc, const CRect& rect, const CMFillStyle& style) {
    switch (style.kind) {
    case CMFillStyle::Kind::None:
        return;
    case CMFillStyle::Kind::Solid:
        return dc.FillSolidRect(rect, style.fill1);
    case CMFillStyle::Kind::Gradient:
        return dc.FillGradient(rect, style.fill1, style.fill2, false);
    case CMFillStyle::Kind::TwoPartGradient:
        return FillGradientHalves(dc, rect, style.fill1, style.fill2, style.fill3, false);
    }
}

void DrawEdgeColors(CDC& dc, int x, int y, int width, int height, ColorRef topLeft, ColorRef bottomRight) {
    dc.Draw3dRect(CRect::FromSize(x, y, width, height), topLeft, bottomRight);
}

void DrawEdgeColorsRect(CDC& dc, const CRect& rect, ColorRef topLeft, ColorRef bottomRight) {
    dc.Draw3dRect(rect, topLeft, bottomRight);
}

void DrawFrameRings(CDC& dc, const CRect& rect, int rings, ColorRef outerTopLeft, ColorRef outerBottomRight,
                    ColorRef innerTopLeft, ColorRef innerBottomRight) {
    dc.Draw3dRect(rect, outerTopLeft, outerBottomRight);
    for (int ring = 1; ring < rings; ++ring)
        dc.Draw3dRect(rect.Deflated(ring, ring), innerTopLeft, innerBottomRight);
}

CBitmap ExtractMaskedCell(int index, const CBitmap& strip, ColorRef transparent) {
    return strip.GetCell(index, strip.GetHeight()).Masked(transparent);
}

CRect FitKeepingAspect(CSize picture, const CRect& area) {
    if (picture.IsEmpty())
        return {};
    CSize size{int(int64_t(picture.cx) * area.Height() / picture.cy), area.Height()};
    if (size.cx > area.Width())
        size = {area.Width(), int(int64_t(picture.cy) * area.Width() / picture.cx)};
    return CenterIn(size, area);
}

CRect CenterIn(CSize size, const CRect& area) {
    return CRect::FromSize({area.left + (area.Width() - size.cx) / 2, area.top + (area.Height() - size.cy) / 2}, size);
}

CBitmap BitmapFromRows(std::span<const uint8_t> rows, int width, int height, int bitsPerPixel, int bytesPerLine,
                       bool bottomUp) {
    const int64_t rowBytes = int64_t(width) * (bitsPerPixel / 8);
    const int64_t lastRow = int64_t(height - 1) * bytesPerLine;
    if (rowBytes <= 0 || height <= 0 || bytesPerLine < rowBytes || std::ssize(rows) < lastRow + rowBytes)
        return {};
    return CBitmap::FromPixels(rows.data() + (bottomUp ? lastRow : 0), width, height,
                               bottomUp ? -bytesPerLine : bytesPerLine, CBitmap::Alpha::Ignore, bitsPerPixel);
}
