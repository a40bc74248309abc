#include "graphics/compositor/render/MemorySprites.h"
#include "graphics/compositor/render/ScratchPixels.h"
#include "media/core/MediaTypes.h"

#include <gtest/gtest.h>

#include <random>

namespace {

constexpr CSize kFrame{256, 12};

// Premultiplied texels of every opacity.
std::shared_ptr<GfxPixels> Noise(CSize size, uint32_t seed) {
    std::mt19937 random(seed);
    auto pixels = std::make_shared<GfxPixels>(size.cx, size.cy);
    for (uint32_t& texel : pixels->data) {
        const uint32_t alpha = random() % 256;
        texel = alpha << 24;
        for (int shift = 0; shift < 24; shift += 8)
            texel |= static_cast<uint32_t>(random() % (alpha + 1)) << shift;
    }
    return pixels;
}

// Clears runs of 9 to 28 texels in each row, at every offset, as the gaps between a crawl's letters are.
std::shared_ptr<GfxPixels> WithGaps(std::shared_ptr<GfxPixels> pixels) {
    for (int y = 0; y < pixels->height; ++y) {
        for (int start = y % 7, run = 9; start < pixels->width; start += 2 * run, run = 9 + (run + 5) % 20)
            std::fill_n(&pixels->data[static_cast<size_t>(y) * pixels->width + start], std::min(run, pixels->width - start), 0u);
    }
    return pixels;
}

Sprite MakeSprite(const GpuDevicePtr& device, std::shared_ptr<GfxPixels> pixels) {
    Sprite sprite{.texture = CGpuTexture::Create(device, {pixels->width, pixels->height})};
    sprite.texture->Write(sprite.texture->GetRect(), pixels->data.data(), ptrdiff_t{pixels->width} * 4);
    sprite.ink.Add(sprite.texture->GetRect());
    sprite.pixels = std::move(pixels);
    return sprite;
}

// A quad over the pixels from `left` to `right` (exclusive) and from row `top` on, as tall as the texture.
void Place(Sprite& sprite, double left, double right, int top) {
    const double height = sprite.texture->GetSize().cy;
    // Pixel centres lie at whole coordinates, so the quad's edges lie half a pixel outside them.
    const double centreX = (left + right - 1) / 2;
    const double centreY = top - 0.5 + height / 2;
    sprite.world = {static_cast<float>((right - left) / kFrame.cx),
                    0,
                    0,
                    0,
                    0,
                    static_cast<float>(height / kFrame.cy),
                    0,
                    0,
                    0,
                    0,
                    1,
                    0,
                    static_cast<float>(2 * centreX / kFrame.cx - 1),
                    static_cast<float>(1 - 2 * centreY / kFrame.cy),
                    0,
                    1};
}

// The sprites drawn by the card over transparency, as the composition does, and read back.
std::vector<uint32_t> DrawOnCard(const GpuDevicePtr& device, const std::vector<const Sprite*>& sprites, FieldRows rows,
                                 const CRect& area) {
    VD3D_RenderEngine engine;
    QString error;
    EXPECT_TRUE(engine.Create(device, error)) << error.toStdString();
    const GpuTexturePtr target = CGpuTexture::Create(device, {kFrame.cx, rows.CountIn(kFrame.cy)});
    const std::lock_guard lock(*device);
    device->SetTarget(*target);
    device->SetClip(area);
    device->Clear();
    device->SetBlending(true);
    for (const Sprite* sprite : sprites) {
        EXPECT_TRUE(engine.Setup(*sprite, kFrame, rows));
        device->DrawQuad();
    }
    std::vector<uint32_t> whole(static_cast<size_t>(target->GetSize().cx) * target->GetSize().cy);
    EXPECT_TRUE(target->Read(target->GetRect(), whole.data(), ptrdiff_t{target->GetSize().cx} * 4));
    std::vector<uint32_t> pixels;
    for (int y = area.top; y < area.bottom; ++y) {
        const auto row = whole.begin() + ptrdiff_t{y} * target->GetSize().cx;
        pixels.insert(pixels.end(), row + area.left, row + area.right);
    }
    return pixels;
}

int GetLargestDifference(uint32_t a, uint32_t b) {
    int largest = 0;
    for (int shift = 0; shift < 32; shift += 8)
        largest =
            std::max(largest, std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)));
    return largest;
}

