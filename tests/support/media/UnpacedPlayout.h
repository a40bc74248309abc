#pragma once

#include "media/core/XFilterGraph.h"
#include "media/output/XOutputControl.h"
#include "media/player/XTPlayer2.h"
#include "common/foundation/Event.h"
#include "platform/system/Clock.h"
#include "tests/support/TestSupport.h"

#include <benchmark/benchmark.h>

// The seconds that the player takes, unpaced, to send the whole clip through the network output; -1 when it cannot.
// Without a converter the player fits the pictures itself. For benchmarks, which link the player and the outputs.
inline double SecondsToPlayUnpaced(const QString& clip, int standardId, OutputMode mode,
                                   CXFrameConverter* converter = nullptr) {
    const CStopwatch watch;
    CEvent ended;
    CXTPlayer2 player;
    const std::shared_ptr<CXOutputControl> output = CreateNdiOutput();
    CXFilterGraph graph(std::make_shared<CXUnpacedClock>());
    player.Setup(standardId, mode);
    player.SetFrameConverter(converter);
    player.SetNotifyCallback([&](PlayerNotifyCode code, uint32_t) {
        if (code == PlayerNotifyCode::ClipEnded)
            ended.Set();
    });
    graph.AddFilter(player);
    graph.AddFilter(output->GetFilter());
    for (const int pin : {0, 1})
        player.GetPin(pin)->Connect(output->GetFilter()->GetPin(pin));
    if (!output->Open("Benchmark", standardId, mode) || player.AddClip(clip, 0, 0, 0, 1, false) != kMediaOk)
        return -1;
    player.Play();
    if (!graph.Run())
        return -1;
    ended.Wait();
    return watch.GetElapsed();
}

// Twenty seconds of 1080p25 H.264 with sound, as a broadcaster's camera might give it.
inline QString MakeHd1080Clip(const CScratchFolder& folder) {
    const QString clip = folder.Path("clip.mp4");
    RunTool("ffmpeg", QString("-f lavfi -i testsrc2=s=1920x1080:r=25:d=20 -f lavfi -i sine=r=48000:d=20 -c:v libx264 "
                              "-preset veryfast -b:v 15M -pix_fmt yuv420p")
                              .split(' ')
                          << clip);
    return clip;
}

// Times both for every iteration, gives ours as the iteration's time and reports the counter "ratio", ours over
// ffmpeg's. Each returns its seconds, or a negative value when it fails.
template <class Ours, class Theirs>
void CompareWithFfmpeg(benchmark::State& state, Ours secondsOfOurs, Theirs secondsOfFfmpeg) {
    double ours = 0;
    double theirs = 0;
    for (auto _ : state) {
        const double reference = secondsOfFfmpeg();
        const double seconds = secondsOfOurs();
        if (reference < 0 || seconds < 0)
            return state.SkipWithError("The clip cannot be played");
        state.SetIterationTime(seconds);
        ours += seconds;
        theirs += reference;
    }
    state.counters["ratio"] = ours / theirs;
}
