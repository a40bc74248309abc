// The player and the program output, with ffmpeg as the receiver.

#include "media/core/XFilterGraph.h"
#include "media/output/XFOutNDI.h"
#include "media/player/XTPlayer2.h"
#include "tests/support/TestSupport.h"
#include "tests/support/media/TestClips.h"

#include <QScopeGuard>
#include <future>
#include <random>

namespace {

constexpr int kBlack = -1;
constexpr int kRowWidth = 112;
// Our own scaler fits 4:2:0 clips into the frame, and a sanitizer's build checks each access of its loops, which holds
// the thousand clips' frames past the test's time there; libswscale fits 4:4:4 clips, unchecked.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr const char* kTimelyPixelFormat = "yuv444p";
#else
constexpr const char* kTimelyPixelFormat = "yuv420p";
#endif

struct Reception {
    std::vector<int> numbers;
    // Of the first channel.
    std::vector<int16_t> sound;
};

class NetworkOutput : public testing::Test {
protected:
    void Open(int standard) {
        ASSERT_TRUE(player.Setup(standard, OutputMode::Uyvy));
        ASSERT_TRUE(output->Open("NDI0", standard, OutputMode::Uyvy));
        player.SetVideoFlags(kVideoOutputAspect, kVideoOutputAspect);
        rate = GetVideoStandard(standard)->rate;
        graph.AddFilter(player);
        graph.AddFilter(output->GetFilter());
        for (const int pin : {0, 1})
            ASSERT_TRUE(player.GetPin(pin)->Connect(output->GetPin(pin)));
    }

    // Plays the queue from the output's first frame on.
    Reception Receive(int frames) {
        const QString seconds = QString::number((frames + 1) / rate.ToDouble(), 'f', 3);
        const QString soundFile = folder.Path("received.pcm");
        const QStringList arguments = QString("-v error -y -i %1 -t %2 -vf crop=iw:2,scale=%3:1 -pix_fmt gray "
                                              "-f rawvideo pipe:1 -t %2 -af pan=mono|c0=c0 -f s16le")
                                          .arg(GetNetVideoUrl("NDI0"), seconds)
                                          .arg(kRowWidth)
                                          .split(' ')
                                      << soundFile;
        auto receiver = std::async(std::launch::async, [&] { return RunTool("ffmpeg", arguments); });
        EXPECT_TRUE(WaitUntil([&] { return output->GetReceiverCount() == 1; }));
        player.Play();
        EXPECT_TRUE(graph.Run());
        const ToolResult result = receiver.get();
        graph.Stop();
        EXPECT_EQ(result.errors, "");

        Reception reception;
        const auto* rows = reinterpret_cast<const uint8_t*>(result.output.data());
        for (int frame = 0; frame < std::min<int>(frames, result.output.size() / kRowWidth); ++frame)
            reception.numbers.push_back(ReadFrameNumber(rows + frame * kRowWidth, kRowWidth));
        const QByteArray sound = ContentOf(soundFile);
        const auto* samples = reinterpret_cast<const int16_t*>(sound.data());
        reception.sound.assign(samples, samples + sound.size() / 2);
        return reception;
    }

    // Trims in whole milliseconds, as playlists store them.
    int Add(const QString& path, int first = 0, int end = 0) {
        const auto ms = [this](int frame) { return FramesToTime(frame, rate) / kRefTimePerMs; };
        return player.AddClip(path, ms(first), ms(first), ms(end), 1, false);
    }

    // How many samples after the start of the frame the nearest beep begins; far off when there is none.
    int64_t BeepOffset(const Reception& reception, int frame, int expected = 0) const {
        constexpr int kSearch = 700;
        const int64_t start = FramesToSamples(frame, rate);
        int offset = expected - kSearch;
        while (offset < expected + kSearch && (start + offset < 0 || reception.sound.at(start + offset) < 8000))
            ++offset;
        return offset;
    }

    QString Clip(const QString& name, const TestClip& clip) { return MakeTestClip(folder.Path(name), clip); }

    const CScratchFolder folder;
    Ratio rate;
    CXTPlayer2 player;
    const std::shared_ptr<CXFOutNDI> output = std::make_shared<CXFOutNDI>();
    CXFilterGraph graph{std::make_shared<CXUnpacedClock>()};
};

class NetworkOutputIn : public NetworkOutput, public testing::WithParamInterface<int> {};
class NetworkOutputDelayedBy : public NetworkOutput, public testing::WithParamInterface<int> {};

} // namespace

