#include "common/foundation/Text.h"
#include "media/core/Ffmpeg.h"
#include "media/core/XFilterGraph.h"
#include "media/input/XLiveInputManager.h"
#include "media/player/ClipSlicer.h"
#include "media/player/XTPlayer2.h"
#include "media/source/PicturePool.h"
#include "media/source/XFileSource.h"
#include "platform/system/File.h"
#include "tests/support/HeapFixtures.h"
#include "tests/support/TestSupport.h"
#include "tests/support/media/SteppedOutput.h"
#include "tests/support/media/TestClips.h"

#include <QRect>
#include <random>

using testing::Each;
using testing::ElementsAre;
using enum PlayerEventCode;

namespace {

constexpr int kBlack = -1;
constexpr int kPal = kStandardPal;

bool IsSilent(const CXAudioSample& audio) {
    return std::ranges::all_of(audio.data, [](int16_t sample) { return sample == 0; });
}

class Player : public testing::Test {
protected:
    explicit Player(std::shared_ptr<CXReferenceClock> clock = std::make_shared<CXUnpacedClock>())
        : graph(std::move(clock)) {}

    // Runs the graph and takes the first, idle frame; the player then stands still.
    void Start(int standard = kPal, OutputMode mode = OutputMode::Uyvy) {
        player.SetSettings({.audioFrames = 1});
        ASSERT_TRUE(player.Setup(standard, mode));
        graph.AddFilter(player);
        graph.AddFilter(output);
        output.ConnectTo(player);
        ASSERT_TRUE(graph.Run());
        ASSERT_THAT(output.StepNumbers(1), ElementsAre(kBlack));
    }

    // Writes notifications and events into the log, and answers each request for a next item.
    void Listen(std::function<void(uint32_t)> answer = {}) {
        player.SetNotifyCallback([this, answer](PlayerNotifyCode code, uint32_t id) {
            const char* names[] = {"next", "start", "end"};
            log << QString("%1 %2").arg(names[int(code) - int(PlayerNotifyCode::NeedNextItem)]).arg(id);
            if (code == PlayerNotifyCode::NeedNextItem)
                answer ? answer(id) : player.SetEndOfProgram();
        });
        player.SetEventCallback([this](const PlayerEvent& event) {
            log << QString("event %1 %2 @%3")
                       .arg(int(event.code))
                       .arg(event.text + event.command + event.parameters.GetValueOr("Title"))
                       .arg(event.frameTime / FramesToTime(1, {25, 1}));
        });
    }

    QString Clip(const QString& name, const TestClip& clip = {}) { return MakeTestClip(folder.Path(name), clip); }

    void Add(const QString& path, uint32_t id, int64_t inMs = 0, int64_t outMs = 0, bool cut = false) {
        ASSERT_EQ(player.AddClip(path, inMs, inMs, outMs, id, cut), kMediaOk);
    }

    const CScratchFolder folder;
    QStringList log;
    CXTPlayer2 player;
    CSteppedOutput output;
    CXFilterGraph graph;
};

class PacedPlayer : public Player {
protected:
    PacedPlayer() : Player(std::make_shared<CXMonotonicClock>()) {}
};

} // namespace

TEST_F(Player, SoundRunsOnAcrossAJoinWithoutALostSample) {
    // A ramp shows every lost or repeated sample.
    const QString clip = Clip("a.mov", {.rate = kRate2997, .audio = kPcmAudio, .sound = "mod(n,30000)/32768"});
    Start(kStandardNtsc);
    Add(clip, 1, 0, 233);
    Add(clip, 1, 233, 600);
    player.Play();
    std::vector<int> left;
    for (int frame = 0; frame < 18; ++frame) {
        const CXAudioSample& audio = *output.Step().audio;
        for (int i = 0; i < audio.GetSampleCount(); ++i)
            left.push_back(audio.data[i * kAudioChannels]);
    }
    EXPECT_EQ(std::ssize(left), FramesToSamples(19, kRate2997) - FramesToSamples(1, kRate2997));
    for (int i = 0; i < std::ssize(left); ++i)
        ASSERT_NEAR(left[i], i, 1);
    EXPECT_TRUE(IsSilent(*output.Step().audio));
}

TEST_F(Player, FitsOtherRatesAndClipsWithoutPictureOrSound) {
    Start();
    Add(Clip("fast.mp4", {.frames = 8, .rate = {50, 1}}), 1);
    Add(Clip("slow.mp4", {.frames = 3, .firstNumber = 100, .rate = {25, 2}, .audio = {}}), 2);
    Add(Clip("sound.wav", {.frames = 2, .video = {}, .audio = kPcmAudio, .sampleRate = 22050}), 3);
    Add(Clip("last.ts", {.frames = 2, .firstNumber = 200}), 4);
    player.Play();
    EXPECT_THAT(output.StepNumbers(11), ElementsAre(0, 2, 4, 6, 100, 100, 101, 101, 102, 102, kBlack));
    EXPECT_FALSE(IsSilent(*output.Step().audio));
    std::array<uint16_t, 17> levels;
    EXPECT_EQ(player.GetAudioLevels(levels), 16);
    EXPECT_NEAR(levels[1], 32768, 2500);
    EXPECT_EQ(levels[2], 0);
    EXPECT_THAT(output.StepNumbers(3), ElementsAre(200, 201, kBlack));
    EXPECT_EQ(player.GetState(), PlayerState::Idle);
}

