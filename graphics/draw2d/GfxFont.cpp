#include "graphics/draw2d/GfxFont.h"

#include "graphics/draw2d/HandleAccess.h"
#include "graphics/draw2d/text/FontEngine.h"

namespace {

constexpr float kPointsPerInch = 72;
constexpr float kDefaultDpi = 96;
constexpr float kMarginsPerEm = 6;

} // namespace

GfxStatus GfxCreateFontFamilyFromName(const QString& faceName, GfxFontFamily** family) {
    if (!family)
        return GfxStatus::InvalidArgument;
    *family = nullptr;
    GfxFontFamily created{faceName.left(kGfxMaxFaceName)};
    const GfxStatus status = LoadFontFamilyMetrics(created);
    return status == GfxStatus::Ok ? NewHandle(created, family) : status;
}

GfxStatus GfxCloneFontFamily(const GfxFontFamily* source, GfxFontFamily** family) {
    return CopyHandle(source, family);
}

GfxStatus GfxDeleteFontFamily(GfxFontFamily* family) {
    return DeleteHandle(family);
}

GfxStatus GfxGetGenericFontFamily(GfxFontFamily**) {
    return GfxStatus::NotSupported;
}

GfxStatus GfxGetFamilyName(const GfxFontFamily* family, QString* name) {
    return ReadField(family, &GfxFontFamily::faceName, name);
}

GfxStatus GfxIsStyleAvailable(const GfxFontFamily* family, uint32_t, bool* available) {
    return IfGiven([&] { *available = family->emHeight != 0; }, family, available);
}

GfxStatus GfxGetEmHeight(const GfxFontFamily* family, uint32_t, uint16_t* value) {
    return ReadField(family, &GfxFontFamily::emHeight, value);
}

GfxStatus GfxGetCellAscent(const GfxFontFamily* family, uint32_t, uint16_t* value) {
    return ReadField(family, &GfxFontFamily::cellAscent, value);
}

GfxStatus GfxGetCellDescent(const GfxFontFamily* family, uint32_t, uint16_t* value) {
    return ReadField(family, &GfxFontFamily::cellDescent, value);
}

GfxStatus GfxGetLineSpacing(const GfxFontFamily* family, uint32_t, uint16_t* value) {
    return ReadField(family, &GfxFontFamily::lineSpacing, value);
}

GfxStatus GfxCreateFont(const GfxFontFamily* family, float emSize, uint32_t style, GfxUnit unit, GfxFont** font) {
    if (font)
        *font = nullptr;
    if (!family || !font || emSize < 1)
        return GfxStatus::InvalidArgument;
    const GfxFont created{unit, *family, emSize, style};
    const GfxStatus status = CheckFontFace(created);
    return status == GfxStatus::Ok ? NewHandle(created, font) : status;
}

GfxStatus GfxCloneFont(const GfxFont* source, GfxFont** font) {
    return CopyHandle(source, font);
}

GfxStatus GfxDeleteFont(GfxFont* font) {
    return DeleteHandle(font);
}

GfxStatus GfxGetFamily(const GfxFont* font, GfxFontFamily* family) {
    return ReadField(font, &GfxFont::family, family);
}

GfxStatus GfxGetFontStyle(const GfxFont* font, uint32_t* style) {
    return ReadField(font, &GfxFont::style, style);
}

GfxStatus GfxGetFontSize(const GfxFont* font, float* emSize) {
    return ReadField(font, &GfxFont::emSize, emSize);
}

GfxStatus GfxGetFontUnit(const GfxFont* font, GfxUnit* unit) {
    return ReadField(font, &GfxFont::unit, unit);
}

GfxStatus GfxGetFontHeightGivenDpi(const GfxFont* font, float dpi, float* height) {
    if (!font || !height || font->family.emHeight == 0)
        return GfxStatus::InvalidArgument;
    const float factor = font->unit == GfxUnit::Pixel ? 1 : dpi / kPointsPerInch;
    *height = font->emSize / font->family.emHeight * factor * font->family.lineSpacing;
    return GfxStatus::Ok;
}

GfxStatus GfxGetFontHeight(const GfxFont* font, float* height) {
    return GfxGetFontHeightGivenDpi(font, kDefaultDpi, height);
}

uint16_t GfxFontEmHeight(const GfxFont* font) {
    return font ? font->family.emHeight : 0;
}

uint16_t GfxFontLineSpacing(const GfxFont* font) {
    return font ? font->family.lineSpacing : 0;
}

float GfxFontScaledSize(const GfxFont* font) {
    return font ? PixelEmSize(*font) / kMarginsPerEm : 0;
}
