#include "media/core/Ffmpeg.h"
#include "media/player/PictureNarrower.h"
#include "tests/support/TestSupport.h"

#include <cstring>
#include <random>

namespace {

constexpr int kHd1080p50 = 30;

// Every 10-bit level, at random, in every plane.
CXAVFrame NoisyPicture(AVPixelFormat format, FieldMode fields, unsigned seed) {
    CXAVFrame picture(1920, 1080, format);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> level(0, 1023);
    const int chromaRows = format == AV_PIX_FMT_YUV420P10LE ? 540 : 1080;
    for (int plane = 0; plane < 3; ++plane) {
        for (int row = 0; row < (plane ? chromaRows : 1080); ++row) {
            auto* levels = reinterpret_cast<uint16_t*>(picture.GetData(plane) + row * picture.GetPitch(plane));
            for (int at = 0; at < (plane ? 960 : 1920); ++at)
                levels[at] = static_cast<uint16_t>(level(random));
        }
    }
    picture.SetFieldMode(fields);
    // HEVC at 10 bits often comes in BT.2020, which the fitter changes to the frame's matrix.
    picture.Get()->colorspace = format == AV_PIX_FMT_YUV420P10LE ? AVCOL_SPC_BT2020_NCL : AVCOL_SPC_BT709;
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

} // namespace

// The fitter's frame from the narrowed pictures is the one that it makes from the 10-bit pictures, byte for byte, and
// the pictures that it would repack whole are what the narrowing replaces: both of a frame by one where their fields
// are drawn alone.
TEST(PictureNarrower, GivesTheFitterTheBytesOfThe10BitPicturesInOneFrameOf8Bits) {
    const VideoOptions shrunk = {.rect = {0, 0, 0.5, 0.5}};
    const VideoOptions swapped = {.flags = kVideoFieldsSwap};
    const VideoOptions left = {.flags = kVideoFieldsOff};
    const struct {
        int standard;
        FieldMode fields;
        bool twoPictures;
        VideoOptions options;
        bool narrows;
        bool woven;
    } cases[] = {
        {kStandardHd1080i50, FieldMode::Progressive, false, {}, true, false},
        {kStandardHd1080i50, FieldMode::TopFirst, false, {}, true, false},
        {kStandardHd1080i50, FieldMode::BottomFirst, false, {}, true, false},  // moved a line down
        {kStandardHd1080i50, FieldMode::TopFirst, false, swapped, true, false},
        {kStandardHd1080i50, FieldMode::Progressive, true, {}, true, true},
        {kStandardHd1080i50, FieldMode::Progressive, true, swapped, true, false},
        {kStandardHd1080i50, FieldMode::Progressive, true, left, true, true},
        {kStandardHd1080i50, FieldMode::Progressive, false, shrunk, false, false},
        {kStandardHd1080i50, FieldMode::Progressive, true, shrunk, false, false},
        {kStandardHd1080i50, FieldMode::TopFirst, false, shrunk, false, false},
        {kHd1080p50, FieldMode::Progressive, false, {}, true, false},
        {kHd1080p50, FieldMode::TopFirst, false, {}, false, false},  // one field of it, scaled
        {kHd1080p50, FieldMode::TopFirst, false, left, true, false},
    };
    unsigned seed = 1;
    for (const AVPixelFormat format : {AV_PIX_FMT_YUV420P10LE, AV_PIX_FMT_YUV422P10LE}) {
        for (const auto& [standard, fields, twoPictures, options, narrows, woven] : cases) {
            const VideoStandard& output = *GetVideoStandard(standard);
            FeedFrame frame = {PictureKind::Frame, NoisyPicture(format, fields, seed++)};
            if (twoPictures)
                frame.laterPicture = NoisyPicture(format, fields, seed++);
            const FeedFrame narrowed = CPictureNarrower(output, AV_PIX_FMT_UYVY422, options).Narrow(frame);
            const auto message = [&] {
                return testing::Message() << av_get_pix_fmt_name(format) << " into " << output.width << 'x'
                                          << output.height << ", fields " << int(fields) << ", pictures "
                                          << 1 + twoPictures << ", flags " << options.flags;
            };
            EXPECT_EQ(narrowed.picture.GetFormat(), narrows ? AV_PIX_FMT_UYVY422 : format) << message();
            EXPECT_EQ(narrowed.laterPicture.IsEmpty(), !twoPictures || woven) << message();

            CPictureFitter fromWide(output, AV_PIX_FMT_UYVY422);
            CPictureFitter fromNarrowed(output, AV_PIX_FMT_UYVY422);
            EXPECT_TRUE(SamePixels(fromWide.Fit(frame, options), fromNarrowed.Fit(narrowed, options))) << message();
        }
    }
}

// A source slower than the output repeats its picture: the frames share one narrowed copy, as they share the picture.
TEST(PictureNarrower, NarrowsARepeatedPictureOnce) {
    CPictureNarrower narrower(*GetVideoStandard(kStandardHd1080i50), AV_PIX_FMT_UYVY422, {});
    const FeedFrame frame = {PictureKind::Frame, NoisyPicture(AV_PIX_FMT_YUV422P10LE, FieldMode::TopFirst, 7)};
    const FeedFrame first = narrower.Narrow(frame);
    EXPECT_EQ(narrower.Narrow(frame).picture.GetData(), first.picture.GetData());
    const FeedFrame other = {PictureKind::Frame, NoisyPicture(AV_PIX_FMT_YUV422P10LE, FieldMode::TopFirst, 8)};
    EXPECT_NE(narrower.Narrow(other).picture.GetData(), first.picture.GetData());
}
