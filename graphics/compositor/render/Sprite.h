#pragma once

#include "graphics/compositor/render/AreaSet.h"
#include "graphics/compositor/render/Matrix.h"
#include "graphics/objects/GfxGeometry.h"
#include "platform/gpu/GpuTexture.h"

#include <optional>

// The part of a texture that lies on a quad, in fractions of its size. Beyond 0 and 1 it is transparent.
struct VD3D_Quad {
    float left = 0;
    float top = 0;
    float right = 1;
    float bottom = 1;

    bool operator==(const VD3D_Quad&) const = default;
};

// Where a flat quad puts its texels, in pixels of the target, whose centres lie at whole coordinates, and texels,
// whose centres lie at halves: the texel coordinates at pixel x, y are offsetX + scaleX * x and offsetY + y.
struct TexelPlacement {
    double offsetX = 0;
    double scaleX = 1;
    double offsetY = 0;
    // The quad's edges, in pixels.
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// One textured quad of a frame. Items only describe what they show, so that the engine can tell what has changed since
// the last frame: equal sprites draw equal pixels.
struct Sprite {
    // Premultiplied. A still whose item holds it in memory alone, while the card is closed, has none: it then has its
    // pixels and their size.
    GpuTexturePtr texture;
    CSize size;
    uint64_t version = 0;
    // Of the pixels in memory, where its item has them: it stays when their texture is made. Not compared.
    uint64_t pixelsVersion = 0;
    // The texture's texels in memory, where its item has them. Not compared: the version stands for them.
    std::shared_ptr<const GfxPixels> pixels;
    CAreaSet ink;         // the texels that are not transparent
    bool isVideo = false; // is smoothed when it is shown much smaller than it is

    VD3D_Quad window;
    GfxCrop crop; // cut from the texture's edges, without moving what is left
    // From the square -1 to 1 into clip space, where y points up.
    GpuMatrix world = IdentityMatrix();
    float opacity = 1;

    // In texels: the texture's, else `size`.
    CSize GetTextureSize() const { return texture ? texture->GetSize() : size; }
    // The pixels that it can change on a target of that size, in whole pairs.
    CAreaSet GetCoverage(CSize target) const;
    // Pixels that its quad surely covers, so that drawing it sets each of them, transparent or not. Empty for a
    // quad that is turned.
    CRect GetInterior(CSize target) const;
    // Texels for each pixel of the target, along the axis that has more.
    double GetShrinkage(CSize target) const;
    // Each texel's centre lies on the centre of a pixel of the target, one texel to a pixel, and the quad shows no
    // more than the texture: nearest sampling then gives what filtering would, for less.
    bool LandsOnPixels(CSize target) const;
    // Empty unless the quad is flat, shows no more than the texture, one texel row to a pixel row, and is neither
    // mirrored nor scaled across by more than `mostScale` of a texel to a pixel.
    std::optional<TexelPlacement> PlaceTexels(CSize target, double mostScale) const;
    bool operator==(const Sprite& other) const;

private:
    // Neither turned nor seen in perspective.
    bool IsFlat() const;
};
