#include "common/foundation/PixelBlocks.h"

#include <algorithm>
#include <cstring>

void BlitRect(void* destination, ptrdiff_t destinationPitch, const void* source, ptrdiff_t sourcePitch,
              ptrdiff_t rowBytes, int rows) {
    if (rowBytes <= 0)
        return;
    for (int y = 0; y < rows; ++y) {
        std::memcpy(static_cast<uint8_t*>(destination) + y * destinationPitch,
                    static_cast<const uint8_t*>(source) + y * sourcePitch, static_cast<size_t>(rowBytes));
    }
}

void Blit32Double(void* destination, ptrdiff_t destinationPitch, const void* source, ptrdiff_t sourcePitch,
                  ptrdiff_t sourceRowBytes, int rows) {
    constexpr ptrdiff_t kPixelBytes = 4;
    const ptrdiff_t width = sourceRowBytes / kPixelBytes;
    if (width <= 0)
        return;
    for (int y = 0; y < rows; ++y) {
        const uint8_t* from = static_cast<const uint8_t*>(source) + y * sourcePitch;
        uint8_t* to = static_cast<uint8_t*>(destination) + 2 * y * destinationPitch;
        for (ptrdiff_t x = 0; x < width; ++x) {
            std::memcpy(to + 2 * x * kPixelBytes, from + x * kPixelBytes, kPixelBytes);
            std::memcpy(to + (2 * x + 1) * kPixelBytes, from + x * kPixelBytes, kPixelBytes);
        }
        std::memcpy(to + destinationPitch, to, static_cast<size_t>(2 * width * kPixelBytes));
    }
}

void FillRect32(uint32_t* destination, ptrdiff_t pitch, uint32_t value, int width, int rows) {
    for (int y = 0; y < rows && width > 0; ++y)
        std::fill_n(destination + y * pitch, width, value);
}
