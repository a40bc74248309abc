#include "media/core/ColorMatrix.h"
#include "media/core/Ffmpeg.h"
#include "media/core/MediaFileType.h"
#include "media/core/VideoStandard.h"
#include "media/core/XFilterGraph.h"
#include "media/core/XFrameScaler.h"
#include "media/core/XKeptAreas.h"
#include "media/core/XAVFrame.h"
#include "tests/support/HeapFixtures.h"
#include "tests/support/TestSupport.h"

#include <cstring>
#include <deque>
#include <vector>
#include <malloc.h>
#include <optional>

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

namespace {

// Noise in every plane, with the chroma of the bottom field far from the top field's: a repack that mixed the fields
// or weighed its chroma lines wrongly would be off by tens of codes.
CXAVFrame NoisyFrame(int width, int height, AVPixelFormat format, FieldMode fields) {
    CXAVFrame frame(width, height, format);
    frame.SetFieldMode(fields);
    uint32_t seed = 12345;
    const auto next = [&] { return (seed = seed * 1664525 + 1013904223) >> 24; };
    const AVPixFmtDescriptor& layout = *av_pix_fmt_desc_get(format);
    for (int plane = 0; plane < av_pix_fmt_count_planes(format); ++plane) {
        const int rows = plane ? AV_CEIL_RSHIFT(height, layout.log2_chroma_h) : height;
        const int bytes = av_image_get_linesize(format, width, plane);
        for (int row = 0; row < rows; ++row) {
            for (int at = 0; at < bytes; ++at) {
                const int base = plane == 0 ? 16 : row % 2 ? 160 : 60;
                frame.GetData(plane)[row * frame.GetPitch(plane) + at] = static_cast<uint8_t>(base + next() % 64);
            }
        }
    }
    return frame;
}

// What 4:2:0 means: chroma line k of a picture (or of a field, for an interlaced one) lies halfway between its luma
// lines 2k and 2k + 1, and every luma line takes the chroma that a straight line through its neighbours gives there.
CXAVFrame ReferenceUyvy(const CXAVFrame& source) {
    CXAVFrame result(source.GetWidth(), source.GetHeight(), AV_PIX_FMT_UYVY422);
    const bool isSemiPlanar = source.GetFormat() == AV_PIX_FMT_NV12;
    const int fieldCount = IsInterlaced(source.GetFieldMode()) ? 2 : 1;
    const int chromaLines = (source.GetHeight() + 1) / 2;
    const auto chroma = [&](int component, int line, int pair) {
        return isSemiPlanar ? source.GetData(1)[line * source.GetPitch(1) + 2 * pair + component]
                            : source.GetData(1 + component)[line * source.GetPitch(1 + component) + pair];
    };
    for (int row = 0; row < source.GetHeight(); ++row) {
        const int field = row % fieldCount;
        const int lines = (chromaLines - field + fieldCount - 1) / fieldCount;
        const double where = std::clamp((row / fieldCount - 0.5) / 2, 0.0, lines - 1.0);
        const int below = static_cast<int>(where);
        const int above = std::min(below + 1, lines - 1);
        uint8_t* out = result.GetData() + row * result.GetPitch();
        for (int pair = 0; pair < source.GetWidth() / 2; ++pair) {
            for (const int component : {0, 1}) {
                const double low = chroma(component, below * fieldCount + field, pair);
                const double high = chroma(component, above * fieldCount + field, pair);
                out[4 * pair + 2 * component] = static_cast<uint8_t>(std::lround(low + (high - low) * (where - below)));
            }
            out[4 * pair + 1] = source.GetData()[row * source.GetPitch() + 2 * pair];
            out[4 * pair + 3] = source.GetData()[row * source.GetPitch() + 2 * pair + 1];
        }
    }
    return result;
}

// The same picture in 10 bits, each level four times as high, plus what rounds away.
CXAVFrame Widened(const CXAVFrame& frame) {
    CXAVFrame wide(frame.GetWidth(), frame.GetHeight(), AV_PIX_FMT_YUV420P10LE);
    wide.SetFieldMode(frame.GetFieldMode());
    for (int plane = 0; plane < 3; ++plane) {
        const int rows = plane ? (frame.GetHeight() + 1) / 2 : frame.GetHeight();
        const int samples = plane ? (frame.GetWidth() + 1) / 2 : frame.GetWidth();
        for (int row = 0; row < rows; ++row) {
            auto* levels = reinterpret_cast<uint16_t*>(wide.GetData(plane) + row * wide.GetPitch(plane));
            for (int at = 0; at < samples; ++at)
                levels[at] = static_cast<uint16_t>(4 * frame.GetData(plane)[row * frame.GetPitch(plane) + at] + at % 2);
        }
    }
    return wide;
}

} // namespace

