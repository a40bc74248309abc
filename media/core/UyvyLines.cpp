#include "media/core/UyvyLines.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if CASTORA_X86_VECTORS
#include <immintrin.h>
#endif

namespace {

// U 128, Y 16, V 128, Y 16, in memory's order.
constexpr uint32_t kBlackPair = 0x10801080;
static_assert(std::endian::native == std::endian::little, "a pair of black is written as one word");

void PackPortable(uint8_t* __restrict destination, const uint8_t* __restrict luma, const uint8_t* __restrict blue,
                  const uint8_t* __restrict red, int pairs) {
    for (int pair = 0; pair < pairs; ++pair) {
        destination[4 * pair] = blue[pair];
        destination[4 * pair + 1] = luma[2 * pair];
        destination[4 * pair + 2] = red[pair];
        destination[4 * pair + 3] = luma[2 * pair + 1];
    }
}

// 3/4 of the nearer line and 1/4 of the farther one, rounded.
uint8_t MixedLevel(ChromaLines lines, int at) {
    return static_cast<uint8_t>((3u * lines.nearer[at] + lines.farther[at] + 2) >> 2);
}

void PackMixedPortable(uint8_t* __restrict destination, const uint8_t* __restrict luma, ChromaLines blue,
                       ChromaLines red, int pairs) {
    for (int pair = 0; pair < pairs; ++pair) {
        destination[4 * pair] = MixedLevel(blue, pair);
        destination[4 * pair + 1] = luma[2 * pair];
        destination[4 * pair + 2] = MixedLevel(red, pair);
        destination[4 * pair + 3] = luma[2 * pair + 1];
    }
}

// A 10-bit level to 8 bits, rounded; a level beyond 10 bits comes out as 255.
uint8_t Narrowed(uint16_t wide) {
    return static_cast<uint8_t>(std::min((wide + 2u) >> 2, 255u));
}

uint8_t ChromaLevel(const uint16_t* line, int at) {
    return Narrowed(line[at]);
}

// 3/4 of the nearer line and 1/4 of the farther one, rounded once to 8 bits.
uint8_t ChromaLevel(WideChromaLines lines, int at) {
    return static_cast<uint8_t>(std::min((3u * lines.nearer[at] + lines.farther[at] + 8) >> 4, 255u));
}

// Chroma is a plane's line (`const uint16_t*`) or two lines to mix (WideChromaLines).
template <class Chroma>
void PackWidePortable(uint8_t* __restrict destination, const uint16_t* __restrict luma, Chroma blue, Chroma red,
                      int pairs) {
    for (int pair = 0; pair < pairs; ++pair) {
        destination[4 * pair] = ChromaLevel(blue, pair);
        destination[4 * pair + 1] = Narrowed(luma[2 * pair]);
        destination[4 * pair + 2] = ChromaLevel(red, pair);
        destination[4 * pair + 3] = Narrowed(luma[2 * pair + 1]);
    }
}

#if CASTORA_X86_VECTORS

// The first pair of step `step`, `width` pairs to a step: the last step is moved back to end with the line, which makes
// some pairs twice, alike.
int StepAt(int step, int width, int pairs) {
    return std::min(step * width, pairs - width);
}

// What one prefetch brings into the cache.
constexpr int kCacheLineBytes = 64;

// The cache lines of the next line's planes from pair `first` on, each once: the step that starts a cache line of a
// plane fetches it. Inlined always: GCC counts a function of prefetches alone as one without effects, and drops its
// calls.
[[gnu::always_inline]] inline void FetchAhead(const WideLinesAhead& ahead, int first) {
    constexpr int kChromaPairs = kCacheLineBytes / sizeof(uint16_t);
    if (first % (kChromaPairs / 2) != 0)
        return;
    if (ahead.luma)
        _mm_prefetch(reinterpret_cast<const char*>(ahead.luma + 2 * first), _MM_HINT_T0);
    if (first % kChromaPairs != 0)
        return;
    for (const uint16_t* line : {ahead.blue, ahead.red}) {
        if (line)
            _mm_prefetch(reinterpret_cast<const char*>(line + first), _MM_HINT_T0);
    }
}

// The wide loops keep each level in a 16-bit lane with unsigned saturation: a sum that saturates is beyond 4095 and
// so beyond 255 once shifted, as the portable sums are, and the signed pack to bytes makes every level above 255 255.

#define CASTORA_SSSE3 __attribute__((target("ssse3")))

CASTORA_SSSE3 __m128i Load128(const void* from) {
    return _mm_loadu_si128(static_cast<const __m128i*>(from));
}

// Eight pairs into UYVY from U V of each pair and their lumas. Streamed, they go past the caches where the destination
// lies on a 16-byte boundary.
template <bool kStreamed>
[[gnu::always_inline]] CASTORA_SSSE3 inline void StoreUyvy128(uint8_t* destination, __m128i chroma, __m128i lumas) {
    auto* const into = reinterpret_cast<__m128i*>(destination);
    if (kStreamed && reinterpret_cast<uintptr_t>(destination) % sizeof(__m128i) == 0) {
        _mm_stream_si128(into, _mm_unpacklo_epi8(chroma, lumas));
        _mm_stream_si128(into + 1, _mm_unpackhi_epi8(chroma, lumas));
        return;
    }
    _mm_storeu_si128(into, _mm_unpacklo_epi8(chroma, lumas));
    _mm_storeu_si128(into + 1, _mm_unpackhi_epi8(chroma, lumas));
}

// Eight 10-bit levels as 8-bit ones, in 16-bit lanes, up to 16383 where beyond 10 bits.
CASTORA_SSSE3 __m128i Narrowed128(__m128i wide) {
    return _mm_srli_epi16(_mm_adds_epu16(wide, _mm_set1_epi16(2)), 2);
}

CASTORA_SSSE3 __m128i ChromaWords128(const uint16_t* line, int first) {
    return Narrowed128(Load128(line + first));
}

CASTORA_SSSE3 __m128i ChromaWords128(WideChromaLines lines, int first) {
    const __m128i nearer = Load128(lines.nearer + first);
    const __m128i thrice = _mm_adds_epu16(_mm_adds_epu16(nearer, nearer), nearer);
    const __m128i farther = _mm_adds_epu16(Load128(lines.farther + first), _mm_set1_epi16(8));
    return _mm_srli_epi16(_mm_adds_epu16(thrice, farther), 4);
}

// Eight pairs at a time.
template <bool kStreamed, class Chroma>
CASTORA_SSSE3 void PackWideSsse3(uint8_t* destination, const uint16_t* luma, Chroma blue, Chroma red, int pairs,
                                 WideLinesAhead ahead) {
    constexpr int kWidth = 8;
    for (int step = 0; step * kWidth < pairs; ++step) {
        const int first = StepAt(step, kWidth, pairs);
        FetchAhead(ahead, first);
        const __m128i lumas =
            _mm_packus_epi16(Narrowed128(Load128(luma + 2 * first)), Narrowed128(Load128(luma + 2 * first + 8)));
        // The eight blue levels, then the eight red ones; interleaved, U V of pairs 0-7.
        const __m128i both = _mm_packus_epi16(ChromaWords128(blue, first), ChromaWords128(red, first));
        const __m128i chroma = _mm_unpacklo_epi8(both, _mm_srli_si128(both, 8));
        StoreUyvy128<kStreamed>(destination + 4 * first, chroma, lumas);
    }
}

// Sixteen pairs at a time.
template <bool kStreamed>
CASTORA_SSSE3 void PackSsse3(uint8_t* destination, const uint8_t* luma, const uint8_t* blue, const uint8_t* red,
                             int pairs) {
    constexpr int kWidth = 16;
    for (int step = 0; step * kWidth < pairs; ++step) {
        const int first = StepAt(step, kWidth, pairs);
        const __m128i blues = Load128(blue + first);
        const __m128i reds = Load128(red + first);
        StoreUyvy128<kStreamed>(destination + 4 * first, _mm_unpacklo_epi8(blues, reds), Load128(luma + 2 * first));
        StoreUyvy128<kStreamed>(destination + 4 * first + 32, _mm_unpackhi_epi8(blues, reds),
                                Load128(luma + 2 * first + 16));
    }
}

#define CASTORA_AVX2 __attribute__((target("avx2")))

CASTORA_AVX2 __m256i Load256(const void* from) {
    return _mm256_loadu_si256(static_cast<const __m256i*>(from));
}

// Sixteen pairs into UYVY: U V of pairs 0-7 in the low half of `chroma` and of pairs 8-15 in the high one, the lumas
// of the same pairs likewise. The quarters are stored one by one, which needs no permute across the halves; processors
// that run AVX2 as two 128-bit halves split a 256-bit store in two anyway. Inlined always: GCC would call it at each
// step, and reload after the call the loop's vectors, which no call keeps.
template <bool kStreamed>
[[gnu::always_inline]] CASTORA_AVX2 inline void StoreUyvy256(uint8_t* destination, __m256i chroma, __m256i lumas) {
    const __m256i low = _mm256_unpacklo_epi8(chroma, lumas);
    const __m256i high = _mm256_unpackhi_epi8(chroma, lumas);
    const __m128i quarters[] = {_mm256_castsi256_si128(low), _mm256_castsi256_si128(high),
                                _mm256_extracti128_si256(low, 1), _mm256_extracti128_si256(high, 1)};
    auto* const into = reinterpret_cast<__m128i*>(destination);
    if (kStreamed && reinterpret_cast<uintptr_t>(destination) % sizeof(__m128i) == 0) {
        for (int quarter = 0; quarter < 4; ++quarter)
            _mm_stream_si128(into + quarter, quarters[quarter]);
        return;
    }
    for (int quarter = 0; quarter < 4; ++quarter)
        _mm_storeu_si128(into + quarter, quarters[quarter]);
}

// Sixteen pairs at a time.
template <bool kStreamed>
CASTORA_AVX2 void PackAvx2(uint8_t* destination, const uint8_t* luma, const uint8_t* blue, const uint8_t* red,
                           int pairs) {
    constexpr int kWidth = 16;
    for (int step = 0; step * kWidth < pairs; ++step) {
        const int first = StepAt(step, kWidth, pairs);
        const __m128i blues = _mm_loadu_si128(reinterpret_cast<const __m128i*>(blue + first));
        const __m128i reds = _mm_loadu_si128(reinterpret_cast<const __m128i*>(red + first));
        const __m256i chroma = _mm256_setr_m128i(_mm_unpacklo_epi8(blues, reds), _mm_unpackhi_epi8(blues, reds));
        StoreUyvy256<kStreamed>(destination + 4 * first, chroma, Load256(luma + 2 * first));
    }
}

// Within each half, the blue levels of its eight pairs and then the red ones, into U V of each pair.
CASTORA_AVX2 __m256i InterleavedChroma256(__m256i blueThenRed) {
    const __m256i order = _mm256_setr_epi8(0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15, 0, 8, 1, 9, 2, 10, 3,
                                           11, 4, 12, 5, 13, 6, 14, 7, 15);
    return _mm256_shuffle_epi8(blueThenRed, order);
}

// Sixteen chroma samples mixed from two lines, in 16-bit lanes: those of pairs 0-7 in the low half.
CASTORA_AVX2 __m256i MixedChroma256(ChromaLines lines, int first) {
    const __m256i nearer = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(lines.nearer + first)));
    const __m256i farther =
        _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(lines.farther + first)));
    const __m256i thrice = _mm256_add_epi16(_mm256_add_epi16(nearer, nearer), nearer);
    return _mm256_srli_epi16(_mm256_add_epi16(thrice, _mm256_add_epi16(farther, _mm256_set1_epi16(2))), 2);
}

