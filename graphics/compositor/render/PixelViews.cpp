#include "graphics/compositor/render/PixelViews.h"

#include "common/foundation/PixelBlocks.h"

#include <algorithm>

GfxPixelView GetPart(const GfxPixelView& view, const CRect& area) {
    const CRect part = area.Intersected({0, 0, view.width, view.height});
    char* first = static_cast<char*>(view.pixels) + ptrdiff_t{part.top} * view.stride + ptrdiff_t{part.left} * 4;
    return {first, part.Width(), part.Height(), view.stride};
}

CRect CopyRect32(const GfxPixelView& destination, CPoint location, const uint32_t* source, CSize size, int pitch) {
    const CRect written = CRect::FromSize(location, size).Intersected({0, 0, destination.width, destination.height});
    const GfxPixelView part = GetPart(destination, written);
    if (part.width == 0 || part.height == 0)
        return {};
    const uint32_t* first = source + ptrdiff_t{std::max(-location.y, 0)} * pitch + std::max(-location.x, 0);
    BlitRect(part.pixels, part.stride, first, ptrdiff_t{pitch} * 4, ptrdiff_t{part.width} * 4, part.height);
    return written;
}

CRect CopyRect32(const GfxPixelView& destination, CPoint location, const GfxPixels& source) {
    return CopyRect32(destination, location, source.data.data(), {source.width, source.height}, source.width);
}

void CWrittenParts::Add(const CRect& part) {
    if (!part.IsEmpty())
        m_parts.push_back(part);
}

// The view is cut into bands of rows at every part's top and bottom, so that in each band every part either covers
// all of its rows or none; there the spans between the parts are filled.
void CWrittenParts::FillTheRest(const GfxPixelView& view, uint32_t value) {
    const CRect whole{0, 0, view.width, view.height};
    const auto fill = [&](const CRect& area) {
        const GfxPixelView part = GetPart(view, area);
        if (part.width > 0 && part.height > 0)
            FillRect32(static_cast<uint32_t*>(part.pixels), part.stride / 4, value, part.width, part.height);
    };
    m_edges.assign({0, view.height});
    for (const CRect& part : m_parts) {
        const CRect inside = part.Intersected(whole);
        if (!inside.IsEmpty())
            m_edges.insert(m_edges.end(), {inside.top, inside.bottom});
    }
    std::ranges::sort(m_edges);
    const auto [last, end] = std::ranges::unique(m_edges);
    m_edges.erase(last, end);
    for (size_t band = 0; band + 1 < m_edges.size(); ++band) {
        const int top = m_edges[band];
        const int bottom = m_edges[band + 1];
        m_spans.clear();
        for (const CRect& part : m_parts) {
            const CRect inside = part.Intersected(whole);
            if (!inside.IsEmpty() && inside.top <= top && inside.bottom >= bottom)
                m_spans.emplace_back(inside.left, inside.right);
        }
        std::ranges::sort(m_spans);
        int left = 0;
        for (const auto& [from, to] : m_spans) {
            fill({left, top, from, bottom});
            left = std::max(left, to);
        }
        fill({left, top, view.width, bottom});
    }
}
