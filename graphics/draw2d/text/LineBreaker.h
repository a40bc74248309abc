#pragma once

#include "graphics/draw2d/text/GlyphCache.h"

// Steps along a line, glyph by glyph. The font's read lock must be held.
class CGlyphPen {
public:
    explicit CGlyphPen(const CFontCacheEntry& font) : m_font(font) {}

    // The glyph's origin, in pixels from the first glyph's, kerned against the glyph before it.
    double Place(const ShapedGlyph& glyph, const GlyphRecord& record);

private:
    const CFontCacheEntry& m_font;
    std::optional<uint32_t> m_previous;
    double m_x = 0;
};

struct TextLine {
    size_t end = 0;        // how many entries belong to the line, carriage returns and its line feed included
    size_t glyphCount = 0; // how many of them take a place
    double width = 0;      // from the first glyph's origin to the last one's right edge
    int startOffset = 0;   // the first glyph's left edge
    bool endsWithLineFeed = false;
};

// The longest line at the start of `glyphs` that is narrower than `maxWidth`. It breaks before spaces and opening
// brackets and after some punctuation; a word wider than the line is cut. The font's read lock must be held.
TextLine BreakTextLine(const CFontCacheEntry& font, std::span<const ShapedGlyph> glyphs, double maxWidth);