// Sixteen pairs at a time, in one pass: the chroma is mixed in registers.
template <bool kStreamed>
CASTORA_AVX2 void PackMixedAvx2(uint8_t* destination, const uint8_t* luma, ChromaLines blue, ChromaLines red,
                                int pairs) {
    constexpr int kWidth = 16;
    for (int step = 0; step * kWidth < pairs; ++step) {
        const int first = StepAt(step, kWidth, pairs);
        const __m256i both = _mm256_packus_epi16(MixedChroma256(blue, first), MixedChroma256(red, first));
        StoreUyvy256<kStreamed>(destination + 4 * first, InterleavedChroma256(both), Load256(luma + 2 * first));
    }
}

CASTORA_AVX2 void FillBlackStreamedAvx2(uint8_t* destination, int pairs) {
    constexpr int kWidth = 8;
    const __m256i black = _mm256_set1_epi32(static_cast<int>(kBlackPair));
    for (int step = 0; step * kWidth < pairs; ++step) {
        auto* const into = reinterpret_cast<__m256i*>(destination + 4 * StepAt(step, kWidth, pairs));
        if (reinterpret_cast<uintptr_t>(into) % sizeof(__m256i) == 0)
            _mm256_stream_si256(into, black);
        else
            _mm256_storeu_si256(into, black);
    }
}

