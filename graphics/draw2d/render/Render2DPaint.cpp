#include "graphics/draw2d/render/Render2D.h"

#include <agg_image_accessors.h>
#include <agg_renderer_scanline.h>
#include <agg_span_allocator.h>
#include <agg_span_gradient.h>
#include <agg_span_image_filter_rgba.h>
#include <agg_span_interpolator_linear.h>

namespace {

// The span generators work in 32-bit fixed point: these keep their differences and products in range.
constexpr double kMaxBrushCoordinate = 2e6;
constexpr double kMaxGradientLength = 5e5;

using SpanInterpolator = agg::span_interpolator_linear<LimitedTransform>;

// The gradient function: the position along the x axis, repeating in both directions.
struct GradientRepeat {
    static int calculate(int x, int, int length) {
        const int remainder = x % length;
        return remainder < 0 ? remainder + length : remainder;
    }
};

class CGradientColors {
public:
    CGradientColors(const agg::rgba8& first, const agg::rgba8& second) {
        for (int i = 0; i < size(); ++i) {
            m_colors[i] = agg::rgba8(StepToward(first.r, second.r, i), StepToward(first.g, second.g, i),
                                     StepToward(first.b, second.b, i), StepToward(first.a, second.a, i));
        }
    }

    static constexpr int size() { return kCount; }
    const agg::rgba8& operator[](int i) const { return m_colors[i]; }

private:
    static constexpr int kCount = 256;
    std::array<agg::rgba8, kCount> m_colors;
};

} // namespace

template <class Generator>
void CRender2D::PaintSpans(Generator& generator) {
    agg::span_allocator<agg::rgba8> spans;
    agg::render_scanlines_aa(*m_rasterizer, m_scanline, m_base, spans, generator);
}

template <class WrapX, class WrapY, class Interpolator>
void CRender2D::PaintTiles(SourceFormat& source, Interpolator& interpolator) {
    using Accessor = agg::image_accessor_wrap<SourceFormat, WrapX, WrapY>;
    Accessor accessor(source);
    agg::span_image_filter_rgba_bilinear<Accessor, Interpolator> generator(accessor, interpolator);
    PaintSpans(generator);
}

void CRender2D::PaintBrush(const GfxBrush& brush) {
    if (const auto* solid = PaintOf<SolidPaint>(&brush)) {
        PaintSolid(solid->color);
    } else if (const auto* gradient = PaintOf<GradientPaint>(&brush)) {
        PaintLinearGradient(*gradient);
    } else if (const auto* texture = PaintOf<TexturePaint>(&brush); texture && texture->bitmap) {
        const GfxBitmap& bitmap = *texture->bitmap;
        PaintTexture(texture->wrapMode, ToAffine(texture->transform),
                     RowsOf(bitmap, {0, 0, bitmap.width, bitmap.height}));
    }
}

void CRender2D::PaintSolid(GfxColor color) {
    agg::renderer_scanline_aa_solid renderer(m_base);
    renderer.color(ToRgba(color));
    agg::render_scanlines(*m_rasterizer, m_scanline, renderer);
}

void CRender2D::PaintLinearGradient(const GradientPaint& gradient) {
    const GfxRectF& rect = gradient.rect;
    const double length = std::abs(Limited(rect.width, kMaxGradientLength));
    if (agg::iround(length * int{agg::gradient_subpixel_scale}) == 0 || rect.height == 0) {
        PaintSolid(gradient.first);
        return;
    }

    const agg::trans_affine toRect(rect.width < 0 ? -1 : 1, 0, 0, 1, rect.x, rect.y);
    const auto fromTarget = Inverse(toRect * ToAffine(gradient.transform) * m_world);
    if (!fromTarget)
        return;
    LimitedTransform transform{*fromTarget, kMaxBrushCoordinate};
    SpanInterpolator interpolator(transform);
    GradientRepeat function;
    CGradientColors colors(ToRgba(gradient.first), ToRgba(gradient.second));
    agg::span_gradient<agg::rgba8, SpanInterpolator, GradientRepeat, CGradientColors> generator(interpolator, function,
                                                                                                colors, 0, length);
    PaintSpans(generator);
}

void CRender2D::PaintTexture(GfxWrapMode wrapMode, const agg::trans_affine& toUser, SourceRows rows) {
    const auto fromTarget = Inverse(toUser * m_world);
    if (!fromTarget)
        return;
    LimitedTransform transform{*fromTarget, kMaxBrushCoordinate};
    SpanInterpolator interpolator(transform);
    SourceFormat source(rows);

    using Repeat = agg::wrap_mode_repeat;
    using Mirror = agg::wrap_mode_reflect;
    switch (wrapMode) {
    case GfxWrapMode::Repeat:
        return PaintTiles<Repeat, Repeat>(source, interpolator);
    case GfxWrapMode::MirrorX:
        return PaintTiles<Mirror, Repeat>(source, interpolator);
    case GfxWrapMode::MirrorY:
        return PaintTiles<Repeat, Mirror>(source, interpolator);
    case GfxWrapMode::MirrorXY:
        return PaintTiles<Mirror, Mirror>(source, interpolator);
    default:
        agg::span_image_filter_rgba_bilinear_clip<SourceFormat, SpanInterpolator> generator(source, ToRgba(0),
                                                                                            interpolator);
        return PaintSpans(generator);
    }
}
