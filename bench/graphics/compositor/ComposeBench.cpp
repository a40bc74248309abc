#include "bench/graphics/compositor/NewsGraphics.h"
#include "graphics/compositor/GRFXFrameConverter.h"
#include "graphics/compositor/render/Composition.h"
#include "media/core/VideoStandard.h"
#include "platform/system/Clock.h"

#include <benchmark/benchmark.h>

#include <algorithm>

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
        converter.Convert(output, picture, FramesToTime(frame++, standard.rate), nullptr);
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

// A field's move to the card, at the first area that the card draws or converts there, on the compositor thread: its
// pixels in memory, with the rows of a lower third and a crawl's band written (200 rows of the frame), are copied whole
// into a new target of 1920 x 540. "rebind_ms" is the same call once the field is on the card, which the move's time
// includes.
void FieldToCard(benchmark::State& state) {
    constexpr CSize kFrame{1920, 1080};
    constexpr int kRows = 200;
    const GpuDevicePtr device = std::make_shared<CGpuDevice>();
    QString error;
    CComposition composition;
    if (!device->Open(error) || !composition.CreateEngines(device, error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    auto pixels = std::make_shared<GfxPixels>(kFrame.cx, kRows);
    std::ranges::fill(pixels->data, 0xC0102040u);
    Sprite band{.texture = CGpuTexture::Create(device, {kFrame.cx, kRows}), .pixels = pixels};
    band.texture->Write(band.texture->GetRect(), pixels->data.data(), ptrdiff_t{kFrame.cx} * 4);
    band.ink.Add(band.texture->GetRect());
    // Texel for pixel, over the frame's rows 840 to 1040.
    const float centre = 1 - 2 * (840 - 0.5f + kRows / 2.0f) / kFrame.cy;
    band.world = {1, 0, 0, 0, 0, static_cast<float>(kRows) / kFrame.cy, 0, 0, 0, 0, 1, 0, -1.0f / kFrame.cx, centre, 0, 1};
    const auto inMemory = [&] {
        composition.CreateTargets(kFrame, FieldMode::TopFirst);
        for (int field = 0; field < composition.GetFieldCount(); ++field)
            composition.DrawField(field, {band});
        composition.EndFrame();
        return composition.FindFieldPixels(0) && composition.FindFieldPixels(1);
    };
    // The output pass's program is linked at its first use.
    if (!inMemory() || !composition.SetupOutputPass(0, AVCOL_SPC_BT709)) {
        state.SkipWithError("The fields were not drawn in memory");
        return;
    }
    double rebind = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!inMemory()) {
            state.SkipWithError("The fields were not drawn in memory");
            return;
        }
        state.ResumeTiming();
        composition.SetupOutputPass(0, AVCOL_SPC_BT709);
        state.PauseTiming();
        const CStopwatch watch;
        composition.SetupOutputPass(0, AVCOL_SPC_BT709);
        rebind += watch.GetElapsed();
        state.ResumeTiming();
    }
    state.counters["rebind_ms"] = rebind * 1000 / static_cast<double>(state.iterations());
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
BENCHMARK(FieldToCard)->Apply(Measure);
BENCHMARK_CAPTURE(PageLoad, lower_third, kLowerThird)->Apply(Measure);
BENCHMARK_CAPTURE(PageLoad, logo, kLogo)->Apply(Measure);

} // namespace
