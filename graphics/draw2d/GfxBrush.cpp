#include "graphics/draw2d/GfxBrush.h"

#include "graphics/draw2d/HandleAccess.h"
#include "graphics/draw2d/render/Geometry.h"
#include "graphics/draw2d/render/PaintRecords.h"

namespace {

// Null for a brush of another kind, which the matrix functions then refuse.
template <class Paint>
GfxMatrix* TransformOf(GfxBrush* brush) {
    Paint* paint = PaintOf<Paint>(brush);
    return paint ? &paint->transform : nullptr;
}

GfxStatus Assign(GfxMatrix* target, const GfxMatrix* source) {
    return IfGiven([&] { *target = *source; }, target, source);
}

// Turns the gradient's axis by the angle, and stretches and moves it so that one period spans the rectangle from
// corner to corner. It may start whole periods away, since gradients repeat.
GfxMatrix GradientTransform(const GfxRectF& rect, float degrees) {
    if (rect.width == 0 || rect.height == 0)
        return {};

    const int angle = Truncated(degrees) % 360;
    const bool rising = (angle >= 0 && angle <= 90) || (angle >= 180 && angle <= 270);
    const double width = rising ? rect.width : -rect.width;
    const double height = rect.height;
    const double sine = std::sin(agg::deg2rad(degrees));
    const double cosine = std::cos(agg::deg2rad(degrees));
    const double along = std::abs((width * cosine + height * sine) / width);
    const double across = std::abs((height * cosine + width * sine) / height);

    // Around the rectangle's top left corner.
    GfxMatrix matrix{cosine * along, sine * along, -sine * across, cosine * across};
    matrix.dx = (1 - matrix.m11) * rect.x - matrix.m21 * rect.y;
    matrix.dy = (1 - matrix.m22) * rect.y - matrix.m12 * rect.x;

    if (angle < 0 || angle >= 270) {
        matrix.dx += cosine * sine * height;
        matrix.dy += (matrix.m12 - cosine * sine) * width;
    } else if (angle < 90) {
        matrix.dx += sine * sine * width;
        matrix.dy -= cosine * sine * width;
    } else if (angle < 180) {
        matrix.dx += (matrix.m11 - sine * sine) * width;
        matrix.dy += cosine * cosine * height;
    } else {
        matrix.dx += cosine * cosine * width;
        matrix.dy += cosine * cosine * height - matrix.m12 * width;
    }
    return matrix;
}

} // namespace

GfxStatus GfxCloneBrush(const GfxBrush* source, GfxBrush** brush) {
    if (brush)
        *brush = nullptr;
    if (const auto* solid = PaintOf<SolidPaint>(source))
        return NewHandle({*solid}, brush);
    if (const auto* gradient = PaintOf<GradientPaint>(source))
        return NewHandle({*gradient}, brush);
    const auto* texture = PaintOf<TexturePaint>(source);
    if (!texture || !texture->bitmap)
        return GfxStatus::InvalidArgument;
    return NewHandle({TexturePaint{texture->wrapMode, texture->bitmap.Clone(), texture->transform}}, brush);
}

GfxStatus GfxDeleteBrush(GfxBrush* brush) {
    return DeleteHandle(brush);
}

GfxStatus GfxGetBrushType(const GfxBrush* brush, GfxBrushKind* kind) {
    const auto kindOf = [](const auto& paint) { return paint.kKind; };
    return IfGiven([&] { *kind = std::visit(kindOf, brush->paint); }, brush, kind);
}

GfxStatus GfxCreateSolidFill(GfxColor color, GfxBrush** brush) {
    return NewHandle({SolidPaint{color}}, brush);
}

GfxStatus GfxSetSolidFillColor(GfxBrush* brush, GfxColor color) {
    return WriteField(PaintOf<SolidPaint>(brush), &SolidPaint::color, color);
}

GfxStatus GfxGetSolidFillColor(const GfxBrush* brush, GfxColor* color) {
    return ReadField(PaintOf<SolidPaint>(brush), &SolidPaint::color, color);
}

GfxStatus GfxCreateTextureBrush(const GfxBitmap* bitmap, GfxWrapMode wrapMode, GfxBrush** brush) {
    TexturePaint texture{wrapMode};
    texture.bitmap.Create(GfxCloneBitmap, bitmap);
    const GfxStatus status = NewHandle({std::move(texture)}, brush);
    return bitmap ? status : GfxStatus::InvalidArgument;
}

