#include "media/core/Ffmpeg.h"
#include "media/player/PictureNarrower.h"
#include "platform/system/HeapPolicy.h"
#include "tests/support/TestSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <random>
#include <sys/resource.h>
#include <vector>

namespace {

// Every 10-bit level, at random, in every plane, of the standard's size and its pixels' aspect.
CXAVFrame NoisyPicture(const VideoStandard& standard, AVPixelFormat format, FieldMode fields, unsigned seed) {
    const int width = standard.width;
    const int height = standard.height;
    CXAVFrame picture(width, height, format);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> level(0, 1023);
    const int chromaRows = format == AV_PIX_FMT_YUV420P10LE ? height / 2 : height;
    for (int plane = 0; plane < 3; ++plane) {
        for (int row = 0; row < (plane ? chromaRows : height); ++row) {
            auto* levels = reinterpret_cast<uint16_t*>(picture.GetData(plane) + row * picture.GetPitch(plane));
            for (int at = 0; at < (plane ? width / 2 : width); ++at)
                levels[at] = static_cast<uint16_t>(level(random));
        }
    }
    picture.SetFieldMode(fields);
    picture.SetSampleAspect(standard.pixelAspect);
    // HEVC at 10 bits often comes in BT.2020, which the fitter changes to the frame's matrix.
    picture.Get()->colorspace = format == AV_PIX_FMT_YUV420P10LE ? AVCOL_SPC_BT2020_NCL : AVCOL_SPC_BT709;
    return picture;
}

// Every level of its depth, at random, in every plane of a picture of any size, with square pixels.
CXAVFrame NoisyPicture(int width, int height, AVPixelFormat format, FieldMode fields, unsigned seed) {
    CXAVFrame picture(width, height, format);
    const AVPixFmtDescriptor& layout = *av_pix_fmt_desc_get(format);
    const bool wide = layout.comp[0].depth > 8;
    // A picture of 2160p has 12 million samples: each takes a step of a plain generator, not a distribution's.
    std::minstd_rand random(seed);
    for (int plane = 0; plane < av_pix_fmt_count_planes(format); ++plane) {
        const int rows = plane ? AV_CEIL_RSHIFT(height, layout.log2_chroma_h) : height;
        const int bytes = av_image_get_linesize(format, width, plane);
        for (int row = 0; row < rows; ++row) {
            uint8_t* line = picture.GetData(plane) + row * picture.GetPitch(plane);
            for (int at = 0; at < (wide ? bytes / 2 : bytes); ++at) {
                const auto level = static_cast<uint16_t>(random() >> 8);
                if (wide)
                    reinterpret_cast<uint16_t*>(line)[at] = level & 1023;
                else
                    line[at] = static_cast<uint8_t>(level);
            }
        }
    }
    picture.SetFieldMode(fields);
    picture.SetSampleAspect({1, 1});
    return picture;
}

bool SamePixels(const CXAVFrame& left, const CXAVFrame& right) {
    const int bytes = av_image_get_linesize(left.GetFormat(), left.GetWidth(), 0);
    for (int row = 0; row < left.GetHeight(); ++row) {
        if (std::memcmp(left.GetData() + row * left.GetPitch(), right.GetData() + row * right.GetPitch(), bytes) != 0)
            return false;
    }
    return left.GetFormat() == right.GetFormat() && left.GetHeight() == right.GetHeight();
}

// A pool as a player gives its narrowers.
std::shared_ptr<CXFramePool> NarrowedFrames() {
    return CPictureNarrower::NewFramePool();
}

// A frame and a copy of its bytes when it was made, as a clip's queue or the output holds it.
struct HeldFrame {
    explicit HeldFrame(const CXAVFrame& made) : frame(made), copy(made.GetWidth(), made.GetHeight(), made.GetFormat()) {
        av_frame_copy(copy.Get(), made.Get());
    }

    CXAVFrame frame;
    CXAVFrame copy;
};

// Pictures of a size and format, into an output standard.
struct PicturesInto {
    int standard;
    int width;
    int height;
    AVPixelFormat format;
};

bool HoldsAnyOf(const std::deque<HeldFrame>& held, const uint8_t* data) {
    return std::ranges::any_of(held, [data](const HeldFrame& each) { return each.frame.GetData() == data; });
}

} // namespace

