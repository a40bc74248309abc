#include "common/foundation/Format.h"
#include "graphics/compositor/GRFXImageCache.h"
#include "graphics/compositor/items/KxaItem.h"
#include "platform/system/File.h"
#include "tests/graphics/compositor/Stage.h"
#include "tests/support/media/TestClips.h"

namespace {

using Frames = std::vector<int>;

Frames Joined(std::initializer_list<Frames> parts) {
    Frames all;
    for (const Frames& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(Kxa, LoopsAsFlagged) {
    constexpr uint8_t kLoop = GfxKxaSettings::kLoop;
    constexpr uint8_t kWhole = GfxKxaSettings::kWholeRange;
    const struct {
        GfxKxaSettings settings;
        int leaveAt;
        Frames shown;
    } cases[] = {
        {{}, -1, {0, 1, 2, 3, 4, 5, 5}},
        {{0, 2, 4, 0, kLoop | kWhole, 2}, -1, {0, 1, 2, 3, 2, 3, 2, 3, 4, 5, 5}},
        {{0, 2, 4, 0, kLoop, 1}, -1, {2, 3, 2, 3, 3}},
        {{0, 1, 4, 0, kLoop | kWhole, 0}, 5, {0, 1, 2, 3, 1, 5, 5}},
        {{0, 1, 4, 0, kLoop | kWhole | GfxKxaSettings::kNoJumpToOut, 0}, 5, {0, 1, 2, 3, 1, 2, 3, 4, 5, 5}},
        {{0, 3, 3, 0, kLoop | kWhole, 0}, -1, {0, 1, 2, 3, 4, 5, 5}},
        {{0, 9, 2, 0, kLoop, 0}, -1, {1, 1}},
    };
    for (const auto& [settings, leaveAt, expected] : cases) {
        CKxaPlayhead playhead(settings, 6);
        Frames shown;
        for (int tick = 0; !playhead.HasEnded() && tick < 20; ++tick) {
            if (tick == leaveAt)
                playhead.Leave();
            playhead.Advance(tick > 0);
            shown.push_back(playhead.GetFrame());
        }
        EXPECT_EQ(shown, expected);
    }
}

TEST(Kxa, PlaysAt25FramesASecondAndLeavesAfterItsOutPart) {
    const CScratchFolder folder;
    CStage stage({.frameSize = {320, 200}, .rate = {50, 1}});
    stage.Show(Format(R"(<Obj_KXA X="20" Y="20" W="16" H="16" ClipFile="%s" ClipLoop="5" ClipStart="1" ClipEnd="3" />
                         <Obj_KXA W="16" H="16" ClipFile="missing.kxa" />)",
                      WriteKxa(folder, "a.kxa", 5)));
    Frames shown;
    for (int frame = 0; frame < 15; ++frame) {
        if (frame == 9) {
            stage.layer->SetEffects({});
            stage.layer->Play();
        }
        const uint32_t pixel = stage.AtFrame(frame).At(26, 26);
        shown.push_back(pixel ? ((pixel >> 8 & 255) + 2) / 4 : -1);
    }
    EXPECT_EQ(shown, (Frames{0, 0, 1, 1, 2, 2, 1, 1, 2, 3, 4, 4, -1, -1, -1}));
    EXPECT_EQ(stage.layer->GetItemCount(), 0);
    stage.Show(Format(R"(<Obj_KXA X="20" Y="20" W="16" H="16" ClipFile="%s" />)", WriteKxa(folder, "b.kxa", 2)));
    EXPECT_EQ(SolidBounds(stage.AtFrame(20)), CRect(20, 20, 36, 36));
}

TEST(AnimationCache, SharesFilesAndDropsTheOneUsedLongestAgo) {
    const CScratchFolder folder;
    constexpr int kBytes = 2 * 16 * 16 * 4;
    CGRFXImageCache cache;
    cache.SetBudget(2 * kBytes);
    const QString a = WriteKxa(folder, "a.kxa", 2);
    const QString b = WriteKxa(folder, "b.kxa", 2);
    const PictureListPtr first = cache.Get(a);
    const PictureListPtr second = cache.Get(b);
    EXPECT_EQ(cache.Get(a), first);
    cache.Get(WriteKxa(folder, "c.kxa", 2));
    EXPECT_EQ(cache.GetTotalSize(), 2 * kBytes);
    EXPECT_EQ(cache.Get(a), first);
    EXPECT_NE(cache.Get(b), second);

    EXPECT_EQ(cache.Get(WriteKxa(folder, "a.kxa", 9))->GetCount(), 9);
    EXPECT_EQ(cache.GetCount(), 1);
    EXPECT_EQ(cache.Get(folder.Write("d.kxa", "nothing")), nullptr);
}

TEST(AnimationPicture, ItsSidesArePremultipliedAndCutToTheDestination) {
    const CGRFXPicture picture({{1, 1, 2, 2}, {0x00FFFFFF, 0xFF000101, 0xFF000202, 0xFF000303}, {0x80FF0000}}, {3, 9});
    GfxPixels pixels(4, 3);
    picture.Blit(pixels.View());
    EXPECT_THAT(pixels.data, testing::ElementsAre(0xFF000101, 0xFF000101, 0xFF000101, 0, 0, 0x80800000, 0xFF000202, 0,
                                                  0xFF000303, 0xFF000303, 0xFF000303, 0));
    GfxPixels corner(1, 1);
    picture.BlitRect(corner.View(), {-1, -1});
    EXPECT_EQ(corner.At(0, 0), 0x80800000);
}

// At every place around a small destination, as an animation in a crawl's text enters and leaves its window, the
// canvas lands exactly where it falls and nothing else is written.
TEST(AnimationPicture, LandsWhereItFallsPartlyOutsideTheDestination) {
    const CSize canvas{6, 5};
    const CRect own{1, 1, 5, 4};
    KxaPicture frame{own, {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004}, {}};
    for (int index = 0; index < own.Width() * own.Height(); ++index)
        frame.pixels.push_back(0xFF100000u + static_cast<uint32_t>(index));
    GfxPixels composed(canvas.cx, canvas.cy);
    frame.Compose(composed.View());
    const CGRFXPicture picture(std::move(frame), canvas);
    constexpr uint32_t kBefore = 0x12345678;
    for (int y = -canvas.cy - 1; y <= 4; ++y) {
        for (int x = -canvas.cx - 1; x <= 5; ++x) {
            GfxPixels destination(4, 3);
            std::ranges::fill(destination.data, kBefore);
            const CRect written = picture.BlitRect(destination.View(), {x, y});
            EXPECT_EQ(written, own.Translated({x, y}).Intersected({0, 0, 4, 3})) << x << ", " << y;
            for (int row = 0; row < 3; ++row) {
                for (int column = 0; column < 4; ++column) {
                    const CPoint at{column - x, row - y};
                    const bool inside = CRect::FromSize({}, canvas).Contains(at);
                    ASSERT_EQ(destination.At(column, row), inside ? composed.At(at.x, at.y) : kBefore)
                        << "placed at " << x << ", " << y << ", pixel " << column << ", " << row;
                }
            }
        }
    }
}

void WritePicture(const QString& path, const QString& color) {
    RunTool("ffmpeg", {"-f", "lavfi", "-i", "color=" + color + ":s=16x16,format=rgb24", "-frames:v", "1", path});
}

TEST(PictureSequence, ShowsItsFirstPictureAtOnceAndCrossesToTheNext) {
    const CScratchFolder folder;
    WritePicture(folder.Path("a.png"), "red");
    WritePicture(folder.Path("b.png"), "blue");
    const QString page = R"(<Obj_Image X="20" Y="20" W="40" H="40" ExType="1" File="%s" Stay="%d" />)";
    CStage stage;
    stage.Load(Format(page, folder.Path(), 3000), Effect(GfxTransitionType::Fade, 1000));
    stage.At(90'000);
    stage.layer->Play();
    const std::pair<int, uint32_t> steps[] = {{0, 0},        {1000, kRed},       {4000, kRed},
                                              {4040, kRed},  {4540, 0xBF40007F}, {5040, kBlue},
                                              {8000, kBlue}, {8040, kBlue},      {9040, kRed}};
    for (const auto& [time, color] : steps) {
        // The next picture is drawn ahead on a thread of its own, and a change that is due waits for it.
        if (time == 4040 || time == 8040) {
            EXPECT_TRUE(WaitUntil([&] {
                stage.At(100'000 + time);
                return stage.layer->GetItemCount() == 2;
            }));
        }
        EXPECT_THAT(stage.At(100'000 + time).At(40, 40), IsNearColor(color, 3)) << time;
    }
    EXPECT_EQ(stage.layer->GetItemCount(), 1);

    stage.Show(Format(page, folder.Path(), 0));
    for (int frame = 0; frame < 4; ++frame)
        EXPECT_EQ(stage.AtFrame(5000 + frame).At(40, 40) >> 24, 255u);
}

TEST(Timer, CountsAndObeysItsCommands) {
    using enum TimerCommandCode;
    const auto page = [](int start, int direction) {
        return Format(R"(<Obj_Timer ID="0000000A" X="10" Y="10"><TFrmt Start="%d" Dir="%d">%s</TFrmt></Obj_Timer>)",
                      start, direction, kWhite);
    };
    CStage reference;
    CStage stage;
    const auto shows = [&](int time, int value) {
        reference.Show(page(value, 0));
        return std::ranges::equal(stage.At(time).data, reference.At(0).data, [](uint32_t a, uint32_t b) {
            return std::abs(static_cast<int>(a >> 24) - static_cast<int>(b >> 24)) <= 2;
        });
    };
    stage.Show(page(10'000, 1));
    EXPECT_TRUE(shows(500, 10'000));
    EXPECT_TRUE(shows(1730, 8770));
    EXPECT_FALSE(shows(1730, 8760));
    stage.engine.TimerCommandAll(kId, Stop, 0);
    EXPECT_TRUE(shows(5000, 8770));
    stage.engine.TimerCommandAll(kId, Start, 0);
    EXPECT_TRUE(shows(20'000, 0));
    stage.engine.TimerCommandAll(kId, SetTime, 5000);
    EXPECT_TRUE(shows(21'000, 5000));
    stage.engine.TimerCommandAll(kId, SetDirection, 0);
    stage.engine.TimerCommandAll(kId, SetTime, static_cast<uint32_t>(-2000));
    stage.engine.TimerCommandAll(kId, Start, 0);
    EXPECT_TRUE(shows(22'000, 0));
    EXPECT_TRUE(shows(24'000, 1000));
}

TEST(ExternalText, FollowsItsFileAndItsFolder) {
    const CScratchFolder folder;
    const QString file = folder.Write("a.txt", "WWWW");
    const QString page =
        R"(<Obj_Text X="10" Y="10" ExtType="%d" ExtFile="%s" ExtUpdTime="200">)" + kWhite + "</Obj_Text>";
    CStage stage;
    stage.Show(Format(page, 1, file));
    const GfxPixels wide = stage.At(0);
    EXPECT_GT(SolidBounds(wide).Width(), 80);
    ASSERT_TRUE(WriteFileAtomically(file, "I"));
    EXPECT_TRUE(stage.At(160) == wide);
    GfxPixels narrow;
    EXPECT_TRUE(WaitUntil([&] { return SolidBounds(narrow = stage.At(200)).Width() < 10; }));

    folder.Write("b.txt", "WWWW");
    stage.Show(Format(page, 2, folder.Path()));
    EXPECT_TRUE(stage.At(1000) == narrow);
    EXPECT_TRUE(WaitUntil([&] { return stage.At(1200) == wide; }));
    EXPECT_TRUE(WaitUntil([&] { return stage.At(1400) == narrow; }));
}

TEST(ExternalText, AParagraphFollowsItsFileOnAir) {
    const CScratchFolder folder;
    const QString file = folder.Write("a.txt", "WWWW");
    CStage stage;
    stage.Show(
        Format(R"(<Obj_Paragraf X="10" Y="10" W="200" H="40" ExtType="1" ExtFile="%s" ExtUpdTime="200">)", file) +
        kWhite + "</Obj_Paragraf>");
    const GfxPixels wide = stage.At(0);
    EXPECT_GT(SolidBounds(wide).Width(), 80);
    ASSERT_TRUE(WriteFileAtomically(file, "I"));
    EXPECT_TRUE(WaitUntil([&] { return SolidBounds(stage.At(200)).Width() < 10; }));
}

// A frame never waits for a new text to be read and drawn: it shows the old one until the new one is ready.
TEST(ExternalText, IsReadAndDrawnOffTheThreadThatComposes) {
    const CScratchFolder folder;
    const QString file = folder.Write("a.txt", "WWWW");
    CStage stage;
    stage.Show(Format(R"(<Obj_Text X="10" Y="10" ExtType="1" ExtFile="%s" ExtUpdTime="200">)", file) + kWhite +
               "</Obj_Text>");
    const GfxPixels wide = stage.At(0);
    ASSERT_TRUE(WriteFileAtomically(file, QByteArray("I\r\n").repeated(3000)));
    EXPECT_TRUE(stage.At(200) == wide);
    EXPECT_TRUE(WaitUntil([&] { return SolidBounds(stage.At(200)).Height() > 100; }));
}

TEST(Clock, IsDrawnAgainAsTimePasses) {
    CStage stage;
    stage.Show(R"(<Obj_TextClock X="10" Y="10">)" + kWhite + "</Obj_TextClock>");
    int time = 0;
    const GfxPixels first = stage.At(time);
    EXPECT_GT(SolidBounds(first).Width(), 60);
    EXPECT_TRUE(WaitUntil([&] { return stage.At(time += 1000) != first; }));
}

class ClipWindow : public testing::Test {
protected:
    static QString Page(const QString& file, const QString& attributes = R"(ClipScale="1")") {
        return Format(R"(<Obj_Clip ID="0000000A" X="0" Y="0" W="320" H="180" ClipFile="%s" %s />)", file, attributes);
    }

    // The clip's frame numbers in the next frames; -1 where there is none.
    Frames Watch(CStage& stage, int count) {
        Frames numbers;
        while (count-- > 0)
            numbers.push_back(ReadFrameNumber(stage.FrameAt(FramesToTime(m_frame++, stage.engine.GetFormat().rate))));
        return numbers;
    }

    const CScratchFolder m_folder;
    int m_frame = 1001;
};

TEST_F(ClipWindow, ShowsEveryFrameThatTheOutputHasRoomFor) {
    constexpr Ratio kNtsc{30000, 1001};
    const struct {
        Ratio clip;
        Ratio output;
        const char* name;
        Frames shown;
    } cases[] = {
        {{25, 1}, {25, 1}, "a.mp4", Joined({{-1}, NumberRange(0, 40), {39, 39}})},
        {kNtsc, kNtsc, "b.mp4", Joined({{-1}, NumberRange(0, 40), {39, 39}})},
        {kNtsc, kNtsc, "c.mkv", Joined({{-1}, NumberRange(0, 40), {39, 39}})},
        {{50, 1}, {25, 1}, "d.mp4", {-1, 0, 2, 4, 6, 8}},
        {kNtsc, {60000, 1001}, "e.mp4", {-1, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4}},
    };
    for (const auto& [rate, output, name, shown] : cases) {
        CStage stage({.frameSize = {320, 180}, .rate = output});
        stage.Show(Page(MakeTestClip(m_folder.Path(name), {.frames = 40, .rate = rate})));
        EXPECT_EQ(Watch(stage, shown.size()), shown) << name;
    }
}

TEST_F(ClipWindow, LoopsAndPlaysOutBeforeItLeaves) {
    const QString file =
        MakeTestClip(m_folder.Path("a.mov"), {.frames = 20, .video = {"-c:v", "prores", "-profile:v", "4"}});
    const QString range = R"(ClipScale="1" ClpStrt="40" LopStrt="120" LopEnd="240" ClpEnd="360" ClipLoop="%d")";
    for (const auto& [flags, first, last] : {std::tuple(4, 1, 8), std::tuple(12, 1, 8), std::tuple(8, 3, 5)}) {
        SCOPED_TRACE(flags);
        CStage stage({.frameSize = {320, 180}});
        stage.Show(Page(file, Format(range, flags)));
        EXPECT_EQ(Watch(stage, 13 - first), Joined({{-1}, NumberRange(first, 6), {3, 4, 5, 3, 4, 5}}));
        EXPECT_DOUBLE_EQ(stage.layer->ObjGetEffectPos(kId), 5 / 20.0);
        stage.layer->SetEffects({});
        stage.layer->Play();
        Frames rest = Watch(stage, 14);
        std::erase(rest, -1);
        ASSERT_FALSE(rest.empty());
        EXPECT_EQ(rest.back(), last);
        EXPECT_EQ(stage.layer->GetItemCount(), 0);
    }
}

TEST_F(ClipWindow, AMuchSmallerCopyIsAsSharpOnTheFieldsOfAnInterlacedFrame) {
    const QString file = MakeTestClip(m_folder.Path("a.mp4"), {.frames = 3, .width = 1280, .height = 720});
    const auto compose = [&](FieldMode mode) {
        CStage stage({.frameSize = {320, 180}, .fieldMode = mode});
        stage.Show(Format(R"(<Obj_Clip X="0" Y="0" W="160" H="90" ClipFile="%s" ClipScale="1" />)", file));
        Watch(stage, 2);
        return stage.FrameAt(FramesToTime(m_frame, stage.engine.GetFormat().rate));
    };
    const CXAVFrame progressive = compose(FieldMode::Progressive);
    ASSERT_THAT(SolidBounds(PixelsOf(progressive)), IsNearRect(CRect(0, 0, 160, 90), 1));
    for (const FieldMode mode : {FieldMode::TopFirst, FieldMode::BottomFirst})
        EXPECT_LE(GetLargestDifference(compose(mode), progressive), 1) << int(mode);
}

TEST_F(ClipWindow, IsFittedAndCropped) {
    const QString file = MakeTestClip(m_folder.Path("a.mp4"), {.frames = 3, .width = 160, .height = 120});
    const std::pair<const char*, CRect> cases[] = {
        {R"(ClipScale="1")", {0, 0, 320, 180}},
        {R"(ClipScale="3")", {40, 0, 280, 180}},
        {R"(ClipScale="0")", {0, 0, 160, 120}},
        {R"(ClipScale="1" criL="0.25" criB="0.5")", {80, 0, 320, 90}},
        {R"(ClipScale="0" criL="0.25" criB="0.5")", {80, 0, 160, 90}},
        {R"(LopStrt="80" LopEnd="40")", {}},
    };
    CStage stage;
    for (const auto& [attributes, shown] : cases) {
        stage.Show(Page(file, attributes));
        Watch(stage, 2);
        const CRect bounds = SolidBounds(stage.AtFrame(m_frame++));
        EXPECT_TRUE(shown.IsEmpty() ? bounds.IsEmpty() : testing::Matches(IsNearRect(shown, 2))(bounds))
            << attributes << testing::PrintToString(bounds);
    }
}

// A window of the frame's size shows its clip pixel for pixel, and a window of the clip's size shows it at its place.
TEST_F(ClipWindow, ShowsAGridOfOnePixelLinesWhereTheyLie) {
    const auto makeGrid = [&](const QString& name, CSize size) {
        const QString file = m_folder.Path(name);
        RunTool("ffmpeg", {"-f", "lavfi", "-i",
                           Format("color=c=black:s=%dx%d:d=0.2,drawgrid=w=10:h=10:t=1:c=white", size.cx, size.cy),
                           "-c:v", "ffv1", "-pix_fmt", "yuv444p", file});
        return file;
    };
    const QString frame = makeGrid("frame.mkv", {320, 180});
    const QString small = makeGrid("small.mkv", {60, 40});
    const struct {
        QString page;
        CRect window;
    } cases[] = {
        {Page(frame), {0, 0, 320, 180}},
        {Format(R"(<Obj_Clip X="100" Y="100" W="60" H="40" ClipFile="%s" ClipScale="1" />)", small), {100, 100, 160, 140}},
        {Format(R"(<Obj_Clip X="100" Y="100" W="60" H="40" ClipFile="%s" ClipScale="0" />)", small), {100, 100, 160, 140}},
    };
    for (const auto& [page, window] : cases) {
        SCOPED_TRACE(testing::PrintToString(window));
        CStage stage({.frameSize = {320, 180}});
        stage.Show(page);
        Watch(stage, 2);
        const GfxPixels shown = stage.AtFrame(m_frame++);
        EXPECT_EQ(SolidBounds(shown), window);
        const auto isLine = [&](int x, int y) { return (shown.At(x, y) & 255) > 128; };
        for (int x = window.left; x < window.right; ++x)
            EXPECT_EQ(isLine(x, window.top + 5), (x - window.left) % 10 == 0) << x;
        for (int y = window.top; y < window.bottom; ++y)
            EXPECT_EQ(isLine(window.left + 5, y), (y - window.top) % 10 == 0) << y;
    }
}

TEST_F(ClipWindow, ItsFieldsGoOutInTheOrderOfTheirTime) {
    using enum FieldMode;
    for (const FieldMode clipOrder : {TopFirst, BottomFirst}) {
        // The earlier field is white and the later one black.
        const QString file = m_folder.Path(clipOrder == TopFirst ? "top.mkv" : "bottom.mkv");
        const QString graph =
            Format("color=s=64x48:d=0.2,geq=lum='16+219*mod(Y+%d,2)':cb=128:cr=128", clipOrder == TopFirst ? 1 : 0);
        RunTool("ffmpeg", {"-f", "lavfi", "-i", graph, "-c:v", "mpeg2video", "-qmin", "1", "-q:v", "1", "-flags",
                           "+ildct+ilme", "-top", clipOrder == TopFirst ? "1" : "0", file});
        for (const FieldMode outputOrder : {TopFirst, BottomFirst}) {
            CStage stage({.frameSize = {320, 180}, .fieldMode = outputOrder});
            stage.Show(Page(file));
            Watch(stage, 2);
            const GfxPixels frame = stage.AtFrame(m_frame++);
            const int firstRow = outputOrder == TopFirst ? 90 : 91;
            EXPECT_THAT(frame.At(100, firstRow), IsNearColor(0xFFFFFFFFu, 2));
            EXPECT_THAT(frame.At(100, firstRow + 1), IsNearColor(0xFF000000u, 2));
        }
    }
}

TEST_F(ClipWindow, ShowsEachPictureOfA50pClipInAFieldOfItsOwn) {
    const QString file = MakeTestClip(m_folder.Path("fast.mp4"), {.frames = 40, .rate = {50, 1}});
    // The numbers that the even and the odd rows show.
    const auto fieldNumbers = [](const CXAVFrame& frame) {
        std::pair<int, int> numbers;
        for (const int parity : {0, 1}) {
            CXAVFrame field(frame.GetWidth(), frame.GetHeight() / 2, frame.GetFormat());
            for (int row = 0; row < field.GetHeight(); ++row)
                std::memcpy(field.GetData() + row * field.GetPitch(),
                            frame.GetData() + (2 * row + parity) * frame.GetPitch(), frame.GetWidth() * 4);
            (parity ? numbers.second : numbers.first) = ReadFrameNumber(field);
        }
        return numbers;
    };
    for (const FieldMode order : {FieldMode::TopFirst, FieldMode::BottomFirst}) {
        CStage stage({.frameSize = {320, 180}, .fieldMode = order});
        stage.Show(Page(file));
        Watch(stage, 2);
        for (int frame = 0; frame < 4; ++frame) {
            const auto [even, odd] = fieldNumbers(stage.FrameAt(FramesToTime(m_frame++, stage.engine.GetFormat().rate)));
            const auto [first, second] = order == FieldMode::TopFirst ? std::pair(even, odd) : std::pair(odd, even);
            EXPECT_GE(first, 0);
            EXPECT_EQ(first % 2, 0) << first;
            EXPECT_EQ(second, first + 1) << int(order);
        }
    }
}

} // namespace
