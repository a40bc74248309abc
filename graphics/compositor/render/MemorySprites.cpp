#include "graphics/compositor/render/MemorySprites.h"

#include "graphics/compositor/render/Blending.h"

#include <cmath>

namespace {

// A pixel centre that lies closer than this to a quad's edge may fall either way on the card.
constexpr double kEdgeMargin = 1.0 / 64;
// Texel centres closer than this to pixel centres are sampled as lying on them.
constexpr double kOnCentre = 1.0 / 1024;
// How far from one texel to a pixel a sprite may be scaled across, as a crawl's window is by a few texels over the
// frame's width. Only ever two texels meet at a pixel, as they do in the card's filtering without smaller copies.
constexpr double kMostScale = 1.0 / 64;
// The two texels are weighed in steps of 1 / 65536 of a texel. The card's own float arithmetic rounds a few mixed
// levels the other way, so that those pixels differ from its own by one level.
constexpr int kWeightBits = 16;
constexpr uint32_t kWeightSteps = 1 << kWeightBits;

// The pixels, from `from` to `to` along one axis, whose centres lie inside the edges; empty when an edge lies so close
// to one of their centres that the card may count it either way.
std::optional<std::pair<int, int>> GetInside(double low, double high, int from, int to) {
    const int first = std::max(from, static_cast<int>(std::floor(low)) + 1);
    const int last = std::min(to, static_cast<int>(std::ceil(high)));
    for (const double edge : {low, high}) {
        const double centre = std::round(edge);
        if (std::abs(edge - centre) < kEdgeMargin && centre >= from && centre < to)
            return std::nullopt;
    }
    return std::pair{first, std::max(first, last)};
}

// A row of the sprite's texels as the pixels sample it. Each pixel mixes the texel whose centre its own lies at or past
// and the next, as filtering does, with transparency beyond the texture's edges. Positions are in texels with 32 bits
// of fraction, which stray from exact ones by far less than the card's own.
class CTexelRow {
public:
    CTexelRow(const GfxPixels& pixels, int row, const TexelPlacement& place)
        : m_texels(pixels.data.data() + static_cast<ptrdiff_t>(row) * pixels.width), m_width(pixels.width),
          m_start(std::llround((place.offsetX - 0.5 + kOnCentre) * kOne)), m_step(std::llround(place.scaleX * kOne)) {}

    void Sample(int from, int to, uint32_t* out) const {
        if (from >= to)
            return;
        const int64_t first = m_start + m_step * from;
        const int64_t last = m_start + m_step * (to - 1);
        // Texel for texel, as a still at whole pixels is: the first and the last pixel take one texel each, and
        // those lie as many texels apart as the pixels, so that every pixel between takes one too.
        if (GetWeight(first) == 0 && GetWeight(last) == 0 &&
            (last >> kFractionBits) - (first >> kFractionBits) == to - 1 - from) {
            Copy(static_cast<int>(first >> kFractionBits), to - from, out);
            return;
        }
        int64_t position = first;
        for (int x = from; x < to; ++x, position += m_step) {
            const auto texel = static_cast<int>(position >> kFractionBits);
            const uint32_t weight = GetWeight(position);
            *out++ = weight == 0 ? Get(texel) : Mix(Get(texel), Get(texel + 1), weight);
        }
    }

private:
    static constexpr int kFractionBits = 32;
    static constexpr int64_t kOne = int64_t{1} << kFractionBits;

