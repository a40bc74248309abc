#include "common/foundation/Format.h"
#include "common/foundation/XmlNode.h"
#include "graphics/compositor/CompositorErrors.h"
#include "graphics/compositor/GRFXFrameConverter.h"
#include "graphics/compositor/render/Blending.h"
#include "graphics/compositor/render/GRFXCard.h"
#include "graphics/compositor/render/VD3D_InputConverter.h"
#include "graphics/compositor/render/VD3D_Texture.h"
#include "media/core/Ffmpeg.h"
#include "media/core/PreviewSink.h"
#include "media/core/VideoStandard.h"
#include "platform/system/HeapPolicy.h"
#include "tests/graphics/compositor/Stage.h"
#include "tests/support/HeapFixtures.h"
#include "tests/support/window/WindowTest.h"

#include <QCoreApplication>
#include <QtEndian>
#include <latch>
#include <semaphore>
#include <thread>

#include <future>

namespace {

using enum GfxTransitionType;

CXAVFrame FrameOf(const QByteArray& bytes, CSize size, AVPixelFormat format) {
    CXAVFrame frame(size.cx, size.cy, format);
    uint8_t* planes[4];
    int pitches[4];
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    EXPECT_EQ(av_image_fill_arrays(planes, pitches, data, format, size.cx, size.cy, 1), bytes.size());
    av_image_copy(frame.Get()->data, frame.Get()->linesize, const_cast<const uint8_t**>(planes), pitches, format,
                  size.cx, size.cy);
    return frame;
}

CXAVFrame Render(const QString& graph, CSize size, AVPixelFormat format) {
    const QString whole = graph + ",format=" + av_get_pix_fmt_name(format);
    const ToolResult result =
        RunTool("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", whole, "-frames:v", "1", "-f", "rawvideo", "-"});
    EXPECT_EQ(result.errors, "");
    return FrameOf(result.output, size, format);
}

QString BarsGraph(CSize size) {
    return Format("smptehdbars=s=%dx%d", size.cx, size.cy);
}

// U, Y0, V, Y1 of the pair at an even column, as one word.
uint32_t PairAt(const CXAVFrame& frame, int x, int y) {
    return qFromBigEndian<uint32_t>(frame.GetData() + y * frame.GetPitch() + x * 2);
}

CRect FindDifferences(const CXAVFrame& a, const CXAVFrame& b) {
    CRect bounds;
    for (int y = 0; y < a.GetHeight(); ++y) {
        if (memcmp(a.GetData() + y * a.GetPitch(), b.GetData() + y * b.GetPitch(), a.GetWidth() * 2) == 0)
            continue;
        for (int x = 0; x < a.GetWidth(); x += 2) {
            if (PairAt(a, x, y) != PairAt(b, x, y))
                bounds = bounds.United({x, y, x + 2, y + 1});
        }
    }
    return bounds;
}

CXAVFrame ConvertFrame(CStage& stage, const CXAVFrame& picture, int number, OutputMode mode = OutputMode::Uyvy) {
    CXAVFrame output(picture.GetWidth(), picture.GetHeight(), picture.GetFormat());
    EXPECT_TRUE(
        CGRFXFrameConverter(stage.engine, mode).Convert(output, picture, FramesToTime(number, {25, 1}), nullptr));
    return output;
}

CXAVFrame Filled(CSize size, AVPixelFormat format, uint8_t value) {
    CXAVFrame frame(size.cx, size.cy, format);
    memset(frame.GetData(), value, static_cast<size_t>(frame.GetPitch()) * size.cy);
    return frame;
}

TEST(UyvyPath, BarsPassUnchangedAndGraphicsGetTheStandardsColours) {
    // 100% red as U, Y, V, Y.
    for (const auto& [id, red] : {std::pair(kStandardHd1080i50, 0x663FF03Fu), std::pair(kStandardPal, 0x5A51F051u)}) {
        CStage stage(CompositorFormat::FromStandard(*GetVideoStandard(id)));
        const CSize size = stage.engine.GetFormat().frameSize;
        const CXAVFrame bars = Render(BarsGraph(size), size, AV_PIX_FMT_UYVY422);
        int number = 0;
        const auto settle = [&] { return ConvertFrame(stage, bars, number++); };
        EXPECT_EQ(FindDifferences(settle(), bars), CRect{});

        stage.Show(Box({100, 100, 300, 200}, kRed) + Box({400, 100, 500, 200}, 0x80000000));
        const CXAVFrame keyed = settle();
        EXPECT_THAT(FindDifferences(keyed, bars), IsNearRect(CRect{100, 100, 500, 200}, 2));
        EXPECT_EQ(PairAt(keyed, 350, 150), PairAt(bars, 350, 150));
        EXPECT_THAT(PairAt(keyed, 200, 150), IsNearColor(red, 1));
        const uint32_t halfBlack = (PairAt(bars, 450, 150) >> 1 & 0x7F7F7F7F) + 0x40084008;
        EXPECT_THAT(PairAt(keyed, 450, 150), IsNearColor(halfBlack, 2));

        stage.engine.ClearAll();
        EXPECT_EQ(FindDifferences(settle(), bars), CRect{});
    }
}

