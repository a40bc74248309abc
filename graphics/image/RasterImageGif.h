#pragma once

#include "graphics/image/RasterImage.h"

// Reads the first picture of a GIF onto a canvas of the file's screen size. A file whose pictures are the tiles of a
// true-colour mosaic gives them all, in 24 bits. A file that ends early succeeds with the rows it has.
class CRasterImageGif final : public CRasterImage {
public:
    CRasterImageGif() : CRasterImage(ImageFormat::Gif) {}

    bool Decode(CImageStream& stream) override;
};