// The fitter's frame from the narrowed pictures is the one that it makes from the 10-bit pictures, byte for byte, and
// the pictures that it would repack whole are what the narrowing replaces: both of a frame by one where their fields
// are drawn alone.
TEST(PictureNarrower, GivesTheFitterTheBytesOfThe10BitPicturesInOneFrameOf8Bits) {
    const VideoOptions shrunk = {.rect = {0, 0, 0.5, 0.5}};
    const VideoOptions swapped = {.flags = kVideoFieldsSwap};
    const VideoOptions left = {.flags = kVideoFieldsOff};
    const int progressive = FindVideoStandardByName("PAL p50");
    const struct {
        int standard;
        FieldMode fields;
        bool twoPictures;
        VideoOptions options;
        bool narrows;
        bool woven;
        // The fitter shows the narrowed frame itself, with no copy.
        bool shown;
    } cases[] = {
        {kStandardPal, FieldMode::Progressive, false, {}, true, false, true},
        {kStandardPal, FieldMode::TopFirst, false, {}, true, false, true},
        {kStandardPal, FieldMode::BottomFirst, false, {}, true, false, true},  // moved a line down
        {kStandardPal, FieldMode::TopFirst, false, swapped, true, false, false},
        {kStandardPal, FieldMode::Progressive, true, {}, true, true, true},
        {kStandardPal, FieldMode::Progressive, true, swapped, true, false, false},
        {kStandardPal, FieldMode::Progressive, true, left, true, true, true},
        {kStandardPal, FieldMode::Progressive, false, shrunk, false, false, false},
        {kStandardPal, FieldMode::Progressive, true, shrunk, false, false, false},
        {kStandardPal, FieldMode::TopFirst, false, shrunk, false, false, false},
        {progressive, FieldMode::Progressive, false, {}, true, false, true},
        {progressive, FieldMode::TopFirst, false, {}, false, false, false},  // one field of it, scaled
        {progressive, FieldMode::TopFirst, false, left, true, false, true},
    };
    unsigned seed = 1;
    for (const AVPixelFormat format : {AV_PIX_FMT_YUV420P10LE, AV_PIX_FMT_YUV422P10LE}) {
        for (const auto& [standard, fields, twoPictures, options, narrows, woven, shown] : cases) {
            const VideoStandard& output = *GetVideoStandard(standard);
            FeedFrame frame = {PictureKind::Frame, NoisyPicture(output, format, fields, seed++)};
            if (twoPictures)
                frame.laterPicture = NoisyPicture(output, format, fields, seed++);
            const FeedFrame narrowed =
                CPictureNarrower(output, AV_PIX_FMT_UYVY422, options, NarrowedFrames()).Narrow(frame);
            const auto message = [&] {
                return testing::Message() << av_get_pix_fmt_name(format) << " into " << output.width << 'x'
                                          << output.height << ", fields " << int(fields) << ", pictures "
                                          << 1 + twoPictures << ", flags " << options.flags;
            };
            EXPECT_EQ(narrowed.picture.GetFormat(), narrows ? AV_PIX_FMT_UYVY422 : format) << message();
            EXPECT_EQ(narrowed.laterPicture.IsEmpty(), !twoPictures || woven) << message();

            CPictureFitter fromWide(output, AV_PIX_FMT_UYVY422);
            CPictureFitter fromNarrowed(output, AV_PIX_FMT_UYVY422);
            const CXAVFrame& fitted = fromNarrowed.Fit(narrowed, options);
            EXPECT_TRUE(SamePixels(fromWide.Fit(frame, options), fitted)) << message();
            EXPECT_EQ(fitted.GetData() == narrowed.picture.GetData(), shown) << message();
        }
    }
}

