#include "graphics/draw2d/text/FontEngine.h"

#include "graphics/draw2d/render/Geometry.h"
#include "graphics/draw2d/text/GlyphCache.h"

namespace {

constexpr int kPixelsPerInch = 96;
constexpr float kPixelsPerPoint = 4.0f / 3;

GfxStatus CheckRequest(const GfxFont& font) {
    if (Limited(font.emSize) < 1 || font.family.faceName.isEmpty())
        return GfxStatus::BadFontRequest;
    return font.unit == GfxUnit::Display ? GfxStatus::BadFontUnit : GfxStatus::Ok;
}

FontKey MakeFontKey(const GfxFont& font) {
    const bool inPixels = font.unit == GfxUnit::World || font.unit == GfxUnit::Pixel;
    return {.faceName = font.family.faceName,
            .height = Truncated(font.emSize),
            .resolution = inPixels ? 0 : kPixelsPerInch,
            .bold = (font.style & kGfxFontBold) != 0,
            .italic = (font.style & kGfxFontItalic) != 0};
}

} // namespace

GfxStatus LoadFontFamilyMetrics(GfxFontFamily& family) {
    const std::optional<FaceMetrics> metrics = CFontFace::Measure(family.faceName);
    family.available = metrics && metrics->emSize > 0;
    if (!family.available)
        return GfxStatus::FaceNotMeasurable;
    family.emHeight = static_cast<uint16_t>(metrics->emSize);
    family.cellAscent = static_cast<uint16_t>(metrics->ascent);
    family.cellDescent = static_cast<uint16_t>(metrics->descent);
    family.lineSpacing = static_cast<uint16_t>(metrics->ascent + metrics->descent + metrics->lineGap);
    return GfxStatus::Ok;
}

GfxStatus CheckFontFace(const GfxFont& font) {
    if (const GfxStatus status = CheckRequest(font); status != GfxStatus::Ok)
        return status;
    return OpenFontFace(font) ? GfxStatus::Ok : GfxStatus::FaceNotOpened;
}

CFontCacheEntry* OpenFontFace(const GfxFont& font) {
    return CheckRequest(font) == GfxStatus::Ok ? CFontCachePool::Instance().GetFont(MakeFontKey(font)) : nullptr;
}

float PixelEmSize(const GfxFont& font) {
    return font.unit == GfxUnit::Pixel ? font.emSize : font.emSize * kPixelsPerPoint;
}
