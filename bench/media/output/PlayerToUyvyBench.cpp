// The player alone, unpaced: a 1080p H.264 clip decoded, fitted to UYVY by the player's own converter and sent by the
// network output, beside `ffmpeg -i clip -pix_fmt uyvy422 -f null -`. The counter "ratio" is our time over ffmpeg's
// and should stay at or below 1.2.

#include "media/core/XFilterGraph.h"
#include "media/output/XOutputControl.h"
#include "media/player/XTPlayer2.h"
#include "tests/support/TestSupport.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kHd1080p25 = 27;

double SecondsOfFfmpeg(const QString& clip) {
    const CStopwatch watch;
    const ToolResult result = RunTool("ffmpeg", {"-i", clip, "-pix_fmt", "uyvy422", "-f", "null", "-"});
    return result.exitCode == 0 ? watch.GetElapsed() : -1;
}

double SecondsOfPlayer(const QString& clip) {
    const CStopwatch watch;
    CEvent ended;
    CXTPlayer2 player;
    const std::shared_ptr<CXOutputControl> output = CreateNdiOutput();
    CXFilterGraph graph(std::make_shared<CXUnpacedClock>());
    player.Setup(kHd1080p25, OutputMode::Uyvy);
    player.SetNotifyCallback([&](PlayerNotifyCode code, uint32_t) {
        if (code == PlayerNotifyCode::ClipEnded)
            ended.Set();
    });
    graph.AddFilter(player);
    graph.AddFilter(output->GetFilter());
    for (const int pin : {0, 1})
        player.GetPin(pin)->Connect(output->GetFilter()->GetPin(pin));
    if (!output->Open("Benchmark", kHd1080p25, OutputMode::Uyvy) || player.AddClip(clip, 0, 0, 0, 1, false) != kMediaOk)
        return -1;
    player.Play();
    if (!graph.Run())
        return -1;
    ended.Wait();
    return watch.GetElapsed();
}

void PlayerToUyvy1080p(benchmark::State& state) {
    const CScratchFolder folder;
    qputenv("CASTORA_RUNTIME_DIR", folder.Path().toUtf8());
    const QString clip = folder.Path("clip.mp4");
    RunTool("ffmpeg", QString("-f lavfi -i testsrc2=s=1920x1080:r=25:d=20 -f lavfi -i sine=r=48000:d=20 -c:v libx264 "
                              "-preset veryfast -b:v 15M -pix_fmt yuv420p")
                              .split(' ')
                          << clip);
    double ours = 0;
    double theirs = 0;
    for (auto _ : state) {
        const double reference = SecondsOfFfmpeg(clip);
        const double seconds = SecondsOfPlayer(clip);
        if (reference < 0 || seconds < 0)
            return state.SkipWithError("The clip cannot be played");
        state.SetIterationTime(seconds);
        ours += seconds;
        theirs += reference;
    }
    state.counters["ratio"] = ours / theirs;
}

} // namespace

BENCHMARK(PlayerToUyvy1080p)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
