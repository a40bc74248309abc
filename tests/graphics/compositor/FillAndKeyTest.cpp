#include "graphics/compositor/render/FillAndKey.h"
#include "graphics/compositor/render/UyvyPipeline.h"
#include "media/core/XAVFrame.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Premultiplied pixels of every opacity, a quarter of them opaque.
std::vector<uint32_t> Noise(CSize size, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<uint32_t> pixels(static_cast<size_t>(size.cx) * size.cy);
    for (uint32_t& pixel : pixels) {
        const uint32_t alpha = random() % 4 == 0 ? 255 : random() % 256;
        pixel = alpha << 24;
        for (int shift = 0; shift < 24; shift += 8)
            pixel |= static_cast<uint32_t>(random() % (alpha + 1)) << shift;
    }
    return pixels;
}

GpuDevicePtr OpenDevice() {
    auto device = std::make_shared<CGpuDevice>();
    QString error;
    EXPECT_TRUE(device->Open(error)) << error.toStdString();
    return device;
}

// Of the frame's size, its top-left texel on the frame's, one texel to a pixel.
// With its pixels in memory too, where `inMemory` says so.
Sprite Placed(const GpuDevicePtr& device, const std::vector<uint32_t>& pixels, const CRect& place, CSize frame,
              bool inMemory = false) {
    Sprite sprite{.texture = CGpuTexture::Create(device, place.Size())};
    sprite.texture->Write(sprite.texture->GetRect(), pixels.data(), ptrdiff_t{place.Width()} * 4);
    if (inMemory) {
        auto own = std::make_shared<GfxPixels>(place.Width(), place.Height());
        own->data = pixels;
        sprite.pixels = std::move(own);
    }
    sprite.ink.Add(sprite.texture->GetRect());
    const auto scale = [](int size, int whole) { return static_cast<float>(size) / static_cast<float>(whole); };
    // Pixel centres lie at whole coordinates, so the quad's edges lie half a pixel outside them.
    const double centreX = place.left - 0.5 + place.Width() / 2.0;
    const double centreY = place.top - 0.5 + place.Height() / 2.0;
    sprite.world = {scale(place.Width(), frame.cx),
                    0,
                    0,
                    0,
                    0,
                    scale(place.Height(), frame.cy),
                    0,
                    0,
                    0,
                    0,
                    1,
                    0,
                    static_cast<float>(2 * centreX / frame.cx - 1),
                    static_cast<float>(1 - 2 * centreY / frame.cy),
                    0,
                    1};
    return sprite;
}

} // namespace

// Every byte of both signals, for pixels of every level and opacity, in each matrix that a frame may have. The lower
// half is of runs of like pixels, of 17 to 39 and at every offset, some of them the pixel of the run before.
TEST(FillAndKey, TheProcessorGivesTheBytesOfTheCardsPass) {
    const GpuDevicePtr device = OpenDevice();
    VD3D_ConvertEngine engine;
    QString error;
    ASSERT_TRUE(engine.Create(device, error)) << error.toStdString();
    const CSize size{512, 256};
    std::vector<uint32_t> pixels = Noise(size, 7);
    for (int y = size.cy / 2; y < size.cy; ++y) {
        const int run = 17 + y % 23;
        for (int x = 0; x < size.cx; ++x) {
            const int index = (x + y) / run;
            pixels[static_cast<size_t>(y) * size.cx + x] = pixels[static_cast<size_t>(index % 3 == 2 ? index - 1 : index)];
        }
    }
    const GpuTexturePtr picture = CGpuTexture::Create(device, size);
    picture->Write(picture->GetRect(), pixels.data(), ptrdiff_t{size.cx} * 4);
    const CSize texels{size.cx / 2, size.cy};
    const GpuTexturePtr fill = CGpuTexture::Create(device, texels);
    const GpuTexturePtr key = CGpuTexture::Create(device, texels);
    const size_t bytes = pixels.size() * 2;
    for (const AVColorSpace matrix : {AVCOL_SPC_BT709, AVCOL_SPC_BT470BG, AVCOL_SPC_BT2020_NCL}) {
        std::vector<uint8_t> cardFill(bytes);
        std::vector<uint8_t> cardKey(bytes);
        {
            const std::lock_guard lock(*device);
            device->SetTarget(*fill, key.get());
            ASSERT_TRUE(engine.SetupOutputPass(*picture, matrix));
            device->SetClip(fill->GetRect());
            device->DrawQuad();
            ASSERT_TRUE(fill->Read(fill->GetRect(), cardFill.data(), ptrdiff_t{texels.cx} * 4));
            ASSERT_TRUE(key->Read(key->GetRect(), cardKey.data(), ptrdiff_t{texels.cx} * 4));
        }
        // In runs of an odd count of pairs, so that each vector set's loop ends with pairs taken one by one.
        for (const VectorSet vectors : {VectorSet::Portable, VectorSet::Ssse3, VectorSet::Avx2}) {
            if (!CanRun(vectors))
                continue;
            std::vector<uint8_t> ownFill(bytes);
            std::vector<uint8_t> ownKey(bytes);
            constexpr int kRun = 101;
            for (size_t pair = 0; pair < pixels.size() / 2; pair += kRun) {
                const int count = static_cast<int>(std::min<size_t>(kRun, pixels.size() / 2 - pair));
                ConvertToFillAndKey(&pixels[2 * pair], count, VD3D_ConvertEngine::GetRgbToYuv(matrix), &ownFill[4 * pair],
                                    &ownKey[4 * pair], vectors);
            }
            for (size_t at = 0; at < bytes; ++at) {
                ASSERT_EQ(ownFill[at], cardFill[at]) << "fill, matrix " << matrix << ", pixel " << at / 2 << ", set "
                                                     << static_cast<int>(vectors);
                ASSERT_EQ(ownKey[at], cardKey[at]) << "key, matrix " << matrix << ", pixel " << at / 2 << ", set "
                                                   << static_cast<int>(vectors);
            }
        }
    }
}