TEST_F(Player, TransportCommandsActOnTheNextFrameAndInTheStatusAtOnce) {
    const QString clip = Clip("a.mp4");
    Start();
    Add(clip, 7, 400);
    EXPECT_THAT(output.StepNumbers(1), ElementsAre(kBlack));
    player.Pause();
    PlayerStatus status = player.GetStatus();
    EXPECT_TRUE(status.active && status.paused);
    EXPECT_EQ(std::tuple(status.currentId, status.position, status.trimIn, status.trimOut),
              std::tuple(7u, 400 * kRefTimePerMs, 400 * kRefTimePerMs, 2 * kRefTimePerSecond));
    EXPECT_THAT(output.StepNumbers(2), ElementsAre(10, 10));
    player.Play();
    EXPECT_THAT(output.StepNumbers(3), ElementsAre(10, 11, 12));
    player.Pause();
    EXPECT_TRUE(IsSilent(*output.Step().audio));
    EXPECT_EQ(ReadFrameNumber(player.CaptureLastFrame()), 12);
    EXPECT_TRUE(player.SeekCurrent(kRefTimePerSecond));
    EXPECT_THAT(output.StepNumbers(2), ElementsAre(25, 25));
    player.Play();

    Add(clip, 8);
    Add(clip, 9, 1600, 0, true);
    Add(clip, 9, 80);
    Add(clip, 10, 200);
    EXPECT_FALSE(player.IsQueued(8));
    player.RemoveClip(9);
    EXPECT_THAT(output.StepNumbers(2), ElementsAre(40, 41));
    player.EndCurrentEntry();
    EXPECT_THAT(output.StepNumbers(1), ElementsAre(5));
    player.Stop();
    EXPECT_FALSE(player.GetStatus().active);
    player.Play();
    EXPECT_THAT(output.StepNumbers(1), ElementsAre(kBlack));
}

TEST_F(Player, AsksOnceForEachSuccessorUntilEnoughIsQueued) {
    const QString clip = Clip("a.mp4");
    Listen([&](uint32_t id) {
        EXPECT_TRUE(player.IsAwaitingSuccessor(id));
        id == 1 ? void(player.AddEvent(GpiOut, 1, "", -1, 0, 1, 2, false)) : Add(clip, id + 1);
        EXPECT_FALSE(player.IsAwaitingSuccessor(id));
    });
    Start();
    Add(clip, 1);
    player.Play();
    output.StepNumbers(20);
    EXPECT_THAT(log, ElementsAre("next 1", "next 2", "next 3", "start 1"));
    log.clear();
    player.FlushQueue();
    EXPECT_EQ(player.GetStatus().entryState, EntryState::Present);
    EXPECT_EQ(output.StepNumbers(31), JoinNumbers({NumberRange(20, 50), {0}}));
    EXPECT_THAT(log, ElementsAre("next 1", "next 2", "next 3", "next 4", "end 1", "start 2", "event 7  @51", "end 2",
                                 "start 3"));
    EXPECT_EQ(player.GetStatus().entryState, EntryState::Requested);
}

TEST_F(Player, ALoopOfEventsThatTakeNoTimeDoesNotStopTheFrames) {
    Listen([&](uint32_t id) { player.AddEvent(CgClear, 0, "", -1, 0, 0, id, false); });
    Start();
    player.AddEvent(CgClear, 0, "", -1, 0, 0, 1, false);
    player.Play();
    EXPECT_THAT(output.StepNumbers(3), Each(kBlack));
    EXPECT_EQ(player.GetState(), PlayerState::Playing);
    EXPECT_LE(player.GetQueueCount(), kMaxQueuedIds);
}

TEST_F(Player, StaysOnAirForAnAnswerThatComesFromAnotherThread) {
    const QString clip = Clip("a.mp4");
    std::jthread program;
    Listen([&](uint32_t id) {
        if (id == 1) {
            program = std::jthread([&] {
                EXPECT_TRUE(WaitUntil([&] { return player.GetQueueCount() == 0; }));
                Add(clip, 2);
            });
        }
    });
    Start();
    player.AddEvent(CgShow, 0, "", -1, 0, 0, 1, false);
    player.Play();
    EXPECT_THAT(output.StepNumbers(2), ElementsAre(0, 1));
}

