#include "graphics/image/RasterGeometry.h"

#include "graphics/image/RasterTransform.h"
#include "graphics/image/Resample.h"

#include <QPointF>
#include <QSize>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// In blocks, so that the column-wise reads stay in the processor's cache.
bool TurnQuarter(CRasterImage& image, bool clockwise, CRasterImage* output) {
    constexpr int kBlock = 64;
    const int width = image.Height();
    const int height = image.Width();
    CRasterImage result;
    if (!CreateResult(image, result, width, height))
        return false;
    for (int bottom = 0; bottom < height && !image.Escape(); bottom += kBlock) {
        image.SetProgress(static_cast<int>(int64_t{100} * bottom / height));
        for (int left = 0; left < width; left += kBlock) {
            for (int y = bottom; y < std::min(bottom + kBlock, height); ++y) {
                for (int x = left; x < std::min(left + kBlock, width); ++x)
                    CopyPixel(image, clockwise ? height - 1 - y : y, clockwise ? x : width - 1 - x, result, x, y);
            }
        }
    }
    return DeliverResult(image, result, output);
}

// Gives each new pixel the colour at sourceOf(its position): sampled, or without a sampling that of the nearest pixel.
template <typename Map>
bool Warp(CRasterImage& image, QSize size, const Sampling* sampling, CRasterImage* output, Map sourceOf) {
    return Repaint(image, size.width(), size.height(), output, [&](CRasterImage& result, int x, int y) {
        const QPointF source = sourceOf(QPointF(x, y));
        if (sampling)
            StorePixel(result, x, y, SampleInterpolated(image, source.x(), source.y(), *sampling));
        else
            CopyPixel(image, qRound(source.x()), qRound(source.y()), result, x, y);
    });
}

QSize SizeOf(const CRasterImage& image) {
    return {image.Width(), image.Height()};
}

QPointF CentreOf(QSize size) {
    return QPointF(size.width() - 1, size.height() - 1) / 2;
}

QPointF Turned(QPointF point, double radians) {
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    return {point.x() * cosine - point.y() * sine, point.x() * sine + point.y() * cosine};
}

QSize TurnedSize(QSize size, double radians) {
    const double cosine = std::abs(std::cos(radians));
    const double sine = std::abs(std::sin(radians));
    // The tolerance keeps a right angle from gaining a pixel.
    const auto roundUp = [](double length) { return static_cast<int>(std::ceil(length - 1e-6)); };
    return {roundUp(size.width() * cosine + size.height() * sine),
            roundUp(size.width() * sine + size.height() * cosine)};
}

bool Rotate(CRasterImage& image, double degrees, const Sampling* sampling, bool keepSize, CRasterImage* output) {
    const double radians = -degrees * std::numbers::pi / 180;
    const QSize oldSize = SizeOf(image);
    const QSize size = keepSize ? oldSize : TurnedSize(oldSize, radians);
    return Warp(image, size, sampling, output,
                [&](QPointF point) { return CentreOf(oldSize) + Turned(point - CentreOf(size), -radians); });
}

} // namespace

bool TurnLeft(CRasterImage& image, CRasterImage* output) {
    return TurnQuarter(image, false, output);
}

bool TurnRight(CRasterImage& image, CRasterImage* output) {
    return TurnQuarter(image, true, output);
}

bool TurnHalf(CRasterImage& image, CRasterImage* output) {
    return Repaint(image, image.Width(), image.Height(), output, [&](CRasterImage& result, int x, int y) {
        CopyPixel(image, image.Width() - 1 - x, image.Height() - 1 - y, result, x, y);
    });
}

bool RotateByAngle(CRasterImage& image, double degrees, CRasterImage* output) {
    return Rotate(image, degrees, nullptr, false, output);
}

bool RotateInterpolated(CRasterImage& image, double degrees, CRasterImage* output, const Sampling& sampling,
                        bool exactRightAngles, bool keepSize) {
    const bool exact = exactRightAngles && !keepSize && std::fmod(degrees, 90) == 0;
    return Rotate(image, degrees, exact ? nullptr : &sampling, keepSize, output);
}

bool Shear(CRasterImage& image, double xGain, double yGain, int xPivot, int yPivot, bool interpolate) {
    const Sampling sampling{Interpolation::Bilinear, EdgeRule::Background};
    return Warp(image, SizeOf(image), interpolate ? &sampling : nullptr, nullptr, [&](QPointF point) {
        return point - QPointF(xGain * (point.y() - yPivot), yGain * (point.x() - xPivot));
    });
}

bool RadialTransform(CRasterImage& image, RadialEffect effect, int radius, int strength) {
    const QPointF centre = CentreOf(SizeOf(image));
    const double amount = std::clamp(strength, 0, 100) / 100.0;
    const Sampling sampling;
    return Warp(image, SizeOf(image), &sampling, nullptr, [&](QPointF point) {
        const QPointF offset = point - centre;
        const double distance = std::hypot(offset.x(), offset.y());
        if (distance >= radius)
            return point;
        const double force = amount * (1 - distance / radius); // fades out towards the rim
        if (effect == RadialEffect::Twirl)
            return centre + Turned(offset, 2 * std::numbers::pi * force);
        return centre + offset * (effect == RadialEffect::Pinch ? 1 + force : 1 - force);
    });
}

bool CropTo(CRasterImage& image, int left, int top, int right, int bottom, CRasterImage* output) {
    return CropTo(image, CRect{left, top, right, bottom}, output);
}

bool CropTo(CRasterImage& image, const CRect& area, CRasterImage* output) {
    const CRect kept = area.Intersected({0, 0, image.Width(), image.Height()});
    const int lowestRow = image.Height() - kept.bottom;
    return Repaint(image, kept.Width(), kept.Height(), output, [&](CRasterImage& result, int x, int y) {
        CopyPixel(image, kept.left + x, lowestRow + y, result, x, y);
    });
}

bool ExpandCanvas(CRasterImage& image, int left, int top, int right, int bottom, RgbQuad color, CRasterImage* output) {
    if (std::min({left, top, right, bottom}) < 0)
        return false;
    const auto paint = [&](CRasterImage& result, int x, int y) {
        if (image.Contains(x - left, y - bottom))
            CopyPixel(image, x - left, y - bottom, result, x, y);
        else
            StorePixel(result, x, y, color);
    };
    return Repaint(image, left + image.Width() + right, top + image.Height() + bottom, output, paint);
}

bool ExpandCanvas(CRasterImage& image, int width, int height, RgbQuad color, CRasterImage* output) {
    const int spareX = width - image.Width();
    const int spareY = height - image.Height();
    return ExpandCanvas(image, spareX / 2, spareY / 2, spareX - spareX / 2, spareY - spareY / 2, color, output);
}

bool FitOnCanvas(CRasterImage& image, int width, int height, RgbQuad color, CRasterImage* output) {
    if (image.Width() <= width && image.Height() <= height)
        return ExpandCanvas(image, width, height, color, output);
    const QSize size = SizeOf(image).scaled(width, height, Qt::KeepAspectRatio).expandedTo({1, 1});
    CRasterImage shrunk;
    return Resample(image, size.width(), size.height(), ResampleMode::Bilinear, &shrunk) &&
           ExpandCanvas(shrunk, width, height, color, output ? output : &image);
}
