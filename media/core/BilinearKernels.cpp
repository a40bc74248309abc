#include "media/core/BilinearKernels.h"

#include <algorithm>
#include <numeric>

#if CASTORA_X86_VECTORS
#include <immintrin.h>
#endif

namespace {

// Where the sums down lose their weights' bits and, for wide samples, the two bits beyond 8.
template <bool kWide>
constexpr int kDownShift = kDownBits - kCarriedBits + (kWide ? kWideSampleBits - 8 : 0);

// The shuffle bytes and weights of one lane and tap within the plan's arrays.
size_t LaneSlot(const ShuffledAcross& plan, int lane, int tap) {
    return (static_cast<size_t>(lane / 2) * plan.taps + tap) * 2 + lane % 2;
}

// The first output of step `step`, `width` outputs to a step, along a line of `outputs`: the last step is moved back so
// that it ends with the line. Outputs made twice come out the same.
int StepAt(int step, int width, int outputs) {
    return std::min(step * width, outputs - width);
}

#if CASTORA_X86_VECTORS

// What one prefetch brings into the cache.
constexpr int kCacheLineBytes = 64;

// As a step reads its samples of the rows, the same samples of the rows of the line made next, `ahead` bytes further on
// (0 for none), are fetched into the cache, once a cache line. A picture larger than the caches otherwise comes from
// memory only as fast as the processor's own prefetch finds each row, and that starts again at every row. Inlined
// always: GCC counts a function of prefetches alone as one without effects, and drops its calls.
template <bool kWide>
[[gnu::always_inline]] inline void FetchAhead(const uint8_t* const* rows, int taps, ptrdiff_t ahead, int x) {
    constexpr int kSampleBytes = kWide ? 2 : 1;
    if (ahead == 0 || x * kSampleBytes % kCacheLineBytes != 0)
        return;
    for (int tap = 0; tap < taps; ++tap)
        _mm_prefetch(reinterpret_cast<const char*>(rows[tap] + ptrdiff_t{x} * kSampleBytes + ahead), _MM_HINT_T0);
}

// 128-bit loops, which SSSE3 adds its byte shuffle and pairwise sums to.
#define CASTORA_SSSE3 __attribute__((target("ssse3")))

CASTORA_SSSE3 __m128i Load128(const void* from) {
    return _mm_loadu_si128(static_cast<const __m128i*>(from));
}

// Eight samples as 16-bit numbers.
CASTORA_SSSE3 __m128i EightWidened(const uint8_t* samples) {
    return _mm_unpacklo_epi8(_mm_loadl_epi64(static_cast<const __m128i*>(static_cast<const void*>(samples))),
                             _mm_setzero_si128());
}

// Eight samples of a row, 8-bit or wide, as 16-bit levels.
template <bool kWide>
CASTORA_SSSE3 __m128i EightLevels(const uint8_t* row, int x) {
    if constexpr (!kWide)
        return EightWidened(row + x);
    // The lesser of a sample and the highest level, without SSE4.1's minimum of unsigned numbers.
    const __m128i samples = Load128(row + 2 * x);
    return _mm_sub_epi16(samples, _mm_subs_epu16(samples, _mm_set1_epi16(kWideHighest)));
}

CASTORA_SSSE3 __m128i Rounded(__m128i sum) {
    return _mm_srli_epi16(_mm_add_epi16(sum, _mm_set1_epi16(1 << (kSummedBits - 1))), kSummedBits);
}

// Two neighbouring weights as the pair that a multiply-add of 16-bit samples takes.
int32_t WeightPair(const uint16_t* weights, int tap, int taps) {
    return static_cast<int32_t>(weights[tap] | (tap + 1 < taps ? uint32_t{weights[tap + 1]} << 16 : 0u));
}

// Eight samples of `taps` rows, from x on, into levels with kCarriedBits of fraction.
template <int kTaps, bool kWide>
CASTORA_SSSE3 __m128i DownEightSsse3(const uint8_t* const* rows, const uint16_t* weights, int taps, int x) {
    const int used = kTaps > 0 ? kTaps : taps;
    const __m128i zero = _mm_setzero_si128();
    constexpr int kShift = kDownShift<kWide>;
    __m128i low = _mm_set1_epi32(1 << (kShift - 1));
    __m128i high = low;
    for (int tap = 0; tap < used; tap += 2) {
        const __m128i a = EightLevels<kWide>(rows[tap], x);
        const __m128i b = tap + 1 < used ? EightLevels<kWide>(rows[tap + 1], x) : zero;
        const __m128i pair = _mm_set1_epi32(WeightPair(weights, tap, used));
        low = _mm_add_epi32(low, _mm_madd_epi16(_mm_unpacklo_epi16(a, b), pair));
        high = _mm_add_epi32(high, _mm_madd_epi16(_mm_unpackhi_epi16(a, b), pair));
    }
    // The levels reach 255 << kCarriedBits, beyond a signed 16-bit number, so they are packed less half the range.
    const __m128i half32 = _mm_set1_epi32(1 << 15);
    low = _mm_sub_epi32(_mm_srli_epi32(low, kShift), half32);
    high = _mm_sub_epi32(_mm_srli_epi32(high, kShift), half32);
    const __m128i made = _mm_xor_si128(_mm_packs_epi32(low, high), _mm_set1_epi16(static_cast<int16_t>(0x8000)));
    if constexpr (!kWide)
        return made;
    return _mm_sub_epi16(made, _mm_subs_epu16(made, _mm_set1_epi16(static_cast<int16_t>(kHighestCarried))));
}

// A template argument of 0 takes the count of taps from the call; others let the compiler unroll the taps.
template <int kTaps, bool kWide>
CASTORA_SSSE3 void DownSsse3(const uint8_t* const* rows, const uint16_t* weights, int taps, uint16_t* out, int count,
                             ptrdiff_t ahead) {
    constexpr int kWidth = 16;
    for (int step = 0; step * kWidth < count; ++step) {
        const int x = StepAt(step, kWidth, count);
        FetchAhead<kWide>(rows, kTaps > 0 ? kTaps : taps, ahead, x);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), DownEightSsse3<kTaps, kWide>(rows, weights, taps, x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x + 8),
                         DownEightSsse3<kTaps, kWide>(rows, weights, taps, x + 8));
    }
}

