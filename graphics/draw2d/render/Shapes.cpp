#include "graphics/draw2d/render/Shapes.h"

#include "graphics/draw2d/render/Geometry.h"

#include <agg_arc.h>
#include <agg_conv_curve.h>
#include <agg_conv_transform.h>
#include <agg_ellipse.h>

namespace {

constexpr double kFullTurn = 360;
constexpr double kAngleTolerance = 0.0001;
constexpr double kFlatEllipseHeight = 0.0001;

struct Ellipse {
    explicit Ellipse(const GfxRectF& bounds)
        : radiusX(Limited(bounds.width) / 2), radiusY(Limited(bounds.height) / 2), x(Limited(bounds.x) + radiusX),
          y(Limited(bounds.y) + radiusY) {}

    double radiusX, radiusY, x, y;
};

bool NeedsNewFigure(const GfxPath& path) {
    return path.storage.total_vertices() == 0 || agg::is_closed(path.storage.vertices().last_command());
}

void StartOrContinue(GfxPath& path, double x, double y) {
    AppendVertex(path, x, y, NeedsNewFigure(path) ? agg::path_cmd_move_to : agg::path_cmd_line_to);
}

bool EndsAt(const GfxPath& path, double x, double y) {
    double lastX = 0, lastY = 0;
    return agg::is_vertex(path.storage.last_vertex(&lastX, &lastY)) &&
           std::hypot(x - lastX, y - lastY) <= agg::vertex_dist_epsilon;
}

// The parameter, in radians, of the point where the ray at that angle meets the ellipse.
double EllipseAngle(double width, double height, double degrees) {
    if (std::abs(height) <= kFlatEllipseHeight)
        return 0;
    const double angle = agg::deg2rad(degrees);
    if (std::abs(std::fmod(degrees, kFullTurn / 4)) <= kAngleTolerance)
        return angle;
    const double parameter = std::atan2(std::abs(width) * std::sin(angle), std::abs(height) * std::cos(angle));
    return angle + std::remainder(parameter - angle, 2 * agg::pi);
}

// Turns beyond the second would only retrace the ellipse.
double WithoutSpareTurns(double sweep) {
    return std::abs(sweep) <= kFullTurn ? sweep : std::copysign(kFullTurn, sweep) + std::fmod(sweep, kFullTurn);
}

} // namespace

void AppendVertex(GfxPath& path, double x, double y, unsigned command) {
    path.storage.vertices().add_vertex(Limited(x), Limited(y), command);
}

void AppendLine(GfxPath& path, GfxPointF from, GfxPointF to) {
    StartOrContinue(path, from.x, from.y);
    AppendVertex(path, to.x, to.y, agg::path_cmd_line_to);
}

void AppendBezier(GfxPath& path, const BezierShape& curve) {
    StartOrContinue(path, curve[0].x, curve[0].y);
    for (const GfxPointF& point : std::span(curve).subspan(1))
        AppendVertex(path, point.x, point.y, agg::path_cmd_curve4);
}

void AppendArc(GfxPath& path, const ArcShape& shape) {
    const Ellipse ellipse(shape.bounds);
    const double start = std::fmod(Limited(shape.start), kFullTurn);
    const double end = start + WithoutSpareTurns(Limited(shape.sweep));
    const double from = EllipseAngle(2 * ellipse.radiusX, 2 * ellipse.radiusY, start);
    const double to = EllipseAngle(2 * ellipse.radiusX, 2 * ellipse.radiusY, end);

    agg::arc arc(ellipse.x, ellipse.y, ellipse.radiusX, ellipse.radiusY, from, to, from < to);
    arc.rewind(0);
    double x = 0, y = 0;
    unsigned command = arc.vertex(&x, &y);
    // Below a quarter of its angular step the generator gives the end point alone, so the start is put first.
    if (!agg::is_move_to(command) && from != to) {
        const double startX = ellipse.x + std::cos(from) * ellipse.radiusX;
        const double startY = ellipse.y + std::sin(from) * ellipse.radiusY;
        if (!EndsAt(path, startX, startY))
            StartOrContinue(path, startX, startY);
        AppendVertex(path, x, y, agg::path_cmd_line_to);
        return;
    }
    if (!EndsAt(path, x, y))
        StartOrContinue(path, x, y);
    while (!agg::is_stop(command = arc.vertex(&x, &y)))
        AppendVertex(path, x, y, agg::path_cmd_line_to);
}

void AppendRectangle(GfxPath& path, const GfxRectF& rect) {
    const double right = double{rect.x} + rect.width;
    const double bottom = double{rect.y} + rect.height;
    AppendVertex(path, rect.x, rect.y, agg::path_cmd_move_to);
    AppendVertex(path, right, rect.y, agg::path_cmd_line_to);
    AppendVertex(path, right, bottom, agg::path_cmd_line_to);
    AppendVertex(path, rect.x, bottom, agg::path_cmd_line_to);
    path.storage.close_polygon();
}

void AppendEllipse(GfxPath& path, const GfxRectF& bounds) {
    const Ellipse ellipse(bounds);
    agg::ellipse polygon(ellipse.x, ellipse.y, ellipse.radiusX, ellipse.radiusY);
    path.storage.concat_path(polygon);
}

void AppendPie(GfxPath& path, const ArcShape& arc) {
    const Ellipse ellipse(arc.bounds);
    AppendVertex(path, ellipse.x, ellipse.y, agg::path_cmd_move_to);
    AppendArc(path, arc);
    AppendVertex(path, ellipse.x, ellipse.y, agg::path_cmd_line_to);
}

agg::path_storage Flattened(const agg::path_storage& path, double approximationScale) {
    CPathReader reader(path);
    agg::conv_curve curves(reader);
    curves.approximation_scale(approximationScale);
    agg::path_storage result;
    result.concat_path(curves);
    return result;
}

agg::path_storage Transformed(const agg::path_storage& path, const agg::trans_affine& transform) {
    CPathReader reader(path);
    LimitedTransform limited{transform};
    agg::conv_transform transformed(reader, limited);
    agg::path_storage result;
    result.concat_path(transformed);
    return result;
}

agg::rect_d VertexBounds(const agg::path_storage& path) {
    agg::rect_d bounds(INFINITY, INFINITY, -INFINITY, -INFINITY);
    for (unsigned i = 0; i < path.total_vertices(); ++i) {
        double x = 0, y = 0;
        if (agg::is_vertex(path.vertex(i, &x, &y)))
            bounds = agg::unite_rectangles(bounds, agg::rect_d(x, y, x, y));
    }
    return bounds;
}