TEST_P(NetworkOutputIn, TrimmedLongGopClipsGiveExactlyTheirFrames) {
    Open(GetParam());
    Add(Clip("a.mp4", {.rate = rate}), 7, 31);
    Add(Clip("b.ts", {.frames = 80, .firstNumber = 100, .rate = rate, .video = kLongGopMpeg2}), 44, 58);
    Add(Clip("c.mkv", {.firstNumber = 200, .rate = rate}), 35);
    EXPECT_EQ(Receive(55).numbers,
              JoinNumbers({NumberRange(7, 31), NumberRange(144, 158), NumberRange(235, 250), {kBlack, kBlack}}));
}

INSTANTIATE_TEST_SUITE_P(Standard, NetworkOutputIn, testing::Values(kStandardPal, kStandardNtsc));

TEST_F(NetworkOutput, FlashAndBeepStillCoincideAfterAThousandClipChanges) {
    constexpr int kClips = 1001;
    constexpr int kFlash = 4;
    // Starting a thread for each core a thousand times would take most of the test's time.
    g_DecodeThreads = 1;
    const auto restore = qScopeGuard([] { g_DecodeThreads = 0; });
    Open(kStandardNtsc);
    const QString sound = BeepSound(rate, kFlash);
    const QStringList video = {"-c:v", "libx264", "-preset", "veryfast", "-g", "12", "-bf", "2", "-pix_fmt",
                               kTimelyPixelFormat};
    const QString clips[] = {
        Clip("44.mp4", {.frames = 8, .rate = rate, .video = video, .sampleRate = 44100, .sound = sound}),
        Clip("48.mov", {.frames = 8, .rate = rate, .video = video, .audio = kPcmAudio, .sound = sound})};
    // Runs of two and three frames put the joins at every phase of the audio cadence.
    const auto endOf = [](int clip) { return kFlash + 1 + (clip % 3 == 0); };
    std::vector<int> expected;
    for (int clip = 0; clip < kClips; ++clip)
        expected = JoinNumbers({expected, NumberRange(kFlash - 1, endOf(clip))});
    Add(clips[0], kFlash - 1, endOf(0));
    int next = 1;
    player.SetNotifyCallback([&](PlayerNotifyCode code, uint32_t) {
        if (code == PlayerNotifyCode::NeedNextItem) {
            next < kClips ? void(Add(clips[next % 2], kFlash - 1, endOf(next))) : player.SetEndOfProgram();
            ++next;
        }
    });

    const Reception reception = Receive(std::ssize(expected));
    ASSERT_EQ(reception.numbers, expected);
    int64_t worst = 0;
    for (int frame = 0; frame < std::ssize(expected); ++frame) {
        if (expected[frame] == kFlash)
            worst = std::max(worst, std::abs(BeepOffset(reception, frame)));
    }
    RecordProperty("worstOffsetInSamples", worst);
    EXPECT_LT(worst, kAudioSampleRate / 1000);
}

