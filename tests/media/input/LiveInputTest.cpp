#include "media/core/XFilterGraph.h"
#include "media/core/XFrameScaler.h"
#include "media/input/CueToneCodes.h"
#include "media/input/XBoardCapture.h"
#include "media/input/XLiveInputManager.h"
#include "media/input/XLiveSource.h"
#include "media/link/XMemCommFilter.h"
#include "media/output/XOutputControl.h"
#include "media/player/XTPlayer2.h"
#include "platform/system/ChildProcess.h"
#include "platform/system/Path.h"
#include "tests/support/TestSupport.h"
#include "tests/support/media/SteppedOutput.h"

#include <QScopeGuard>

using testing::ElementsAre;

namespace {

constexpr int64_t kHourMs = 3'600'000;
constexpr int kToneAmplitude = 4125;
constexpr int kSenderStandard = kStandardHd1080i50;
constexpr char kSenderSwitch[] = "CASTORA_TEST_SENDER";

// One letter for the colour in the middle of each eighth: "WYCGMRB-" for bars at 75%, '?' for any other colour.
QString ReadBars(const CXAVFrame& frame) {
    CXAVFrame rgb(128, 72);
    if (!CXFrameScaler().Convert(rgb, frame))
        return {};
    QString bars;
    for (int bar = 0; bar < 8; ++bar) {
        const uint8_t* pixel = rgb.GetData() + 36 * rgb.GetPitch() + 4 * (16 * bar + 8);
        const auto isPure = [](int value) { return value < 5 || std::abs(value - 191) < 5; };
        const int index = (pixel[0] > 99) + 2 * (pixel[1] > 99) + 4 * (pixel[2] > 99);
        bars += std::all_of(pixel, pixel + 3, isPure) ? "-BGCRMYW"[index] : '?';
    }
    return bars;
}

const QString kBars = "WYCGMRB-";
const QString kBlack = "--------";

// A paced player whose output is published both ways as "Studio".
class CStation {
public:
    explicit CStation(int standard) {
        EXPECT_TRUE(player.Setup(standard, OutputMode::Uyvy) && publisher.Open(standard, OutputMode::Uyvy) &&
                    m_output->Open("Studio", standard, OutputMode::Uyvy));
        publisher.SetName("Studio");
        m_graph.AddFilter(player);
        m_graph.AddFilter(publisher);
        m_graph.AddFilter(m_output->GetFilter());
        for (const int pin : {0, 1}) {
            player.GetPin(pin)->Connect(publisher.GetPin(2 * pin));
            publisher.GetPin(2 * pin + 1)->Connect(m_output->GetFilter()->GetPin(pin));
        }
        EXPECT_TRUE(m_graph.Run());
    }

    CXTPlayer2 player;
    CXMemCommFilter publisher;

private:
    const std::shared_ptr<CXOutputControl> m_output = CreateNdiOutput();
    CXFilterGraph m_graph;
};

// What the child process does until it is killed.
[[noreturn]] void SendBars() {
    qputenv("CASTORA_RUNTIME_DIR", qgetenv(kSenderSwitch));
    g_LiveInputs.OpenInput(0, "Virtual.Bars", kSenderStandard);
    CStation station(kSenderStandard);
    station.player.AddLive(1, false, 0, 0, kHourMs);
    station.player.Play();
    while (true)
        std::this_thread::sleep_for(std::chrono::hours(1));
}

class LiveInput : public testing::Test {
protected:
    LiveInput() {
        g_LiveInputs.Reset(kStandardPal);
        player.SetSettings({.audioFrames = 1});
        player.Setup(kStandardPal, OutputMode::Uyvy);
        player.SetVideoFlags(kVideoOutputAspect, kVideoOutputAspect);
        graph.AddFilter(player);
        graph.AddFilter(output);
        output.ConnectTo(player);
        graph.Run();
    }

    ~LiveInput() override {
        g_LiveInputs.CloseAll();
        g_CueToneCodes.SetHandlers({});
    }

    bool ComesOnAir(const QString& bars, int peak) {
        return WaitUntil([&] {
            const CSteppedOutput::Frame& frame = output.Step();
            return ReadBars(frame.video->frame) == bars && std::ranges::max(frame.audio->data) == peak;
        });
    }

