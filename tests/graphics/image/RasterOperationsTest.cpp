#include "graphics/image/RasterAlpha.h"
#include "graphics/image/RasterGeometry.h"
#include "tests/graphics/image/ImageFixtures.h"

namespace {

// Small numbers stand for pixels whose blue and alpha are both that number.
Pixels Tagged(Pixels numbers) {
    for (uint32_t& number : numbers)
        number |= number << 24;
    return numbers;
}

TEST(RasterImage, PacksRowsAndHandsItsBuffersOn) {
    CRasterImage image(33, 2, 1);
    EXPECT_EQ(image.EffectiveWidth(), 8);
    image.SetPixelIndex(1, 1, 1);
    image.MirrorHorizontal();
    EXPECT_EQ(image.RowAddress(1)[3], 0x01);

    CRasterImage ghost;
    ghost.ShareBuffers(image);
    EXPECT_FALSE(ghost.Create(1, 1, 8, ImageFormat::None));
    EXPECT_EQ(ghost.PixelIndex(31, 1), 1);

    CRasterImage heir;
    ASSERT_TRUE(heir.AdoptBuffers(image));
    EXPECT_EQ(heir.PixelIndex(31, 1), 1);
    EXPECT_EQ(image.Width(), 0);
    EXPECT_FALSE(Resample(image, 2, 2, ResampleMode::Nearest));
}

TEST(RasterImage, FindsTheNearestEntryAfreshWhenThePaletteChanges) {
    CRasterImage image(1, 1, 1);
    image.SetPaletteEntry(1, RgbQuad::FromGrey(20));
    EXPECT_EQ(image.NearestIndex(RgbQuad::FromGrey(10)), 0);
    image.SetPaletteEntry(1, RgbQuad::FromGrey(19));
    EXPECT_EQ(image.NearestIndex(RgbQuad::FromGrey(10)), 1);
}

TEST(RasterGeometry, MovesColourAndAlphaTogether) {
    using Image = CRasterImage&;
    constexpr RgbQuad kCanvas = RgbQuad::FromRgb(0, 0, 9, 9);
    const Sampling lanczos{Interpolation::Lanczos};
    const struct {
        const char* name;
        std::function<bool(Image)> apply;
        Pixels expected;
    } cases[] = {
        {"flip", [](Image i) { return i.FlipVertical(); }, {4, 5, 6, 1, 2, 3}},
        {"left", [](Image i) { return TurnLeft(i); }, {3, 6, 2, 5, 1, 4}},
        {"right", [](Image i) { return TurnRight(i); }, {4, 1, 5, 2, 6, 3}},
        {"half", [](Image i) { return TurnHalf(i); }, {6, 5, 4, 3, 2, 1}},
        {"angle", [](Image i) { return RotateByAngle(i, 90); }, {4, 1, 5, 2, 6, 3}},
        {"filtered", [&](Image i) { return RotateInterpolated(i, 90, nullptr, lanczos, false); }, {4, 1, 5, 2, 6, 3}},
        {"shear", [](Image i) { return Shear(i, 1, 0, 0, 0, false) && CropTo(i, 1, 0, 9, 9); }, {1, 2, 5, 6}},
        {"crop", [](Image i) { return CropTo(i, 1, 0, 3, 1); }, {2, 3}},
        {"expand", [&](Image i) { return ExpandCanvas(i, 4, 3, kCanvas); }, {1, 2, 3, 9, 4, 5, 6, 9, 9, 9, 9, 9}},
        {"nearest", [](Image i) { return Resample(i, 6, 1, ResampleMode::Nearest); }, {4, 4, 5, 5, 6, 6}},
        {"average", [](Image i) { return ShrinkAveraged(i, 2, 1); }, {3, 4}},
    };
    for (const auto& [name, apply, expected] : cases) {
        CRasterImage image = ImageOf(3, Tagged({1, 2, 3, 4, 5, 6}));
        EXPECT_TRUE(apply(image)) << name;
        EXPECT_EQ(PixelsOf(image), Tagged(expected)) << name;
    }
}

TEST(RasterGeometry, FitsAWideImageBetweenBars) {
    CRasterImage image = ImageOf(4, Tagged(Pixels(8, 50)));
    ASSERT_TRUE(FitOnCanvas(image, 2, 3, {}));
    EXPECT_EQ(PixelsOf(image), Tagged({0, 0, 50, 50, 0, 0}));
}

TEST(Resampling, AveragesWhenShrinkingAndInterpolatesWhenEnlarging) {
    CRasterImage image = ImageOf(3, {0, 90, 240, 0, 90, 240});
    CRasterImage result;
    ASSERT_TRUE(Resample(image, 2, 1, ResampleMode::Bilinear, &result));
    EXPECT_EQ(PixelsOf(result), (Pixels{30, 190}));
    ASSERT_TRUE(ResampleFiltered(image, 2, 1, Interpolation::Box, EdgeRule::Repeat, &result));
    EXPECT_EQ(PixelsOf(result), (Pixels{30, 190}));
    ASSERT_TRUE(Resample(image, 6, 1, ResampleMode::Bilinear, &result));
    EXPECT_EQ(PixelsOf(result), (Pixels{0, 45, 90, 165, 240, 240}));
    ASSERT_TRUE(Resample(image, 3, 1, ResampleMode::Bicubic, &result));
    EXPECT_EQ(PixelsOf(result), (Pixels{1, 48, 163}));

    image.SetEscape(true);
    ASSERT_TRUE(Resample(image, 6, 1, ResampleMode::Nearest, &result));
    EXPECT_EQ(PixelsOf(result), Pixels(6, 0xFF000000));
}

TEST(Resampling, KeepsATransparentEntryApartFromItsOpaqueTwin) {
    CRasterImage image(2, 1, 4);
    image.SetPixelIndex(1, 0, 3);
    image.SetTransparentIndex(3);
    ASSERT_TRUE(Resample(image, 4, 1, ResampleMode::Nearest));
    EXPECT_EQ(PixelsOf(image), (Pixels{0xFF000000, 0xFF000000, 0, 0}));
}

TEST(Interpolating, WeighsByTheKernel) {
    using enum Interpolation;
    const std::tuple<Interpolation, double, double> atHalfAndOneAndAHalf[] = {
        {Bilinear, 0.5, 0},         {BSpline, 0.4792, 0.0208}, {Cubic, 0.625, -0.125},     {CubicHalf, 0.5625, -0.0625},
        {Lanczos, 0.6294, -0.191},  {Hermite, 0.5, 0},         {ScaledHermite, 0.54, 0},   {Sinc, 0.6366, -0.2122},
        {Blackman, 0.34, 0.34},     {Bessel, 0.5668, -0.0939}, {Gaussian, 0.4839, 0.0089}, {Quadratic, 0.5, 0},
        {Mitchell, 0.5347, -0.0347}};
    for (const auto& [method, near, far] : atHalfAndOneAndAHalf) {
        EXPECT_NEAR(KernelWeight(method, -0.5), near, 1e-3) << int(method);
        EXPECT_NEAR(KernelWeight(method, 1.5), far, 1e-3) << int(method);
    }
}

TEST(Interpolating, FollowsTheEdgeRule) {
    using enum EdgeRule;
    const CRasterImage image = ImageOf(4, Tagged({10, 20, 30, 40}));
    const std::pair<EdgeRule, uint32_t> cases[] = {
        {Color, 0x63636363}, {Transparent, 0x00636363}, {Wrap, 0x14000014}, {Repeat, 0x28000028}, {Mirror, 0x1E00001E}};
    for (const auto& [edge, expected] : cases) {
        for (const auto method : {Interpolation::Nearest, Interpolation::Bilinear, Interpolation::Lanczos})
            EXPECT_EQ(SampleInterpolated(image, 5, 0, {method, edge, {99, 99, 99, 99}}).ToArgb(), expected)
                << int(edge);
    }
}

TEST(RasterColors, ChangesDepthWithoutChangingThePicture) {
    const Pixels picture = {0xFFFF0000, 0xFF008080, 0xFFFFFFFF};
    CRasterImage image = ImageOf(3, picture);
    image.DeleteAlpha();
    ASSERT_TRUE(ReduceBitDepth(image, 4, false));
    for (const int bitCount : {4, 8, 24}) {
        ASSERT_TRUE(WidenBitDepth(image, bitCount));
        EXPECT_EQ(image.BitCount(), bitCount);
        EXPECT_EQ(PixelsOf(image), picture);
    }
    ASSERT_TRUE(InvertColours(image) && ConvertToGrey(image));
    EXPECT_EQ(PixelsOf(image), (Pixels{0xFFB2B2B2, 0xFFA5A5A5, 0xFF000000}));
}

TEST(RasterColors, DithersToTheSameBrightness) {
    for (const auto method : {DitherMethod::Ordered, DitherMethod::ErrorDiffusion}) {
        CRasterImage image(40, 40, 24);
        image.ClearPixels(64);
        ASSERT_TRUE(DitherToMono(image, method));
        EXPECT_EQ(image.BitCount(), 1);
        EXPECT_NEAR(std::ranges::count(PixelsOf(image), 0xFFFFFFFF), 400, 25);
    }
}

TEST(RasterAlpha, TravelsThroughAGreyImageAndFlattens) {
    CRasterImage image = ImageOf(2, {0x00FF0000, 0xCCFF0000});
    CRasterImage grey;
    ASSERT_TRUE(AlphaToGrey(image, grey));
    image.DeleteAlpha();
    ASSERT_TRUE(AlphaFromGrey(image, grey));
    InvertAlpha(image);
    image.SetTransparentColor(RgbQuad::FromRgb(0, 0, 255));
    ASSERT_TRUE(FlattenAlpha(image));
    EXPECT_EQ(PixelsOf(image), (Pixels{0xFFFF0000, 0xFF3300CC}));
}

} // namespace
