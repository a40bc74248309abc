#include "common/foundation/Format.h"
#include "common/foundation/XmlNode.h"
#include "graphics/compositor/items/RedrawnItems.h"
#include "graphics/compositor/render/PixelViews.h"
#include "graphics/compositor/scroll/CrawlRenderThread.h"
#include "graphics/compositor/scroll/GRFXScrollStrip.h"
#include "graphics/objects/GfxLayout.h"
#include "graphics/objects/GfxText.h"
#include "platform/system/File.h"
#include "tests/graphics/compositor/Stage.h"

namespace {

// A strip in a window of 10, whose texts are runs of letters, one a pixel. A '|' is a pause mark of 5.
class CLetterStrip {
public:
    explicit CLetterStrip(bool reverse = false) : m_strip(ScrollAxis::Horizontal, reverse, 1) {}

    void Add(const QByteArray& text, bool loops = false, int gap = 0) {
        Surfaces surfaces;
        int x = -3; // a text need not start at 0
        for (const char letter : text) {
            GfxPixels pixel(1, 1);
            pixel.data[0] = letter;
            if (letter == '|')
                surfaces.push_back(std::make_unique<CGRFXSurface>(CRect{x, 0, x, 0}, 5));
            else
                surfaces.push_back(std::make_unique<CGRFXMemSurface>(CPoint{x++, 0}, pixel));
        }
        m_strip.BeginRun(loops);
        m_strip.AddSurfaces(std::move(surfaces));
        m_strip.EndRun(gap);
    }

    // The strip draws each time over what it drew before, in a window that something else has also written all over.
    QByteArray At(double coordinate) {
        std::ranges::replace(m_window.data, 0u, static_cast<uint32_t>('#'));
        m_window.data.back() = '#';
        m_strip.AdvanceAndDraw(m_window.View(), coordinate, 0);
        QByteArray text;
        for (const uint32_t pixel : m_window.data)
            text += pixel ? static_cast<char>(pixel) : '.';
        return text;
    }

