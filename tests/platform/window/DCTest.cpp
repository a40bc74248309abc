#include "platform/window/internal/TextLayout.h"
#include "tests/support/window/WindowTest.h"

using testing::ElementsAre;

namespace {

// The picture as rows of text, "#" for each pixel that is not black.
QStringList Plot(const CBitmap& bitmap) {
    QStringList rows(bitmap.GetHeight());
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
        for (int x = 0; x < bitmap.GetWidth(); ++x)
            rows[y] += bitmap.GetPixel(x, y) ? '#' : '.';
    }
    return rows;
}

// The lines of a text in a space as wide as `room`.
QStringList Lines(const QString& text, const QString& room, uint32_t format) {
    QStringList lines;
    for (const TextLine& line : LayOutText({}, text, MeasureText({}, room).cx, format))
        lines.append(line.text);
    return lines;
}

using DCTest = WindowTest;

} // namespace

TEST_F(DCTest, RectanglesAndLinesStopShortOfTheirFarEnd) {
    CBitmap bitmap(8, 4);
    CDC dc(bitmap);
    dc.SetPen({0xFFFFFF});
    dc.SetBrush(CBrush::None());
    dc.Rectangle({0, 0, 3, 3});
    dc.OffsetOrigin(4, 0);
    dc.Polyline({{0, 0}, {3, 3}, {0, 3}});
    EXPECT_THAT(Plot(bitmap), ElementsAre("###.#...", "#.#..#..", "###...#.", ".....###"));
}

TEST_F(DCTest, DrawingTwiceInAnXorModeRestoresThePicture) {
    for (const DrawMode mode : {DrawMode::Xor, DrawMode::NotXor, DrawMode::Not}) {
        for (const int width : {1, 2}) {
            const CBitmap before(20, 20, 0x336699);
            CBitmap bitmap = before;
            CDC dc(bitmap);
            dc.SetDrawMode(mode);
            dc.SetPen({0x0F0F0F, width});
            dc.SetBrush(CBrush::None());
            for (const bool restored : {false, true}) {
                dc.Rectangle({15, 15, 3, 3});
                dc.Polyline({{0, 19}, {19, 7}});
                EXPECT_EQ(bitmap.GetPixel(3, 3) == 0x336699, restored);
            }
            EXPECT_TRUE(std::ranges::equal(bitmap.GetPixels(), before.GetPixels()));
        }
    }
}

TEST_F(DCTest, TextWrapsAndShortens) {
    using namespace TextFormat;
    EXPECT_THAT(Lines("one two three\r\nfour", "one two ", WordBreak), ElementsAre("one two", "three", "four"));
    EXPECT_THAT(Lines("0000000", "0000", WordBreak), ElementsAre("0000", "000"));
    EXPECT_THAT(Lines("Evening news", "Evening...", Cell), ElementsAre("Evening..."));
    EXPECT_THAT(Lines("/media/archive/a.mxf", "/media.../a.mxf", Line | PathEllipsis), ElementsAre("/media.../a.mxf"));
    EXPECT_THAT(Lines("&Save && go", "any width will do", 0), ElementsAre("Save & go"));
}

TEST_F(DCTest, OnlyTheInvalidPartIsPaintedAgainAndTheBorderIsOutOfReach) {
    CTestDialog dialog;
    dialog.Create(nullptr);
    CWnd panel;
    panel.SetBackgroundColor(0x111111);
    panel.CreateWnd({}, Style::VisibleChild | Style::Border, {0, 0, 50, 50}, &dialog);
    panel.UpdateWindow();
    CClientDC(&panel).FillSolidRect({-5, -5, 60, 60}, 0x222222);
    panel.InvalidateRect({0, 0, 10, 10});
    EXPECT_EQ(PixelAt(panel, {9, 9}), 0x111111);
    EXPECT_EQ(PixelAt(panel, {10, 10}), 0x222222);
    EXPECT_EQ(PixelAt(panel, {-1, 20}), SysColor::WindowFrame);
}