// Keyed into the picture's own pixels, every area that the graphics are written into is kept first, so that the clean
// picture can be made again from a copy: under a box that moves, a half-transparent one and one that leaves.
TEST(UyvyPath, KeepsEveryAreaThatItKeysInPlace) {
    CStage stage(CompositorFormat::FromStandard(*GetVideoStandard(kStandardHd1080i50)));
    const CSize size = stage.engine.GetFormat().frameSize;
    const CXAVFrame bars = Render(BarsGraph(size), size, AV_PIX_FMT_UYVY422);
    CGRFXFrameConverter converter(stage.engine, OutputMode::Uyvy);
    CXKeptAreas kept;
    for (int number = 0; number < 4; ++number) {
        stage.Show(Box({100 + 40 * number, 900, 700 + 40 * number, 960}, kRed) +
                   (number < 3 ? Box({1500, 50, 1700, 200}, 0x80000000) : QString()));
        CXAVFrame picture(size.cx, size.cy, AV_PIX_FMT_UYVY422);
        ASSERT_EQ(av_frame_copy(picture.Get(), bars.Get()), 0);
        kept.Clear();
        CXAVFrame output = picture;
        ASSERT_TRUE(converter.Convert(output, picture, FramesToTime(number, {25, 1}), &kept));
        ASSERT_EQ(output.GetData(), picture.GetData());
        EXPECT_NE(FindDifferences(output, bars), CRect{}) << number;
        CXAVFrame clean(size.cx, size.cy, AV_PIX_FMT_UYVY422);
        ASSERT_EQ(av_frame_copy(clean.Get(), output.Get()), 0);
        kept.PutBack(clean);
        EXPECT_EQ(FindDifferences(clean, bars), CRect{}) << number;
    }
    EXPECT_TRUE(converter.KeysInPlace());
}

// The converter asks for the picture's own pixels to key into only while graphics show, so that the player keeps
// a picture that it may pass on again, such as its black, where there are none.
TEST(UyvyPath, EachPictureComesOutAtOnceUnderTheGraphicsOfItsOwnTime) {
    CStage stage;
    const CGRFXFrameConverter converter(stage.engine, OutputMode::Uyvy);
    EXPECT_EQ(converter.GetLatencyFrames(), 0);
    EXPECT_FALSE(converter.KeysInPlace());
    for (int number = 0; number < 6; ++number) {
        if (number == 3)
            stage.Show(Box({0, 0, 50, 50}, 0xFFFFFFFF));
        if (number == 5)
            stage.engine.ClearAll();
        const CXAVFrame output = ConvertFrame(stage, Filled({320, 200}, AV_PIX_FMT_UYVY422, 100 + number), number);
        const uint32_t video = 0x01010101 * (100 + number);
        const bool graphics = number == 3 || number == 4;
        EXPECT_EQ(PairAt(output, 100, 100), video) << number;
        EXPECT_EQ(PairAt(output, 20, 20), graphics ? 0x80EB80EB : video) << number;
        EXPECT_EQ(converter.KeysInPlace(), graphics) << number;
    }
}

TEST(Compose, CutsEveryCopyToBothPicturesAndRefusesEmptyFrames) {
    CStage stage;
    stage.Show(Box({0, 0, 320, 200}, kRed));
    for (const auto& [size, filled] : {std::pair<CSize, CRect>{{101, 50}, {0, 0, 101, 50}},
                                       {{400, 300}, {0, 0, 320, 200}},
                                       {{640, 400}, {0, 0, 640, 400}},
                                       {{640, 101}, {0, 0, 640, 100}}}) {
        CXAVFrame frame = Filled(size, AV_PIX_FMT_BGRA, 0);
        EXPECT_TRUE(stage.engine.Compose(0, frame, CGRFXEngine::kComposeClear));
        EXPECT_EQ(SolidBounds(PixelsOf(frame)), filled);
    }
    CXAVFrame narrow = Filled({103, 50}, AV_PIX_FMT_BGRA, 0);
    stage.engine.Compose(0, narrow);
    EXPECT_EQ(PixelsOf(narrow).At(102, 20), kRed);

    CXAVFrame empty;
    EXPECT_FALSE(stage.engine.Compose(0, empty));
    EXPECT_FALSE(stage.engine.LockInputFrame(empty));
    EXPECT_FALSE(stage.engine.ReadOutputUYVY(empty));

    CStage video;
    video.Show(Box({0, 0, 320, 200}, 0xFFFFFFFF));
    video.engine.ComposeUYVY(0);
    CXAVFrame other(400, 100, AV_PIX_FMT_UYVY422);
    EXPECT_TRUE(video.engine.ReadOutputUYVY(other));
    EXPECT_EQ(PairAt(other, 300, 99), 0x80EB80EB);
    EXPECT_EQ(PairAt(other, 398, 99), 0x80108010);
}

TEST(Compose, MemoryFramesAreBlendedWithoutDelay) {
    CStage stage;
    stage.Show(Box({10, 10, 50, 50}, 0x80FF0000));
    const GfxPixels output =
        PixelsOf(ConvertFrame(stage, Filled({320, 200}, AV_PIX_FMT_BGRA, 200), 0, OutputMode::Bgra));
    EXPECT_THAT(output.At(20, 20), IsNearColor(0xE3E36363u, 1));
    EXPECT_EQ(output.At(100, 100), 0xC8C8C8C8);
}

