#include "graphics/compositor/scroll/GRFXSurface.h"

#include "common/foundation/PixelBlocks.h"
#include "graphics/compositor/render/PixelViews.h"

CGRFXMemSurface::CGRFXMemSurface(CPoint position, GfxPixels pixels)
    : CGRFXSurface(CRect::FromSize(position, {pixels.width, pixels.height})), m_pixels(std::move(pixels)) {}

void CGRFXMemSurface::DrawPlaced(const GfxPixelView& destination, CPoint offset, int64_t,
                                 CWrittenParts& written) const {
    written.Add(CopyRect32(destination, m_rect.TopLeft() + offset, m_pixels));
}

CGRFXAnimSurface::CGRFXAnimSurface(CPoint position, PictureListPtr animation)
    : CGRFXSurface(CRect::FromSize(position, animation->canvas)), m_animation(std::move(animation)) {}

void CGRFXAnimSurface::DrawPlaced(const GfxPixelView& destination, CPoint offset, int64_t time,
                                  CWrittenParts& written) const {
    const int64_t frame = std::max<int64_t>(time, 0) / CGRFXPictureList::kFrameMs % m_animation->GetCount();
    // The picture writes its canvas in bands around its own pixels; cleared first, the whole of it counts as written.
    const CRect canvas = m_rect.Translated(offset).Intersected({0, 0, destination.width, destination.height});
    const GfxPixelView part = GetPart(destination, canvas);
    if (part.width > 0 && part.height > 0)
        FillRect32(static_cast<uint32_t*>(part.pixels), part.stride / 4, 0, part.width, part.height);
    written.Add(canvas);
    written.Add(m_animation->pictures[frame].BlitRect(destination, m_rect.TopLeft() + offset));
}

CRect GetBox(const Surfaces& surfaces) {
    CRect box = surfaces.empty() ? CRect{} : surfaces.front()->GetRect();
    for (const auto& surface : surfaces) {
        const CRect& rect = surface->GetRect();
        box = {std::min(box.left, rect.left), std::min(box.top, rect.top), std::max(box.right, rect.right),
               std::max(box.bottom, rect.bottom)};
    }
    return box;
}
