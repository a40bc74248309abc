#pragma once

#include "graphics/compositor/render/CardUpload.h"
#include "graphics/compositor/render/GRFXCard.h"
#include "graphics/compositor/render/Sprite.h"

// A plane item's picture: premultiplied pixels in memory, and on the card once it is open. While the card is closed
// the pixels alone are held, which the processor draws from, and wait for the card: the thread that opens it makes
// their texture before the card is ready, and the next SetPixels, MakeTexture or Describe takes it, uploading only
// what has changed since. Pixels set once the card is open are uploaded there and then. For one thread at a time.
class VD3D_Texture {
public:
    explicit VD3D_Texture(GRFXCardPtr card) : m_card(std::move(card)) {}

    // Uploads what has changed; pixels of another size get a new texture. When the card cannot hold that, the operator
    // is told and nothing is shown. Returns the pixels that are no longer needed, the earlier ones or these when they
    // are the same, for an item that draws every frame to draw the next into.
    GfxPixels SetPixels(GfxPixels pixels);
    // Makes the texture of the pixels held, or takes the one that the card's opener made, where the card is open and
    // there is none yet; while it is not, has the pixels wait for it.
    void MakeTexture();
    // Gives the picture away, leaving none.
    VD3D_Texture Take() { return std::exchange(*this, VD3D_Texture(m_card)); }

    // Makes the sprite show the picture; false when there is none. Where the card has opened since the pixels were
    // set, the texture is taken first.
    bool Describe(Sprite& sprite);
    // The pixels that are not transparent, counted; 0 before there are pixels.
    int64_t CountInkPixels() const;

private:
    void Upload(const CRect& area) { UploadPlaneArea(*m_texture, *m_pixels, area); }
    // While the card is not open.
    void AwaitCard();
    // Takes what the card's opener made, brought up to the pixels held. False where it made nothing of their size.
    bool TakeUpload();

    GRFXCardPtr m_card;
    GpuTexturePtr m_texture;
    // Shared with the sprites of the field being drawn, which let go of them once it is drawn.
    std::shared_ptr<GfxPixels> m_pixels;
    CAreaSet m_ink;
    bool m_refused = false; // by the card, for pixels of this size
    // While the pixels wait for the card, until the texture made of them is taken.
    std::shared_ptr<CCardUpload> m_upload;
    // Of the pixels held: the sprites' version while there is no texture, and their pixels' version always.
    uint64_t m_version = 0;
};
