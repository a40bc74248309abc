#include "graphics/draw2d/text/TextLayout.h"

#include "graphics/draw2d/GfxStringFormat.h"
#include "graphics/draw2d/render/Geometry.h"
#include "graphics/draw2d/render/PathRecord.h"
#include "graphics/draw2d/text/FontEngine.h"
#include "graphics/draw2d/text/LineBreaker.h"

#include <agg_conv_curve.h>
#include <limits>

namespace {

constexpr float kUnlimited = std::numeric_limits<float>::max();

// An AGG vertex source over a glyph's outline at a position.
class COutlineReader {
public:
    COutlineReader(std::span<const OutlineVertex> outline, double x, double y) : m_outline(outline), m_x(x), m_y(y) {}

    void rewind(unsigned) { m_next = 0; }

    unsigned vertex(double* x, double* y) {
        // In the order of OutlineCommand.
        static constexpr unsigned kCommands[] = {agg::path_cmd_move_to, agg::path_cmd_line_to, agg::path_cmd_curve3,
                                                 agg::path_cmd_curve4,
                                                 unsigned{agg::path_cmd_end_poly} | agg::path_flags_close};
        if (m_next == m_outline.size())
            return agg::path_cmd_stop;
        const OutlineVertex& next = m_outline[m_next++];
        *x = Limited(m_x + next.x);
        *y = Limited(m_y + next.y);
        return kCommands[static_cast<size_t>(next.command)];
    }

private:
    std::span<const OutlineVertex> m_outline;
    double m_x;
    double m_y;
    size_t m_next = 0;
};

// The share of a line's free width that lies at its left.
float AlignmentShare(const GfxStringFormat* format) {
    const GfxStringAlignment alignment = format ? format->alignment : GfxStringAlignment::Near;
    if (alignment == GfxStringAlignment::Center)
        return 0.5f;
    return alignment == GfxStringAlignment::Far ? 1 : 0;
}

// Where the lines of one text go, in pixels. These follow the exact em size, while glyphs come in whole sizes.
struct LineFrame {
    LineFrame(const GfxFont& font, const GfxRectF& rect, const GfxStringFormat* format) {
        const float scale = PixelEmSize(font) / font.family.emHeight;
        lineHeight = scale * font.family.lineSpacing;
        ascent = scale * font.family.cellAscent;
        margin = GfxFontScaledSize(&font);
        alignment = AlignmentShare(format);

        const float available = rect.width - 2 * margin;
        anchor = rect.x + available * alignment;
        maxWidth = rect.width > 0 ? available : kUnlimited;
        top = rect.y;
        bottom = rect.height > 0 ? rect.y + rect.height : kUnlimited;
    }

    float lineHeight, ascent, margin, alignment;
    float anchor, maxWidth, top, bottom;
};

// One layout of prepared glyphs, which holds the font's read lock.
class CLineLayout {
public:
    CLineLayout(const CFontCacheEntry& font, const LineFrame& frame, GfxPath* path, bool flatten)
        : m_guard(font.GetLock()), m_font(font), m_frame(frame), m_path(path), m_flatten(flatten) {}

    TextLayoutResult Run(std::span<const ShapedGlyph> glyphs) {
        TextLayoutResult result;
        std::span<const ShapedGlyph> rest = glyphs;
        float y = m_frame.top;
        bool wrapped = false;
        while (y + m_frame.lineHeight < m_frame.bottom) {
            while (wrapped && !rest.empty() && (rest[0].character == u' ' || rest[0].character == u'\r'))
                rest = rest.subspan(1);
            if (rest.empty())
                break;

            const TextLine line = BreakTextLine(m_font, rest, m_frame.maxWidth);
            if (line.glyphCount > 0)
                PlaceLine(line, rest.first(line.end), y);
            // A glyph wider than the line is dropped, so that the layout ends.
            rest = rest.subspan(std::max<size_t>(line.end, 1));
            wrapped = !line.endsWithLineFeed;
            y += m_frame.lineHeight;
            ++result.lines;
        }

        result.fitted = static_cast<int>(glyphs.size() - rest.size());
        if (m_left != kUnlimited)
            result.bounds = {m_left, m_frame.top, m_right - m_left + 2 * m_frame.margin, y - m_frame.top};
        return result;
    }

private:
    void PlaceLine(const TextLine& line, std::span<const ShapedGlyph> glyphs, float y) {
        const auto width = static_cast<float>(line.width);
        const float x = m_frame.anchor - width * m_frame.alignment;
        m_left = std::min(m_left, x);
        m_right = std::max(m_right, x + width);
        if (!m_path)
            return;

        const double originX = double{x} - line.startOffset + m_frame.margin;
        const double baseline = double{y} + m_frame.ascent;
        CGlyphPen pen(m_font);
        for (const ShapedGlyph& glyph : glyphs) {
            if (glyph.character == u'\r' || glyph.character == u'\n')
                continue;
            const GlyphRecord& record = *m_font.FindGlyph(glyph.index); // a line ends before a missing glyph
            AppendOutline({record.shape.outline, originX + pen.Place(glyph, record), baseline + glyph.offsetY});
        }
    }

    void AppendOutline(COutlineReader outline) {
        if (m_flatten) {
            agg::conv_curve lines(outline);
            m_path->storage.concat_path(lines);
        } else {
            m_path->storage.concat_path(outline);
        }
    }

    CReadGuard m_guard;
    const CFontCacheEntry& m_font;
    const LineFrame m_frame;
    GfxPath* m_path;
    bool m_flatten;
    float m_left = kUnlimited;
    float m_right = -kUnlimited;
};

TextLayoutResult Layout(GfxPath* path, QStringView text, GfxFont font, const GfxRectF& rect,
                        const GfxStringFormat* format, TextOrder order) {
    const bool measured = font.family.available || LoadFontFamilyMetrics(font.family) == GfxStatus::Ok;
    CFontCacheEntry* face = measured ? OpenFontFace(font) : nullptr;
    if (!face)
        return {GfxStatus::FaceNotMeasurable};
    const std::vector<ShapedGlyph> glyphs = face->PrepareText(text, order);
    return CLineLayout(*face, {font, rect, format}, path, order == TextOrder::AsGiven).Run(glyphs);
}

} // namespace

TextLayoutResult LayoutText(GfxPath* path, QStringView text, const GfxFont& font, const GfxRectF& rect,
                            const GfxStringFormat* format) {
    const bool rightToLeft = format && (format->flags & kGfxStringRightToLeft);
    return Layout(path, text, font, rect, format, rightToLeft ? TextOrder::RightToLeft : TextOrder::LeftToRight);
}

TextLayoutResult LayoutTextLogical(GfxPath* path, QStringView text, const GfxFont& font, const GfxRectF& rect,
                                   const GfxStringFormat* format) {
    return Layout(path, text, font, rect, format, TextOrder::AsGiven);
}