// Every level under every opacity, a row of levels at a time so that the vector loops take them, in every vector set.
TEST(Compose, EveryBlendDividesBy255AndRounds) {
    for (const VectorSet vectors : {VectorSet::Portable, VectorSet::Ssse3, VectorSet::Avx2}) {
        if (!CanRun(vectors))
            continue;
        for (int alpha = 0; alpha < 256; ++alpha) {
            std::vector<uint32_t> premultiplied(256);
            std::vector<uint32_t> pixels(256);
            std::vector<uint8_t> video(256);
            for (int level = 0; level < 256; ++level) {
                premultiplied[level] = static_cast<uint32_t>(alpha) << 24 | 0x010101u * level;
                pixels[level] = 0x07FF0000u | static_cast<uint32_t>(level);
                video[level] = static_cast<uint8_t>(level);
            }
            Premultiply32(premultiplied);
            const std::vector<uint32_t> sources(256, static_cast<uint32_t>(alpha) << 24);
            BlendPremultiplied32(reinterpret_cast<uint8_t*>(pixels.data()), 0,
                                 reinterpret_cast<const uint8_t*>(sources.data()), 0, 256, 1, vectors);
            const std::vector<uint8_t> fill(256, static_cast<uint8_t>(alpha / 2));
            const std::vector<uint8_t> key(256, static_cast<uint8_t>(alpha));
            std::vector<uint8_t> keyed = video;
            std::vector<uint8_t> kept(256);
            KeyOverVideo(video.data(), fill.data(), key.data(), 256, vectors);
            // In two rows whose lengths are no count of vector steps.
            const KeyedRow first = {.video = keyed.data(), .fill = fill.data(), .key = key.data(), .kept = kept.data()};
            const KeyedRow second = {.video = &keyed[45], .fill = &fill[45], .key = &key[45], .kept = &kept[45]};
            KeyOverVideo(first, 45, vectors);
            KeyOverVideo(second, 211, vectors);
            ASSERT_EQ(keyed, video) << alpha << ' ' << static_cast<int>(vectors);
            for (int level = 0; level < 256; ++level) {
                ASSERT_EQ(kept[level], level);
                const auto expected = static_cast<uint8_t>(std::lround(level * alpha / 255.0));
                const auto rest = static_cast<uint8_t>(std::lround(level * (255 - alpha) / 255.0));
                ASSERT_EQ(premultiplied[level], static_cast<uint32_t>(alpha) << 24 | 0x010101u * expected)
                    << level << ' ' << alpha;
                ASSERT_EQ(pixels[level] & 0xFF, rest) << level << ' ' << alpha << ' ' << static_cast<int>(vectors);
                ASSERT_EQ(video[level], std::min(255, alpha / 2 + rest))
                    << level << ' ' << alpha << ' ' << static_cast<int>(vectors);
            }
        }
    }
}

TEST(Compose, BoxesAtWholePixelsKeepSharpEdgesInEveryFieldMode) {
    for (const FieldMode mode : {FieldMode::Progressive, FieldMode::TopFirst, FieldMode::BottomFirst}) {
        CStage stage({.frameSize = {320, 200}, .fieldMode = mode});
        stage.Show(Box({100, 30, 200, 80}, 0xFFFFFFFF));
        const GfxPixels frame = stage.At(0);
        const auto row = [&](int y) {
            return std::vector{frame.At(99, y), frame.At(100, y), frame.At(199, y), frame.At(200, y)};
        };
        EXPECT_THAT(row(50), testing::ElementsAre(0, 0xFFFFFFFF, 0xFFFFFFFF, 0)) << int(mode);
        EXPECT_THAT(row(29), testing::Each(0u)) << int(mode);
        EXPECT_THAT(row(30), testing::ElementsAre(0, 0xFFFFFFFF, 0xFFFFFFFF, 0)) << int(mode);
        EXPECT_THAT(row(79), testing::ElementsAre(0, 0xFFFFFFFF, 0xFFFFFFFF, 0)) << int(mode);
        EXPECT_THAT(row(80), testing::Each(0u)) << int(mode);
    }
}

TEST(Compose, TheRenderThreadStartsTransparentAndFollows) {
    CStage stage({.frameSize = {320, 200}}, true);
    stage.Show(Box({10, 10, 50, 50}, kRed));
    EXPECT_EQ(SolidBounds(stage.At(40)), CRect{});
    EXPECT_TRUE(WaitUntil([&] { return stage.At(40).At(20, 20) == kRed; }));
}

TEST(Compose, TheFieldsOfAFrameAreHalfAFrameApart) {
    for (const auto& [mode, firstRow] : {std::pair(FieldMode::TopFirst, 20), std::pair(FieldMode::BottomFirst, 21)}) {
        CStage stage({.frameSize = {320, 200}, .fieldMode = mode});
        stage.Show(Box({10, 10, 50, 50}, kRed), Effect(Fade, 200));
        stage.At(0);
        const GfxPixels frame = stage.At(80);
        EXPECT_NEAR(frame.At(20, firstRow) >> 24, 255 * 80 / 200, 1);
        EXPECT_NEAR(frame.At(20, firstRow + 1) >> 24, 255 * 100 / 200, 1);
    }
}

