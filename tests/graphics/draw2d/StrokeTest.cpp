#include "tests/graphics/draw2d/Canvas.h"

#include <random>

namespace {

GfxPenRef MakePen(float width, GfxLineJoin join, GfxDashStyle dashes = GfxDashStyle::Solid) {
    GfxPenRef pen(kRed, width);
    GfxSetPenLineJoin(pen, join);
    GfxSetPenDashStyle(pen, dashes);
    return pen;
}

TEST(Stroke, DashesFollowTheirPattern) {
    const std::pair<GfxDashStyle, const char*> cases[] = {{GfxDashStyle::Dash, "######..######..####.."},
                                                          {GfxDashStyle::Dot, "##..##..##..##..##...."},
                                                          {GfxDashStyle::DashDot, "######..##..######...."},
                                                          {GfxDashStyle::DashDotDot, "######..##..##..####.."},
                                                          {GfxDashStyle{5}, "......................"}};
    for (const auto& [style, row] : cases) {
        CCanvas canvas(22, 2);
        GfxDrawLine(canvas, MakePen(2, GfxLineJoin::Miter, style), 0, 1, 20, 1);
        EXPECT_EQ(canvas.Row(0), row);
    }
}

TEST(Stroke, CornersFollowTheJoinAndThePlainPenRoundsThem) {
    const struct {
        GfxLineJoin join;
        bool tip, shoulder;
    } cases[] = {{GfxLineJoin::MiterRevert, true, true},
                 {GfxLineJoin::Round, false, true},
                 {GfxLineJoin::Miter, false, true},
                 {GfxLineJoin::Bevel, false, false}};
    for (const auto& [join, tip, shoulder] : cases) {
        CCanvas canvas(80, 80);
        GfxDrawRectangle(canvas, MakePen(20, join), 20, 20, 40, 40);
        EXPECT_EQ(canvas.Alpha(10, 10), tip ? 255 : 0);
        EXPECT_EQ(canvas.Alpha(13, 14) > 200, shoulder);
    }
}

TEST(Stroke, OnlyThePlainPenIgnoresTheWorldScale) {
    const struct {
        float width;
        GfxLineJoin join;
        double covered;
    } cases[] = {{1, GfxLineJoin::Round, 2},
                 {1, GfxLineJoin::Miter, 1},
                 {0, GfxLineJoin::Miter, 0},
                 {120, GfxLineJoin::Miter, 120},
                 {200, GfxLineJoin::Miter, 200}};
    for (const auto& [width, join, covered] : cases) {
        CCanvas canvas(1, 300);
        GfxScaleWorldTransform(canvas, 2, 2, GfxMatrixOrder::Prepend);
        GfxDrawLine(canvas, MakePen(width, join), -20, 75, 20, 75);
        EXPECT_NEAR(canvas.Area(), covered, 0.1) << width;
    }
}

TEST(Stroke, LineFromFarAwayKeepsItsSlope) {
    CCanvas canvas(40, 40);
    GfxDrawLine(canvas, GfxPenRef(kRed, 3), -2e7f, -1e7f, 2e7f, 1e7f);
    EXPECT_EQ(canvas.At(30, 15), kRed);
    EXPECT_EQ(canvas.At(30, 30), 0u);
}

// Page files can hold any number. This finds hangs, and under the sanitizers overruns and overflows.
TEST(Drawing, SurvivesAbsurdNumbers) {
    constexpr float kNumbers[] = {0, 1e-9f, 0.3f, 1, -7, 13, 31.5f, 119, 130, -5000, 1e30f, -INFINITY, NAN};
    std::mt19937 random(6);
    const auto any = [&] { return kNumbers[random() % std::size(kNumbers)]; };
    const GfxBitmapRef bitmap(5, 5);
    CCanvas canvas(32, 32);
    for (int i = 0; i < 150; ++i) {
        const GfxMatrix matrix = i % 3 ? GfxMatrix{} : GfxMatrix{any(), any(), any(), any(), any(), any()};
        GfxSetWorldTransform(canvas, &matrix);
        GfxSetClipRect(canvas, {any(), any(), any(), any()});
        const GfxPenRef pen = MakePen(any(), GfxLineJoin(i % 2 * 3), GfxDashStyle(i % 5 == 0));
        GfxDrawBezier(canvas, pen, any(), any(), any(), any(), any(), any(), any(), any());
        GfxDrawPie(canvas, pen, any(), any(), any(), any(), any(), any());
        const auto gradient = GfxBrushRef::LinearGradient({any(), any(), any(), any()}, kRed, kBlue, any());
        GfxFillRectangle(canvas, gradient, any(), any(), any(), any());
        GfxFillPie(canvas, GfxBrushRef::Texture(bitmap), any(), any(), any(), any(), any(), any());
        GfxDrawImageRectRect(canvas, bitmap, any(), any(), any(), any(), any(), any(), any(), any());
        GfxDrawString(canvas, u"Sg", GfxFontRef("Arial", any()), {any(), any(), any(), any()}, nullptr, gradient);
    }
    GfxResetWorldTransform(canvas);
    GfxSetClipRect(canvas, {});
    GfxFillEllipseColor(canvas, kWhite, -32, -32, 96, 96);
    EXPECT_THAT(canvas.pixels, testing::Each(kWhite));
}

} // namespace
