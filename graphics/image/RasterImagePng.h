#pragma once

#include "graphics/image/RasterImage.h"

// Reads and writes PNG. RGBA of 8 bits and grey with alpha of 16 keep their alpha; any other transparency outside a
// palette is composited onto the file's background.
class CRasterImagePng final : public CRasterImage {
public:
    // The codec option: set by Decode, obeyed by Encode.
    static constexpr uint32_t kInterlaced = 1;

    CRasterImagePng() : CRasterImage(ImageFormat::Png) {}

    bool Decode(CImageStream& stream) override;
    // Moves a palette image's transparent entry to index 0, in the image itself.
    bool Encode(CImageStream& stream) override;
};
