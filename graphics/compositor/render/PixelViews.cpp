#include "graphics/compositor/render/PixelViews.h"

#include "common/foundation/PixelBlocks.h"

GfxPixelView GetPart(const GfxPixelView& view, const CRect& area) {
    const CRect part = area.Intersected({0, 0, view.width, view.height});
    char* first = static_cast<char*>(view.pixels) + ptrdiff_t{part.top} * view.stride + ptrdiff_t{part.left} * 4;
    return {first, part.Width(), part.Height(), view.stride};
}

void CopyRect32(const GfxPixelView& destination, CPoint location, const uint32_t* source, CSize size, int pitch) {
    const GfxPixelView part = GetPart(destination, CRect::FromSize(location, size));
    if (part.width == 0)
        return;
    const uint32_t* first = source + ptrdiff_t{std::max(-location.y, 0)} * pitch + std::max(-location.x, 0);
    BlitRect(part.pixels, part.stride, first, ptrdiff_t{pitch} * 4, ptrdiff_t{part.width} * 4, part.height);
}

void CopyRect32(const GfxPixelView& destination, CPoint location, const GfxPixels& source) {
    CopyRect32(destination, location, source.data.data(), {source.width, source.height}, source.width);
}