GfxStatus GfxGetTextureImage(const GfxBrush* brush, GfxBitmap** bitmap) {
    const auto* texture = PaintOf<TexturePaint>(brush);
    return texture ? GfxCloneBitmap(texture->bitmap, bitmap) : GfxStatus::InvalidArgument;
}

GfxStatus GfxSetTextureWrapMode(GfxBrush* brush, GfxWrapMode wrapMode) {
    return WriteField(PaintOf<TexturePaint>(brush), &TexturePaint::wrapMode, wrapMode);
}

GfxStatus GfxGetTextureWrapMode(const GfxBrush* brush, GfxWrapMode* wrapMode) {
    return ReadField(PaintOf<TexturePaint>(brush), &TexturePaint::wrapMode, wrapMode);
}

GfxStatus GfxSetTextureTransform(GfxBrush* brush, const GfxMatrix* matrix) {
    return Assign(TransformOf<TexturePaint>(brush), matrix);
}

GfxStatus GfxGetTextureTransform(const GfxBrush* brush, GfxMatrix* matrix) {
    return ReadField(PaintOf<TexturePaint>(brush), &TexturePaint::transform, matrix);
}

GfxStatus GfxResetTextureTransform(GfxBrush* brush) {
    return WriteField(PaintOf<TexturePaint>(brush), &TexturePaint::transform, {});
}

GfxStatus GfxMultiplyTextureTransform(GfxBrush* brush, const GfxMatrix* matrix, GfxMatrixOrder order) {
    return GfxMultiplyMatrix(TransformOf<TexturePaint>(brush), matrix, order);
}

GfxStatus GfxTranslateTextureTransform(GfxBrush* brush, float dx, float dy, GfxMatrixOrder order) {
    return GfxTranslateMatrixOrder(TransformOf<TexturePaint>(brush), dx, dy, order);
}

GfxStatus GfxScaleTextureTransform(GfxBrush* brush, float sx, float sy, GfxMatrixOrder order) {
    return GfxScaleMatrixOrder(TransformOf<TexturePaint>(brush), sx, sy, order);
}

GfxStatus GfxRotateTextureTransform(GfxBrush* brush, float degrees, GfxMatrixOrder order) {
    return GfxRotateMatrixOrder(TransformOf<TexturePaint>(brush), degrees, order);
}

GfxStatus GfxCreateLinearGradientFromRectAngle(const GfxRectF& rect, GfxColor first, GfxColor second, float degrees,
                                               uint32_t option, GfxBrush** brush) {
    return NewHandle({GradientPaint{first, second, option, rect, GradientTransform(rect, degrees)}}, brush);
}

GfxStatus GfxCreateLinearGradientFromRectAngleI(const GfxRect& rect, GfxColor first, GfxColor second, float degrees,
                                                uint32_t option, GfxBrush** brush) {
    return GfxCreateLinearGradientFromRectAngle(ToFloat(rect), first, second, degrees, option, brush);
}

GfxStatus GfxSetLineColors(GfxBrush* brush, GfxColor first, GfxColor second) {
    auto* gradient = PaintOf<GradientPaint>(brush);
    if (!gradient)
        return GfxStatus::InvalidArgument;
    gradient->first = first;
    gradient->second = second;
    return GfxStatus::Ok;
}

GfxStatus GfxGetLineColors(const GfxBrush* brush, GfxColor* first, GfxColor* second) {
    const auto* gradient = PaintOf<GradientPaint>(brush);
    if (!gradient || !first || !second)
        return GfxStatus::InvalidArgument;
    *first = gradient->first;
    *second = gradient->second;
    return GfxStatus::Ok;
}

GfxStatus GfxGetLineRect(const GfxBrush* brush, GfxRectF* rect) {
    return ReadField(PaintOf<GradientPaint>(brush), &GradientPaint::rect, rect);
}

GfxStatus GfxGetLineRectI(const GfxBrush* brush, GfxRect* rect) {
    const auto* gradient = PaintOf<GradientPaint>(brush);
    return IfGiven([&] { *rect = Truncated(gradient->rect); }, gradient, rect);
}

GfxStatus GfxSetLineTransform(GfxBrush* brush, const GfxMatrix* matrix) {
    return Assign(TransformOf<GradientPaint>(brush), matrix);
}

GfxStatus GfxGetLineTransform(const GfxBrush* brush, GfxMatrix* matrix) {
    return ReadField(PaintOf<GradientPaint>(brush), &GradientPaint::transform, matrix);
}

GfxStatus GfxResetLineTransform(GfxBrush* brush) {
    return WriteField(PaintOf<GradientPaint>(brush), &GradientPaint::transform, {});
}
