#include "media/core/ColorMatrix.h"

#include <algorithm>
#include <cmath>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

constexpr int kFractionBits = 12;

struct LumaWeights {
    double red;
    double blue;
};

// What one step of a colour difference adds to each component, in fixed point. Grey is grey in every matrix.
struct Contribution {
    int y;
    int cb;
    int cr;
};

LumaWeights WeightsOf(AVColorSpace matrix) {
    if (matrix == AVCOL_SPC_BT709)
        return {0.2126, 0.0722};
    return matrix == AVCOL_SPC_BT2020_NCL ? LumaWeights{0.2627, 0.0593} : LumaWeights{0.299, 0.114};
}

Contribution ContributionOf(double cb, double cr, LumaWeights from, LumaWeights to) {
    constexpr double kLumaPerChromaStep = 219.0 / 224.0;
    const double red = 2 * (1 - from.red) * cr;
    const double blue = 2 * (1 - from.blue) * cb;
    const double green = -(from.red * red + from.blue * blue) / (1 - from.red - from.blue);
    const double y = to.red * red + to.blue * blue + (1 - to.red - to.blue) * green;
    const auto fixed = [](double value) { return static_cast<int>(std::lround(value * (1 << kFractionBits))); };
    return {fixed(y * kLumaPerChromaStep), fixed((blue - y) / (2 * (1 - to.blue))),
            fixed((red - y) / (2 * (1 - to.red)))};
}

#if defined(__x86_64__) || defined(__i386__)
#define CASTORA_AVX2 __attribute__((target("avx2")))

// Two contributions as the pair of 16-bit weights that a multiply-add of Cb and Cr takes.
CASTORA_AVX2 __m256i Weighing(int ofBlue, int ofRed) {
    return _mm256_set1_epi32(static_cast<int32_t>((ofBlue & 0xFFFF) | (static_cast<uint32_t>(ofRed) << 16)));
}

// What a pair of contributions makes of the Cb and Cr of each 32-bit lane, rounded to whole levels.
CASTORA_AVX2 __m256i Whole(__m256i chroma, __m256i weighing) {
    const __m256i half = _mm256_set1_epi32(1 << (kFractionBits - 1));
    return _mm256_srai_epi32(_mm256_add_epi32(_mm256_madd_epi16(chroma, weighing), half), kFractionBits);
}

// Two numbers of each 32-bit lane, each of 16 bits, as its two halves.
CASTORA_AVX2 __m256i Halves(__m256i low, __m256i high) {
    return _mm256_or_si256(_mm256_and_si256(low, _mm256_set1_epi32(0xFFFF)), _mm256_slli_epi32(high, 16));
}

CASTORA_AVX2 __m256i ToByte(__m256i levels) {
    return _mm256_min_epi16(_mm256_max_epi16(levels, _mm256_set1_epi16(1)), _mm256_set1_epi16(254));
}

// Eight pairs of UYVY at a time, each pair a 32-bit lane of U, Y, V, Y, with the steps of the portable loop below.
// Returns the pairs it changed, from the first on.
CASTORA_AVX2 int ChangeUyvyAvx2(uint8_t* line, int pairs, Contribution ofCb, Contribution ofCr) {
    constexpr int kWidth = 8;
    const __m256i toY = Weighing(ofCb.y, ofCr.y);
    const __m256i toCb = Weighing(ofCb.cb, ofCr.cb);
    const __m256i toCr = Weighing(ofCb.cr, ofCr.cr);
    const __m256i grey = _mm256_set1_epi16(128);
    int done = 0;
    for (; done + kWidth <= pairs; done += kWidth) {
        auto* const at = reinterpret_cast<__m256i*>(line + 4 * done);
        const __m256i pixels = _mm256_loadu_si256(at);
        // Cb and Cr less 128 as the two 16-bit halves of each lane; the two lumas likewise.
        const __m256i chroma = _mm256_sub_epi16(_mm256_and_si256(pixels, _mm256_set1_epi16(0xFF)), grey);
        const __m256i lumas = _mm256_srli_epi16(pixels, 8);
        const __m256i luma = Whole(chroma, toY);
        const __m256i changedLumas = ToByte(_mm256_add_epi16(lumas, Halves(luma, luma)));
        const __m256i changedChroma = ToByte(_mm256_add_epi16(Halves(Whole(chroma, toCb), Whole(chroma, toCr)), grey));
        _mm256_storeu_si256(at, _mm256_or_si256(changedChroma, _mm256_slli_epi16(changedLumas, 8)));
    }
    return done;
}
#endif

// The template arguments are the places of the components in a pair of pixels.
template <int kY, int kCb, int kCr>
void ChangeRows(const PackedLines& lines, Contribution ofCb, Contribution ofCr, VectorSet vectors) {
    const auto whole = [](int value) { return (value + (1 << (kFractionBits - 1))) >> kFractionBits; };
    const auto toByte = [](int value) { return static_cast<uint8_t>(std::clamp(value, 1, 254)); };
    const int pairs = (lines.width + 1) / 2;
    for (int row = 0; row < lines.height; ++row) {
        uint8_t* pair = lines.data + static_cast<ptrdiff_t>(row) * lines.pitch;
        int i = 0;
#if defined(__x86_64__) || defined(__i386__)
        if (kCb == 0 && kY == 1 && vectors == VectorSet::Avx2) {
            i = ChangeUyvyAvx2(pair, pairs, ofCb, ofCr);
            pair += 4 * i;
        }
#endif
        for (; i < pairs; ++i, pair += 4) {
            const int cb = pair[kCb] - 128;
            const int cr = pair[kCr] - 128;
            const int luma = whole(ofCb.y * cb + ofCr.y * cr);
            pair[kY] = toByte(pair[kY] + luma);
            pair[kY + 2] = toByte(pair[kY + 2] + luma);
            pair[kCb] = toByte(128 + whole(ofCb.cb * cb + ofCr.cb * cr));
            pair[kCr] = toByte(128 + whole(ofCb.cr * cb + ofCr.cr * cr));
        }
    }
}

} // namespace

bool CanChangeColorMatrix(AVPixelFormat format) {
    return format == AV_PIX_FMT_UYVY422 || format == AV_PIX_FMT_YUYV422 || format == AV_PIX_FMT_YVYU422;
}

void ChangeColorMatrix(CXAVFrame& frame, AVColorSpace from, AVColorSpace to) {
    ChangeColorMatrix({frame.GetData(), frame.GetPitch(), frame.GetWidth(), frame.GetHeight(), frame.GetFormat()},
                      from, to);
}

void ChangeColorMatrix(const PackedLines& lines, AVColorSpace from, AVColorSpace to, VectorSet vectors) {
    if (from == to)
        return;
    const Contribution ofCb = ContributionOf(1, 0, WeightsOf(from), WeightsOf(to));
    const Contribution ofCr = ContributionOf(0, 1, WeightsOf(from), WeightsOf(to));
    if (lines.format == AV_PIX_FMT_UYVY422)
        ChangeRows<1, 0, 2>(lines, ofCb, ofCr, vectors);
    else if (lines.format == AV_PIX_FMT_YUYV422)
        ChangeRows<0, 1, 3>(lines, ofCb, ofCr, vectors);
    else if (lines.format == AV_PIX_FMT_YVYU422)
        ChangeRows<0, 3, 1>(lines, ofCb, ofCr, vectors);
}
