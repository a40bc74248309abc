#include "graphics/image/Resample.h"

#include "graphics/image/RasterTransform.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kWhole = 1000; // areas are weighted in thousandths

// Maps output pixels to source pixels along one axis.
class CAxisScale {
public:
    CAxisScale(int sourceSize, int size) : m_sourceSize(sourceSize), m_size(size) {}

    double Factor() const { return double(m_sourceSize) / double(m_size); }
    double Position(int pixel) const { return double(pixel * m_sourceSize) / double(m_size); }
    double Centre(int pixel) const { return (pixel + 0.5) * Factor() - 0.5; }
    int First(int pixel) const { return static_cast<int>(pixel * m_sourceSize / m_size); }
    int Last(int pixel) const { return static_cast<int>(((pixel + 1) * m_sourceSize - 1) / m_size); }

    // The thousandths of a source pixel that an output pixel covers.
    int Share(int pixel, int source) const { return Before(pixel + 1, source) - Before(pixel, source); }

private:
    int Before(int border, int source) const {
        return static_cast<int>(std::clamp<int64_t>(border * m_sourceSize - source * m_size, 0, m_size) * kWhole /
                                m_size);
    }

    int64_t m_sourceSize;
    int64_t m_size;
};

struct Scale {
    Scale(const CRasterImage& image, int width, int height) : x(image.Width(), width), y(image.Height(), height) {}

    CAxisScale x;
    CAxisScale y;
};

CColorSum SumBlock(const CRasterImage& image, const Scale& scale, int x, int y) {
    CColorSum sum;
    for (int row = scale.y.First(y); row <= scale.y.Last(y); ++row) {
        for (int column = scale.x.First(x); column <= scale.x.Last(x); ++column)
            sum.Add(image.PixelColor(column, row), scale.x.Share(x, column) * scale.y.Share(y, row));
    }
    return sum;
}

RgbQuad AverageArea(const CRasterImage& image, const Scale& scale, int x, int y) {
    return SumBlock(image, scale, x, y).DividedBy(std::trunc(scale.x.Factor() * scale.y.Factor() * kWhole) * kWhole);
}

// Weighs the pixels within `reach` of a position, repeating those at the edges.
RgbQuad Convolve(const CRasterImage& image, double x, double y, Interpolation kernel, int reach) {
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    CColorSum sum;
    for (int row = y0 - reach + 1; row <= y0 + reach; ++row) {
        for (int column = x0 - reach + 1; column <= x0 + reach; ++column) {
            sum.Add(image.PixelColor(std::clamp(column, 0, image.Width() - 1), std::clamp(row, 0, image.Height() - 1)),
                    KernelWeight(kernel, x - column) * KernelWeight(kernel, row - y));
        }
    }
    return sum.DividedBy(1);
}

// As Repaint, but the same size only copies.
template <typename Paint>
bool Resize(CRasterImage& image, int width, int height, CRasterImage* output, Paint paint) {
    if (image.HasPixels() && width == image.Width() && height == image.Height())
        return !output || output->CopyFrom(image);
    return Repaint(image, width, height, output, paint);
}

} // namespace

bool Resample(CRasterImage& image, int width, int height, ResampleMode mode, CRasterImage* output) {
    const Scale scale(image, width, height);
    const bool averages = width < image.Width() && height < image.Height() && !image.HasPalette();
    const auto smoothColor = [&](int x, int y) {
        if (mode == ResampleMode::Bicubic)
            return Convolve(image, scale.x.Position(x) - 0.5, scale.y.Position(y) - 0.5, Interpolation::BSpline, 2);
        if (averages)
            return AverageArea(image, scale, x, y);
        return Convolve(image, scale.x.Position(x), scale.y.Position(y), Interpolation::Bilinear, 1);
    };
    return Resize(image, width, height, output, [&](CRasterImage& result, int x, int y) {
        CopyPixel(image, scale.x.First(x), scale.y.First(y), result, x, y);
        if (mode != ResampleMode::Nearest)
            result.SetPixelColor(x, y, smoothColor(x, y));
    });
}

bool ResampleFiltered(CRasterImage& image, int width, int height, Interpolation method, EdgeRule edge,
                      CRasterImage* output, bool noAveraging) {
    const Scale scale(image, width, height);
    return Resize(image, width, height, output, [&](CRasterImage& result, int x, int y) {
        const double areaWidth = noAveraging ? 1 : scale.x.Factor();
        const double areaHeight = noAveraging ? 1 : scale.y.Factor();
        StorePixel(result, x, y,
                   SampleArea(image, scale.x.Centre(x), scale.y.Centre(y), areaWidth, areaHeight, {method, edge}));
    });
}

bool ShrinkAveraged(CRasterImage& image, int width, int height, CRasterImage* output) {
    if (width > image.Width() || height > image.Height())
        return false;
    const Scale scale(image, width, height);
    return Resize(image, width, height, output, [&](CRasterImage& result, int x, int y) {
        StorePixel(result, x, y, SumBlock(image, scale, x, y).Average());
    });
}
