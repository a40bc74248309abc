// What the repack of a 1080 picture into 8-bit UYVY costs one thread, in each vector set: 10-bit 4:2:2, and 4:2:0
// with each line's chroma mixed from two lines, from 10 and from 8 bits. The counter "share" is the part of a 1080i50 frame period (40 ms)
// that one picture takes; the sets' times side by side give the vector loops' gain within one run.

#include "bench/media/core/VectorSetArgs.h"
#include "media/core/UyvyLines.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr double kFramePeriod = 0.040;
constexpr int kPairs = 960;
constexpr int kLines = 1080;

// A plane of mid grey with a little ramp, larger than the caches as a decoded picture is.
template <class Sample>
std::vector<Sample> Ramp(size_t samples, int lowest, int span) {
    std::vector<Sample> plane(samples);
    for (size_t at = 0; at < samples; ++at)
        plane[at] = static_cast<Sample>(lowest + at % span);
    return plane;
}

void RepackPicture(benchmark::State& state, bool mixed) {
    const auto set = static_cast<VectorSet>(state.range(0));
    if (!CanRun(set))
        return state.SkipWithError("this processor does not run the set");
    const std::vector<uint16_t> luma = Ramp<uint16_t>(size_t{2} * kPairs * kLines, 64, 876);
    const std::vector<uint16_t> blue = Ramp<uint16_t>(size_t{kPairs} * kLines, 448, 128);
    const std::vector<uint16_t> red = blue;
    std::vector<uint8_t> uyvy(static_cast<size_t>(4) * kPairs * kLines);
    for (auto _ : state) {
        for (int line = 0; line < kLines; ++line) {
            const uint16_t* const lumas = luma.data() + static_cast<size_t>(2) * kPairs * line;
            // 4:2:0 has half the chroma lines; its neighbouring line stands in for the farther one.
            const size_t chromaLine = static_cast<size_t>(kPairs) * (mixed ? line / 2 : line);
            const size_t fartherLine = static_cast<size_t>(kPairs) * (line / 2 + 1) % blue.size();
            uint8_t* const into = uyvy.data() + static_cast<size_t>(4) * kPairs * line;
            if (mixed)
                PackUyvyFromWideMixed(into, lumas, {blue.data() + chromaLine, blue.data() + fartherLine},
                                      {red.data() + chromaLine, red.data() + fartherLine}, kPairs, set);
            else
                PackUyvyFromWide(into, lumas, blue.data() + chromaLine, red.data() + chromaLine, kPairs, set);
        }
        benchmark::DoNotOptimize(uyvy.data());
    }
    state.counters["share"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFramePeriod,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void EightBit420(benchmark::State& state) {
    const auto set = static_cast<VectorSet>(state.range(0));
    if (!CanRun(set))
        return state.SkipWithError("this processor does not run the set");
    const std::vector<uint8_t> luma = Ramp<uint8_t>(size_t{2} * kPairs * kLines, 16, 219);
    const std::vector<uint8_t> blue = Ramp<uint8_t>(size_t{kPairs} * kLines / 2, 112, 32);
    const std::vector<uint8_t> red = blue;
    std::vector<uint8_t> uyvy(static_cast<size_t>(4) * kPairs * kLines);
    for (auto _ : state) {
        for (int line = 0; line < kLines; ++line) {
            const size_t chromaLine = static_cast<size_t>(kPairs) * (line / 2);
            const size_t fartherLine = static_cast<size_t>(kPairs) * (line / 2 + 1) % blue.size();
            PackUyvyMixed(uyvy.data() + static_cast<size_t>(4) * kPairs * line,
                          luma.data() + static_cast<size_t>(2) * kPairs * line,
                          {blue.data() + chromaLine, blue.data() + fartherLine},
                          {red.data() + chromaLine, red.data() + fartherLine}, kPairs, set);
        }
        benchmark::DoNotOptimize(uyvy.data());
    }
    state.counters["share"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFramePeriod,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void TenBit422(benchmark::State& state) {
    RepackPicture(state, false);
}
void TenBit420(benchmark::State& state) {
    RepackPicture(state, true);
}

} // namespace

BENCHMARK(TenBit422)->Apply(EveryVectorSet);
BENCHMARK(TenBit420)->Apply(EveryVectorSet);
BENCHMARK(EightBit420)->Apply(EveryVectorSet);