TEST_F(NetworkOutput, PlaysEveryCommonFormatAndPassesOverDamagedFiles) {
    Open(kStandardPal);
    const QStringList interlaced = {"-flags", "+ildct+ilme", "-top", "1"};
    const QStringList dv = {"-c:v", "dvvideo", "-pix_fmt", "yuv420p"};
    Add(Clip("a.mp4", {.frames = 9}));
    Add(Clip("b.ts", {.frames = 9, .firstNumber = 9, .video = kLongGopMpeg2 + QStringList{"-output_ts_offset", "77"}}));
    Add(Clip("c.mxf", {.frames = 9, .firstNumber = 18, .video = kLongGopMpeg2 + interlaced, .audio = kPcmAudio}));
    Add(Clip("d.dv", {.frames = 9, .firstNumber = 27, .width = 720, .height = 576, .video = dv, .audio = kPcmAudio}));
    Add(Clip("e.wav", {.frames = 3, .video = {}, .audio = kPcmAudio}));

    QByteArray noise(200'000, 0);
    std::ranges::generate(noise, std::mt19937(1));
    EXPECT_EQ(Add(folder.Write("noise.mp4", noise)), kMediaCannotOpen);
    EXPECT_EQ(Add(folder.Path("missing.mp4")), kMediaCannotOpen);
    const QStringList headerFirst = {"-c:v", "prores", "-movflags", "faststart"};
    const QByteArray whole = ContentOf(Clip("whole.mov", {.frames = 40, .firstNumber = 100, .video = headerFirst}));
    EXPECT_EQ(Add(folder.Write("half.mov", whole.left(whole.size() / 2))), kMediaOk);
    Add(Clip("f.mov", {.frames = 9, .firstNumber = 200, .video = {"-c:v", "prores"}}));

    const std::vector<int> numbers = Receive(80).numbers;
    const int ofHalf = std::ranges::find(numbers, 200) - numbers.begin() - 39;
    ASSERT_NEAR(ofHalf, 20, 5);
    EXPECT_EQ(numbers, JoinNumbers({NumberRange(0, 36), std::vector(3, kBlack), NumberRange(100, 100 + ofHalf),
                                    NumberRange(200, 209), std::vector(32 - ofHalf, kBlack)}));
}

TEST_P(NetworkOutputDelayedBy, ShiftsTheSoundAgainstThePicture) {
    Open(kStandardNtsc);
    output->SetProperty(OutputProperty::AudioDelay, GetParam());
    output->SetProperty(OutputProperty::AudioChannels, 0);
    int delayMs = 0;
    EXPECT_EQ(output->GetProperty(OutputProperty::AudioDelay, delayMs), kMediaOk);
    EXPECT_EQ(delayMs, std::clamp(GetParam(), -500, 500));
    Add(Clip("a.mov", {.rate = rate, .audio = kPcmAudio, .sound = BeepSound(rate, 40)}), 5);
    const Reception reception = Receive(70);
    const int flash = std::ranges::find(reception.numbers, 40) - reception.numbers.begin();
    EXPECT_NEAR(BeepOffset(reception, flash, delayMs * 48), delayMs * 48, 2);
}

INSTANTIATE_TEST_SUITE_P(Ms, NetworkOutputDelayedBy, testing::Values(-900, -10, 130));

TEST(NetworkOutputPace, NoFrameLeavesBeforeItsTime) {
    struct CTimingSink : IPreviewSink {
        int DeliverFrame(const CXAVFrame&, RefTime time, RefTime) override {
            EXPECT_GE(GetMonotonicTime() - start, time);
            return ++frames;
        }
        const RefTime start = GetMonotonicTime();
        std::atomic<int> frames = 0;
    } sink;
    CXTPlayer2 player;
    const std::shared_ptr<CXOutputControl> output = CreateNdiOutput();
    CXFilterGraph graph;
    ASSERT_TRUE(player.Setup(kStandardPal, OutputMode::Bgra));
    graph.AddFilter(player);
    graph.AddFilter(output->GetFilter());
    ASSERT_TRUE(player.GetPin(0)->Connect(output->GetFilter()->GetPin(0)));
    EXPECT_FALSE(graph.Run());
    ASSERT_TRUE(output->Open("Paced", kStandardPal, OutputMode::Bgra));
    output->SetPreviewTarget(&sink);
    ASSERT_TRUE(graph.Run());
    EXPECT_TRUE(WaitUntil([&] { return sink.frames >= 12; }));
}

TEST_F(NetworkOutput, TheAudioDelayChangesWhileRunning) {
    constexpr int kPeriod = 20;
    constexpr int kDelaysMs[] = {0, 130, -130, 0};
    Open(kStandardPal);
    Add(Clip("a.mov", {.frames = 170, .audio = kPcmAudio, .sound = BeepSound(rate, kPeriod)}));
    // The player is at most seven frames ahead, so each delay is in force for the second beep after it is set.
    player.SetEventCallback(
        [this](const PlayerEvent& event) { output->SetProperty(OutputProperty::AudioDelay, event.value); });
    for (int step = 0; step < std::ssize(kDelaysMs); ++step)
        player.AddEntryEvent(PlayerEventCode::GpiOut, 0, {}, step * 2 * kPeriod * 40, 0, kDelaysMs[step], 1);

    const Reception reception = Receive(160);
    for (int step = 0; step < std::ssize(kDelaysMs); ++step) {
        const int flash = std::ranges::find(reception.numbers, (2 * step + 1) * kPeriod) - reception.numbers.begin();
        const int expected = kDelaysMs[step] * kAudioSampleRate / 1000;
        EXPECT_NEAR(BeepOffset(reception, flash, expected), expected, 2) << step;
    }
}