TEST(FrameScaler, Repacks420IntoUyvyAsTheReferenceDoesFieldByFieldWhereInterlaced) {
    for (const AVPixelFormat format : {AV_PIX_FMT_YUV420P, AV_PIX_FMT_NV12, AV_PIX_FMT_YUV420P10LE}) {
        for (const FieldMode fields : {FieldMode::Progressive, FieldMode::TopFirst}) {
            for (const auto& [width, height] : {std::pair(1920, 1080), std::pair(722, 578)}) {
                const bool isWide = format == AV_PIX_FMT_YUV420P10LE;
                const CXAVFrame narrow = NoisyFrame(width, height, isWide ? AV_PIX_FMT_YUV420P : format, fields);
                const CXAVFrame source = isWide ? Widened(narrow) : narrow;
                const CXAVFrame expected = ReferenceUyvy(narrow);
                CXAVFrame result(width, height, AV_PIX_FMT_UYVY422);
                result.Get()->colorspace = source.GetColorMatrix();
                ASSERT_TRUE(CXFrameScaler().Convert(result, source));
                int worst = 0;
                for (int row = 0; row < height; ++row) {
                    for (int at = 0; at < width * 2; ++at)
                        worst = std::max(worst, std::abs(result.GetData()[row * result.GetPitch() + at] -
                                                         expected.GetData()[row * expected.GetPitch() + at]));
                }
                EXPECT_LE(worst, 1) << av_get_pix_fmt_name(format) << ' ' << int(fields) << ' ' << width;
            }
        }
    }
}

TEST(FrameScaler, WritesTheLinesOfOneFieldAsTheWholeConversionDoesAndNoOthers) {
    constexpr uint8_t kUntouched = 0x5A;
    const struct {
        AVPixelFormat format;
        int width;
        int height;
        FieldMode fields;
    } cases[] = {
        {AV_PIX_FMT_YUV420P, 1920, 1080, FieldMode::Progressive},    // repacked, with chroma across the fields
        {AV_PIX_FMT_YUV420P, 1920, 1080, FieldMode::TopFirst},       // repacked, with chroma of its own field
        {AV_PIX_FMT_YUV420P10LE, 1920, 1080, FieldMode::Progressive},
        {AV_PIX_FMT_YUV422P10LE, 1920, 1080, FieldMode::Progressive},
        {AV_PIX_FMT_YUV422P, 1920, 1080, FieldMode::Progressive},    // repacked, each line from its own line
        {AV_PIX_FMT_YUV422P, 720, 576, FieldMode::Progressive},      // scaled, and from another matrix
        {AV_PIX_FMT_UYVY422, 1920, 1080, FieldMode::Progressive},    // copied
        {AV_PIX_FMT_YUV420P, 1280, 720, FieldMode::Progressive},     // scaled
    };
    for (const auto& [format, width, height, fields] : cases) {
        const CXAVFrame narrow = NoisyFrame(width, height, format == AV_PIX_FMT_YUV420P10LE ? AV_PIX_FMT_YUV420P : format,
                                            fields);
        const CXAVFrame source = format == AV_PIX_FMT_YUV420P10LE ? Widened(narrow) : narrow;
        const auto converted = [&](DestinationLines lines) {
            CXAVFrame result(1920, 1080, AV_PIX_FMT_UYVY422);
            result.Get()->colorspace = AVCOL_SPC_BT709;
            std::memset(result.GetData(), kUntouched, static_cast<size_t>(result.GetPitch()) * 1080);
            EXPECT_TRUE(CXFrameScaler(4).Convert(result, source, {.lines = lines}));
            return result;
        };
        const CXAVFrame whole = converted(DestinationLines::All);
        for (const int field : {0, 1}) {
            const CXAVFrame lines = converted(field ? DestinationLines::BottomField : DestinationLines::TopField);
            int differing = 0;
            int touched = 0;
            for (int row = 0; row < 1080; ++row) {
                const uint8_t* made = lines.GetData() + row * lines.GetPitch();
                if (row % 2 == field)
                    differing += std::memcmp(made, whole.GetData() + row * whole.GetPitch(), 1920 * 2) != 0;
                else
                    touched += std::ranges::count(std::span(made, 1920 * 2), kUntouched) != 1920 * 2;
            }
            EXPECT_EQ(std::pair(differing, touched), std::pair(0, 0)) << av_get_pix_fmt_name(format) << ' ' << width
                                                                         << ' ' << int(fields) << ' ' << field;
        }
    }
}

