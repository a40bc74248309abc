#pragma once

#include "graphics/compositor/render/VD3D_RenderEngine.h"
#include "media/core/VectorSet.h"

#include <span>

// Draws sprites on the processor, from their pixels in memory, to the same pixels that the card draws. For a band that
// is drawn again every field, such as a crawl's over its bar, this costs a small part of what the software renderer
// spends on its passes.
//
// Each sprite must show its texture whole or in part, neither turned, scaled nor mirrored, with its texel rows on the
// frame's rows, at full opacity and without a crop. Its columns may lie between pixels, as a crawl's do; each pixel
// then takes the two texels beside it in the shares that the card's filtering gives them.

// Draws the sprites, from bottom to top, over transparency into `area` of a target that holds `rows` of a frame of
// size `frame`. `pixels` holds the area's rows, each `pitch` pixels after the one before; nothing beside the area is
// written. False, with nothing written, when a sprite meets the area and is not one that can be drawn so: every sprite
// is placed before any pixel is drawn, so the target may be the one shown. Every vector set gives the same pixels.
bool DrawSpritesInMemory(std::span<const Sprite* const> sprites, CSize frame, FieldRows rows, const CRect& area,
                         uint32_t* pixels, ptrdiff_t pitch, VectorSet vectors = BestVectorSet());
// The same where `pixels` holds the area's rows one after the other.
bool DrawSpritesInMemory(std::span<const Sprite* const> sprites, CSize frame, FieldRows rows, const CRect& area,
                         std::span<uint32_t> pixels, VectorSet vectors = BestVectorSet());
