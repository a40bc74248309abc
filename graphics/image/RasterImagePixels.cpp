// CRasterImage: single pixels, the alpha plane and the order of rows and columns.

#include "graphics/image/RasterImage.h"

#include "graphics/image/ImageStream.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

namespace {

// Where a palette index lies in its row: the leftmost pixel of a byte has its highest bits.
struct PackedIndex {
    PackedIndex(int x, int bitCount)
        : byte(size_t(x) * bitCount / 8), shift(8 - bitCount - size_t(x) * bitCount % 8),
          mask(((1 << bitCount) - 1) << shift) {}

    size_t byte;
    int shift;
    int mask;
};

void ReverseRows(uint8_t* rows, size_t rowBytes, int height) {
    for (int low = 0, high = height - 1; low < high; ++low, --high)
        std::swap_ranges(rows + low * rowBytes, rows + (low + 1) * rowBytes, rows + high * rowBytes);
}

} // namespace

uint8_t CRasterImage::PixelIndex(int x, int y) const {
    if (!HasPalette())
        return 0;
    if (Contains(x, y))
        return PixelIndexUnchecked(x, y);
    return IsTransparent() ? TransparentIndex() : *Row(0);
}

uint8_t CRasterImage::PixelIndexUnchecked(int x, int y) const {
    if (!HasPalette())
        return 0;
    const PackedIndex place(x, BitCount());
    return (Row(y)[place.byte] & place.mask) >> place.shift;
}

void CRasterImage::SetPixelIndex(int x, int y, uint8_t index) {
    if (!HasPalette() || !Contains(x, y))
        return;
    const PackedIndex place(x, BitCount());
    uint8_t& byte = Row(y)[place.byte];
    byte = (byte & ~place.mask) | (index << place.shift & place.mask);
}

RgbQuad CRasterImage::PixelColor(int x, int y, bool withAlpha) const {
    if (!HasPixels())
        return StoredTransparentColor();
    if (!Contains(x, y))
        return IsTransparent() ? TransparentColor() : PixelColor(0, 0, withAlpha);
    const RgbQuad color = PixelColorUnchecked(x, y);
    if (withAlpha && HasAlpha())
        return color.WithAlpha(AlphaAtUnchecked(x, y));
    return HasPalette() ? color : color.WithAlpha(0);
}

RgbQuad CRasterImage::PixelColorUnchecked(int x, int y) const {
    if (HasPalette())
        return PaletteEntry(PixelIndexUnchecked(x, y));
    const uint8_t* pixel = Row(y) + 3 * x;
    return {pixel[0], pixel[1], pixel[2], HasAlpha() ? AlphaAtUnchecked(x, y) : uint8_t{0}};
}

void CRasterImage::SetPixelColor(int x, int y, RgbQuad color, bool setAlpha) {
    if (!HasPixels() || !Contains(x, y))
        return;
    if (HasPalette()) {
        SetPixelIndex(x, y, NearestIndex(color));
        return;
    }
    std::memcpy(Row(y) + 3 * x, &color, 3);
    if (setAlpha)
        SetAlpha(x, y, color.alpha);
}

void CRasterImage::ClearPixels(uint8_t value) {
    if (!HasPixels())
        return;
    if (BitCount() == 1)
        value = value ? 0xFF : 0;
    else if (BitCount() == 4)
        value = (value & 0x0F) * 0x11;
    std::memset(Row(0), value, ImageSize());
}

bool CRasterImage::FlipVertical() {
    if (!HasPixels())
        return false;
    ReverseRows(Row(0), EffectiveWidth(), Height());
    FlipAlpha();
    return true;
}