TEST(Compose, AnInterlacedFrameComesOutAsAProgressiveOneInBothPathsAndFieldOrders) {
    // A gradient and text, on the display of the frame's size and on one squeezed into fewer rows, where rows are
    // filtered together: there rounding may differ by a level.
    const QString gradient = R"(<Obj_Rect X="20" Y="30" W="280" H="240"><Line Width="0" />)"
                             R"(<Face ClrType="Gradient" ColorA="E0102060" ColorB="A04080C0" /></Obj_Rect>)";
    const QString page = gradient + R"(<Obj_Text X="30" Y="40" FSize="90">Ag)" + kWhite + "</Obj_Text>";
    const CXAVFrame video = Filled({320, 200}, AV_PIX_FMT_UYVY422, 0x80);
    for (const auto& [display, tolerance] : {std::pair(CSize{320, 200}, 0), std::pair(CSize{320, 290}, 1)}) {
        const auto compose = [&](FieldMode mode) {
            const CompositorFormat format = {.frameSize = {320, 200}, .displaySize = display, .fieldMode = mode};
            CStage memory(format);
            CStage uyvy(format);
            memory.Show(page);
            uyvy.Show(page);
            return std::pair(memory.FrameAt(0), ConvertFrame(uyvy, video, 0));
        };
        const auto [picture, output] = compose(FieldMode::Progressive);
        ASSERT_NE(SolidBounds(PixelsOf(picture)), CRect{});
        for (const FieldMode mode : {FieldMode::TopFirst, FieldMode::BottomFirst}) {
            const auto [fieldPicture, fieldOutput] = compose(mode);
            EXPECT_LE(GetLargestDifference(fieldPicture, picture), tolerance) << display.cy << ' ' << int(mode);
            EXPECT_LE(GetLargestDifference(fieldOutput, output), tolerance) << display.cy << ' ' << int(mode);
        }
    }
}

// Resident memory tells nothing under a sanitizer, which shadows every allocation.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
TEST(UyvyPath, TakesMemoryForItsTargetsAndTheRowsThatGraphicsCoverAlone) {
    // The heap of a program that has run for a while, as the render server's is when it sets up its channel again for
    // a new standard: a picture given back has raised the size from which the C library serves blocks from the
    // system, and what was freed in the middle of the heap has been trimmed, so that its pages take memory again
    // once written.
    void* volatile picture = std::malloc(8 << 20);
    std::free(picture);
    std::vector<void*> freed = AllocateSmallBlocks(32 << 20);
    std::unique_ptr<char[]> pin(new char[64 << 10]);
    FreeBlocks(freed);
    TrimHeaps();
    // What a channel of that size, showing a crawl, adds to the card's programs.
    const auto cost = [](CSize size) {
        const CXAVFrame video = Filled(size, AV_PIX_FMT_UYVY422, 0x80);
        CXAVFrame output = Filled(size, AV_PIX_FMT_UYVY422, 0);
        const int64_t before = ResidentBytes();
        CStage stage({.frameSize = size, .fieldMode = FieldMode::TopFirst});
        stage.Show(Box({0, size.cy - 100, size.cx, size.cy - 36}, kRed));
        CGRFXFrameConverter converter(stage.engine, OutputMode::Uyvy);
        for (int frame = 0; frame < 3; ++frame)
            EXPECT_TRUE(converter.Convert(output, video, FramesToTime(frame, {25, 1}), nullptr));
        return ResidentBytes() - before;
    };
    cost({320, 180});
    const int64_t small = cost({320, 180});
    // At 1080 lines a field's pixels, or the fill or the key, take 4 MiB each whole, in memory or on the card. Only
    // the crawl's rows of each are needed, about 2 MiB in all: no target on the card, no picture in memory, no black
    // frame.
    EXPECT_LT(cost({1920, 1080}) - small, 5 << 20);
}
#endif

TEST(Compose, TheDisplayIsStretchedOverTheFrame) {
    CStage stage(CompositorFormat::FromStandard(*GetVideoStandard(FindVideoStandardByName("PAL 16:9"))));
    stage.Show(Box({512, 100, 1024, 200}, kRed));
    EXPECT_THAT(SolidBounds(stage.At(0)), IsNearRect(CRect{360, 100, 720, 200}, 1));
}

TEST(Compose, BoardInfoShowsTheOutputsNameAndIsNoLayer) {
    CStage stage;
    stage.engine.SetOutputName("NDI0");
    EXPECT_TRUE(SolidBounds(stage.At(0)).IsEmpty());
    stage.engine.SetShowBoardInfo(true);
    stage.engine.RemoveAll();
    EXPECT_GT(SolidBounds(stage.At(40)).Width(), 20);
    stage.engine.SetShowBoardInfo(false);
    EXPECT_TRUE(SolidBounds(stage.At(80)).IsEmpty());
}

TEST(Engine, ThePlayThreadShowsEachChangeAndEndsWithShutdown) {
    struct Display : IPreviewSink {
        int DeliverFrame(const CXAVFrame& frame, RefTime, RefTime) override {
            pixel = PixelsOf(frame).At(20, 20);
            return kMediaOk;
        }
        std::atomic<uint32_t> pixel = 1;
    } display;
    const CScratchFolder folder;
    CGRFXEngine engine({.frameSize = {320, 200}});
    ASSERT_TRUE(engine.InitializePlay(display));
    engine.AddStandardLayers();
    EXPECT_TRUE(WaitUntil([&] { return display.pixel == 0; }));
    const LayerPtr layer = engine.FindLayer("#Logo_2");
    layer->Load(Effect(Fade, 50), LayerLoadRequest::File(WritePage(folder, "a.kmy", Box({10, 10, 50, 50}, kRed))));
    layer->Play();
    EXPECT_TRUE(WaitUntil([&] { return display.pixel == kRed; }));
    engine.Shutdown();
    engine.Shutdown();
    EXPECT_EQ(engine.FindLayer("#Logo_2"), nullptr);
    EXPECT_TRUE(layer->Play());
}