// Pictures that hold more than a frame, and that the fitter scales over the whole frame, are narrowed into frames from
// which it makes the bytes that it makes from the pictures: 2160p into HD, HD into standard definition, with fields of
// their own, moved a line down, or a picture for each field. The others are left for the player to fit: pictures that
// take less than the frame or hold less than one, and fields that the options move, which would move those of the
// narrowed frame again.
TEST(PictureNarrower, GivesTheFitterTheBytesOfTheLargerPicturesThatItScales) {
    const VideoOptions shrunk = {.rect = {0, 0, 0.5, 0.5}};
    const VideoOptions swapped = {.flags = kVideoFieldsSwap};
    const VideoOptions left = {.flags = kVideoFieldsOff};
    const int hd1080p50 = FindVideoStandardByName("HD1080 p50");
    const struct {
        int standard;
        int width;
        int height;
        AVPixelFormat format;
        FieldMode fields;
        bool twoPictures;
        VideoOptions options;
        bool narrows;
    } cases[] = {
        {kStandardHd1080i50, 3840, 2160, AV_PIX_FMT_YUV420P, FieldMode::Progressive, true, {}, true},
        {kStandardHd1080i50, 3840, 2160, AV_PIX_FMT_YUV420P, FieldMode::Progressive, false, {}, true},
        {kStandardHd1080i50, 3840, 2160, AV_PIX_FMT_YUV420P, FieldMode::TopFirst, false, {}, true},
        {kStandardHd1080i50, 3840, 2160, AV_PIX_FMT_YUV420P, FieldMode::BottomFirst, false, {}, true},
        {kStandardHd1080i50, 3840, 2160, AV_PIX_FMT_YUV420P, FieldMode::BottomFirst, false, left, true},
        {kStandardHd1080i50, 3840, 2160, AV_PIX_FMT_YUV420P, FieldMode::Progressive, true, left, true},
        {kStandardHd1080i50, 3840, 2160, AV_PIX_FMT_YUV422P10LE, FieldMode::Progressive, true, {}, true},
        {kStandardHd1080i50, 3840, 2160, AV_PIX_FMT_NV12, FieldMode::Progressive, true, {}, true},
        {kStandardHd1080i50, 3840, 2160, AV_PIX_FMT_YUV420P, FieldMode::Progressive, true, swapped, false},
        {kStandardHd1080i50, 3840, 2160, AV_PIX_FMT_YUV420P, FieldMode::TopFirst, false, swapped, false},
        {kStandardHd1080i50, 3840, 2160, AV_PIX_FMT_YUV420P, FieldMode::Progressive, true, shrunk, false},
        {kStandardHd1080i50, 2880, 2160, AV_PIX_FMT_YUV420P, FieldMode::Progressive, true, {}, false},  // pillarboxed
        {kStandardHd1080i50, 1280, 720, AV_PIX_FMT_YUV420P, FieldMode::Progressive, true, {}, false},   // smaller
        {kStandardHd1080i50, 1920, 1080, AV_PIX_FMT_YUV420P, FieldMode::TopFirst, false, {}, false},    // its size
        {hd1080p50, 3840, 2160, AV_PIX_FMT_YUV420P, FieldMode::Progressive, false, {}, true},
        {hd1080p50, 3840, 2160, AV_PIX_FMT_YUV420P, FieldMode::TopFirst, false, {}, false},  // one field of it
        {hd1080p50, 3840, 2160, AV_PIX_FMT_YUV420P, FieldMode::TopFirst, false, left, true},
        {kStandardPal, 1920, 1080, AV_PIX_FMT_YUV420P, FieldMode::TopFirst, false, {.flags = kVideoOutputAspect}, true},
        {kStandardPal, 1920, 1080, AV_PIX_FMT_YUV420P, FieldMode::Progressive, true, {.flags = kVideoOutputAspect},
         true},
        {kStandardPal, 1920, 1080, AV_PIX_FMT_YUV420P, FieldMode::TopFirst, false, {}, false},  // letterboxed
    };
    unsigned seed = 100;
    for (const auto& [standard, width, height, format, fields, twoPictures, options, narrows] : cases) {
        const VideoStandard& output = *GetVideoStandard(standard);
        FeedFrame frame = {PictureKind::Frame, NoisyPicture(width, height, format, fields, seed++)};
        if (twoPictures)
            frame.laterPicture = NoisyPicture(width, height, format, fields, seed++);
        const auto message = [&] {
            return testing::Message() << av_get_pix_fmt_name(format) << ' ' << width << 'x' << height << " into "
                                      << output.name.toStdString() << ", fields " << int(fields) << ", pictures "
                                      << 1 + twoPictures << ", flags " << options.flags;
        };
        ASSERT_EQ(CPictureNarrower::MayNarrow(output, format, width, height),
                  width * height * 3 / (format == AV_PIX_FMT_YUV422P10LE ? 1 : 2) > output.width * output.height * 2)
            << message();
        const FeedFrame narrowed = CPictureNarrower(output, AV_PIX_FMT_UYVY422, options, NarrowedFrames()).Narrow(frame);
        EXPECT_EQ(narrowed.picture.GetFormat(), narrows ? AV_PIX_FMT_UYVY422 : format) << message();
        EXPECT_EQ(narrowed.picture.GetWidth(), narrows ? output.width : width) << message();
        EXPECT_EQ(narrowed.laterPicture.IsEmpty(), !twoPictures || narrows) << message();

        CPictureFitter fromPictures(output, AV_PIX_FMT_UYVY422);
        CPictureFitter fromNarrowed(output, AV_PIX_FMT_UYVY422);
        EXPECT_TRUE(SamePixels(fromPictures.Fit(frame, options), fromNarrowed.Fit(narrowed, options))) << message();
    }
}

