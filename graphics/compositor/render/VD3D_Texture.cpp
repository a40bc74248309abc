#include "graphics/compositor/render/VD3D_Texture.h"

namespace {

// The versions of pixels held without a texture, unique in the process, since no texture tells their sprites apart.
std::atomic<uint64_t> g_lastVersion = 0;

} // namespace

GfxPixels VD3D_Texture::SetPixels(GfxPixels pixels) {
    if (m_pixels ? pixels == *m_pixels : pixels.IsEmpty())
        return pixels;
    const CSize size{pixels.width, pixels.height};
    const std::shared_ptr<GfxPixels> replaced = std::exchange(m_pixels, std::make_shared<GfxPixels>(std::move(pixels)));
    if (m_upload)
        m_upload->Replace(m_pixels);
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
    if (m_texture || m_refused || !m_pixels || m_pixels->IsEmpty())
        return;
    if (!m_card->IsReady()) {
        AwaitCard();
        return;
    }
    if (TakeUpload())
        return;
    m_texture = CreatePlaneTexture(m_card->GetDevice(), {m_pixels->width, m_pixels->height});
    if (m_texture)
        Upload(m_texture->GetRect());
    else
        m_refused = true;
}

void VD3D_Texture::AwaitCard() {
    if (m_upload || m_card->HasFailed())
        return;
    m_upload = std::make_shared<CCardUpload>(m_pixels);
    // The card became ready or failed meanwhile.
    if (!m_card->UploadWhenOpen(m_upload)) {
        m_upload.reset();
        MakeTexture();
    }
}

bool VD3D_Texture::TakeUpload() {
    if (!m_upload)
        return false;
    std::optional<CCardUpload::Made> made = m_upload->Take();
    m_upload.reset();
    if (!made || CSize{made->pixels->width, made->pixels->height} != CSize{m_pixels->width, m_pixels->height})
        return false;
    m_refused = made->texture == nullptr;
    m_texture = std::move(made->texture);
    // Where the pixels changed after the opener took them, the texture needs what either of the two shows.
    if (m_texture && made->pixels != m_pixels) {
        CAreaSet stale = std::move(made->ink);
        stale.Add(m_ink);
        for (const CRect& area : stale)
            Upload(area);
    }
    return true;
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
    sprite.pixelsVersion = m_version;
    sprite.ink = m_ink;
    sprite.pixels = m_pixels;
    return true;
}
