#include "media/core/Ffmpeg.h"
#include "media/source/AudioSelection.h"
#include "media/source/XFileSource.h"
#include "tests/support/TestSupport.h"
#include "tests/support/media/TestClips.h"

#include <set>

namespace {

int NextNumber(CXFileSource& source) {
    CXAVFrame frame;
    RefTime time = 0;
    RefTime duration = 0;
    return source.GetVideoStream()->GetFrame(frame, time, duration) == kMediaOk ? ReadFrameNumber(frame) : -1;
}

std::vector<int> RemainingNumbers(CXFileSource& source) {
    std::vector<int> numbers;
    while (source.PumpVideo() == 1)
        numbers.push_back(NextNumber(source));
    return numbers;
}

// The place of the first loud sample of the channel within the next second, or -1.
int FirstLoudSample(CXFileSource& source, int channel = 0) {
    std::vector<int16_t> block(kAudioSampleRate * kAudioChannels);
    source.ReadAudio(block);
    for (int i = 0; i < kAudioSampleRate; ++i) {
        if (std::abs(block[i * kAudioChannels + channel]) > 8000)
            return i;
    }
    return -1;
}

// Every picture a key frame, with a thread for each picture.
const QStringList kIntraH264 = {"-c:v", "libx264", "-profile:v", "high422", "-pix_fmt", "yuv422p10le",
                                "-x264-params", "keyint=1"};

struct Container {
    const char* file;
    TestClip clip;
};

const Container kContainers[] = {
    {"h264.mp4", {.rate = kRate2997, .sampleRate = 44100}},
    {"h264.mkv", {.rate = kRate2997, .audio = kPcmAudio}},
    {"h264.ts", {.video = {"-c:v", "libx264", "-g", "70", "-pix_fmt", "yuv420p"}}},
    {"mpeg2.ts", {.video = kLongGopMpeg2 + QStringList{"-output_ts_offset", "3600"}, .audio = {"-c:a", "mp2"}}},
    {"mpeg2.mpg", {.video = kLongGopMpeg2, .audio = {"-c:a", "mp2"}}},
    {"mpeg2.mxf", {.video = kLongGopMpeg2 + QStringList{"-flags", "+ildct+ilme", "-top", "1"}, .audio = kPcmAudio}},
    {"dv.avi", {.width = 720, .height = 576, .video = {"-c:v", "dvvideo", "-pix_fmt", "yuv420p"}, .audio = kPcmAudio}},
    {"prores.mov", {.video = {"-c:v", "prores"}, .audio = {"-c:a", "pcm_s24le"}}},
};

class FileSourceIn : public testing::TestWithParam<Container> {};

} // namespace

TEST_P(FileSourceIn, ReadsEveryFrameAndSeeksExactlyWithItsSound) {
    const CScratchFolder folder;
    TestClip clip = GetParam().clip;
    clip.frames = 100;
    clip.sound = BeepSound(clip.rate, 10);
    const QString path = MakeTestClip(folder.Path(GetParam().file), clip);
    CXFileSource source;
    ASSERT_EQ(source.Open(path, {.withAudio = true}), kMediaOk);
    EXPECT_EQ(source.GetMediaInfo(), ProbeMediaFile(path));
    EXPECT_EQ(source.GetVideoStream()->GetVideoFormat().rate, clip.rate);
    EXPECT_EQ(RemainingNumbers(source), NumberRange(0, 100));
    EXPECT_TRUE(source.IsEndOfStream());

    for (const int frame : {57, 0, 88, 14, 15, 29, 69, 3}) {
        const RefTime inWholeMs = FramesToTime(frame, clip.rate) / kRefTimePerMs * kRefTimePerMs;
        source.Seek(source.SnapToFrame(inWholeMs));
        EXPECT_FALSE(source.IsEndOfStream());
        EXPECT_EQ(NextNumber(source), frame);
        EXPECT_EQ(NextNumber(source), frame + 1);
        EXPECT_NEAR(FirstLoudSample(source), FramesToSamples((100 - frame) % 10, clip.rate), 30) << frame;
    }
    source.Seek(source.GetDuration());
    EXPECT_EQ(RemainingNumbers(source), NumberRange(99, 100));
}

