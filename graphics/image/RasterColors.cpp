#include "graphics/image/RasterColors.h"

#include "graphics/image/ImageStream.h"
#include "graphics/image/RasterTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr uint32_t kVgaColors[] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                                   0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

RgbQuad StandardColor(int bitCount, int index) {
    if (bitCount == 1)
        return RgbQuad::FromGrey(index * 255);
    if (bitCount == 4)
        return RgbQuad::FromArgb(kVgaColors[index]);
    return RgbQuad::FromRgb((index >> 5) * 255 / 7, (index >> 2 & 7) * 255 / 7, (index & 3) * 255 / 3);
}

RgbQuad Inverted(RgbQuad color) {
    return RgbQuad::FromRgb(~color.red, ~color.green, ~color.blue, color.alpha);
}

// Takes `share` parts of `to` and the rest of `from`, of `whole` parts, in all four channels.
RgbQuad Mix(RgbQuad from, RgbQuad to, int share, int whole) {
    const auto mix = [&](int a, int b) { return uint8_t((a * (whole - share) + b * share) / whole); };
    return {mix(from.blue, to.blue), mix(from.green, to.green), mix(from.red, to.red), mix(from.alpha, to.alpha)};
}

// A blank image of another depth with the same size and alpha plane.
bool CreateAtDepth(const CRasterImage& image, int bitCount, CRasterImage& result) {
    if (!result.CreateLike(image, image.Width(), image.Height(), bitCount) ||
        (image.HasAlpha() && !result.CreateAlpha()))
        return false;
    std::ranges::copy(image.AlphaPlane(), result.AlphaPlane().begin());
    return true;
}

// Hands the difference between a pixel and its palette entry on to the neighbours not yet visited.
class CErrorDiffusion {
public:
    explicit CErrorDiffusion(int width) : m_row(width + 2), m_nextRow(width + 2) {}

    // Pixels must come row by row, from left to right.
    void Store(CRasterImage& target, int x, int y, RgbQuad color) {
        if (x == 0) {
            m_row.swap(m_nextRow);
            std::ranges::fill(m_nextRow, Sixteenths{});
        }
        const Sixteenths& owed = m_row[x + 1];
        const auto corrected = [](int value, int error) { return std::clamp(value + error / 16, 0, 255); };
        const RgbQuad wanted = RgbQuad::FromRgb(corrected(color.red, owed[0]), corrected(color.green, owed[1]),
                                                corrected(color.blue, owed[2]));
        target.SetPixelColor(x, y, wanted);

        const RgbQuad stored = target.PixelColorUnchecked(x, y);
        const int errors[] = {wanted.red - stored.red, wanted.green - stored.green, wanted.blue - stored.blue};
        for (int channel = 0; channel < 3; ++channel) {
            m_row[x + 2][channel] += 7 * errors[channel];
            m_nextRow[x][channel] += 3 * errors[channel];
            m_nextRow[x + 1][channel] += 5 * errors[channel];
            m_nextRow[x + 2][channel] += errors[channel];
        }
    }

private:
    using Sixteenths = std::array<int, 3>;

    // One spare column on either side.
    std::vector<Sixteenths> m_row;
    std::vector<Sixteenths> m_nextRow;
};

} // namespace

bool WidenBitDepth(CRasterImage& image, int bitCount) {
    if (bitCount <= image.BitCount())
        return image.HasPixels();
    CRasterImage result;
    if ((bitCount != 4 && bitCount != 8 && bitCount != 24) || !CreateAtDepth(image, bitCount, result))
        return false;
    result.SetPaletteQuads(image.PaletteData());
    if (image.IsTransparent())
        result.SetTransparentColor(image.TransparentColor());
    ForEachPixel(image, result, [&](int x, int y) {
        if (result.HasPalette())
            result.SetPixelIndex(x, y, image.PixelIndexUnchecked(x, y));
        else
            result.SetPixelColor(x, y, image.PixelColorUnchecked(x, y));
    });
    return image.AdoptBuffers(result);
}

