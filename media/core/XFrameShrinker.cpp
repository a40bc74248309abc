#include "media/core/XFrameShrinker.h"

#include "media/core/Ffmpeg.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if CASTORA_X86_VECTORS
#include <immintrin.h>
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

static_assert(std::endian::native == std::endian::little, "a BGRA pixel is written as one word");

// The sums of a destination line's source lines are kept in 16 bits.
constexpr int kMostLinesInABox = 65535 / 255;

// The first of `size` pixels whose centre lies in share `index` of `count` equal shares, or beyond it.
int ShareStart(int index, int size, int count) {
    return static_cast<int>((2 * int64_t{index} * size + count - 1) / (2 * int64_t{count}));
}

// The samples of `count` lines from `first` on, `pitch` apart, summed sample by sample. Written for the compiler to
// vectorise.
void SumPortable(uint16_t* __restrict sums, const uint8_t* first, ptrdiff_t pitch, int count, size_t samples) {
    const uint8_t* __restrict const firstLine = first;
    for (size_t at = 0; at < samples; ++at)
        sums[at] = firstLine[at];
    for (int index = 1; index < count; ++index) {
        const uint8_t* __restrict line = first + index * pitch;
        for (size_t at = 0; at < samples; ++at)
            sums[at] = static_cast<uint16_t>(sums[at] + line[at]);
    }
}

// The four samples of `count` pairs of UYVY sums, each summed over the pairs.
void SumPairs(const uint16_t* pairs, int count, uint32_t sums[4]) {
#if defined(__SSE2__)
    // A pair's four samples side by side in 32-bit lanes: the processors of the build's baseline all have them.
    __m128i total = _mm_setzero_si128();
    for (const uint16_t* pair = pairs; pair < pairs + 4 * count; pair += 4) {
        const __m128i samples = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pair));
        total = _mm_add_epi32(total, _mm_unpacklo_epi16(samples, _mm_setzero_si128()));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(sums), total);
#else
    std::fill_n(sums, 4, 0u);
    for (const uint16_t* pair = pairs; pair < pairs + 4 * count; pair += 4) {
        for (int sample = 0; sample < 4; ++sample)
            sums[sample] += pair[sample];
    }
#endif
}

#if CASTORA_X86_VECTORS

#define CASTORA_AVX2 __attribute__((target("avx2")))

// 32 samples at a time, summed over every line in registers and stored once. The source lines are a field's, each as
// long as a page or so and a line apart, where the processor's own prefetch stops; so the lines of the next box,
// `ahead` of these, are asked for a cache line at a time as these are summed, and come while the means are taken.
CASTORA_AVX2 void SumAvx2(uint16_t* sums, const uint8_t* first, ptrdiff_t pitch, int count, int ahead, size_t samples) {
    constexpr size_t kStep = 32;
    constexpr size_t kCacheLine = 64;
    size_t at = 0;
    for (; at + kStep <= samples; at += kStep) {
        __m256i low = _mm256_setzero_si256();
        __m256i high = _mm256_setzero_si256();
        for (int index = 0; index < count; ++index) {
            const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(first + index * pitch + at));
            low = _mm256_add_epi16(low, _mm256_cvtepu8_epi16(_mm256_castsi256_si128(bytes)));
            high = _mm256_add_epi16(high, _mm256_cvtepu8_epi16(_mm256_extracti128_si256(bytes, 1)));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(sums + at), low);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(sums + at + kStep / 2), high);
        if (at % kCacheLine == 0) {
            for (int index = count; index < count + ahead; ++index)
                _mm_prefetch(reinterpret_cast<const char*>(first + index * pitch + at), _MM_HINT_T0);
        }
    }
    if (at < samples) {
        // The last samples of a line shorter than a whole number of steps, as the portable loop sums them.
        for (size_t tail = at; tail < samples; ++tail) {
            uint16_t sum = 0;
            for (int index = 0; index < count; ++index)
                sum = static_cast<uint16_t>(sum + first[index * pitch + tail]);
            sums[tail] = sum;
        }
    }
}

// Eight levels rounded and cut off to 0 to 255, as ConvertMeans does.
CASTORA_AVX2 __m256i Levels(__m256 values) {
    const __m256i rounded = _mm256_cvttps_epi32(_mm256_add_ps(values, _mm256_set1_ps(0.5f)));
    return _mm256_min_epi32(_mm256_max_epi32(rounded, _mm256_setzero_si256()), _mm256_set1_epi32(255));
}

