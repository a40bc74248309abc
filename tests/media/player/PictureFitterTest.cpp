#include "media/core/Ffmpeg.h"
#include "media/player/PictureFitter.h"
#include "tests/support/HeapFixtures.h"
#include "tests/support/TestSupport.h"

#include <cstring>
#include <deque>

namespace {

constexpr int kBlack = 16;
constexpr int kTop = 200;
constexpr int kBottom = 100;
constexpr int kPalWide = 12;
constexpr int kHd1080p50 = 30;

// Grey, with the top field brighter than the bottom one.
FeedFrame Picture(int width, int height, FieldMode fields, Ratio sampleAspect) {
    CXAVFrame frame(width, height, AV_PIX_FMT_YUV422P);
    frame.FillBlack();
    for (int row = 0; row < height; ++row)
        std::memset(frame.GetData() + row * frame.GetPitch(), row % 2 ? kBottom : kTop, width);
    frame.SetFieldMode(fields);
    frame.SetSampleAspect(sampleAspect);
    return {PictureKind::Frame, frame};
}

int Luma(const CXAVFrame& frame, int x, int y) {
    return frame.GetData()[y * frame.GetPitch() + 2 * x + 1];
}

// Left, top, width and height of what is not black.
std::array<int, 4> PictureArea(const CXAVFrame& frame) {
    std::array<int, 4> area = {-1, -1, 0, 0};
    for (int x = 0; x < frame.GetWidth(); ++x) {
        if (Luma(frame, x, frame.GetHeight() / 2) != kBlack && area[2]++ == 0)
            area[0] = x;
    }
    for (int y = 0; y < frame.GetHeight(); ++y) {
        if (Luma(frame, frame.GetWidth() / 2, y) != kBlack && area[3]++ == 0)
            area[1] = y;
    }
    return area;
}

} // namespace

TEST(PictureFitter, KeepsTheAspectOrFillsAndShrinksOnRequest) {
    const FeedFrame pal = Picture(720, 576, FieldMode::TopFirst, {12, 11});
    const FeedFrame hd = Picture(1280, 720, FieldMode::Progressive, {1, 1});
    const struct {
        int standard;
        FeedFrame source;
        VideoOptions options;
        std::array<int, 4> area;
    } cases[] = {
        {kStandardPal, pal, {}, {0, 0, 720, 576}},
        {kStandardPal, hd, {}, {0, 72, 720, 432}},
        {kPalWide, hd, {}, {0, 0, 720, 576}},
        {kStandardPal, hd, {.flags = kVideoOutputAspect}, {0, 0, 720, 576}},
        {kStandardHd1080i50, Picture(720, 576, FieldMode::TopFirst, {16, 15}), {}, {240, 0, 1440, 1080}},
        {kStandardHd1080i50, hd, {.rect = {0, 0, 0.5, 0.8}, .scalerFlags = 3}, {480, 108, 960, 864}},
        {kStandardNtsc, Picture(720, 480, FieldMode::BottomFirst, {8, 9}), {}, {0, 4, 720, 480}},
        {kStandardPal, Picture(720, 608, FieldMode::TopFirst, {16, 15}), {}, {0, 0, 720, 576}},
        {kStandardPal, Picture(720, 608, FieldMode::TopFirst, {152, 135}), {}, {0, 0, 720, 576}},
    };
    for (const auto& [standard, source, options, area] : cases) {
        CPictureFitter fitter(*GetVideoStandard(standard), AV_PIX_FMT_UYVY422);
        fitter.Fit(source, {.rect = {0, 0, 0.1, 0.1}});
        EXPECT_EQ(PictureArea(fitter.Fit({PictureKind::Hold}, options)), area);
    }
}

