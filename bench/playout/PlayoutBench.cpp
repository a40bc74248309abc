// The whole chain, unpaced: a 1080p H.264 clip through the player and the compositor to the UYVY output, beside ffmpeg
// doing the same. The counter "ratio" is our time over ffmpeg's. It should stay below 1.3 with no graphics showing,
// and below 1 with a lower third, a logo and a moving crawl, which ffmpeg gets as three still pictures.

#include "bench/graphics/compositor/NewsGraphics.h"
#include "graphics/compositor/GRFXFrameConverter.h"
#include "tests/support/TestSupport.h"
#include "tests/support/media/UnpacedPlayout.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kHd1080p25 = 27;

// ffmpeg's arguments for putting three pictures over its first input.
QStringList MakeOverlays(const CScratchFolder& folder) {
    QStringList arguments;
    for (const QString size : {"1200x140", "180x180", "1920x64"}) {
        const QString picture = folder.Path(size + ".png");
        RunTool("ffmpeg", {"-f", "lavfi", "-i", "color=navy@0.75:s=" + size + ",format=rgba", "-frames", "1", picture});
        arguments << "-i" << picture;
    }
    return arguments << "-filter_complex"
                     << "[0][1]overlay=160:800[a];[a][2]overlay=1660:60[b];[b][3]overlay=0:980";
}

double SecondsOfFfmpeg(const QString& clip, const QStringList& overlays) {
    const CStopwatch watch;
    const ToolResult result =
        RunTool("ffmpeg", QStringList{"-i", clip} + overlays + QStringList{"-pix_fmt", "uyvy422", "-f", "null", "-"});
    return result.exitCode == 0 ? watch.GetElapsed() : -1;
}

double SecondsOfPlayer(const QString& clip, bool withGraphics) {
    const CStopwatch watch;
    CGRFXEngine compositor(CompositorFormat::FromStandard(*GetVideoStandard(kHd1080p25)));
    if (!compositor.Initialize())
        return -1;
    compositor.AddStandardLayers();
    if (withGraphics)
        ShowNewsGraphics(compositor);
    CGRFXFrameConverter converter(compositor, OutputMode::Uyvy);
    return SecondsToPlayUnpaced(clip, kHd1080p25, OutputMode::Uyvy, &converter) < 0 ? -1 : watch.GetElapsed();
}

void Playout1080p(benchmark::State& state, bool withGraphics) {
    const CScratchFolder folder;
    qputenv("CASTORA_RUNTIME_DIR", folder.Path().toUtf8());
    const QString clip = MakeHd1080Clip(folder);
    const QStringList overlays = withGraphics ? MakeOverlays(folder) : QStringList();
    CompareWithFfmpeg(
        state, [&] { return SecondsOfPlayer(clip, withGraphics); }, [&] { return SecondsOfFfmpeg(clip, overlays); });
}

} // namespace

BENCHMARK_CAPTURE(Playout1080p, Plain, false)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Playout1080p, NewsGraphics, true)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
