#include "graphics/compositor/render/MemorySprites.h"

#include "graphics/compositor/render/Blending.h"

#include <cmath>

#if CASTORA_X86_VECTORS
#include <immintrin.h>
#endif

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
// Positions along a row of texels, in texels with 32 bits of fraction.
constexpr int kFractionBits = 32;
constexpr int64_t kOne = int64_t{1} << kFractionBits;
// Fractions closer than this to a texel centre are sampled as lying on it.
constexpr uint32_t kNearCentre = static_cast<uint32_t>(kOnCentre * kOne);

// The share of the next texel at a position.
uint32_t GetWeight(int64_t position) {
    const auto fraction = static_cast<uint32_t>(position & (kOne - 1));
    return (std::max(fraction, kNearCentre) - kNearCentre) >> (kFractionBits - kWeightBits);
}

// Each level of `a` and `b` in the shares that the weight of `b` gives them, rounded.
uint32_t Mix(uint32_t a, uint32_t b, uint32_t weight) {
    const uint32_t rest = kWeightSteps - weight;
    uint32_t mixed = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t sum = (a >> shift & 0xFF) * rest + (b >> shift & 0xFF) * weight;
        mixed |= (sum + kWeightSteps / 2) >> kWeightBits << shift;
    }
    return mixed;
}

#if CASTORA_X86_VECTORS
#define CASTORA_AVX2 __attribute__((target("avx2")))

// Eight positions, four in each of `first` and `second`, as their texels and fractions.
struct Positions8 {
    __m256i texels;
    __m256i fractions;
};

CASTORA_AVX2 Positions8 Split(__m256i first, __m256i second) {
    const __m256i apart = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
    const __m256i a = _mm256_permutevar8x32_epi32(first, apart);
    const __m256i b = _mm256_permutevar8x32_epi32(second, apart);
    return {_mm256_permute2x128_si256(a, b, 0x31), _mm256_permute2x128_si256(a, b, 0x20)};
}

// Mix of eight lanes, level by level, as a + (b - a) * weight: the same sum, within 32 bits.
CASTORA_AVX2 __m256i Mix8(__m256i a, __m256i b, __m256i weights) {
    const __m256i level = _mm256_set1_epi32(0xFF);
    const __m256i half = _mm256_set1_epi32(static_cast<int>(kWeightSteps / 2));
    __m256i mixed = _mm256_setzero_si256();
    for (int shift = 0; shift < 32; shift += 8) {
        const __m256i low = _mm256_and_si256(_mm256_srli_epi32(a, shift), level);
        const __m256i high = _mm256_and_si256(_mm256_srli_epi32(b, shift), level);
        const __m256i apart = _mm256_mullo_epi32(_mm256_sub_epi32(high, low), weights);
        const __m256i sum = _mm256_add_epi32(low, _mm256_srai_epi32(_mm256_add_epi32(apart, half), kWeightBits));
        mixed = _mm256_or_si256(mixed, _mm256_slli_epi32(sum, shift));
    }
    return mixed;
}