TEST(PictureFitter, PutsEachFieldWhereItIsShownInItsTurn) {
    const FeedFrame topFirst = Picture(720, 576, FieldMode::TopFirst, {64, 45});
    const FeedFrame bottomFirst = Picture(720, 576, FieldMode::BottomFirst, {64, 45});
    FeedFrame secondField = topFirst;
    secondField.isSecondField = true;
    const struct {
        int standard;
        FeedFrame source;
        unsigned flags;
        std::pair<int, int> evenAndOddRow;
    } cases[] = {
        {kPalWide, topFirst, 0, {kTop, kBottom}},
        {kPalWide, bottomFirst, 0, {kBottom, kTop}},
        {kPalWide, bottomFirst, kVideoFieldsOff, {kTop, kBottom}},
        {kPalWide, topFirst, kVideoFieldsSwap, {kBottom, kTop}},
        {kStandardHd1080i50, bottomFirst, kVideoSdToHdByField, {kBottom, kTop}},
        // Pillarboxed, each field scaled straight into its place in the frame.
        {kStandardHd1080i50, Picture(720, 576, FieldMode::BottomFirst, {16, 15}), 0, {kBottom, kTop}},
        {kStandardHd1080i50, Picture(720, 576, FieldMode::TopFirst, {16, 15}), 0, {kTop, kBottom}},
        {kStandardHd1080i50, topFirst, 0, {kTop, kBottom}},
        {kStandardHd1080i50, bottomFirst, 0, {kBottom, kTop}},
        {kStandardHd1080i50, bottomFirst, kVideoFieldsOff, {kTop, kBottom}},
        {kStandardHd1080i50, Picture(720, 576, FieldMode::Progressive, {64, 45}), kVideoSdToHdByField, {kTop, kBottom}},
        {kPalWide, Picture(1920, 1080, FieldMode::TopFirst, {1, 1}), 0, {kTop, kBottom}},
        {kHd1080p50, topFirst, 0, {kTop, kTop}},
        {kHd1080p50, secondField, 0, {kBottom, kBottom}},
    };
    for (const auto& [standard, source, flags, rows] : cases) {
        CPictureFitter fitter(*GetVideoStandard(standard), AV_PIX_FMT_UYVY422);
        const CXAVFrame& frame = fitter.Fit(source, {flags});
        for (const int row : {0, 300})
            EXPECT_EQ(std::pair(Luma(frame, frame.GetWidth() / 2, row), Luma(frame, frame.GetWidth() / 2, row + 1)), rows)
                << standard << ' ' << flags;
    }
}

TEST(PictureFitter, ShowsThePictureOfEachHalfFrameInItsOwnField) {
    const auto uniform = [](std::pair<int, int> size, int level) {
        CXAVFrame frame(size.first, size.second, AV_PIX_FMT_YUV420P);
        frame.FillBlack();
        std::memset(frame.GetData(), level, static_cast<size_t>(frame.GetPitch()) * size.second);
        return frame;
    };
    // Each picture gives its own field only that field's lines, whether it fills the frame or not.
    const struct {
        int standard;
        std::pair<int, int> size;
        std::pair<int, int> evenAndOddRow;
        unsigned flags = kVideoOutputAspect;
    } cases[] = {
        {kStandardHd1080i50, {1280, 720}, {kTop, kBottom}},
        {kStandardHd1080i50, {1920, 1080}, {kTop, kBottom}},
        {kStandardHd1080i50, {720, 576}, {kTop, kBottom}, 0},  // pillarboxed
        {kStandardPal, {1280, 720}, {kTop, kBottom}},
        {kStandardPal, {720, 576}, {kTop, kBottom}},
        {kStandardNtsc, {1280, 720}, {kBottom, kTop}},
        {kStandardNtsc, {720, 486}, {kBottom, kTop}},
        {kHd1080p50, {1280, 720}, {kTop, kTop}},
        {kHd1080p50, {1920, 1080}, {kTop, kTop}},
    };
    for (const auto& [standard, size, rows, flags] : cases) {
        const FeedFrame pair = {PictureKind::Frame, uniform(size, kTop), false, 0, uniform(size, kBottom)};
        CPictureFitter fitter(*GetVideoStandard(standard), AV_PIX_FMT_UYVY422);
        const CXAVFrame& frame = fitter.Fit(pair, {.flags = flags});
        const int middle = frame.GetWidth() / 2;
        for (const int row : {0, 300})
            EXPECT_EQ(std::pair(Luma(frame, middle, row), Luma(frame, middle, row + 1)), rows)
                << standard << ' ' << size.first << ' ' << flags;
    }
}

