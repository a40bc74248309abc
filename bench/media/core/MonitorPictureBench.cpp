// What an output's monitor costs the output's thread for each frame: a 1080i50 UYVY frame made into the picture of a
// docked monitor (256 x 144) or a big one (512 x 288), by the scaler's bilinear filter and by the shrinker's box
// means, from one frame that stays in the cache or from frames taken in turn from memory. The counter "share" is the
// part of a frame period (40 ms) that one picture takes.

#include "media/core/XFrameShrinker.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr double kFramePeriod = 0.040;

// More frames than the caches hold, for the case of the channel, where each frame on air was written by another core
// and its lines come from memory.
constexpr int kFramesBeyondTheCaches = 16;

// The first argument is the picture's width, the second the number of frames taken in turn.
template <typename Converter>
void MonitorPicture(benchmark::State& state) {
    std::vector<CXAVFrame> sources;
    for (int64_t index = 0; index < state.range(1); ++index) {
        CXAVFrame& source = sources.emplace_back(1920, 1080, AV_PIX_FMT_UYVY422);
        source.FillBlack();
        source.SetFieldMode(FieldMode::TopFirst);
    }
    CXAVFrame picture(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)) * 9 / 16);
    Converter converter;
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(converter.Convert(picture, sources[next]));
        next = (next + 1) % sources.size();
    }
    state.counters["share"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFramePeriod,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK_TEMPLATE(MonitorPicture, CXFrameScaler)->ArgsProduct({{256, 512}, {1, kFramesBeyondTheCaches}})->UseRealTime();
BENCHMARK_TEMPLATE(MonitorPicture, CXFrameShrinker)->ArgsProduct({{256, 512}, {1, kFramesBeyondTheCaches}})->UseRealTime();