    CXTPlayer2 player;
    CSteppedOutput output;
    CXFilterGraph graph{std::make_shared<CXUnpacedClock>()};
};

class LiveInputFrom : public LiveInput, public testing::WithParamInterface<const char*> {};

} // namespace

TEST_P(LiveInputFrom, AnotherProcessComesBackAfterItWasKilled) {
    if (qEnvironmentVariableIsSet(kSenderSwitch))
        SendBars();
    qputenv(kSenderSwitch, qgetenv("CASTORA_RUNTIME_DIR"));
    const auto restore = qScopeGuard([] { qunsetenv(kSenderSwitch); });

    const QString key = QString(GetParam()) + ".Studio";
    const CXLiveInput* input = g_LiveInputs.OpenInput(3, key, kStandardPal);
    ASSERT_NE(input, nullptr);
    ASSERT_EQ(player.AddLive(1, false, 3, 0, kHourMs), kMediaOk);
    player.Play();
    for (int life = 0; life < 2; ++life) {
        CChildProcess sender;
        ASSERT_TRUE(sender.Start(GetProgramPath(), {"--gtest_filter=*AfterItWasKilled/0", "--gtest_brief=1"}));
        ASSERT_TRUE(ComesOnAir(kBars, kToneAmplitude));
        EXPECT_TRUE(WaitUntil([&] { return input->GetDetectedStandard() == kSenderStandard; }));
        g_InputDevices.RefreshNetworkSources();
        EXPECT_EQ(g_InputDevices.GetCount(), 3);

        sender.Kill();
        ASSERT_TRUE(ComesOnAir(kBlack, 0));
        EXPECT_TRUE(WaitUntil([&] { return input->GetDetectedStandard() == kStandardCustom; }));
    }
}

INSTANTIATE_TEST_SUITE_P(Transport, LiveInputFrom, testing::Values("MediaLink", "NDI"));

TEST_F(LiveInput, CanBeReplacedUnderAnItemAndALayer) {
    CXLiveSource source;
    source.SetInputNumber(2);
    EXPECT_EQ(source.Open("Live"), kMediaCannotOpen);
    EXPECT_EQ(player.AddLive(1, false, 2, 0, kHourMs), kMediaCannotOpen);
    EXPECT_EQ(g_LiveInputs.OpenInput(2, "DeckLink.No such board", kStandardPal), nullptr);
    EXPECT_EQ(g_LiveInputs.OpenInput(kLiveInputSlots, "Virtual.Bars", kStandardPal), nullptr);

    ASSERT_NE(g_LiveInputs.OpenInput(2, "Virtual.Bars", kStandardCustom), nullptr);
    ASSERT_EQ(source.Open("Live"), kMediaOk);
    player.AddLive(1, false, 2, 0, kHourMs);
    player.Play();
    EXPECT_TRUE(ComesOnAir(kBars, kToneAmplitude));

    CXAVFrame frame;
    RefTime time = 0;
    RefTime duration = 0;
    const auto read = [&] { return source.GetVideoStream()->GetFrame(frame, time, duration); };
    g_LiveInputs.CreateInput(2, InputDeviceType::None, 0, kStandardPal);
    EXPECT_TRUE(ComesOnAir(kBlack, 0));
    EXPECT_TRUE(WaitUntil([&] { return read() == kMediaNoData; }));

    g_LiveInputs.CreateInput(2, InputDeviceType::Virtual, 0, kStandardNtsc);
    EXPECT_TRUE(ComesOnAir(kBars, kToneAmplitude));
    EXPECT_TRUE(WaitUntil([&] { return read() == kMediaOk && ReadBars(frame) == kBars; }));
    EXPECT_EQ(duration, FramesToTime(1, GetVideoStandard(kStandardNtsc)->rate));
}

// Keeps what it is given, as a window would.
class CPreviewTiles : public IPreviewSink {
public:
    int DeliverFrame(const CXAVFrame& frame, RefTime, RefTime duration) override {
        const std::lock_guard lock(m_mutex);
        m_bars.push_back(ReadBars(frame));
        m_duration = duration;
        return kMediaOk;
    }