INSTANTIATE_TEST_SUITE_P(, FileSourceIn, testing::ValuesIn(kContainers),
                         [](const auto& info) { return QString(info.param.file).replace('.', '_').toStdString(); });

// A clip whose picture decoder was let go goes on exactly where it stopped, picture and sound, without a seek; one
// whose pictures depend on others refuses and plays on. Each frame reads its share of the sound.
TEST(FileSource, PausedPictureDecoderGoesOnWhereItStopped) {
    const CScratchFolder folder;
    const struct {
        const char* file;
        QStringList video;
        bool pauses;
    } cases[] = {
        {"intra.mxf", kIntraH264, true},
        {"prores.mov", {"-c:v", "prores"}, true},
        {"dv.avi", {"-c:v", "dvvideo", "-pix_fmt", "yuv420p"}, true},
        {"long-gop.mov", TestClip().video, false},
    };
    for (const auto& test : cases) {
        const bool isDv = QString(test.file).startsWith("dv");
        TestClip clip = {.frames = 40, .width = isDv ? 720 : 224, .height = isDv ? 576 : 126, .video = test.video,
                         .audio = kPcmAudio, .sound = BeepSound({25, 1}, 3)};
        const QString path = MakeTestClip(folder.Path(test.file), clip);
        CXFileSource plain;
        CXFileSource paused;
        ASSERT_EQ(plain.Open(path, {.withAudio = true}), kMediaOk) << test.file;
        ASSERT_EQ(paused.Open(path, {.withAudio = true}), kMediaOk) << test.file;
        std::vector<int16_t> plainSound(FramesToSamples(1, clip.rate) * kAudioChannels);
        std::vector<int16_t> pausedSound(plainSound.size());
        for (int frame = 0; frame < clip.frames; ++frame) {
            // Not near the end, where the decoder drains and so cannot be let go.
            if (frame == 2 || frame == 3 || frame == 9 || frame == 16) {
                EXPECT_EQ(paused.PauseVideo(), test.pauses) << test.file << " at " << frame;
            }
            ASSERT_EQ(NextNumber(plain), frame) << test.file;
            ASSERT_EQ(NextNumber(paused), frame) << test.file;
            plain.ReadAudio(plainSound);
            paused.ReadAudio(pausedSound);
            ASSERT_EQ(pausedSound, plainSound) << test.file << " at " << frame;
        }
        EXPECT_EQ(RemainingNumbers(paused), std::vector<int>()) << test.file;
    }
}

// A clip cued as the player cues one, sought, its first pictures read sparingly and its picture decoder let go, plays
// on with every picture decoded once, whether the decoder's threads each take a picture or share each.
TEST(FileSource, SparingDecoderLetGoOfDecodesNoPictureTwice) {
    const CScratchFolder folder;
    const struct {
        const char* file;
        QStringList video;
        int threads;
    } cases[] = {
        {"intra.mxf", kIntraH264, 2},
        {"intra3.mxf", kIntraH264, 3},
        {"prores.mov", {"-c:v", "prores"}, 2},
    };
    constexpr int kFrames = 30;
    for (const auto& test : cases) {
        const QString path =
            MakeTestClip(folder.Path(test.file),
                         {.frames = kFrames, .width = 224, .height = 126, .video = test.video, .audio = kPcmAudio});
        // Without the let-go, as where the clip goes on air meanwhile, the drained decoder takes packets again.
        for (const auto& [from, letGo] : {std::pair(0, true), std::pair(12, true), std::pair(12, false)}) {
            CXFileSource source;
            ASSERT_EQ(source.Open(path, {.decodeThreads = test.threads}), kMediaOk) << test.file;
            source.DecodeVideoSparingly(true);
            source.Seek(source.SnapToFrame(FramesToTime(from, {25, 1})));
            ASSERT_EQ(NextNumber(source), from) << test.file;
            if (letGo) {
                ASSERT_TRUE(source.PauseVideo()) << test.file;
            }
            source.DecodeVideoSparingly(false);
            EXPECT_EQ(RemainingNumbers(source), NumberRange(from + 1, kFrames)) << test.file << " from " << from;
            EXPECT_EQ(source.GetVideoPacketsDecoded(), kFrames - from) << test.file << " from " << from;
        }
    }
}