    // The share of the next texel at a position.
    static uint32_t GetWeight(int64_t position) {
        constexpr int64_t kNearCentre = static_cast<int64_t>(kOnCentre * kOne);
        const int64_t past = (position & (kOne - 1)) - kNearCentre;
        return static_cast<uint32_t>(std::max<int64_t>(past, 0) >> (kFractionBits - kWeightBits));
    }
    uint32_t Get(int texel) const { return texel >= 0 && texel < m_width ? m_texels[texel] : 0; }
    // `count` texels from `texel` on, transparent beyond the texture.
    void Copy(int texel, int count, uint32_t* out) const {
        const int before = std::clamp(-texel, 0, count);
        const int inside = std::clamp(m_width - texel, before, count);
        std::fill(out, out + before, 0u);
        if (inside > before)
            std::copy(m_texels + texel + before, m_texels + texel + inside, out + before);
        std::fill(out + inside, out + count, 0u);
    }
    static uint32_t Mix(uint32_t a, uint32_t b, uint32_t weight) {
        const uint32_t rest = kWeightSteps - weight;
        uint32_t mixed = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const uint32_t sum = (a >> shift & 0xFF) * rest + (b >> shift & 0xFF) * weight;
            mixed |= (sum + kWeightSteps / 2) >> kWeightBits << shift;
        }
        return mixed;
    }

    const uint32_t* m_texels;
    int m_width;
    int64_t m_start; // the position past the texel centre before pixel 0, less the margin of a centre
    int64_t m_step;
};

bool Qualifies(const Sprite& sprite) {
    const GfxCrop& crop = sprite.crop;
    return sprite.pixels && sprite.texture && !sprite.isVideo && sprite.opacity == 1 && crop == GfxCrop{} &&
           sprite.pixels->width == sprite.texture->GetSize().cx &&
           sprite.pixels->height == sprite.texture->GetSize().cy;
}

// Blends one sprite over the area's pixels; the lowest, over transparency, sets them.
bool DrawSprite(const Sprite& sprite, bool isLowest, CSize frame, FieldRows rows, const CRect& area,
                std::span<uint32_t> pixels, std::vector<uint32_t>& line) {
    if (!Qualifies(sprite))
        return false;
    const std::optional<TexelPlacement> place = sprite.PlaceTexels(frame, kMostScale);
    if (!place)
        return false;
    const int firstRow = rows.first + area.top * rows.step;
    const int lastRow = rows.first + (area.bottom - 1) * rows.step;
    const auto columns = GetInside(place->left, place->right, area.left, area.right);
    const auto frameRows = GetInside(place->top, place->bottom, firstRow, lastRow + 1);
    if (!columns || !frameRows)
        return false;
    // The texel rows lie on the frame's rows.
    const double rowOffset = place->offsetY - 0.5;
    if (std::abs(rowOffset - std::round(rowOffset)) >= kOnCentre)
        return false;
    const auto [left, right] = *columns;
    line.resize(std::max(right - left, 0));
    for (int target = area.top; target < area.bottom; ++target) {
        const int y = rows.first + target * rows.step;
        if (y < frameRows->first || y >= frameRows->second || left >= right)
            continue;
        const int texelRow = y + static_cast<int>(std::round(rowOffset));
        if (texelRow < 0 || texelRow >= sprite.pixels->height)
            return false;
        uint32_t* destination = &pixels[static_cast<size_t>(target - area.top) * area.Width() + (left - area.left)];
        // A premultiplied pixel over transparency is that pixel.
        if (isLowest) {
            CTexelRow(*sprite.pixels, texelRow, *place).Sample(left, right, destination);
            continue;
        }
        CTexelRow(*sprite.pixels, texelRow, *place).Sample(left, right, line.data());
        BlendPremultiplied32(reinterpret_cast<uint8_t*>(destination), 0, reinterpret_cast<const uint8_t*>(line.data()),
                             0, right - left, 1);
    }
    return true;
}

} // namespace

bool DrawSpritesInMemory(std::span<const Sprite* const> sprites, CSize frame, FieldRows rows, const CRect& area,
                         std::span<uint32_t> pixels) {
    std::ranges::fill(pixels, 0u);
    std::vector<uint32_t> line;
    for (size_t index = 0; index < sprites.size(); ++index) {
        if (!DrawSprite(*sprites[index], index == 0, frame, rows, area, pixels, line))
            return false;
    }
    return true;
}
