#pragma once

#include "graphics/draw2d/GfxBitmap.h"

#include <agg_pixfmt_rgba.h>
#include <agg_rendering_buffer.h>

inline agg::rgba8 ToRgba(GfxColor color) {
    return {color >> 16 & 0xFF, color >> 8 & 0xFF, color & 0xFF, color >> 24};
}

// `from` moved toward `to` by amount / 255.
inline uint8_t StepToward(int from, int to, int amount) {
    const int scaled = (to - from) * amount + 128;
    return static_cast<uint8_t>(from + (((scaled >> 8) + scaled) >> 8));
}

// The rule of AGG's blender_bgra32, but a step down is rounded with the same offset as a step up.
struct Blender32 : agg::conv_rgba_pre<agg::rgba8, agg::order_bgra> {
    static void blend_pix(uint8_t* pixel, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha, uint8_t cover) {
        blend_pix(pixel, red, green, blue, agg::rgba8::multiply(alpha, cover));
    }

    static void blend_pix(uint8_t* pixel, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
        pixel[order_type::R] = StepToward(pixel[order_type::R], red, alpha);
        pixel[order_type::G] = StepToward(pixel[order_type::G], green, alpha);
        pixel[order_type::B] = StepToward(pixel[order_type::B], blue, alpha);
        pixel[order_type::A] = agg::rgba8::prelerp(pixel[order_type::A], alpha, alpha);
    }
};

using TargetRows = agg::row_ptr_cache<uint8_t>;
using TargetFormat = agg::pixfmt_alpha_blend_rgba<Blender32, TargetRows>;

// Pictures are wrapped anew for every call, so they get no row table.
using SourceRows = agg::row_accessor<uint8_t>;
using SourceFormat = agg::pixfmt_alpha_blend_rgba<Blender32, SourceRows>;

// A rectangle of the bitmap, which must lie inside it.
inline SourceRows RowsOf(const GfxBitmap& bitmap, const GfxRect& part) {
    uint8_t* lowestRow = bitmap.Row(bitmap.stride < 0 ? part.y + part.height - 1 : part.y);
    return SourceRows(lowestRow + part.x * kGfxBytesPerPixel, part.width, part.height, bitmap.stride);
}
