#include "media/source/MediaInfo.h"
#include "media/core/Ffmpeg.h"
#include "tests/support/TestSupport.h"
#include "tests/support/media/TestClips.h"

#include <QFile>
#include <QFileInfo>
#include <ctime>
#include <functional>
#include <span>

namespace {

QString Rational(AVRational value) {
    return QString("%1/%2").arg(value.num).arg(value.den);
}

// Everything that FFmpeg's look at the streams fills in and that playing, checking or showing a clip reads.
QString Described(const AVFormatContext& container) {
    QString text = QString("start %1, length %2\n").arg(container.start_time).arg(container.duration);
    for (const AVStream* stream : std::span(container.streams, container.nb_streams)) {
        const AVCodecParameters& codec = *stream->codecpar;
        text += QString("codec %1, format %2, profile %3, level %4, %5 x %6, aspect %7 and %8, fields %9, ")
                    .arg(codec.codec_id)
                    .arg(codec.format)
                    .arg(codec.profile)
                    .arg(codec.level)
                    .arg(codec.width)
                    .arg(codec.height)
                    .arg(Rational(stream->sample_aspect_ratio), Rational(codec.sample_aspect_ratio))
                    .arg(codec.field_order);
        text += QString("delay %1, colours %2 %3 %4 %5 %6, bits %7, sound %8 Hz x %9, ")
                    .arg(codec.video_delay)
                    .arg(codec.color_range)
                    .arg(codec.color_space)
                    .arg(codec.color_trc)
                    .arg(codec.color_primaries)
                    .arg(codec.chroma_location)
                    .arg(codec.bits_per_raw_sample)
                    .arg(codec.sample_rate)
                    .arg(codec.ch_layout.nb_channels);
        text += QString("time base %1, rate %2, average %3, start %4, length %5, frames %6\n")
                    .arg(Rational(stream->time_base), Rational(stream->r_frame_rate), Rational(stream->avg_frame_rate))
                    .arg(stream->start_time)
                    .arg(stream->duration)
                    .arg(stream->nb_frames);
    }
    return text;
}

// FFmpeg's own look at the streams, with nothing left out.
FfmpegPtr<AVFormatContext> OpenedInFull(const QString& path) {
    AVFormatContext* container = nullptr;
    if (avformat_open_input(&container, path.toUtf8().constData(), nullptr, nullptr) < 0)
        return nullptr;
    FfmpegPtr<AVFormatContext> opened(container);
    return avformat_find_stream_info(container, nullptr) >= 0 ? std::move(opened) : nullptr;
}

// Opens the clip as a player does, and expects the streams that FFmpeg's whole look finds. The bytes read are those
// that FFmpeg's look took, which wait in its buffer for the player.
int64_t ExpectStreamsFound(const QString& path) {
    const FfmpegPtr<AVFormatContext> ours(OpenMediaContainer(path));
    const FfmpegPtr<AVFormatContext> ffmpegs = OpenedInFull(path);
    if (!ours && !ffmpegs)
        return 0;
    if (!ours || !ffmpegs) {
        ADD_FAILURE() << "cannot open " << path.toStdString();
        return 0;
    }
    EXPECT_EQ(Described(*ours).toStdString(), Described(*ffmpegs).toStdString()) << path.toStdString();
    return avio_tell(ffmpegs->pb) - avio_tell(ours->pb);
}

const QStringList kIntra422 = {"-profile:v", "high422", "-pix_fmt", "yuv422p10le", "-x264-params", "keyint=1"};

// A clip of 30 frames with PCM sound, of H.264 with these options.
TestClip ClipOf(int width, int height, Ratio rate, const QStringList& video = kIntra422) {
    return {.frames = 30,
            .rate = rate,
            .width = width,
            .height = height,
            .video = QStringList{"-c:v", "libx264"} + video,
            .audio = kPcmAudio};
}

// The CPU time of the whole process, in seconds: the open runs on a thread of its own.
double ProcessCpuSeconds() {
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

} // namespace

// Every clip is looked at in whole once. Opened again, it is looked at without decoding its pictures, and an MXF file
// of intra H.264 without measuring the average rate that its edit rate gives, which reads on for twenty pictures. Each
// finds the streams as FFmpeg's whole look finds them.
TEST(MediaInfo, OpensAClipAgainWithoutDecodingAndFindsTheSameStreams) {
    const CScratchFolder folder;
    const QStringList high10 = {"-profile:v", "high10", "-pix_fmt", "yuv420p10le", "-x264-params", "keyint=1"};
    const QStringList interlaced = kIntra422 + QStringList{"-flags", "+ildct+ilme", "-top", "1"};
    const QStringList longGop = {"-profile:v", "high422", "-pix_fmt", "yuv422p10le", "-g", "12", "-bf", "2"};
    const QStringList longGopFields = {"-pix_fmt", "yuv420p",     "-g",           "12",
                                       "-flags",   "+ildct+ilme", "-x264-params", "tff=1"};
    TestClip mpeg2 = ClipOf(224, 126, {25, 1});
    mpeg2.video = kLongGopMpeg2;
    TestClip hevc = ClipOf(320, 180, {50, 1});
    hevc.video = {"-c:v",        "libx265", "-preset", "ultrafast",    "-pix_fmt",
                  "yuv420p10le", "-tag:v",  "hvc1",    "-x265-params", "log-level=error"};
    const struct {
        const char* file;
        TestClip clip;
        bool readsLessAgain;
    } cases[] = {
        // The sizes of AVC-Intra, for which FFmpeg gives MXF's H.264 parameter sets of intra profiles, whatever the
        // stream holds; a long-GOP stream of that size among them.
        {"1080i.mxf", ClipOf(1920, 1080, {25, 1}, interlaced), true},
        {"720p50.mxf", ClipOf(1280, 720, {50, 1}), true},
        {"high10.mxf", ClipOf(960, 720, {50, 1}, high10), true},
        {"small.mxf", ClipOf(224, 126, {25, 1}), true},
        {"long-gop.mxf", ClipOf(1920, 1080, {25, 1}, longGop), false},
        {"intra.mov", ClipOf(224, 126, {25, 1}), false},
        {"long-gop-fields.mov", ClipOf(640, 360, {25, 1}, longGopFields), false},
        {"hevc.mov", hevc, false},
        {"mpeg2.mxf", mpeg2, false},
        {"mpeg2.ts", mpeg2, false},
    };
    for (const auto& test : cases) {
        const QString path = MakeTestClip(folder.Path(test.file), test.clip);
        EXPECT_EQ(ExpectStreamsFound(path), 0) << test.file;
        const int64_t readLess = ExpectStreamsFound(path);
        if (test.readsLessAgain)
            EXPECT_GT(readLess, 0) << test.file;
        else
            EXPECT_EQ(readLess, 0) << test.file;
    }
}

// A file changed since it was looked at in whole is looked at in whole again: written anew with pictures of another
// kind, damaged where it lies at the same size, or cut short.
TEST(MediaInfo, LooksInWholeAtAFileThatChanged) {
    const CScratchFolder folder;
    const QStringList longGop = {"-pix_fmt", "yuv420p", "-g", "12", "-bf", "2"};
    constexpr int kFileTypeSize = 64;
    const auto damage = [](const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The pictures of the first second, behind the file's type.
        file.seek(kFileTypeSize);
        file.write(QByteArray(static_cast<int>(file.size() / 2), '\x5A'));
    };
    const auto cutShort = [](const QString& path) { ASSERT_TRUE(QFile::resize(path, QFileInfo(path).size() / 3)); };
    const struct {
        const char* file;
        TestClip before;
        std::function<void(const QString&)> change;
    } cases[] = {
        {"intra.mxf", ClipOf(224, 126, {25, 1}),
         [](const QString& path) {
             MakeTestClip(path, ClipOf(224, 126, {25, 1}, {"-g", "12", "-bf", "2"}));
         }},
        {"rewritten.mov", ClipOf(224, 126, {25, 1}, longGop),
         [](const QString& path) {
             MakeTestClip(path, ClipOf(224, 126, {25, 1}, {"-pix_fmt", "yuv444p"}));
         }},
        {"damaged.mov", ClipOf(224, 126, {25, 1}, longGop), damage},
        {"cut-short.mxf", ClipOf(224, 126, {25, 1}), cutShort},
        {"cut-short.mov", ClipOf(224, 126, {25, 1}, longGop), cutShort},
    };
    for (const auto& test : cases) {
        const QString path = MakeTestClip(folder.Path(test.file), test.before);
        ExpectStreamsFound(path);
        test.change(path);
        EXPECT_EQ(ExpectStreamsFound(path), 0) << test.file;
    }
}

// Opened again, a clip is not decoded at all: what the whole look's decoding found of its pictures is remembered with
// it. The whole look decodes seven 10-bit 1080 pictures of the intra clip, and those of 2160p H.264 that it reads until
// it has found the rest, four here; a look that decoded one or two of either took more than a quarter of its CPU time
// (of the intra clip's, 0.27 to 0.33), one that decodes none takes a twelfth to a thirtieth of it.
TEST(MediaInfo, DecodesNoPictureOfAClipOpenedAgain) {
    const CScratchFolder folder;
    TestClip longGop = ClipOf(3840, 2160, {50, 1}, {"-preset", "ultrafast", "-pix_fmt", "yuv420p", "-g", "25"});
    longGop.frames = 10;
    const struct {
        const char* file;
        TestClip clip;
        double mostOfWhole;
    } cases[] = {
        {"1080i.mxf", ClipOf(1920, 1080, {25, 1}, kIntra422 + QStringList{"-flags", "+ildct+ilme"}), 1.0 / 8},
        {"2160p50.mov", longGop, 1.0 / 4},
    };
    for (const auto& test : cases) {
        const QString path = MakeTestClip(folder.Path(test.file), test.clip);
        const auto openingTime = [&] {
            const double before = ProcessCpuSeconds();
            const FfmpegPtr<AVFormatContext> opened(OpenMediaContainer(path));
            EXPECT_TRUE(opened) << test.file;
            return ProcessCpuSeconds() - before;
        };
        [[maybe_unused]] const double whole = openingTime();
        [[maybe_unused]] const double again = openingTime();
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
        // A sanitizer slows our own code and the allocator, not FFmpeg's decoding, so the times say nothing there.
        EXPECT_LT(again, whole * test.mostOfWhole)
            << test.file << ": " << again << " s of CPU time opened again, " << whole << " s in whole";
#endif
        ExpectStreamsFound(path);
    }
}
