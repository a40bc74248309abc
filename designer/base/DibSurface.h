#pragma once

#include "graphics/draw2d/GfxRef.h"
#include "platform/window/Bitmap.h"

// An opaque off-screen picture that both a CDC and the 2-D library can draw into.
class CDibSurface {
public:
    // Replaces the picture by a black one. False, leaving none, for a size that is empty or too large to hold.
    bool Create(CSize size);

    bool IsNull() const { return m_bitmap.IsNull(); }
    CSize GetSize() const { return m_bitmap.GetSize(); }
    CBitmap& GetBitmap() { return m_bitmap; }
    const CBitmap& GetBitmap() const { return m_bitmap; }

    // A drawing context on the pixels, empty without a picture. Drop it before the bitmap is used again.
    GfxGraphicsRef BeginDrawing();

private:
    CBitmap m_bitmap;
};