bool SameRows(const CXAVFrame& left, int leftRow, const CXAVFrame& right, int rightRow) {
    const int bytes = av_image_get_linesize(left.GetFormat(), left.GetWidth(), 0);
    return std::memcmp(left.GetData() + leftRow * left.GetPitch(), right.GetData() + rightRow * right.GetPitch(),
                       bytes) == 0;
}

// A frame of two pictures drawn one at a time, as a clip decodes them: each is let go of once drawn, before the next
// is decoded, and the frame is the one that the fitter makes of both, byte for byte. Without a later picture, the first
// one's lines are in both fields. Pictures that the fitter draws whole are left to be narrowed as a pair.
TEST(PictureNarrower, DrawsTheTwoPicturesOfAFrameOneAtATimeIntoTheFittersBytes) {
    const VideoOptions swapped = {.flags = kVideoFieldsSwap};
    const VideoOptions shrunk = {.rect = {0, 0, 0.5, 0.5}};
    const VideoStandard& pal = *GetVideoStandard(kStandardPal);
    const PicturesInto wide = {kStandardPal, pal.width, pal.height, AV_PIX_FMT_YUV422P10LE};
    const PicturesInto wide420 = {kStandardPal, pal.width, pal.height, AV_PIX_FMT_YUV420P10LE};
    const PicturesInto uhd = {kStandardHd1080i50, 3840, 2160, AV_PIX_FMT_YUV420P};
    const struct {
        PicturesInto pictures;
        FieldMode fields;
        VideoOptions options;
        bool apart;
    } cases[] = {
        {wide, FieldMode::Progressive, {}, true},
        {wide420, FieldMode::Progressive, {}, true},
        {wide420, FieldMode::Progressive, {.flags = kVideoFieldsOff}, true},
        {uhd, FieldMode::Progressive, {}, true},
        {{kStandardHd1080i50, 3840, 2160, AV_PIX_FMT_YUV422P10LE}, FieldMode::Progressive, {}, true},
        {{kStandardPal, 1920, 1080, AV_PIX_FMT_YUV420P}, FieldMode::Progressive, {.flags = kVideoOutputAspect}, true},
        {wide, FieldMode::Progressive, swapped, false},
        {wide, FieldMode::TopFirst, {}, false},
        {wide, FieldMode::Progressive, shrunk, false},
        {uhd, FieldMode::Progressive, swapped, false},
    };
    unsigned seed = 300;
    for (const auto& [pictures, fields, options, apart] : cases) {
        const auto& [standard, width, height, format] = pictures;
        for (const bool withLater : {true, false}) {
            const VideoStandard& output = *GetVideoStandard(standard);
            CXAVFrame first = NoisyPicture(width, height, format, fields, seed++);
            CXAVFrame later = NoisyPicture(width, height, format, fields, seed++);
            for (CXAVFrame* picture : {&first, &later})
                picture->SetSampleAspect(width == output.width ? output.pixelAspect : Ratio{1, 1});
            const auto message = [&] {
                return testing::Message() << av_get_pix_fmt_name(format) << ' ' << width << 'x' << height << " into "
                                          << output.name.toStdString() << ", fields " << int(fields) << ", flags "
                                          << options.flags << (withLater ? ", two pictures" : ", one picture");
            };
            CPictureNarrower narrower(output, AV_PIX_FMT_UYVY422, options, NarrowedFrames());
            FeedFrame frame = {PictureKind::Frame, first};
            ASSERT_EQ(narrower.DrawFirst(frame), apart) << message();
            // The test's own reference is the only one left.
            EXPECT_EQ(av_buffer_get_ref_count(first.Get()->buf[0]), apart ? 1 : 2) << message();
            if (withLater)
                frame.laterPicture = later;
            EXPECT_EQ(narrower.DrawLater(frame), apart && withLater) << message();
            if (apart) {
                EXPECT_EQ(av_buffer_get_ref_count(later.Get()->buf[0]), 1) << message();
            }

            FeedFrame both = {PictureKind::Frame, first};
            if (withLater)
                both.laterPicture = later;
            CPictureFitter fromPictures(output, AV_PIX_FMT_UYVY422);
            CPictureFitter fromDrawn(output, AV_PIX_FMT_UYVY422);
            const CXAVFrame& expected = fromPictures.Fit(both, options);
            const CXAVFrame& drawn = fromDrawn.Fit(frame, options);
            if (withLater || !apart) {
                EXPECT_TRUE(SamePixels(expected, drawn)) << message();
                continue;
            }
            const int firstRow = output.fieldMode == FieldMode::BottomFirst ? 1 : 0;
            for (int row = firstRow; row + 1 < output.height; row += 2) {
                ASSERT_TRUE(SameRows(drawn, row, expected, row)) << message() << ", row " << row;
                ASSERT_TRUE(SameRows(drawn, row + 1 - 2 * firstRow, drawn, row)) << message() << ", row " << row;
            }
        }
    }
}