TEST_F(Player, EventsFireAtTheirFrameAndClearsWhenTheirEntryEnds) {
    const QString clip = Clip("a.mp4");
    Listen();
    Start();
    Add(clip, 1, 1000, 1400);
    CNameValueList parameters;
    parameters.Add("Title", "!");
    const PlayerEvent inside[] = {{.code = CgShow, .text = "b", .timeMs = 200, .durationMs = 9000},
                                  {.code = TcpOut, .text = "host", .timeMs = 0, .command = "go"},
                                  {.code = GpiOut, .text = "never", .timeMs = 400}};
    EXPECT_EQ(player.AddInsideEvents(1, inside, 1000, parameters), kMediaOk);
    EXPECT_EQ(player.AddEntryEvent(CgShow, 0, "a", 1080, 120, 0, 1), kMediaOk);
    EXPECT_EQ(player.AddEntryEvent(CgShow, 0, "a", 0, 0, 0, 99), kMediaFailed);
    player.AddEvent(Stop, 0, "", -1, 0, 0, 2, false);
    Add(clip, 3);
    player.Play();
    EXPECT_EQ(output.StepNumbers(11), JoinNumbers({NumberRange(25, 35), {kBlack}}));
    EXPECT_THAT(log, ElementsAre("next 3", "start 1", "event 8 hostgo! @1", "event 3 a @3", "event 4 a @6",
                                 "event 3 b! @6", "event 4 b! @11", "end 1", "start 2", "event 0  @11", "end 2"));
    EXPECT_EQ(player.GetQueueCount(), 0);
}

TEST_F(Player, WaitsAreSilentAndShowWhatTheirModeSays) {
    Start(kPal, OutputMode::Bgra);
    Add(Clip("a.mp4"), 1, 200, 280);
    for (const int mode : {0, 1, 2})
        player.AddEvent(Wait, 1, "", mode == 0 ? -1 : 40, 80, mode, 2, false);
    player.Play();
    EXPECT_THAT(output.StepNumbers(3), ElementsAre(5, 6, 6));
    EXPECT_FALSE(player.SeekCurrent(0));
    EXPECT_TRUE(IsSilent(*output.Step().audio));
    for (const int alpha : {255, 0, 255}) {
        const CXAVFrame& frame = output.Step().video->frame;
        EXPECT_EQ(ReadFrameNumber(frame), kBlack);
        EXPECT_EQ(frame.GetData()[3], alpha);
    }
}

TEST_F(Player, DelaysTheSoundByTheConvertersLatency) {
    struct CLateConverter : CXFrameConverter {
        bool Convert(CXAVFrame& output, const CXAVFrame& picture, RefTime time, CXKeptAreas*) override {
            EXPECT_EQ(time, FramesToTime(calls++, {25, 1}));
            output = pictures.size() < 2 ? picture : pictures[pictures.size() - 2];
            pictures.push_back(picture);
            return true;
        }
        int GetLatencyFrames() const override { return 2; }
        std::vector<CXAVFrame> pictures;
        int calls = 0;
    } converter;
    player.SetFrameConverter(&converter);
    Start();
    output.Step();
    Add(Clip("a.mov", {.frames = 3, .audio = kPcmAudio}), 1);
    player.Play();
    for (const int number : {kBlack, kBlack, 0, 1, 2, kBlack}) {
        const CSteppedOutput::Frame& frame = output.Step();
        EXPECT_EQ(ReadFrameNumber(frame.video->frame), number);
        EXPECT_EQ(IsSilent(*frame.audio), number == kBlack);
    }
    player.SetFrameConverter(nullptr);
}

