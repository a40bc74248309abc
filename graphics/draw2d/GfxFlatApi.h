#pragma once

// The flat 2-D interface: free functions over handles, drawing anti-aliased into 32-bit pixel buffers.
//
// - A function checks its handles and out-parameters for null first and answers GfxStatus::InvalidArgument.
// - Angles are degrees, clockwise on the screen, except for skewing. Functions ending in "I" take integers.
// - A handle is used by one thread at a time. Any thread may draw; no display is needed.
// - Hold handles in the owners of GfxRef.h, which convert to the raw handle:
//
//     GfxBitmapRef bitmap(width, height, pixels);
//     GfxGraphicsRef graphics = GfxGraphicsRef::FromBitmap(bitmap);
//     GfxPathRef path;
//     GfxAddPathEllipse(path, 0, 0, 100, 50);
//     GfxFillPath(graphics, GfxBrushRef::Solid(0xFFFF0000), path);

#include "graphics/draw2d/GfxBitmap.h"
#include "graphics/draw2d/GfxBrush.h"
#include "graphics/draw2d/GfxDevice.h"
#include "graphics/draw2d/GfxFont.h"
#include "graphics/draw2d/GfxGraphics.h"
#include "graphics/draw2d/GfxMatrix.h"
#include "graphics/draw2d/GfxPath.h"
#include "graphics/draw2d/GfxPen.h"
#include "graphics/draw2d/GfxRef.h"
#include "graphics/draw2d/GfxStringFormat.h"
