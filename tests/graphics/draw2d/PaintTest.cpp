#include "tests/graphics/draw2d/Canvas.h"

#include <numbers>

namespace {

TEST(Fill, BlendsByTheExactRule) {
    const struct {
        GfxColor under, color, expected;
    } cases[] = {{kWhite, 0x80FF0000, 0xFFFF7F7F},
                 {0, 0x80FF0000, 0x80800000},
                 {0x12345678, 0x00FFFFFF, 0x12345678},
                 {0x12345678, kBlue, kBlue}};
    for (const auto& [under, color, expected] : cases) {
        for (const float x : {0.0f, -0.5f}) { // with and without the whole-pixel shortcut
            CCanvas canvas(1, 1);
            GfxGraphicsClear(canvas, under);
            GfxFillRectangle(canvas, GfxBrushRef::Solid(color), x, 0, 2, 1);
            EXPECT_EQ(canvas.At(0, 0), expected);
        }
    }
}

TEST(Fill, RectangleCoversItsPixels) {
    const struct {
        float x, width;
        const char* row;
    } cases[] = {{2, 5, "..#####..."},    {2.00005f, 5, "..#####..."}, {7, -5, "..#####..."},
                 {2.5f, 5, "..+####+.."}, {2, 0, ".........."},        {-1e30f, 2e30f, "##########"}};
    for (const auto& [x, width, row] : cases) {
        CCanvas canvas(10, 4);
        GfxFillRectangle(canvas, GfxBrushRef::Solid(kRed), x, 1, width, 2);
        EXPECT_EQ(canvas.Row(1), row) << x;
        EXPECT_NEAR(canvas.Area(), 2 * std::min(std::abs(width), 10.0f), 0.02) << x;
    }
}

TEST(Fill, ReachesTheEndOfAVeryWideStrip) {
    CCanvas canvas(40000, 1);
    GfxFillRectangle(canvas, GfxBrushRef::Solid(kRed), 39000.5f, 0, 10, 1);
    EXPECT_EQ(canvas.Ink(), (GfxRect{39000, 0, 11, 1}));
}

TEST(Fill, PieCoversItsShareInEveryQuadrant) {
    const double disc = std::numbers::pi * 100 * 100;
    for (const float start : {0, 135, -45, 200, 290, 700}) {
        for (const float sweep : {135, -135, 360}) {
            CCanvas canvas(200, 200);
            GfxFillPieColor(canvas, kRed, 0, 0, 200, 200, start, sweep);
            EXPECT_NEAR(canvas.Area() / disc, std::abs(sweep) / 360, 0.003) << start << ' ' << sweep;
            const double middle = (start + sweep / 2) * std::numbers::pi / 180;
            EXPECT_EQ(canvas.At(100 + 50 * std::cos(middle), 100 + 50 * std::sin(middle)), kRed);
        }
    }
}

TEST(Fill, ASliverOfAPieIsDrawn) {
    const double disc = std::numbers::pi * 100 * 100;
    for (const float sweep : {1.0f, 1.3f, -1.3f}) {
        CCanvas canvas(200, 200);
        GfxFillPieColor(canvas, kRed, 0, 0, 200, 200, 0, sweep);
        EXPECT_NEAR(canvas.Area() / disc, std::abs(sweep) / 360, 0.001) << sweep;
    }
}

TEST(Clip, LimitsFillsLinesAndClearingAndStaysWhereItWasSet) {
    CCanvas canvas(10, 3);
    GfxScaleWorldTransform(canvas, 2, 1, GfxMatrixOrder::Prepend);
    GfxSetClipRect(canvas, {1, 0, 2, 3});
    GfxResetWorldTransform(canvas);
    GfxFillRectangle(canvas, GfxBrushRef::Solid(kRed), 0, 0, 10, 1);
    GfxDrawLine(canvas, GfxPenRef(kRed, 3), -5, 2.5f, 15, 2.5f);
    EXPECT_EQ(canvas.Row(0), "..####....");
    EXPECT_EQ(canvas.Row(2), "..####....");

    GfxSetClipRect(canvas, {});
    GfxGraphicsClear(canvas, 0);
    GfxSetClipRect(canvas, {20, 0, 5, 5});
    GfxGraphicsClear(canvas, kWhite);
    GfxDrawLine(canvas, GfxPenRef(kRed, 9), 0, 0, 30, 3);
    GfxSetClipRect(canvas, {0, 0, 0.5f, 0.5f});
    GfxGraphicsClear(canvas, kWhite);
    EXPECT_EQ(canvas.Ink(), (GfxRect{0, 0, 1, 1}));
    EXPECT_EQ(canvas.Alpha(0, 0), 64);
}

TEST(Gradient, RepeatsAlongItsAxis) {
    CCanvas canvas(300, 1);
    GfxFillRectangle(canvas, GfxBrushRef::LinearGradient({100.5f, 0, 100, 50}, kBlack, kWhite, 0), 0, 0, 300, 1);
    for (const int period : {0, 100, 200}) {
        EXPECT_EQ(canvas.At(period, 0), kBlack);
        EXPECT_EQ(canvas.At(period + 50, 0), 0xFF808080);
    }
}

TEST(Gradient, SpansItsRectangleOnceAtAnyAngle) {
    for (const float degrees : {0, 30, 90, 135, 180, 225, 270, 315, -30}) {
        CCanvas canvas(120, 80);
        GfxFillRectangle(canvas, GfxBrushRef::LinearGradient({10, 20, 100, 50}, kBlack, kWhite, degrees), 10, 20, 100,
                         50);
        const bool rightwards = std::cos(degrees * std::numbers::pi / 180) > 0;
        const bool downwards = std::sin(degrees * std::numbers::pi / 180) > 0;
        EXPECT_LT(canvas.At(rightwards ? 10 : 109, downwards ? 20 : 69) & 0xFF, 6u) << degrees;
        EXPECT_GT(canvas.At(rightwards ? 109 : 10, downwards ? 69 : 20) & 0xFF, 249u) << degrees;
    }
}

TEST(Gradient, WithoutExtentPaintsItsFirstColour) {
    for (const GfxRectF rect : {GfxRectF{0, 0, 0.01f, 5}, {0, 0, 0, 5}, {0, 0, 5, 0}}) {
        CCanvas canvas(4, 1);
        GfxFillRectangle(canvas, GfxBrushRef::LinearGradient(rect, kRed, kBlue, 30), 0, 0, 4, 1);
        EXPECT_THAT(canvas.pixels, testing::Each(kRed));
    }
}

TEST(Texture, WrapsByItsMode) {
    GfxColor corner[] = {kRed, 0, 0, 0};
    const struct {
        GfxWrapMode mode;
        const char *first, *third, *fourth;
    } cases[] = {{GfxWrapMode::Repeat, "#.#.", "#.#.", "...."},
                 {GfxWrapMode::MirrorX, "#..#", "#..#", "...."},
                 {GfxWrapMode::MirrorY, "#.#.", "....", "#.#."},
                 {GfxWrapMode::MirrorXY, "#..#", "....", "#..#"},
                 {GfxWrapMode::Once, "#...", "....", "...."}};
    for (const auto& [mode, first, third, fourth] : cases) {
        CCanvas canvas(4, 4);
        const GfxBrushRef clone = GfxBrushRef::Texture(GfxBitmapRef(2, 2, corner), mode).Clone();
        GfxFillRectangle(canvas, clone, 0, 0, 4, 4);
        EXPECT_THAT((std::array{canvas.Row(0), canvas.Row(2), canvas.Row(3)}),
                    testing::ElementsAre(first, third, fourth));
    }
}

TEST(Brush, PaintsNothingUnderASingularTransform) {
    GfxColor pixel = kRed;
    const GfxMatrix singular{1, 2, 2, 4};
    const auto texture = GfxBrushRef::Texture(GfxBitmapRef(1, 1, &pixel));
    const auto gradient = GfxBrushRef::LinearGradient({0, 0, 4, 4}, kRed, kBlue, 0);
    GfxSetTextureTransform(texture, &singular);
    GfxSetLineTransform(gradient, &singular);
    CCanvas canvas(4, 4);
    GfxFillRectangle(canvas, texture, 0, 0, 4, 4);
    GfxFillRectangle(canvas, gradient, 0, 0, 4, 4);
    EXPECT_EQ(canvas.Area(), 0);
}

TEST(Pen, KeepsItsBrushAndColourConsistent) {
    const auto gradient = GfxBrushRef::LinearGradient({0, 0, 4, 4}, kRed, kBlue, 0);
    EXPECT_EQ(GfxSetSolidFillColor(gradient, kWhite), GfxStatus::InvalidArgument);

    const auto pen = GfxPenRef::FromBrush(gradient, 1);
    GfxColor color = 0;
    EXPECT_EQ(GfxGetPenColor(pen, &color), GfxStatus::WrongState);
    GfxSetPenColor(pen, 0x80FF0000);

    GfxBrush* lent = nullptr;
    GfxGetPenBrushFill(pen, &lent);
    EXPECT_EQ(GfxSetPenBrushFill(pen, lent), GfxStatus::Ok);
    const auto uncloneable = GfxBrushRef::Texture(nullptr);
    EXPECT_EQ(GfxSetPenBrushFill(pen, uncloneable), GfxStatus::InvalidArgument);
    EXPECT_EQ(GfxGetPenColor(pen, &color), GfxStatus::Ok);
    EXPECT_EQ(color, 0x80FF0000);

    const auto bare = GfxPenRef::FromBrush(uncloneable, 1);
    GfxBrushKind kind{};
    ASSERT_TRUE(bare);
    EXPECT_EQ(GfxGetPenFillType(bare, &kind), GfxStatus::InvalidArgument);
    EXPECT_EQ(GfxPenRef().Create(GfxClonePen, bare), GfxStatus::InvalidArgument);
}

} // namespace