// Of the pictures that the decoder hands out one at a time, each let go of before the next: a thread for each picture
// holds one beside those of the other threads, where threads that share each picture hold none.
TEST(FileSource, DecodingThreadsShareEachPictureOfTheFormatsCutInSlices) {
    const CScratchFolder folder;
    const struct {
        const char* file;
        QStringList video;
        int width;
        int height;
        size_t leastPictures;
        size_t mostPictures;
    } cases[] = {
        {"dnxhr.mov", {"-c:v", "dnxhd", "-profile:v", "dnxhr_lb", "-pix_fmt", "yuv422p"}, 256, 144, 1, 1},
        {"prores.mov", {"-c:v", "prores"}, 224, 126, 1, 1},
        {"dv.avi", {"-c:v", "dvvideo", "-pix_fmt", "yuv420p"}, 720, 576, 1, 1},
        // Its two references and the picture between them.
        {"mpeg2.mxf", kLongGopMpeg2, 224, 126, 3, 3},
        // H.264's slices are the encoder's choice: a thread for each picture, each holding its own.
        {"h264.mov", TestClip().video, 224, 126, 4, 8},
    };
    for (const auto& test : cases) {
        const QString path = MakeTestClip(
            folder.Path(test.file),
            {.frames = 30, .width = test.width, .height = test.height, .video = test.video, .audio = {}});
        CXFileSource source;
        ASSERT_EQ(source.Open(path, {.decodeThreads = 2}), kMediaOk) << test.file;
        std::set<const uint8_t*> pictures;
        for (int frame = 0; frame < 30; ++frame) {
            CXAVFrame picture;
            RefTime time = 0;
            RefTime duration = 0;
            ASSERT_EQ(source.GetVideoStream()->GetFrame(picture, time, duration), kMediaOk) << test.file;
            ASSERT_EQ(ReadFrameNumber(picture), frame) << test.file;
            pictures.insert(picture.Get()->buf[0]->data);
        }
        EXPECT_GE(pictures.size(), test.leastPictures) << test.file;
        EXPECT_LE(pictures.size(), test.mostPictures) << test.file;
    }
}

// After a picture lost to damage, the pictures that may still stem from before it are marked, and the player holds the
// last good one in their place: threads that share each picture hold none from before, so no more are marked than
// with one thread.
TEST(FileSource, ThreadsThatShareEachPictureMarkNoMorePicturesAfterDamageThanOne) {
    const CScratchFolder folder;
    const QString intact = MakeTestClip(folder.Path("dnxhr.mov"),
                                        {.frames = 40, .width = 256, .height = 144,
                                         .video = {"-c:v", "dnxhd", "-profile:v", "dnxhr_lb", "-pix_fmt", "yuv422p"},
                                         .audio = {}});
    QByteArray bytes = ContentOf(intact);
    for (int i = 0; i < 200; ++i)
        bytes[bytes.size() / 2 + i * 7] = static_cast<char>(i * 37 + 11);
    const QString damaged = folder.Write("damaged.mov", bytes);
    // Pictures that came out, and those marked.
    const auto read = [&](int threads) {
        CXFileSource source;
        EXPECT_EQ(source.Open(damaged, {.decodeThreads = threads}), kMediaOk);
        std::pair<int, int> counts;
        CXAVFrame picture;
        RefTime time = 0;
        RefTime duration = 0;
        while (source.GetVideoStream()->GetFrame(picture, time, duration) == kMediaOk) {
            ++counts.first;
            counts.second += (picture.Get()->flags & AV_FRAME_FLAG_CORRUPT) != 0;
        }
        return counts;
    };
    const std::pair<int, int> one = read(1);
    EXPECT_LT(one.first, 40);
    EXPECT_GT(one.second, 0);
    EXPECT_EQ(read(2), one);
}