    CGRFXScrollStrip m_strip;
    GfxPixels m_window{10, 1};
};

// Every pixel that no part holds is filled, and none that one does, however the parts lie: overlapping, nested,
// touching, beyond the view, empty.
TEST(WrittenParts, FillTheViewOutsideThePartsAlone) {
    const std::vector<std::vector<CRect>> cases = {
        {},
        {{0, 0, 9, 5}},
        {{2, 1, 5, 4}},
        {{1, 0, 4, 3}, {3, 2, 7, 5}},
        {{0, 0, 9, 5}, {2, 1, 4, 3}},
        {{0, 1, 3, 2}, {3, 1, 9, 2}, {4, 3, 4, 5}},
        {{-3, -2, 2, 2}, {7, 3, 20, 9}},
        {{1, 1, 3, 3}, {6, 1, 8, 4}, {1, 3, 8, 4}},
    };
    CWrittenParts written;
    for (const std::vector<CRect>& parts : cases) {
        GfxPixels view(9, 5);
        std::ranges::fill(view.data, 7u);
        written.Clear();
        for (const CRect& part : parts)
            written.Add(part);
        written.FillTheRest(view.View(), 0);
        for (int y = 0; y < view.height; ++y) {
            for (int x = 0; x < view.width; ++x) {
                const bool held = std::ranges::any_of(parts, [&](const CRect& part) { return part.Contains({x, y}); });
                ASSERT_EQ(view.data[static_cast<size_t>(y) * view.width + x], held ? 7u : 0u)
                    << x << ", " << y << " of case " << &parts - cases.data();
            }
        }
    }
}

TEST(ScrollStrip, TextsFollowEachOtherAndAreDroppedBehindTheWindow) {
    CLetterStrip forward;
    CLetterStrip reverse(true);
    for (CLetterStrip* strip : {&forward, &reverse}) {
        strip->Add("abcd", false, 2);
        strip->Add("xyz", false, 10);
    }
    const struct {
        double coordinate;
        const char* forward;
        const char* reverse;
    } steps[] = {{0, "..........", ".........."},  {2.5, "........ab", "cd........"}, {8, "..abcd..xy", "yz..abcd.."},
                 {16, "xyz.......", ".......xyz"}, {17, "yz........", "........xy"},  {99, "..........", ".........."}};
    for (const auto& step : steps) {
        EXPECT_EQ(forward.At(step.coordinate), step.forward);
        EXPECT_EQ(reverse.At(step.coordinate), step.reverse);
    }
    EXPECT_EQ(forward.m_strip.GetLength(), 13);
    EXPECT_EQ(forward.m_strip.GetPosition(), 14);
}

TEST(ScrollStrip, TheLastTextLoopsUnlessItHasNoLength) {
    CLetterStrip strip;
    strip.Add("abc", true, 1);
    EXPECT_EQ(strip.At(9), ".abc.abc.a");
    EXPECT_EQ(strip.At(400'000'009), ".abc.abc.a");
    strip.Add("|", true);
    EXPECT_EQ(strip.At(400'000'099), ".abc.abc..");
}

TEST(ScrollStrip, APauseHoldsForItsValueAlsoInLaterTexts) {
    CLetterStrip strip;
    strip.Add("a|bcdefghijkl");
    strip.Add("m|nopqrstuvwxyz");
    std::vector<QByteArray> shown;
    for (int coordinate = 0; coordinate <= 35; ++coordinate)
        shown.push_back(strip.At(coordinate));
    EXPECT_EQ(std::ranges::count(shown, QByteArray("abcdefghij")), 6);
    EXPECT_EQ(std::ranges::count(shown, QByteArray("mnopqrstuv")), 6);

    CLetterStrip coarse;
    coarse.Add("a|bcdefghijklmnop");
    coarse.At(10);
    EXPECT_EQ(coarse.At(17), "cdefghijkl");
}

QString Scroller(const QString& kind, const QString& attributes, const QString& text) {
    return Format(R"(<Obj_%s ID="0000000A" Tag="News" X="0" Y="50" W="320" H="100" %s>%s%s</Obj_%s>)", kind, attributes,
                  text, kWhite, kind);
}

TEST(Crawl, MovesAtItsSpeedInEveryDirectionAndPauses) {
    const struct {
        const char* kind;
        int speed;
        CPoint step;
    } cases[] = {{"Crawl", 4, {-40, 0}}, {"Crawl", -4, {40, 0}}, {"Roll", 2, {0, -20}}, {"Roll", -2, {0, 20}}};
    CStage stage;
    for (const auto& [kind, speed, step] : cases) {
        SCOPED_TRACE(testing::Message() << kind << speed);
        stage.Show(Scroller(kind, Format(R"(CrRoSpeed="%d" CrRoOff="1")", speed), "HH"));
        EXPECT_TRUE(SolidBounds(stage.At(0)).IsEmpty());
        const CRect before = SolidBounds(stage.At(800));
        ASSERT_FALSE(before.IsEmpty());
        EXPECT_THAT(SolidBounds(stage.At(1200)), IsNearRect(before.Translated(step), 1));
        EXPECT_GT(stage.layer->ObjGetEffectPos(kId), 0.1);
        stage.layer->ObjPause(kId);
        EXPECT_THAT(SolidBounds(stage.At(9000)), IsNearRect(before.Translated(step), 1));
        stage.layer->ObjPlayEffect(kId);
        EXPECT_THAT(SolidBounds(stage.At(9400)), IsNearRect(before.Translated(step + step), 1));
    }
}

// The longest row of frames in which the crawl stood still with something in its window.
int CountHeldFrames(const CompositorFormat& format, int speed) {
    CStage stage(format);
    stage.Show(Scroller("Crawl", Format(R"(CrRoSpeed="%d" CrRoOff="1")", speed), "&lt;#Pause=1500&gt;HH"));
    int held = 0;
    int longest = 0;
    CRect before;
    for (int frame = 0; frame < 40 * 320 / speed + 100; ++frame) {
        const CRect ink = SolidBounds(stage.AtFrame(frame));
        held = !ink.IsEmpty() && ink == before ? held + 1 : 0;
        longest = std::max(longest, held + 1);
        before = ink;
    }
    return longest;
}

TEST(Crawl, APauseTagHoldsItAtTheEdgeForItsMillisecondsAtEverySpeed) {
    const CompositorFormat progressive{.frameSize = {320, 200}};
    const CompositorFormat interlaced{.frameSize = {320, 200}, .fieldMode = FieldMode::TopFirst};
    for (const int speed : {4, 8, 40}) {
        for (const CompositorFormat& format : {progressive, interlaced}) {
            SCOPED_TRACE(testing::Message() << "speed " << speed << (&format == &interlaced ? ", fields" : ""));
            const int held = CountHeldFrames(format, speed);
            EXPECT_GE(held, 36);
            EXPECT_LE(held, 39);
        }
    }
}

// The longest row of columns, or of rows for a roll, without ink.
int GetLongestGap(const GfxPixels& pixels, bool vertical) {
    int gap = 0;
    int longest = 0;
    for (int along = 0; along < (vertical ? pixels.height : pixels.width); ++along) {
        bool ink = false;
        for (int across = 0; across < (vertical ? pixels.width : pixels.height) && !ink; ++across)
            ink = (vertical ? pixels.At(across, along) : pixels.At(along, across)) >> 24 >= 128;
        gap = ink ? 0 : gap + 1;
        longest = std::max(longest, gap);
    }
    return longest;
}

// A text far longer than the window is drawn only near it, and not a frame shows a hole where the text goes on.
TEST(ScrollStrip, DrawsALongTextInPiecesAsTheyComeIntoTheWindow) {
    const struct {
        const char* kind;
        const char* text;
        CSize window;
        bool reverse;
    } cases[] = {{"Crawl", "W", {322, 100}, false},
                 {"Crawl", "W", {322, 100}, true},
                 {"Roll", "W&#13;&#10;", {100, 322}, false},
                 {"Roll", "W&#13;&#10;", {100, 322}, true}};
    for (const auto& [kind, text, window, reverse] : cases) {
        SCOPED_TRACE(testing::Message() << kind << (reverse ? " backwards" : ""));
        const bool vertical = window.cy > window.cx;
        CXmlNode document;
        ASSERT_TRUE(document.Parse("<Layout>" + Scroller(kind, "", QString(text).repeated(3000)) + "</Layout>"));
        CGfxLayout page;
        page.LoadXml(*document.GetChild(0), {});
        const auto* scroller = dynamic_cast<const CGfxText*>(page.GetObject(0));
        ASSERT_TRUE(scroller);
        const ScrollAxis axis = vertical ? ScrollAxis::Vertical : ScrollAxis::Horizontal;
        CGRFXScrollStrip strip(axis, reverse, 1);
        strip.BeginRun(false);
        strip.AddSurfaces(RenderTextItems(CloneAs(*scroller), {.axis = axis, .reverse = reverse, .window = window}));
        strip.EndRun(0);
        const int span = vertical ? window.cy : window.cx;
        const int64_t length = strip.GetLength();
        ASSERT_GT(length, 60'000);

        int64_t most = 0;
        int longestGap = 0;
        double coordinate = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (strip.GetPosition() < static_cast<double>(length) && std::chrono::steady_clock::now() < deadline) {
            GfxPixels shown(window.cx, window.cy);
            strip.AdvanceAndDraw(shown.View(), coordinate += 97, 0);
            if (strip.GetPosition() > span && strip.GetPosition() < static_cast<double>(length))
                longestGap = std::max(longestGap, GetLongestGap(shown, vertical));
            most = std::max(most, strip.GetPixelCount());
        }
        EXPECT_GE(strip.GetPosition(), static_cast<double>(length));
        EXPECT_LT(longestGap, 24);
        EXPECT_LT(most, 1'000'000);
    }
}

// Composes until something passes that is as wide as wanted.
bool SeesWidth(CStage& stage, int& frame, int from, int to) {
    return WaitUntil([&] {
        const CRect ink = SolidBounds(stage.AtFrame(frame++));
        return ink.left > 5 && ink.right < 315 && ink.Width() >= from && ink.Width() <= to;
    });
}

TEST(Crawl, TakesNewTextFromItsFileItsFolderAndACommand) {
    const CScratchFolder folder;
    const QString file = folder.Write("news/a.txt", "I");
    CStage stage;
    int frame = 0;
    stage.Show(
        Scroller("Crawl", Format(R"(CrRoOff="1" CrRoSpeed="40" CrRoLoop="1" ExtType="1" ExtFile="%s")", file), ""));
    EXPECT_TRUE(SeesWidth(stage, frame, 1, 6));
    EXPECT_TRUE(SeesWidth(stage, frame, 1, 6));
    ASSERT_TRUE(WriteFileAtomically(file, "WWWW"));
    EXPECT_TRUE(SeesWidth(stage, frame, 80, 100));

    stage.layer->SetTag("News", "WW");
    stage.layer->ObjQueueContent(kId,
                                 LayerLoadRequest::File(WritePage(folder, "more.kmy", Scroller("Crawl", "", "I"))));
    EXPECT_TRUE(SeesWidth(stage, frame, 40, 50));

    folder.Write("news/b.txt", "I");
    stage.Show(
        Scroller("Crawl", Format(R"(CrRoOff="1" CrRoSpeed="40" ExtType="2" ExtFile="%s")", folder.Path("news")), ""));
    EXPECT_TRUE(SeesWidth(stage, frame, 80, 100));
    EXPECT_TRUE(SeesWidth(stage, frame, 1, 6));
    EXPECT_TRUE(SeesWidth(stage, frame, 80, 100));
}

TEST(Crawl, PlaysAnAnimationInsideItsText) {
    const CScratchFolder folder;
    const QString separators =
        Format(R"(<Separators><Sep Str="~" File="%s" /></Separators>)", WriteKxa(folder, "a.kxa", 10));
    CStage stage;
    stage.Show(Scroller("Crawl", R"(CrRoSpeed="4" CrRoOff="1")", "~" + separators));
    stage.At(0);
    const GfxPixels frame = stage.At(1000);
    const CPoint middle = SolidBounds(frame).CenterPoint();
    EXPECT_THAT(frame.At(middle.x, middle.y), IsNearColor(0xFF001400u, 1));
}

} // namespace
