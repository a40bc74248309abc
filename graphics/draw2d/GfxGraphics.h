#pragma once

#include "graphics/draw2d/GfxTypes.h"

#include <QStringView>

// A drawing context: target pixels with a world transform and a clip. Cheap to make; it copies no pixels.
// Colours are blended over the target, so drawing on transparent black yields premultiplied pixels.

GfxStatus GfxCreateGraphicsFromBitmap(GfxBitmap* bitmap, GfxGraphics** graphics);
// `pixels` is the START OF THE BLOCK: with a negative stride the top row is the last one in memory. A stride of 0
// means -(width x 4), a size of 0 means 1. Without pixels the context gets its own packed, transparent buffer.
GfxStatus GfxCreateGraphicsFromBuffer(GfxGraphics** graphics, int width, int height, int stride, void* pixels);
GfxStatus GfxDeleteGraphics(GfxGraphics* graphics);
// The start of the target's pixel block; null for a null context.
uint8_t* GfxGetGraphicsPixels(const GfxGraphics* graphics);

// Four words kept for the caller.
GfxStatus GfxSetGraphicsOption1(GfxGraphics* graphics, uint32_t value);
GfxStatus GfxSetGraphicsOption2(GfxGraphics* graphics, uint32_t value);
GfxStatus GfxSetGraphicsOption3(GfxGraphics* graphics, uint32_t value);
GfxStatus GfxSetGraphicsOption4(GfxGraphics* graphics, uint32_t value);
GfxStatus GfxGetGraphicsOption1(const GfxGraphics* graphics, uint32_t* value);
GfxStatus GfxGetGraphicsOption2(const GfxGraphics* graphics, uint32_t* value);
GfxStatus GfxGetGraphicsOption3(const GfxGraphics* graphics, uint32_t* value);
GfxStatus GfxGetGraphicsOption4(const GfxGraphics* graphics, uint32_t* value);

GfxStatus GfxSetWorldTransform(GfxGraphics* graphics, const GfxMatrix* matrix);
GfxStatus GfxGetWorldTransform(const GfxGraphics* graphics, GfxMatrix* matrix);
GfxStatus GfxResetWorldTransform(GfxGraphics* graphics);
GfxStatus GfxTranslateWorldTransform(GfxGraphics* graphics, float dx, float dy, GfxMatrixOrder order);
GfxStatus GfxScaleWorldTransform(GfxGraphics* graphics, float sx, float sy, GfxMatrixOrder order);
GfxStatus GfxRotateWorldTransform(GfxGraphics* graphics, float degrees, GfxMatrixOrder order);

// Clips to the upright box between two opposite corners as the world transform maps them NOW. A rectangle without
// width or height removes the clip; that is also what an unclipped context reports.
GfxStatus GfxSetClipRect(GfxGraphics* graphics, const GfxRectF& rect);
GfxStatus GfxGetClipRect(const GfxGraphics* graphics, GfxRectF* rect);
// Forgets the rectangle while shapes stay clipped.
void GfxClearClipRectRecord(GfxGraphics* graphics);

// Replaces every pixel, alpha included; under a clip the colour is blended instead.
GfxStatus GfxGraphicsClear(GfxGraphics* graphics, GfxColor color);

GfxStatus GfxFillPath(GfxGraphics* graphics, const GfxBrush* brush, const GfxPath* path);
GfxStatus GfxFillRectangle(GfxGraphics* graphics, const GfxBrush* brush, float x, float y, float width, float height);
GfxStatus GfxFillRectangleI(GfxGraphics* graphics, const GfxBrush* brush, int x, int y, int width, int height);
GfxStatus GfxFillPie(GfxGraphics* graphics, const GfxBrush* brush, float x, float y, float width, float height,
                     float start, float sweep);
GfxStatus GfxFillPieI(GfxGraphics* graphics, const GfxBrush* brush, int x, int y, int width, int height, float start,
                      float sweep);
GfxStatus GfxFillEllipseColor(GfxGraphics* graphics, GfxColor color, float x, float y, float width, float height);
GfxStatus GfxFillPieColor(GfxGraphics* graphics, GfxColor color, float x, float y, float width, float height,
                          float start, float sweep);

