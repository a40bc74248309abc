#include "graphics/image/Interpolation.h"

#include "graphics/image/RasterImage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using std::numbers::pi;

constexpr int kLanczosWindow = 6;

double Sinc(double x) {
    return x == 0 ? 1 : std::sin(pi * x) / (pi * x);
}

double BSpline(double x) {
    const auto cube = [](double t) { return t > 0 ? t * t * t : 0; };
    return x > 2 ? 0 : (cube(x + 2) - 4 * cube(x + 1) + 6 * cube(x) - 4 * cube(x - 1)) / 6;
}

// The kernels below are symmetric and take the absolute distance.
double CubicConvolution(double d, double a) {
    if (d < 1)
        return ((a + 2) * d - (a + 3)) * d * d + 1;
    return d < 2 ? a * (((d - 5) * d + 8) * d - 4) : 0;
}

double Hermite(double d, double scale) {
    return scale * (2 * d - 3) * d * d + 1;
}

double Quadratic(double d) {
    if (d < 0.5)
        return 0.75 - d * d;
    return d < 1.5 ? 0.5 * (d - 1.5) * (d - 1.5) : 0;
}

double Mitchell(double d) {
    if (d < 1)
        return (7.0 / 6 * d - 2) * d * d + 8.0 / 9;
    return d < 2 ? ((-7.0 / 18 * d + 2) * d - 10.0 / 3) * d + 16.0 / 9 : 0;
}

// How many taps lie on either side of the sample.
int Reach(Interpolation method) {
    if (method == Interpolation::Lanczos)
        return kLanczosWindow;
    return method >= Interpolation::BSpline && method <= Interpolation::CatmullRom ? 2 : 1;
}

double BringInside(double position, int size, EdgeRule edge) {
    switch (edge) {
    case EdgeRule::Wrap:
        return position - std::floor(position / size) * size;
    case EdgeRule::Repeat:
        return std::clamp(position, 0.0, size - 1.0);
    case EdgeRule::Mirror:
        if (position < 0)
            return std::fmod(-position, size);
        return position >= size ? size - std::fmod(position, size) - 1 : position;
    default:
        return position;
    }
}

RgbQuad OutsideColor(const CRasterImage& image, const Sampling& sampling) {
    if (sampling.edge == EdgeRule::Transparent && image.HasAlpha())
        return sampling.replacement.WithAlpha(0);
    const bool keyed = sampling.edge == EdgeRule::Background || sampling.edge == EdgeRule::Transparent;
    return keyed && image.IsTransparent() ? image.TransparentColor() : sampling.replacement;
}

RgbQuad TapColor(const CRasterImage& image, int x, int y, const Sampling& sampling) {
    if (!image.Contains(x, y)) {
        x = static_cast<int>(BringInside(x, image.Width(), sampling.edge));
        y = static_cast<int>(BringInside(y, image.Height(), sampling.edge));
    }
    return image.Contains(x, y) ? image.PixelColor(x, y) : OutsideColor(image, sampling);
}

} // namespace

double KernelWeight(Interpolation method, double distance) {
    const double d = std::abs(distance);
    switch (method) {
    case Interpolation::BSpline:
        return BSpline(distance);
    case Interpolation::Cubic:
        return CubicConvolution(d, -1);
    case Interpolation::CubicHalf:
    case Interpolation::CatmullRom:
        return CubicConvolution(d, -0.5);
    case Interpolation::Lanczos:
        return d < kLanczosWindow ? Sinc(d) * Sinc(d / kLanczosWindow) : 0;
    case Interpolation::Nearest:
    case Interpolation::Box:
        return distance >= -0.5 && distance < 0.5;
    case Interpolation::Hermite:
        return d < 1 ? Hermite(d, 1) : 0;
    case Interpolation::ScaledHermite:
        return distance >= -1 && distance < 1 ? Hermite(d, 0.92) : 0;
    case Interpolation::Sinc:
        return Sinc(d);
    case Interpolation::Blackman:
        return 0.42 + 0.5 * std::cos(pi * d) + 0.08 * std::cos(2 * pi * d);
    case Interpolation::Bessel:
        return d == 0 ? pi / 4 : j1(pi * d) / (2 * d);
    case Interpolation::Gaussian:
        return std::exp(-2 * d * d) * std::sqrt(2 / pi);
    case Interpolation::Quadratic:
        return Quadratic(d);
    case Interpolation::Mitchell:
        return Mitchell(d);
    default:
        return std::max(1 - d, 0.0);
    }
}

RgbQuad SampleInterpolated(const CRasterImage& image, double x, double y, const Sampling& sampling) {
    if (!image.HasPixels())
        return sampling.replacement;
    if (sampling.method == Interpolation::Nearest)
        return TapColor(image, static_cast<int>(x + 0.5), static_cast<int>(y + 0.5), sampling);

    const int reach = Reach(sampling.method);
    const int taps = 2 * reach;
    if (reach > 1) {
        x = BringInside(x, image.Width(), sampling.edge);
        y = BringInside(y, image.Height(), sampling.edge);
    }
    const int left = static_cast<int>(std::floor(x)) - reach + 1;
    const int bottom = static_cast<int>(std::floor(y)) - reach + 1;
    const bool inside = image.Contains(left, bottom) && image.Contains(left + taps - 1, bottom + taps - 1);
    if (!inside && reach > 1 && sampling.edge >= EdgeRule::Color && sampling.edge <= EdgeRule::Transparent)
        return OutsideColor(image, sampling);

    double columnWeights[2 * kLanczosWindow];
    for (int i = 0; i < taps; ++i)
        columnWeights[i] = KernelWeight(sampling.method, left + i - x);
    CColorSum sum;
    for (int row = bottom; row < bottom + taps; ++row) {
        const double rowWeight = KernelWeight(sampling.method, row - y);
        for (int i = 0; i < taps; ++i)
            sum.Add(TapColor(image, left + i, row, sampling), columnWeights[i] * rowWeight);
    }
    return sum.Average();
}

RgbQuad SampleArea(const CRasterImage& image, double x, double y, double width, double height,
                   const Sampling& sampling) {
    if (width <= 1 && height <= 1)
        return SampleInterpolated(image, x, y, sampling);

    const auto pieceEnd = [](double start, double end) { return std::min(std::floor(start + 0.5) + 0.5, end); };
    const double right = x + width / 2;
    const double top = y + height / 2;
    CColorSum sum;
    for (double y0 = y - height / 2, y1; y0 < top; y0 = y1) {
        y1 = pieceEnd(y0, top);
        for (double x0 = x - width / 2, x1; x0 < right; x0 = x1) {
            x1 = pieceEnd(x0, right);
            sum.Add(SampleInterpolated(image, (x0 + x1) / 2, (y0 + y1) / 2, sampling), (x1 - x0) * (y1 - y0));
        }
    }
    return sum.Average();
}

void CColorSum::Add(RgbQuad color, double weight) {
    m_blue += color.blue * weight;
    m_green += color.green * weight;
    m_red += color.red * weight;
    m_alpha += color.alpha * weight;
    m_weight += weight;
}

RgbQuad CColorSum::Average() const {
    return m_weight == 0 ? RgbQuad{} : Scaled(m_weight, 0.5);
}

RgbQuad CColorSum::Scaled(double divisor, double bias) const {
    const auto channel = [&](double sum) { return static_cast<uint8_t>(std::clamp(sum / divisor + bias, 0.0, 255.0)); };
    return {channel(m_blue), channel(m_green), channel(m_red), channel(m_alpha)};
}
