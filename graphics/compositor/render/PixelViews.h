#pragma once

#include "graphics/objects/GfxPixels.h"
#include "platform/system/Geometry.h"

// What of the area lies inside the view; it may be empty.
GfxPixelView GetPart(const GfxPixelView& view, const CRect& area);

// Copies pixels to the location, as far as they fall inside the destination. The source's pitch is in pixels.
void CopyRect32(const GfxPixelView& destination, CPoint location, const uint32_t* source, CSize size, int pitch);
void CopyRect32(const GfxPixelView& destination, CPoint location, const GfxPixels& source);
