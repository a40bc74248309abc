#include "media/core/ColorMatrix.h"

#include <algorithm>
#include <cmath>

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

// The template arguments are the places of the components in a pair of pixels.
template <int kY, int kCb, int kCr>
void ChangeRows(const PackedLines& lines, Contribution ofCb, Contribution ofCr) {
    const auto whole = [](int value) { return (value + (1 << (kFractionBits - 1))) >> kFractionBits; };
    const auto toByte = [](int value) { return static_cast<uint8_t>(std::clamp(value, 1, 254)); };
    const int pairs = (lines.width + 1) / 2;
    for (int row = 0; row < lines.height; ++row) {
        uint8_t* pair = lines.data + static_cast<ptrdiff_t>(row) * lines.pitch;
        for (int i = 0; i < pairs; ++i, pair += 4) {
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

void ChangeColorMatrix(const PackedLines& lines, AVColorSpace from, AVColorSpace to) {
    if (from == to)
        return;
    const Contribution ofCb = ContributionOf(1, 0, WeightsOf(from), WeightsOf(to));
    const Contribution ofCr = ContributionOf(0, 1, WeightsOf(from), WeightsOf(to));
    if (lines.format == AV_PIX_FMT_UYVY422)
        ChangeRows<1, 0, 2>(lines, ofCb, ofCr);
    else if (lines.format == AV_PIX_FMT_YUYV422)
        ChangeRows<0, 1, 3>(lines, ofCb, ofCr);
    else if (lines.format == AV_PIX_FMT_YVYU422)
        ChangeRows<0, 3, 1>(lines, ofCb, ofCr);
}
