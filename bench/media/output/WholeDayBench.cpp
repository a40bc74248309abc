// Plays a day of NTSC unpaced, from clips at two sample rates whose beeps coincide with every tenth frame. The counter
// "worst_ms" is the furthest that a beep lay from its frame, on the output's own timeline, and must stay below 1.
// The whole day takes about an hour.

#include "media/core/XFilterGraph.h"
#include "media/player/XTPlayer2.h"
#include "tests/support/TestSupport.h"
#include "tests/support/media/SteppedOutput.h"
#include "tests/support/media/TestClips.h"

#include <benchmark/benchmark.h>

namespace {

constexpr Ratio kRate = {30000, 1001};
constexpr int kBeepPeriod = 10;
constexpr int kClipFrames = 307; // no multiple of the five-frame audio cadence

// The index of the first loud sample; the sample count when there is none.
int FindBeep(const CXAudioSample& audio) {
    int index = 0;
    while (index < audio.GetSampleCount() && std::abs(audio.data[index * kAudioChannels]) < 6000)
        ++index;
    return index;
}

// In samples. The frame before a beep's is silent, so a beep that comes early shows there.
int64_t MeasureWorstOffset(CSteppedOutput& output, int64_t frames) {
    int64_t samples = 0;
    int64_t worst = 0;
    int early = 0;
    for (int64_t frame = 0; frame < frames; ++frame) {
        const auto& [video, audio] = output.Step();
        const int number = ReadFrameNumber(video->frame);
        if (number != frame % kClipFrames)
            return -1;
        if (number % kBeepPeriod == 0) {
            const int64_t heard = samples + (early > 0 ? -early : FindBeep(*audio));
            worst = std::max(worst, std::abs(heard - frame * kAudioSampleRate * kRate.denominator / kRate.numerator));
        }
        early = audio->GetSampleCount() - FindBeep(*audio);
        samples += audio->GetSampleCount();
    }
    return worst;
}

void WholeDay(benchmark::State& state) {
    const CScratchFolder folder;
    TestClip clip{.frames = kClipFrames, .rate = kRate, .width = 720, .height = 486};
    clip.sound = BeepSound(kRate, kBeepPeriod);
    clip.video << "-aspect"
               << "4:3";
    QStringList clips;
    for (const int sampleRate : {44100, 48000}) {
        clip.sampleRate = sampleRate;
        clips << MakeTestClip(folder.Path(QString::number(sampleRate) + ".mp4"), clip);
    }
    CXTPlayer2 player;
    CSteppedOutput output;
    CXFilterGraph graph(std::make_shared<CXUnpacedClock>());
    uint32_t count = 0;
    const auto addNext = [&] {
        ++count;
        player.AddClip(clips[count % 2], 0, 0, 0, count, false);
    };
    player.SetNotifyCallback([&](PlayerNotifyCode code, uint32_t) {
        if (code == PlayerNotifyCode::NeedNextItem)
            addNext();
    });
    player.Setup(kStandardNtsc, OutputMode::Uyvy);
    graph.AddFilter(player);
    graph.AddFilter(output);
    output.ConnectTo(player);
    addNext();
    player.Play();
    graph.Run();

    for (auto _ : state) {
        const int64_t worst = MeasureWorstOffset(output, state.range() * 60 * kRate.numerator / kRate.denominator);
        if (worst < 0)
            state.SkipWithError("A frame is missing");
        state.counters["worst_ms"] = 1000.0 * double(worst) / kAudioSampleRate;
    }
    graph.Stop();
}

} // namespace

// The argument is the number of minutes.
BENCHMARK(WholeDay)->Arg(10)->Arg(24 * 60)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
