#include "platform/window/Static.h"
#include "platform/window/internal/TextLayout.h"
#include "platform/window/internal/WindowState.h"
#include "tests/support/window/WindowTest.h"

#include <QCoreApplication>
#include <QPaintEvent>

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

TEST_F(DCTest, GlyphsThatReachPastTheirTextsBoxAreDrawnWhereOnlyTheyMeetTheClip) {
    const CFont font{.height = 40, .italic = true};
    int overhanging = 0;
    for (const QString text : {"f", "j", "fj", "W"}) {
        const CRect box = CRect::FromSize({30, 20}, MeasureText(font, text));
        CBitmap whole(box.right + 30, box.bottom + 30);
        CDC wholeDc(whole);
        wholeDc.SetFont(font);
        wholeDc.SetTextColor(0xFFFFFF);
        wholeDc.TextOut(box.left, box.top, text);
        // Beside the box, left and right, and below it.
        for (const CRect& beside : {CRect{0, 0, box.left, whole.GetHeight()},
                                    CRect{box.right, 0, whole.GetWidth(), whole.GetHeight()},
                                    CRect{0, box.bottom, whole.GetWidth(), whole.GetHeight()}}) {
            CBitmap clipped(whole.GetWidth(), whole.GetHeight());
            CDC dc(clipped);
            dc.IntersectClipRect(beside);
            dc.SetFont(font);
            dc.SetTextColor(0xFFFFFF);
            dc.TextOut(box.left, box.top, text);
            const CBitmap expected = whole.Copy(beside);
            EXPECT_TRUE(std::ranges::equal(clipped.Copy(beside).GetPixels(), expected.GetPixels()))
                << text.toStdString();
            overhanging += std::ranges::any_of(expected.GetPixels(), [](uint32_t pixel) { return pixel & 0xFFFFFF; });
        }
    }
    EXPECT_GT(overhanging, 0) << "no glyph reaches past its box, so the case shows nothing";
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

namespace {

// A child that fills itself with its colour, and a mark of another colour at its top left.
class CSwatch : public CWnd {
public:
    CSwatch(ColorRef color, ColorRef mark) : m_mark(mark) { SetBackgroundColor(color); }

protected:
    void OnPaint(CDC& dc) override { dc.FillSolidRect({0, 0, 4, 4}, m_mark); }

private:
    ColorRef m_mark;
};

// Stripes of two colours, a new one every two columns.
class CStriped : public CWnd {
protected:
    void OnEraseBkgnd(CDC& dc) override {
        for (int x = 0; x < GetClientRect().right; x += 2)
            dc.FillSolidRect({x, 0, x + 2, GetClientRect().bottom}, x / 2 % 2 ? 0x204060 : 0x604020);
    }
};

constexpr ColorRef kLower = 0x3050F0;
constexpr ColorRef kUpper = 0x30F050;
constexpr ColorRef kMark = 0xF0F0F0;

// A dialog with one swatch in it, at (10, 10) to (60, 60).
class ChildWindowTest : public DCTest {
protected:
    ChildWindowTest() {
        dialog.Create(nullptr);
        child.CreateWnd({}, Style::VisibleChild, {10, 10, 60, 60}, &dialog);
        parent = PixelAt(dialog, {195, 115});
        EXPECT_NE(parent, kLower);
    }

    CTestDialog dialog{{200, 120}};
    CSwatch child{kLower, kMark};
    ColorRef parent = 0;
};

} // namespace

TEST_F(DCTest, ChildrenShowAboveTheirParentAndLaterSiblingsAboveEarlierOnesWhateverPaintsAgain) {
    CTestDialog dialog({200, 120});
    dialog.Create(nullptr);
    CSwatch lower(kLower, kMark), upper(kUpper, kMark);
    lower.CreateWnd({}, Style::VisibleChild, {10, 10, 60, 60}, &dialog);
    upper.CreateWnd({}, Style::VisibleChild, {40, 40, 90, 90}, &dialog);
    const ColorRef parent = PixelAt(dialog, {195, 115});
    const auto expectShown = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(PixelAt(dialog, {5, 5}), parent);
        EXPECT_EQ(PixelAt(dialog, {11, 11}), kMark);
        EXPECT_EQ(PixelAt(dialog, {20, 20}), kLower);
        EXPECT_EQ(PixelAt(dialog, {41, 41}), kMark); // the upper one's mark, over the lower one
        EXPECT_EQ(PixelAt(dialog, {55, 55}), kUpper);
        EXPECT_EQ(PixelAt(dialog, {85, 85}), kUpper);
    };
    expectShown("at first");
    lower.Invalidate();
    dialog.Invalidate();
    expectShown("after both painted again");
    CClientDC(&dialog).FillSolidRect({0, 0, 200, 120}, 0x777777);
    CClientDC(&lower).FillSolidRect({0, 0, 50, 50}, kLower);
    EXPECT_EQ(PixelAt(dialog, {5, 5}), 0x777777);
    EXPECT_EQ(PixelAt(dialog, {11, 11}), kLower);
    EXPECT_EQ(PixelAt(dialog, {55, 55}), kUpper) << "drawn outside a paint";
    EXPECT_EQ(PixelAt(dialog, {41, 41}), kMark);
}

