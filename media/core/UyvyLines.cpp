#include "media/core/UyvyLines.h"

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

void PackPortable(uint8_t* __restrict destination, const uint8_t* __restrict luma, const uint8_t* __restrict blue,
                  const uint8_t* __restrict red, int pairs) {
    for (int pair = 0; pair < pairs; ++pair) {
        destination[4 * pair] = blue[pair];
        destination[4 * pair + 1] = luma[2 * pair];
        destination[4 * pair + 2] = red[pair];
        destination[4 * pair + 3] = luma[2 * pair + 1];
    }
}

#if defined(__x86_64__) || defined(__i386__)
// Sixteen pairs at a time; the last step is moved back to end with the line, which makes some pairs twice, alike.
__attribute__((target("avx2"))) void PackAvx2(uint8_t* destination, const uint8_t* luma, const uint8_t* blue,
                                              const uint8_t* red, int pairs) {
    constexpr int kWidth = 16;
    for (int step = 0; step * kWidth < pairs; ++step) {
        const int first = std::min(step * kWidth, pairs - kWidth);
        const __m128i blues = _mm_loadu_si128(reinterpret_cast<const __m128i*>(blue + first));
        const __m128i reds = _mm_loadu_si128(reinterpret_cast<const __m128i*>(red + first));
        // U V of pairs 0-7 in the low half, of pairs 8-15 in the high one; the lumas of the same pairs likewise.
        const __m256i chroma = _mm256_setr_m128i(_mm_unpacklo_epi8(blues, reds), _mm_unpackhi_epi8(blues, reds));
        const __m256i lumas = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(luma + 2 * first));
        const __m256i low = _mm256_unpacklo_epi8(chroma, lumas);
        const __m256i high = _mm256_unpackhi_epi8(chroma, lumas);
        auto* const into = reinterpret_cast<__m256i*>(destination + 4 * first);
        _mm256_storeu_si256(into, _mm256_permute2x128_si256(low, high, 0x20));
        _mm256_storeu_si256(into + 1, _mm256_permute2x128_si256(low, high, 0x31));
    }
}
#endif

} // namespace

void PackUyvy(uint8_t* destination, const uint8_t* luma, const uint8_t* blue, const uint8_t* red, int pairs,
              VectorSet vectors) {
#if defined(__x86_64__) || defined(__i386__)
    if (vectors == VectorSet::Avx2 && pairs >= 16)
        return PackAvx2(destination, luma, blue, red, pairs);
#endif
    PackPortable(destination, luma, blue, red, pairs);
}
