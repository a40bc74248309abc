#pragma once

#include "graphics/compositor/render/Sprite.h"

// A plane item's picture: premultiplied pixels, on the card and in memory. For one thread at a time.
class VD3D_Texture {
public:
    explicit VD3D_Texture(GpuDevicePtr device) : m_device(std::move(device)) {}

    // Uploads what has changed; pixels of another size get a new texture. When the card cannot hold that, the operator
    // is told and nothing is shown. Returns the pixels that are no longer needed, the earlier ones or these when they
    // are the same, for an item that draws every frame to draw the next into.
    GfxPixels SetPixels(GfxPixels pixels);
    // Gives the picture away, leaving none.
    VD3D_Texture Take() { return std::exchange(*this, VD3D_Texture(m_device)); }

    // Makes the sprite show the picture; false when there is none.
    bool Describe(Sprite& sprite) const;

private:
    bool Create(CSize size);

    GpuDevicePtr m_device;
    GpuTexturePtr m_texture;
    // Shared with the sprites of the field being drawn, which let go of them once it is drawn.
    std::shared_ptr<GfxPixels> m_pixels;
    CAreaSet m_ink;
};
