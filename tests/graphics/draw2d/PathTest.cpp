#include "tests/graphics/draw2d/Canvas.h"

#include <numbers>

namespace {

std::vector<GfxPointF> VerticesOf(const GfxPath* path) {
    int count = 0;
    GfxGetVertexCount(path, &count);
    std::vector<GfxPointF> vertices(count);
    GfxGetPathVertices(path, vertices);
    return vertices;
}

double FilledArea(const GfxPath* path) {
    CCanvas canvas(100, 100);
    GfxFillPath(canvas, GfxBrushRef::Solid(kRed), path);
    return canvas.Area();
}

bool Contains(const GfxPath* path, float x, float y) {
    bool visible = false;
    GfxIsVisiblePathAt(path, x, y, &visible);
    return visible;
}

GfxPoint Mapped(const GfxMatrix& matrix, GfxPointF point) {
    GfxTransformMatrixCoords(&matrix, {&point, 1});
    return {int(std::lround(point.x)), int(std::lround(point.y))};
}

TEST(Matrix, NewTransformationAppliesFirstUnlessAppended) {
    GfxMatrix prepended{.dx = 10}, appended{.dx = 10}, skewed;
    GfxScaleMatrix(&prepended, 2, 2);
    GfxScaleMatrixOrder(&appended, 2, 2, GfxMatrixOrder::Append);
    GfxSkewMatrix(&skewed, std::numbers::pi / 4, 0);
    EXPECT_EQ(Mapped(prepended, {1, 1}), (GfxPoint{12, 2}));
    EXPECT_EQ(Mapped(appended, {1, 1}), (GfxPoint{22, 2}));
    EXPECT_EQ(Mapped(skewed, {0, 1}), (GfxPoint{1, 1}));

    GfxMatrix turned;
    GfxTranslateMatrix(&turned, 10, 10);
    GfxRotateMatrix(&turned, 90);
    GfxTranslateMatrix(&turned, -10, -10);
    EXPECT_EQ(Mapped(turned, {20, 10}), (GfxPoint{10, 20}));
    GfxInvertMatrix(&turned);
    EXPECT_EQ(Mapped(turned, {10, 20}), (GfxPoint{20, 10}));
}

TEST(Matrix, SingularOneIsNotInverted) {
    GfxMatrix matrix{1, 2, 2, 4, 5, 6};
    std::array<float, 6> elements{};
    EXPECT_EQ(GfxInvertMatrix(&matrix), GfxStatus::InvalidArgument);
    GfxGetMatrixElements(&matrix, &elements);
    EXPECT_THAT(elements, testing::ElementsAre(1, 2, 2, 4, 5, 6));
}

TEST(Path, LinesContinueAnOpenFigureAndStartOneAfterAClose) {
    const GfxPathRef path;
    for (const float top : {0, 50}) {
        GfxAddPathLine(path, 0, top, 10, top);
        GfxAddPathLine(path, 10, top + 10, 0, top + 10);
        GfxClosePathFigure(path);
    }
    EXPECT_EQ(FilledArea(path), 200);
    EXPECT_EQ(VerticesOf(path.Clone()).size(), 8u);
}

TEST(Path, StartingAFigureEndsTheDrawableContent) {
    const GfxPathRef path;
    EXPECT_EQ(path.GetBounds(), GfxRectF{});
    GfxStartPathFigure(path);
    GfxAddPathRectangle(path, 10, 20, 30, 40);
    GfxStartPathFigure(path);
    GfxAddPathRectangle(path, 50, 50, 10, 10);
    EXPECT_EQ(FilledArea(path), 1200);

    const GfxMatrix shift{.dx = -100};
    GfxTransformPath(path, &shift);
    EXPECT_EQ(path.GetBounds(), (GfxRectF{-90, 20, 30, 40}));
}

TEST(Path, HitTestUsesTheNonZeroRule) {
    for (const float width : {20, -20}) {
        const GfxPathRef path(GfxPathFillMode::Alternate);
        GfxAddPathRectangle(path, -10, 10, 20, 20);
        EXPECT_TRUE(Contains(path, 9.9f, 29));
        EXPECT_FALSE(Contains(path, 10, 29));
        GfxAddPathRectangle(path, -width / 2, 10, width, 20);
        EXPECT_EQ(Contains(path, -5, 15), width > 0);
    }
}

TEST(Path, ArcAnglesAreMeasuredOnTheEllipse) {
    const GfxPathRef path;
    GfxAddPathArc(path, -100, -50, 200, 100, 45, 90);
    const std::vector<GfxPointF> vertices = VerticesOf(path);
    EXPECT_NEAR(vertices.front().x, 44.72, 0.01);
    EXPECT_NEAR(vertices.front().y, 44.72, 0.01);
    EXPECT_NEAR(vertices.back().x, -44.72, 0.01);
    EXPECT_NEAR(vertices.back().y, 44.72, 0.01);
}

TEST(Path, EveryArcStartsOnItsStartAngleAndEndsOnItsEnd) {
    for (const float sweep : {0.1f, -0.1f, 1.0f, 1.4f, -1.4f, 2.0f, 5.0f, 90.0f}) {
        for (const float start : {0.0f, 30.0f}) {
            const GfxPathRef path;
            GfxAddPathArc(path, -100, -100, 200, 200, start, sweep);
            const std::vector<GfxPointF> vertices = VerticesOf(path);
            ASSERT_GE(vertices.size(), 2u) << sweep;
            const double from = start * std::numbers::pi / 180;
            const double to = (start + sweep) * std::numbers::pi / 180;
            EXPECT_NEAR(vertices.front().x, 100 * std::cos(from), 1e-3) << start << ' ' << sweep;
            EXPECT_NEAR(vertices.front().y, 100 * std::sin(from), 1e-3) << start << ' ' << sweep;
            EXPECT_NEAR(vertices.back().x, 100 * std::cos(to), 1e-3) << start << ' ' << sweep;
            EXPECT_NEAR(vertices.back().y, 100 * std::sin(to), 1e-3) << start << ' ' << sweep;
        }
    }
}

TEST(Path, FlatteningReplacesControlPoints) {
    const GfxPathRef path;
    GfxAddPathBezier(path, 0, 0, 0, 100, 100, 100, 100, 0);
    EXPECT_EQ(path.GetBounds().height, 100);
    GfxFlattenPath(path, 0.25f);
    EXPECT_NEAR(path.GetBounds().height, 75, 1);
}

TEST(Path, WideningGivesFlatEndsAndTheContourRoundOnes) {
    const GfxPathRef widened;
    GfxAddPathLine(widened, 20, 50, 80, 50);
    const GfxPathRef contour = widened.Clone();
    GfxWidenPath(widened, GfxPenRef(0, 20));
    GfxContourPath(contour, GfxPenRef(0, 20));
    EXPECT_EQ(widened.GetBounds(), (GfxRectF{20, 40, 60, 20}));
    EXPECT_NEAR(FilledArea(contour), 1200 + std::numbers::pi * 100, 2);
}

} // namespace