bool ReduceBitDepth(CRasterImage& image, int bitCount, bool errorDiffusion, std::span<const RgbQuad> palette,
                    int coloursImportant) {
    CRasterImage result;
    if ((bitCount != 1 && bitCount != 4 && bitCount != 8) || !CreateAtDepth(image, bitCount, result))
        return false;
    if (palette.empty())
        SetStandardPalette(result);
    else
        result.SetPaletteQuads(palette);
    result.SetColoursImportant(coloursImportant ? coloursImportant : static_cast<int>(palette.size()));
    result.Attrs().alphaPaletteEnabled = false;
    if (image.IsTransparent())
        result.SetTransparentIndex(result.NearestIndex(image.TransparentColor()));

    CErrorDiffusion diffusion(image.Width());
    ForEachPixel(image, result, [&](int x, int y) {
        if (errorDiffusion)
            diffusion.Store(result, x, y, image.PixelColorUnchecked(x, y));
        else
            result.SetPixelColor(x, y, image.PixelColorUnchecked(x, y));
    });
    return image.AdoptBuffers(result);
}

bool ConvertToGrey(CRasterImage& image) {
    CRasterImage result;
    if (!CreateAtDepth(image, 8, result))
        return false;
    result.SetGreyRamp();
    result.Attrs().alphaPaletteEnabled = false;
    if (image.IsTransparent())
        result.SetTransparentIndex(image.TransparentColor().Grey());
    ForEachPixel(image, result, [&](int x, int y) { result.SetPixelIndex(x, y, GreyAt(image, x, y)); });
    return image.AdoptBuffers(result);
}

bool DitherToMono(CRasterImage& image, DitherMethod method) {
    constexpr int kOrder[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    if (!ConvertToGrey(image))
        return false;
    if (method == DitherMethod::Ordered) {
        ForEachPixel(image, image, [&](int x, int y) {
            const int threshold = kOrder[y % 4][x % 4] * 16 + 8;
            image.SetPixelIndex(x, y, image.PixelIndexUnchecked(x, y) >= threshold ? 255 : 0);
        });
    }
    return ReduceBitDepth(image, 1, method != DitherMethod::Ordered);
}

bool InvertColours(CRasterImage& image) {
    if (!image.HasPixels())
        return false;
    image.SetTransparentColor(Inverted(image.StoredTransparentColor()));
    for (int i = 0; i < image.ColoursUsed(); ++i)
        image.SetPaletteEntry(i, Inverted(image.PaletteEntry(i)));
    if (!image.HasPalette())
        ForEachPixel(image, image, [&](int x, int y) { image.SetPixelColor(x, y, Inverted(image.PixelColor(x, y))); });
    return true;
}

void SetStandardPalette(CRasterImage& image) {
    for (int i = 0; i < image.ColoursUsed(); ++i)
        image.SetPaletteEntry(i, StandardColor(image.BitCount(), i));
}

void TintPalette(CRasterImage& image, RgbQuad color, int percent) {
    for (int i = 0; i < image.ColoursUsed(); ++i) {
        const RgbQuad entry = image.PaletteEntry(i);
        image.SetPaletteEntry(i, Mix(entry, color, std::clamp(percent, 0, 100), 100).WithAlpha(entry.alpha));
    }
}

bool PalettesMatch(const CRasterImage& first, const CRasterImage& second, bool compareAlpha) {
    return std::ranges::equal(first.PaletteData(), second.PaletteData(),
                              [&](RgbQuad a, RgbQuad b) { return compareAlpha ? a == b : a.SameColor(b); });
}

uint8_t GreyAt(const CRasterImage& image, int x, int y) {
    return image.PixelColor(x, y).Grey();
}

void BlendPixel(CRasterImage& image, int x, int y, RgbQuad color, double blend, bool setAlpha) {
    const int share = static_cast<int>(std::clamp(blend, 0.0, 1.0) * 256);
    image.SetPixelColor(x, y, Mix(image.PixelColor(x, y), color, share, 256), setAlpha);
}

void DrawLine(CRasterImage& image, int x1, int y1, int x2, int y2, RgbQuad color) {
    const int steps = std::max({std::abs(x2 - x1), std::abs(y2 - y1), 1});
    for (int step = 0; step <= steps; ++step) {
        const double along = double(step) / steps;
        image.SetPixelColor(std::lround(std::lerp(x1, x2, along)), std::lround(std::lerp(y1, y2, along)), color);
    }
}

bool EncodeRawRgba(const CRasterImage& image, CImageStream& stream) {
    bool written = image.HasPixels();
    for (int y = 0; written && y < image.Height(); ++y) {
        for (int x = 0; written && x < image.Width(); ++x) {
            const RgbQuad color = image.PixelColor(x, y);
            const uint8_t bytes[] = {color.red, color.green, color.blue, color.alpha};
            written = stream.Write(bytes, sizeof bytes, 1) == 1;
        }
    }
    return written;
}
