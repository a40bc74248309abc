#include "graphics/compositor/render/Blending.h"

#include <algorithm>

// The loops are written for the compiler to vectorise: without branches, in the narrowest types that hold them.

void Premultiply32(std::span<uint32_t> pixels) {
    for (uint32_t& pixel : pixels) {
        const uint32_t alpha = pixel >> 24;
        const uint32_t redAndBlue = ((pixel & 0x00FF00FF) * alpha >> 8) & 0x00FF00FF;
        const uint32_t green = ((pixel & 0x0000FF00) * alpha >> 8) & 0x0000FF00;
        pixel = alpha << 24 | redAndBlue | green;
    }
}

namespace {

uint8_t AddSaturating(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>(a + std::min(b, static_cast<uint8_t>(255 - a)));
}

void BlendRow(uint8_t* __restrict destination, const uint8_t* __restrict source, int width) {
    for (ptrdiff_t pixel = 0; pixel < ptrdiff_t{width} * 4; pixel += 4) {
        const auto rest = static_cast<uint8_t>(255 - source[pixel + 3]);
        for (int channel = 0; channel < 4; ++channel) {
            const auto below = static_cast<uint8_t>(destination[pixel + channel] * rest >> 8);
            destination[pixel + channel] = AddSaturating(source[pixel + channel], below);
        }
    }
}

} // namespace

void BlendPremultiplied32(uint8_t* destination, ptrdiff_t destinationPitch, const uint8_t* source,
                          ptrdiff_t sourcePitch, int width, int rows) {
    for (int row = 0; row < rows; ++row)
        BlendRow(destination + row * destinationPitch, source + row * sourcePitch, width);
}

void KeyOverVideo(uint8_t* __restrict video, const uint8_t* __restrict fill, const uint8_t* __restrict key,
                  int samples) {
    for (int index = 0; index < samples; ++index) {
        const auto scaled = static_cast<uint16_t>(video[index] * static_cast<uint8_t>(255 - key[index]) + 128);
        const auto rounded = static_cast<uint8_t>(static_cast<uint16_t>(scaled + (scaled >> 8)) >> 8);
        video[index] = AddSaturating(fill[index], rounded);
    }
}