// Four taps whose weights mirror each other, as where each line of a picture halved sits midway between two rows:
// the outer rows and the inner ones are summed first, which halves the multiply-adds and gives the same sums.
template <bool kWide>
CASTORA_SSSE3 __m128i DownEightMirroredSsse3(const uint8_t* const* rows, __m128i pair, int x) {
    constexpr int kShift = kDownShift<kWide>;
    const __m128i outer = _mm_add_epi16(EightLevels<kWide>(rows[0], x), EightLevels<kWide>(rows[3], x));
    const __m128i inner = _mm_add_epi16(EightLevels<kWide>(rows[1], x), EightLevels<kWide>(rows[2], x));
    const __m128i round = _mm_set1_epi32(1 << (kShift - 1));
    const __m128i half32 = _mm_set1_epi32(1 << 15);
    const __m128i low = _mm_sub_epi32(
        _mm_srli_epi32(_mm_add_epi32(round, _mm_madd_epi16(_mm_unpacklo_epi16(outer, inner), pair)), kShift), half32);
    const __m128i high = _mm_sub_epi32(
        _mm_srli_epi32(_mm_add_epi32(round, _mm_madd_epi16(_mm_unpackhi_epi16(outer, inner), pair)), kShift), half32);
    const __m128i made = _mm_xor_si128(_mm_packs_epi32(low, high), _mm_set1_epi16(static_cast<int16_t>(0x8000)));
    if constexpr (!kWide)
        return made;
    return _mm_sub_epi16(made, _mm_subs_epu16(made, _mm_set1_epi16(static_cast<int16_t>(kHighestCarried))));
}

template <bool kWide>
CASTORA_SSSE3 void DownMirroredSsse3(const uint8_t* const* rows, const uint16_t* weights, uint16_t* out, int count,
                                     ptrdiff_t ahead) {
    constexpr int kWidth = 16;
    const __m128i pair = _mm_set1_epi32(WeightPair(weights, 0, 2));
    for (int step = 0; step * kWidth < count; ++step) {
        const int x = StepAt(step, kWidth, count);
        FetchAhead<kWide>(rows, 4, ahead, x);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), DownEightMirroredSsse3<kWide>(rows, pair, x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x + 8), DownEightMirroredSsse3<kWide>(rows, pair, x + 8));
    }
}