TEST(PictureFitter, ChangesTheMatrixOfAPictureToTheFramesWhereverItIsPlaced) {
    // The red of 75% colour bars, in each matrix.
    constexpr std::array<int, 3> kRed601 = {65, 100, 212};
    constexpr std::array<int, 3> kRed709 = {51, 109, 212};
    CXAVFrame red(720, 576, AV_PIX_FMT_YUV420P);
    for (int plane = 0; plane < 3; ++plane)
        std::memset(red.GetData(plane), kRed601[plane], static_cast<size_t>(red.GetPitch(plane)) * (plane ? 288 : 576));
    red.Get()->colorspace = AVCOL_SPC_BT470BG;
    red.SetFieldMode(FieldMode::TopFirst);
    red.SetSampleAspect({16, 15});
    // Whole, pillarboxed, and small enough for a picture of standard definition.
    for (const float scale : {1.0f, 0.2f}) {
        CPictureFitter fitter(*GetVideoStandard(kStandardHd1080i50), AV_PIX_FMT_UYVY422);
        const CXAVFrame& frame = fitter.Fit({PictureKind::Frame, red}, {.rect = {0, 0, scale, scale}});
        const uint8_t* pair = frame.GetData() + 540 * frame.GetPitch() + 960 * 2;
        const std::array<int, 3> colour = {pair[1], pair[0], pair[2]};
        for (int component = 0; component < 3; ++component)
            EXPECT_NEAR(colour[component], kRed709[component], 1) << scale << ' ' << component;
    }
}

namespace {

// A picture of the output's own kind, every byte a different level in the legal range.
CXAVFrame OutputKindPicture(const VideoStandard& standard, FieldMode fields) {
    CXAVFrame picture(standard.width, standard.height, AV_PIX_FMT_UYVY422);
    for (int row = 0; row < standard.height; ++row) {
        for (int byte = 0; byte < 2 * standard.width; ++byte)
            picture.GetData()[row * picture.GetPitch() + byte] = static_cast<uint8_t>(16 + (row * 7 + byte * 13) % 220);
    }
    picture.SetFieldMode(fields);
    picture.SetSampleAspect(standard.pixelAspect);
    return picture;
}

bool SamePixels(const CXAVFrame& one, const CXAVFrame& other) {
    for (int row = 0; row < one.GetHeight(); ++row) {
        if (std::memcmp(one.GetData() + row * one.GetPitch(), other.GetData() + row * other.GetPitch(),
                        2 * one.GetWidth()) != 0)
            return false;
    }
    return true;
}

struct OutputKindCase {
    int standard;
    FieldMode fields;
    unsigned flags;
    // How the scaler fits the picture: the conversion whose bytes the fitter must give.
    ScaleOptions scaling;
    AVColorSpace matrix = AVCOL_SPC_UNSPECIFIED;
    AVColorRange range = AVCOL_RANGE_MPEG;
};

// The frame that the scaler makes of the picture, and the fitter's, fitted anew and held after the fitter let go of
// its frame.
std::array<CXAVFrame, 3> FittedBothWays(const OutputKindCase& test) {
    const VideoStandard& standard = *GetVideoStandard(test.standard);
    const auto newPicture = [&] {
        CXAVFrame picture = OutputKindPicture(standard, test.fields);
        picture.Get()->colorspace = test.matrix;
        picture.Get()->color_range = test.range;
        return picture;
    };
    const CXAVFrame picture = newPicture();
    CPictureFitter fitter(standard, AV_PIX_FMT_UYVY422);
    CXAVFrame scaled = fitter.NewFrame();
    CXFrameScaler scaler;
    EXPECT_TRUE(scaler.Convert(scaled, picture, test.scaling));
    const CXAVFrame fitted = fitter.Fit({PictureKind::Frame, picture}, {test.flags});
    // Two new sources in a row let the fitter hand its frame over, and a held frame is then drawn again. The fitter
    // holds the last source alone, since one that fills the frame as it is may be that frame itself.
    fitter.Fit({PictureKind::Frame, newPicture()}, {test.flags});
    const CXAVFrame& second = fitter.Fit({PictureKind::Frame, newPicture()}, {test.flags});
    EXPECT_FALSE(fitter.TakePicture(second).IsEmpty());
    const CXAVFrame held = fitter.Fit({PictureKind::Hold}, {test.flags});
    return {scaled, fitted, held};
}

} // namespace

