#pragma once

#include "graphics/draw2d/GfxRef.h"

#include <agg_basics.h>
#include <agg_math_stroke.h>
#include <variant>

// What lies behind the brush and pen handles.

struct SolidPaint {
    static constexpr GfxBrushKind kKind = GfxBrushKind::Solid;
    GfxColor color = 0;
};

struct TexturePaint {
    static constexpr GfxBrushKind kKind = GfxBrushKind::Texture;
    GfxWrapMode wrapMode = GfxWrapMode::Repeat;
    GfxBitmapRef bitmap; // may be empty
    GfxMatrix transform;
};

struct GradientPaint {
    static constexpr GfxBrushKind kKind = GfxBrushKind::LinearGradient;
    GfxColor first = 0;
    GfxColor second = 0;
    uint32_t option = 0;
    GfxRectF rect; // the colours run along its top edge, before the transform
    GfxMatrix transform;
};

struct GfxBrush {
    std::variant<SolidPaint, TexturePaint, GradientPaint> paint;
};

// The brush's record when it is of that kind; null otherwise, and for a null brush.
template <class Paint, class Brush>
auto* PaintOf(Brush* brush) {
    return brush ? std::get_if<Paint>(&brush->paint) : nullptr;
}

struct GfxPen {
    float width = 0;
    GfxUnit unit = GfxUnit::Pixel;
    GfxLineJoin join = GfxLineJoin::Miter;
    GfxDashStyle dashStyle = GfxDashStyle::Solid;
    GfxBrushRef brush; // may be empty
};

inline agg::line_join_e ToRendererJoin(GfxLineJoin join) {
    switch (join) {
    case GfxLineJoin::Bevel:
        return agg::bevel_join;
    case GfxLineJoin::Round:
        return agg::round_join;
    case GfxLineJoin::MiterRevert:
        return agg::miter_join_revert;
    default:
        return agg::miter_join;
    }
}