// Samples eight pixels at a time from `position` on, by `step`, while the two texels of each lie in the row; gives
// how many of the `count` it sampled. Where the eight take eight texels in a row, as a window little larger or smaller
// than its pixels does in all but a few steps, they are loaded as they lie, which this processor does many times faster
// than it gathers them.
CASTORA_AVX2 int SampleAvx2(const uint32_t* texels, int width, int64_t position, int64_t step, int count,
                            uint32_t* out) {
    const __m256i firstFour = _mm256_setr_epi64x(0, step, 2 * step, 3 * step);
    const __m256i lastFour = _mm256_add_epi64(firstFour, _mm256_set1_epi64x(4 * step));
    const __m256i nearCentre = _mm256_set1_epi32(static_cast<int>(kNearCentre));
    int done = 0;
    for (; count - done >= 8 && ((position + 7 * step) >> kFractionBits) + 1 < width; done += 8, position += 8 * step) {
        const __m256i start = _mm256_set1_epi64x(position);
        const Positions8 at = Split(_mm256_add_epi64(start, firstFour), _mm256_add_epi64(start, lastFour));
        const __m256i weights = _mm256_srli_epi32(
            _mm256_sub_epi32(_mm256_max_epu32(at.fractions, nearCentre), nearCentre), kFractionBits - kWeightBits);
        const auto* from = reinterpret_cast<const int*>(texels);
        // Neighbouring pixels take texels the step's whole part apart or one more, the same for all, so eight whose
        // first and last texels lie seven apart take texels one apart each.
        const auto first = static_cast<ptrdiff_t>(position >> kFractionBits);
        const bool inARow = ((position + 7 * step) >> kFractionBits) - first == 7;
        const __m256i a = inARow ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels + first))
                                 : _mm256_i32gather_epi32(from, at.texels, 4);
        const __m256i b = inARow ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels + first + 1))
                                 : _mm256_i32gather_epi32(from + 1, at.texels, 4);
        // Transparency between a crawl's letters mixes to transparency, at a fraction of the mix's cost.
        const __m256i either = _mm256_or_si256(a, b);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + done),
                            _mm256_testz_si256(either, either) ? either : Mix8(a, b, weights));
    }
    return done;
}
#endif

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
    CTexelRow(const GfxPixels& pixels, int row, const TexelPlacement& place, VectorSet vectors)
        : m_texels(pixels.data.data() + static_cast<ptrdiff_t>(row) * pixels.width), m_width(pixels.width),
          m_start(std::llround((place.offsetX - 0.5 + kOnCentre) * kOne)), m_step(std::llround(place.scaleX * kOne)),
          m_vectors(vectors) {}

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
        int x = from;
        // The pixels whose two texels both lie in the row go eight at a time where the processor can, those before
        // and after them one by one.
        for (; x < to && position < 0; ++x, position += m_step)
            *out++ = At(position);
#if CASTORA_X86_VECTORS
        if (m_vectors == VectorSet::Avx2 && m_step > 0) {
            const int done = SampleAvx2(m_texels, m_width, position, m_step, to - x, out);
            x += done;
            out += done;
            position += m_step * done;
        }
#endif
        for (; x < to; ++x, position += m_step)
            *out++ = At(position);
    }

private:
    uint32_t At(int64_t position) const {
        const auto texel = static_cast<int>(position >> kFractionBits);
        const uint32_t weight = GetWeight(position);
        return weight == 0 ? Get(texel) : Mix(Get(texel), Get(texel + 1), weight);
    }
    uint32_t Get(int texel) const {
        return texel >= 0 && texel < m_width ? m_texels[texel] : 0;
    }
    // `count` texels from `texel` on, transparent beyond the texture.
    void Copy(int texel, int count, uint32_t* out) const {
        const int before = std::clamp(-texel, 0, count);
        const int inside = std::clamp(m_width - texel, before, count);
        std::fill(out, out + before, 0u);
        if (inside > before)
            std::copy(m_texels + texel + before, m_texels + texel + inside, out + before);
        std::fill(out + inside, out + count, 0u);
    }

    const uint32_t* m_texels;
    int m_width;
    int64_t m_start; // the position past the texel centre before pixel 0, less the margin of a centre
    int64_t m_step;
    VectorSet m_vectors;
};

bool Qualifies(const Sprite& sprite) {
    const GfxCrop& crop = sprite.crop;
    return sprite.pixels && !sprite.isVideo && sprite.opacity == 1 && crop == GfxCrop{} &&
           sprite.pixels->width == sprite.GetTextureSize().cx && sprite.pixels->height == sprite.GetTextureSize().cy;
}

// Where a sprite's texels land in an area of a target.
struct Placed {
    const Sprite* sprite;
    TexelPlacement place;
    int left, right;         // the columns that its pixels cover
    int firstRow, lastRow;   // the frame's rows that they cover, the last one excluded
    int texelRowOffset;      // from a row of the frame to the texel row on it
};

