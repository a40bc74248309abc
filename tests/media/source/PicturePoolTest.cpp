#include "media/core/Ffmpeg.h"
#include "media/source/PicturePool.h"
#include "media/source/XFileSource.h"
#include "platform/system/HeapPolicy.h"
#include "tests/support/TestSupport.h"
#include "tests/support/media/TestClips.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <sys/resource.h>
#include <thread>

namespace {

CXAVFrame NextPicture(CXFileSource& source) {
    CXAVFrame frame;
    RefTime time = 0;
    RefTime duration = 0;
    if (source.GetVideoStream()->GetFrame(frame, time, duration) != kMediaOk)
        frame.Reset();
    return frame;
}

// Every picture of the clip as FFmpeg decodes it with its own allocator, on one thread.
std::vector<CXAVFrame> DecodeWithFfmpeg(const QString& path) {
    std::vector<CXAVFrame> pictures;
    AVFormatContext* opened = nullptr;
    if (avformat_open_input(&opened, ("file:" + path).toUtf8().constData(), nullptr, nullptr) < 0)
        return pictures;
    const FfmpegPtr<AVFormatContext> format(opened);
    const AVCodec* codec = nullptr;
    const int stream = avformat_find_stream_info(opened, nullptr) >= 0
                           ? av_find_best_stream(opened, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0)
                           : -1;
    const FfmpegPtr<AVCodecContext> decoder(codec ? avcodec_alloc_context3(codec) : nullptr);
    if (stream < 0 || !decoder ||
        avcodec_parameters_to_context(decoder.get(), opened->streams[stream]->codecpar) < 0 ||
        avcodec_open2(decoder.get(), codec, nullptr) < 0)
        return pictures;
    const FfmpegPtr<AVPacket> packet(av_packet_alloc());
    for (bool more = true; more;) {
        more = av_read_frame(opened, packet.get()) >= 0;
        if (more && packet->stream_index != stream) {
            av_packet_unref(packet.get());
            continue;
        }
        avcodec_send_packet(decoder.get(), more ? packet.get() : nullptr);
        av_packet_unref(packet.get());
        for (CXAVFrame picture; avcodec_receive_frame(decoder.get(), picture.Get()) >= 0; picture = CXAVFrame())
            pictures.push_back(std::move(picture));
    }
    return pictures;
}

// Whether the visible samples of every plane are the same.
bool SamePicture(const AVFrame& a, const AVFrame& b) {
    if (a.format != b.format || a.width != b.width || a.height != b.height)
        return false;
    const auto format = static_cast<AVPixelFormat>(a.format);
    int bytes[4] = {};
    if (av_image_fill_linesizes(bytes, format, a.width) < 0)
        return false;
    const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(format);
    for (int plane = 0; plane < 4 && a.data[plane]; ++plane) {
        const int rows = plane == 1 || plane == 2 ? AV_CEIL_RSHIFT(a.height, descriptor->log2_chroma_h) : a.height;
        for (int row = 0; row < rows; ++row) {
            if (std::memcmp(a.data[plane] + ptrdiff_t{row} * a.linesize[plane],
                            b.data[plane] + ptrdiff_t{row} * b.linesize[plane], bytes[plane]) != 0)
                return false;
        }
    }
    return true;
}

} // namespace

// The decoders' own pictures, laid out by the pool, hold what FFmpeg's allocator gives: sizes that are no whole blocks
// of the codec, 8 and 10 bits, 4:2:0 and 4:2:2, a thread for each picture and threads that share each, and a stream
// whose pictures change size; and once every decoder and picture is gone, so are the pool's.
TEST(PicturePool, DecodersGiveThePicturesThatTheyGiveWithFfmpegsOwnAllocator) {
    const CScratchFolder folder;
    const struct {
        const char* file;
        QStringList video;
        int width;
        int height;
        // Where set, a second part of this size follows in the same stream.
        int laterWidth = 0;
        int laterHeight = 0;
    } cases[] = {
        {"h264.mov", TestClip().video, 222, 122},
        {"h264-10.mov", {"-c:v", "libx264", "-profile:v", "high422", "-pix_fmt", "yuv422p10le", "-bf", "2"}, 224, 126},
        {"mpeg2.mxf", kLongGopMpeg2, 224, 126},
        {"prores.mov", {"-c:v", "prores"}, 226, 120},
        {"dv.avi", {"-c:v", "dvvideo", "-pix_fmt", "yuv420p"}, 720, 576},
        {"h264.ts", TestClip().video, 224, 126, 320, 180},
    };
    constexpr int kFrames = 20;
    const int64_t heldBefore = CPicturePool::GetHeld();
    for (const auto& test : cases) {
        const auto make = [&](const QString& name, int width, int height) {
            return MakeTestClip(folder.Path(name), {.frames = kFrames, .width = width, .height = height,
                                                    .video = test.video, .audio = {}});
        };
        QString path = make(test.file, test.width, test.height);
        if (test.laterWidth > 0) {
            const QByteArray later = ContentOf(make(QString("later-") + test.file, test.laterWidth, test.laterHeight));
            path = folder.Write(QString("joined-") + test.file, ContentOf(path) + later);
        }
        const std::vector<CXAVFrame> expected = DecodeWithFfmpeg(path);
        ASSERT_EQ(expected.size(), test.laterWidth > 0 ? 2u * kFrames : kFrames) << test.file;
        ASSERT_EQ(expected.back().GetWidth(), test.laterWidth > 0 ? test.laterWidth : test.width) << test.file;
        const int64_t allocated = CPicturePool::GetAllocated();
        CXFileSource source;
        ASSERT_EQ(source.Open(path, {.decodeThreads = 3}), kMediaOk) << test.file;
        for (size_t picture = 0; picture < expected.size(); ++picture) {
            const CXAVFrame decoded = NextPicture(source);
            ASSERT_FALSE(decoded.IsEmpty()) << test.file << " at " << picture;
            EXPECT_TRUE(SamePicture(*decoded.Get(), *expected[picture].Get())) << test.file << " at " << picture;
        }
        EXPECT_GT(CPicturePool::GetAllocated(), allocated) << test.file;
    }
    EXPECT_EQ(CPicturePool::GetHeld(), heldBefore);
}