// The card is opened by the thread that loads a page that it has to draw, before Load returns, and only then: stills
// at rest, however many, and a crawl are drawn on the processor, and so is a still that is too large for a frame but
// not for each field of an interlaced one. Either way the page shows as it is.
TEST(Engine, ThePageLoaderOpensTheCardForAPageThatItHasToDrawAndOnlyThen) {
    const CSize kHd{1920, 1080};
    const struct {
        const char* name;
        CSize frame;
        QString page;
        CGRFXEffectList effects;
        bool opens;
        FieldMode fields = FieldMode::Progressive;
    } cases[] = {
        {"a still", kHd, Box({100, 900, 1300, 1040}, kRed) + Box({1700, 40, 1880, 220}, kBlue), {}, false},
        {"a snap and a fade of no time", kHd, Box({100, 900, 1300, 1040}, kRed), Effect(Fade, 0), false},
        {"a fade", kHd, Box({100, 900, 1300, 1040}, kRed), Effect(Fade, 400), true},
        {"a push", kHd, Box({100, 900, 1300, 1040}, kRed), Effect(Push, 400), true},
        {"a display stretched over the frame", {720, 576}, Box({100, 100, 200, 150}, kRed), {}, true},
        {"a still of 1920 x 200 at 1080i", kHd, Box({0, 800, 1920, 1000}, kRed), {}, false, FieldMode::TopFirst},
    };
    for (const auto& [name, frame, page, effects, opens, fields] : cases) {
        SCOPED_TRACE(name);
        CompositorFormat format{.frameSize = frame, .fieldMode = fields};
        if (frame.cx == 720)
            format.displaySize = {1024, 576};
        CStage stage(format);
        const CGRFXCard& card = stage.engine.GetCard();
        EXPECT_FALSE(card.IsReady());
        stage.Load(page, effects);
        EXPECT_EQ(card.IsReady(), opens);
        stage.layer->Play();
        // The transitions start at the first frame; at their end each leaves the page as a snap would.
        stage.At(0);
        EXPECT_FALSE(SolidBounds(stage.At(1000)).IsEmpty());
        EXPECT_EQ(card.IsReady(), opens);
        // Nor is it opened aside.
        EXPECT_EQ(card.IsClosed(), !opens);
    }
}

// A still larger than the processor usually draws has the card opened aside: Load returns while the card cannot open,
// and the page goes on air at its next frame, drawn and keyed on the processor, as long as a field's areas stay within
// what it draws while the card opens; once open, it shows the same bytes, which the card draws where they change. A
// page beyond that allowance keeps the earlier pixels until the card is open.
// Holds the card's lock on a thread of its own until let go, as its opener does, so that the test's thread takes the
// layer's and the card's locks in the channel's order.
class CCardHolder {
public:
    explicit CCardHolder(CGpuDevice& device)
        : m_thread([this, &device] {
              const std::lock_guard held(device);
              m_holding.release();
              m_letGo.acquire();
          }) {
        m_holding.acquire();
    }
    CCardHolder(const CCardHolder&) = delete;
    CCardHolder& operator=(const CCardHolder&) = delete;
    ~CCardHolder() { LetGo(); }

    void LetGo() {
        if (!std::exchange(m_wasLetGo, true)) {
            m_letGo.release();
            m_thread.join();
        }
    }

private:
    std::binary_semaphore m_holding{0};
    std::binary_semaphore m_letGo{0};
    bool m_wasLetGo = false;
    std::thread m_thread;
};

TEST(UyvyPath, AStillLargerThanTheProcessorDrawsGoesOnAirWhileTheCardOpensAside) {
    const CSize kHd{1920, 1080};
    const CRect band{0, 0, kHd.cx, 360};
    const CRect whole = CRect::FromSize({}, kHd);
    const struct {
        const char* name;
        QString page;
        CRect covered;
        bool shownAtOnce;
    } cases[] = {
        {"a band of the frame", Box(band, kRed), band, true},
        {"boxes over the whole frame", Box(whole, kBlue) + Box(whole, kGreen) + Box(band, kRed), whole, false},
    };
    const CXAVFrame video = Filled(kHd, AV_PIX_FMT_UYVY422, 100);
    for (const auto& [name, page, covered, shownAtOnce] : cases) {
        SCOPED_TRACE(name);
        CStage stage({.frameSize = kHd, .fieldMode = FieldMode::TopFirst});
        const CGRFXCard& card = stage.engine.GetCard();
        CCardHolder holdsTheCard(*card.GetDevice());
        auto load = std::async(std::launch::async, [&] { stage.Load(page); });
        const bool loaded = load.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        if (!loaded)
            holdsTheCard.LetGo();
        ASSERT_TRUE(loaded) << "the load waits for the card";
        stage.layer->Play();
        const CXAVFrame first = ConvertFrame(stage, video, 0);
        EXPECT_FALSE(card.IsReady());
        EXPECT_EQ(FindDifferences(video, first), shownAtOnce ? covered : CRect());
        holdsTheCard.LetGo();
        ASSERT_TRUE(WaitUntil([&] { return card.IsReady(); }));
        const CXAVFrame opened = ConvertFrame(stage, video, 1);
        EXPECT_EQ(FindDifferences(video, opened), covered);
        if (shownAtOnce) {
            EXPECT_TRUE(FindDifferences(first, opened).IsEmpty());
        }
    }
}

