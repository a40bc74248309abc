#include "graphics/compositor/render/Blending.h"

#include <algorithm>
#include <array>
#include <cstring>

#if CASTORA_X86_VECTORS
#include <immintrin.h>
#endif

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

// Written out, so that each step reads its video once, from memory where a picture was written past the caches (the
// compiler makes a loop that also keeps the video a copy of the whole row and then a pass over it), and so that the
// next row's cache lines are fetched as those of this one are keyed.
CASTORA_AVX2 __m256i ScaledAvx2(__m256i values, __m256i factors) {
    const __m256i product = _mm256_add_epi16(_mm256_mullo_epi16(values, factors), _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(product, _mm256_srli_epi16(product, 8)), 8);
}

// Written out too, so that eight pixels that are all transparent, as most of a crawl's band between its letters is, are
// passed over: what lies beneath them stays exactly as it is.
CASTORA_AVX2 void BlendRowAvx2(uint8_t* __restrict destination, const uint8_t* __restrict source, int width) {
    constexpr int kStep = 8;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i ones = _mm256_set1_epi8(-1);
    // Each pixel's alpha into all four of its bytes.
    const __m256i alphas =
        _mm256_setr_epi8(3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15,
                         15, 15, 15);
    int pixel = 0;
    for (; pixel + kStep <= width; pixel += kStep) {
        const __m256i over = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + ptrdiff_t{pixel} * 4));
        if (_mm256_testz_si256(over, over))
            continue;
        auto* const to = reinterpret_cast<__m256i*>(destination + ptrdiff_t{pixel} * 4);
        const __m256i below = _mm256_loadu_si256(to);
        const __m256i rest = _mm256_xor_si256(_mm256_shuffle_epi8(over, alphas), ones);
        const __m256i low = ScaledAvx2(_mm256_unpacklo_epi8(below, zero), _mm256_unpacklo_epi8(rest, zero));
        const __m256i high = ScaledAvx2(_mm256_unpackhi_epi8(below, zero), _mm256_unpackhi_epi8(rest, zero));
        _mm256_storeu_si256(to, _mm256_adds_epu8(over, _mm256_packus_epi16(low, high)));
    }
    BlendRow(destination + ptrdiff_t{pixel} * 4, source + ptrdiff_t{pixel} * 4, width - pixel);
}

// What one prefetch brings into the cache.
constexpr int kCacheLineBytes = 64;

// Inlined always: GCC counts a function of prefetches alone as one without effects, and drops its calls.
[[gnu::always_inline]] inline void FetchAhead(const std::array<const uint8_t*, 3>& next, int index) {
    for (const uint8_t* line : next) {
        if (line)
            _mm_prefetch(reinterpret_cast<const char*>(line + index), _MM_HINT_T0);
    }
}

template <bool kKeeps>
CASTORA_AVX2 void KeyRowAvx2(const KeyedRow& row, int samples) {
    constexpr int kStep = 32;
    // Held apart from the row, so that the stores into the video do not make the compiler read them again.
    uint8_t* const video = row.video;
    uint8_t* const kept = row.kept;
    const uint8_t* const fill = row.fill;
    const uint8_t* const key = row.key;
    const std::array next = {row.nextVideo, row.nextFill, row.nextKey};
    const __m256i zero = _mm256_setzero_si256();
    const __m256i ones = _mm256_set1_epi8(-1);
    int index = 0;
    for (; index + kStep <= samples; index += kStep) {
        if (index % kCacheLineBytes == 0)
            FetchAhead(next, index);
        __m256i values = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(video + index));
        if constexpr (kKeeps) {
            // Hides where the register's bytes came from, or the compiler would make these stores such a copy again.
            asm("" : "+x"(values));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(kept + index), values);
        }
        const __m256i rest =
            _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(key + index)), ones);
        // Unpacked and packed again within each 128-bit half, so the order comes back as it was.
        const __m256i low = ScaledAvx2(_mm256_unpacklo_epi8(values, zero), _mm256_unpacklo_epi8(rest, zero));
        const __m256i high = ScaledAvx2(_mm256_unpackhi_epi8(values, zero), _mm256_unpackhi_epi8(rest, zero));
        const __m256i under = _mm256_packus_epi16(low, high);
        const __m256i fills = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(fill + index));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(video + index), _mm256_adds_epu8(fills, under));
    }
    if (kKeeps && samples > index)
        std::memcpy(kept + index, video + index, static_cast<size_t>(samples - index));
    KeyRow(video + index, fill + index, key + index, samples - index);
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
    KeyOverVideo({.video = video, .fill = fill, .key = key}, samples, vectors);
}

void KeyOverVideo(const KeyedRow& row, int samples, VectorSet vectors) {
#if CASTORA_X86_VECTORS
    if (UsesAvx2(vectors))
        return row.kept ? KeyRowAvx2<true>(row, samples) : KeyRowAvx2<false>(row, samples);
#endif
    if (row.kept && samples > 0)
        std::memcpy(row.kept, row.video, static_cast<size_t>(samples));
    KeyRow(row.video, row.fill, row.key, samples);
}
