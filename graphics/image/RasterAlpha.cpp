#include "graphics/image/RasterAlpha.h"

#include "graphics/image/Interpolation.h"
#include "graphics/image/RasterTransform.h"

#include <algorithm>

namespace {

bool SameSize(const CRasterImage& first, const CRasterImage& second) {
    return first.Width() == second.Width() && first.Height() == second.Height();
}

template <typename GreyOf>
bool MakeGrey(const CRasterImage& image, CRasterImage& output, GreyOf greyOf) {
    CRasterImage result(image.Width(), image.Height(), 8, image.FormatType());
    if (!result.HasPixels())
        return false;
    result.SetGreyRamp();
    ForEachPixel(image, result, [&](int x, int y) { result.SetPixelIndex(x, y, greyOf(x, y)); });
    return output.AdoptBuffers(result);
}

} // namespace

uint8_t OpacityAt(const CRasterImage& image, int x, int y) {
    const int opacity = image.Attrs().alphaMaximum * (image.HasAlpha() ? image.AlphaAt(x, y) : 255) / 255;
    if (image.HasPalette() && image.Attrs().alphaPaletteEnabled)
        return opacity * image.PixelColor(x, y, false).alpha / 255;
    return opacity;
}

bool IsTransparentAt(const CRasterImage& image, int x, int y) {
    return image.HasPixels() && image.Contains(x, y) && (image.IsKeyedOut(x, y) || OpacityAt(image, x, y) == 0);
}

bool FlattenAlpha(CRasterImage& image) {
    if (!image.HasAlpha() && !image.Attrs().alphaPaletteEnabled)
        return image.HasPixels();
    CRasterImage result;
    if (!result.CreateLike(image, image.Width(), image.Height(), 24))
        return false;
    const RgbQuad background = image.TransparentColor();
    ForEachPixel(image, result, [&](int x, int y) {
        const int opacity = OpacityAt(image, x, y);
        CColorSum sum;
        sum.Add(image.PixelColor(x, y), opacity);
        sum.Add(background, 255 - opacity);
        result.SetPixelColor(x, y, sum.Average());
    });
    result.SetTransparentColor(background);
    result.Attrs().alphaPaletteEnabled = false;
    return image.AdoptBuffers(result);
}

bool AlphaToGrey(const CRasterImage& image, CRasterImage& output) {
    return image.HasAlpha() && MakeGrey(image, output, [&](int x, int y) { return image.AlphaAtUnchecked(x, y); });
}

bool PaletteAlphaToGrey(const CRasterImage& image, CRasterImage& output) {
    return image.HasPalette() &&
           MakeGrey(image, output, [&](int x, int y) { return image.PixelColorUnchecked(x, y).alpha; });
}

bool AlphaFromGrey(CRasterImage& image, const CRasterImage& grey) {
    if (!grey.IsGreyRamp() || !SameSize(image, grey) || !image.CreateAlpha())
        return false;
    ForEachPixel(image, image, [&](int x, int y) { image.SetAlpha(x, y, grey.PixelIndexUnchecked(x, y)); });
    return true;
}

bool CopyAlphaFrom(CRasterImage& image, const CRasterImage& source) {
    if (!source.HasAlpha() || !SameSize(image, source) || !image.CreateAlpha())
        return false;
    std::ranges::copy(source.AlphaPlane(), image.AlphaPlane().begin());
    image.Attrs().alphaMaximum = source.Attrs().alphaMaximum;
    return true;
}

void FillAlpha(CRasterImage& image, uint8_t value) {
    std::ranges::fill(image.AlphaPlane(), value);
}

void ClearAlpha(CRasterImage& image) {
    FillAlpha(image, 0);
}

void InvertAlpha(CRasterImage& image) {
    for (uint8_t& alpha : image.AlphaPlane())
        alpha = 255 - alpha;
}

void ClearPaletteAlpha(CRasterImage& image) {
    for (int i = 0; i < image.ColoursUsed(); ++i)
        image.SetPaletteEntry(i, image.PaletteEntry(i).WithAlpha(0));
}

bool PaletteHasAlpha(const CRasterImage& image) {
    return std::ranges::any_of(image.PaletteData(), [](RgbQuad entry) { return entry.alpha != 0; });
}