// Eight pairs a step, streamed where the destination lies on a 32-byte boundary; the last step is moved back to end
// with the line.
CASTORA_AVX2 void CopyStreamedAvx2(uint8_t* destination, const uint8_t* line, int pairs) {
    constexpr int kWidth = 8;
    for (int step = 0; step * kWidth < pairs; ++step) {
        const int first = StepAt(step, kWidth, pairs);
        auto* const into = reinterpret_cast<__m256i*>(destination + 4 * first);
        const __m256i eight = Load256(line + 4 * first);
        if (reinterpret_cast<uintptr_t>(into) % sizeof(__m256i) == 0)
            _mm256_stream_si256(into, eight);
        else
            _mm256_storeu_si256(into, eight);
    }
}

CASTORA_AVX2 __m256i Narrowed256(__m256i wide) {
    return _mm256_srli_epi16(_mm256_adds_epu16(wide, _mm256_set1_epi16(2)), 2);
}

CASTORA_AVX2 __m256i ChromaWords256(const uint16_t* line, int first) {
    return Narrowed256(Load256(line + first));
}

CASTORA_AVX2 __m256i ChromaWords256(WideChromaLines lines, int first) {
    const __m256i nearer = Load256(lines.nearer + first);
    const __m256i thrice = _mm256_adds_epu16(_mm256_adds_epu16(nearer, nearer), nearer);
    const __m256i farther = _mm256_adds_epu16(Load256(lines.farther + first), _mm256_set1_epi16(8));
    return _mm256_srli_epi16(_mm256_adds_epu16(thrice, farther), 4);
}