TEST(PictureFitter, CopiesAPictureOfTheOutputsKindAsTheScalerWould) {
    ASSERT_EQ(GetVideoStandard(kStandardNtsc)->fieldMode, FieldMode::BottomFirst);
    const ScaleOptions asItIs = {.fields = FieldScaling::FieldByField};
    const ScaleOptions shifted = {.fields = FieldScaling::FieldByField, .shiftDown = true};
    const OutputKindCase cases[] = {
        {kStandardHd1080i50, FieldMode::TopFirst, 0, asItIs},
        {kStandardHd1080i50, FieldMode::BottomFirst, 0, shifted},
        {kStandardHd1080i50, FieldMode::TopFirst, kVideoFieldsSwap, shifted},
        {kStandardHd1080i50, FieldMode::BottomFirst, kVideoFieldsOff, asItIs},
        {kStandardHd1080i50, FieldMode::Progressive, 0, {}},
        {kStandardHd1080i50, FieldMode::Progressive, kVideoFieldsSwap, {.shiftDown = true}},
        {kStandardHd1080i50, FieldMode::TopFirst, 0, asItIs, AVCOL_SPC_BT709},
        {kStandardNtsc, FieldMode::BottomFirst, 0, asItIs},
        {kStandardNtsc, FieldMode::TopFirst, 0, shifted},
        {kStandardPal, FieldMode::BottomFirst, 0, shifted},
    };
    for (const OutputKindCase& test : cases) {
        const auto [scaled, fitted, held] = FittedBothWays(test);
        EXPECT_TRUE(SamePixels(fitted, scaled)) << test.standard << ' ' << static_cast<int>(test.fields) << ' '
                                                << test.flags;
        EXPECT_TRUE(SamePixels(held, scaled)) << test.standard << ' ' << static_cast<int>(test.fields) << ' '
                                              << test.flags;
    }
}

// A picture of the output's kind that fills the frame is the fitted frame itself, not a copy. It is handed over to be
// written only where no one else holds it: a picture that another holder kept is never written under it. Once written
// in the areas kept, a held frame, or the picture given again, shows the clean picture, and what was handed over is
// left as its taker wrote it.
TEST(PictureFitter, HandsOverAPictureOfTheOutputsKindOnlyWhereItHoldsItAloneAndShowsItCleanAgain) {
    const VideoStandard& standard = *GetVideoStandard(kStandardHd1080i50);
    const auto newPicture = [&] { return OutputKindPicture(standard, FieldMode::TopFirst); };
    const CXAVFrame clean = newPicture();
    CPictureFitter fitter(standard, AV_PIX_FMT_UYVY422);
    const CXAVFrame other = newPicture();
    fitter.Fit({PictureKind::Frame, newPicture()}, {});
    const CXAVFrame shared = fitter.Fit({PictureKind::Frame, other}, {});
    EXPECT_EQ(shared.GetData(), other.GetData());
    EXPECT_TRUE(fitter.TakePicture(shared).IsEmpty());

    const auto writeBand = [](CXAVFrame& frame, CXKeptAreas& kept) {
        kept.Keep(frame, 100, 900, 600, 56);
        kept.Keep(frame, 100, 940, 400, 80);
        for (int row = 900; row < 1020; ++row)
            std::memset(frame.GetData() + row * frame.GetPitch() + 200, 0x10, 800);
    };
    for (const bool held : {true, false}) {
        fitter.Fit({PictureKind::Frame, newPicture()}, {});
        CXAVFrame given = newPicture();
        const uint8_t* const pixels = given.GetData();
        const CXAVFrame shown = fitter.Fit({PictureKind::Frame, std::move(given)}, {});
        CXAVFrame taken = fitter.TakePicture(shown);
        ASSERT_EQ(taken.GetData(), pixels) << held;
        ASSERT_NE(fitter.GetKeptAreas(), nullptr);
        writeBand(taken, *fitter.GetKeptAreas());
        const CXAVFrame written = taken;
        const CXAVFrame& again = fitter.Fit(held ? FeedFrame{PictureKind::Hold} : FeedFrame{PictureKind::Frame, shown}, {});
        EXPECT_NE(again.GetData(), pixels) << held;
        EXPECT_TRUE(SamePixels(again, clean)) << held;
        EXPECT_EQ(written.GetData()[950 * written.GetPitch() + 400], 0x10) << held;
        EXPECT_EQ(fitter.GetKeptAreas(), nullptr);
    }
    EXPECT_TRUE(SamePixels(other, clean));
}