// Stills on air while the card is closed wait for it: the thread that opens it, a page's loader or the card's own,
// makes their textures before the card is ready, so that the first frame after only takes them. What the processor
// drew of them stays, since the card would draw it to the same bytes: that frame then needs no lock of the card's and
// shows what the frame before showed, on either path, also for a band larger than the processor usually draws.
TEST(Engine, TheThreadThatOpensTheCardMakesTheTexturesOfTheStillsOnAir) {
    CXmlNode fade;
    ASSERT_TRUE(fade.Parse("<Layout>" + Box({130, 10, 190, 60}, kGreen) + "</Layout>"));
    const struct {
        const char* name;
        CompositorFormat format;
        QString still;
        bool opensAside;
    } cases[] = {
        {"stills, and a page that fades", {.frameSize = {320, 200}},
         Box({10, 10, 50, 50}, kRed) + Box({60, 10, 120, 60}, kBlue), false},
        {"a band of a 1080i frame, opened aside", {.frameSize = {1920, 1080}, .fieldMode = FieldMode::TopFirst},
         Box({0, 0, 1920, 360}, kRed), true},
    };
    for (const auto& [name, format, still, opensAside] : cases) {
        for (const OutputMode mode : {OutputMode::Uyvy, OutputMode::Bgra}) {
            SCOPED_TRACE(std::string(name) + (mode == OutputMode::Uyvy ? ", UYVY" : ", memory frames"));
            CStage stage(format);
            const CGRFXCard& card = stage.engine.GetCard();
            const CXAVFrame video =
                Filled(format.frameSize, mode == OutputMode::Uyvy ? AV_PIX_FMT_UYVY422 : AV_PIX_FMT_BGRA, 100);
            CXAVFrame before;
            if (opensAside) {
                // The processor draws the band while the card opens.
                CCardHolder holdsTheCard(*card.GetDevice());
                stage.Show(still);
                before = ConvertFrame(stage, video, 0, mode);
                ASSERT_FALSE(card.IsReady());
                holdsTheCard.LetGo();
                ASSERT_TRUE(WaitUntil([&] { return card.IsReady(); }));
            } else {
                stage.Show(still);
                before = ConvertFrame(stage, video, 0, mode);
                ASSERT_TRUE(card.IsClosed());
                const LayerPtr fading = stage.engine.AddLayer("Fading", CRect::FromSize({}, format.frameSize));
                ASSERT_EQ(fading->Load(Effect(Fade, 200), LayerLoadRequest::Inline(*fade.GetChild(0))),
                          LayerLoadResult::Loaded);
                ASSERT_TRUE(card.IsReady());
            }
            CCardHolder holdsTheCard(*card.GetDevice());
            auto first = std::async(std::launch::async, [&] { return ConvertFrame(stage, video, 1, mode); });
            const bool composed = first.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
            holdsTheCard.LetGo();
            EXPECT_TRUE(composed) << "the first frame after the opening waits for the card";
            const CXAVFrame after = first.get();
            EXPECT_EQ(GetLargestDifference(before, after), 0);
            EXPECT_GT(GetLargestDifference(video, after), 0);
        }
    }
}

// The texture that the card's opener made of a picture that waited for it holds the picture's newest pixels once it
// is taken: those set while it waited, or after the opening, of the same size or another.
TEST(Engine, ATextureMadeByTheCardsOpenerHoldsThePicturesNewestPixels) {
    const auto picture = [](CSize size, const CRect& ink, uint32_t color) {
        GfxPixels pixels(size.cx, size.cy);
        for (int y = ink.top; y < ink.bottom; ++y)
            std::fill_n(&pixels.data[static_cast<size_t>(y) * size.cx + ink.left], ink.Width(), color);
        return pixels;
    };
    const GfxPixels first = picture({8, 6}, {0, 0, 4, 3}, kRed);
    const GfxPixels moved = picture({8, 6}, {4, 3, 8, 6}, kBlue);
    const GfxPixels larger = picture({10, 7}, {1, 1, 9, 6}, kGreen);
    const struct {
        const char* name;
        std::vector<GfxPixels> whileWaiting;
        std::vector<GfxPixels> afterOpening;
    } cases[] = {
        {"unchanged", {}, {}},
        {"changed while it waits", {moved}, {}},
        {"changed after the opening", {}, {moved}},
        {"of another size after the opening", {}, {larger}},
        {"changed twice", {moved}, {first}},
    };
    for (const auto& [name, whileWaiting, afterOpening] : cases) {
        SCOPED_TRACE(name);
        const auto card = std::make_shared<CGRFXCard>();
        VD3D_Texture texture(card);
        texture.SetPixels(first);
        for (const GfxPixels& pixels : whileWaiting)
            texture.SetPixels(pixels);
        ASSERT_TRUE(card->Open());
        for (const GfxPixels& pixels : afterOpening)
            texture.SetPixels(pixels);
        Sprite sprite;
        ASSERT_TRUE(texture.Describe(sprite));
        ASSERT_TRUE(sprite.texture);
        const GfxPixels& newest = !afterOpening.empty() ? afterOpening.back()
                                  : !whileWaiting.empty() ? whileWaiting.back()
                                                          : first;
        GfxPixels held(newest.width, newest.height);
        ASSERT_EQ(sprite.texture->GetSize(), (CSize{newest.width, newest.height}));
        ASSERT_TRUE(sprite.texture->Read(sprite.texture->GetRect(), held.data.data(), ptrdiff_t{held.width} * 4));
        EXPECT_EQ(held, newest);
    }
}

