#include "media/input/FrameSynchronizer.h"

#include "tests/support/TestSupport.h"

extern "C" {
#include <libavutil/frame.h>
}

namespace {

struct Outcome {
    int mismatches = 0;
    // Output frames that are not the one expected after the previous.
    int jumps = 0;
    int mostHeld = 0;
};

// Every frame has its number in its picture and in its sound. The input's clock runs at `speed` times the output's.
Outcome Simulate(Ratio inputRate, Ratio outputRate, double speed, int seconds) {
    const CXAVFrame pixels(2, 2);
    const double step = inputRate.ToDouble() / outputRate.ToDouble();
    int held = 0;
    CFrameSynchronizer synchronizer;
    Outcome outcome;
    int64_t pushed = 0;
    int64_t previous = 0;
    std::vector<int16_t> sound;
    for (int64_t output = 0; output < seconds * outputRate.ToDouble(); ++output) {
        for (; pushed < 3 + output * step * speed; ++pushed, ++held) {
            auto* frame = new LiveFrame{pixels, inputRate};
            frame->picture.Get()->pts = pushed;
            frame->SetSilence();
            frame->sound.resize(SamplesInFrame(pushed, inputRate) * kAudioChannels);
            for (size_t i = 0; i < frame->sound.size(); i += 100 * kAudioChannels)
                frame->sound[i] = static_cast<int16_t>(pushed % 30000 + 1);
            synchronizer.Push(LiveFramePtr(frame, [&held](LiveFrame* spent) { --held, delete spent; }));
        }
        sound.resize(SamplesInFrame(output, outputRate) * kAudioChannels);
        const int64_t shown = synchronizer.Take(sound).picture.Get()->pts;
        size_t mark = 300 * kAudioChannels;
        while (sound.at(mark) == 0)
            mark += kAudioChannels;
        outcome.mismatches += sound[mark] != shown % 30000 + 1;
        outcome.jumps += output > 0 && std::abs(shown - previous - step) > 0.5;
        outcome.mostHeld = std::max(outcome.mostHeld, held);
        previous = shown;
    }
    return outcome;
}

} // namespace

TEST(FrameSynchronizer, AnHourOnePercentOffKeepsSoundWithPictureInBoundedMemory) {
    const Ratio ntsc = {30000, 1001};
    for (const double speed : {0.99, 1.01}) {
        const Outcome outcome = Simulate(ntsc, ntsc, speed, 3600);
        EXPECT_EQ(outcome.mismatches, 0) << speed;
        EXPECT_NEAR(outcome.jumps, 1079, 10) << speed;
        EXPECT_LE(outcome.mostHeld, 8) << speed;
    }
}

TEST(FrameSynchronizer, OtherRatesOfTheSameClockLoseNothing) {
    for (const auto& [input, output] :
         {std::pair<Ratio, Ratio>{{50, 1}, {25, 1}}, {{25, 1}, {50, 1}}, {{60000, 1001}, {30000, 1001}}}) {
        const Outcome outcome = Simulate(input, output, 1, 60);
        EXPECT_EQ(outcome.mismatches, 0);
        EXPECT_EQ(outcome.jumps, 0);
    }
}

TEST(FrameSynchronizer, AnInputThatStopsIsHeldAndFallsSilent) {
    CFrameSynchronizer synchronizer;
    constexpr size_t kLength = 1920 * kAudioChannels;
    synchronizer.Push(
        std::make_shared<LiveFrame>(LiveFrame{CXAVFrame(2, 2), {25, 1}, std::vector<int16_t>(kLength, 9)}));
    std::vector<int> heard;
    for (std::vector<int16_t> sound(kLength); heard.size() < 4; heard.push_back(sound[0]))
        EXPECT_FALSE(synchronizer.Take(sound).picture.IsEmpty());
    EXPECT_THAT(heard, testing::ElementsAre(9, 9, 0, 0));
}
