#include "bench/graphics/compositor/NewsGraphics.h"
#include "graphics/compositor/GRFXFrameConverter.h"
#include "media/core/VideoStandard.h"
#include "platform/system/Clock.h"

#include <benchmark/benchmark.h>

namespace {

enum class Graphics { None, Steady, Fading };

// The frame converter's time for a frame. It runs in real time while "share", its part of the frame period, is below 1.
void Frame(benchmark::State& state, const char* standardName, Graphics graphics, OutputMode mode) {
    const VideoStandard& standard = *GetVideoStandard(FindVideoStandardByName(standardName));
    CGRFXEngine engine(CompositorFormat::FromStandard(standard));
    if (!engine.Initialize()) {
        state.SkipWithError(qPrintable(engine.GetLastError()));
        return;
    }
    engine.AddStandardLayers();
    if (graphics != Graphics::None)
        ShowNewsGraphics(engine);
    CGRFXEffectList fade;
    fade.Add(GfxTransitionType::Fade, 1000);

    CGRFXFrameConverter converter(engine, mode);
    CXAVFrame picture(standard.width, standard.height, ToPixelFormat(mode));
    picture.FillBlack();
    CXFramePool pool;
    int64_t frame = 0;
    const auto convert = [&] {
        CXAVFrame output = pool.Get(standard.width, standard.height, picture.GetFormat());
        converter.Convert(output, picture, FramesToTime(frame++, standard.rate));
    };
    // By then the crawl fills its window.
    convert();
    frame = 1000;
    convert();

    const CStopwatch watch;
    for (auto _ : state) {
        if (graphics == Graphics::Fading && frame % standard.rate.numerator == 0)
            Show(engine, "#Layer_001", kLowerThird, fade);
        convert();
    }
    state.counters["period_ms"] = standard.frameDurationMs;
    state.counters["share"] =
        watch.GetElapsed() * 1000 / static_cast<double>(state.iterations()) / standard.frameDurationMs;
}

// A page's load on a full HD layer, on the thread that asks for it: what a page shown by render command waits for
// before it can go on air.
void PageLoad(benchmark::State& state, const char* page) {
    CGRFXEngine engine(CompositorFormat::FromStandard(*GetVideoStandard(FindVideoStandardByName("HD1080 i50"))));
    if (!engine.Initialize()) {
        state.SkipWithError(qPrintable(engine.GetLastError()));
        return;
    }
    engine.AddStandardLayers();
    CXmlNode document;
    document.Parse(page);
    const LayerPtr layer = engine.FindLayer("#Layer_001");
    for (auto _ : state) {
        layer->Load({}, LayerLoadRequest::Inline(*document.GetChild(0)));
        state.PauseTiming();
        layer->ClearItems();
        state.ResumeTiming();
    }
}

void Measure(benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
}

BENCHMARK_CAPTURE(Frame, 1080i50_none, "HD1080 i50", Graphics::None, OutputMode::Uyvy)->Apply(Measure);
BENCHMARK_CAPTURE(Frame, 1080p50_none, "HD1080 p50", Graphics::None, OutputMode::Uyvy)->Apply(Measure);
BENCHMARK_CAPTURE(Frame, 1080i50_graphics, "HD1080 i50", Graphics::Steady, OutputMode::Uyvy)->Apply(Measure);
BENCHMARK_CAPTURE(Frame, 1080p50_graphics, "HD1080 p50", Graphics::Steady, OutputMode::Uyvy)->Apply(Measure);
BENCHMARK_CAPTURE(Frame, 1080i50_fading, "HD1080 i50", Graphics::Fading, OutputMode::Uyvy)->Apply(Measure);
BENCHMARK_CAPTURE(Frame, 1080p50_fading, "HD1080 p50", Graphics::Fading, OutputMode::Uyvy)->Apply(Measure);
BENCHMARK_CAPTURE(Frame, 1080i50_graphics_bgra, "HD1080 i50", Graphics::Steady, OutputMode::Bgra)->Apply(Measure);
BENCHMARK_CAPTURE(PageLoad, lower_third, kLowerThird)->Apply(Measure);
BENCHMARK_CAPTURE(PageLoad, logo, kLogo)->Apply(Measure);

} // namespace