template <bool kStreamed, class Chroma>
CASTORA_AVX2 void PackWideAvx2(uint8_t* destination, const uint16_t* luma, Chroma blue, Chroma red, int pairs,
                               WideLinesAhead ahead) {
    constexpr int kWidth = 16;
    for (int step = 0; step * kWidth < pairs; ++step) {
        const int first = StepAt(step, kWidth, pairs);
        FetchAhead(ahead, first);
        // The pack works within halves: lumas 0-7 and 16-23 in the low one; the quarters are put back in order.
        const __m256i packed = _mm256_packus_epi16(Narrowed256(Load256(luma + 2 * first)),
                                                   Narrowed256(Load256(luma + 2 * first + 16)));
        const __m256i lumas = _mm256_permute4x64_epi64(packed, 0xD8);
        const __m256i both = _mm256_packus_epi16(ChromaWords256(blue, first), ChromaWords256(red, first));
        StoreUyvy256<kStreamed>(destination + 4 * first, InterleavedChroma256(both), lumas);
    }
}

#endif

template <bool kStreamed, class Chroma>
void PackWide(uint8_t* destination, const uint16_t* luma, Chroma blue, Chroma red, int pairs, VectorSet vectors,
              [[maybe_unused]] WideLinesAhead ahead) {
#if CASTORA_X86_VECTORS
    if (vectors == VectorSet::Avx2 && pairs >= 16)
        return PackWideAvx2<kStreamed>(destination, luma, blue, red, pairs, ahead);
    // A line of AVX2's too short for its step takes SSSE3's.
    if (vectors != VectorSet::Portable && pairs >= 8)
        return PackWideSsse3<kStreamed>(destination, luma, blue, red, pairs, ahead);
#endif
    PackWidePortable(destination, luma, blue, red, pairs);
}

