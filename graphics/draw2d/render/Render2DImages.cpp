#include "graphics/draw2d/render/Render2D.h"

namespace {

// What of the rectangle lies inside the bitmap; without a positive width or height when nothing does.
GfxRect PartInside(const GfxBitmap& bitmap, const GfxRect& rect) {
    const int left = std::max(rect.x, 0);
    const int top = std::max(rect.y, 0);
    return {left, top, std::min(rect.x + rect.width, bitmap.width) - left,
            std::min(rect.y + rect.height, bitmap.height) - top};
}

bool IsWholePixelShift(const agg::trans_affine& transform) {
    return transform.is_equal(agg::trans_affine_translation(Truncated(transform.tx), Truncated(transform.ty)));
}

} // namespace

void CRender2D::DrawImageRect(const GfxBitmap& bitmap, const GfxRectF& destination) {
    DrawImageRectRect(bitmap, destination, ToFloat({0, 0, bitmap.width, bitmap.height}));
}

void CRender2D::DrawImageAtRect(const GfxBitmap& bitmap, GfxPointF position, const GfxRectF& source) {
    DrawImageRectRect(bitmap, {position.x, position.y, std::trunc(source.width), std::trunc(source.height)}, source);
}

void CRender2D::DrawImageRectRect(const GfxBitmap& bitmap, const GfxRectF& destination, const GfxRectF& source) {
    const GfxRect wanted = Truncated(source);
    const GfxRect part = PartInside(bitmap, wanted);
    if (!bitmap.pixels || part.width <= 0 || part.height <= 0)
        return;

    const double scaleX = double{destination.width} / wanted.width;
    const double scaleY = double{destination.height} / wanted.height;
    const agg::trans_affine toUser(scaleX, 0, 0, scaleY, destination.x + (part.x - wanted.x) * scaleX,
                                   destination.y + (part.y - wanted.y) * scaleY);
    SourceRows rows = RowsOf(bitmap, part);

    // Frames of animations and clips are mostly drawn at their own size, where filtering changes nothing.
    if (const agg::trans_affine toTarget = toUser * m_world; !HasClip() && IsWholePixelShift(toTarget)) {
        m_base.blend_from(SourceFormat(rows), nullptr, Truncated(toTarget.tx), Truncated(toTarget.ty));
        return;
    }

    const GfxPath frame = ShapePath(AppendRectangle, ToFloat({0, 0, part.width, part.height}));
    Rasterize({Transformed(frame.storage, toUser)});
    PaintTexture(GfxWrapMode::Once, toUser, rows);
}
