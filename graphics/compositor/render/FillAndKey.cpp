#include "graphics/compositor/render/FillAndKey.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

// The card's arithmetic, step by step in single precision, four lanes at a time where the processor has them (the
// components of a pixel), or eight where it has AVX2 (a component of eight pairs): each product is rounded and then
// added, in the order of the pass's matrix product, which is why the file is built without contracting them into fused
// steps. A byte is read as it times the float nearest 1 / 255; a level is written clamped, scaled by 255 / 256 and
// added to 2^15, where the float's last eight bits are then the level rounded to nearest, ties to even.
#if defined(__SSE2__)
namespace {

struct Columns {
    __m128 red, green, blue, alpha; // each one's share of (Y, Cb, Cr, alpha)
};

template <int kLane>
__m128 Broadcast(__m128 values) {
    return _mm_shuffle_ps(values, values, _MM_SHUFFLE(kLane, kLane, kLane, kLane));
}

// (Y, Cb, Cr, alpha) of a pixel.
__m128 ToYuv(uint32_t pixel, const Columns& m) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i bytes = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(pixel)), zero), zero);
    const __m128 units = _mm_mul_ps(_mm_cvtepi32_ps(bytes), _mm_set1_ps(1.0f / 255)); // blue, green, red, alpha
    __m128 sum = _mm_add_ps(_mm_mul_ps(m.red, Broadcast<2>(units)), _mm_mul_ps(m.green, Broadcast<1>(units)));
    sum = _mm_add_ps(sum, _mm_mul_ps(m.blue, Broadcast<0>(units)));
    return _mm_add_ps(sum, _mm_mul_ps(m.alpha, Broadcast<3>(units)));
}

// Four levels, as four bytes in memory.
int ToLevels(__m128 values) {
    const __m128 clamped = _mm_min_ps(_mm_max_ps(values, _mm_setzero_ps()), _mm_set1_ps(1));
    const __m128 scaled = _mm_add_ps(_mm_mul_ps(clamped, _mm_set1_ps(255.0f / 256)), _mm_set1_ps(32768));
    const __m128i levels = _mm_and_si128(_mm_castps_si128(scaled), _mm_set1_epi32(0xFF));
    const __m128i words = _mm_packs_epi32(levels, levels);
    return _mm_cvtsi128_si32(_mm_packus_epi16(words, words));
}

#if CASTORA_X86_VECTORS
#define CASTORA_AVX2 __attribute__((target("avx2")))

// Sixteen pixels, as eight lanes of the left ones of their pairs and eight of the right ones.
struct Pairs8 {
    __m256i left;
    __m256i right;
};

CASTORA_AVX2 Pairs8 LoadPairs(const uint32_t* pixels) {
    const __m256i apart = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
    const __m256i a = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels)), apart);
    const __m256i b =
        _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + 8)), apart);
    return {_mm256_permute2x128_si256(a, b, 0x20), _mm256_permute2x128_si256(a, b, 0x31)};
}

// Y, Cb, Cr and alpha of eight pixels, a component to a vector, by the same steps as ToYuv.
struct Yuv8 {
    __m256 y, cb, cr, alpha;
};

// The byte of each lane at `shift`, as a share of 255.
CASTORA_AVX2 __m256 Unit8(__m256i pixels, int shift) {
    const __m256i byte = _mm256_and_si256(_mm256_srli_epi32(pixels, shift), _mm256_set1_epi32(0xFF));
    return _mm256_mul_ps(_mm256_cvtepi32_ps(byte), _mm256_set1_ps(1.0f / 255));
}

// Row `i` of the matrix's product with eight pixels.
CASTORA_AVX2 __m256 Row8(const GpuMatrix& m, int i, __m256 red, __m256 green, __m256 blue, __m256 alpha) {
    __m256 sum = _mm256_add_ps(_mm256_mul_ps(_mm256_set1_ps(m[i]), red), _mm256_mul_ps(_mm256_set1_ps(m[4 + i]), green));
    sum = _mm256_add_ps(sum, _mm256_mul_ps(_mm256_set1_ps(m[8 + i]), blue));
    return _mm256_add_ps(sum, _mm256_mul_ps(_mm256_set1_ps(m[12 + i]), alpha));
}