// A row of one tap, of the whole weight: each level is the sample itself with its fraction 0, which shifts give
// without the multiply-adds. Where the heights match, and for 4:2:0 halved, every line of a plane is such a row.
template <bool kWide>
CASTORA_SSSE3 void CopyDownSsse3(const uint8_t* row, uint16_t* out, int count, ptrdiff_t ahead) {
    constexpr int kWidth = 16;
    for (int step = 0; step * kWidth < count; ++step) {
        const int x = StepAt(step, kWidth, count);
        FetchAhead<kWide>(&row, 1, ahead, x);
        __m128i low;
        __m128i high;
        if constexpr (kWide) {
            constexpr int kShift = kCarriedBits - (kWideSampleBits - 8);
            const __m128i highest = _mm_set1_epi16(static_cast<int16_t>(kHighestCarried));
            low = _mm_slli_epi16(EightLevels<true>(row, x), kShift);
            high = _mm_slli_epi16(EightLevels<true>(row, x + 8), kShift);
            low = _mm_sub_epi16(low, _mm_subs_epu16(low, highest));
            high = _mm_sub_epi16(high, _mm_subs_epu16(high, highest));
        } else {
            // A sample above a zero byte is that sample with 8 bits of fraction.
            static_assert(kCarriedBits == 8);
            const __m128i samples = Load128(row + x);
            low = _mm_unpacklo_epi8(_mm_setzero_si128(), samples);
            high = _mm_unpackhi_epi8(_mm_setzero_si128(), samples);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x + 8), high);
    }
}

// For plans of kLanes lanes and kTaps taps, whose shuffles and weights are loaded once, into registers where they fit.
template <int kLanes, int kTaps>
CASTORA_SSSE3 void AcrossShuffledSsse3(const uint16_t* in, const ShuffledAcross& plan, uint8_t* out, int outputs) {
    __m128i masks[kLanes][kTaps];
    __m128i weights[kLanes][kTaps];
    for (int lane = 0; lane < kLanes; ++lane) {
        for (int tap = 0; tap < kTaps; ++tap) {
            const size_t slot = LaneSlot(plan, lane, tap);
            masks[lane][tap] = Load128(plan.masks.data() + 16 * slot);
            weights[lane][tap] = Load128(plan.weights.data() + 8 * slot);
        }
    }
    for (int step = 0; step * plan.outputs < outputs; ++step) {
        const int first = StepAt(step, plan.outputs, outputs);
        const uint16_t* const from = in + first / plan.period * plan.stride;
        for (int lane = 0; lane < kLanes; lane += 2) {
            __m128i made[2];
            for (int half = 0; half < 2; ++half) {
                const __m128i samples = Load128(from + plan.loads[lane + half]);
                __m128i sum = _mm_setzero_si128();
                for (int tap = 0; tap < kTaps; ++tap)
                    sum = _mm_add_epi16(sum, _mm_mulhi_epu16(_mm_shuffle_epi8(samples, masks[lane + half][tap]),
                                                             weights[lane + half][tap]));
                made[half] = Rounded(sum);
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + first + lane * ShuffledAcross::kLane),
                             _mm_packus_epi16(made[0], made[1]));
        }
    }
}

CASTORA_SSSE3 void AcrossHalvedSsse3(const uint16_t* in, const uint16_t* weights, uint8_t* out, int outputs) {
    constexpr int kWidth = 8;
    const __m128i near = _mm_set1_epi32(WeightPair(weights, 0, 4));
    const __m128i far = _mm_set1_epi32(WeightPair(weights, 2, 4));
    for (int step = 0; step * kWidth < outputs; ++step) {
        const int first = StepAt(step, kWidth, outputs);
        const uint16_t* const from = in + 2 * first;
        // Each product is summed with its neighbour's: samples 2i and 2i + 1, then 2i + 2 and 2i + 3.
        const __m128i nearSums =
            _mm_hadd_epi16(_mm_mulhi_epu16(Load128(from), near), _mm_mulhi_epu16(Load128(from + 8), near));
        const __m128i farSums =
            _mm_hadd_epi16(_mm_mulhi_epu16(Load128(from + 2), far), _mm_mulhi_epu16(Load128(from + 10), far));
        const __m128i made = Rounded(_mm_add_epi16(nearSums, farSums));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + first), _mm_packus_epi16(made, made));
    }
}