TEST(FrameScaler, SharesOutAScaleThatChangesTheMatrixWithTheSameBytesAsOneThread) {
    const CXAVFrame sd = NoisyFrame(720, 576, AV_PIX_FMT_YUV420P, FieldMode::TopFirst);
    for (const FieldScaling fields : {FieldScaling::WholeFrame, FieldScaling::FieldByField}) {
        const auto scaled = [&](int threads) {
            CXAVFrame hd(1440, 1080, AV_PIX_FMT_UYVY422);
            hd.Get()->colorspace = AVCOL_SPC_BT709;
            EXPECT_TRUE(CXFrameScaler(threads).Convert(hd, sd, {.fields = fields}));
            return std::vector(hd.GetData(), hd.GetData() + static_cast<ptrdiff_t>(hd.GetPitch()) * 1080);
        };
        const std::vector<uint8_t> alone = scaled(1);
        EXPECT_TRUE(scaled(4) == alone) << int(fields);
        EXPECT_TRUE(scaled(3) == alone) << int(fields);
    }
}

// Our own scale made on the caller's thread alone, as a clip's narrower makes it, against the same shared out: 2160p
// halved into one field of 1080i, and SD enlarged with its matrix changed.
TEST(FrameScaler, MakesOurOwnScaleOnTheCallersThreadAloneWithTheBytesOfItsBands) {
    struct Case {
        int width;
        int height;
        FieldScaling fields;
        int toWidth;
    };
    for (const Case& test : {Case{3840, 2160, FieldScaling::FieldByField, 1920},
                             Case{720, 576, FieldScaling::WholeFrame, 1440}}) {
        const CXAVFrame source = NoisyFrame(test.width, test.height, AV_PIX_FMT_YUV420P, FieldMode::TopFirst);
        const auto scaled = [&](OwnScaleThreads ownScale) {
            CXAVFrame frame(test.toWidth, 1080, AV_PIX_FMT_UYVY422);
            frame.SetFieldMode(FieldMode::TopFirst);
            frame.Get()->colorspace = AVCOL_SPC_BT709;
            EXPECT_TRUE(CXFrameScaler(4, LineWrites::Streamed, ownScale).Convert(frame, source, {.fields = test.fields}));
            return std::vector(frame.GetData(), frame.GetData() + static_cast<ptrdiff_t>(frame.GetPitch()) * 1080);
        };
        EXPECT_TRUE(scaled(OwnScaleThreads::Alone) == scaled(OwnScaleThreads::Shared)) << test.width;
    }
}