// Eight columns at a time of what ConvertMeans makes, by the same steps in the same order, so to the same bytes; the
// matrix's terms in its order. Returns the columns made.
CASTORA_AVX2 size_t ConvertMeansAvx2(uint32_t* pixels, const float* lumas, const float* blues, const float* reds,
                                     size_t width, const float (&terms)[6]) {
    constexpr size_t kStep = 8;
    const __m256 black = _mm256_set1_ps(terms[0]);
    const __m256 ofLuma = _mm256_set1_ps(terms[1]);
    const __m256 redOfCr = _mm256_set1_ps(terms[2]);
    const __m256 greenOfCb = _mm256_set1_ps(terms[3]);
    const __m256 greenOfCr = _mm256_set1_ps(terms[4]);
    const __m256 blueOfCb = _mm256_set1_ps(terms[5]);
    const __m256 middle = _mm256_set1_ps(128);
    size_t column = 0;
    for (; column + kStep <= width; column += kStep) {
        const __m256 y = _mm256_mul_ps(_mm256_sub_ps(_mm256_loadu_ps(lumas + column), black), ofLuma);
        const __m256 blue = _mm256_sub_ps(_mm256_loadu_ps(blues + column), middle);
        const __m256 red = _mm256_sub_ps(_mm256_loadu_ps(reds + column), middle);
        const __m256i b = Levels(_mm256_add_ps(y, _mm256_mul_ps(blueOfCb, blue)));
        const __m256i g =
            Levels(_mm256_sub_ps(_mm256_sub_ps(y, _mm256_mul_ps(greenOfCb, blue)), _mm256_mul_ps(greenOfCr, red)));
        const __m256i r = Levels(_mm256_add_ps(y, _mm256_mul_ps(redOfCr, red)));
        const __m256i pixel = _mm256_or_si256(_mm256_or_si256(b, _mm256_slli_epi32(g, 8)),
                                              _mm256_or_si256(_mm256_slli_epi32(r, 16), _mm256_set1_epi32(-16777216)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + column), pixel);
    }
    return column;
}

#endif

} // namespace

// Y'CbCr to R'G'B'.
struct CXFrameShrinker::Matrix {
    float black;
    float ofLuma;
    float redOfCr;
    float greenOfCb;
    float greenOfCr;
    float blueOfCb;

    Matrix(AVColorSpace matrix, bool fullRange) {
        const double kr = matrix == AVCOL_SPC_BT709 ? 0.2126 : matrix == AVCOL_SPC_BT2020_NCL ? 0.2627 : 0.299;
        const double kb = matrix == AVCOL_SPC_BT709 ? 0.0722 : matrix == AVCOL_SPC_BT2020_NCL ? 0.0593 : 0.114;
        const double kg = 1 - kr - kb;
        const double chromaScale = fullRange ? 1 : 255.0 / 224;
        black = fullRange ? 0 : 16;
        ofLuma = static_cast<float>(fullRange ? 1 : 255.0 / 219);
        redOfCr = static_cast<float>(2 * (1 - kr) * chromaScale);
        blueOfCb = static_cast<float>(2 * (1 - kb) * chromaScale);
        greenOfCb = static_cast<float>(2 * kb * (1 - kb) / kg * chromaScale);
        greenOfCr = static_cast<float>(2 * kr * (1 - kr) / kg * chromaScale);
    }
};

bool CXFrameShrinker::Convert(CXAVFrame& destination, const CXAVFrame& source) {
    if (destination.IsEmpty() || destination.GetFormat() != AV_PIX_FMT_BGRA)
        return m_scaler.Convert(destination, source);
    return Shrink(destination.GetData(), {destination.GetWidth(), destination.GetHeight()}, destination.GetPitch(),
                  source) ||
           m_scaler.Convert(destination, source);
}

bool CXFrameShrinker::Shrink(uint8_t* destination, CSize size, ptrdiff_t pitch, const CXAVFrame& source) {
    const Lines lines = LinesOf(source, size.cy);
    if (!destination || !CanShrink(size, source, lines))
        return false;
    const Matrix matrix(source.GetColorMatrix(), source.Get()->color_range == AVCOL_RANGE_JPEG);
    PlanColumns(source.GetWidth(), size.cx);
    const int height = size.cy;
    for (int row = 0; row < height; ++row) {
        const int first = ShareStart(row, lines.count, height);
        const int end = ShareStart(row + 1, lines.count, height);
        const int nextEnd = row + 1 < height ? ShareStart(row + 2, lines.count, height) : end;
        SumLines(lines, first, end, nextEnd, source.GetWidth());
        TakeMeans(end - first);
        ConvertMeans(destination + row * pitch, matrix);
    }
    return true;
}

// Of an interlaced frame only the first field, a picture of one moment at half the reading, where it has lines enough.
CXFrameShrinker::Lines CXFrameShrinker::LinesOf(const CXAVFrame& source, int height) {
    const int top = GetBlankingLines(source);
    const Lines frame = {source.GetData() + ptrdiff_t{top} * source.GetPitch(), source.GetPitch(),
                         source.GetHeight() - top};
    const FieldMode fields = source.GetFieldMode();
    const int fieldLines = fields == FieldMode::TopFirst ? (frame.count + 1) / 2 : frame.count / 2;
    if (!IsInterlaced(fields) || fieldLines < 2 * height)
        return frame;
    return {frame.first + (fields == FieldMode::BottomFirst ? frame.pitch : 0), 2 * frame.pitch, fieldLines};
}

