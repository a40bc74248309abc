// What an output's monitor costs the output's thread for each frame: a 1080i50 UYVY frame made into the picture of a
// docked monitor (256 x 144) or a big one (512 x 288), by the scaler's bilinear filter and by the shrinker's box
// means. The counter "share" is the part of a frame period (40 ms) that one picture takes.

#include "media/core/XFrameShrinker.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double kFramePeriod = 0.040;

template <typename Converter>
void MonitorPicture(benchmark::State& state) {
    CXAVFrame source(1920, 1080, AV_PIX_FMT_UYVY422);
    source.FillBlack();
    source.SetFieldMode(FieldMode::TopFirst);
    CXAVFrame picture(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)) * 9 / 16);
    Converter converter;
    for (auto _ : state)
        benchmark::DoNotOptimize(converter.Convert(picture, source));
    state.counters["share"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFramePeriod,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK_TEMPLATE(MonitorPicture, CXFrameScaler)->Arg(256)->Arg(512)->UseRealTime();
BENCHMARK_TEMPLATE(MonitorPicture, CXFrameShrinker)->Arg(256)->Arg(512)->UseRealTime();