// A source slower than the output repeats its picture: the frames share one narrowed copy, as they share the picture,
// whether it is repacked or scaled.
TEST(PictureNarrower, NarrowsARepeatedPictureOnce) {
    const VideoStandard& pal = *GetVideoStandard(kStandardPal);
    const PicturesInto cases[] = {
        {kStandardPal, pal.width, pal.height, AV_PIX_FMT_YUV422P10LE},
        {kStandardHd1080i50, 3840, 2160, AV_PIX_FMT_YUV420P},
    };
    for (const auto& [standard, width, height, format] : cases) {
        const VideoStandard& output = *GetVideoStandard(standard);
        CPictureNarrower narrower(output, AV_PIX_FMT_UYVY422, {}, NarrowedFrames());
        FeedFrame frame = {PictureKind::Frame, NoisyPicture(width, height, format, FieldMode::TopFirst, 7)};
        frame.picture.SetSampleAspect(output.pixelAspect);
        const FeedFrame first = narrower.Narrow(frame);
        ASSERT_EQ(first.picture.GetFormat(), AV_PIX_FMT_UYVY422) << width;
        EXPECT_EQ(narrower.Narrow(frame).picture.GetData(), first.picture.GetData()) << width;
        FeedFrame other = {PictureKind::Frame, NoisyPicture(width, height, format, FieldMode::TopFirst, 8)};
        other.picture.SetSampleAspect(output.pixelAspect);
        EXPECT_NE(narrower.Narrow(other).picture.GetData(), first.picture.GetData()) << width;
    }
}