TEST_F(ChildWindowTest, WhereAChildWasItsParentShowsAndWhereItGoesItPaintsWhole) {
    EXPECT_EQ(PixelAt(dialog, {11, 11}), kMark);

    child.MoveWindow(100, 20, 60, 50);
    EXPECT_EQ(PixelAt(dialog, {11, 11}), parent);
    EXPECT_EQ(PixelAt(dialog, {30, 30}), parent);
    EXPECT_EQ(PixelAt(dialog, {101, 21}), kMark);
    EXPECT_EQ(PixelAt(dialog, {150, 60}), kLower);

    child.ShowWindow(false);
    EXPECT_EQ(PixelAt(dialog, {101, 21}), parent);
    CClientDC(&child).FillSolidRect({0, 0, 60, 50}, kUpper); // hidden: nowhere to show
    EXPECT_EQ(PixelAt(dialog, {150, 60}), parent);
    child.ShowWindow(true);
    EXPECT_EQ(PixelAt(dialog, {101, 21}), kMark);
    EXPECT_EQ(PixelAt(dialog, {150, 60}), kLower);

    dialog.SetWindowPos(0, 0, 300, 200, PosFlag::NoMove);
    EXPECT_EQ(PixelAt(dialog, {101, 21}), kMark) << "the dialog made larger";
    EXPECT_EQ(PixelAt(dialog, {150, 60}), kLower);

    dialog.ShowWindow(false);
    CClientDC(&child).FillSolidRect({0, 0, 60, 50}, kUpper); // kept, as the dialog's picture is while it is hidden
    dialog.ShowWindow(true);
    EXPECT_EQ(PixelAt(dialog, {150, 60}), kUpper);

    child.DestroyWindow();
    EXPECT_EQ(PixelAt(dialog, {101, 21}), parent);
    EXPECT_EQ(PixelAt(dialog, {150, 60}), parent);
}

TEST_F(ChildWindowTest, AShownPictureCoversWhatTheWindowPaintedInItsPlaceUntilAnotherComes) {
    constexpr ColorRef kShown = 0x102030;
    constexpr ColorRef kNext = 0x706050;
    // Over the mark and past the child's right edge, which it does not reach beyond.
    child.ShowPicture(CBitmap(60, 10, kShown), {2, 2});
    child.Invalidate();
    EXPECT_EQ(PixelAt(child, {2, 2}), kShown);
    EXPECT_EQ(PixelAt(child, {49, 11}), kShown);
    EXPECT_EQ(PixelAt(child, {1, 1}), kMark);
    EXPECT_EQ(PixelAt(child, {20, 12}), kLower);
    EXPECT_EQ(PixelAt(dialog, {62, 14}), parent);

    child.ShowPicture(CBitmap(4, 4, kNext), {30, 30});
    EXPECT_EQ(PixelAt(child, {2, 2}), kMark);
    EXPECT_EQ(PixelAt(child, {20, 5}), kLower);
    EXPECT_EQ(PixelAt(child, {33, 33}), kNext);
    EXPECT_EQ(PixelAt(child, {34, 33}), kLower);

    child.ShowPicture({});
    EXPECT_EQ(PixelAt(child, {31, 31}), kLower);
}

namespace {

// Counts the paints that the toolkit sends to one window's surface, and what they cover.
class CPaintCounter : public QObject {
public:
    explicit CPaintCounter(const CWnd& window) : m_surface(WindowState::Of(&window)->surface.get()) {
        m_surface->installEventFilter(this);
    }
    ~CPaintCounter() override { m_surface->removeEventFilter(this); }

    int paints = 0;
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }

private:
    QObject* m_surface;
};

} // namespace