template <class Chroma>
void PackWide(uint8_t* destination, const uint16_t* luma, Chroma blue, Chroma red, int pairs, VectorSet vectors,
              LineWrites writes, WideLinesAhead ahead) {
    if (writes == LineWrites::Streamed)
        return PackWide<true>(destination, luma, blue, red, pairs, vectors, ahead);
    PackWide<false>(destination, luma, blue, red, pairs, vectors, ahead);
}

} // namespace

void FinishStreamedLines() {
#if CASTORA_X86_VECTORS
    _mm_sfence();
#endif
}

void PackUyvy(uint8_t* destination, const uint8_t* luma, const uint8_t* blue, const uint8_t* red, int pairs,
              VectorSet vectors, LineWrites writes) {
#if CASTORA_X86_VECTORS
    const bool streamed = writes == LineWrites::Streamed;
    if (vectors == VectorSet::Avx2 && pairs >= 16)
        return streamed ? PackAvx2<true>(destination, luma, blue, red, pairs)
                        : PackAvx2<false>(destination, luma, blue, red, pairs);
    if (vectors == VectorSet::Ssse3 && pairs >= 16)
        return streamed ? PackSsse3<true>(destination, luma, blue, red, pairs)
                        : PackSsse3<false>(destination, luma, blue, red, pairs);
#endif
    PackPortable(destination, luma, blue, red, pairs);
}

void PackUyvyMixed(uint8_t* destination, const uint8_t* luma, ChromaLines blue, ChromaLines red, int pairs,
                   VectorSet vectors, LineWrites writes) {
#if CASTORA_X86_VECTORS
    if (vectors == VectorSet::Avx2 && pairs >= 16)
        return writes == LineWrites::Streamed ? PackMixedAvx2<true>(destination, luma, blue, red, pairs)
                                              : PackMixedAvx2<false>(destination, luma, blue, red, pairs);
#endif
    PackMixedPortable(destination, luma, blue, red, pairs);
}

void FillUyvyBlack(uint8_t* destination, int pairs, VectorSet vectors, LineWrites writes) {
#if CASTORA_X86_VECTORS
    if (vectors == VectorSet::Avx2 && writes == LineWrites::Streamed && pairs >= 8)
        return FillBlackStreamedAvx2(destination, pairs);
#endif
    // From a block of pairs, which the compiler stores in vectors.
    constexpr int kBlockPairs = 16;
    uint32_t block[kBlockPairs];
    std::fill_n(block, kBlockPairs, kBlackPair);
    const size_t bytes = static_cast<size_t>(pairs) * sizeof(kBlackPair);
    size_t at = 0;
    for (; at + sizeof(block) <= bytes; at += sizeof(block))
        std::memcpy(destination + at, block, sizeof(block));
    std::memcpy(destination + at, block, bytes - at);
}

void CopyUyvy(uint8_t* destination, const uint8_t* line, int pairs, VectorSet vectors, LineWrites writes) {
#if CASTORA_X86_VECTORS
    if (vectors == VectorSet::Avx2 && writes == LineWrites::Streamed && pairs >= 8)
        return CopyStreamedAvx2(destination, line, pairs);
#endif
    std::memcpy(destination, line, static_cast<size_t>(pairs) * 4);
}

void PackUyvyFromWide(uint8_t* destination, const uint16_t* luma, const uint16_t* blue, const uint16_t* red,
                      int pairs, VectorSet vectors, LineWrites writes, WideLinesAhead ahead) {
    PackWide(destination, luma, blue, red, pairs, vectors, writes, ahead);
}

void PackUyvyFromWideMixed(uint8_t* destination, const uint16_t* luma, WideChromaLines blue, WideChromaLines red,
                           int pairs, VectorSet vectors, LineWrites writes, WideLinesAhead ahead) {
    PackWide(destination, luma, blue, red, pairs, vectors, writes, ahead);
}
