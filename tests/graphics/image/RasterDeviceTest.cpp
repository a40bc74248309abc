#include "graphics/image/RasterDevice.h"
#include "platform/window/DC.h"
#include "tests/graphics/image/ImageFixtures.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;

// What the drawing leaves on a blue canvas of 4 x 2.
Pixels Drawn(const std::function<void(CDC&)>& draw) {
    CBitmap canvas(4, 2, Rgb(0, 0, 255));
    {
        CDC dc(canvas);
        draw(dc);
    }
    CRasterImage image;
    CreateFromDeviceBitmap(image, canvas);
    return PixelsOf(image);
}

TEST(RasterDevice, StretchesAndLeavesTheKeyColourOut) {
    CPngImageFile file;
    file.Image().CopyFrom(ImageOf(2, {kRed, kGreen, kGreen, kRed}));
    file.Image().SetTransparentColor(RgbQuad::FromArgb(kGreen));
    file.Image().SetTransparentIndex(0);
    EXPECT_EQ(Drawn([&](CDC& dc) { file.DrawKeyed(dc, 0, 0, 4, -1); }),
              (Pixels{kRed, kRed, kBlue, kBlue, kBlue, kBlue, kRed, kRed}));
    EXPECT_EQ(Drawn([&](CDC& dc) { StretchToDC(file.Image(), dc, 1, 1); }),
              (Pixels{kBlue, kBlue, kBlue, kBlue, kBlue, kRed, kGreen, kBlue}));
}

TEST(RasterDevice, TilesByAlphaInsideTheArea) {
    const CRasterImage image = ImageOf(2, {0x0000FF00, kRed});
    EXPECT_EQ(Drawn([&](CDC& dc) {
                  TileToDC(image, dc, {0, 0, 3, 2});
              }),
              (Pixels{kBlue, kRed, kBlue, kBlue, kBlue, kRed, kBlue, kBlue}));
}

} // namespace