// 256-bit loops. AVX2's shuffles, pairwise sums and packs work within each 128-bit half, which the loops lay out for.
#define CASTORA_AVX2 __attribute__((target("avx2")))

CASTORA_AVX2 __m256i Load256(const void* from) {
    return _mm256_loadu_si256(static_cast<const __m256i*>(from));
}

CASTORA_AVX2 __m256i Rounded(__m256i sum) {
    return _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(1 << (kSummedBits - 1))), kSummedBits);
}

// Sixteen samples as 16-bit numbers.
CASTORA_AVX2 __m256i SixteenWidened(const uint8_t* samples) {
    return _mm256_cvtepu8_epi16(Load128(samples));
}

template <bool kWide>
CASTORA_AVX2 __m256i SixteenLevels(const uint8_t* row, int x) {
    if constexpr (!kWide)
        return SixteenWidened(row + x);
    return _mm256_min_epu16(Load256(row + 2 * x), _mm256_set1_epi16(kWideHighest));
}

// Sixteen levels as bytes in the low 128 bits, the quarters of a pack of them with themselves in the order given.
CASTORA_AVX2 __m128i PackedInOrder(__m256i levels, __m256i order) {
    return _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(_mm256_packus_epi16(levels, levels), order));
}

template <int kTaps, bool kWide>
CASTORA_AVX2 void DownAvx2(const uint8_t* const* rows, const uint16_t* weights, int taps, uint16_t* out, int count,
                           ptrdiff_t ahead) {
    constexpr int kWidth = 16;
    constexpr int kShift = kDownShift<kWide>;
    taps = kTaps > 0 ? kTaps : taps;
    const __m256i round = _mm256_set1_epi32(1 << (kShift - 1));
    for (int step = 0; step * kWidth < count; ++step) {
        const int x = StepAt(step, kWidth, count);
        FetchAhead<kWide>(rows, taps, ahead, x);
        __m256i low = round;
        __m256i high = round;
        for (int tap = 0; tap < taps; tap += 2) {
            const __m256i a = SixteenLevels<kWide>(rows[tap], x);
            const __m256i b = tap + 1 < taps ? SixteenLevels<kWide>(rows[tap + 1], x) : _mm256_setzero_si256();
            const __m256i pair = _mm256_set1_epi32(WeightPair(weights, tap, taps));
            low = _mm256_add_epi32(low, _mm256_madd_epi16(_mm256_unpacklo_epi16(a, b), pair));
            high = _mm256_add_epi32(high, _mm256_madd_epi16(_mm256_unpackhi_epi16(a, b), pair));
        }
        // Unpacking and packing within each half puts the samples back in their order.
        __m256i made = _mm256_packus_epi32(_mm256_srli_epi32(low, kShift), _mm256_srli_epi32(high, kShift));
        if constexpr (kWide)
            made = _mm256_min_epu16(made, _mm256_set1_epi16(static_cast<int16_t>(kHighestCarried)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), made);
    }
}

template <bool kWide>
CASTORA_AVX2 void DownMirroredAvx2(const uint8_t* const* rows, const uint16_t* weights, uint16_t* out, int count,
                                   ptrdiff_t ahead) {
    constexpr int kWidth = 16;
    constexpr int kShift = kDownShift<kWide>;
    const __m256i round = _mm256_set1_epi32(1 << (kShift - 1));
    const __m256i pair = _mm256_set1_epi32(WeightPair(weights, 0, 2));
    for (int step = 0; step * kWidth < count; ++step) {
        const int x = StepAt(step, kWidth, count);
        FetchAhead<kWide>(rows, 4, ahead, x);
        const __m256i outer = _mm256_add_epi16(SixteenLevels<kWide>(rows[0], x), SixteenLevels<kWide>(rows[3], x));
        const __m256i inner = _mm256_add_epi16(SixteenLevels<kWide>(rows[1], x), SixteenLevels<kWide>(rows[2], x));
        const __m256i low = _mm256_add_epi32(round, _mm256_madd_epi16(_mm256_unpacklo_epi16(outer, inner), pair));
        const __m256i high = _mm256_add_epi32(round, _mm256_madd_epi16(_mm256_unpackhi_epi16(outer, inner), pair));
        __m256i made = _mm256_packus_epi32(_mm256_srli_epi32(low, kShift), _mm256_srli_epi32(high, kShift));
        if constexpr (kWide)
            made = _mm256_min_epu16(made, _mm256_set1_epi16(static_cast<int16_t>(kHighestCarried)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), made);
    }
}

