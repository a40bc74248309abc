#include "media/core/Ffmpeg.h"
#include "media/core/MediaFileType.h"
#include "media/core/VideoStandard.h"
#include "media/core/XFilterGraph.h"
#include "media/core/XFrameScaler.h"
#include "tests/support/TestSupport.h"

#include <cstring>

using testing::ElementsAre;

namespace {

using Yuv = std::array<int, 3>;

CXAVFrame SolidFrame(int width, int height, Yuv colour, AVPixelFormat format = AV_PIX_FMT_YUV420P) {
    CXAVFrame frame(width, height, format);
    for (int plane = 0; plane < 3; ++plane)
        std::memset(frame.GetData(plane), colour[plane], frame.GetPitch(plane) * (plane ? height / 2 : height));
    return frame;
}

Yuv UyvyAt(const CXAVFrame& frame, int row) {
    const uint8_t* pair = frame.GetData() + row * frame.GetPitch() + 64;
    return {pair[1], pair[0], pair[2]};
}

MATCHER_P(IsNearColour, expected, "") {
    return std::ranges::equal(arg, expected, [](int a, int b) { return std::abs(a - b) <= 1; });
}

} // namespace

TEST(VideoStandard, IdsNamesAndGeometryAgree) {
    const std::pair<int, const char*> names[] = {{0, "PAL"},           {4, "NTSC p5994"},  {13, "NTSC 16:9"},
                                                 {14, "HD720 p2398"},  {22, "HD1080 i50"}, {32, "HD1080 p60"},
                                                 {36, "DCI 2K p2997"}, {56, "DCI 4K p60"}, {58, "UHD 4K i5994"}};
    for (const auto& [id, name] : names) {
        EXPECT_EQ(GetVideoStandardName(id), name);
        EXPECT_EQ(FindVideoStandardByName(QString(name).toLower()), id);
    }
    EXPECT_EQ(GetVideoStandardName(3), "Invalid");
    EXPECT_EQ(FindVideoStandardByName("SECAM"), kStandardCustom);
    EXPECT_EQ(GetVideoStandard(1)->fieldMode, FieldMode::BottomFirst);
    EXPECT_EQ(GetVideoStandard(12)->pixelAspect, (Ratio{64, 45}));
    EXPECT_EQ(GetVideoStandard(33)->pixelAspect, (Ratio{1, 1}));
    EXPECT_DOUBLE_EQ(GetVideoStandard(22)->frameDurationMs, 40);
}

TEST(MediaTime, StaysExactAfterAYearAt2997) {
    const Ratio rate = {30000, 1001};
    const int64_t frames = 945'000'000;
    EXPECT_EQ(FramesToSamples(frames, rate), frames / 5 * 8008);
    for (int64_t frame = frames; frame < frames + 5; ++frame)
        EXPECT_EQ(TimeToFrames(FramesToTime(frame, rate), rate), frame);
}

TEST(MediaFileType, GoesByTheExtensionInAnyCase) {
    EXPECT_EQ(GetMediaFileType("a/b.M2TS"), MediaFileType::Mpeg);
    EXPECT_EQ(GetMediaFileType("b.ts"), MediaFileType::Ts);
    EXPECT_EQ(GetMediaFileType("b.mp4/notes"), MediaFileType::None);
    EXPECT_EQ(GetListFileType("day.QZPP"), ListFileType::Program);
    EXPECT_EQ(GetListFileType("old.ply"), ListFileType::Playlist);
}

TEST(FrameScaler, ConvertsRangeAndMatrix) {
    // The red of 75% colour bars.
    const Yuv red601 = {65, 100, 212};
    const Yuv red709 = {51, 109, 212};
    CXFrameScaler scaler(2);
    CXAVFrame hd(1280, 720, AV_PIX_FMT_UYVY422);
    CXAVFrame sd(720, 576, AV_PIX_FMT_UYVY422);

    ASSERT_TRUE(scaler.Convert(hd, SolidFrame(720, 576, red601), {.fields = FieldScaling::FieldByField}));
    EXPECT_THAT(UyvyAt(hd, 700), IsNearColour(red709));
    ASSERT_TRUE(scaler.Convert(sd, SolidFrame(1280, 720, red709), 0, 0x7777));
    EXPECT_THAT(UyvyAt(sd, 10), IsNearColour(red601));
    ASSERT_TRUE(scaler.Convert(sd, SolidFrame(720, 576, {255, 128, 128}, AV_PIX_FMT_YUVJ420P)));
    EXPECT_THAT(UyvyAt(sd, 10), IsNearColour(Yuv{235, 128, 128}));

    CXAVFrame window(64, 64);
    ASSERT_TRUE(scaler.Convert(window, SolidFrame(1280, 720, red709)));
    const uint8_t* pixel = window.GetData() + 60 * window.GetPitch();
    EXPECT_THAT(std::vector(pixel, pixel + 4),
                ElementsAre(testing::Le(3), testing::Le(3), testing::AllOf(testing::Ge(188), testing::Le(194)), 255));
}

TEST(FrameScaler, CutsTheBlankingOf608LinesOnce) {
    CXAVFrame source = SolidFrame(720, 608, {100, 128, 128});
    std::memset(source.GetData(), 235, 32 * source.GetPitch());
    std::memset(source.GetData() + 32 * source.GetPitch(), 50, source.GetPitch());
    for (const int crop : {0, 32}) {
        CXAVFrame result(720, 576, AV_PIX_FMT_UYVY422);
        ASSERT_TRUE(CXFrameScaler().Convert(result, source, crop));
        EXPECT_EQ(UyvyAt(result, 0)[0], 50);
        EXPECT_EQ(UyvyAt(result, 1)[0], 100);
    }
}

TEST(FilterGraph, StartsOutputsFirstAndUndoesAFailedStart) {
    struct CProbe : CXBaseFilter {
        CProbe(const char* name, PinDirection direction, QStringList& log) : CXBaseFilter(name), log(log) {
            AddPin("Video", PinKind::Video, direction);
            AddPin("Audio", PinKind::Audio, direction);
        }
        bool OnGraphRun(CXReferenceClock&) override {
            log << "run " + GetFilterName();
            return GetFilterName() == "output";
        }
        void OnGraphStop() override { log << "stop " + GetFilterName(); }
        QStringList& log;
    };
    QStringList log;
    CProbe player("player", PinDirection::Output, log);
    CProbe output("output", PinDirection::Input, log);
    CXFilterGraph graph;
    graph.AddFilter(player);
    graph.AddFilter(output);
    EXPECT_FALSE(player.GetPin(0)->Connect(output.GetPin(1)));
    EXPECT_TRUE(player.GetPin(1)->Connect(output.FindPin(0, PinKind::Audio, PinDirection::Input)));
    EXPECT_FALSE(graph.Run());
    EXPECT_THAT(log, ElementsAre("run output", "run player", "stop output"));
}