// A thread that composes never opens the card itself, nor waits for it: it has a thread of the card's own open it.
TEST(Engine, AThreadThatComposesHasTheCardOpenedAside) {
    CGRFXCard card;
    {
        const CGRFXCard::ComposingScope composing;
        EXPECT_FALSE(card.Open());
    }
    EXPECT_TRUE(WaitUntil([&] { return card.IsReady(); }));
    const CGRFXCard::ComposingScope composing;
    EXPECT_TRUE(card.Open());
}

// Workers and a thread that composes asking for the card at the same moment: every worker's Open returns with the card
// open, whichever thread opens it. A card that goes while its own thread opens it waits for that thread.
TEST(Engine, TheCardOpensForThreadsThatAskAtOnceAndMayGoWhileItOpens) {
    {
        CGRFXCard going;
        going.OpenAside();
    }
    CGRFXCard card;
    constexpr int kWorkers = 3;
    std::latch start(kWorkers + 1);
    std::atomic<int> opened = 0;
    {
        std::vector<std::jthread> threads;
        for (int worker = 0; worker < kWorkers; ++worker) {
            threads.emplace_back([&] {
                start.arrive_and_wait();
                opened += card.Open();
            });
        }
        threads.emplace_back([&] {
            const CGRFXCard::ComposingScope composing;
            start.arrive_and_wait();
            card.OpenAside();
            card.Open();
        });
    }
    EXPECT_EQ(opened, kWorkers);
    EXPECT_TRUE(card.IsReady());
}

// Two pages that fade in, loaded on two threads at once while a third composes frame after frame with a still on air,
// on either path: each loader returns with the card open, every frame meanwhile shows the still as it is, and once the
// fades are over both pages show beside it, and in memory frames in their full colours.
TEST(Engine, TwoLoadersOpenTheCardAtOnceWhileFramesAreComposed) {
    const CRect still{10, 10, 50, 50};
    const CRect pages[] = {{60, 10, 120, 60}, {130, 10, 190, 60}};
    const uint32_t colours[] = {kGreen, kBlue};
    CXmlNode documents[2];
    for (int index = 0; index < 2; ++index)
        ASSERT_TRUE(documents[index].Parse("<Layout>" + Box(pages[index], colours[index]) + "</Layout>"));
    for (const OutputMode mode : {OutputMode::Bgra, OutputMode::Uyvy}) {
        SCOPED_TRACE(mode == OutputMode::Uyvy ? "UYVY" : "memory frames");
        CStage stage;
        const CSize size = stage.engine.GetFormat().frameSize;
        const CXAVFrame video = Filled(size, AV_PIX_FMT_UYVY422, 100);
        // The bounds of what graphics cover.
        const auto covered = [&](int number) {
            return mode == OutputMode::Uyvy ? FindDifferences(ConvertFrame(stage, video, number), video)
                                            : SolidBounds(stage.AtFrame(number));
        };
        stage.Show(Box(still, kRed));
        const CRect display = CRect::FromSize({}, stage.engine.GetFormat().displaySize);
        const LayerPtr layers[] = {stage.engine.AddLayer("First", display), stage.engine.AddLayer("Second", display)};
        const CGRFXCard& card = stage.engine.GetCard();
        ASSERT_FALSE(card.IsReady());

        std::latch start(3);
        std::atomic<int> loading = 2;
        int frame = 0;
        {
            std::vector<std::jthread> threads;
            for (int index = 0; index < 2; ++index) {
                threads.emplace_back([&, index] {
                    start.arrive_and_wait();
                    EXPECT_EQ(layers[index]->Load(Effect(Fade, 200),
                                                  LayerLoadRequest::Inline(*documents[index].GetChild(0))),
                              LayerLoadResult::Loaded);
                    EXPECT_TRUE(card.IsReady());
                    --loading;
                });
            }
            threads.emplace_back([&] {
                start.arrive_and_wait();
                for (; loading > 0; ++frame)
                    ASSERT_EQ(covered(frame), still) << "frame " << frame;
            });
        }
        for (const LayerPtr& layer : layers)
            layer->Play();
        covered(frame);
        EXPECT_EQ(covered(frame + 25), still.United(pages[0]).United(pages[1]));
        if (mode == OutputMode::Bgra) {
            const GfxPixels shown = stage.AtFrame(frame + 26);
            EXPECT_EQ(shown.At(still.left, still.top), kRed);
            for (int index = 0; index < 2; ++index)
                EXPECT_EQ(shown.At(pages[index].right - 1, pages[index].bottom - 1), colours[index]) << index;
        }
    }
}