CASTORA_AVX2 Yuv8 ToYuv8(__m256i pixels, const GpuMatrix& m) {
    const __m256 blue = Unit8(pixels, 0);
    const __m256 green = Unit8(pixels, 8);
    const __m256 red = Unit8(pixels, 16);
    const __m256 alpha = Unit8(pixels, 24);
    return {Row8(m, 0, red, green, blue, alpha), Row8(m, 1, red, green, blue, alpha),
            Row8(m, 2, red, green, blue, alpha), Row8(m, 3, red, green, blue, alpha)};
}

// Eight levels, as the low byte of each lane.
CASTORA_AVX2 __m256i ToLevels8(__m256 values) {
    const __m256 clamped = _mm256_min_ps(_mm256_max_ps(values, _mm256_setzero_ps()), _mm256_set1_ps(1));
    const __m256 scaled = _mm256_add_ps(_mm256_mul_ps(clamped, _mm256_set1_ps(255.0f / 256)), _mm256_set1_ps(32768));
    return _mm256_and_si256(_mm256_castps_si256(scaled), _mm256_set1_epi32(0xFF));
}

// The four levels of each lane's pair, as its four bytes in memory.
CASTORA_AVX2 __m256i Bytes8(__m256 first, __m256 second, __m256 third, __m256 fourth) {
    return _mm256_or_si256(_mm256_or_si256(ToLevels8(first), _mm256_slli_epi32(ToLevels8(second), 8)),
                           _mm256_or_si256(_mm256_slli_epi32(ToLevels8(third), 16), _mm256_slli_epi32(ToLevels8(fourth), 24)));
}

// Whether the sixteen pixels from `pixels` on are all `value`.
CASTORA_AVX2 bool AreAll(const uint32_t* pixels, __m256i value) {
    const __m256i first = _mm256_cmpeq_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels)), value);
    const __m256i second = _mm256_cmpeq_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + 8)), value);
    return _mm256_movemask_epi8(_mm256_and_si256(first, second)) == -1;
}

// Eight pairs at a time, lane by lane as the loop below takes them one by one; gives how many it took. Eight pairs of
// one pixel, as a bar's between the letters of a crawl over it, take the levels of the last such eight where those were
// of the same pixel: the same bytes, without the arithmetic.
CASTORA_AVX2 int ConvertAvx2(const uint32_t* __restrict pixels, int pairs, const GpuMatrix& toYuv,
                             uint8_t* __restrict fill, uint8_t* __restrict key) {
    bool haveFlat = false;
    __m256i flat = _mm256_setzero_si256();
    __m256i flatFill = flat;
    __m256i flatKey = flat;
    int done = 0;
    for (; pairs - done >= 8; done += 8) {
        const uint32_t* const from = pixels + 2 * ptrdiff_t{done};
        if (haveFlat && AreAll(from, flat)) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(fill + 4 * ptrdiff_t{done}), flatFill);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(key + 4 * ptrdiff_t{done}), flatKey);
            continue;
        }
        const Pairs8 both = LoadPairs(from);
        const Yuv8 left = ToYuv8(both.left, toYuv);
        const Yuv8 right = ToYuv8(both.right, toYuv);
        const __m256 half = _mm256_set1_ps(0.5f);
        const __m256 alpha = _mm256_mul_ps(half, _mm256_add_ps(left.alpha, right.alpha));
        const __m256i fillBytes = Bytes8(_mm256_mul_ps(half, _mm256_add_ps(left.cb, right.cb)), left.y,
                                         _mm256_mul_ps(half, _mm256_add_ps(left.cr, right.cr)), right.y);
        const __m256i keyBytes = Bytes8(alpha, left.alpha, alpha, right.alpha);
        if (const __m256i first = _mm256_set1_epi32(static_cast<int>(from[0])); AreAll(from, first)) {
            haveFlat = true;
            flat = first;
            flatFill = fillBytes;
            flatKey = keyBytes;
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(fill + 4 * ptrdiff_t{done}), fillBytes);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(key + 4 * ptrdiff_t{done}), keyBytes);
    }
    return done;
}
#endif

} // namespace

