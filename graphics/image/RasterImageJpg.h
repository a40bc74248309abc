#pragma once

#include "graphics/image/RasterImage.h"

// Reads JPEG as 8-bit grey or true colour. A file that ends early succeeds, with the missing rows filled in.
class CRasterImageJpg final : public CRasterImage {
public:
    CRasterImageJpg() : CRasterImage(ImageFormat::Jpeg) {}

    bool Decode(CImageStream& stream) override;
};
