// What the repack of a 1080 picture into 8-bit UYVY costs one thread, in each vector set and each way of writing
// ("streamed" 1 past the caches): 8-bit 4:2:2, 10-bit 4:2:2, and 4:2:0 from 8 and 10 bits with each line's chroma
// mixed from two lines. The counter "share" is the part of a 1080i50 frame period (40 ms) that one picture takes; the sets' times
// side by side give the vector loops' gain within one run, and libswscale's pack of 8-bit 4:2:2 its time beside ours.

#include "media/core/Ffmpeg.h"
#include "media/core/UyvyLines.h"
#include "media/core/XAVFrame.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double kFramePeriod = 0.040;
constexpr int kPairs = 960;
constexpr int kLines = 1080;

void CountShare(benchmark::State& state) {
    state.counters["share"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFramePeriod,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Planes of mid grey with a little ramp, larger than the caches as a decoded picture is, and with its alignment.
CXAVFrame RampedPicture(AVPixelFormat format) {
    CXAVFrame picture(2 * kPairs, kLines, format);
    const bool wide = format != AV_PIX_FMT_YUV422P && format != AV_PIX_FMT_YUV420P;
    const bool halfLines = format == AV_PIX_FMT_YUV420P10LE || format == AV_PIX_FMT_YUV420P;
    for (int plane = 0; plane < 3; ++plane) {
        uint8_t* const bytes = picture.GetData(plane);
        const int lines = plane && halfLines ? kLines / 2 : kLines;
        const size_t size = static_cast<size_t>(picture.GetPitch(plane)) * lines;
        for (size_t at = 0; at < size; at += wide ? 2 : 1) {
            const int level = plane ? 112 + static_cast<int>(at % 32) : 16 + static_cast<int>(at % 219);
            if (wide)
                reinterpret_cast<uint16_t*>(bytes)[at / 2] = static_cast<uint16_t>(4 * level);
            else
                bytes[at] = static_cast<uint8_t>(level);
        }
    }
    return picture;
}

template <class Sample>
const Sample* LineOf(const CXAVFrame& picture, int plane, int line) {
    return reinterpret_cast<const Sample*>(picture.GetData(plane) + ptrdiff_t{line} * picture.GetPitch(plane));
}

void RepackPicture(benchmark::State& state, AVPixelFormat format, bool mixed) {
    const auto set = static_cast<VectorSet>(state.range(0));
    const LineWrites writes = state.range(1) ? LineWrites::Streamed : LineWrites::Cached;
    if (!CanRun(set))
        return state.SkipWithError("this processor does not run the set");
    const CXAVFrame source = RampedPicture(format);
    CXAVFrame uyvy(2 * kPairs, kLines, AV_PIX_FMT_UYVY422);
    for (auto _ : state) {
        for (int line = 0; line < kLines; ++line) {
            uint8_t* const into = uyvy.GetData() + ptrdiff_t{line} * uyvy.GetPitch();
            if (format == AV_PIX_FMT_YUV422P) {
                PackUyvy(into, LineOf<uint8_t>(source, 0, line), LineOf<uint8_t>(source, 1, line),
                         LineOf<uint8_t>(source, 2, line), kPairs, set, writes);
                continue;
            }
            if (format == AV_PIX_FMT_YUV420P) {
                const int nearer = line / 2;
                const int farther = (nearer + 1) % (kLines / 2);
                PackUyvyMixed(into, LineOf<uint8_t>(source, 0, line),
                              {LineOf<uint8_t>(source, 1, nearer), LineOf<uint8_t>(source, 1, farther)},
                              {LineOf<uint8_t>(source, 2, nearer), LineOf<uint8_t>(source, 2, farther)}, kPairs, set,
                              writes);
                continue;
            }
            const uint16_t* const lumas = LineOf<uint16_t>(source, 0, line);
            // 4:2:0 has half the chroma lines; its neighbouring line stands in for the farther one.
            const int chromaLine = mixed ? line / 2 : line;
            const int fartherLine = (line / 2 + 1) % kLines;
            if (mixed)
                PackUyvyFromWideMixed(
                    into, lumas, {LineOf<uint16_t>(source, 1, chromaLine), LineOf<uint16_t>(source, 1, fartherLine)},
                    {LineOf<uint16_t>(source, 2, chromaLine), LineOf<uint16_t>(source, 2, fartherLine)}, kPairs, set,
                    writes);
            else
                PackUyvyFromWide(into, lumas, LineOf<uint16_t>(source, 1, chromaLine),
                                 LineOf<uint16_t>(source, 2, chromaLine), kPairs, set, writes,
                                 state.range(2) && line + 1 < kLines
                                     ? WideLinesAhead{LineOf<uint16_t>(source, 0, line + 1),
                                                      LineOf<uint16_t>(source, 1, line + 1),
                                                      LineOf<uint16_t>(source, 2, line + 1)}
                                     : WideLinesAhead{});
        }
        FinishStreamedLines();
        benchmark::DoNotOptimize(uyvy.GetData());
    }
    CountShare(state);
}

void EightBit422(benchmark::State& state) {
    RepackPicture(state, AV_PIX_FMT_YUV422P, false);
}

void EightBit420(benchmark::State& state) {
    RepackPicture(state, AV_PIX_FMT_YUV420P, true);
}

void EightBit422ByLibswscale(benchmark::State& state) {
    const CXAVFrame source = RampedPicture(AV_PIX_FMT_YUV422P);
    CXAVFrame uyvy(2 * kPairs, kLines, AV_PIX_FMT_UYVY422);
    const FfmpegPtr<SwsContext> scaler(sws_getContext(2 * kPairs, kLines, AV_PIX_FMT_YUV422P, 2 * kPairs, kLines,
                                                      AV_PIX_FMT_UYVY422, SWS_BILINEAR, nullptr, nullptr, nullptr));
    for (auto _ : state)
        sws_scale(scaler.get(), source.Get()->data, source.Get()->linesize, 0, kLines, uyvy.Get()->data,
                  uyvy.Get()->linesize);
    CountShare(state);
}

// The lines of one field of a 10-bit 4:2:0 picture, as the narrowing of a 50p source makes them, each fetching the
// next line's planes ahead where "ahead" is 1.
void TenBit420Field(benchmark::State& state) {
    const auto set = static_cast<VectorSet>(state.range(0));
    const LineWrites writes = state.range(1) ? LineWrites::Streamed : LineWrites::Cached;
    const bool fetches = state.range(2) != 0;
    if (!CanRun(set))
        return state.SkipWithError("this processor does not run the set");
    const CXAVFrame source = RampedPicture(AV_PIX_FMT_YUV420P10LE);
    CXAVFrame uyvy(2 * kPairs, kLines, AV_PIX_FMT_UYVY422);
    const auto chroma = [&](int plane, int line) { return LineOf<uint16_t>(source, plane, std::max(line, 0)); };
    for (auto _ : state) {
        for (int line = 0; line < kLines; line += 2) {
            const int next = line + 2 < kLines ? line + 2 : line;
            const WideLinesAhead ahead = fetches ? WideLinesAhead{LineOf<uint16_t>(source, 0, next),
                                                                  chroma(1, next / 2), chroma(2, next / 2)}
                                                 : WideLinesAhead{};
            PackUyvyFromWideMixed(uyvy.GetData() + ptrdiff_t{line} * uyvy.GetPitch(), LineOf<uint16_t>(source, 0, line),
                                  {chroma(1, line / 2), chroma(1, line / 2 - 1)},
                                  {chroma(2, line / 2), chroma(2, line / 2 - 1)}, kPairs, set, writes, ahead);
        }
        FinishStreamedLines();
        benchmark::DoNotOptimize(uyvy.GetData());
    }
    CountShare(state);
}

void TenBit422(benchmark::State& state) {
    RepackPicture(state, AV_PIX_FMT_YUV422P10LE, false);
}
void TenBit420(benchmark::State& state) {
    RepackPicture(state, AV_PIX_FMT_YUV422P10LE, true);
}

// Each vector set, writing through the caches and past them.
void EverySetAndWay(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"set", "streamed"});
    for (const VectorSet set : {VectorSet::Portable, VectorSet::Ssse3, VectorSet::Avx2})
        for (const int streamed : {0, 1})
            bench->Args({static_cast<int>(set), streamed});
}

} // namespace

BENCHMARK(EightBit422)->Apply(EverySetAndWay);
BENCHMARK(EightBit422ByLibswscale);
BENCHMARK(EightBit420)->Apply(EverySetAndWay);
BENCHMARK(TenBit422)->ArgNames({"set", "streamed", "ahead"})->ArgsProduct({{0, 1, 2}, {0, 1}, {0, 1}});
BENCHMARK(TenBit420)->Apply(EverySetAndWay);
BENCHMARK(TenBit420Field)->ArgNames({"set", "streamed", "ahead"})->ArgsProduct({{1, 2}, {0, 1}, {0, 1}});