// A converter that keys its graphics into the picture itself shows, on every frame, on held ones and on black too,
// only the graphics of that frame's time over a clean picture, and never writes a frame that another holds: here the
// frames sent before. A clip scaled into the frame is keyed into the fitter's own frames; one of the output's kind,
// 50p woven into frames of 25 as it is decoded, into those frames themselves.
TEST_F(Player, GraphicsKeyedIntoThePictureItselfAreThoseOfEachFramesOwnTime) {
    // Its graphics are one mark in the top row, at a place that moves with the time: chroma of 0 in one of eight
    // pairs of pixels, where the test clip's grey has 128.
    constexpr int kPlaces = 8;
    struct CMarkingConverter : CXFrameConverter {
        static int PlaceAt(RefTime time) { return int(time / FramesToTime(1, {25, 1}) % kPlaces); }
        static ptrdiff_t OffsetOf(const CXAVFrame& frame, int place) {
            return ptrdiff_t{frame.GetWidth() / kPlaces} * place / 2 * 4;
        }
        bool Convert(CXAVFrame& output, const CXAVFrame& picture, RefTime time, CXKeptAreas* kept) override {
            if (output.GetData() == picture.GetData())
                ++inPlace;
            else if (av_frame_copy(output.Get(), picture.Get()) < 0)
                return false;
            const ptrdiff_t offset = OffsetOf(output, PlaceAt(time));
            if (kept)
                kept->Keep(output, int(offset / 2), 0, 2, 1);
            output.GetData()[offset] = 0;
            return true;
        }
        bool KeysInPlace() const override { return true; }
        int inPlace = 0;
    } converter;
    const auto marks = [](const CXAVFrame& frame) {
        std::vector<int> places;
        for (int place = 0; place < kPlaces; ++place) {
            if (frame.GetData()[CMarkingConverter::OffsetOf(frame, place)] == 0)
                places.push_back(place);
        }
        return places;
    };
    player.SetFrameConverter(&converter);
    Start();
    // The black before the clip is keyed in place too, and filled again for the next frame.
    for (int step = 0; step < 4; ++step) {
        const CXVideoSample& video = *output.Step().video;
        EXPECT_THAT(marks(video.frame), ElementsAre(CMarkingConverter::PlaceAt(video.time))) << step;
        EXPECT_EQ(ReadFrameNumber(video.frame), kBlack) << step;
    }
    // Each of those, and the one made ahead of them.
    EXPECT_GE(std::exchange(converter.inPlace, 0), 4);
    const TestClip clips[] = {
        {.frames = 50},
        {.frames = 100,
         .rate = {50, 1},
         .width = 720,
         .height = 576,
         .video = {"-c:v", "prores_ks", "-pix_fmt", "yuv422p10le", "-aspect", "4:3"}},
    };
    for (const TestClip& clip : clips) {
        SCOPED_TRACE(clip.width);
        player.Stop();
        Add(Clip(QString("%1.mov").arg(clip.width), clip), 1);
        player.Play();
        // The frames sent, and their bytes as they were sent.
        std::vector<std::pair<CXAVFrame, std::vector<uint8_t>>> sent;
        for (int step = 0; step < 20; ++step) {
            if (step == 6)
                player.Pause();
            if (step == 12)
                player.Play();
            const CXVideoSample& video = *output.Step().video;
            EXPECT_THAT(marks(video.frame), ElementsAre(CMarkingConverter::PlaceAt(video.time))) << step;
            EXPECT_GE(ReadFrameNumber(video.frame), 0) << step;
            const uint8_t* bytes = video.frame.GetData();
            sent.emplace_back(video.frame, std::vector(bytes, bytes + video.frame.GetPitch() * video.frame.GetHeight()));
        }
        for (const auto& [frame, bytes] : sent)
            EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), frame.GetData()));
        // A held frame is the picture before it, where the marks may be apart.
        const auto unmarked = [&](const std::pair<CXAVFrame, std::vector<uint8_t>>& frame) {
            std::vector<uint8_t> bytes = frame.second;
            for (int place = 0; place < kPlaces; ++place)
                bytes[CMarkingConverter::OffsetOf(frame.first, place)] = 0;
            return bytes;
        };
        int held = 0;
        for (size_t step = 1; step < sent.size(); ++step) {
            if (ReadFrameNumber(sent[step].first) != ReadFrameNumber(sent[step - 1].first))
                continue;
            ++held;
            EXPECT_TRUE(unmarked(sent[step]) == unmarked(sent[step - 1])) << step;
        }
        EXPECT_GE(held, 4);
        EXPECT_GT(std::exchange(converter.inPlace, 0), 0);
    }
    player.SetFrameConverter(nullptr);
}

TEST_F(Player, ClipsWithDamagedBytesComeToAnEnd) {
    Start();
    std::mt19937 random(1);
    for (const QString name : {"a.mp4", "a.ts", "a.mkv", "a.avi"}) {
        const QByteArray intact = ContentOf(Clip(name, {.frames = 25}));
        for (int round = 0; round < 6; ++round) {
            QByteArray damaged = intact;
            for (int i = 0; i < 10 << round; ++i)
                damaged[random() % damaged.size()] = static_cast<char>(random());
            player.AddClip(folder.Write("damaged" + name, damaged), round % 2 * 400, 0, 0, 1, false);
            player.Play();
            for (int frames = 0; player.GetState() != PlayerState::Idle; ++frames) {
                ASSERT_LT(frames, 1000) << name.toStdString() << round;
                output.Step();
            }
        }
    }
}

TEST_F(Player, AClipWaitingItsTurnReadsLittleAheadUntilItIsFirst) {
    Start();
    player.SetSettings({.readCacheMb = 8, .audioFrames = 1});
    Add(Clip("a.mp4", {.frames = 3}), 1);
    Add(Clip("b.mp4", {.frames = 30, .firstNumber = 100}), 2);
    // In MiB, of the first two entries.
    const auto limits = [this] {
        const QueueStats stats = player.GetQueueStats();
        return std::vector{stats.caches[0].limit >> 20, stats.caches[1].limit >> 20};
    };
    EXPECT_THAT(limits(), ElementsAre(8, 4));
    player.Play();
    EXPECT_THAT(output.StepNumbers(4), ElementsAre(0, 1, 2, 100));
    EXPECT_THAT(limits(), ElementsAre(8, 0));
}

TEST_F(Player, AClipDecodedToItsEndHoldsNoDecoderWhileItsLastFramesPlay) {
    Start();
    // Trimmed, so that the file reads on past the end; two decoding threads each.
    Add(Clip("a.mp4", {.frames = 50}), 1, 0, 400);
    Add(Clip("b.mp4", {.frames = 30, .firstNumber = 100}), 2);
    const auto restingFirst = [this] {
        const ReadCacheFill fill = player.GetQueueStats().caches[0];
        // Each clip's own thread, and the next one's decoder with its two threads.
        return fill.videoBytes + fill.audioBytes == 0 && CountThreads("Clip decoder") == 4;
    };
    player.Play();
    // Five frames ahead of these, the rest of the clip is decoded.
    EXPECT_THAT(output.StepNumbers(5), ElementsAre(0, 1, 2, 3, 4));
    EXPECT_TRUE(WaitUntil(restingFirst, std::chrono::seconds(10)));
    EXPECT_THAT(output.StepNumbers(2), ElementsAre(5, 6));
    // Going on decodes again from the frame sought.
    ASSERT_TRUE(player.SeekCurrent(FramesToTime(2, {25, 1})));
    EXPECT_THAT(output.StepNumbers(10), ElementsAre(2, 3, 4, 5, 6, 7, 8, 9, 100, 101));
}

