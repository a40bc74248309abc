// The paced output's thread: when it wakes for the frames that the player delivers.

#include "media/core/XFilterGraph.h"
#include "media/output/XPacedOutput.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <thread>
#include <unistd.h>

namespace {

class CTestSource : public CXBaseFilter {
public:
    CTestSource() : CXBaseFilter("Source") {
        AddPin("VideoOut", PinKind::Video, PinDirection::Output);
        AddPin("AudioOut", PinKind::Audio, PinDirection::Output);
    }

    void DeliverVideo(int64_t number) const {
        auto sample = std::make_shared<CXVideoSample>();
        sample->frameNumber = number;
        sample->time = FramesToTime(number, {25, 1});
        GetPin(0)->Deliver(VideoSamplePtr(sample));
    }
    void DeliverAudio(int64_t number) const {
        auto sample = std::make_shared<CXAudioSample>();
        sample->frameNumber = number;
        sample->data.assign(size_t{1920} * kAudioChannels, 0);
        GetPin(1)->Deliver(AudioSamplePtr(sample));
    }
};

class CCountingOutput : public CXPacedOutput {
public:
    CCountingOutput() : CXPacedOutput("Counting") {
        AddPin("VideoIn", PinKind::Video, PinDirection::Input);
        AddPin("AudioIn", PinKind::Audio, PinDirection::Input);
    }
    ~CCountingOutput() override { OnGraphStop(); }

    std::atomic<int> presented = 0;
    std::atomic<pid_t> thread = 0;

protected:
    void Present(const CXVideoSample&, std::span<const int16_t>, std::stop_token) override {
        thread = gettid();
        ++presented;
    }
};

// How many times the thread has given up the processor to wait.
int64_t WaitsOf(pid_t thread) {
    QFile status(QString("/proc/self/task/%1/status").arg(thread));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const auto match = QRegularExpression(R"(voluntary_ctxt_switches:\s*(\d+))").match(status.readAll());
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

bool IsAsleep(pid_t thread) {
    QFile stat(QString("/proc/self/task/%1/stat").arg(thread));
    return stat.open(QIODevice::ReadOnly) && stat.readAll().split(')').last().trimmed().startsWith('S');
}

// A source wired to an output that counts what it presents, running on a clock that never waits.
class PacedOutput : public testing::Test {
protected:
    void SetUp() override {
        graph.AddFilter(source);
        graph.AddFilter(output);
        for (const int pin : {0, 1})
            ASSERT_TRUE(source->GetPin(pin)->Connect(output->GetPin(pin)));
        ASSERT_TRUE(graph.Run());
    }

    const std::shared_ptr<CTestSource> source = std::make_shared<CTestSource>();
    const std::shared_ptr<CCountingOutput> output = std::make_shared<CCountingOutput>();
    CXFilterGraph graph{std::make_shared<CXUnpacedClock>()};
};

} // namespace

// Each frame's picture comes before its sound: the thread that waits for the frame is woken when the sound makes it
// whole, not at the picture too only to wait again.
TEST_F(PacedOutput, WakesOnceAFrameWhenItsSoundMakesItWhole) {
    constexpr int kFrames = 40;
    source->DeliverVideo(0);
    source->DeliverAudio(0);
    ASSERT_TRUE(WaitUntil([&] { return output->presented == 1 && IsAsleep(output->thread); }));
    const pid_t thread = output->thread;
    const int64_t waitsBefore = WaitsOf(thread);
    ASSERT_GE(waitsBefore, 0);
    for (int frame = 1; frame <= kFrames; ++frame) {
        const int64_t waits = WaitsOf(thread);
        source->DeliverVideo(frame);
        // Time for a thread that the picture woke to go back to sleep, so that that wait is counted; where the picture
        // does not wake it, nothing comes and this ends the look.
        for (int look = 0; look < 20 && WaitsOf(thread) == waits; ++look)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        source->DeliverAudio(frame);
        ASSERT_TRUE(WaitUntil([&] { return output->presented == frame + 1 && IsAsleep(thread); }));
    }
    // Once a frame, and more for what else the system does with the thread on a busy machine (its lock, say), but well
    // below the two a frame of a thread that the picture wakes too.
    EXPECT_LE(WaitsOf(thread) - waitsBefore, kFrames * 3 / 2);
}

// Frames that come whole while the thread presents another, so that none of them wakes it, are all presented in turn.
TEST_F(PacedOutput, PresentsEveryFrameThatCameWhileItWasBusy) {
    constexpr int kFrames = 50;
    for (int frame = 0; frame < kFrames; ++frame) {
        source->DeliverVideo(frame);
        source->DeliverAudio(frame);
    }
    EXPECT_TRUE(WaitUntil([&] { return output->presented == kFrames; }));
}
