#pragma once

#include "graphics/compositor/render/GRFXCard.h"
#include "graphics/compositor/render/Sprite.h"

// A plane item's picture: premultiplied pixels in memory, and on the card once it is open. While the card is closed
// the pixels alone are held, which the processor draws from; the texture is made when the card is open, at the next
// SetPixels or MakeTexture, or at Describe. For one thread at a time.
class VD3D_Texture {
public:
    explicit VD3D_Texture(GRFXCardPtr card) : m_card(std::move(card)) {}

    // Uploads what has changed; pixels of another size get a new texture. When the card cannot hold that, the operator
    // is told and nothing is shown. Returns the pixels that are no longer needed, the earlier ones or these when they
    // are the same, for an item that draws every frame to draw the next into.
    GfxPixels SetPixels(GfxPixels pixels);
    // Makes the texture of the pixels held, where the card is open and there is none yet. For the worker that opened
    // the card for the item, so that the thread that composes does not upload it.
    void MakeTexture();
    // Gives the picture away, leaving none.
    VD3D_Texture Take() { return std::exchange(*this, VD3D_Texture(m_card)); }

    // Makes the sprite show the picture; false when there is none. Where the card has opened since the pixels were
    // set, the texture is made first.
    bool Describe(Sprite& sprite);
    // The pixels that are not transparent, counted; 0 before there are pixels.
    int64_t CountInkPixels() const;

private:
    bool Create(CSize size);
    // The area of the pixels, in slices, so that a frame that is being composed meanwhile never waits long for the
    // card.
    void Upload(const CRect& area);

    GRFXCardPtr m_card;
    GpuTexturePtr m_texture;
    // Shared with the sprites of the field being drawn, which let go of them once it is drawn.
    std::shared_ptr<GfxPixels> m_pixels;
    CAreaSet m_ink;
    bool m_refused = false; // by the card, for pixels of this size
    // Of the pixels held, while there is no texture.
    uint64_t m_version = 0;
};
