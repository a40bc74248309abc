#include "graphics/draw2d/render/Render2D.h"
#include "graphics/draw2d/text/TextLayout.h"

#include <agg_conv_curve.h>
#include <agg_conv_transform.h>

namespace {

bool LiesOnWholePixels(const GfxRectF& rect) {
    constexpr double kTolerance = 0.001;
    return std::ranges::all_of(std::array{rect.x, rect.y, rect.width, rect.height},
                               [](float value) { return std::abs(double{value} - Truncated(value)) <= kTolerance; });
}

} // namespace

// Curves are flattened after the transform, so that they stay smooth when enlarged.
void CRender2D::Rasterize(const GfxPath& path) {
    CPathReader reader(path.storage);
    LimitedTransform world{m_world};
    agg::conv_transform transformed(reader, world);
    agg::conv_curve curves(transformed);
    StartRasterizer().add_path(curves);
}

void CRender2D::FillPath(const GfxBrush& brush, const GfxPath& path) {
    Rasterize(path);
    PaintBrush(brush);
}

void CRender2D::FillPathSolid(GfxColor color, const GfxPath& path) {
    Rasterize(path);
    PaintSolid(color);
}

void CRender2D::FillRect(const GfxBrush& brush, const GfxRectF& rect) {
    const auto* solid = PaintOf<SolidPaint>(&brush);
    if (solid && IsDirect() && LiesOnWholePixels(rect))
        FillRectSolid(solid->color, Truncated(rect));
    else
        FillPath(brush, ShapePath(AppendRectangle, rect));
}

void CRender2D::FillRectSolid(GfxColor color, const GfxRect& rect) {
    if (!IsDirect()) {
        FillPathSolid(color, ShapePath(AppendRectangle, ToFloat(rect)));
    } else if (rect.width != 0 && rect.height != 0) {
        agg::rect_i box(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height);
        box.normalize();
        m_base.blend_bar(box.x1, box.y1, box.x2 - 1, box.y2 - 1, ToRgba(color), agg::cover_full);
    }
}

void CRender2D::FillEllipseSolid(GfxColor color, const GfxRectF& bounds) {
    FillPathSolid(color, ShapePath(AppendEllipse, bounds));
}

void CRender2D::FillPie(const GfxBrush& brush, const ArcShape& arc) {
    FillPath(brush, ShapePath(AppendPie, arc));
}

void CRender2D::FillPieSolid(GfxColor color, const ArcShape& arc) {
    FillPathSolid(color, ShapePath(AppendPie, arc));
}

GfxStatus CRender2D::DrawString(QStringView text, const GfxFont& font, const GfxRectF& layout,
                                const GfxStringFormat* format, const GfxBrush& brush) {
    GfxPath outlines;
    const GfxStatus status = LayoutText(&outlines, text, font, layout, format).status;
    if (status == GfxStatus::Ok)
        FillPath(brush, outlines);
    return status;
}
