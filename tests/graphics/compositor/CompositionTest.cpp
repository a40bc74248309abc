#include "graphics/compositor/render/Composition.h"
#include "media/core/XAVFrame.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <mutex>

namespace {

constexpr CSize kFrame{64, 32};
constexpr uint32_t kStill = 0x80400010; // premultiplied
constexpr uint32_t kMover = 0xFF00FF00;

// With its pixels in memory too, where `inMemory` says so; in memory alone without a device.
Sprite Solid(const GpuDevicePtr& device, CSize size, uint32_t color, bool inMemory) {
    auto pixels = std::make_shared<GfxPixels>(size.cx, size.cy);
    std::ranges::fill(pixels->data, color);
    Sprite sprite{.size = size};
    if (device) {
        sprite.texture = CGpuTexture::Create(device, size);
        sprite.texture->Write(sprite.texture->GetRect(), pixels->data.data(), ptrdiff_t{size.cx} * 4);
    }
    if (inMemory || !device)
        sprite.pixels = std::move(pixels);
    return sprite;
}

// The texture's top-left texel on that pixel, one texel to a pixel.
Sprite Placed(Sprite sprite, CRect& place, CPoint at) {
    const CSize size = sprite.GetTextureSize();
    place = CRect::FromSize(at, size);
    // Pixel centres lie at whole coordinates, so the quad's edges lie half a pixel outside them.
    const double centreX = at.x - 0.5 + size.cx / 2.0;
    const double centreY = at.y - 0.5 + size.cy / 2.0;
    sprite.ink.Add(CRect::FromSize({}, size));
    sprite.world = {static_cast<float>(size.cx) / kFrame.cx,
                    0,
                    0,
                    0,
                    0,
                    static_cast<float>(size.cy) / kFrame.cy,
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
    return sprite;
}

uint32_t PixelAt(const CXAVFrame& picture, int x, int y) {
    uint32_t pixel = 0;
    std::memcpy(&pixel, picture.GetData() + ptrdiff_t{y} * picture.GetPitch() + ptrdiff_t{x} * 4, 4);
    return pixel;
}

} // namespace

// The composition's programs are compiled in a context of the device's own, which takes the compiler's state with it,
// and each is loaded from what it compiled to; one whose binary the driver refuses is built from its files, and draws
// the same.
TEST(Composition, LoadsItsProgramsFromWhatTheyWereCompiledToAsideOrBuildsThem) {
    std::vector<GpuProgramFiles> programs = VD3D_RenderEngine::GetProgramFiles();
    std::ranges::copy(VD3D_ConvertEngine::GetProgramFiles(), std::back_inserter(programs));
    for (const bool refused : {false, true}) {
        const GpuDevicePtr device = std::make_shared<CGpuDevice>();
        QString error;
        ASSERT_TRUE(device->Open(error)) << error.toStdString();
        if (refused) {
            const std::lock_guard lock(*device);
            for (const GpuProgramFiles& files : VD3D_RenderEngine::GetProgramFiles())
                device->KeepProgramBinary(CGpuProgram::GetBinaryName(files), {.format = 1, .data = "no program"});
        }
        CComposition composition;
        ASSERT_TRUE(composition.CreateEngines(device, error)) << error.toStdString();
        ASSERT_TRUE(composition.CreateTargets(kFrame, FieldMode::Progressive));
        {
            const std::lock_guard lock(*device);
            for (const GpuProgramFiles& files : programs)
                EXPECT_NE(device->FindProgramBinary(CGpuProgram::GetBinaryName(files)), nullptr);
        }
        CRect still;
        composition.DrawField(0, {Placed(Solid(device, {20, 10}, kStill, false), still, {30, 12})});
        composition.EndFrame();
        ASSERT_TRUE(composition.ReadBack());
        for (int y = 0; y < kFrame.cy; ++y) {
            for (int x = 0; x < kFrame.cx; ++x)
                ASSERT_EQ(PixelAt(composition.GetPicture(), x, y), still.Contains({x, y}) ? kStill : 0)
                    << x << ", " << y << (refused ? " refused" : "");
        }
    }
}

// Each frame draws only around the sprite that moved: where a still below covers all of that, by drawing the still
// without clearing, elsewhere by clearing first; on the card, or in memory where the sprites' pixels are there too.
// Either way every pixel must come out as if the frame were drawn whole, also when a field drawn in memory so far is
// first drawn on the card, and a field is held on the card only from then on.
TEST(Composition, WhatMovesOverAStillLeavesNothingBehindInEveryFieldMode) {
    const GpuDevicePtr device = std::make_shared<CGpuDevice>();
    QString error;
    ASSERT_TRUE(device->Open(error)) << error.toStdString();
    struct Case {
        CRect still;
        FieldMode mode;
        bool inMemory;
        int cardFrom = 16; // the step from which the mover has no pixels in memory
    };
    // The first still covers every row and column that the mover reaches, the second does not.
    for (const auto& [stillArea, mode, inMemory, cardFrom] :
         {Case{{0, 4, 64, 28}, FieldMode::Progressive, false}, Case{{0, 4, 64, 28}, FieldMode::TopFirst, false},
          Case{{12, 10, 52, 22}, FieldMode::Progressive, false}, Case{{12, 10, 52, 22}, FieldMode::BottomFirst, false},
          Case{{0, 4, 64, 28}, FieldMode::TopFirst, true}, Case{{12, 10, 52, 22}, FieldMode::BottomFirst, true},
          Case{{12, 10, 52, 22}, FieldMode::Progressive, true, 7},
          Case{{0, 4, 64, 28}, FieldMode::TopFirst, true, 9}}) {
        CComposition composition;
        ASSERT_TRUE(composition.CreateEngines(device, error)) << error.toStdString();
        ASSERT_TRUE(composition.CreateTargets(kFrame, mode));
        EXPECT_FALSE(composition.HoldsCardTargets());
        CRect still;
        CRect mover;
        const Sprite stillSprite =
            Placed(Solid(device, stillArea.Size(), kStill, inMemory), still, stillArea.TopLeft());
        const Sprite moverSprite = Solid(device, {8, 6}, kMover, inMemory);
        const Sprite moverOnCard = Solid(device, {8, 6}, kMover, false);
        for (int step = 0; step < 16; ++step) {
            const Sprite moving = Placed(step < cardFrom ? moverSprite : moverOnCard, mover, {step * 3, 8 + step % 3});
            composition.DrawField(0, {stillSprite, moving});
            if (IsInterlaced(mode))
                composition.DrawField(1, {stillSprite, moving});
            composition.EndFrame();
            EXPECT_EQ(composition.HoldsCardTargets(), !inMemory || step >= cardFrom) << "step " << step;
            ASSERT_TRUE(composition.ReadBack());
            for (int y = 0; y < kFrame.cy; ++y) {
                for (int x = 0; x < kFrame.cx; ++x) {
                    const uint32_t expected = mover.Contains({x, y}) ? kMover : still.Contains({x, y}) ? kStill : 0;
                    ASSERT_EQ(PixelAt(composition.GetPicture(), x, y), expected)
                        << x << ", " << y << " at step " << step << " mode " << int(mode) << " in memory " << inMemory;
                }
            }
        }
    }
}

// With the card closed, an area that only the card draws, here under a sprite at half opacity, keeps its earlier
// pixels while the card opens on a thread of its own, and is drawn at the first field after, to the same pixels as on a
// card open from the start; what the processor draws shows at once. Nothing of the card is held before.
TEST(Composition, LeavesWhatOnlyTheCardDrawsUntilTheCardHasOpenedAside) {
    const GpuDevicePtr open = std::make_shared<CGpuDevice>();
    QString error;
    ASSERT_TRUE(open->Open(error)) << error.toStdString();
    CComposition reference;
    ASSERT_TRUE(reference.CreateEngines(open, error)) << error.toStdString();
    const auto card = std::make_shared<CGRFXCard>();
    CComposition composition(card);
    for (CComposition* each : {&reference, &composition})
        ASSERT_TRUE(each->CreateTargets(kFrame, FieldMode::TopFirst));

    CRect still;
    CRect faded;
    const auto sprites = [&](const GpuDevicePtr& device) {
        Sprite fading = Placed(Solid(device, {16, 8}, kMover, true), faded, {40, 12});
        fading.opacity = 0.5f;
        return std::vector{Placed(Solid(device, {20, 10}, kStill, true), still, {4, 4}), fading};
    };
    const auto draw = [](CComposition& target, const std::vector<Sprite>& frame) {
        target.DrawField(0, frame);
        target.DrawField(1, frame);
        target.EndFrame();
        EXPECT_TRUE(target.ReadBack());
    };
    {
        const CGRFXCard::ComposingScope composing;
        draw(composition, sprites(nullptr));
    }
    EXPECT_FALSE(composition.HoldsCardTargets());
    for (int y = 0; y < kFrame.cy; ++y) {
        for (int x = 0; x < kFrame.cx; ++x)
            ASSERT_EQ(PixelAt(composition.GetPicture(), x, y), still.Contains({x, y}) ? kStill : 0) << x << ", " << y;
    }
    ASSERT_TRUE(WaitUntil([&] { return card->IsReady(); }));
    draw(composition, sprites(card->GetDevice()));
    draw(reference, sprites(open));
    for (int y = 0; y < kFrame.cy; ++y) {
        for (int x = 0; x < kFrame.cx; ++x)
            ASSERT_EQ(PixelAt(composition.GetPicture(), x, y), PixelAt(reference.GetPicture(), x, y)) << x << ", " << y;
    }
    EXPECT_NE(PixelAt(composition.GetPicture(), faded.left, faded.top), 0u);
}

// A pixel of ink at every place of rows shorter than, as long as and longer than the blocks that the search passes
// over, alone or with another, is found exactly, and empty rows between make no band.
TEST(AreaSet, FindsEveryPixelOfInkInBandsOfRows) {
    for (const int width : {5, 16, 70}) {
        for (int x = 0; x < width; ++x) {
            GfxPixels pixels(width, 40);
            pixels.data[static_cast<size_t>(2) * width + x] = 0x01000000;
            pixels.data[static_cast<size_t>(30) * width + x] = 1;
            pixels.data[static_cast<size_t>(30) * width + (x * 7 % width)] = 1;
            const CAreaSet ink = CAreaSet::OfInk(pixels);
            const CRect expected[] = {{x, 2, x + 1, 3}, {std::min(x, x * 7 % width), 30, std::max(x, x * 7 % width) + 1, 31}};
            EXPECT_TRUE(std::ranges::equal(ink, expected)) << width << ", " << x;
        }
    }
    EXPECT_TRUE(CAreaSet::OfInk(GfxPixels(70, 3)).IsEmpty());
}
