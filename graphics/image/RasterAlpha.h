#pragma once

#include <cstdint>

class CRasterImage;

// Working with an image's alpha plane and with the opacities in its palette.

// The pixel's plane alpha, scaled by the alpha maximum and by its palette alpha where that is enabled.
uint8_t OpacityAt(const CRasterImage& image, int x, int y);
// The pixel has the transparent index or colour, or an opacity of 0.
bool IsTransparentAt(const CRasterImage& image, int x, int y);

// Blends the picture onto its transparent colour, in true colour, and removes all alpha.
bool FlattenAlpha(CRasterImage& image);

// The plane, or each pixel's palette alpha, as an 8-bit grey image. False when there is no plane, or no palette.
bool AlphaToGrey(const CRasterImage& image, CRasterImage& output);
bool PaletteAlphaToGrey(const CRasterImage& image, CRasterImage& output);
// Both need a source of the same size.
bool AlphaFromGrey(CRasterImage& image, const CRasterImage& grey);
bool CopyAlphaFrom(CRasterImage& image, const CRasterImage& source);

// These three leave an image without a plane as it is.
void FillAlpha(CRasterImage& image, uint8_t value);
void ClearAlpha(CRasterImage& image);
void InvertAlpha(CRasterImage& image);

void ClearPaletteAlpha(CRasterImage& image);
bool PaletteHasAlpha(const CRasterImage& image);