// Frame after frame, with fewer, more and larger areas than the frame before, as a page comes and goes, in the memory
// that the areas before left.
TEST(KeptAreas, PutsBackEachFramesOwnAreasInTheMemoryThatTheFramesBeforeLeft) {
    struct Box {
        int left;
        int top;
        int width;
        int height;
    };
    const std::vector<std::vector<Box>> frames = {{{0, 0, 64, 48}},
                                                  {{3, 5, 10, 4}, {20, 30, 7, 9}},
                                                  {},
                                                  {{1, 1, 30, 20}, {5, 2, 40, 40}, {60, 40, 10, 20}}};
    CXKeptAreas kept;
    uint8_t seed = 0;
    for (const std::vector<Box>& boxes : frames) {
        CXAVFrame frame(64, 48, AV_PIX_FMT_UYVY422);
        for (int row = 0; row < 48; ++row) {
            uint8_t* const line = frame.GetData() + static_cast<ptrdiff_t>(row) * frame.GetPitch();
            for (int byte = 0; byte < 128; ++byte)
                line[byte] = static_cast<uint8_t>(seed + 7 * row + 13 * byte);
        }
        ++seed;
        const auto bytes = [](const CXAVFrame& of) {
            std::vector<uint8_t> all;
            for (int row = 0; row < 48; ++row)
                all.insert(all.end(), of.GetData() + static_cast<ptrdiff_t>(row) * of.GetPitch(),
                           of.GetData() + static_cast<ptrdiff_t>(row) * of.GetPitch() + 128);
            return all;
        };
        const std::vector<uint8_t> clean = bytes(frame);
        kept.Clear();
        for (const Box& box : boxes)
            kept.Keep(frame, box.left, box.top, box.width, box.height);
        for (const Box& box : boxes) {
            for (int row = box.top; row < std::min(box.top + box.height, 48); ++row)
                std::memset(frame.GetData() + static_cast<ptrdiff_t>(row) * frame.GetPitch() + 2 * box.left, 0xEE,
                            2 * static_cast<size_t>(std::min(box.width, 64 - box.left)));
        }
        kept.PutBack(frame);
        EXPECT_TRUE(bytes(frame) == clean) << boxes.size();
        EXPECT_EQ(kept.IsEmpty(), boxes.empty());
    }
}

TEST(ColorMatrix, GivesTheSameBytesInEveryVectorSetAsInThePortableLoop) {
    // Every byte at random, levels beyond video's range and at its edges included, on lines whose pairs end within a
    // step of the vector loop.
    constexpr int kPitch = 2 * 1932;
    std::vector<uint8_t> pixels(static_cast<size_t>(kPitch) * 3);
    uint32_t seed = 99;
    for (uint8_t& byte : pixels)
        byte = static_cast<uint8_t>((seed = seed * 1664525 + 1013904223) >> 24);
    constexpr AVColorSpace kMatrices[] = {AVCOL_SPC_BT470BG, AVCOL_SPC_BT709, AVCOL_SPC_BT2020_NCL};
    for (const VectorSet set : {VectorSet::Ssse3, VectorSet::Avx2}) {
        if (!CanRun(set))
            continue;
        for (const AVColorSpace from : kMatrices) {
            for (const AVColorSpace to : kMatrices) {
                for (const int width : {1920, 1931, 14, 2}) {
                    std::vector<uint8_t> portable = pixels;
                    std::vector<uint8_t> vectors = pixels;
                    ChangeColorMatrix({portable.data(), kPitch, width, 3, AV_PIX_FMT_UYVY422}, from, to,
                                      VectorSet::Portable);
                    ChangeColorMatrix({vectors.data(), kPitch, width, 3, AV_PIX_FMT_UYVY422}, from, to, set);
                    EXPECT_TRUE(vectors == portable) << int(set) << ' ' << from << ' ' << to << ' ' << width;
                }
            }
        }
    }
}

TEST(FrameScaler, MovesThePictureALineDownWithTheFirstLineFromItsField) {
    const struct {
        AVPixelFormat format;
        int width;
        int height;
        FieldScaling fields;
        int threads;
    } cases[] = {
        {AV_PIX_FMT_YUV420P, 1920, 1080, FieldScaling::FieldByField, 4},  // repacked
        {AV_PIX_FMT_YUV420P, 720, 576, FieldScaling::FieldByField, 4},    // scaled in bands, with the matrix
        {AV_PIX_FMT_YUV420P, 720, 576, FieldScaling::FieldByField, 1},
        {AV_PIX_FMT_YUV422P, 1920, 1080, FieldScaling::FieldByField, 4},  // each line from its own line
        {AV_PIX_FMT_YUV420P, 1280, 720, FieldScaling::WholeFrame, 4},     // scaled by libswscale's threads
        {AV_PIX_FMT_YUV420P, 1920, 1080, FieldScaling::BottomFieldOnly, 4},
    };
    for (const auto& [format, width, height, fields, threads] : cases) {
        const CXAVFrame source = NoisyFrame(width, height, format, FieldMode::BottomFirst);
        const auto converted = [&](bool shiftDown) {
            CXAVFrame result(1920, 1080, AV_PIX_FMT_UYVY422);
            result.Get()->colorspace = AVCOL_SPC_BT709;
            EXPECT_TRUE(CXFrameScaler(threads).Convert(result, source, {.fields = fields, .shiftDown = shiftDown}));
            return result;
        };
        const CXAVFrame whole = converted(false);
        const CXAVFrame shifted = converted(true);
        int differing = 0;
        for (int row = 0; row < 1080; ++row)
            differing += std::memcmp(shifted.GetData() + row * shifted.GetPitch(),
                                     whole.GetData() + std::abs(row - 1) * whole.GetPitch(), 1920 * 2) != 0;
        EXPECT_EQ(differing, 0) << av_get_pix_fmt_name(format) << ' ' << width << ' ' << int(fields) << ' ' << threads;
    }
}