// The sprites' textures lie on a device of their own.
class MemorySprites : public testing::Test {
protected:
    void SetUp() override {
        QString error;
        ASSERT_TRUE(device->Open(error)) << error.toStdString();
    }

    const GpuDevicePtr device = std::make_shared<CGpuDevice>();
};

} // namespace

// A crawl's texts over its bar: the still lands on pixels, the text's texture is shifted by part of a pixel, at one
// texel to a pixel or stretched over the frame's width as a crawl's window is. Both are noise of every opacity.
TEST_F(MemorySprites, DrawWhatTheCardDrawsInEveryFieldMode) {
    Sprite still = MakeSprite(device, Noise({kFrame.cx, kFrame.cy}, 1));
    Place(still, 0, kFrame.cx, 0);
    Sprite text = MakeSprite(device, WithGaps(Noise({kFrame.cx + 2, 8}, 2)));
    const auto width = static_cast<float>(kFrame.cx + 2);
    struct Case {
        FieldMode mode;
        float fraction;
        int margin; // texels left out on each side
    };
    for (const auto& [mode, fraction, margin] :
         {Case{FieldMode::Progressive, 0, 1}, Case{FieldMode::Progressive, 0.5f, 1},
          Case{FieldMode::TopFirst, 0.25f, 1}, Case{FieldMode::BottomFirst, 0.8f, 1},
          Case{FieldMode::Progressive, 0, 2}, Case{FieldMode::Progressive, 0.5f, 2},
          Case{FieldMode::TopFirst, 0.37f, 2}, Case{FieldMode::BottomFirst, 0.93f, 2}}) {
        text.window = {(margin + fraction) / width, 0, (width - margin + fraction) / width, 1};
        Place(text, 0, kFrame.cx, 3);
        const std::vector<const Sprite*> sprites{&still, &text};
        const int fields = IsInterlaced(mode) ? 2 : 1;
        for (int field = 0; field < fields; ++field) {
            const FieldRows rows{.first = fields == 1 ? 0 : (field + (mode == FieldMode::BottomFirst)) & 1,
                                 .step = fields};
            const CRect area{0, 0, kFrame.cx, rows.CountIn(kFrame.cy)};
            std::vector<uint32_t> inMemory(static_cast<size_t>(area.Width()) * area.Height());
            ASSERT_TRUE(DrawSpritesInMemory(sprites, kFrame, rows, area, inMemory));
            const std::vector<uint32_t> onCard = DrawOnCard(device, sprites, rows, area);
            // Texels on pixel centres are copied and blended as the card does, exactly; texels mixed by filtering
            // may come out one level apart.
            const int tolerance = fraction == 0 && margin == 1 ? 0 : 1;
            for (size_t at = 0; at < onCard.size(); ++at) {
                ASSERT_LE(GetLargestDifference(onCard[at], inMemory[at]), tolerance)
                    << "mode " << static_cast<int>(mode) << ", fraction " << fraction << ", margin " << margin
                    << ", field " << field << ", pixel " << at % area.Width() << ", " << at / area.Width();
            }
        }
    }
}

