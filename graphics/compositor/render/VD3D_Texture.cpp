#include "graphics/compositor/render/VD3D_Texture.h"

#include "graphics/compositor/CompositorErrors.h"

namespace {

// The versions of pixels held without a texture, unique in the process, since no texture tells their sprites apart.
std::atomic<uint64_t> g_lastVersion = 0;

} // namespace

bool VD3D_Texture::Create(CSize size) {
    GpuResult result = kGpuOk;
    m_texture = CGpuTexture::Create(m_card->GetDevice(), size, GpuFormat::Bgra, &result);
    if (!m_texture) {
        D3DErrorReport(result, "CGRFXPlane::AllocateSurfaces->CreateTexture");
        ReportCompositorError("Failed to allocate temporary surfaces. Probably out of memory, restart application.");
    }
    return m_texture != nullptr;
}

void VD3D_Texture::Upload(const CRect& area) {
    constexpr int kSliceRows = 256;
    for (int top = area.top; top < area.bottom; top += kSliceRows) {
        const CRect slice{area.left, top, area.right, std::min(top + kSliceRows, area.bottom)};
        m_texture->Write(slice, m_pixels->data.data(), ptrdiff_t{m_pixels->width} * 4);
    }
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
    m_version = ++g_lastVersion;
    if (m_texture ? m_texture->GetSize() != size : m_refused) {
        m_texture.reset();
        m_refused = false;
    }
    if (!m_texture) {
        MakeTexture();
        return earlier;
    }
    for (const CRect& area : changed)
        Upload(area);
    return earlier;
}

void VD3D_Texture::MakeTexture() {
    if (m_texture || m_refused || !m_pixels || m_pixels->IsEmpty() || !m_card->IsReady())
        return;
    if (Create({m_pixels->width, m_pixels->height}))
        Upload(m_texture->GetRect());
    else
        m_refused = true;
}

int64_t VD3D_Texture::CountInkPixels() const {
    int64_t count = 0;
    for (const CRect& area : m_ink)
        count += int64_t{area.Width()} * area.Height();
    return count;
}

bool VD3D_Texture::Describe(Sprite& sprite) {
    if (!m_pixels || m_ink.IsEmpty())
        return false;
    MakeTexture();
    // Pixels that the open card refused are not shown, drawn on the processor or not.
    if (!m_texture && m_card->IsReady())
        return false;
    sprite.texture = m_texture;
    sprite.size = {m_pixels->width, m_pixels->height};
    sprite.version = m_texture ? m_texture->GetVersion() : m_version;
    sprite.ink = m_ink;
    sprite.pixels = m_pixels;
    return true;
}