// A clip's narrowed frames wait in its queue and go on air while it narrows the next ones, and the next clip narrows
// its own beside it: no frame is written while any of them holds it, and the frames that the first lets go of serve
// the second.
TEST(PictureNarrower, ReusesOnlyTheFramesThatAreLetGoAndSharesThemWithTheNextClip) {
    const VideoStandard& output = *GetVideoStandard(kStandardPal);
    const auto frames = NarrowedFrames();
    CPictureNarrower clip(output, AV_PIX_FMT_UYVY422, {}, frames);
    CPictureNarrower next(output, AV_PIX_FMT_UYVY422, {}, frames);
    std::vector<CXAVFrame> pictures;
    for (unsigned seed = 0; seed < 4; ++seed)
        pictures.push_back(NoisyPicture(output, AV_PIX_FMT_YUV422P10LE, FieldMode::TopFirst, seed));

    constexpr size_t kQueued = 5;
    std::deque<HeldFrame> held;
    std::vector<const uint8_t*> letGo;
    for (int picture = 0; picture < 24; ++picture) {
        const FeedFrame narrowed = clip.Narrow({PictureKind::Frame, pictures[picture % pictures.size()]});
        ASSERT_EQ(narrowed.picture.GetFormat(), AV_PIX_FMT_UYVY422);
        EXPECT_FALSE(HoldsAnyOf(held, narrowed.picture.GetData())) << "picture " << picture;
        held.emplace_back(narrowed.picture);
        // A repeat of the picture would share the last frame, which the narrower holds too.
        if (held.size() > kQueued) {
            letGo.push_back(held.front().frame.GetData());
            held.pop_front();
        }
        for (const HeldFrame& each : held)
            ASSERT_TRUE(SamePixels(each.frame, each.copy)) << "a held frame was written over at picture " << picture;
    }

    // The queue of the clip that ends goes; the next clip's frames are those it let go of.
    while (!held.empty()) {
        letGo.push_back(held.front().frame.GetData());
        held.pop_front();
    }
    const FeedFrame first = next.Narrow({PictureKind::Frame, pictures[0]});
    EXPECT_TRUE(std::ranges::find(letGo, first.picture.GetData()) != letGo.end()) << "the next clip made a frame anew";
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// Frames of a few hundred KiB and more come from the system afresh and go back to it when freed (see HeapPolicy.h): a
// new frame for each picture would fault in every page of it. Narrowed into frames that come back, a clip that plays on
// touches no new pages, whether its queue stays full or empties and fills again as the decoding's pace swings.
TEST(PictureNarrower, TouchesNoNewPagesForThePicturesOfAClipThatPlaysOn) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto narrow = [](size_t fewestQueued) {
        ReturnLargeBlocks();
        const VideoStandard& output = *GetVideoStandard(kStandardPal);
        CPictureNarrower narrower(output, AV_PIX_FMT_UYVY422, {}, NarrowedFrames());
        std::vector<CXAVFrame> pictures;
        for (unsigned seed = 0; seed < 4; ++seed)
            pictures.push_back(NoisyPicture(output, AV_PIX_FMT_YUV422P10LE, FieldMode::TopFirst, seed));
        std::deque<CXAVFrame> queue;
        constexpr size_t kQueued = 5;
        const auto play = [&](int count) {
            for (int picture = 0; picture < count; ++picture) {
                queue.push_back(narrower.Narrow({PictureKind::Frame, pictures[picture % pictures.size()]}).picture);
                // The player takes the oldest.
                if (queue.size() > kQueued)
                    queue.erase(queue.begin(), queue.end() - static_cast<ptrdiff_t>(fewestQueued));
            }
        };
        const auto faults = [] {
            rusage usage{};
            getrusage(RUSAGE_THREAD, &usage);
            return usage.ru_minflt + usage.ru_majflt;
        };
        play(12);
        const long before = faults();
        constexpr int kPictures = 40;
        play(kPictures);
        const long faulted = faults() - before;
        // A frame of PAL's is 203 pages.
        std::fprintf(stderr, "%ld page faults for %d pictures, the queue down to %zu\n", faulted, kPictures,
                     fewestQueued);
        std::_Exit(faulted < 100 ? 0 : 1);
    };
    for (const size_t fewestQueued : {size_t{5}, size_t{1}})
        EXPECT_EXIT(narrow(fewestQueued), testing::ExitedWithCode(0), "") << "down to " << fewestQueued;
}
#endif