// HEVC costs more to decode a pixel than H.264, and two threads decode it at 1080p50 with no margin left; so are H.264's
// and HEVC's bits above 50 Mb/s, whatever the picture's size, where the stream or else the file states the rate. Those
// get five threads.
TEST_F(Player, DecodesPicturesCostlierThanHd50pOnMoreThreadsUnlessTheStationSetsTheCount) {
    Start();
    constexpr int kMore = 5;
    const QStringList h264 = TestClip{}.video;
    const QStringList hevc = {"-c:v", "libx265", "-preset", "ultrafast", "-tag:v", "hvc1", "-x265-params", "log-level=error"};
    // Filler keeps the bits at the rate, as a camera's constant rate does.
    const auto dense = [&](const char* rate) {
        return h264 + QStringList{"-b:v", rate, "-minrate", rate, "-maxrate", rate, "-bufsize", "8M", "-x264-params",
                                  "nal-hrd=cbr"};
    };
    const QStringList h264At80 = dense("80M");
    const QStringList h264At40 = dense("40M");
    struct Case {
        int width;
        int height;
        Ratio rate;
        int stationThreads;
        int decoding;
        const QStringList& video;
        const char* container = "mp4";
    };
    const Case cases[] = {
        {224, 126, {25, 1}, 0, 2, h264},
        {1920, 1080, {50, 1}, 0, 2, h264},
        {3840, 2160, {25, 1}, 0, kMore, h264},
        {3840, 2160, {50, 1}, 0, kMore, h264},
        {3840, 2160, {50, 1}, 2, 2, h264},
        {224, 126, {25, 1}, 4, 4, h264},
        {1920, 1080, {50, 1}, 0, kMore, hevc},
        {1920, 1080, {25, 1}, 0, 2, hevc},
        {1280, 720, {50, 1}, 0, 2, hevc},
        {1920, 1080, {50, 1}, 2, 2, hevc},
        {224, 126, {25, 1}, 0, kMore, h264At80},
        {224, 126, {25, 1}, 0, kMore, h264At80, "mkv"},
        {224, 126, {25, 1}, 2, 2, h264At80},
        {224, 126, {25, 1}, 0, 2, h264At40},
    };
    const int before = g_DecodeThreads;
    uint32_t id = 0;
    for (const Case& c : cases) {
        const QString name = QString("%1-%2x%3-%4-%5.%6")
                                 .arg(c.video[1])
                                 .arg(c.width)
                                 .arg(c.height)
                                 .arg(c.rate.numerator)
                                 .arg(id)
                                 .arg(c.container);
        SCOPED_TRACE(QString("%1, station %2").arg(name).arg(c.stationThreads).toStdString());
        g_DecodeThreads = c.stationThreads;
        Add(Clip(name, {.frames = 30, .rate = c.rate, .width = c.width, .height = c.height, .video = c.video,
                        .audio = {}}),
            ++id, 0, 0, true);
        // The clip's own thread and its decoder's.
        EXPECT_TRUE(WaitUntil([&] { return CountThreads("Clip decoder") == 1 + c.decoding; }, std::chrono::seconds(10)))
            << CountThreads("Clip decoder");
        player.Stop();
    }
    g_DecodeThreads = before;
}

struct StandAloneFormat {
    const char* file;
    QStringList video;
};

// With threads that share each picture, and with a thread for each picture, whose cued decoder is given no picture
// beyond those it gives.
class CuedClip : public Player, public testing::WithParamInterface<StandAloneFormat> {};

TEST_P(CuedClip, WhosePicturesStandAloneWaitsWithoutADecoderAndPlaysOnWithoutALoss) {
    Start();
    Add(Clip("a.mp4", {.frames = 50}), 1, 0, 400);
    // A ramp shows every lost or repeated sample.
    Add(Clip(GetParam().file, {.frames = 30, .firstNumber = 100, .video = GetParam().video, .audio = kPcmAudio,
                               .sound = "mod(n,30000)/32768"}),
        2);
    player.Play();
    EXPECT_THAT(output.StepNumbers(2), ElementsAre(0, 1));
    // The clip on air's thread and its decoder's two, and the cued clip's own thread with its first frame ready.
    EXPECT_TRUE(WaitUntil([] { return CountThreads("Clip decoder") == 4; }, std::chrono::seconds(10)));
    EXPECT_THAT(output.StepNumbers(8), ElementsAre(2, 3, 4, 5, 6, 7, 8, 9));
    std::vector<int> numbers;
    std::vector<int> left;
    for (int frame = 0; frame < 12; ++frame) {
        const CSteppedOutput::Frame& step = output.Step();
        numbers.push_back(ReadFrameNumber(step.video->frame));
        for (int i = 0; i < step.audio->GetSampleCount(); ++i)
            left.push_back(step.audio->data[i * kAudioChannels]);
    }
    EXPECT_THAT(numbers, ElementsAre(100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111));
    for (int i = 0; i < std::ssize(left); ++i)
        ASSERT_NEAR(left[i], i, 1) << i;
}

