#include "media/check/ClipCheck.h"
#include "tests/support/TestSupport.h"

#include <benchmark/benchmark.h>

namespace {

// A full check may take at most 1.2 times as long as ffmpeg's plain decode with the same threads.
void FullCheckAgainstFfmpeg(benchmark::State& state) {
    const CScratchFolder folder;
    const QString path = folder.Path("clip.mp4");
    RunTool("ffmpeg", {"-f", "lavfi", "-i", "testsrc2=s=1920x1080:r=25:d=10", "-f", "lavfi", "-i", "sine=d=10",
                       "-preset", "veryfast", "-b:v", "12M", path});
    double ours = 0;
    double theirs = 0;
    for (auto _ : state) {
        CStopwatch watch;
        CClipCheck check;
        if (!check.Open(path, ClipCheckLevel::Decode, DecoderThreads::One) || !check.Analyze())
            return state.SkipWithError("the clip could not be checked");
        ours += watch.GetElapsed();
        watch.Start();
        RunTool("ffmpeg", {"-threads", "1", "-i", path, "-f", "null", "-"});
        theirs += watch.GetElapsed();
    }
    state.counters["ratio"] = ours / theirs;
}

} // namespace

BENCHMARK(FullCheckAgainstFfmpeg)->Unit(benchmark::kMillisecond)->Iterations(3);