TEST(FileSource, UnreadSoundAndATinyCacheDoNotBlockThePicture) {
    const CScratchFolder folder;
    CXFileSource source;
    const QString path = MakeTestClip(folder.Path("a.mov"), {.frames = 150, .audio = kPcmAudio});
    ASSERT_EQ(source.Open(path, {.readLimit = 1000, .withAudio = true}), kMediaOk);
    EXPECT_EQ(RemainingNumbers(source), NumberRange(0, 150));
}

TEST(FileSource, JoinedTransportStreamsKeepRisingTimes) {
    const CScratchFolder folder;
    const QByteArray half = ContentOf(MakeTestClip(folder.Path("half.ts"), {.video = kLongGopMpeg2}));
    CXFileSource source;
    ASSERT_EQ(source.Open(folder.Write("joined.ts", half + half)), kMediaOk);
    CXAVFrame frame;
    RefTime time = 0;
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(source.ReadVideo(frame, time, kEndlessTime), kMediaOk);
        ASSERT_EQ(time, FramesToTime(i, {25, 1}));
    }
}

TEST(FileSource, RefusesWhatIsNoLocalMediaFile) {
    const CScratchFolder folder;
    const QString clip = MakeTestClip(folder.Path("a.ts"), {.frames = 5});
    for (const QString& path : {folder.Path("missing.mp4"), folder.Path(), folder.Write("text.mp4", "no clip"),
                                "concat:" + clip, QString()}) {
        CXFileSource source;
        EXPECT_EQ(source.Open(path), kMediaCannotOpen) << path.toStdString();
        EXPECT_FALSE(source.Seek(0));
        EXPECT_LT(source.PumpVideo(), 0);
    }
}

TEST(FileSource, DownmixBringsTheCentreToBothSides) {
    const CScratchFolder folder;
    const QString path =
        MakeTestClip(folder.Path("a.wav"), {.video = {}, .audio = kPcmAudio, .sound = "0|0|0.99*cos(6000*t)|0|0|0"});
    for (const bool downmix : {false, true}) {
        CXFileSource source;
        ASSERT_EQ(source.Open(path, {.withAudio = true, .downmix = downmix}), kMediaOk);
        EXPECT_EQ(FirstLoudSample(source, 1), downmix ? 0 : -1);
        EXPECT_EQ(FirstLoudSample(source, 2), downmix ? -1 : 0);
    }
}

TEST(AudioSelection, FollowsTheChoiceAndTheLanguageLists) {
    const std::vector<ClipAudioInfo> dubbed = {{2, 48000, "eng"}, {6, 48000, "ita"}, {1, 48000, "ger"}};
    const std::vector<ClipAudioInfo> split(4, {1, 48000, ""});
    const struct {
        std::vector<ClipAudioInfo> streams;
        SourceOpenOptions options;
        std::vector<AudioRoute> routes;
    } cases[] = {
        {dubbed, {}, {{0, 0, 2}}},
        {dubbed, {.promotedLanguages = "FRA,GER,ITA"}, {{2, 0, 2, true}}},
        {dubbed, {.demotedLanguages = "ENG"}, {{1, 0, 6}}},
        {dubbed, {.audioStream = 2, .downmix = true, .promotedLanguages = "ENG"}, {{1, 0, 2, true}}},
        {dubbed, {.audioStream = 9}, {{0, 0, 2}}},
        {dubbed, {.audioStream = kAllAudioStreams}, {{0, 0, 2}, {1, 2, 6}, {2, 8, 1}}},
        {split, {}, {{0, 0, 1}, {1, 1, 1}}},
        {std::vector<ClipAudioInfo>(4, {6, 48000}), {.audioStream = -1}, {{0, 0, 6}, {1, 6, 6}, {2, 12, 4}}},
    };
    for (const auto& [streams, options, routes] : cases)
        EXPECT_EQ(SelectAudioStreams(streams, options), routes);
}