// What the processor cannot draw as the card does stays with the card.
TEST_F(MemorySprites, LeaveToTheCardWhatTheyCannotDrawAlike) {
    const Sprite plain = [&] {
        Sprite sprite = MakeSprite(device, Noise({64, 4}, 3));
        Place(sprite, 10, 74, 2);
        return sprite;
    }();
    const auto changed = [&plain](auto change) {
        Sprite sprite = plain;
        change(sprite);
        return sprite;
    };
    const std::pair<const char*, Sprite> cases[] = {
        {"fading", changed([](Sprite& s) { s.opacity = 0.5f; })},
        {"cropped", changed([](Sprite& s) { s.crop.left = 0.25f; })},
        {"scaled across", changed([](Sprite& s) { Place(s, 10, 138, 2); })},
        {"scaled down", changed([](Sprite& s) { s.world[5] *= 2; })},
        {"turned", changed([](Sprite& s) { s.world[1] = 0.1f; })},
        {"mirrored", changed([](Sprite& s) { s.world[0] = -s.world[0]; })},
        {"between rows", changed([](Sprite& s) { s.world[13] += 0.5f / kFrame.cy; })},
        {"without its pixels", changed([](Sprite& s) { s.pixels.reset(); })},
        {"a video", changed([](Sprite& s) { s.isVideo = true; })},
    };
    const CRect area{0, 0, kFrame.cx, kFrame.cy};
    std::vector<uint32_t> pixels(static_cast<size_t>(area.Width()) * area.Height());
    const Sprite* alone[] = {&plain};
    EXPECT_TRUE(DrawSpritesInMemory(alone, kFrame, {}, area, pixels));
    for (const auto& [name, sprite] : cases) {
        const Sprite* sprites[] = {&plain, &sprite};
        EXPECT_FALSE(DrawSpritesInMemory(sprites, kFrame, {}, area, pixels)) << name;
    }
}

// The vector loop takes the pixels whose two texels lie in the texture eight at a time: it gives the portable loop's
// pixels to the bit, at every fraction and scale, beside the texture's edges and in the odd pixels at a row's end,
// alone and blended over a still, with runs of transparent texels among them.
TEST_F(MemorySprites, DrawTheSamePixelsWithEveryVectorSet) {
    Sprite still = MakeSprite(device, Noise({kFrame.cx, kFrame.cy}, 5));
    Place(still, 0, kFrame.cx, 0);
    Sprite text = MakeSprite(device, WithGaps(Noise({kFrame.cx + 6, 8}, 4)));
    const auto width = static_cast<float>(kFrame.cx + 6);
    struct Case {
        float first; // texels of the window, from the texture's left edge
        float last;
        double left; // the quad's pixels
        double right;
    };
    for (const auto& [first, last, left, right] : {
             Case{0.5f, width - 5.5f, 0, kFrame.cx},      // a window shifted by half a texel
             Case{0.03f, width - 1.97f, 0, kFrame.cx},    // stretched by a few texels, up to the texture's end
             Case{3.77f, width, 0, kFrame.cx},            // shrunk, up to its last texel
             Case{4.3f, width, 0, 255.7},                 // the last pixel between its last texel and beyond
             Case{0, kFrame.cx - 1, 0, kFrame.cx},        // shrunk, from before its first texel
             Case{0.25f, 201.25f, 37, 238},               // in the middle, 201 pixels
             Case{0.61f, 13.61f, 243, 256},               // fewer pixels than a vector takes
         }) {
        text.window = {first / width, 0, last / width, 1};
        Place(text, left, right, 2);
        for (const std::vector<const Sprite*>& sprites : {std::vector<const Sprite*>{&text}, {&still, &text}}) {
            const CRect area{0, 0, kFrame.cx, kFrame.cy};
            std::vector<uint32_t> portable(static_cast<size_t>(area.Width()) * area.Height());
            ASSERT_TRUE(DrawSpritesInMemory(sprites, kFrame, {}, area, portable, VectorSet::Portable)) << first;
            EXPECT_NE(std::ranges::count(portable, 0u), std::ssize(portable)) << first;
            for (const VectorSet set : {VectorSet::Ssse3, VectorSet::Avx2}) {
                if (!CanRun(set))
                    continue;
                // Over what an area drawn before left: the pixels that the sprites do not cover come out transparent.
                std::vector<uint32_t> vectors(portable.size(), 0xDEADBEEF);
                ASSERT_TRUE(DrawSpritesInMemory(sprites, kFrame, {}, area, vectors, set)) << first;
                EXPECT_EQ(portable, vectors) << "window from " << first << " to " << last << ", set "
                                             << static_cast<int>(set) << ", sprites " << sprites.size();
            }
        }
    }
}