GfxStatus GfxDrawPath(GfxGraphics* graphics, const GfxPen* pen, const GfxPath* path);
GfxStatus GfxDrawLine(GfxGraphics* graphics, const GfxPen* pen, float x1, float y1, float x2, float y2);
GfxStatus GfxDrawLineI(GfxGraphics* graphics, const GfxPen* pen, int x1, int y1, int x2, int y2);
GfxStatus GfxDrawRectangle(GfxGraphics* graphics, const GfxPen* pen, float x, float y, float width, float height);
GfxStatus GfxDrawRectangleI(GfxGraphics* graphics, const GfxPen* pen, int x, int y, int width, int height);
GfxStatus GfxDrawEllipse(GfxGraphics* graphics, const GfxPen* pen, float x, float y, float width, float height);
GfxStatus GfxDrawEllipseI(GfxGraphics* graphics, const GfxPen* pen, int x, int y, int width, int height);
GfxStatus GfxDrawArc(GfxGraphics* graphics, const GfxPen* pen, float x, float y, float width, float height, float start,
                     float sweep);
GfxStatus GfxDrawArcI(GfxGraphics* graphics, const GfxPen* pen, int x, int y, int width, int height, float start,
                      float sweep);
GfxStatus GfxDrawPie(GfxGraphics* graphics, const GfxPen* pen, float x, float y, float width, float height, float start,
                     float sweep);
GfxStatus GfxDrawBezier(GfxGraphics* graphics, const GfxPen* pen, float x1, float y1, float x2, float y2, float x3,
                        float y3, float x4, float y4);
GfxStatus GfxDrawBezierI(GfxGraphics* graphics, const GfxPen* pen, int x1, int y1, int x2, int y2, int x3, int y3,
                         int x4, int y4);
GfxStatus GfxDrawEllipseColor(GfxGraphics* graphics, GfxColor color, float penWidth, float x, float y, float width,
                              float height);
GfxStatus GfxDrawArcColor(GfxGraphics* graphics, GfxColor color, float penWidth, float x, float y, float width,
                          float height, float start, float sweep);
GfxStatus GfxDrawPieColor(GfxGraphics* graphics, GfxColor color, float penWidth, float x, float y, float width,
                          float height, float start, float sweep);

// Scaled pictures are filtered and fade at their border; a negative size mirrors. A source rectangle is truncated
// to whole pixels, and what of it lies outside the bitmap is left out.
GfxStatus GfxDrawImageRect(GfxGraphics* graphics, const GfxBitmap* bitmap, float x, float y, float width, float height);
GfxStatus GfxDrawImageAtRect(GfxGraphics* graphics, const GfxBitmap* bitmap, float x, float y, float sourceX,
                             float sourceY, float sourceWidth, float sourceHeight);
GfxStatus GfxDrawImageRectRect(GfxGraphics* graphics, const GfxBitmap* bitmap, float x, float y, float width,
                               float height, float sourceX, float sourceY, float sourceWidth, float sourceHeight);

// Text starts at the top of `layout`, GfxFontScaledSize inside its sides. It wraps unless the width is 0, and only
// whole lines that end above the bottom are laid out unless the height is 0. The format may be null.
GfxStatus GfxDrawString(GfxGraphics* graphics, QStringView text, const GfxFont* font, const GfxRectF& layout,
                        const GfxStringFormat* format, const GfxBrush* brush);
// The bounds include both margins and no trailing spaces. Any of the results may be null.
GfxStatus GfxMeasureString(const GfxGraphics* graphics, QStringView text, const GfxFont* font, const GfxRectF& layout,
                           const GfxStringFormat* format, GfxRectF* bounds, int* fitted = nullptr,
                           int* lines = nullptr);
GfxStatus GfxMeasureText(QStringView text, const GfxFont* font, const GfxRectF& layout, const GfxStringFormat* format,
                         GfxRectF* bounds, int* fitted = nullptr, int* lines = nullptr);
// Measures what GfxAddPathStringAt lays out.
GfxStatus GfxMeasureTextAt(QStringView text, const GfxFont* font, const GfxRectF& layout, const GfxStringFormat* format,
                           GfxRectF* bounds, int* fitted = nullptr, int* lines = nullptr);
