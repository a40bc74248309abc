#pragma once

#include "graphics/draw2d/GfxBrush.h"

// A pen says how a line is painted, and owns a copy of its brush. A width of 0 or less draws nothing.
//
// A solid-coloured, undashed pen with the Miter join, as every pen is at first, draws ROUND corners, and its width
// is in target pixels. Any other pen's width is in user units and scales with the world transform.

// Any other value is taken as Miter.
enum class GfxLineJoin : uint32_t { Miter = 0, Bevel = 1, Round = 2, MiterRevert = 3 };

// Any other value draws nothing.
enum class GfxDashStyle : uint32_t { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4 };

GfxStatus GfxCreatePen(GfxColor color, float width, GfxUnit unit, GfxPen** pen);
// A brush that cannot be cloned leaves the pen without one.
GfxStatus GfxCreatePenFromBrush(const GfxBrush* brush, float width, GfxUnit unit, GfxPen** pen);
GfxStatus GfxClonePen(const GfxPen* source, GfxPen** pen);
GfxStatus GfxDeletePen(GfxPen* pen);

GfxStatus GfxSetPenWidth(GfxPen* pen, float width);
GfxStatus GfxGetPenWidth(const GfxPen* pen, float* width);
GfxStatus GfxSetPenUnit(GfxPen* pen, GfxUnit unit);
GfxStatus GfxGetPenUnit(const GfxPen* pen, GfxUnit* unit);
GfxStatus GfxSetPenLineJoin(GfxPen* pen, GfxLineJoin join);
GfxStatus GfxGetPenLineJoin(const GfxPen* pen, GfxLineJoin* join);
GfxStatus GfxSetPenDashStyle(GfxPen* pen, GfxDashStyle style);
GfxStatus GfxGetPenDashStyle(const GfxPen* pen, GfxDashStyle* style);

// Makes the pen's brush a solid one.
GfxStatus GfxSetPenColor(GfxPen* pen, GfxColor color);
// WrongState when the brush is not solid.
GfxStatus GfxGetPenColor(const GfxPen* pen, GfxColor* color);
// The pen keeps its brush when the new one cannot be cloned.
GfxStatus GfxSetPenBrushFill(GfxPen* pen, const GfxBrush* brush);
// Lends the pen's own brush.
GfxStatus GfxGetPenBrushFill(const GfxPen* pen, GfxBrush** brush);
GfxStatus GfxGetPenFillType(const GfxPen* pen, GfxBrushKind* kind);