namespace {

} // namespace

TEST(XAVFrame, FillsUyvyWithFFmpegsBlackAndNothingBesideItsPixels) {
    // Frames of odd and even widths, shorter than one block of pairs and not a whole number of them, and places within
    // a larger frame as the borders beside a picture are, some off the 32-byte boundaries that a store past the caches
    // needs: each filled as FFmpeg fills them, through the caches or past them, every other byte untouched.
    struct Place {
        int x, y, width, height;
    };
    constexpr Place kPlaces[] = {{0, 0, 1920, 6}, {0, 0, 1, 3}, {0, 0, 17, 2}, {0, 0, 2, 1},
                                 {240, 1, 1440, 4}, {1680, 2, 240, 3}, {6, 0, 35, 5}, {0, 5, 1924, 1}};
    for (const auto& [x, y, width, height] : kPlaces) {
        const auto filled = [&](std::optional<LineWrites> ours) {
            CXAVFrame frame(1930, 7, AV_PIX_FMT_UYVY422);
            std::memset(frame.GetData(), 0x5A, static_cast<size_t>(frame.GetPitch()) * 7);
            CXAVFrame place = frame;
            AVFrame& pixels = *place.Get();
            pixels.data[0] += static_cast<ptrdiff_t>(y) * pixels.linesize[0] + 2 * x;
            pixels.width = width;
            pixels.height = height;
            if (ours) {
                place.FillBlack(*ours);
            } else {
                const ptrdiff_t pitches[] = {pixels.linesize[0], 0, 0, 0};
                av_image_fill_black(pixels.data, pitches, AV_PIX_FMT_UYVY422, AVCOL_RANGE_MPEG, width, height);
            }
            const uint8_t* const bytes = frame.GetData();
            return std::vector<uint8_t>(bytes, bytes + static_cast<ptrdiff_t>(frame.GetPitch()) * 7);
        };
        const std::vector<uint8_t> ffmpegs = filled(std::nullopt);
        for (const LineWrites writes : {LineWrites::Cached, LineWrites::Streamed})
            EXPECT_TRUE(filled(writes) == ffmpegs)
                << x << ' ' << y << ' ' << width << 'x' << height << ", streamed " << (writes == LineWrites::Streamed);
    }
}

TEST(FramePool, KeepsAFewOfTheFramesHeldAtOnceAndFreesTheRestAsTheyComeBack) {
    constexpr int kHeld = 24;
    constexpr int64_t kFrameBytes = 1920 * 1080 * 2;
    for (const size_t spares : {CXFramePool::kSpareBuffers, size_t{1}}) {
        auto pool = std::make_unique<CXFramePool>(spares);
        const int64_t before = GetHeapInUse();
        std::vector<CXAVFrame> held;
        for (int frame = 0; frame < kHeld; ++frame)
            held.push_back(pool->Get(1920, 1080, AV_PIX_FMT_UYVY422));
        ASSERT_GE(GetHeapInUse() - before, kHeld * kFrameBytes);
        held.resize(1);
        EXPECT_LT(GetHeapInUse() - before, static_cast<int64_t>(spares + 2) * kFrameBytes) << spares << " spares";
        // A frame may outlive its pool.
        pool.reset();
        held[0].FillBlack();
        held.clear();
        EXPECT_LT(GetHeapInUse() - before, kFrameBytes);
    }
}

