#include "graphics/draw2d/render/Render2D.h"

#include <agg_conv_dash.h>
#include <agg_conv_stroke.h>
#include <agg_conv_transform.h>
#include <agg_path_length.h>
#include <agg_rasterizer_outline_aa.h>
#include <agg_renderer_outline_aa.h>

namespace {

// AGG's outline renderer has room for 64 pixels on each side of a line and overruns its stack beyond that.
constexpr double kMaxThinLineWidth = 120;
// It walks every pixel of a line, seen or not (its own clipping can loop for ever), and its integers overflow at
// the joins of long segments.
constexpr double kMaxThinLineSegment = 2048;
constexpr double kMaxThinLineCoordinate = 65536;

constexpr double kMiterLimit = 4;
constexpr double kSmoothJoins = 5; // approximation scales
constexpr double kPlainJoins = 1;

// A line of more pen widths than this has dashes too fine to see or too many to compute, and is drawn whole.
constexpr double kMaxDashedLength = 1e6;

// In pen widths; each is followed by a gap of one.
std::vector<double> DashLengths(GfxDashStyle style) {
    switch (style) {
    case GfxDashStyle::Dash:
        return {3};
    case GfxDashStyle::Dot:
        return {1};
    case GfxDashStyle::DashDot:
        return {3, 1};
    case GfxDashStyle::DashDotDot:
        return {3, 1, 1};
    default:
        return {};
    }
}

agg::path_storage Dashed(agg::path_storage lines, GfxDashStyle style, double width) {
    const std::vector<double> lengths = DashLengths(style);
    if (lengths.empty())
        return {};
    if (agg::path_length(lines) > kMaxDashedLength * width)
        return lines;

    agg::conv_dash dashes(lines);
    for (const double length : lengths)
        dashes.add_dash(length * width, width);
    agg::path_storage result;
    result.concat_path(dashes);
    return result;
}

bool SuitsThinLines(const agg::path_storage& lines) {
    agg::point_d start(0, 0), previous(0, 0);
    for (unsigned i = 0; i < lines.total_vertices(); ++i) {
        agg::point_d point;
        const unsigned command = lines.vertex(i, &point.x, &point.y);
        if (agg::is_move_to(command))
            start = previous = point;
        else if (!agg::is_vertex(command))
            point = start;
        if (std::max(std::abs(point.x), std::abs(point.y)) > kMaxThinLineCoordinate ||
            agg::calc_distance(previous.x, previous.y, point.x, point.y) > kMaxThinLineSegment)
            return false;
        previous = point;
    }
    return true;
}

struct StrokeStyle {
    double width;
    agg::line_join_e join;
    double approximationScale;
};

void RasterizeStroke(Rasterizer& rasterizer, agg::path_storage& lines, const StrokeStyle& style,
                     const agg::trans_affine& toTarget) {
    agg::conv_stroke outline(lines);
    outline.width(style.width);
    outline.line_join(style.join);
    outline.miter_limit(kMiterLimit);
    outline.approximation_scale(style.approximationScale);
    LimitedTransform transform{toTarget};
    agg::conv_transform transformed(outline, transform);
    rasterizer.add_path(transformed);
}

} // namespace

void CRender2D::DrawPath(const GfxPen& pen, const GfxPath& path) {
    const double width = Limited(pen.width);
    if (width <= 0 || !pen.brush)
        return;

    const bool dashed = pen.dashStyle != GfxDashStyle::Solid;
    const auto* solid = PaintOf<SolidPaint>(pen.brush.Get());
    if (solid && !dashed && pen.join == GfxLineJoin::Miter) {
        DrawPathOutline(solid->color, pen.width, path);
        return;
    }

    agg::path_storage lines = Flattened(path.storage);
    if (dashed)
        lines = Dashed(lines, pen.dashStyle, width);
    RasterizeStroke(StartRasterizer(), lines, {width, ToRendererJoin(pen.join), dashed ? kPlainJoins : kSmoothJoins},
                    m_world);
    PaintBrush(*pen.brush);
}

void CRender2D::DrawPathOutline(GfxColor color, float penWidth, const GfxPath& path) {
    const double width = Limited(penWidth);
    if (width <= 0)
        return;

    agg::path_storage lines = Transformed(Flattened(path.storage), m_world);
    const agg::rect_d bounds = VertexBounds(lines);
    const double reach = width + 2;
    if (!bounds.overlaps({m_clipBox.x1 - reach, m_clipBox.y1 - reach, m_clipBox.x2 + reach, m_clipBox.y2 + reach}))
        return;

    if (width <= kMaxThinLineWidth && SuitsThinLines(lines)) {
        DrawThinLines(color, width, lines);
    } else {
        RasterizeStroke(StartRasterizer(), lines, {width, agg::round_join, kSmoothJoins}, {});
        PaintSolid(color);
    }
}

// Clipped to the pixels that the clip box touches.
void CRender2D::DrawThinLines(GfxColor color, double width, agg::path_storage& lines) {
    if (m_clipBox.x1 == m_clipBox.x2 || m_clipBox.y1 == m_clipBox.y2)
        return;
    BaseRenderer clipped(m_format);
    clipped.clip_box(agg::ifloor(m_clipBox.x1), agg::ifloor(m_clipBox.y1), agg::iceil(m_clipBox.x2) - 1,
                     agg::iceil(m_clipBox.y2) - 1);

    agg::line_profile_aa profile;
    profile.width(width);
    agg::renderer_outline_aa renderer(clipped, profile);
    renderer.color(ToRgba(color));
    agg::rasterizer_outline_aa rasterizer(renderer);
    rasterizer.line_join(agg::outline_round_join);
    rasterizer.add_path(lines);
}

void CRender2D::DrawLine(const GfxPen& pen, GfxPointF from, GfxPointF to) {
    DrawPath(pen, ShapePath(AppendLine, from, to));
}

void CRender2D::DrawRect(const GfxPen& pen, const GfxRectF& rect) {
    DrawPath(pen, ShapePath(AppendRectangle, rect));
}

void CRender2D::DrawEllipse(const GfxPen& pen, const GfxRectF& bounds) {
    DrawPath(pen, ShapePath(AppendEllipse, bounds));
}

void CRender2D::DrawArc(const GfxPen& pen, const ArcShape& arc) {
    DrawPath(pen, ShapePath(AppendArc, arc));
}

void CRender2D::DrawPie(const GfxPen& pen, const ArcShape& arc) {
    DrawPath(pen, ShapePath(AppendPie, arc));
}

void CRender2D::DrawBezier(const GfxPen& pen, const BezierShape& curve) {
    DrawPath(pen, ShapePath(AppendBezier, curve));
}

void CRender2D::DrawEllipseSolid(GfxColor color, float width, const GfxRectF& bounds) {
    DrawPathOutline(color, width, ShapePath(AppendEllipse, bounds));
}

void CRender2D::DrawArcSolid(GfxColor color, float width, const ArcShape& arc) {
    DrawPathOutline(color, width, ShapePath(AppendArc, arc));
}

void CRender2D::DrawPieSolid(GfxColor color, float width, const ArcShape& arc) {
    DrawPathOutline(color, width, ShapePath(AppendPie, arc));
}