void ConvertToFillAndKey(const uint32_t* __restrict pixels, int pairs, const GpuMatrix& toYuv, uint8_t* __restrict fill,
                         uint8_t* __restrict key, VectorSet vectors) {
#if CASTORA_X86_VECTORS
    if (vectors == VectorSet::Avx2 && CanRun(vectors)) {
        const int done = ConvertAvx2(pixels, pairs, toYuv, fill, key);
        pixels += 2 * ptrdiff_t{done};
        fill += 4 * ptrdiff_t{done};
        key += 4 * ptrdiff_t{done};
        pairs -= done;
    }
#endif
    const Columns m{_mm_loadu_ps(&toYuv[0]), _mm_loadu_ps(&toYuv[4]), _mm_loadu_ps(&toYuv[8]),
                    _mm_loadu_ps(&toYuv[12])};
    for (int pair = 0; pair < pairs; ++pair, pixels += 2, fill += 4, key += 4) {
        const __m128 left = ToYuv(pixels[0], m);
        const __m128 right = ToYuv(pixels[1], m);
        const __m128 mean = _mm_mul_ps(_mm_set1_ps(0.5f), _mm_add_ps(left, right));
        // U, Y0, V, Y1: the mean's Cb, the left Y, the mean's Cr, the right Y; the key takes the opacities likewise.
        const __m128 lumas = _mm_unpacklo_ps(left, right);
        const __m128 opacities = _mm_movehl_ps(_mm_unpackhi_ps(left, right), _mm_unpackhi_ps(left, right));
        const int fillBytes = ToLevels(_mm_unpacklo_ps(_mm_shuffle_ps(mean, mean, _MM_SHUFFLE(3, 3, 2, 1)), lumas));
        const int keyBytes = ToLevels(_mm_unpacklo_ps(_mm_shuffle_ps(mean, mean, _MM_SHUFFLE(3, 3, 3, 3)), opacities));
        std::memcpy(fill, &fillBytes, 4);
        std::memcpy(key, &keyBytes, 4);
    }
}
#else
namespace {

float ToUnit(uint32_t byte) {
    return static_cast<float>(byte) * (1.0f / 255);
}

uint8_t ToLevel(float value) {
    const float scaled = std::clamp(value, 0.0f, 1.0f) * (255.0f / 256) + 32768.0f;
    return static_cast<uint8_t>(std::bit_cast<uint32_t>(scaled) & 0xFF);
}

// Y, Cb, Cr and alpha of a pixel.
std::array<float, 4> ToYuv(uint32_t pixel, const GpuMatrix& m) {
    const float red = ToUnit(pixel >> 16 & 0xFF);
    const float green = ToUnit(pixel >> 8 & 0xFF);
    const float blue = ToUnit(pixel & 0xFF);
    const float alpha = ToUnit(pixel >> 24);
    const auto row = [&](int i) { return ((m[i] * red + m[4 + i] * green) + m[8 + i] * blue) + m[12 + i] * alpha; };
    return {row(0), row(1), row(2), row(3)};
}

} // namespace

void ConvertToFillAndKey(const uint32_t* __restrict pixels, int pairs, const GpuMatrix& toYuv, uint8_t* __restrict fill,
                         uint8_t* __restrict key, VectorSet) {
    for (int pair = 0; pair < pairs; ++pair, pixels += 2, fill += 4, key += 4) {
        const auto left = ToYuv(pixels[0], toYuv);
        const auto right = ToYuv(pixels[1], toYuv);
        const float alpha = 0.5f * (left[3] + right[3]);
        const uint8_t fillBytes[] = {ToLevel(0.5f * (left[1] + right[1])), ToLevel(left[0]),
                                     ToLevel(0.5f * (left[2] + right[2])), ToLevel(right[0])};
        const uint8_t keyBytes[] = {ToLevel(alpha), ToLevel(left[3]), ToLevel(alpha), ToLevel(right[3])};
        std::memcpy(fill, fillBytes, 4);
        std::memcpy(key, keyBytes, 4);
    }
}
#endif
