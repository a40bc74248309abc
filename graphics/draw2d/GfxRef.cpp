#include "graphics/draw2d/GfxRef.h"

namespace {

template <class Owner, class Function, class... Arguments>
Owner Created(Function create, const Arguments&... arguments) {
    Owner owner;
    owner.Create(create, arguments...);
    return owner;
}

} // namespace

GfxBitmapRef::GfxBitmapRef(const QString& path) {
    Create(GfxCreateBitmapFromFile, path);
}

GfxBitmapRef::GfxBitmapRef(int width, int height, void* pixels, int stride) {
    Create(GfxCreateBitmapFromPixels, width, height, stride, kGfxPixelFormat32, pixels);
}

GfxBitmapRef GfxBitmapRef::Clone() const {
    return Created<GfxBitmapRef>(GfxCloneBitmap, Get());
}

int GfxBitmapRef::GetWidth() const {
    return Get() ? Get()->width : 0;
}

int GfxBitmapRef::GetHeight() const {
    return Get() ? Get()->height : 0;
}

GfxGraphicsRef GfxGraphicsRef::FromBitmap(GfxBitmap* bitmap) {
    return Created<GfxGraphicsRef>(GfxCreateGraphicsFromBitmap, bitmap);
}

GfxGraphicsRef GfxGraphicsRef::FromBuffer(int width, int height, int stride, void* pixels) {
    return Created<GfxGraphicsRef>(
        [&](GfxGraphics** graphics) { return GfxCreateGraphicsFromBuffer(graphics, width, height, stride, pixels); });
}

GfxPathRef::GfxPathRef() : GfxPathRef(GfxPathFillMode::Alternate) {}

GfxPathRef::GfxPathRef(GfxPathFillMode fillMode) {
    Create(GfxCreatePath, fillMode);
}

GfxPathRef GfxPathRef::Clone() const {
    return Created<GfxPathRef>(GfxClonePath, Get());
}

GfxRectF GfxPathRef::GetBounds() const {
    GfxRectF bounds;
    GfxGetPathBounds(Get(), &bounds);
    return bounds;
}

GfxBrushRef GfxBrushRef::Solid(GfxColor color) {
    return Created<GfxBrushRef>(GfxCreateSolidFill, color);
}

GfxBrushRef GfxBrushRef::Texture(const GfxBitmap* bitmap, GfxWrapMode wrapMode) {
    return Created<GfxBrushRef>(GfxCreateTextureBrush, bitmap, wrapMode);
}

GfxBrushRef GfxBrushRef::LinearGradient(const GfxRectF& rect, GfxColor first, GfxColor second, float degrees) {
    constexpr uint32_t kOption = 1;
    return Created<GfxBrushRef>(GfxCreateLinearGradientFromRectAngle, rect, first, second, degrees, kOption);
}

GfxBrushRef GfxBrushRef::Clone() const {
    return Created<GfxBrushRef>(GfxCloneBrush, Get());
}

GfxPenRef::GfxPenRef(GfxColor color, float width, GfxUnit unit) {
    Create(GfxCreatePen, color, width, unit);
}

GfxPenRef GfxPenRef::FromBrush(const GfxBrush* brush, float width, GfxUnit unit) {
    return Created<GfxPenRef>(GfxCreatePenFromBrush, brush, width, unit);
}

GfxMatrixRef::GfxMatrixRef() {
    Create(GfxCreateMatrix);
}

GfxFontFamilyRef::GfxFontFamilyRef(const QString& faceName) {
    Create(GfxCreateFontFamilyFromName, faceName);
}

GfxFontRef::GfxFontRef(const QString& faceName, float emSize, uint32_t style, GfxUnit unit) {
    if (const GfxFontFamilyRef family(faceName); family)
        Create(GfxCreateFont, family, emSize, style, unit);
    else
        Record(GfxStatus::FontFamilyNotFound);
}