// Without a usable OpenGL, a display of the graphics alone (Pixmere's) opens the card at once and fails to start,
// leaving the box to its caller, which shows the reason itself. A channel starts all the same and shows what the
// processor draws: a still, and a page that fades in once its fade has ended; the operator is told why, once, at the
// first page that needed the card.
TEST(Engine, WithoutOpenGlAChannelShowsWhatTheProcessorDrawsAndSaysSoAtTheFirstNeedOfTheCard) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto start = [] {
        qputenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent.json");
        EnsureWindowSystem();
        QStringList shown;
        SetCompositorErrorHandler([&](const QString& text) { shown << text; });
        struct : IPreviewSink {
            int DeliverFrame(const CXAVFrame&, RefTime, RefTime) override { return kMediaOk; }
        } display;
        CGRFXEngine play({.frameSize = {320, 200}});
        const bool playStarted = play.InitializePlay(display);
        // The reports go to the main thread's queue, before the call returns.
        QCoreApplication::sendPostedEvents();
        const qsizetype toldByPlay = shown.size();

        CStage stage;
        stage.Show(Box({10, 10, 50, 50}, kRed));
        const bool stillShown = SolidBounds(stage.At(0)) == CRect{10, 10, 50, 50};
        stage.Show(Box({60, 60, 120, 120}, kBlue), Effect(Fade, 100));
        stage.At(0);
        const bool fadedInAtLast = SolidBounds(stage.At(1000)) == CRect{60, 60, 120, 120};
        const bool told = WaitUntil([&] { return !shown.isEmpty(); });
        QCoreApplication::sendPostedEvents();
        fprintf(stderr, "%d %d %d %d %d %d %s / %s", playStarted, int(toldByPlay), stillShown, fadedInAtLast, told,
                int(shown.size()), qPrintable(shown.value(0)), qPrintable(play.GetLastError()));
        fflush(stderr);
        _exit(0);
    };
    EXPECT_EXIT(start(), testing::ExitedWithCode(0),
                "0 0 1 1 1 1 Error creating OpenGL engine.\nNo usable OpenGL.*/ "
                "Error creating OpenGL engine.\nNo usable OpenGL");
}

TEST(Engine, ATextureThatTheCardRefusesIsReportedOnceOnTheMainThread) {
    EnsureWindowSystem();
    QStringList shown;
    std::vector<std::thread::id> shownOn;
    SetCompositorErrorHandler([&](const QString& text) {
        shown << text;
        shownOn.push_back(std::this_thread::get_id());
    });
    CStage stage;
    stage.layer = stage.engine.AddLayer("Wide", {0, 0, 100'000, 20});
    for (int round = 0; round < 2; ++round) {
        stage.Show(Box({0, 0, 100'000, 10}, kRed));
        // The page's loader has the card opened aside, for a still that large.
        ASSERT_TRUE(WaitUntil([&] { return stage.engine.GetCard().IsReady(); }));
        EXPECT_TRUE(SolidBounds(stage.At(round * 40)).IsEmpty());
    }
    EXPECT_TRUE(WaitUntil([&] { return shown.size() >= 2; }));
    EXPECT_EQ(shown.size(), 2);
    EXPECT_EQ(shownOn, std::vector(2, std::this_thread::get_id()));
    EXPECT_TRUE(shown.back().startsWith("Failed to allocate temporary surfaces."));
    SetCompositorErrorHandler({});
}

class InputConverter : public testing::Test {
protected:
    void SetUp() override {
        QString error;
        ASSERT_TRUE(m_device->Open(error) && m_engine.Create(m_device, error)) << error.toStdString();
    }

    GfxPixels Convert(const CXAVFrame& frame, CSize size) {
        GfxPixels pixels(size.cx, size.cy);
        const GpuTexturePtr target = CGpuTexture::Create(m_device, size);
        EXPECT_TRUE(m_converter.LockInput(m_device, frame) && m_converter.RenderTo(m_engine, *target));
        EXPECT_TRUE(target->Read(target->GetRect(), pixels.data.data(), size.cx * 4));
        return pixels;
    }

    const GpuDevicePtr m_device = std::make_shared<CGpuDevice>();
    VD3D_ConvertEngine m_engine;
    VD3D_InputConverter m_converter;
};

TEST_F(InputConverter, AllSixFormatsAgreeWithFfmpeg) {
    constexpr CSize kSize{1280, 720};
    for (int code = 0; code < kFrameFormatCount; ++code) {
        const AVPixelFormat format = FrameFormatToPixelFormat(static_cast<FrameFormat>(code));
        SCOPED_TRACE(av_get_pix_fmt_name(format));
        const QString source = BarsGraph(kSize) + ",format=" + av_get_pix_fmt_name(format);
        const QString exact = ",scale=in_color_matrix=bt709:flags=neighbor+accurate_rnd+full_chroma_int";
        const GfxPixels expected = PixelsOf(Render(source + exact, kSize, AV_PIX_FMT_BGRA));
        const GfxPixels actual = Convert(Render(source, kSize, format), kSize);
        for (int y = 25; y < kSize.cy; y += 60) {
            for (int x = 20; x < kSize.cx; x += 47)
                ASSERT_THAT(actual.At(x, y), IsNearColor(expected.At(x, y), 2)) << x << ", " << y;
        }
    }
}

TEST_F(InputConverter, OddSizesKeepTheirColourToTheLastPixelAndCanBeScaled) {
    for (int code = 0; code < kFrameFormatCount; ++code) {
        const AVPixelFormat format = FrameFormatToPixelFormat(static_cast<FrameFormat>(code));
        const CXAVFrame frame = Render("color=red:s=64x32,scale=65:33", {65, 33}, format);
        EXPECT_THAT(Convert(frame, {65, 33}).At(64, 32), IsNearColor(kRed, 3)) << code;
        EXPECT_THAT(Convert(frame, {20, 50}).At(19, 49), IsNearColor(kRed, 3)) << code;
    }
    EXPECT_EQ(FrameImageSize(FrameFormat::Planar420, {720, 576}), 768u * 864);
    EXPECT_EQ(FrameImageSize(FrameFormat::Planar422P10, {1920, 1080}), 3840u * 2160);
}

} // namespace
