#pragma once

#include "graphics/image/RasterImage.h"

// Reads colour-mapped, grey and true-colour TGA, plain or run-length coded. 32-bit files keep their alpha.
class CRasterImageTga final : public CRasterImage {
public:
    CRasterImageTga() : CRasterImage(ImageFormat::Tga) {}

    bool Decode(CImageStream& stream) override;
};