INSTANTIATE_TEST_SUITE_P(
    , CuedClip,
    testing::Values(StandAloneFormat{"prores.mov", {"-c:v", "prores"}},
                    StandAloneFormat{"intra.mxf",
                                     {"-c:v", "libx264", "-profile:v", "high422", "-pix_fmt", "yuv422p10le",
                                      "-x264-params", "keyint=1"}}),
    [](const auto& info) { return QString(info.param.file).replace('.', '_').toStdString(); });

TEST_F(Player, A10BitClipOfTheFramesSizeIsNarrowedBesideItsDecoderAndKeepsToEverySeek) {
    Start();
    Add(Clip("wide.mov", {.frames = 75, .width = 720, .height = 576,
                          .video = {"-c:v", "libx264", "-preset", "veryfast", "-g", "12", "-bf", "2", "-pix_fmt",
                                    "yuv420p10le"}}),
        1);
    player.Play();
    EXPECT_THAT(output.StepNumbers(3), ElementsAre(0, 1, 2));
    // A seek comes while frames from before it are being narrowed; none of them may follow it.
    std::mt19937 random(5);
    for (int seek = 0; seek < 30; ++seek) {
        const int frame = std::uniform_int_distribution(0, 60)(random);
        ASSERT_TRUE(player.SeekCurrent(FramesToTime(frame, {25, 1})));
        ASSERT_THAT(output.StepNumbers(3), ElementsAre(frame, frame + 1, frame + 2)) << seek;
    }
}

// The pictures that the decoder lends, of which the pool keeps as many as were out at once: a 50p clip's two of the
// frame being narrowed, with none read for the next frame meanwhile, nor the picture after the second before it is
// due. Intra-only, on threads that share each picture, so that the decoder itself holds none of them.
TEST_F(Player, ANarrowedClipHoldsNoPictureOutOfItsDecoderButTheTwoOfAFrame) {
    Start();
    Add(Clip("wide50.mov", {.frames = 60, .rate = {50, 1}, .width = 720, .height = 576,
                            .video = {"-c:v", "prores", "-pix_fmt", "yuv422p10le", "-aspect", "4:3"}, .audio = {}}),
        1);
    const int64_t before = CPicturePool::GetHeld();
    player.Play();
    EXPECT_THAT(output.StepNumbers(20), ElementsAre(0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34,
                                                    36, 38));
    EXPECT_LE(CPicturePool::GetHeld() - before, 2);
}

// The narrowed frames that a clip held at once, those decoded ahead among them, go back to the system once a clip that
// is not narrowed has played a second, but for a spare: a channel that plays a 10-bit clip keeps none of them for the
// 8-bit clips after it.
TEST_F(Player, LetsGoOfTheNarrowedFramesOnceNoClipNarrows) {
    constexpr int64_t kFrameBytes = 720 * 576 * 2;
    Start();
    Add(Clip("wide50.mov", {.frames = 40, .rate = {50, 1}, .width = 720, .height = 576,
                            .video = {"-c:v", "prores", "-pix_fmt", "yuv422p10le", "-aspect", "4:3"}, .audio = {}}),
        1);
    Add(Clip("a.mov", {.frames = 100, .width = 720, .height = 576, .audio = {}}), 2);
    player.Play();
    output.StepNumbers(20);
    // The narrowed clip closes, with its threads, while the next one plays.
    output.StepNumbers(5);
    for (int wait = 0; wait < 1000 && CountThreads("Clip narrower") > 0; ++wait)
        output.StepNumbers(1);
    ASSERT_EQ(CountThreads("Clip narrower"), 0);
    output.StepNumbers(2);
    const int64_t held = GetHeapInUse();
    output.StepNumbers(30);
    EXPECT_GT(held - GetHeapInUse(), 3 * kFrameBytes);
}

TEST_F(PacedPlayer, HoldsThePictureWhileStarvedAndThenPassesTheEntryOver) {
    struct CStuckFeed : CXEntryFeed {
        FeedState Poll() override { return FeedState::Pending; }
        FeedFrame Peek() override { return {}; }
        FeedFrame Take(std::span<int16_t>) override { return {}; }
    };
    Start();
    player.AddFeed(std::make_unique<CStuckFeed>(), 0, 0, 1, false);
    player.AddEvent(Wait, 1, "", 0, 1000, 0, 2, false);
    player.Play();
    for (int frame = 1; frame <= 250; ++frame) {
        ASSERT_EQ(player.GetStatus().currentId, 1u);
        ASSERT_EQ(output.Step().video->time, FramesToTime(frame, {25, 1}));
    }
    EXPECT_EQ(player.GetStatus().currentId, 2u);
}

