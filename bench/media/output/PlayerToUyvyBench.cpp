// The player alone, unpaced: a 1080p H.264 clip decoded, fitted to UYVY by the player's own converter and sent by the
// network output, beside `ffmpeg -i clip -pix_fmt uyvy422 -f null -`. The counter "ratio" is our time over ffmpeg's
// and should stay at or below 1.2; "cpu_ratio" and the peaks of memory stand beside it.

#include "tests/support/TestSupport.h"
#include "tests/support/media/UnpacedPlayout.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kHd1080p25 = 27;


void PlayerToUyvy1080p(benchmark::State& state) {
    const CScratchFolder folder;
    qputenv("CASTORA_RUNTIME_DIR", folder.Path().toUtf8());
    const QString clip = MakeHd1080Clip(folder);
    CompareWithFfmpeg(
        state,
        [&] { return MeasureInProcess([&] { return SecondsToPlayUnpaced(clip, kHd1080p25, OutputMode::Uyvy) >= 0; }); },
        [&] { return MeasureTool("ffmpeg", {"-i", clip, "-pix_fmt", "uyvy422", "-f", "null", "-"}); });
}

} // namespace

BENCHMARK(PlayerToUyvy1080p)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
