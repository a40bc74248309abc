#pragma once

#include "graphics/image/RasterImage.h"

// Reads BMP: plain, run-length and bit-field data, with or without the file header. A file that ends early succeeds
// with the rest black, and 32-bit pixels lose their fourth byte.
class CRasterImageBmp final : public CRasterImage {
public:
    CRasterImageBmp() : CRasterImage(ImageFormat::Bmp) {}

    bool Decode(CImageStream& stream) override;
};
