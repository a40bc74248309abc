#pragma once

#include "graphics/draw2d/render/Geometry.h"
#include "graphics/draw2d/render/PaintRecords.h"
#include "graphics/draw2d/render/PixelFormat.h"
#include "graphics/draw2d/render/Shapes.h"
#include "graphics/image/Pixels32.h"

#include <agg_rasterizer_scanline_aa_nogamma.h>
#include <agg_renderer_base.h>
#include <agg_scanline_u.h>

class IGfxDevice;

// Clips before it rounds to 1/256 pixel, so that an edge keeps its slope however far away its ends are.
using Rasterizer = agg::rasterizer_scanline_aa_nogamma<agg::rasterizer_sl_clip_dbl>;

// The software renderer behind a drawing context. An operation puts its geometry into the rasterizer, which turns
// it into anti-aliased coverage by the non-zero rule, and then paints that coverage. For one thread at a time.
class CRender2D {
public:
    CRender2D() = default;
    CRender2D(const CRender2D&) = delete;
    CRender2D& operator=(const CRender2D&) = delete;

    // As GfxCreateGraphicsFromBuffer describes. False when the target is impossible or cannot be allocated.
    bool Attach(int width, int height, int stride, void* pixels);
    uint8_t* GetPixels() const { return m_pixels; }
    void CopyToDevice(IGfxDevice& device, GfxPoint position) const;

    const agg::trans_affine& GetTransform() const { return m_world; }
    void SetTransform(const agg::trans_affine& transform) { m_world = transform; }
    void ResetTransform() { m_world.reset(); }
    void TranslateTransform(float dx, float dy, GfxMatrixOrder order);
    void ScaleTransform(float sx, float sy, GfxMatrixOrder order);
    void RotateTransform(float degrees, GfxMatrixOrder order);

    const GfxRectF& GetClipRect() const { return m_clipRect; }
    void SetClipRect(const GfxRectF& rect);
    void ForgetClipRect() { m_clipRect = {}; }

    void Clear(GfxColor color);

    // Render2DFills.cpp
    void FillPath(const GfxBrush& brush, const GfxPath& path);
    void FillPathSolid(GfxColor color, const GfxPath& path);
    void FillRect(const GfxBrush& brush, const GfxRectF& rect);
    void FillRectSolid(GfxColor color, const GfxRect& rect);
    void FillEllipseSolid(GfxColor color, const GfxRectF& bounds);
    void FillPie(const GfxBrush& brush, const ArcShape& arc);
    void FillPieSolid(GfxColor color, const ArcShape& arc);
    GfxStatus DrawString(QStringView text, const GfxFont& font, const GfxRectF& layout, const GfxStringFormat* format,
                         const GfxBrush& brush);

    // Render2DStrokes.cpp
    void DrawPath(const GfxPen& pen, const GfxPath& path);
    void DrawLine(const GfxPen& pen, GfxPointF from, GfxPointF to);
    void DrawRect(const GfxPen& pen, const GfxRectF& rect);
    void DrawEllipse(const GfxPen& pen, const GfxRectF& bounds);
    void DrawArc(const GfxPen& pen, const ArcShape& arc);
    void DrawPie(const GfxPen& pen, const ArcShape& arc);
    void DrawBezier(const GfxPen& pen, const BezierShape& curve);
    // Thin lines: round joins, and a width in target pixels.
    void DrawPathOutline(GfxColor color, float width, const GfxPath& path);
    void DrawEllipseSolid(GfxColor color, float width, const GfxRectF& bounds);
    void DrawArcSolid(GfxColor color, float width, const ArcShape& arc);
    void DrawPieSolid(GfxColor color, float width, const ArcShape& arc);

    // Render2DImages.cpp
    void DrawImageRect(const GfxBitmap& bitmap, const GfxRectF& destination);
    void DrawImageAtRect(const GfxBitmap& bitmap, GfxPointF position, const GfxRectF& source);
    void DrawImageRectRect(const GfxBitmap& bitmap, const GfxRectF& destination, const GfxRectF& source);

private:
    using BaseRenderer = agg::renderer_base<TargetFormat>;

    bool HasClip() const;
    // Whether user coordinates are target pixels and nothing is clipped away.
    bool IsDirect() const { return !HasClip() && m_world.is_identity(); }
    GfxRect TargetRect() const { return {0, 0, int(m_rows.width()), int(m_rows.height())}; }

    Rasterizer& StartRasterizer();
    void Rasterize(const GfxPath& path);
    void DrawThinLines(GfxColor color, double width, agg::path_storage& lines);

    // Render2DPaint.cpp. These paint what the rasterizer holds.
    void PaintBrush(const GfxBrush& brush);
    void PaintSolid(GfxColor color);
    void PaintLinearGradient(const GradientPaint& gradient);
    void PaintTexture(GfxWrapMode wrapMode, const agg::trans_affine& toUser, SourceRows rows);
    template <class Generator>
    void PaintSpans(Generator& generator);
    template <class WrapX, class WrapY, class Interpolator>
    void PaintTiles(SourceFormat& source, Interpolator& interpolator);

    Pixels32Ptr m_ownPixels;
    uint8_t* m_pixels = nullptr;
    TargetRows m_rows;
    TargetFormat m_format{m_rows};
    BaseRenderer m_base{m_format};

    agg::trans_affine m_world;
    GfxRectF m_clipRect;   // in user units, as it was given
    agg::rect_d m_clipBox; // in pixels, never beyond the target
    std::optional<Rasterizer> m_rasterizer;
    agg::scanline32_u8 m_scanline;
};