// Mirrored taps of 8-bit samples whose weights are whole multiples of what the sum is shifted by, as a picture halved
// has (1/8, 3/8, 3/8, 1/8): each sum then needs no rounding, and fits 16 bits, since the outer and the inner weight
// make half the whole weight, 128 such multiples, and each pair of samples at most 510. So each lane is multiplied and
// summed in 16 bits, half the work of the 32-bit sums, with the same levels.
CASTORA_AVX2 void DownMirroredWholeAvx2(const uint8_t* const* rows, const uint16_t* weights, uint16_t* out, int count,
                                        ptrdiff_t ahead) {
    constexpr int kWidth = 16;
    constexpr int kShift = kDownShift<false>;
    const __m256i outerWeight = _mm256_set1_epi16(static_cast<int16_t>(weights[0] >> kShift));
    const __m256i innerWeight = _mm256_set1_epi16(static_cast<int16_t>(weights[1] >> kShift));
    for (int step = 0; step * kWidth < count; ++step) {
        const int x = StepAt(step, kWidth, count);
        FetchAhead<false>(rows, 4, ahead, x);
        const __m256i outer = _mm256_add_epi16(SixteenLevels<false>(rows[0], x), SixteenLevels<false>(rows[3], x));
        const __m256i inner = _mm256_add_epi16(SixteenLevels<false>(rows[1], x), SixteenLevels<false>(rows[2], x));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x),
                            _mm256_add_epi16(_mm256_mullo_epi16(outer, outerWeight),
                                             _mm256_mullo_epi16(inner, innerWeight)));
    }
}

template <bool kWide>
CASTORA_AVX2 void CopyDownAvx2(const uint8_t* row, uint16_t* out, int count, ptrdiff_t ahead) {
    constexpr int kWidth = 16;
    for (int step = 0; step * kWidth < count; ++step) {
        const int x = StepAt(step, kWidth, count);
        FetchAhead<kWide>(&row, 1, ahead, x);
        __m256i made;
        if constexpr (kWide) {
            constexpr int kShift = kCarriedBits - (kWideSampleBits - 8);
            made = _mm256_min_epu16(_mm256_slli_epi16(SixteenLevels<true>(row, x), kShift),
                                    _mm256_set1_epi16(static_cast<int16_t>(kHighestCarried)));
        } else {
            made = _mm256_slli_epi16(SixteenWidened(row + x), kCarriedBits);
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), made);
    }
}

// For plans of kPairs pairs of lanes and kTaps taps, whose shuffles and weights stay in registers.
template <int kPairs, int kTaps>
CASTORA_AVX2 void AcrossShuffledAvx2(const uint16_t* in, const ShuffledAcross& plan, uint8_t* out, int outputs) {
    __m256i masks[kPairs][kTaps];
    __m256i weights[kPairs][kTaps];
    for (int pair = 0; pair < kPairs; ++pair) {
        for (int tap = 0; tap < kTaps; ++tap) {
            const size_t slot = LaneSlot(plan, 2 * pair, tap);
            masks[pair][tap] = Load256(plan.masks.data() + 16 * slot);
            weights[pair][tap] = Load256(plan.weights.data() + 8 * slot);
        }
    }
    // Each half of a vector holds the outputs of one lane.
    const __m256i order = _mm256_setr_epi32(0, 1, 4, 5, 2, 3, 6, 7);
    for (int step = 0; step * plan.outputs < outputs; ++step) {
        const int first = StepAt(step, plan.outputs, outputs);
        const uint16_t* const from = in + first / plan.period * plan.stride;
        for (int pair = 0; pair < kPairs; ++pair) {
            const __m256i samples =
                _mm256_inserti128_si256(_mm256_castsi128_si256(Load128(from + plan.loads[2 * pair])),
                                        Load128(from + plan.loads[2 * pair + 1]), 1);
            __m256i sum = _mm256_setzero_si256();
            for (int tap = 0; tap < kTaps; ++tap)
                sum = _mm256_add_epi16(
                    sum, _mm256_mulhi_epu16(_mm256_shuffle_epi8(samples, masks[pair][tap]), weights[pair][tap]));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + first + 2 * pair * ShuffledAcross::kLane),
                             PackedInOrder(Rounded(sum), order));
        }
    }
}

