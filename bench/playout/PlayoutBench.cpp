// The whole chain, unpaced: a clip through the player and the compositor to the UYVY output, beside ffmpeg doing the
// same. The counter "ratio" is our wall time over ffmpeg's, "cpu_ratio" our CPU time over its, and the peaks of
// resident memory stand beside them. With a flat 1080p H.264 clip the ratio should stay below 1.3 with no graphics
// showing, and below 1 with a lower third, a logo and a moving crawl, which ffmpeg gets as three still pictures. The
// station's clips (grainy H.264 4:2:0, MPEG-2 4:2:2 in MXF, ProRes 422 HQ, all 1080i) play at 1080i50 with those
// graphics.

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

RunCost CostOfFfmpeg(const QString& clip, const QStringList& overlays) {
    return MeasureTool("ffmpeg", QStringList{"-i", clip} + overlays + QStringList{"-pix_fmt", "uyvy422", "-f", "null", "-"});
}

RunCost CostOfPlayer(const QString& clip, int standardId, bool withGraphics) {
    return MeasureInProcess([&] {
        CGRFXEngine compositor(CompositorFormat::FromStandard(*GetVideoStandard(standardId)));
        if (!compositor.Initialize())
            return false;
        compositor.AddStandardLayers();
        if (withGraphics)
            ShowNewsGraphics(compositor);
        CGRFXFrameConverter converter(compositor, OutputMode::Uyvy);
        return SecondsToPlayUnpaced(clip, standardId, OutputMode::Uyvy, &converter) >= 0;
    });
}

void Playout1080p(benchmark::State& state, bool withGraphics) {
    const CScratchFolder folder;
    qputenv("CASTORA_RUNTIME_DIR", folder.Path().toUtf8());
    const QString clip = MakeHd1080Clip(folder);
    const QStringList overlays = withGraphics ? MakeOverlays(folder) : QStringList();
    CompareWithFfmpeg(
        state, [&] { return CostOfPlayer(clip, kHd1080p25, withGraphics); },
        [&] { return CostOfFfmpeg(clip, overlays); });
}

void Station(benchmark::State& state, StationClip kind) {
    const CScratchFolder folder;
    qputenv("CASTORA_RUNTIME_DIR", folder.Path().toUtf8());
    const QString clip = MakeStationClip(folder, kind);
    const QStringList overlays = MakeOverlays(folder);
    CompareWithFfmpeg(
        state, [&] { return CostOfPlayer(clip, kStandardHd1080i50, true); },
        [&] { return CostOfFfmpeg(clip, overlays); });
}

} // namespace

BENCHMARK_CAPTURE(Playout1080p, Plain, false)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Playout1080p, NewsGraphics, true)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Station, H264, StationClip::H264)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Station, Mpeg2, StationClip::Mpeg2)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Station, ProRes, StationClip::ProRes)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
