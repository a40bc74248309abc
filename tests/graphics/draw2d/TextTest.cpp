#include "platform/font/FontCatalog.h"
#include "tests/graphics/draw2d/Canvas.h"

#include <thread>

namespace {

const QString kSans = "Liberation Sans";
const QString kMono = "Liberation Mono"; // 12 pixels a character at size 20

struct Measured {
    GfxRectF bounds;
    int fitted = -1;
    int lines = -1;
};

Measured Measure(QStringView text, const GfxFont* font, const GfxRectF& layout = {}) {
    Measured result;
    EXPECT_EQ(GfxMeasureText(text, font, layout, nullptr, &result.bounds, &result.fitted, &result.lines),
              GfxStatus::Ok);
    return result;
}

CCanvas Drawn(QStringView text, const GfxFont* font, const GfxStringFormat& format = {}, const GfxRectF& layout = {}) {
    CCanvas canvas(300, 100);
    EXPECT_EQ(GfxDrawString(canvas, text, font, layout, &format, GfxBrushRef::Solid(kWhite)), GfxStatus::Ok);
    return canvas;
}

TEST(Font, RefusesWhatCannotBeDrawn) {
    EXPECT_EQ(GfxFontRef(kSans, 0.5f).GetLastStatus(), GfxStatus::InvalidArgument);
    EXPECT_EQ(GfxFontRef("", 10).GetLastStatus(), GfxStatus::BadFontRequest);
    EXPECT_EQ(GfxFontRef(kSans, 10, 0, GfxUnit::Display).GetLastStatus(), GfxStatus::BadFontUnit);
    EXPECT_EQ(GfxFontRef(kSans, 1e6f).GetLastStatus(), GfxStatus::FaceNotOpened);

    const GfxFontRef font(QString(100, u'x'), 10);
    EXPECT_EQ(font->family.faceName.size(), 31);
    EXPECT_EQ(GfxGetFamily(font, nullptr), GfxStatus::InvalidArgument);
    EXPECT_EQ(GfxDrawString(CCanvas(1, 1), u"a", font, {}, nullptr, nullptr), GfxStatus::InvalidArgument);
}

TEST(Font, LineMetricsFollowTheExactSizeAndGlyphsTheWholeOne) {
    const GfxFontRef whole(kSans, 24), fractional(kSans, 24.6f), points(kSans, 18, 0, GfxUnit::Point);
    float height = 0;
    GfxGetFontHeight(points, &height);
    EXPECT_NEAR(height, 24.0 / 2048 * 2355, 0.001);
    EXPECT_EQ(Drawn(u"Hello", points).pixels, Drawn(u"Hello", whole).pixels);

    const GfxRectF bounds = Measure(u"Hello", fractional).bounds;
    EXPECT_NEAR(bounds.height, 24.6 / 2048 * 2355, 0.001);
    EXPECT_NEAR(bounds.width - Measure(u"Hello", whole).bounds.width, 2 * 0.6 / 6, 0.001);
}

TEST(Text, InkIsAsWideAsImageMagickDrawsIt) {
    const ToolResult reference = RunTool("convert", {"-font", FindFontFile(kSans, false, false)->path, "-pointsize",
                                                     "48", "label:Hello", "-trim", "-format", "%w", "info:"});
    const GfxRect ink = Drawn(u"Hello", GfxFontRef(kSans, 48)).Ink();
    EXPECT_NEAR(ink.width, reference.output.toInt(), 3) << reference.errors.toStdString();
    EXPECT_EQ(ink.x, 8);
}

TEST(Text, BreaksLines) {
    const struct {
        const char16_t* text;
        int firstLine; // the characters that it consumes
        int lines;
    } cases[] = {{u"abcdef", 6, 1},     {u"abc def", 3, 2},      {u"abcdefghi", 6, 2}, {u"ab-cdefg", 3, 2},
                 {u"ab(cd)ef", 2, 2},   {u"(ab)cdef", 4, 2},     {u"ab\ncd", 3, 2},    {u"ab\r\ncd\r\n", 4, 2},
                 {u"a\n\nb", 2, 3},     {u"ab\rcd\r", 6, 1},     {u"abc    ", 3, 1},   {u"abcde     fghijk", 5, 2},
                 {u"a\n   bcde", 2, 3}, {u"a b\r\rcdefg", 1, 2}, {u"", 0, 0}};
    const GfxFontRef font(kMono, 20);
    const float width = 6 * 12 + 2 + 2 * GfxFontScaledSize(font);
    float lineHeight = 0;
    GfxGetFontHeight(font, &lineHeight);
    for (const auto& [characters, firstLine, lines] : cases) {
        const QString text = QString::fromUtf16(characters);
        SCOPED_TRACE(testing::PrintToString(text));
        const Measured all = Measure(text, font, {0, 0, width, 0});
        EXPECT_EQ(all.lines, lines);
        EXPECT_EQ(all.fitted, text.size());
        EXPECT_NEAR(all.bounds.height, lines * lineHeight, 0.01);
        EXPECT_EQ(Measure(text, font, {0, 0, width, lineHeight + 1}).fitted, firstLine);
    }
}

TEST(Text, WhatDoesNotFitIsLeftOut) {
    const GfxFontRef font(kMono, 20);
    const Measured low = Measure(u"abc", font, {5, 5, 100, 20});
    EXPECT_EQ(std::tuple(low.bounds, low.fitted, low.lines), std::tuple(GfxRectF{}, 0, 0));
    const Measured narrow = Measure(u"abc", font, {5, 5, 10, 0});
    EXPECT_EQ(std::tuple(narrow.bounds, narrow.fitted, narrow.lines), std::tuple(GfxRectF{}, 3, 3));
}

TEST(Text, IsAlignedInsideTheMarginsWithoutItsTrailingSpaces) {
    const GfxFontRef font(kSans, 24);
    const GfxRectF layout{20, 0, 200, 0};
    const GfxRect centred = Drawn(u"xx   ", font, {.alignment = GfxStringAlignment::Center}, layout).Ink();
    const GfxRect far = Drawn(u"xx   ", font, {.alignment = GfxStringAlignment::Far}, layout).Ink();
    EXPECT_NEAR(centred.x + centred.width / 2.0, 120, 1);
    EXPECT_EQ(far.x + far.width, 216);

    const GfxRectF leftOfZero = Measure(u"xx", font, {-500, 0, 0, 0}).bounds;
    EXPECT_EQ(leftOfZero, (GfxRectF{-500, 0, far.width + 8.0f, leftOfZero.height}));
}

TEST(Text, KernsThePairsThatTheFaceNames) {
    const GfxFontRef font(kSans, 100);
    const auto width = [&](QStringView text) { return Measure(text, font).bounds.width; };
    // A and X have the same advance, and only A tucks under V.
    EXPECT_NEAR(width(u"XV") - width(u"AV"), 7, 0.01);
    EXPECT_EQ(width(u"A\rV"), width(u"AV"));
}

TEST(Text, OnlyTheFullLayoutReorders) {
    const GfxFontRef font(kSans, 24);
    const GfxStringFormat rightToLeft{.flags = kGfxStringRightToLeft};
    EXPECT_EQ(Drawn(u"abc!", font, rightToLeft).pixels, Drawn(u"!abc", font).pixels);

    const GfxPathRef logical, reordered;
    GfxAddPathStringAt(logical, u"\u05D0\u05D5", font, {}, &rightToLeft);
    GfxAddPathString(reordered, u"\u05D5\u05D0", font, {}, nullptr);
    GfxFlattenPath(reordered, 0.5f);
    EXPECT_EQ(logical.GetBounds(), reordered.GetBounds());
}

TEST(Text, UnknownFacesAndCubicOutlinesDraw) {
    for (const QString face : {"No Such Face", "Nimbus Sans"}) {
        const CCanvas canvas = Drawn(u"O", GfxFontRef(face, 80));
        const GfxRect ink = canvas.Ink();
        EXPECT_GT(canvas.Area(), 600);
        EXPECT_EQ(canvas.Alpha(ink.x + ink.width / 2, ink.y + ink.height / 2), 0);
    }
}

TEST(Text, ThreadsLayOutAndLoadPicturesTogether) {
    const CScratchFolder folder;
    const QString picture = WritePicture(folder, "a.png", "blue");
    const auto draw = [&](int round) {
        CCanvas canvas(120, 30);
        const QString text = QString("AV %1 ").arg(round) + QChar(u'\u0410' + round) + QChar(u'\u0627' + round % 16);
        GfxDrawString(canvas, text, GfxFontRef("DejaVu Sans", 14 + round % 4, round % 3), {}, nullptr,
                      GfxBrushRef::Texture(GfxBitmapRef(picture)));
        return canvas.pixels;
    };

    std::array<std::vector<std::vector<GfxColor>>, 6> results;
    {
        std::vector<std::jthread> threads;
        for (auto& result : results) {
            threads.emplace_back([&] {
                for (int round = 0; round < 40; ++round)
                    result.push_back(draw(round));
            });
        }
    }
    EXPECT_THAT(results[0][0], testing::Contains(kBlue));
    for (const auto& result : results)
        EXPECT_TRUE(result == results[0]);
}

} // namespace