TEST(PictureFitter, ConvertsAPictureOfTheOutputsSizeAndFormatInAnotherMatrixOrRange) {
    const OutputKindCase cases[] = {
        {kStandardHd1080i50, FieldMode::TopFirst, 0, {.fields = FieldScaling::FieldByField}, AVCOL_SPC_BT470BG},
        {kStandardHd1080i50, FieldMode::BottomFirst, 0, {.fields = FieldScaling::FieldByField, .shiftDown = true},
         AVCOL_SPC_BT2020_NCL},
        {kStandardHd1080i50, FieldMode::TopFirst, 0, {.fields = FieldScaling::FieldByField}, AVCOL_SPC_BT709,
         AVCOL_RANGE_JPEG},
    };
    for (const OutputKindCase& test : cases) {
        const auto [scaled, fitted, held] = FittedBothWays(test);
        const CXAVFrame picture = OutputKindPicture(*GetVideoStandard(test.standard), test.fields);
        EXPECT_FALSE(SamePixels(fitted, picture)) << test.matrix << ' ' << test.range;
        EXPECT_TRUE(SamePixels(fitted, scaled)) << test.matrix << ' ' << test.range;
        EXPECT_TRUE(SamePixels(held, scaled)) << test.matrix << ' ' << test.range;
    }
}

// At an output's pace each frame is made while the one before is still shown. Frames that a receiver held for a while,
// and a third held now and then by one that reads late, are not kept once that many frames have not needed them.
TEST(PictureFitter, KeepsTheFramesThatTheOutputHadOutRecentlyAndNoMore) {
    const VideoStandard& standard = *GetVideoStandard(FindVideoStandardByName("HD1080 i50"));
    const int64_t frameBytes = int64_t{standard.width} * standard.height * 2;
    for (const int thirdEvery : {0, 100}) {
        const int64_t before = GetHeapInUse();
        CPictureFitter fitter(standard, AV_PIX_FMT_UYVY422);
        {
            std::vector<CXAVFrame> stalled;
            for (int frame = 0; frame < 8; ++frame)
                stalled.push_back(fitter.NewFrame());
        }
        CXAVFrame shown = fitter.NewFrame();
        CXAVFrame late;
        for (int frame = 1; frame <= 600; ++frame) {
            CXAVFrame next = fitter.NewFrame();
            ASSERT_FALSE(next.IsEmpty());
            late = thirdEvery && frame % thirdEvery == 0 ? shown : CXAVFrame();
            shown = std::move(next);
        }
        const int64_t held = GetHeapInUse() - before;
        const int frames = thirdEvery ? 3 : 2;
        EXPECT_GT(held, (frames - 1) * frameBytes) << thirdEvery;
        EXPECT_LT(held, frames * frameBytes + frameBytes / 2) << thirdEvery;
    }
}

// Black, keyed into frame after frame while a receiver reads a frame late, has the fitter make three or four frames of
// its own. A clip whose frames are the output's own then passes through it, and a second of frames later the fitter
// keeps none of those; without the clip, black takes them up again.
TEST(PictureFitter, LetsGoOfItsFramesWhileTheClipsOwnPassThrough) {
    const VideoStandard& standard = *GetVideoStandard(FindVideoStandardByName("HD1080 i50"));
    const int64_t frameBytes = int64_t{standard.width} * standard.height * 2;
    CXAVFrame clip(standard.width, standard.height, AV_PIX_FMT_UYVY422);
    clip.FillBlack();
    clip.SetFieldMode(standard.fieldMode);
    clip.SetSampleAspect(standard.pixelAspect);
    const int64_t before = GetHeapInUse();
    CPictureFitter fitter(standard, AV_PIX_FMT_UYVY422);
    std::deque<CXAVFrame> output;
    const auto play = [&](const FeedFrame& fed, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            const CXAVFrame& fitted = fitter.Fit(fed, {});
            CXAVFrame keyed = fitter.TakePicture(fitted);
            output.push_back(keyed.IsEmpty() ? fitted : std::move(keyed));
            if (output.size() > 2)
                output.pop_front();
        }
    };
    play({PictureKind::Black}, 50);
    EXPECT_GT(GetHeapInUse() - before, 2 * frameBytes);
    play({PictureKind::Frame, clip}, 24);
    EXPECT_GT(GetHeapInUse() - before, 2 * frameBytes);
    play({PictureKind::Frame, clip}, 3);
    EXPECT_LT(GetHeapInUse() - before, frameBytes / 2);
    play({PictureKind::Black}, 50);
    EXPECT_GT(GetHeapInUse() - before, 2 * frameBytes);
}
