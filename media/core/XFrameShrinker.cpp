#include "media/core/XFrameShrinker.h"

#include "media/core/Ffmpeg.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

static_assert(std::endian::native == std::endian::little, "a BGRA pixel is written as one word");

// The sums of a destination line's source lines are kept in 16 bits.
constexpr int kMostLinesInABox = 65535 / 255;

// The first of `size` pixels whose centre lies in share `index` of `count` equal shares, or beyond it.
int ShareStart(int index, int size, int count) {
    return static_cast<int>((2 * int64_t{index} * size + count - 1) / (2 * int64_t{count}));
}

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
    const Lines lines = LinesOf(source, destination.GetHeight());
    if (!CanShrink(destination, source, lines))
        return m_scaler.Convert(destination, source);
    const Matrix matrix(source.GetColorMatrix(), source.Get()->color_range == AVCOL_RANGE_JPEG);
    PlanColumns(source.GetWidth(), destination.GetWidth());
    const int height = destination.GetHeight();
    for (int row = 0; row < height; ++row) {
        const int first = ShareStart(row, lines.count, height);
        const int end = ShareStart(row + 1, lines.count, height);
        SumLines(lines, first, end, source.GetWidth());
        TakeMeans(end - first);
        ConvertMeans(destination.GetData() + ptrdiff_t{row} * destination.GetPitch(), matrix);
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

bool CXFrameShrinker::CanShrink(const CXAVFrame& destination, const CXAVFrame& source, const Lines& lines) const {
    if (source.IsEmpty() || destination.IsEmpty() || source.GetFormat() != AV_PIX_FMT_UYVY422 ||
        destination.GetFormat() != AV_PIX_FMT_BGRA || source.GetWidth() % 2 != 0)
        return false;
    const int height = destination.GetHeight();
    return 2 * destination.GetWidth() <= source.GetWidth() && 2 * height <= lines.count &&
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

// Written for the compiler to vectorise.
void CXFrameShrinker::SumLines(const Lines& lines, int first, int end, int width) {
    const size_t samples = static_cast<size_t>(width) * 2;
    m_sums.resize(samples);
    uint16_t* __restrict const sums = m_sums.data();
    const uint8_t* __restrict firstLine = lines.first + first * lines.pitch;
    for (size_t at = 0; at < samples; ++at)
        sums[at] = firstLine[at];
    for (int index = first + 1; index < end; ++index) {
        const uint8_t* __restrict line = lines.first + index * lines.pitch;
        for (size_t at = 0; at < samples; ++at)
            sums[at] = static_cast<uint16_t>(sums[at] + line[at]);
    }
}

// A pair is blue, the left luma, red, the right luma; both pixels have the pair's colour. The sums of a column's pairs
// come from running totals over the line, since a column holds only a few.
void CXFrameShrinker::TakeMeans(int lines) {
    const size_t pairs = m_sums.size() / 4;
    m_totals.resize(3 * (pairs + 1));
    uint32_t* total = m_totals.data();
    uint32_t luma = 0;
    uint32_t cb = 0;
    uint32_t cr = 0;
    for (const uint16_t* pair = m_sums.data(); pair < m_sums.data() + 4 * pairs; pair += 4, total += 3) {
        total[0] = luma;
        total[1] = cb;
        total[2] = cr;
        luma += pair[1] + pair[3];
        cb += pair[0];
        cr += pair[2];
    }
    total[0] = luma;
    total[1] = cb;
    total[2] = cr;

    const size_t width = m_columns.size();
    m_means.resize(3 * width);
    const float perLine = 1.0f / static_cast<float>(lines);
    for (size_t column = 0; column < width; ++column) {
        const Share& share = m_columns[column];
        const uint32_t* const from = &m_totals[3 * static_cast<size_t>(share.firstPair)];
        const uint32_t* const to = &m_totals[3 * static_cast<size_t>(share.endPair)];
        uint32_t luma = to[0] - from[0];
        uint32_t cb = 2 * (to[1] - from[1]);
        uint32_t cr = 2 * (to[2] - from[2]);
        const auto addHalfPair = [&](size_t index, int sign) {
            const uint16_t* const half = &m_sums[4 * index];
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

// Written for the compiler to vectorise.
void CXFrameShrinker::ConvertMeans(uint8_t* __restrict destination, const Matrix& matrix) const {
    const size_t width = m_columns.size();
    const float* __restrict const lumas = m_means.data();
    const float* __restrict const blues = lumas + width;
    const float* __restrict const reds = blues + width;
    // Rounded; what lies below 0 is cut off after its conversion, which rounds towards 0.
    const auto level = [](float value) {
        return static_cast<uint32_t>(std::clamp(static_cast<int32_t>(value + 0.5f), 0, 255));
    };
    for (size_t column = 0; column < width; ++column) {
        const float y = (lumas[column] - matrix.black) * matrix.ofLuma;
        const float blue = blues[column] - 128;
        const float red = reds[column] - 128;
        const uint32_t pixel = level(y + matrix.blueOfCb * blue) |
                               level(y - matrix.greenOfCb * blue - matrix.greenOfCr * red) << 8 |
                               level(y + matrix.redOfCr * red) << 16 | 0xFF000000;
        std::memcpy(destination + 4 * column, &pixel, sizeof pixel);
    }
}