CASTORA_AVX2 void AcrossHalvedAvx2(const uint16_t* in, const uint16_t* weights, uint8_t* out, int outputs) {
    constexpr int kWidth = 16;
    const __m256i near = _mm256_set1_epi32(WeightPair(weights, 0, 4));
    const __m256i far = _mm256_set1_epi32(WeightPair(weights, 2, 4));
    // The pairwise sums of two vectors give outputs 0-3 and 8-11 in the low half, 4-7 and 12-15 in the high one.
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    for (int step = 0; step * kWidth < outputs; ++step) {
        const int first = StepAt(step, kWidth, outputs);
        const uint16_t* const from = in + 2 * first;
        const __m256i nearSums =
            _mm256_hadd_epi16(_mm256_mulhi_epu16(Load256(from), near), _mm256_mulhi_epu16(Load256(from + 16), near));
        const __m256i farSums =
            _mm256_hadd_epi16(_mm256_mulhi_epu16(Load256(from + 2), far), _mm256_mulhi_epu16(Load256(from + 18), far));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + first),
                         PackedInOrder(Rounded(_mm256_add_epi16(nearSums, farSums)), order));
    }
}

// Lines halved both ways in one pass. Each pair of samples is weighed by one multiply-add of bytes: across, samples
// 2i and 2i + 1 with the first two weights, 2i + 2 and 2i + 3 with the last two, each sum at most 255 times 128. Luma
// takes four rows, each weighed (1, 3, 3, 1) across and then so down, at most 255 times 64; chroma one row, its weights
// in 128ths. Each is rounded once. The steps are inlined always, as the packs' stores are (UyvyLines.cpp): GCC would
// call them, and reload the row pointers and weights for each.
constexpr uint8_t kHalvingWeights[4] = {1, 3, 3, 1};

template <bool kLuma>
[[gnu::always_inline]] CASTORA_SSSE3 inline __m128i HalvedEightSsse3(const uint8_t* const* rows, __m128i nearWeights,
                                                                     __m128i farWeights, int at) {
    const auto across = [&](int row) CASTORA_SSSE3 {
        return _mm_add_epi16(_mm_maddubs_epi16(Load128(rows[row] + at), nearWeights),
                             _mm_maddubs_epi16(Load128(rows[row] + at + 2), farWeights));
    };
    if constexpr (!kLuma)
        return _mm_srli_epi16(_mm_add_epi16(across(0), _mm_set1_epi16(64)), 7);
    const __m128i inner = _mm_add_epi16(across(1), across(2));
    const __m128i sum =
        _mm_add_epi16(_mm_add_epi16(across(0), across(3)), _mm_add_epi16(inner, _mm_add_epi16(inner, inner)));
    return _mm_srli_epi16(_mm_add_epi16(sum, _mm_set1_epi16(32)), 6);
}

template <bool kLuma>
CASTORA_SSSE3 void HalveSsse3(const uint8_t* const* rows, const uint8_t* weights, uint8_t* out, int outputs,
                              ptrdiff_t ahead) {
    constexpr int kWidth = 16;
    const __m128i nearWeights = _mm_set1_epi16(static_cast<int16_t>(weights[0] | weights[1] << 8));
    const __m128i farWeights = _mm_set1_epi16(static_cast<int16_t>(weights[2] | weights[3] << 8));
    for (int step = 0; step * kWidth < outputs; ++step) {
        const int x = StepAt(step, kWidth, outputs);
        FetchAhead<false>(rows, kLuma ? 4 : 1, ahead, 2 * x);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                         _mm_packus_epi16(HalvedEightSsse3<kLuma>(rows, nearWeights, farWeights, 2 * x),
                                          HalvedEightSsse3<kLuma>(rows, nearWeights, farWeights, 2 * x + 16)));
    }
}

template <bool kLuma>
[[gnu::always_inline]] CASTORA_AVX2 inline __m256i HalvedSixteenAvx2(const uint8_t* const* rows, __m256i nearWeights,
                                                                     __m256i farWeights, int at) {
    const auto across = [&](int row) CASTORA_AVX2 {
        return _mm256_add_epi16(_mm256_maddubs_epi16(Load256(rows[row] + at), nearWeights),
                                _mm256_maddubs_epi16(Load256(rows[row] + at + 2), farWeights));
    };
    if constexpr (!kLuma)
        return _mm256_srli_epi16(_mm256_add_epi16(across(0), _mm256_set1_epi16(64)), 7);
    const __m256i inner = _mm256_add_epi16(across(1), across(2));
    const __m256i sum = _mm256_add_epi16(_mm256_add_epi16(across(0), across(3)),
                                         _mm256_add_epi16(inner, _mm256_add_epi16(inner, inner)));
    return _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(32)), 6);
}