// A picture that one thread reads and lets go of while another holds it on, as a player shows a paused picture that
// its clip's queue keeps: it is kept for the decoder once the last of them lets go, and goes back to the system when
// the decoder closes. FFmpeg's count of the picture's references orders the read before that, which the thread
// sanitizer sees too.
TEST(PicturePool, APictureReadOnOneThreadGoesWithItsDecoderAfterTheLastReferenceOnAnother) {
    const CScratchFolder folder;
    const QString path = MakeTestClip(folder.Path("h264.mov"), {.frames = 2, .audio = {}});
    const int64_t heldBefore = CPicturePool::GetHeld();
    auto source = std::make_unique<CXFileSource>();
    ASSERT_EQ(source->Open(path), kMediaOk);
    CXAVFrame kept = NextPicture(*source);
    ASSERT_FALSE(kept.IsEmpty());
    std::atomic<int> sum = 0;
    // Relaxed, so that it orders nothing: only the count of references does.
    std::atomic<bool> done = false;
    std::jthread reader([&, shown = kept]() mutable {
        int total = 0;
        for (int row = 0; row < shown.GetHeight(); ++row)
            total += shown.GetData()[ptrdiff_t{row} * shown.GetPitch()];
        sum.store(total, std::memory_order_relaxed);
        shown.Reset();
        done.store(true, std::memory_order_relaxed);
    });
    while (!done.load(std::memory_order_relaxed))
        std::this_thread::yield();
    kept.Reset();
    EXPECT_GT(CPicturePool::GetHeld(), heldBefore);
    source.reset();
    EXPECT_EQ(CPicturePool::GetHeld(), heldBefore);
    reader.join();
    EXPECT_GT(sum, 0);
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// As a looping playlist plays a clip after another: the next clip, cued while the one before plays, then plays on
// with five frames queued. Pictures of a few hundred KiB and more come from the system afresh and go back to it when
// freed (see HeapPolicy.h), so a decoder that filled a pool of its own would fault in every page of each picture that
// it holds beyond those it held while cued; those of the clip before serve it instead.
TEST(PicturePool, ADecoderThatFollowsAnotherOfTheSameSizeTouchesNoNewPagesForItsPictures) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const CScratchFolder folder;
    const QString path = MakeTestClip(folder.Path("h264.mov"), {.frames = 40, .width = 1280, .height = 720,
                                                                .audio = {}});
    const auto play = [&] {
        ReturnLargeBlocks();
        const auto faults = [] {
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            return usage.ru_minflt + usage.ru_majflt;
        };
        std::deque<CXAVFrame> queue;
        const auto playOn = [&](CXFileSource& source) {
            int pictures = 0;
            for (CXAVFrame picture = NextPicture(source); !picture.IsEmpty(); picture = NextPicture(source), ++pictures) {
                queue.push_back(std::move(picture));
                if (queue.size() > 5)
                    queue.pop_front();
            }
            queue.clear();
            return pictures;
        };
        auto first = std::make_unique<CXFileSource>();
        CXFileSource next;
        if (first->Open(path, {.decodeThreads = 3}) != kMediaOk || next.Open(path, {.decodeThreads = 3}) != kMediaOk)
            std::_Exit(2);
        const CXAVFrame cued = NextPicture(next);
        if (playOn(*first) != 40)
            std::_Exit(3);
        first.reset();
        const long before = faults();
        const int played = playOn(next);
        const long faulted = faults() - before;
        // A picture of 720p is 338 pages; the rest of what decoding touches faults about 500 times here.
        std::fprintf(stderr, "%ld page faults for %d pictures\n", faulted, played);
        std::_Exit(played == 39 && faulted < 1000 ? 0 : 1);
    };
    EXPECT_EXIT(play(), testing::ExitedWithCode(0), "");
}
#endif