// Drawn into an area of a larger target, row by row at the target's pitch, the sprites give the pixels that they give
// into the area's own rows and write nothing beside the area; where one of them cannot be drawn, nothing at all.
TEST_F(MemorySprites, DrawIntoAnAreaOfATargetAndNothingElse) {
    Sprite still = MakeSprite(device, Noise({kFrame.cx, kFrame.cy}, 6));
    Place(still, 0, kFrame.cx, 0);
    Sprite text = MakeSprite(device, WithGaps(Noise({kFrame.cx + 2, 8}, 7)));
    const auto width = static_cast<float>(kFrame.cx + 2);
    text.window = {1.3f / width, 0, (width - 0.7f) / width, 1};
    Place(text, 0, kFrame.cx, 3);
    Sprite fading = text;
    fading.opacity = 0.5f;
    const FieldRows rows{.first = 1, .step = 2};
    const CSize target{kFrame.cx, rows.CountIn(kFrame.cy)};
    constexpr uint32_t kBefore = 0xDEADBEEF;
    for (const CRect& area : {CRect{0, 0, target.cx, target.cy}, CRect{0, 1, target.cx, 5}, CRect{13, 2, 201, 6}}) {
        const std::vector<const Sprite*> sprites{&still, &text};
        std::vector<uint32_t> alone(static_cast<size_t>(area.Width()) * area.Height());
        ASSERT_TRUE(DrawSpritesInMemory(sprites, kFrame, rows, area, alone));
        std::vector<uint32_t> pixels(static_cast<size_t>(target.cx) * target.cy, kBefore);
        uint32_t* const first = &pixels[static_cast<size_t>(area.top) * target.cx + area.left];
        const Sprite* const failing[] = {&still, &fading};
        ASSERT_FALSE(DrawSpritesInMemory(failing, kFrame, rows, area, first, target.cx));
        EXPECT_EQ(std::ranges::count(pixels, kBefore), std::ssize(pixels)) << area.left << ", " << area.top;
        ASSERT_TRUE(DrawSpritesInMemory(sprites, kFrame, rows, area, first, target.cx));
        for (int y = 0; y < target.cy; ++y) {
            for (int x = 0; x < target.cx; ++x) {
                const uint32_t expected =
                    area.Contains({x, y}) ? alone[static_cast<size_t>(y - area.top) * area.Width() + x - area.left]
                                          : kBefore;
                ASSERT_EQ(pixels[static_cast<size_t>(y) * target.cx + x], expected)
                    << "area from " << area.left << ", " << area.top << ", pixel " << x << ", " << y;
            }
        }
    }
}

// A large area drawn once, then the areas of each frame: a crawl's band and a logo in each field, in turn.
TEST(ScratchPixels, LetsGoOfTheRoomOfALargeAreaThatARunDidNotNeedAndKeepsTheRoomOfAFramesAreas) {
    constexpr size_t kLarge = 1 << 18;
    constexpr size_t kBand = 1920 * 28;
    constexpr size_t kLogo = 180 * 90;
    CScratchPixels scratch;
    ASSERT_EQ(scratch.Get(kLarge).size(), kLarge);
    std::vector<const uint32_t*> addresses;
    for (size_t use = 0; use < 4 * CScratchPixels::kUsesInRun; ++use) {
        const std::span<uint32_t> pixels = scratch.Get(use % 2 ? kLogo : kBand);
        ASSERT_EQ(pixels.size(), use % 2 ? kLogo : kBand);
        pixels.back() = 1;
        if (addresses.empty() || addresses.back() != pixels.data())
            addresses.push_back(pixels.data());
    }
    EXPECT_LE(scratch.GetCapacity(), 2 * kBand);
    // Allocated once more, when the large area's room went, and never again.
    EXPECT_LE(addresses.size(), 2u);
}
