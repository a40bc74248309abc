#pragma once

#include "graphics/draw2d/GfxTypes.h"

#include <QString>

// A font's style is a set of these bits. Underline and strike-out are kept but not drawn.
enum GfxFontStyle : uint32_t {
    kGfxFontRegular = 0,
    kGfxFontBold = 1,
    kGfxFontItalic = 2,
    kGfxFontUnderline = 4,
    kGfxFontStrikeout = 8,
};

constexpr int kGfxMaxFaceName = 31; // longer names are cut

// A face name with the metrics of its regular style, in design units. They stand for every style.
struct GfxFontFamily {
    QString faceName;
    uint16_t emHeight = 0;
    uint16_t cellAscent = 0;
    uint16_t cellDescent = 0;
    uint16_t lineSpacing = 0;
    bool available = false; // the metrics have been measured
};

struct GfxFont {
    GfxUnit unit = GfxUnit::Pixel;
    GfxFontFamily family;
    float emSize = 1;
    uint32_t style = kGfxFontRegular;
};

// A face that is not installed is substituted.
GfxStatus GfxCreateFontFamilyFromName(const QString& faceName, GfxFontFamily** family);
GfxStatus GfxCloneFontFamily(const GfxFontFamily* source, GfxFontFamily** family);
GfxStatus GfxDeleteFontFamily(GfxFontFamily* family);
// There are no generic families: always NotSupported.
GfxStatus GfxGetGenericFontFamily(GfxFontFamily** family);

GfxStatus GfxGetFamilyName(const GfxFontFamily* family, QString* name);
GfxStatus GfxIsStyleAvailable(const GfxFontFamily* family, uint32_t style, bool* available);
GfxStatus GfxGetEmHeight(const GfxFontFamily* family, uint32_t style, uint16_t* value);
GfxStatus GfxGetCellAscent(const GfxFontFamily* family, uint32_t style, uint16_t* value);
GfxStatus GfxGetCellDescent(const GfxFontFamily* family, uint32_t style, uint16_t* value);
GfxStatus GfxGetLineSpacing(const GfxFontFamily* family, uint32_t style, uint16_t* value);

// The font keeps a copy of the family. The em size is at least 1.
GfxStatus GfxCreateFont(const GfxFontFamily* family, float emSize, uint32_t style, GfxUnit unit, GfxFont** font);
GfxStatus GfxCloneFont(const GfxFont* source, GfxFont** font);
GfxStatus GfxDeleteFont(GfxFont* font);

// Overwrites an existing family with the font's.
GfxStatus GfxGetFamily(const GfxFont* font, GfxFontFamily* family);
GfxStatus GfxGetFontStyle(const GfxFont* font, uint32_t* style);
GfxStatus GfxGetFontSize(const GfxFont* font, float* emSize);
GfxStatus GfxGetFontUnit(const GfxFont* font, GfxUnit* unit);
// The distance between lines, in pixels.
GfxStatus GfxGetFontHeightGivenDpi(const GfxFont* font, float dpi, float* height);
GfxStatus GfxGetFontHeight(const GfxFont* font, float* height);

// In design units; 0 for a null font.
uint16_t GfxFontEmHeight(const GfxFont* font);
uint16_t GfxFontLineSpacing(const GfxFont* font);
// A sixth of the em size in pixels: the margin that text keeps at the left and right; 0 for a null font.
float GfxFontScaledSize(const GfxFont* font);
