#include "graphics/compositor/render/VD3D_Texture.h"

#include "graphics/compositor/CompositorErrors.h"

bool VD3D_Texture::Create(CSize size) {
    GpuResult result = kGpuOk;
    m_texture = CGpuTexture::Create(m_device, size, GpuFormat::Bgra, &result);
    if (!m_texture) {
        D3DErrorReport(result, "CGRFXPlane::AllocateSurfaces->CreateTexture");
        ReportCompositorError("Failed to allocate temporary surfaces. Probably out of memory, restart application.");
    }
    return m_texture != nullptr;
}

GfxPixels VD3D_Texture::SetPixels(GfxPixels pixels) {
    if (m_pixels ? pixels == *m_pixels : pixels.IsEmpty())
        return pixels;
    const CSize size{pixels.width, pixels.height};
    const std::shared_ptr<GfxPixels> replaced = std::exchange(m_pixels, std::make_shared<GfxPixels>(std::move(pixels)));
    // Pixels that a sprite still holds are not handed out to be drawn over.
    GfxPixels earlier = replaced && replaced.use_count() == 1 ? std::move(*replaced) : GfxPixels();
    CAreaSet changed = std::exchange(m_ink, CAreaSet::OfInk(*m_pixels));
    changed.Add(m_ink);
    if (!m_texture || m_texture->GetSize() != size) {
        m_texture.reset();
        if (size.IsEmpty() || !Create(size))
            return earlier;
        changed.Add(m_texture->GetRect());
    }
    // In slices, so that a frame that is being composed meanwhile never waits long for the card.
    constexpr int kSliceRows = 256;
    for (const CRect& area : changed) {
        for (int top = area.top; top < area.bottom; top += kSliceRows) {
            const CRect slice{area.left, top, area.right, std::min(top + kSliceRows, area.bottom)};
            m_texture->Write(slice, m_pixels->data.data(), ptrdiff_t{size.cx} * 4);
        }
    }
    return earlier;
}

bool VD3D_Texture::Describe(Sprite& sprite) const {
    if (!m_texture || m_ink.IsEmpty())
        return false;
    sprite.texture = m_texture;
    sprite.version = m_texture->GetVersion();
    sprite.ink = m_ink;
    sprite.pixels = m_pixels;
    return true;
}
