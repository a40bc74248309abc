#pragma once

#include "graphics/objects/KxaFile.h"

#include <memory>

// One frame of an animation, premultiplied: the pixels of its own rectangle, and a colour for each side around it.
class CGRFXPicture {
public:
    CGRFXPicture(KxaPicture frame, CSize canvas);

    int64_t GetByteSize() const { return static_cast<int64_t>(m_frame.pixels.size()) * 4; }
    // Writes the canvas with its top-left corner at the location, as far as it falls inside the destination. Returns
    // where in the destination the picture's own pixels went, which may reach beyond the canvas where they do.
    CRect BlitRect(const GfxPixelView& destination, CPoint location) const;
    void Blit(const GfxPixelView& destination) const { BlitRect(destination, {}); }

private:
    KxaPicture m_frame;
    CSize m_canvas;
};

// A decoded animation. It runs at 25 frames a second whatever the video standard.
struct CGRFXPictureList {
    static constexpr int kFrameMs = 40;

    CSize canvas;
    std::vector<CGRFXPicture> pictures;

    int GetCount() const { return static_cast<int>(pictures.size()); }
    int64_t GetByteSize() const;
};

using PictureListPtr = std::shared_ptr<const CGRFXPictureList>;