// A holder whose count of frames swings, as a clip's queue does with the decoding's pace, has the frames of its last
// swings kept for it, and no more than it held at once; what a stall made it hold goes once the pool's recent frames
// have passed.
TEST(FramePool, KeepsWhatWasOutAtOnceRecentlyAndNoMore) {
    constexpr int64_t kFrameBytes = 1920 * 1080 * 2;
    constexpr size_t kRecent = 20;
    CXFramePool pool(1, kRecent);
    const int64_t before = GetHeapInUse();
    std::deque<CXAVFrame> held;
    const auto swing = [&](size_t most, size_t fewest, int frames) {
        int64_t lowest = INT64_MAX;
        int64_t highest = 0;
        for (int frame = 0; frame < frames; ++frame) {
            held.push_back(pool.Get(1920, 1080, AV_PIX_FMT_UYVY422));
            EXPECT_FALSE(held.back().IsEmpty());
            highest = std::max(highest, GetHeapInUse() - before);
            if (held.size() >= most) {
                held.erase(held.begin(), held.end() - static_cast<ptrdiff_t>(fewest));
                lowest = std::min(lowest, GetHeapInUse() - before);
            }
        }
        return std::pair(lowest, highest);
    };
    swing(7, 2, static_cast<int>(kRecent));
    auto [lowest, highest] = swing(7, 2, static_cast<int>(kRecent));
    // Seven out at the most: as many kept when only two are out, and no more held when seven are.
    EXPECT_GE(lowest, 7 * kFrameBytes);
    EXPECT_LT(highest, 8 * kFrameBytes);

    // A stall: 24 out at once, then the swings again. Within the recent frames the pool holds them no longer.
    swing(24, 2, 24);
    swing(7, 2, static_cast<int>(2 * kRecent));
    std::tie(lowest, highest) = swing(7, 2, static_cast<int>(kRecent));
    EXPECT_GE(lowest, 7 * kFrameBytes);
    EXPECT_LT(highest, 8 * kFrameBytes);
}

// A holder that notes each of its frames, as a player does for its clips' narrowed frames: while it gets frames, what
// was out at once stays for it; once it gets none, as where no clip narrows, the pool keeps only its spare a second's
// frames later.
TEST(FramePool, KeepsOnlyItsSpareOnceASecondOfFramesHasPassedWithNoneGot) {
    constexpr int64_t kFrameBytes = 1920 * 1080 * 2;
    CXFramePool pool(1, 100);
    const int64_t before = GetHeapInUse();
    std::deque<CXAVFrame> held;
    for (int frame = 0; frame < 300; ++frame) {
        pool.NoteFrame();
        held.push_back(pool.Get(1920, 1080, AV_PIX_FMT_UYVY422));
        ASSERT_FALSE(held.back().IsEmpty());
        // Seven out at once, then one, in turn.
        if (held.size() == 7)
            held.erase(held.begin(), held.end() - 1);
        ASSERT_LT(GetHeapInUse() - before, 8 * kFrameBytes) << frame;
    }
    held.clear();
    for (int frame = 0; frame < 25; ++frame)
        pool.NoteFrame();
    EXPECT_GE(GetHeapInUse() - before, 7 * kFrameBytes);
    pool.NoteFrame();
    EXPECT_LT(GetHeapInUse() - before, 2 * kFrameBytes);
}

TEST(FrameScaler, Repacks10Bit422IntoUyvyRoundedTo8Bits) {
    // Every 10-bit level once, on both sides of each rounding step, in each plane and at both ends of a line.
    for (const auto& [width, height] : {std::pair(1920, 1080), std::pair(722, 4)}) {
        CXAVFrame source(width, height, AV_PIX_FMT_YUV422P10LE);
        int level = 0;
        for (int plane = 0; plane < 3; ++plane) {
            for (int row = 0; row < height; ++row) {
                auto* levels = reinterpret_cast<uint16_t*>(source.GetData(plane) + row * source.GetPitch(plane));
                for (int at = 0; at < (plane ? width / 2 : width); ++at)
                    levels[at] = static_cast<uint16_t>(level++ * 7 % 1024);
            }
        }
        CXAVFrame result(width, height, AV_PIX_FMT_UYVY422);
        result.Get()->colorspace = source.GetColorMatrix();
        ASSERT_TRUE(CXFrameScaler().Convert(result, source));
        int worst = 0;
        for (int row = 0; row < height; ++row) {
            const auto level10 = [&](int plane, int at) {
                return reinterpret_cast<const uint16_t*>(source.GetData(plane) + row * source.GetPitch(plane))[at];
            };
            const uint8_t* pair = result.GetData() + row * result.GetPitch();
            for (int at = 0; at < width / 2; ++at, pair += 4) {
                const int expected[] = {level10(1, at), level10(0, 2 * at), level10(2, at), level10(0, 2 * at + 1)};
                for (int sample = 0; sample < 4; ++sample)
                    worst = std::max(worst, std::abs(pair[sample] - std::min((expected[sample] + 2) / 4, 255)));
            }
        }
        EXPECT_EQ(worst, 0) << width;
    }
}