bool CRasterImage::MirrorHorizontal() {
    if (!HasPixels())
        return false;
    for (int y = 0; y < Height(); ++y) {
        for (int left = 0, right = Width() - 1; left < right; ++left, --right) {
            if (HasPalette()) {
                const uint8_t index = PixelIndexUnchecked(left, y);
                SetPixelIndex(left, y, PixelIndexUnchecked(right, y));
                SetPixelIndex(right, y, index);
            } else {
                std::swap_ranges(Row(y) + 3 * left, Row(y) + 3 * left + 3, Row(y) + 3 * right);
            }
        }
    }
    MirrorAlpha();
    return true;
}

bool CRasterImage::CreateAlpha() {
    if (HasAlpha() || !HasPixels())
        return HasAlpha();
    if (auto* plane = new (std::nothrow) uint8_t[PixelCount()]) {
        std::memset(plane, 0xFF, PixelCount());
        m_alpha.reset(plane);
    }
    return HasAlpha();
}

uint8_t* CRasterImage::AlphaByteAddress(int x, int y) {
    return HasAlpha() && Contains(x, y) ? &m_alpha[y * Width() + x] : nullptr;
}

void CRasterImage::SetAlpha(int x, int y, uint8_t value) {
    if (uint8_t* alpha = AlphaByteAddress(x, y))
        *alpha = value;
}

bool CRasterImage::FlipAlpha() {
    if (HasAlpha())
        ReverseRows(m_alpha.get(), Width(), Height());
    return HasAlpha();
}

bool CRasterImage::MirrorAlpha() {
    for (int y = 0; HasAlpha() && y < Height(); ++y)
        std::ranges::reverse(AlphaPlane().subspan(y * Width(), Width()));
    return HasAlpha();
}

void CRasterImage::SetRowBgra(int y, const uint8_t* source) {
    uint8_t* color = Row(y);
    for (uint8_t& alpha : AlphaPlane().subspan(y * Width(), Width())) {
        std::memcpy(color, source, 3);
        alpha = source[3];
        color += 3;
        source += 4;
    }
}

void CRasterImage::GetRowBgra(int y, uint8_t* destination) const {
    const uint8_t* color = Row(y);
    for (const uint8_t alpha : AlphaPlane().subspan(y * Width(), Width())) {
        std::memcpy(destination, color, 3);
        destination[3] = alpha;
        color += 3;
        destination += 4;
    }
}

void CRasterImage::SwapRedBlue(std::span<uint8_t> row) const {
    if (ColoursUsed() > 0)
        return;
    const size_t length = std::min<size_t>(row.size(), EffectiveWidth());
    for (size_t i = 0; i + 2 < length; i += 3)
        std::swap(row[i], row[i + 2]);
}

bool CRasterImage::BitfieldsTo24(std::span<const uint8_t> source, uint32_t redMask, uint32_t greenMask,
                                 uint32_t blueMask, int sourceBitCount) {
    if (!HasPixels() || HasPalette() || (sourceBitCount != 16 && sourceBitCount != 32))
        return false;
    const int blueShift = 8 - std::popcount(blueMask);
    const int greenShift = std::popcount(greenMask) - blueShift;
    const int redShift = std::popcount(redMask) + greenShift;
    if (sourceBitCount == 16 && (blueShift < 0 || greenShift < 0 || redShift >= 32))
        return false;

    const auto colorAt = [&](size_t offset) {
        if (sourceBitCount == 32)
            return RgbQuad{source[offset], source[offset + 1], source[offset + 2]};
        const uint32_t word = WordAt(source, offset);
        return RgbQuad::FromRgb((word & redMask) >> redShift, (word & greenMask) >> greenShift,
                                (word & blueMask) << blueShift);
    };
    const size_t pixelBytes = sourceBitCount / 8;
    const size_t rowBytes = (Width() * pixelBytes + 3) / 4 * 4;
    for (int y = 0; y < Height(); ++y) {
        for (int x = 0; x < Width(); ++x) {
            const size_t offset = y * rowBytes + x * pixelBytes;
            if (offset + pixelBytes > source.size())
                return true;
            SetPixelColor(x, y, colorAt(offset));
        }
    }
    return true;
}
