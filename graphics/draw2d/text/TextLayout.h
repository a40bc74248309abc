#pragma once

#include "graphics/draw2d/GfxTypes.h"

#include <QStringView>

struct TextLayoutResult {
    GfxStatus status = GfxStatus::Ok;
    GfxRectF bounds; // all zero when no glyph was placed
    int fitted = 0;  // characters consumed, skipped spaces included
    int lines = 0;
};

// Breaks the text into lines inside the rectangle, measures them and, given a path, appends the glyph outlines.
// The format may be null. Any thread may call.
TextLayoutResult LayoutText(GfxPath* path, QStringView text, const GfxFont& font, const GfxRectF& rect,
                            const GfxStringFormat* format);
// The same without reordering, and with lines in place of curves.
TextLayoutResult LayoutTextLogical(GfxPath* path, QStringView text, const GfxFont& font, const GfxRectF& rect,
                                   const GfxStringFormat* format);
