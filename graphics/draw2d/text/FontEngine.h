#pragma once

#include "graphics/draw2d/GfxFont.h"

class CFontCacheEntry;

// Where the font handles meet the installed faces. Any thread may call.

// Fills the metrics and marks the family available.
GfxStatus LoadFontFamilyMetrics(GfxFontFamily& family);
// Whether text can be laid out in the font, or why not.
GfxStatus CheckFontFace(const GfxFont& font);
// The cached glyphs at the font's size cut to a whole number; null when CheckFontFace would refuse.
CFontCacheEntry* OpenFontFace(const GfxFont& font);

// The em size in pixels, for line metrics and margins.
float PixelEmSize(const GfxFont& font);