// Packing two vectors of sixteen within each half leaves their quarters in the order 0, 2, 1, 3.
constexpr int kQuartersInOrder = 0xD8;

template <bool kLuma>
CASTORA_AVX2 void HalveAvx2(const uint8_t* const* rows, const uint8_t* weights, uint8_t* out, int outputs,
                            ptrdiff_t ahead) {
    constexpr int kWidth = 32;
    const __m256i nearWeights = _mm256_set1_epi16(static_cast<int16_t>(weights[0] | weights[1] << 8));
    const __m256i farWeights = _mm256_set1_epi16(static_cast<int16_t>(weights[2] | weights[3] << 8));
    for (int step = 0; step * kWidth < outputs; ++step) {
        const int x = StepAt(step, kWidth, outputs);
        FetchAhead<false>(rows, kLuma ? 4 : 1, ahead, 2 * x);
        const __m256i made = _mm256_packus_epi16(HalvedSixteenAvx2<kLuma>(rows, nearWeights, farWeights, 2 * x),
                                                 HalvedSixteenAvx2<kLuma>(rows, nearWeights, farWeights, 2 * x + 32));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), _mm256_permute4x64_epi64(made, kQuartersInOrder));
    }
}

#endif

} // namespace

ShuffledAcross ShuffledAcross::Of(const int* starts, const uint16_t* weights, int taps, int period, int stride) {
    ShuffledAcross plan;
    constexpr int kLanePair = 2 * kLane;
    plan.outputs = period * kLanePair / std::gcd(period, kLanePair);
    plan.period = period;
    plan.stride = stride;
    plan.taps = taps;
    const int lanes = plan.outputs / kLane;
    if (taps > kMostTaps || lanes > kMostLanes)
        return {};
    plan.loads.resize(lanes);
    plan.masks.resize(static_cast<size_t>(lanes) * taps * 16);
    plan.weights.resize(static_cast<size_t>(lanes) * taps * kLane);
    for (int lane = 0; lane < lanes; ++lane) {
        const int first = lane * kLane;
        plan.loads[lane] = starts[first] - starts[0];
        for (int output = first; output < first + kLane; ++output) {
            const int offset = starts[output] - starts[first];
            if (offset < 0 || offset + taps > kLane)
                return {};
            for (int tap = 0; tap < taps; ++tap) {
                const size_t slot = LaneSlot(plan, lane, tap);
                const int sample = offset + tap;
                plan.masks[16 * slot + 2 * (output - first)] = static_cast<uint8_t>(2 * sample);
                plan.masks[16 * slot + 2 * (output - first) + 1] = static_cast<uint8_t>(2 * sample + 1);
                plan.weights[kLane * slot + output - first] = weights[static_cast<size_t>(output) * taps + tap];
            }
        }
    }
    return plan;
}

