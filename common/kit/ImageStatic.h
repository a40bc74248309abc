#pragma once

#include "platform/window/Static.h"

// A static that shows a picture file or a block of pixels, reduced to fit. A failure keeps the picture it has.
class CImageStatic : public CStatic {
public:
    bool LoadFile(const QString& path);
    // Rows of 24 or 32 bits a pixel.
    bool SetPixels(std::span<const uint8_t> pixels, int width, int height, int bitsPerPixel, int bytesPerLine,
                   bool bottomUp);

private:
    bool Take(const CBitmap& picture);
};

// A picture file in any format that the suite reads; null when it cannot be read.
CBitmap LoadBitmapFile(const QString& path);
