#include "graphics/draw2d/GfxPath.h"

#include "graphics/draw2d/HandleAccess.h"
#include "graphics/draw2d/render/Render2D.h"
#include "graphics/draw2d/text/TextLayout.h"

#include <agg_conv_contour.h>
#include <agg_conv_stroke.h>

namespace {

constexpr double kWidenMiterLimit = 0.5;
constexpr double kContourApproximationScale = 25;
constexpr double kMaxFlatness = 1000;

// The positions in the path, also those behind the end of its drawable content.
std::vector<agg::point_d> VerticesOf(const GfxPath& path) {
    std::vector<agg::point_d> vertices;
    for (unsigned i = 0; i < path.storage.total_vertices(); ++i) {
        double x = 0, y = 0;
        if (agg::is_vertex(path.storage.vertex(i, &x, &y)))
            vertices.emplace_back(x, y);
    }
    return vertices;
}

template <class Point>
GfxStatus CopyVertices(const GfxPath* path, std::span<Point> target) {
    if (!path)
        return GfxStatus::InvalidArgument;
    using Coordinate = decltype(Point::x);
    const std::vector<agg::point_d> vertices = VerticesOf(*path);
    for (size_t i = 0; i < std::min(vertices.size(), target.size()); ++i)
        target[i] = {static_cast<Coordinate>(vertices[i].x), static_cast<Coordinate>(vertices[i].y)};
    return GfxStatus::Ok;
}

GfxRectF BoundsOf(const GfxPath& path) {
    const agg::rect_d box = VertexBounds(path.storage);
    if (!box.is_valid())
        return {};
    return {float(box.x1), float(box.y1), float(box.x2 - box.x1), float(box.y2 - box.y1)};
}

bool CoversPixel(const GfxPath& path, int x, int y) {
    // Moved to the origin, the pixel is within the rasterizer's range wherever it lies.
    agg::path_storage lines = Transformed(Flattened(path.storage), agg::trans_affine_translation(-x, -y));
    Rasterizer rasterizer;
    rasterizer.clip_box(0, 0, 1, 1);
    rasterizer.add_path(lines);
    return rasterizer.hit_test(0, 0);
}

// The source must not read from the path.
template <class VertexSource>
void ReplaceVertices(GfxPath& path, VertexSource& source) {
    path.storage.remove_all();
    path.storage.concat_path(source);
}

} // namespace

GfxStatus GfxCreatePath(GfxPathFillMode fillMode, GfxPath** path) {
    return NewHandle({.fillMode = fillMode}, path);
}

GfxStatus GfxClonePath(const GfxPath* source, GfxPath** path) {
    return CopyHandle(source, path);
}

GfxStatus GfxDeletePath(GfxPath* path) {
    return DeleteHandle(path);
}

GfxStatus GfxResetPath(GfxPath* path) {
    return IfGiven([&] { path->storage.remove_all(); }, path);
}

GfxStatus GfxSetPathFillMode(GfxPath* path, GfxPathFillMode fillMode) {
    return WriteField(path, &GfxPath::fillMode, fillMode);
}

GfxStatus GfxGetPathFillMode(const GfxPath* path, GfxPathFillMode* fillMode) {
    return ReadField(path, &GfxPath::fillMode, fillMode);
}

GfxStatus GfxGetVertexCount(const GfxPath* path, int* count) {
    return IfGiven([&] { *count = static_cast<int>(VerticesOf(*path).size()); }, path, count);
}

GfxStatus GfxGetPathVertices(const GfxPath* path, std::span<GfxPointF> vertices) {
    return CopyVertices(path, vertices);
}

GfxStatus GfxGetPathVerticesI(const GfxPath* path, std::span<GfxPoint> vertices) {
    return CopyVertices(path, vertices);
}

GfxStatus GfxGetPathBounds(const GfxPath* path, GfxRectF* bounds) {
    return IfGiven([&] { *bounds = BoundsOf(*path); }, path, bounds);
}

GfxStatus GfxGetPathBoundsI(const GfxPath* path, GfxRect* bounds) {
    return IfGiven([&] { *bounds = Truncated(BoundsOf(*path)); }, path, bounds);
}

GfxStatus GfxIsVisiblePathAt(const GfxPath* path, float x, float y, bool* visible) {
    return IfGiven([&] { *visible = CoversPixel(*path, Truncated(x), Truncated(y)); }, path, visible);
}

GfxStatus GfxIsVisiblePathAtI(const GfxPath* path, int x, int y, bool* visible) {
    return GfxIsVisiblePathAt(path, x, y, visible);
}

GfxStatus GfxStartPathFigure(GfxPath* path) {
    return IfGiven([&] { path->storage.start_new_path(); }, path);
}

GfxStatus GfxClosePathFigure(GfxPath* path) {
    return IfGiven([&] { path->storage.close_polygon(); }, path);
}

void GfxPathMoveTo(GfxPath* path, float x, float y) {
    if (path)
        AppendVertex(*path, x, y, agg::path_cmd_move_to);
}

