#include "graphics/draw2d/render/Render2D.h"

#include "graphics/draw2d/GfxDevice.h"

#include <limits>

bool CRender2D::Attach(int width, int height, int stride, void* pixels) {
    if (Pixels32Bytes(width, height) == 0)
        return false;
    const int packed = width * kGfxBytesPerPixel;
    if (stride == 0 || !pixels)
        stride = stride > 0 ? packed : -packed;
    if (stride > -packed && stride < packed)
        return false;

    m_ownPixels.reset(pixels ? nullptr : AllocatePixels32(width, height));
    m_pixels = static_cast<uint8_t*>(pixels ? pixels : m_ownPixels.get());
    if (!m_pixels)
        return false;

    m_rows.attach(m_pixels, width, height, stride);
    m_base.reset_clipping(true);
    SetClipRect({});
    return true;
}

void CRender2D::CopyToDevice(IGfxDevice& device, GfxPoint position) const {
    const GfxRect target = TargetRect();
    device.PutPixels(position, {.width = target.width,
                                .height = target.height,
                                .stride = m_rows.stride(),
                                .pixels = m_pixels,
                                .callerOwned = true});
}

void CRender2D::TranslateTransform(float dx, float dy, GfxMatrixOrder order) {
    m_world = Combined(m_world, agg::trans_affine_translation(dx, dy), order);
}

void CRender2D::ScaleTransform(float sx, float sy, GfxMatrixOrder order) {
    m_world = Combined(m_world, agg::trans_affine_scaling(sx, sy), order);
}

void CRender2D::RotateTransform(float degrees, GfxMatrixOrder order) {
    m_world = Combined(m_world, agg::trans_affine_rotation(agg::deg2rad(degrees)), order);
}

bool CRender2D::HasClip() const {
    constexpr float kEpsilon = std::numeric_limits<float>::epsilon();
    return m_clipRect.width > kEpsilon && m_clipRect.height > kEpsilon;
}

// Without a clip the rasterizer is still clipped to the target, which keeps huge shapes cheap.
void CRender2D::SetClipRect(const GfxRectF& rect) {
    m_clipRect = rect;
    const double width = m_rows.width();
    const double height = m_rows.height();
    m_clipBox = {0, 0, width, height};
    if (HasClip()) {
        const auto corner = [&](double x, double y) {
            LimitedTransform{m_world}.transform(&x, &y);
            return agg::point_d(std::clamp(x, 0.0, width), std::clamp(y, 0.0, height));
        };
        const agg::point_d first = corner(rect.x, rect.y);
        const agg::point_d second = corner(double{rect.x} + rect.width, double{rect.y} + rect.height);
        m_clipBox = {first.x, first.y, second.x, second.y};
        m_clipBox.normalize();
    }
}

// A new one for every shape: once a shape has used up its cells, AGG's rasterizer stays blank, even after a reset.
Rasterizer& CRender2D::StartRasterizer() {
    m_rasterizer.emplace().clip_box(m_clipBox.x1, m_clipBox.y1, m_clipBox.x2, m_clipBox.y2);
    return *m_rasterizer;
}

void CRender2D::Clear(GfxColor color) {
    if (HasClip())
        FillRectSolid(color, TargetRect());
    else
        m_base.clear(ToRgba(color));
}
