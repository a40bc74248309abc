#include "graphics/draw2d/text/LineBreaker.h"

#include <string_view>

namespace {

enum class BreakClass { Other, Space, BreakBefore, BreakAfter };

BreakClass ClassOf(char16_t character) {
    constexpr std::u16string_view kBreakBefore = u"([{";
    constexpr std::u16string_view kBreakAfter = u"!%)-?]}";
    if (character == u' ')
        return BreakClass::Space;
    if (kBreakBefore.find(character) != kBreakBefore.npos)
        return BreakClass::BreakBefore;
    return kBreakAfter.find(character) != kBreakAfter.npos ? BreakClass::BreakAfter : BreakClass::Other;
}

bool MayBreakBetween(BreakClass previous, BreakClass next) {
    if (next == BreakClass::Space || next == BreakClass::BreakBefore)
        return previous != BreakClass::Space && previous != BreakClass::BreakBefore;
    return next == BreakClass::Other && previous == BreakClass::BreakAfter;
}

} // namespace

double CGlyphPen::Place(const ShapedGlyph& glyph, const GlyphRecord& record) {
    if (m_previous)
        m_font.ApplyKerning(*m_previous, glyph.index, m_x);
    m_previous = glyph.index;
    const double origin = m_x + glyph.offsetX;
    if (glyph.advances)
        m_x += record.shape.advance;
    return origin;
}

TextLine BreakTextLine(const CFontCacheEntry& font, std::span<const ShapedGlyph> glyphs, double maxWidth) {
    TextLine walked;    // everything so far
    TextLine candidate; // the same without trailing spaces
    TextLine committed; // up to the last place where a break is allowed
    BreakClass previous = BreakClass::Other;
    CGlyphPen pen(font);
    const auto lastBreak = [&] { return committed.glyphCount > 0 ? committed : candidate; };

    for (const ShapedGlyph& glyph : glyphs) {
        ++walked.end;
        if (glyph.character == u'\n') {
            walked.endsWithLineFeed = true;
            return walked;
        }
        if (glyph.character == u'\r') {
            if (candidate.end + 1 == walked.end)
                candidate = walked;
            continue;
        }

        const GlyphRecord* record = font.FindGlyph(glyph.index);
        if (!record)
            return lastBreak();
        if (walked.glyphCount++ == 0)
            walked.startOffset = record->left;
        const double right = pen.Place(glyph, *record) + record->right;
        // A mark may end before the letter that it sits on.
        walked.width = glyph.advances ? right : std::max(right, walked.width);

        const BreakClass current = ClassOf(glyph.character);
        if (current != BreakClass::Space && walked.width >= maxWidth)
            return lastBreak();
        if (MayBreakBetween(previous, current))
            committed = candidate;
        if (current != BreakClass::Space)
            candidate = walked;
        else if (committed.glyphCount == 0)
            committed = candidate = walked;
        previous = current;
    }
    return candidate;
}