void GfxPathLineTo(GfxPath* path, float x, float y) {
    if (path)
        AppendVertex(*path, x, y, agg::path_cmd_line_to);
}

GfxStatus GfxAddPathLine(GfxPath* path, float x1, float y1, float x2, float y2) {
    return IfGiven([&] { AppendLine(*path, {x1, y1}, {x2, y2}); }, path);
}

GfxStatus GfxAddPathLineI(GfxPath* path, int x1, int y1, int x2, int y2) {
    return GfxAddPathLine(path, x1, y1, x2, y2);
}

GfxStatus GfxAddPathBezier(GfxPath* path, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                           float y4) {
    return IfGiven([&] { AppendBezier(*path, {{{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}}}); }, path);
}

GfxStatus GfxAddPathBezierI(GfxPath* path, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    return GfxAddPathBezier(path, x1, y1, x2, y2, x3, y3, x4, y4);
}

GfxStatus GfxAddPathArc(GfxPath* path, float x, float y, float width, float height, float start, float sweep) {
    return IfGiven([&] { AppendArc(*path, {{x, y, width, height}, start, sweep}); }, path);
}

GfxStatus GfxAddPathArcI(GfxPath* path, int x, int y, int width, int height, float start, float sweep) {
    return GfxAddPathArc(path, x, y, width, height, start, sweep);
}

GfxStatus GfxAddPathPath(GfxPath* path, const GfxPath* other) {
    if (!path || !other || path == other)
        return GfxStatus::InvalidArgument;
    CPathReader reader(other->storage);
    path->storage.concat_path(reader);
    return GfxStatus::Ok;
}

GfxStatus GfxAddPathRectangle(GfxPath* path, float x, float y, float width, float height) {
    return IfGiven([&] { AppendRectangle(*path, {x, y, width, height}); }, path);
}

GfxStatus GfxAddPathRectangleI(GfxPath* path, int x, int y, int width, int height) {
    return GfxAddPathRectangle(path, x, y, width, height);
}

GfxStatus GfxAddPathEllipse(GfxPath* path, float x, float y, float width, float height) {
    return IfGiven([&] { AppendEllipse(*path, {x, y, width, height}); }, path);
}

GfxStatus GfxAddPathEllipseI(GfxPath* path, int x, int y, int width, int height) {
    return GfxAddPathEllipse(path, x, y, width, height);
}

GfxStatus GfxAddPathString(GfxPath* path, QStringView text, const GfxFont* font, const GfxRectF& layout,
                           const GfxStringFormat* format) {
    return IfGiven([&] { return LayoutText(path, text, *font, layout, format).status; }, path, font);
}

GfxStatus GfxAddPathStringWithFamily(GfxPath* path, QStringView text, const GfxFontFamily* family, uint32_t style,
                                     float emSize, const GfxRectF& layout, const GfxStringFormat* format) {
    GfxFontRef font;
    const GfxStatus status = font.Create(GfxCreateFont, family, emSize, style, GfxUnit::World);
    return status == GfxStatus::Ok ? GfxAddPathString(path, text, font, layout, format) : status;
}

GfxStatus GfxAddPathStringWithFamilyI(GfxPath* path, QStringView text, const GfxFontFamily* family, uint32_t style,
                                      float emSize, const GfxRect& layout, const GfxStringFormat* format) {
    return GfxAddPathStringWithFamily(path, text, family, style, emSize, ToFloat(layout), format);
}

GfxStatus GfxAddPathStringAt(GfxPath* path, QStringView text, const GfxFont* font, const GfxRectF& layout,
                             const GfxStringFormat* format) {
    return IfGiven([&] { return LayoutTextLogical(path, text, *font, layout, format).status; }, path, font);
}

GfxStatus GfxFlattenPath(GfxPath* path, float flatness) {
    return IfGiven([&] { path->storage = Flattened(path->storage, 2 * Limited(flatness, kMaxFlatness)); }, path);
}

GfxStatus GfxWidenPath(GfxPath* path, const GfxPen* pen) {
    if (!path || !pen)
        return GfxStatus::InvalidArgument;
    agg::path_storage lines = Flattened(path->storage);
    agg::conv_stroke outline(lines);
    outline.width(Limited(pen->width));
    outline.line_join(ToRendererJoin(pen->join));
    outline.miter_limit(kWidenMiterLimit);
    ReplaceVertices(*path, outline);
    return GfxStatus::Ok;
}

void GfxContourPath(GfxPath* path, const GfxPen* pen) {
    if (!path || !pen)
        return;
    agg::path_storage original = path->storage;
    agg::conv_contour contour(original);
    contour.width(Limited(pen->width));
    contour.line_join(agg::round_join);
    contour.approximation_scale(kContourApproximationScale);
    ReplaceVertices(*path, contour);
}

GfxStatus GfxTransformPath(GfxPath* path, const GfxMatrix* matrix) {
    if (!path)
        return GfxStatus::InvalidArgument;
    if (matrix)
        path->storage = Transformed(path->storage, ToAffine(*matrix));
    return GfxStatus::Ok;
}
