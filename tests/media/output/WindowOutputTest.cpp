// The preview player and the window output.

#include "media/core/XFilterGraph.h"
#include "media/output/XFOutVgaDraw.h"
#include "media/player/XTMiniPlayer.h"
#include "tests/support/TestSupport.h"
#include "tests/support/media/TestClips.h"

namespace {

class CNumberSink : public IPreviewSink {
public:
    int DeliverFrame(const CXAVFrame& frame, RefTime, RefTime) override {
        const std::lock_guard lock(m_mutex);
        m_numbers.push_back(ReadFrameNumber(frame));
        return kMediaOk;
    }

    // Everything shown since the last call, once it ends with the number.
    std::vector<int> TakeUpTo(int number) {
        EXPECT_TRUE(WaitUntil([&] {
            const std::lock_guard lock(m_mutex);
            return !m_numbers.empty() && m_numbers.back() == number;
        }));
        const std::lock_guard lock(m_mutex);
        return std::exchange(m_numbers, {});
    }

private:
    std::mutex m_mutex;
    std::vector<int> m_numbers;
};

class WindowOutput : public testing::Test {
protected:
    void Run() {
        output.SetVideoWindow(&sink);
        graph.AddFilter(output);
        graph.AddFilter(player);
        for (const int pin : {0, 1})
            ASSERT_TRUE(player.GetPin(pin)->Connect(output.GetPin(pin)));
        ASSERT_TRUE(graph.Run());
    }

    const CScratchFolder folder;
    CNumberSink sink;
    CXTMiniPlayer player;
    CXFOutVgaDraw output;
    CXFilterGraph graph;
};

RefTime At(int frame) {
    return frame * (kRefTimePerSecond * 1001 / 30000);
}

} // namespace

TEST_F(WindowOutput, ShowsTheFrameWhenPausedOrSoughtAndPlaysBetweenTheMarks) {
    EXPECT_FALSE(player.Init(OutputMode{5}));
    ASSERT_TRUE(player.Init(OutputMode::Uyvy));
    EXPECT_EQ(player.SetMarks(0, 0, 0), kMediaFailed);
    MediaInfo info;
    ASSERT_EQ(player.OpenClip(MakeTestClip(folder.Path("a.mp4"), {.rate = kRate2997}), &info), kMediaOk);
    player.Pause();
    player.Seek(At(17));
    EXPECT_TRUE(player.GetStatus().paused);
    Run();
    EXPECT_EQ(sink.TakeUpTo(17), NumberRange(17, 18));
    player.Seek(info.duration);
    EXPECT_EQ(sink.TakeUpTo(49), NumberRange(49, 50));
    output.SetVideoWindow(nullptr);
    output.SetVideoWindow(&sink);
    EXPECT_EQ(sink.TakeUpTo(49), NumberRange(49, 50));

    player.SetMarks(At(10), At(30), At(22));
    player.Seek(0);
    EXPECT_EQ(sink.TakeUpTo(10), NumberRange(10, 11));
    player.Seek(At(45));
    EXPECT_EQ(sink.TakeUpTo(29), NumberRange(29, 30));
    player.Stop();
    player.Play();
    EXPECT_EQ(sink.TakeUpTo(29), NumberRange(22, 30));
    EXPECT_TRUE(WaitUntil([&] { return player.GetState() == PlayerState::Idle; }));
}

TEST_F(WindowOutput, PlaysTheChosenChannelsOnTheSoundCard) {
    const QString card = folder.Path("card.pcm");
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", card.toUtf8());
    const TestClip clip = {.frames = 500, .video = {}, .audio = kPcmAudio, .sound = "0.125|0.25|0.5|0"};
    ASSERT_EQ(player.OpenClip(MakeTestClip(folder.Path("a.wav"), clip)), kMediaOk);
    output.GetAudioPin().SetChannels(2, 0);
    Run();
    player.Play();
    const QByteArray halfLeftEighthRight = QByteArray("\x00\x40\x00\x10", 4).repeated(100);
    EXPECT_TRUE(WaitUntil([&] { return ContentOf(card).indexOf(halfLeftEighthRight) % 4 == 0; }));
    qputenv("SDL_AUDIODRIVER", "dummy");
}