TEST_F(PacedPlayer, KeepsStartsAndEndsPairedWhileCommandsArriveAtRandom) {
    const QString clip = Clip("a.mp4", {.frames = 12});
    uint32_t onAir = 0;
    player.SetNotifyCallback([&](PlayerNotifyCode code, uint32_t id) {
        if (code == PlayerNotifyCode::ClipStarted) {
            EXPECT_EQ(std::exchange(onAir, id), 0u);
        } else if (code == PlayerNotifyCode::ClipEnded) {
            EXPECT_EQ(std::exchange(onAir, 0), id);
        }
    });
    Start();
    const std::function<void(uint32_t)> commands[] = {
        [&](uint32_t n) { Add(clip, 1 + n % 5, n % 400, 0, n % 3 == 0); },
        [&](uint32_t n) { player.AddEvent(n % 9 ? Wait : Stop, 1, "", -1, n % 100, n % 3, 1 + n % 5, n % 4 == 0); },
        [&](uint32_t n) { player.AddEntryEvent(CgShow, 0, "", n % 500, 100, 0, 1 + n % 5); },
        [&](uint32_t n) { player.SetPause(n % 4 == 0); },
        [&](uint32_t n) { n % 5 ? player.EndCurrentEntry() : player.Stop(); },
        [&](uint32_t n) { n % 2 ? player.FlushQueue() : player.RemoveClip(1 + n % 5); },
        [&](uint32_t n) { player.SeekCurrent(n % kRefTimePerSecond); },
        [&](uint32_t n) {
            player.SetVideoRect({0, 0, n % 100 / 100.f, 1});
        },
        [&](uint32_t) { EXPECT_LE(player.GetStatus().queuedCount, kMaxQueuedIds); },
        [&](uint32_t) { EXPECT_GE(player.GetQueueStats().duration, 0); },
        [&](uint32_t) { EXPECT_FALSE(player.CaptureLastFrame().IsEmpty()); },
    };
    std::atomic<int> finished = 0;
    const auto operate = [&](unsigned seed) {
        std::mt19937 random(seed);
        for (int i = 0; i < 1000; ++i)
            commands[random() % std::size(commands)](random());
        ++finished;
    };
    const std::jthread first(operate, 1);
    const std::jthread second(operate, 2);
    for (int64_t frame = 1; finished < 2; ++frame)
        ASSERT_EQ(output.Step().audio->frameNumber, frame);
    player.Close();
    EXPECT_EQ(onAir, 0u);
    EXPECT_EQ(player.AddClip(clip, 0, 0, 0, 1, false), kMediaFailed);
}

TEST_F(Player, ALiveItemLastsItsTimeAndIsLoggedLikeAClip) {
    g_LiveInputs.OpenInput(4, "Virtual.Bars", kPal);
    player.SetPlayLogFolder(folder.Path("logs"), true);
    Start();
    ASSERT_EQ(player.AddLive(0xA1, false, 4, 80, 200), kMediaOk);
    player.AddEvent(Wait, 0, {}, 0, 0, 0, 5, false);
    const QString clip = Clip("a.mp4");
    Add(clip, 2, 400, 480);
    player.Play();
    output.StepNumbers(3);
    EXPECT_THAT(output.StepNumbers(3), ElementsAre(10, 11, kBlack));
    g_LiveInputs.CloseAll();

    QStringList lines;
    EXPECT_TRUE(WaitUntil([&] {
        QString text;
        for (const FileInfo& file : ListFolder(folder.Path("logs")))
            text += FromUtf16Le(ContentOf(folder.Path("logs/" + file.name)));
        lines = text.split("\r\n", Qt::SkipEmptyParts);
        return lines.size() == 4 && text.endsWith('\n');
    }));
    for (QString& line : lines)
        line = line.section(' ', 2);
    EXPECT_THAT(lines, ElementsAre("START 000000A1 00:00:00.08 Live input 5", "END 000000A1 00:00:00.16 Live input 5",
                                   "START 00000002 00:00:00.40 " + clip, "END 00000002 00:00:00.44 " + clip));
}

class SubtitlesIn : public Player, public testing::WithParamInterface<OutputMode> {
protected:
    // Frames 10 to 17 of a grey clip, whose text lies on 12 to 14.
    void Play() {
        Start(kStandardNtsc, GetParam());
        const QString grey = "drawbox=c=gray:t=fill";
        const QString clip = Clip("a.mov", {.rate = kRate2997, .video = {"-vf", grey, "-c:v", "prores"}});
        const QString texts = folder.Write("a.srt", "1\n00:00:00,400 --> 00:00:00,501\nFirst line\nand the second\n");
        player.AddClip(clip, 333, 333, 600, 1, false, nullptr, {.subtitleFile = texts, .captionFile = texts});
        player.Play();
    }