namespace {

// The first `width` pixels of a frame `pitchWidth` wide: its lines lie further apart than its pixels need.
CXAVFrame NarrowerView(const CXAVFrame& frame, int width) {
    CXAVFrame view = frame;
    view.Get()->width = width;
    return view;
}

// libswscale's conversion of a whole picture, with its own colour details.
CXAVFrame ByLibswscale(const CXAVFrame& source, AVPixelFormat format) {
    CXAVFrame result(source.GetWidth(), source.GetHeight(), format);
    const FfmpegPtr<SwsContext> scaler(sws_getContext(source.GetWidth(), source.GetHeight(), source.GetFormat(),
                                                      source.GetWidth(), source.GetHeight(), format, SWS_BILINEAR,
                                                      nullptr, nullptr, nullptr));
    EXPECT_TRUE(scaler && sws_scale(scaler.get(), source.Get()->data, source.Get()->linesize, 0, source.GetHeight(),
                                    result.Get()->data, result.Get()->linesize) == source.GetHeight());
    return result;
}

} // namespace

// Lines of a step of the vector loops and more, odd counts of pairs, fewer pairs than a step and an odd width (which
// libswscale converts), lines further apart than their pixels in both pictures, and the ways the fitter writes a
// frame: whole, field by field, one field at a time, and a line down.
TEST(FrameScaler, Repacks8Bit422IntoUyvyWithLibswscalesBytesWritingOnlyThePixels) {
    constexpr uint8_t kUntouched = 0x5A;
    constexpr int kPitchWidth = 2048;
    const struct {
        ScaleOptions options;
        std::vector<DestinationLines> steps;
        const char* name;
    } plans[] = {
        {{}, {DestinationLines::All}, "whole"},
        {{.fields = FieldScaling::FieldByField}, {DestinationLines::All}, "by field"},
        {{}, {DestinationLines::TopField, DestinationLines::BottomField}, "one field at a time"},
        {{.fields = FieldScaling::FieldByField, .shiftDown = true}, {DestinationLines::All}, "a line down"},
    };
    for (const auto& [width, height] : {std::pair(1920, 1080), std::pair(1922, 1080), std::pair(30, 6),
                                        std::pair(721, 6)}) {
        const CXAVFrame source = NarrowerView(NoisyFrame(kPitchWidth, height, AV_PIX_FMT_YUV422P, FieldMode::TopFirst),
                                              width);
        const CXAVFrame expected = ByLibswscale(source, AV_PIX_FMT_UYVY422);
        for (const auto& [options, steps, name] : plans) {
            CXAVFrame whole(kPitchWidth, height, AV_PIX_FMT_UYVY422);
            std::memset(whole.GetData(), kUntouched, static_cast<size_t>(whole.GetPitch()) * height);
            CXAVFrame result = NarrowerView(whole, width);
            result.Get()->colorspace = source.GetColorMatrix();
            for (const DestinationLines lines : steps) {
                ScaleOptions step = options;
                step.lines = lines;
                EXPECT_TRUE(CXFrameScaler(4).Convert(result, source, step));
            }
            int differing = 0;
            int touched = 0;
            for (int row = 0; row < height; ++row) {
                const uint8_t* made = result.GetData() + row * result.GetPitch();
                const int from = options.shiftDown ? std::abs(row - 1) : row;
                differing += std::memcmp(made, expected.GetData() + from * expected.GetPitch(), 4 * (width / 2)) != 0;
                // libswscale, which converts an odd width, leaves its last pixel as it was.
                if (width % 2 == 0)
                    touched += std::ranges::count(std::span(made + 2 * width, made + result.GetPitch()), kUntouched) !=
                               result.GetPitch() - 2 * width;
            }
            EXPECT_EQ(std::pair(differing, touched), std::pair(0, 0)) << width << ", " << name;
        }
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