bool FilterDownVector(VectorSet set, const uint8_t* const* rows, const uint16_t* weights, int taps, uint16_t* out,
                      int count, bool wide, ptrdiff_t ahead) {
#if CASTORA_X86_VECTORS
    using Kernel = void (*)(const uint8_t* const*, const uint16_t*, int, uint16_t*, int, ptrdiff_t);
    // By the width of the samples and the count of taps, 0 for any count.
    constexpr Kernel kAvx2[2][5] = {
        {DownAvx2<0, false>, DownAvx2<1, false>, DownAvx2<2, false>, DownAvx2<3, false>, DownAvx2<4, false>},
        {DownAvx2<0, true>, DownAvx2<1, true>, DownAvx2<2, true>, DownAvx2<3, true>, DownAvx2<4, true>}};
    constexpr Kernel kSsse3[2][5] = {
        {DownSsse3<0, false>, DownSsse3<1, false>, DownSsse3<2, false>, DownSsse3<3, false>, DownSsse3<4, false>},
        {DownSsse3<0, true>, DownSsse3<1, true>, DownSsse3<2, true>, DownSsse3<3, true>, DownSsse3<4, true>}};
    const int unrolled = taps < static_cast<int>(std::size(kAvx2[0])) ? taps : 0;
    if (set == VectorSet::Portable || count < 16)
        return false;
    if (taps == 1 && weights[0] == 1 << kDownBits) {
        using Copy = void (*)(const uint8_t*, uint16_t*, int, ptrdiff_t);
        constexpr Copy kCopies[2][2] = {{CopyDownSsse3<false>, CopyDownSsse3<true>},
                                        {CopyDownAvx2<false>, CopyDownAvx2<true>}};
        return kCopies[set == VectorSet::Avx2][wide](rows[0], out, count, ahead), true;
    }
    constexpr int kWholeUnit = 1 << kDownShift<false>;
    if (taps == 4 && weights[0] == weights[3] && weights[1] == weights[2] && set == VectorSet::Avx2 && !wide &&
        weights[0] % kWholeUnit == 0 && weights[1] % kWholeUnit == 0)
        return DownMirroredWholeAvx2(rows, weights, out, count, ahead), true;
    if (taps == 4 && weights[0] == weights[3] && weights[1] == weights[2]) {
        using Mirrored = void (*)(const uint8_t* const*, const uint16_t*, uint16_t*, int, ptrdiff_t);
        constexpr Mirrored kMirrored[2][2] = {{DownMirroredSsse3<false>, DownMirroredSsse3<true>},
                                              {DownMirroredAvx2<false>, DownMirroredAvx2<true>}};
        return kMirrored[set == VectorSet::Avx2][wide](rows, weights, out, count, ahead), true;
    }
    return (set == VectorSet::Avx2 ? kAvx2 : kSsse3)[wide][unrolled](rows, weights, taps, out, count, ahead), true;
#endif
    return false;
}

bool FilterAcrossShuffled(VectorSet set, const uint16_t* in, const ShuffledAcross& plan, uint8_t* out, int outputs) {
    if (plan.outputs == 0 || outputs < plan.outputs)
        return false;
#if CASTORA_X86_VECTORS
    // The ratios of the block shapes that a plan is made for: by 3/2 three pairs of lanes to a group, by 2, 4/3 or
    // 8/3 one; each output from two samples.
    const int pairs = plan.outputs / (2 * ShuffledAcross::kLane);
    if (plan.taps != 2 || (pairs != 1 && pairs != 3))
        return false;
    if (set == VectorSet::Avx2)
        return (pairs == 3 ? AcrossShuffledAvx2<3, 2> : AcrossShuffledAvx2<1, 2>)(in, plan, out, outputs), true;
    if (set == VectorSet::Ssse3)
        return (pairs == 3 ? AcrossShuffledSsse3<6, 2> : AcrossShuffledSsse3<2, 2>)(in, plan, out, outputs), true;
#endif
    return false;
}

bool FilterAcrossHalved(VectorSet set, const uint16_t* in, const uint16_t* weights, uint8_t* out, int outputs) {
#if CASTORA_X86_VECTORS
    if (set == VectorSet::Avx2 && outputs >= 16)
        return AcrossHalvedAvx2(in, weights, out, outputs), true;
    if (set != VectorSet::Portable && outputs >= 8)
        return AcrossHalvedSsse3(in, weights, out, outputs), true;
#endif
    return false;
}

bool HalveLumaVector(VectorSet set, const uint8_t* const* rows, uint8_t* out, int outputs, ptrdiff_t ahead) {
#if CASTORA_X86_VECTORS
    if (set == VectorSet::Avx2 && outputs >= 32)
        return HalveAvx2<true>(rows, kHalvingWeights, out, outputs, ahead), true;
    if (set != VectorSet::Portable && outputs >= 16)
        return HalveSsse3<true>(rows, kHalvingWeights, out, outputs, ahead), true;
#endif
    return false;
}

bool HalveChromaVector(VectorSet set, const uint8_t* row, const uint8_t* weights, uint8_t* out, int outputs,
                       ptrdiff_t ahead) {
#if CASTORA_X86_VECTORS
    if (set == VectorSet::Avx2 && outputs >= 32)
        return HalveAvx2<false>(&row, weights, out, outputs, ahead), true;
    if (set != VectorSet::Portable && outputs >= 16)
        return HalveSsse3<false>(&row, weights, out, outputs, ahead), true;
#endif
    return false;
}
