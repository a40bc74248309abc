#pragma once

#include "graphics/image/RgbQuad.h"

#include <span>

class CImageStream;
class CRasterImage;

// Changing an image's depth and colours, in place. The alpha plane is kept. False for an empty image.

// To 4, 8 or 24 bits; a depth not above the present one changes nothing.
bool WidenBitDepth(CRasterImage& image, int bitCount);
// To 1, 4 or 8 bits, with the given palette or else the standard one. Errors diffuse by the Floyd-Steinberg weights.
bool ReduceBitDepth(CRasterImage& image, int bitCount, bool errorDiffusion, std::span<const RgbQuad> palette = {},
                    int coloursImportant = 0);
// To 8 bits with a grey ramp.
bool ConvertToGrey(CRasterImage& image);

enum class DitherMethod { ErrorDiffusion, Ordered };
bool DitherToMono(CRasterImage& image, DitherMethod method);

bool InvertColours(CRasterImage& image);

// Black and white; the sixteen VGA colours; or 8 reds x 8 greens x 4 blues.
void SetStandardPalette(CRasterImage& image);
void TintPalette(CRasterImage& image, RgbQuad color, int percent);
bool PalettesMatch(const CRasterImage& first, const CRasterImage& second, bool compareAlpha);
// Negative when the first is darker; for sorting palettes.
inline int CompareLuminance(RgbQuad first, RgbQuad second) {
    return first.Grey() - second.Grey();
}

uint8_t GreyAt(const CRasterImage& image, int x, int y);
// Moves the pixel towards the colour by a share of 0 to 1.
void BlendPixel(CRasterImage& image, int x, int y, RgbQuad color, double blend, bool setAlpha = false);
// One pixel wide, both ends included.
void DrawLine(CRasterImage& image, int x1, int y1, int x2, int y2, RgbQuad color);

// Four bytes red, green, blue, alpha for every pixel, the bottom row first.
bool EncodeRawRgba(const CRasterImage& image, CImageStream& stream);