// As a monitor does, whose pictures fill it: its own paint leaves the picture as it is.
TEST_F(DCTest, AWindowThatOnlyShowsPicturesHidesItsParentWithoutThatBeingPaintedAgainForEachPicture) {
    constexpr ColorRef kShown = 0x102030;
    constexpr ColorRef kNext = 0x706050;
    CTestDialog dialog({200, 120});
    dialog.Create(nullptr);
    CWnd monitor;
    monitor.CreateWnd({}, Style::VisibleChild, {10, 10, 60, 60}, &dialog);
    monitor.ShowPicture(CBitmap(50, 50, kShown));
    EXPECT_EQ(PixelAt(dialog, {30, 30}), kShown);
    QCoreApplication::processEvents();

    const CPaintCounter beneath(dialog), shown(monitor);
    monitor.ShowPicture(CBitmap(50, 50, kNext));
    QCoreApplication::processEvents();
    EXPECT_GT(shown.paints, 0);
    EXPECT_EQ(beneath.paints, 0);
    EXPECT_EQ(PixelAt(dialog, {10, 10}), kNext);
    EXPECT_EQ(PixelAt(dialog, {59, 59}), kNext);
    EXPECT_EQ(PixelAt(dialog, {60, 60}), PixelAt(dialog, {195, 115}));
}

TEST_F(DCTest, TheToolkitPaintsAgainOnlyThePartsOfAWindowThatChangedNotTheBoxAroundThem) {
    CTestDialog dialog({200, 120});
    dialog.Create(nullptr);
    CSwatch child(kLower, kMark);
    child.CreateWnd({}, Style::VisibleChild, {10, 10, 110, 110}, &dialog);
    EXPECT_EQ(PixelAt(dialog, {50, 50}), kLower);
    QCoreApplication::processEvents();

    CPaintCounter counter(child);
    child.InvalidateRect({80, 0, 100, 20});
    child.InvalidateRect({0, 90, 100, 100});
    WindowState::PaintScheduled();
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.painted, QRegion(80, 0, 20, 20) + QRegion(0, 90, 100, 10));
    EXPECT_EQ(PixelAt(dialog, {90, 10}), kLower);
    EXPECT_EQ(PixelAt(dialog, {11, 11}), kMark);
}

TEST(Bitmap, IsSharedWhileAnotherCopyHoldsItsPixels) {
    EXPECT_FALSE(CBitmap().IsShared());
    CBitmap bitmap(4, 4, 0x123456);
    EXPECT_FALSE(bitmap.IsShared());
    {
        CBitmap copy = bitmap;
        EXPECT_TRUE(bitmap.IsShared());
        EXPECT_TRUE(copy.IsShared());
        copy.EditPixels()[0] = 0;
        EXPECT_FALSE(bitmap.IsShared());
        copy = bitmap;
        EXPECT_TRUE(bitmap.IsShared());
    }
    EXPECT_FALSE(bitmap.IsShared());
    EXPECT_EQ(bitmap.GetPixel(0, 0), 0x123456u);
}

TEST_F(DCTest, AStaticWithoutABackgroundShowsWhatItsParentPaintsBeneathIt) {
    CTestDialog dialog({200, 120});
    dialog.Create(nullptr);
    CStriped panel;
    panel.CreateWnd({}, Style::VisibleChild, {0, 0, 200, 120}, &dialog);
    CStatic label;
    label.Create("WWWWWW", Style::Visible, {20, 20, 120, 50}, &panel);
    const CBitmap before = panel.CapturePicture();
    label.SetWindowText({});
    const CBitmap after = panel.CapturePicture();
    int changed = 0;
    for (int y = 20; y < 50; ++y) {
        for (int x = 20; x < 120; ++x) {
            changed += before.GetPixel(x, y) != after.GetPixel(x, y);
            ASSERT_EQ(after.GetPixel(x, y), x / 2 % 2 ? 0x204060u : 0x604020u) << x << ", " << y;
        }
    }
    EXPECT_GT(changed, 50) << "the text was shown";
}

TEST_F(ChildWindowTest, TheToolkitShowsAMovedChildOnlyOnceItHasPaintedThere) {
    child.MoveWindow(100, 20, 60, 50);
    // The toolkit's update of the screen, with the paints that the move asked for queued behind it.
    QWidget& surface = *WindowState::Of(&dialog)->surface;
    QCoreApplication::sendPostedEvents(&surface, QEvent::UpdateRequest);
    const QImage shown = surface.grab().toImage();
    const QPoint corner = ToQt(WindowState::Of(&dialog)->GetClientArea().TopLeft());
    EXPECT_EQ(ArgbToColorRef(shown.pixel(corner + QPoint(11, 11))), parent);
    EXPECT_EQ(ArgbToColorRef(shown.pixel(corner + QPoint(101, 21))), kMark);
    EXPECT_EQ(ArgbToColorRef(shown.pixel(corner + QPoint(150, 60))), kLower);
}
