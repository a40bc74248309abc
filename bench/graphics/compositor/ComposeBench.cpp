#include "common/foundation/XmlNode.h"
#include "graphics/compositor/GRFXEngine.h"
#include "graphics/compositor/GRFXFrameConverter.h"
#include "media/core/VideoStandard.h"
#include "platform/system/Clock.h"

#include <benchmark/benchmark.h>

namespace {

constexpr char kLowerThird[] = R"(<Layout>
<Obj_Rect X="160" Y="800" W="1200" H="140"><Line Width="0" /><Face ClrType="Gradient" ColorA="E0102060" ColorB="A04080C0" /></Obj_Rect>
<Obj_Text X="190" Y="820" FSize="72">The evening news<Line Width="0" /><Face Color="FFFFFFFF" /></Obj_Text></Layout>)";
constexpr char kLogo[] = R"(<Layout>
<Obj_Circle X="1660" Y="60" W="180" H="180"><Line Color="FFFFFFFF" Width="6" /><Face Color="C0FF4000" /></Obj_Circle></Layout>)";
constexpr char kCrawl[] = R"(<Layout>
<Obj_Rect X="0" Y="980" W="1920" H="64"><Line Width="0" /><Face Color="C0000000" /></Obj_Rect>
<Obj_Crawl X="0" Y="984" W="1920" H="56" FSize="44" CrRoSpeed="9" CrRoLoop="1" CrRoOff="0">Markets close higher as the weather
turns mild across the country + <Line Width="0" /><Face Color="FFFFFF00" /></Obj_Crawl></Layout>)";

enum class Graphics { None, Steady, Fading };

void Show(CGRFXEngine& engine, const char* layerName, const char* page, const CGRFXEffectList& effects = {}) {
    CXmlNode document;
    document.Parse(page);
    const LayerPtr layer = engine.FindLayer(layerName);
    layer->Load(effects, LayerLoadRequest::Inline(*document.GetChild(0)));
    layer->Play();
}

// The frame converter's time for a frame. It runs in real time while "share", its part of the frame period, is below 1.
void Frame(benchmark::State& state, const char* standardName, Graphics graphics, OutputMode mode) {
    const VideoStandard& standard = *GetVideoStandard(FindVideoStandardByName(standardName));
    CGRFXEngine engine(CompositorFormat::FromStandard(standard));
    if (!engine.Initialize()) {
        state.SkipWithError(qPrintable(engine.GetLastError()));
        return;
    }
    engine.AddStandardLayers();
    if (graphics != Graphics::None) {
        Show(engine, "#Layer_001", kLowerThird);
        Show(engine, "#Layer_002", kCrawl);
        Show(engine, "#Logo_0", kLogo);
    }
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

} // namespace