    // Around the pixels of the default style's yellow.
    static QRect FindText(const CXAVFrame& frame) {
        CXAVFrame rgb(frame.GetWidth(), frame.GetHeight());
        CXFrameScaler().Convert(rgb, frame);
        QRect bounds;
        for (int y = 0; y < rgb.GetHeight(); ++y) {
            const uint8_t* pixel = rgb.GetData() + y * rgb.GetPitch();
            for (int x = 0; x < rgb.GetWidth(); ++x, pixel += 4) {
                if (pixel[0] < 90 && pixel[1] > 200 && pixel[2] > 200)
                    bounds |= QRect(x, y, 1, 1);
            }
        }
        return bounds;
    }
};

TEST_P(SubtitlesIn, ThePlainStyleIsOnThePictureExactlyWithinItsTimes) {
    Play();
    for (int frame = 10; frame < 18; ++frame) {
        const CXVideoSample& video = *output.Step().video;
        const QRect text = FindText(video.frame);
        const bool isDue = frame >= 12 && frame <= 14;
        EXPECT_EQ(text.isValid(), isDue) << frame;
        EXPECT_EQ(video.caption, isDue ? "First line\nand the second" : "");
        if (isDue) {
            EXPECT_NEAR(text.center().x(), 360, 4);
            EXPECT_NEAR(text.bottom(), video.frame.GetHeight() * 0.89, 8);
            EXPECT_NEAR(text.height(), 38, 6);
        }
    }
}

TEST_P(SubtitlesIn, TheCgStyleIsHandedToTheProgramAndTakenBackAtAStop) {
    player.SetSubtitleStyle({.mode = SubtitleMode::Cg, .targetFile = "sub.kmy"});
    player.SetSubtitleCallback([this](const QString& text, const QString& file, RefTime time) {
        log << QString("%1 %2 @%3").arg(file, text.left(5)).arg(TimeToFrames(time + 1, kRate2997));
    });
    Play();
    for (int frame = 10; frame < 14; ++frame)
        EXPECT_FALSE(FindText(output.Step().video->frame).isValid());
    player.Stop();
    output.Step();
    EXPECT_THAT(log, ElementsAre("sub.kmy First @3", "sub.kmy  @5"));
}

INSTANTIATE_TEST_SUITE_P(Mode, SubtitlesIn, testing::Values(OutputMode::Uyvy, OutputMode::Bgra));

// A 50p clip narrowed as it is sliced: each picture is drawn into the frame and let go of before the next is decoded,
// so that between slices no picture is out of a decoder whose threads share each picture, and none is held while the
// decoder makes the next.
TEST(ClipSlicer, LetsGoOfEachPictureOfANarrowedFrameBeforeTheNextIsDecoded) {
    const CScratchFolder folder;
    CXFileSource source;
    ASSERT_EQ(source.Open(MakeTestClip(folder.Path("wide50.mov"),
                                       {.frames = 24, .rate = {50, 1}, .width = 720, .height = 576,
                                        .video = {"-c:v", "prores", "-pix_fmt", "yuv422p10le", "-aspect", "4:3"},
                                        .audio = {}})),
              kMediaOk);
    const VideoStandard& pal = *GetVideoStandard(kStandardPal);
    CPictureNarrower narrower(pal, AV_PIX_FMT_UYVY422, {}, CPictureNarrower::NewFramePool());
    CClipSlicer slicer(source, pal.rate, false);
    const int64_t lent = CPicturePool::GetLent();
    for (int frame = 0; frame < 10; ++frame) {
        const std::optional<ClipSlice> slice = slicer.Next(&narrower);
        ASSERT_TRUE(slice);
        EXPECT_EQ(slice->frame.picture.GetFormat(), AV_PIX_FMT_UYVY422) << frame;
        EXPECT_TRUE(slice->frame.laterPicture.IsEmpty()) << frame;
        EXPECT_EQ(CPicturePool::GetLent(), lent) << frame;
    }
}

TEST(ClipSlicer, GivesAClipOfTheFieldRateAPictureForEachHalfFrame) {
    const CScratchFolder folder;
    for (const auto& [rate, output, later] : {std::tuple(Ratio{50, 1}, Ratio{25, 1}, true),
                                              std::tuple(Ratio{60000, 1001}, Ratio{30000, 1001}, true),
                                              std::tuple(Ratio{25, 1}, Ratio{25, 1}, false),
                                              std::tuple(Ratio{30000, 1001}, Ratio{25, 1}, false)}) {
        CXFileSource source;
        ASSERT_EQ(source.Open(MakeTestClip(folder.Path("fields.mp4"), {.frames = 20, .rate = rate})), kMediaOk);
        CClipSlicer slicer(source, output, true);
        for (int frame = 0; frame < 5; ++frame) {
            const std::optional<ClipSlice> slice = slicer.Next();
            ASSERT_TRUE(slice);
            const int number = ReadFrameNumber(slice->frame.picture);
            EXPECT_EQ(slice->frame.laterPicture.IsEmpty() ? -1 : ReadFrameNumber(slice->frame.laterPicture),
                      later ? number + 1 : -1) << rate.ToDouble();
            if (later) {
                EXPECT_EQ(number, 2 * frame);
            }
        }
    }
}
