#include "media/core/Ffmpeg.h"
#include "media/player/PictureNarrower.h"
#include "tests/support/TestSupport.h"

#include <cstring>
#include <random>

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
    const int progressive = FindVideoStandardByName("PAL p50");
    const struct {
        int standard;
        FieldMode fields;
        bool twoPictures;
        VideoOptions options;
        bool narrows;
        bool woven;
    } cases[] = {
        {kStandardPal, FieldMode::Progressive, false, {}, true, false},
        {kStandardPal, FieldMode::TopFirst, false, {}, true, false},
        {kStandardPal, FieldMode::BottomFirst, false, {}, true, false},  // moved a line down
        {kStandardPal, FieldMode::TopFirst, false, swapped, true, false},
        {kStandardPal, FieldMode::Progressive, true, {}, true, true},
        {kStandardPal, FieldMode::Progressive, true, swapped, true, false},
        {kStandardPal, FieldMode::Progressive, true, left, true, true},
        {kStandardPal, FieldMode::Progressive, false, shrunk, false, false},
        {kStandardPal, FieldMode::Progressive, true, shrunk, false, false},
        {kStandardPal, FieldMode::TopFirst, false, shrunk, false, false},
        {progressive, FieldMode::Progressive, false, {}, true, false},
        {progressive, FieldMode::TopFirst, false, {}, false, false},  // one field of it, scaled
        {progressive, FieldMode::TopFirst, false, left, true, false},
    };
    unsigned seed = 1;
    for (const AVPixelFormat format : {AV_PIX_FMT_YUV420P10LE, AV_PIX_FMT_YUV422P10LE}) {
        for (const auto& [standard, fields, twoPictures, options, narrows, woven] : cases) {
            const VideoStandard& output = *GetVideoStandard(standard);
            FeedFrame frame = {PictureKind::Frame, NoisyPicture(output, format, fields, seed++)};
            if (twoPictures)
                frame.laterPicture = NoisyPicture(output, format, fields, seed++);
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
    const VideoStandard& output = *GetVideoStandard(kStandardPal);
    CPictureNarrower narrower(output, AV_PIX_FMT_UYVY422, {});
    const FeedFrame frame = {PictureKind::Frame, NoisyPicture(output, AV_PIX_FMT_YUV422P10LE, FieldMode::TopFirst, 7)};
    const FeedFrame first = narrower.Narrow(frame);
    EXPECT_EQ(narrower.Narrow(frame).picture.GetData(), first.picture.GetData());
    const FeedFrame other = {PictureKind::Frame, NoisyPicture(output, AV_PIX_FMT_YUV422P10LE, FieldMode::TopFirst, 8)};
    EXPECT_NE(narrower.Narrow(other).picture.GetData(), first.picture.GetData());
}
