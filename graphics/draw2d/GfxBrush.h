#pragma once

#include "graphics/draw2d/GfxTypes.h"

// A brush says how an area is painted. A function made for one kind refuses a brush of another.

// Hatch and path-gradient brushes cannot be made.
enum class GfxBrushKind : int { Solid = 0, Hatch = 1, Texture = 2, PathGradient = 3, LinearGradient = 4 };

// Once, like any higher value, shows the picture a single time and nothing around it.
enum class GfxWrapMode : uint32_t { Repeat = 0, MirrorX = 1, MirrorY = 2, MirrorXY = 3, Once = 4 };

GfxStatus GfxCloneBrush(const GfxBrush* source, GfxBrush** brush);
GfxStatus GfxDeleteBrush(GfxBrush* brush);
GfxStatus GfxGetBrushType(const GfxBrush* brush, GfxBrushKind* kind);

GfxStatus GfxCreateSolidFill(GfxColor color, GfxBrush** brush);
GfxStatus GfxSetSolidFillColor(GfxBrush* brush, GfxColor color);
GfxStatus GfxGetSolidFillColor(const GfxBrush* brush, GfxColor* color);

// The brush keeps a clone of the bitmap. A null bitmap is refused, yet a brush that paints nothing is handed out.
GfxStatus GfxCreateTextureBrush(const GfxBitmap* bitmap, GfxWrapMode wrapMode, GfxBrush** brush);
// Hands out a clone.
GfxStatus GfxGetTextureImage(const GfxBrush* brush, GfxBitmap** bitmap);
GfxStatus GfxSetTextureWrapMode(GfxBrush* brush, GfxWrapMode wrapMode);
GfxStatus GfxGetTextureWrapMode(const GfxBrush* brush, GfxWrapMode* wrapMode);
GfxStatus GfxSetTextureTransform(GfxBrush* brush, const GfxMatrix* matrix);
GfxStatus GfxGetTextureTransform(const GfxBrush* brush, GfxMatrix* matrix);
GfxStatus GfxResetTextureTransform(GfxBrush* brush);
GfxStatus GfxMultiplyTextureTransform(GfxBrush* brush, const GfxMatrix* matrix, GfxMatrixOrder order);
GfxStatus GfxTranslateTextureTransform(GfxBrush* brush, float dx, float dy, GfxMatrixOrder order);
GfxStatus GfxScaleTextureTransform(GfxBrush* brush, float sx, float sy, GfxMatrixOrder order);
GfxStatus GfxRotateTextureTransform(GfxBrush* brush, float degrees, GfxMatrixOrder order);

// Runs from the first colour to the second across the rectangle in the direction of the angle, and repeats beyond
// it. An empty rectangle paints the first colour. `option` is only kept.
GfxStatus GfxCreateLinearGradientFromRectAngle(const GfxRectF& rect, GfxColor first, GfxColor second, float degrees,
                                               uint32_t option, GfxBrush** brush);
GfxStatus GfxCreateLinearGradientFromRectAngleI(const GfxRect& rect, GfxColor first, GfxColor second, float degrees,
                                                uint32_t option, GfxBrush** brush);
GfxStatus GfxSetLineColors(GfxBrush* brush, GfxColor first, GfxColor second);
GfxStatus GfxGetLineColors(const GfxBrush* brush, GfxColor* first, GfxColor* second);
GfxStatus GfxGetLineRect(const GfxBrush* brush, GfxRectF* rect);
GfxStatus GfxGetLineRectI(const GfxBrush* brush, GfxRect* rect);
GfxStatus GfxSetLineTransform(GfxBrush* brush, const GfxMatrix* matrix);
GfxStatus GfxGetLineTransform(const GfxBrush* brush, GfxMatrix* matrix);
GfxStatus GfxResetLineTransform(GfxBrush* brush);