bool CXFrameShrinker::CanShrink(CSize size, const CXAVFrame& source, const Lines& lines) {
    if (source.IsEmpty() || size.cx <= 0 || size.cy <= 0 || source.GetFormat() != AV_PIX_FMT_UYVY422 ||
        source.GetWidth() % 2 != 0)
        return false;
    const int height = size.cy;
    return 2 * size.cx <= source.GetWidth() && 2 * height <= lines.count &&
           (lines.count + height - 1) / height <= kMostLinesInABox;
}

void CXFrameShrinker::PlanColumns(int sourceWidth, int width) {
    m_columns.resize(width);
    for (int column = 0; column < width; ++column) {
        const int first = ShareStart(column, sourceWidth, width);
        const int end = ShareStart(column + 1, sourceWidth, width);
        m_columns[column] = {first / 2, end / 2, first % 2 != 0, end % 2 != 0, 1.0f / static_cast<float>(end - first)};
    }
}

void CXFrameShrinker::SumLines(const Lines& lines, int first, int end, int nextEnd, int width) {
    const size_t samples = static_cast<size_t>(width) * 2;
    m_sums.resize(samples);
    const uint8_t* const firstLine = lines.first + first * lines.pitch;
#if CASTORA_X86_VECTORS
    if (m_vectors == VectorSet::Avx2)
        return SumAvx2(m_sums.data(), firstLine, lines.pitch, end - first, nextEnd - end, samples);
#endif
    SumPortable(m_sums.data(), firstLine, lines.pitch, end - first, samples);
}

// A pair is blue, the left luma, red, the right luma; both pixels have the pair's colour. A column holds only a few
// pairs, each summed on its own, the four samples of a pair side by side.
void CXFrameShrinker::TakeMeans(int lines) {
    const size_t width = m_columns.size();
    m_means.resize(3 * width);
    const uint16_t* const sums = m_sums.data();
    const float perLine = 1.0f / static_cast<float>(lines);
    for (size_t column = 0; column < width; ++column) {
        const Share& share = m_columns[column];
        uint32_t pairSums[4];
        SumPairs(sums + 4 * share.firstPair, share.endPair - share.firstPair, pairSums);
        uint32_t luma = pairSums[1] + pairSums[3];
        uint32_t cb = 2 * pairSums[0];
        uint32_t cr = 2 * pairSums[2];
        const auto addHalfPair = [&](int index, int sign) {
            const uint16_t* const half = sums + 4 * index;
            luma += sign * half[1];
            cb += sign * half[0];
            cr += sign * half[2];
        };
        if (share.startsMidPair)
            addHalfPair(share.firstPair, -1);
        if (share.endsMidPair)
            addHalfPair(share.endPair, 1);
        const float perSample = share.perPixel * perLine;
        m_means[column] = static_cast<float>(luma) * perSample;
        m_means[width + column] = static_cast<float>(cb) * perSample;
        m_means[2 * width + column] = static_cast<float>(cr) * perSample;
    }
}

void CXFrameShrinker::ConvertMeans(uint8_t* __restrict destination, const Matrix& matrix) const {
    const size_t width = m_columns.size();
    const float* __restrict const lumas = m_means.data();
    const float* __restrict const blues = lumas + width;
    const float* __restrict const reds = blues + width;
    size_t column = 0;
#if CASTORA_X86_VECTORS
    if (m_vectors == VectorSet::Avx2) {
        const float terms[6] = {matrix.black,     matrix.ofLuma,    matrix.redOfCr,
                                matrix.greenOfCb, matrix.greenOfCr, matrix.blueOfCb};
        column = ConvertMeansAvx2(reinterpret_cast<uint32_t*>(destination), lumas, blues, reds, width, terms);
    }
#endif
    // Rounded; what lies below 0 is cut off after its conversion, which rounds towards 0.
    const auto level = [](float value) {
        return static_cast<uint32_t>(std::clamp(static_cast<int32_t>(value + 0.5f), 0, 255));
    };
    for (; column < width; ++column) {
        const float y = (lumas[column] - matrix.black) * matrix.ofLuma;
        const float blue = blues[column] - 128;
        const float red = reds[column] - 128;
        const uint32_t pixel = level(y + matrix.blueOfCb * blue) |
                               level(y - matrix.greenOfCb * blue - matrix.greenOfCr * red) << 8 |
                               level(y + matrix.redOfCr * red) << 16 | 0xFF000000;
        std::memcpy(destination + 4 * column, &pixel, sizeof pixel);
    }
}
