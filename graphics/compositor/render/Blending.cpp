#include "graphics/compositor/render/Blending.h"

#include <algorithm>

// The loops are written for the compiler to vectorise: without branches, in the narrowest types that hold them. Those
// over the graphics' every pixel are built twice, for the baseline set and for AVX2, which is chosen where the
// processor has it.
// Every product of two levels is divided by 255 and rounded, so that a factor of 0 gives 0 and one of 255 gives the
// level itself: video under transparent graphics and opaque graphics both come out exactly as they were.

namespace {

// value x factor / 255, rounded; both from 0 to 255.
uint8_t Scaled(uint8_t value, uint8_t factor) {
    const auto product = static_cast<uint16_t>(value * factor + 128);
    return static_cast<uint8_t>(static_cast<uint16_t>(product + (product >> 8)) >> 8);
}

// The same for the two levels of each half of a word, that is 0x00XX00XX.
uint32_t ScaledPair(uint32_t pair, uint32_t factor) {
    const uint32_t product = pair * factor + 0x00800080;
    return (product + (product >> 8 & 0x00FF00FF)) >> 8 & 0x00FF00FF;
}

uint8_t AddSaturating(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>(a + std::min(b, static_cast<uint8_t>(255 - a)));
}

[[gnu::always_inline]] inline void BlendRow(uint8_t* __restrict destination, const uint8_t* __restrict source,
                                            int width) {
    for (ptrdiff_t pixel = 0; pixel < ptrdiff_t{width} * 4; pixel += 4) {
        const auto rest = static_cast<uint8_t>(255 - source[pixel + 3]);
        for (int channel = 0; channel < 4; ++channel) {
            const uint8_t below = Scaled(destination[pixel + channel], rest);
            destination[pixel + channel] = AddSaturating(source[pixel + channel], below);
        }
    }
}

[[gnu::always_inline]] inline void KeyRow(uint8_t* __restrict video, const uint8_t* __restrict fill,
                                          const uint8_t* __restrict key, int samples) {
    for (int index = 0; index < samples; ++index)
        video[index] = AddSaturating(fill[index], Scaled(video[index], static_cast<uint8_t>(255 - key[index])));
}

#if CASTORA_X86_VECTORS
#define CASTORA_AVX2 __attribute__((target("avx2")))

CASTORA_AVX2 void BlendRowAvx2(uint8_t* __restrict destination, const uint8_t* __restrict source, int width) {
    BlendRow(destination, source, width);
}

CASTORA_AVX2 void KeyRowAvx2(uint8_t* __restrict video, const uint8_t* __restrict fill, const uint8_t* __restrict key,
                             int samples) {
    KeyRow(video, fill, key, samples);
}
#endif

bool UsesAvx2(VectorSet vectors) {
    return CASTORA_X86_VECTORS && vectors == VectorSet::Avx2 && CanRun(vectors);
}

} // namespace

void Premultiply32(std::span<uint32_t> pixels) {
    for (uint32_t& pixel : pixels) {
        const uint32_t alpha = pixel >> 24;
        const uint32_t redAndBlue = ScaledPair(pixel & 0x00FF00FF, alpha);
        const uint32_t green = ScaledPair(pixel >> 8 & 0xFF, alpha) << 8;
        pixel = alpha << 24 | redAndBlue | green;
    }
}

void BlendPremultiplied32(uint8_t* destination, ptrdiff_t destinationPitch, const uint8_t* source,
                          ptrdiff_t sourcePitch, int width, int rows, VectorSet vectors) {
    const bool avx2 = UsesAvx2(vectors);
    for (int row = 0; row < rows; ++row) {
        uint8_t* const to = destination + row * destinationPitch;
        const uint8_t* const from = source + row * sourcePitch;
#if CASTORA_X86_VECTORS
        if (avx2) {
            BlendRowAvx2(to, from, width);
            continue;
        }
#endif
        BlendRow(to, from, width);
    }
}

void KeyOverVideo(uint8_t* video, const uint8_t* fill, const uint8_t* key, int samples, VectorSet vectors) {
#if CASTORA_X86_VECTORS
    if (UsesAvx2(vectors))
        return KeyRowAvx2(video, fill, key, samples);
#endif
    KeyRow(video, fill, key, samples);
}