// A sprite moving over a still of noise, at odd and even columns: the graphics keyed over the video with the changes
// converted by the processor are the same bytes as with all of them converted by the card, in every field mode, drawn
// on the card or in memory, and the pipeline that converts them on the processor holds no targets on the card, nor a
// program that converts. Drawn in memory, the fields' pixels go to the card only for the card's pass.
TEST(FillAndKey, ThePipelineKeysTheSameFrameAsTheCardsPassInEveryFieldMode) {
    const GpuDevicePtr device = OpenDevice();
    constexpr CSize kFrame{96, 40};
    const CRect stillPlace{0, 6, kFrame.cx, 30};
    const CSize moverSize{11, 7};
    const std::vector<uint32_t> still = Noise(stillPlace.Size(), 1);
    const std::vector<uint32_t> mover = Noise(moverSize, 2);
    CXAVFrame video(kFrame.cx, kFrame.cy, AV_PIX_FMT_UYVY422);
    for (int y = 0; y < kFrame.cy; ++y) {
        for (int x = 0; x < kFrame.cx * 2; ++x)
            video.GetData()[ptrdiff_t{y} * video.GetPitch() + x] = static_cast<uint8_t>(16 + (x * 7 + y * 13) % 220);
    }
    for (const auto& [mode, inMemory] : {std::pair{FieldMode::Progressive, false}, {FieldMode::TopFirst, false},
                                         {FieldMode::BottomFirst, false}, {FieldMode::TopFirst, true},
                                         {FieldMode::BottomFirst, true}}) {
        struct Side {
            CComposition composition;
            std::unique_ptr<CUyvyPipeline> pipeline;
        };
        Side sides[2];
        for (int side = 0; side < 2; ++side) {
            QString error;
            ASSERT_TRUE(sides[side].composition.CreateEngines(device, error)) << error.toStdString();
            ASSERT_TRUE(sides[side].composition.CreateTargets(kFrame, mode));
            // The second leaves every area to the card.
            sides[side].pipeline = std::make_unique<CUyvyPipeline>(sides[side].composition,
                                                                   side == 0 ? CUyvyPipeline::kMostTexelsInMemory : 0);
            ASSERT_TRUE(sides[side].pipeline->Create(kFrame));
            EXPECT_FALSE(sides[side].pipeline->HoldsCardTargets());
        }
        const Sprite stillSprite = Placed(device, still, stillPlace, kFrame, inMemory);
        for (int step = 0; step < 12; ++step) {
            const CRect place = CRect::FromSize({step * 7, 2 + step % 4 * 7}, moverSize);
            const Sprite moving = Placed(device, mover, place, kFrame, inMemory);
            CXAVFrame keyed[2];
            for (int side = 0; side < 2; ++side) {
                CComposition& composition = sides[side].composition;
                for (int field = 0; field < composition.GetFieldCount(); ++field)
                    composition.DrawField(field, {stillSprite, moving});
                composition.EndFrame();
                ASSERT_TRUE(sides[side].pipeline->ConvertToUYVY());
                ASSERT_TRUE(sides[side].pipeline->SetInput(video));
                keyed[side] = CXAVFrame(kFrame.cx, kFrame.cy, AV_PIX_FMT_UYVY422);
                ASSERT_TRUE(sides[side].pipeline->ReadOutput(keyed[side]));
            }
            for (int y = 0; y < kFrame.cy; ++y) {
                const uint8_t* own = keyed[0].GetData() + ptrdiff_t{y} * keyed[0].GetPitch();
                const uint8_t* card = keyed[1].GetData() + ptrdiff_t{y} * keyed[1].GetPitch();
                for (int x = 0; x < kFrame.cx * 2; ++x)
                    ASSERT_EQ(own[x], card[x])
                        << "mode " << static_cast<int>(mode) << ", in memory " << inMemory << ", step " << step << ", row " << y << ", byte " << x;
            }
        }
        // The card's targets and its pass are made at the first area left to the card, and only then.
        EXPECT_FALSE(sides[0].pipeline->HoldsCardTargets());
        EXPECT_TRUE(sides[1].pipeline->HoldsCardTargets());
        EXPECT_EQ(sides[0].composition.HoldsCardTargets(), !inMemory);
        EXPECT_TRUE(sides[1].composition.HoldsCardTargets());
        EXPECT_EQ(sides[0].composition.GetConvertEngine().CountPrograms(), 0);
        EXPECT_EQ(sides[1].composition.GetConvertEngine().CountPrograms(), 1);
    }
}
