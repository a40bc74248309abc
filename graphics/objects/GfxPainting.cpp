#include "graphics/objects/GfxPainting.h"

#include "graphics/objects/GfxGeometry.h"

namespace {

// Keeps the gradient's repetition off the shape's anti-aliased edge.
constexpr float kGradientMargin = 0.25f;

void PaintByMode(GfxFillMode mode, const auto& paintColor, const auto& paintPattern) {
    if (mode == GfxFillMode::Pattern || mode == GfxFillMode::PatternUnder)
        paintPattern();
    if (mode != GfxFillMode::Pattern)
        paintColor();
    if (mode == GfxFillMode::PatternOver)
        paintPattern();
}

GfxBrushRef MakeColorBrush(const CGfxFill& fill, const GfxRectF& gradientBox) {
    if (fill.kind != GfxFillKind::Gradient)
        return GfxBrushRef::Solid(fill.colorA);
    return GfxBrushRef::LinearGradient(gradientBox, fill.colorA, fill.colorB, fill.gradientAngle);
}

bool HasPattern(const CGfxFill& fill) {
    return fill.imageLink && !fill.imageFile.isEmpty();
}

GfxBrushRef MakePatternBrush(const CGfxFill& fill, const GfxRectF& bounds) {
    const GfxBitmapRef picture(fill.imageFile);
    GfxBrushRef brush = GfxBrushRef::Texture(picture);
    if (!fill.patternTile || fill.patternAlign != CGfxFill::kAlignToOrigin)
        GfxTranslateTextureTransform(brush, bounds.x, bounds.y, GfxMatrixOrder::Prepend);
    if (fill.patternTile) {
        const auto wrap = static_cast<GfxWrapMode>(fill.patternWrap);
        GfxSetTextureWrapMode(brush, wrap <= GfxWrapMode::Once ? wrap : GfxWrapMode::Repeat);
    } else if (picture.GetWidth() > 1 && picture.GetHeight() > 1) {
        GfxSetTextureWrapMode(brush, GfxWrapMode::Once);
        GfxScaleTextureTransform(brush, bounds.width / picture.GetWidth(), bounds.height / picture.GetHeight(),
                                 GfxMatrixOrder::Prepend);
    }
    return brush;
}

GfxPenRef MakePen(const GfxBrush* brush, const CGfxLineStyle& line) {
    GfxPenRef pen = GfxPenRef::FromBrush(brush, line.width);
    GfxSetPenLineJoin(pen, line.join);
    GfxSetPenDashStyle(pen, line.dash);
    return pen;
}

} // namespace

void FillPathWith(GfxGraphics* graphics, const GfxPath* path, const CGfxFill& fill, const GfxRectF& bounds) {
    PaintByMode(
        fill.mode, [&] { GfxFillPath(graphics, MakeColorBrush(fill, Grown(bounds, kGradientMargin)), path); },
        [&] {
            if (HasPattern(fill))
                GfxFillPath(graphics, MakePatternBrush(fill, bounds), path);
        });
}

void StrokePathWith(GfxGraphics* graphics, const GfxPath* path, const CGfxFill& fill, const CGfxLineStyle& line,
                    const GfxRectF& bounds) {
    const auto stroke = [&](const GfxBrushRef& brush) { GfxDrawPath(graphics, MakePen(brush, line), path); };
    PaintByMode(
        fill.mode, [&] { stroke(MakeColorBrush(fill, Grown(bounds, line.width))); },
        [&] { stroke(HasPattern(fill) ? MakePatternBrush(fill, bounds) : GfxBrushRef::Solid(fill.colorA)); });
}

void WidenToOutline(GfxPath* path, const CGfxLineStyle& line) {
    GfxWidenPath(path, MakePen(GfxBrushRef::Solid(0), line));
}

void DrawEditorFrame(GfxGraphics* graphics, const GfxRectF& rect, GfxColor color) {
    GfxDrawRectangle(graphics, GfxPenRef(color, 1), rect.x, rect.y, rect.width, rect.height);
}

GfxGraphicsRef BeginPicture(const GfxPixelView& target, float dx, float dy) {
    if (!target.pixels || target.width < 1 || target.height < 1)
        return {};
    const int stride = target.stride ? target.stride : target.width * kGfxBytesPerPixel;
    GfxGraphicsRef graphics = GfxGraphicsRef::FromBuffer(target.width, target.height, stride, target.pixels);
    GfxGraphicsClear(graphics, 0);
    GfxTranslateWorldTransform(graphics, dx, dy, GfxMatrixOrder::Prepend);
    return graphics;
}

GfxBitmapRef WrapPixels(const GfxPixels& pixels) {
    return {pixels.width, pixels.height, const_cast<uint32_t*>(pixels.data.data())};
}

CTransformScope::CTransformScope(GfxGraphics* graphics, GfxPointF origin) : m_graphics(graphics) {
    GfxGetWorldTransform(graphics, &m_saved);
    GfxTranslateWorldTransform(graphics, origin.x, origin.y, GfxMatrixOrder::Prepend);
}

CTransformScope::~CTransformScope() {
    GfxSetWorldTransform(m_graphics, &m_saved);
}