    std::pair<QStringList, RefTime> Get() const {
        const std::lock_guard lock(m_mutex);
        return {m_bars, m_duration};
    }

private:
    mutable std::mutex m_mutex;
    QStringList m_bars;
    RefTime m_duration = 0;
};

TEST_F(LiveInput, FeedsItsPreviewWindowUntilItIsTakenAway) {
    CXLiveInput* input = g_LiveInputs.OpenInput(4, "Virtual.Bars", kStandardNtsc);
    ASSERT_NE(input, nullptr);
    CPreviewTiles tile;
    input->SetPreviewWindow(&tile);
    ASSERT_TRUE(WaitUntil([&] { return tile.Get().first.size() >= 3; }));
    input->SetPreviewWindow(nullptr);
    const auto [bars, duration] = tile.Get();
    EXPECT_EQ(bars.filter(kBars).size(), bars.size());
    EXPECT_EQ(duration, FramesToTime(1, GetVideoStandard(kStandardNtsc)->rate));

    // Once it returns, nothing more arrives, although the input runs on.
    CXLiveSource source;
    source.SetInputNumber(4);
    ASSERT_EQ(source.Open("Live"), kMediaOk);
    CXAVFrame frame;
    RefTime time = 0;
    RefTime frameDuration = 0;
    for (int read = 0; read < 3; ++read)
        EXPECT_TRUE(WaitUntil([&] { return source.GetVideoStream()->GetFrame(frame, time, frameDuration) == kMediaOk; }));
    EXPECT_EQ(tile.Get().first.size(), bars.size());
}

TEST_F(LiveInput, HearsTheCueTonesOfAnotherPlayerEvenAfterItsRenaming) {
    std::mutex mutex;
    QStringList calls;
    const auto note = [&](const QString& call) {
        const std::lock_guard lock(mutex);
        calls << call;
        return true;
    };
    g_CueToneCodes.SetCodes("12a#", "99*");
    g_CueToneCodes.SetHandlers({note, [&] { return note("play"); }, [&] { return note("stop"); }});
    CStation station(kStandardPal);
    const CXLiveInput* input = g_LiveInputs.OpenInput(0, "MediaLink.Studio", kStandardPal);
    g_LiveInputs.SetCueToneChannels(0, 0b10);
    ASSERT_TRUE(WaitUntil([&] { return input->HasSignal(); }));
    EXPECT_EQ(station.publisher.GetAudioServer()->GetClientCount(), 1);
    station.publisher.SetName("Other");

    // Neither the gain nor the entry's end cuts a string short.
    station.player.SetMasterGain(0);
    for (const auto& [keys, mask] : {std::pair{"7777", 0b01}, {"12A#", 0}, {"99*", 0b10}})
        station.player.AddEvent(PlayerEventCode::CueTone, 0, keys, 0, 0, mask, 1, false);
    station.player.Play();
    EXPECT_TRUE(WaitUntil([&] { return std::lock_guard(mutex), calls.contains("stop"); }));
    g_CueToneCodes.SetHandlers({});
    EXPECT_THAT(calls, ElementsAre("12A#", "play", "stop"));
}

TEST(BoardCapture, GivesEachPictureItsOwnSoundAndOpensALostDeviceAgain) {
    CXBoardCapture board("lavfi", "color=0xBF0000:s=128x72:r=30000/1001:d=1,format=uyvy422[out0];"
                                  "aevalsrc=0|n/65536:s=48000:d=1,aformat=s16[out1]");
    int frames = 0;
    for (LiveFrame frame; board.Capture(frame, {}); ++frames) {
        ASSERT_EQ(ReadBars(frame.picture), "RRRRRRRR");
        ASSERT_EQ(frame.GetSampleCount(), SamplesInFrame(frames, frame.rate));
        ASSERT_NEAR(2 * frame.sound[1], FramesToSamples(frames, frame.rate), 2);
    }
    EXPECT_EQ(frames, 29);
    LiveFrame frame;
    EXPECT_TRUE(WaitUntil([&] { return board.Capture(frame, {}); }));
    // FFmpeg's filters leak a frame when they are closed before their end.
    while (board.Capture(frame, {})) {
    }
}
