// CRasterImage: the palette and the transparent entry.

#include "graphics/image/RasterImage.h"

#include <algorithm>
#include <limits>

namespace {

int SquaredDistance(RgbQuad first, RgbQuad second) {
    const int blue = first.blue - second.blue;
    const int green = first.green - second.green;
    const int red = first.red - second.red;
    return blue * blue + green * green + red * red;
}

} // namespace

void CRasterImage::SetColoursImportant(int count) {
    if (count <= 0 || count > 256)
        m_info.coloursImportant = 0;
    else if (ColoursUsed() > 0)
        m_info.coloursImportant = std::min(count, ColoursUsed());
    m_nearest.reset();
}

std::span<const RgbQuad> CRasterImage::PaletteData() const {
    if (!HasPalette())
        return {};
    return {reinterpret_cast<const RgbQuad*>(m_dib.get() + kDibHeaderSize), size_t(ColoursUsed())};
}

std::span<RgbQuad> CRasterImage::EditPalette() {
    m_nearest.reset();
    const auto palette = PaletteData();
    return {const_cast<RgbQuad*>(palette.data()), palette.size()};
}

RgbQuad CRasterImage::PaletteEntry(int index) const {
    const auto palette = PaletteData();
    const uint8_t entry = index;
    return entry < palette.size() ? palette[entry] : RgbQuad{};
}

void CRasterImage::SetPaletteEntry(int index, RgbQuad color) {
    const auto palette = EditPalette();
    const uint8_t entry = index;
    if (entry < palette.size())
        palette[entry] = color;
}

void CRasterImage::SetPaletteQuads(std::span<const RgbQuad> entries) {
    const auto palette = EditPalette();
    std::copy_n(entries.begin(), std::min(entries.size(), palette.size()), palette.begin());
}

void CRasterImage::SetPaletteRgb(std::span<const uint8_t> triples) {
    const auto palette = EditPalette();
    for (size_t i = 0; i < std::min(triples.size() / 3, palette.size()); ++i)
        palette[i] = RgbQuad::FromRgb(triples[3 * i], triples[3 * i + 1], triples[3 * i + 2], palette[i].alpha);
}

void CRasterImage::SetPaletteChannels(std::span<const uint8_t> red, std::span<const uint8_t> green,
                                      std::span<const uint8_t> blue) {
    if (green.empty())
        green = red;
    if (blue.empty())
        blue = green;
    const auto palette = EditPalette();
    const size_t count = std::min({red.size(), green.size(), blue.size(), palette.size()});
    for (size_t i = 0; i < count; ++i)
        palette[i] = {blue[i], green[i], red[i], palette[i].alpha};
}

void CRasterImage::SetGreyRamp() {
    const auto palette = EditPalette();
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = RgbQuad::FromGrey(255 / (palette.size() - 1) * i).WithAlpha(palette[i].alpha);
}

bool CRasterImage::IsGreyRamp() const {
    int grey = 0;
    return HasPalette() && std::ranges::all_of(PaletteData(), [&](RgbQuad entry) {
               return entry.SameColor(RgbQuad::FromGrey(grey++));
           });
}

void CRasterImage::SwapPaletteIndices(int first, int second) {
    const auto palette = EditPalette();
    const uint8_t a = first;
    const uint8_t b = second;
    if (a == b || std::max(a, b) >= palette.size())
        return;
    std::swap(palette[a], palette[b]);
    for (int y = 0; y < Height(); ++y) {
        for (int x = 0; x < Width(); ++x) {
            const uint8_t index = PixelIndexUnchecked(x, y);
            if (index == a || index == b)
                SetPixelIndex(x, y, index == a ? b : a);
        }
    }
}

uint8_t CRasterImage::NearestIndex(RgbQuad color) const {
    if (!HasPalette())
        return 0;
    if (m_nearest && m_nearest->color == color)
        return m_nearest->index;

    const auto candidates = PaletteData().first(ColoursImportant() ? ColoursImportant() : ColoursUsed());
    int best = std::numeric_limits<int>::max();
    for (size_t i = 0; i < candidates.size() && best > 0; ++i) {
        if (const int distance = SquaredDistance(candidates[i], color); distance < best) {
            best = distance;
            m_nearest = NearestMemo{color, uint8_t(i)};
        }
    }
    return m_nearest->index;
}

RgbQuad CRasterImage::TransparentColor() const {
    return BitCount() < 24 && IsTransparent() ? PaletteEntry(TransparentIndex()) : StoredTransparentColor();
}

bool CRasterImage::IsKeyedOut(int x, int y) const {
    if (!IsTransparent())
        return false;
    return HasPalette() ? PixelIndexUnchecked(x, y) == TransparentIndex()
                        : PixelColorUnchecked(x, y).SameColor(StoredTransparentColor());
}

void CRasterImage::MoveTransparentEntryToFront() {
    SwapPaletteIndices(0, TransparentIndex());
    SetTransparentIndex(0);
    if (m_ghostOwner) {
        m_ghostOwner->SetTransparentIndex(0);
        m_ghostOwner->m_nearest.reset();
    }
}