// Empty when the sprite cannot be drawn on the processor; then nothing is written.
std::optional<Placed> Place(const Sprite& sprite, CSize frame, FieldRows rows, const CRect& area) {
    if (!Qualifies(sprite))
        return std::nullopt;
    const std::optional<TexelPlacement> place = sprite.PlaceTexels(frame, kMostScale);
    if (!place)
        return std::nullopt;
    const int firstRow = rows.first + area.top * rows.step;
    const int lastRow = rows.first + (area.bottom - 1) * rows.step;
    const auto columns = GetInside(place->left, place->right, area.left, area.right);
    const auto frameRows = GetInside(place->top, place->bottom, firstRow, lastRow + 1);
    if (!columns || !frameRows)
        return std::nullopt;
    // The texel rows lie on the frame's rows.
    const double rowOffset = place->offsetY - 0.5;
    if (std::abs(rowOffset - std::round(rowOffset)) >= kOnCentre)
        return std::nullopt;
    const Placed placed{&sprite, *place, columns->first, columns->second, frameRows->first, frameRows->second,
                        static_cast<int>(std::round(rowOffset))};
    // Every row of the area that the sprite covers has a row of texels.
    for (int target = area.top; target < area.bottom && placed.left < placed.right; ++target) {
        const int y = rows.first + target * rows.step;
        const int texelRow = y + placed.texelRowOffset;
        if (y >= placed.firstRow && y < placed.lastRow && (texelRow < 0 || texelRow >= sprite.pixels->height))
            return std::nullopt;
    }
    return placed;
}

// Blends one sprite over the area's pixels; the lowest, over transparency, sets them, and clears those that it does not
// cover, so that the area is not cleared first.
void DrawSprite(const Placed& placed, bool isLowest, FieldRows rows, const CRect& area, uint32_t* pixels,
                ptrdiff_t pitch, std::vector<uint32_t>& line, VectorSet vectors) {
    const Sprite& sprite = *placed.sprite;
    const int left = placed.left;
    const int right = placed.right;
    line.resize(std::max(right - left, 0));
    for (int target = area.top; target < area.bottom; ++target) {
        uint32_t* const row = pixels + (target - area.top) * pitch;
        const int y = rows.first + target * rows.step;
        if (y < placed.firstRow || y >= placed.lastRow || left >= right) {
            if (isLowest)
                std::fill_n(row, area.Width(), 0u);
            continue;
        }
        const int texelRow = y + placed.texelRowOffset;
        uint32_t* destination = row + (left - area.left);
        // A premultiplied pixel over transparency is that pixel.
        if (isLowest) {
            std::fill(row, destination, 0u);
            std::fill(row + (right - area.left), row + area.Width(), 0u);
            CTexelRow(*sprite.pixels, texelRow, placed.place, vectors).Sample(left, right, destination);
            continue;
        }
        CTexelRow(*sprite.pixels, texelRow, placed.place, vectors).Sample(left, right, line.data());
        BlendPremultiplied32(reinterpret_cast<uint8_t*>(destination), 0, reinterpret_cast<const uint8_t*>(line.data()),
                             0, right - left, 1, vectors);
    }
}

} // namespace

bool DrawSpritesInMemory(std::span<const Sprite* const> sprites, CSize frame, FieldRows rows, const CRect& area,
                         uint32_t* pixels, ptrdiff_t pitch, VectorSet vectors) {
    std::vector<Placed> placed;
    placed.reserve(sprites.size());
    for (const Sprite* sprite : sprites) {
        if (const std::optional<Placed> one = Place(*sprite, frame, rows, area))
            placed.push_back(*one);
        else
            return false;
    }
    if (sprites.empty()) {
        for (int row = 0; row < area.Height(); ++row)
            std::fill_n(pixels + row * pitch, area.Width(), 0u);
    }
    std::vector<uint32_t> line;
    if (!CanRun(vectors))
        vectors = VectorSet::Portable;
    for (size_t index = 0; index < placed.size(); ++index)
        DrawSprite(placed[index], index == 0, rows, area, pixels, pitch, line, vectors);
    return true;
}

bool DrawSpritesInMemory(std::span<const Sprite* const> sprites, CSize frame, FieldRows rows, const CRect& area,
                         std::span<uint32_t> pixels, VectorSet vectors) {
    return DrawSpritesInMemory(sprites, frame, rows, area, pixels.data(), area.Width(), vectors);
}
