#pragma once

#include "graphics/draw2d/GfxRef.h"
#include "graphics/objects/GfxFill.h"
#include "graphics/objects/GfxPixels.h"
#include "graphics/objects/GfxStyles.h"

// The drawing steps that the object kinds share.

// `bounds` is the box over which a gradient or a picture is laid.
void FillPathWith(GfxGraphics* graphics, const GfxPath* path, const CGfxFill& fill, const GfxRectF& bounds);
void StrokePathWith(GfxGraphics* graphics, const GfxPath* path, const CGfxFill& fill, const CGfxLineStyle& line,
                    const GfxRectF& bounds);
// Replaces the path by the area that its outline covers.
void WidenToOutline(GfxPath* path, const CGfxLineStyle& line);

// The one-pixel frame by which the editor shows an object's place.
void DrawEditorFrame(GfxGraphics* graphics, const GfxRectF& rect, GfxColor color = 0xFF000000);

// A context on the cleared pixels, moved by (dx, dy). Empty when there are no pixels.
GfxGraphicsRef BeginPicture(const GfxPixelView& target, float dx = 0, float dy = 0);
// A bitmap to draw from, which must not outlive the pixels. Empty when there are none.
GfxBitmapRef WrapPixels(const GfxPixels& pixels);

// Moves a context's origin, and puts its whole world transform back on leaving the scope.
class CTransformScope {
public:
    CTransformScope(GfxGraphics* graphics, GfxPointF origin);
    CTransformScope(const CTransformScope&) = delete;
    CTransformScope& operator=(const CTransformScope&) = delete;
    ~CTransformScope();

private:
    GfxGraphics* m_graphics;
    GfxMatrix m_saved;
};
