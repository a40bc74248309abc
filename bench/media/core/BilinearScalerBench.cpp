// What our own bilinear scale costs one thread for the lines of one field of a 1080i50 frame, in each vector set:
// a 50p picture of 720 or 2160 lines, and a field of standard definition, its 720 samples into 1440 or 1920. The
// counter "share" is the part of a field period (20 ms) that one field takes; the sets' times side by side give the
// vector loops' gain within one run.

#include "bench/media/core/VectorSetArgs.h"
#include "media/core/BandWorkers.h"
#include "media/core/BilinearScaler.h"
#include "media/core/Ffmpeg.h"

#include <benchmark/benchmark.h>

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr double kFieldPeriod = 0.020;

// A 4:2:0 picture that starts on a large page and asks the system to map its whole large pages as such, as the
// decoders' pool maps a 2160p picture (media/source/PicturePool.cpp). On small pages each of its rows is a page of its
// own, which the channel's pictures' rows are not.
CXAVFrame OnLargePages(int width, int height) {
    constexpr size_t kLargePage = size_t{2} << 20;
    constexpr int kRowBytes = 64;
    CXAVFrame picture;
    AVFrame& frame = *picture.Get();
    frame.width = width;
    frame.height = height;
    frame.format = AV_PIX_FMT_YUV420P;
    int pitches[4] = {};
    ptrdiff_t pitchesWide[4] = {};
    av_image_fill_linesizes(pitches, AV_PIX_FMT_YUV420P, FFALIGN(width, kRowBytes));
    for (int plane = 0; plane < 4; ++plane)
        pitchesWide[plane] = pitches[plane];
    size_t planeSizes[4] = {};
    if (av_image_fill_plane_sizes(planeSizes, AV_PIX_FMT_YUV420P, height, pitchesWide) < 0)
        return {};
    const size_t size = planeSizes[0] + planeSizes[1] + planeSizes[2];
    void* block = nullptr;
    if (posix_memalign(&block, kLargePage, size) != 0)
        return {};
    madvise(block, size / kLargePage * kLargePage, MADV_HUGEPAGE);
    frame.buf[0] = av_buffer_create(
        static_cast<uint8_t*>(block), size, [](void*, uint8_t* data) { std::free(data); }, nullptr, 0);
    if (!frame.buf[0]) {
        std::free(block);
        return {};
    }
    av_image_fill_pointers(frame.data, AV_PIX_FMT_YUV420P, height, frame.buf[0]->data, pitches);
    std::copy_n(pitches, 4, frame.linesize);
    return picture;
}

// Each field from the next of `pictures` sources in turn, into the next of as many frames: with enough of them, more
// than the caches hold, each comes from memory, as in a channel.
void ScaleField(benchmark::State& state, VectorSet set, int width, int height, int outWidth, int outHeight, int step,
                int pictures = 1, LineWrites writes = LineWrites::Cached, bool largePages = false) {
    if (!CanRun(set))
        return state.SkipWithError("this processor does not run the set");
    std::vector<CXAVFrame> sources;
    std::vector<CXAVFrame> fields;
    for (int picture = 0; picture < pictures; ++picture) {
        CXAVFrame& source = sources.emplace_back(largePages ? OnLargePages(width, height)
                                                            : CXAVFrame(width, height, AV_PIX_FMT_YUV420P));
        if (source.IsEmpty())
            return state.SkipWithError("no memory for the pictures");
        for (int plane = 0; plane < 3; ++plane) {
            for (int row = 0; row < (plane ? height / 2 : height); ++row)
                std::memset(source.GetData(plane) + static_cast<ptrdiff_t>(row) * source.GetPitch(plane),
                            16 + (row + picture) % 200, source.GetPitch(plane));
        }
        fields.emplace_back(outWidth, outHeight, AV_PIX_FMT_UYVY422).FillBlack();
    }
    CBilinearScaler scaler(set);
    CBandWorkers workers(1);
    size_t next = 0;
    for (auto _ : state) {
        scaler.Scale(fields[next], sources[next], {0, step, outHeight}, workers, writes);
        next = (next + 1) % sources.size();
    }
    state.counters["share"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFieldPeriod,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Hd720p50(benchmark::State& state) {
    ScaleField(state, static_cast<VectorSet>(state.range(0)), 1280, 720, 1920, 1080, 2);
}
void Uhd2160p50(benchmark::State& state) {
    ScaleField(state, static_cast<VectorSet>(state.range(0)), 3840, 2160, 1920, 1080, 2);
}
// Eight pictures of 12 MiB, in memory; written through the caches (0) or past them (1), from pictures on small pages
// (0) or on large ones (1), as the channel's are.
void Uhd2160p50FromMemory(benchmark::State& state) {
    ScaleField(state, static_cast<VectorSet>(state.range(0)), 3840, 2160, 1920, 1080, 2, 8,
               state.range(1) ? LineWrites::Streamed : LineWrites::Cached, state.range(2) != 0);
}
void SdField4By3(benchmark::State& state) {
    ScaleField(state, static_cast<VectorSet>(state.range(0)), 720, 288, 1440, 540, 1);
}
void SdField16By9(benchmark::State& state) {
    ScaleField(state, static_cast<VectorSet>(state.range(0)), 720, 288, 1920, 540, 1);
}

} // namespace

BENCHMARK(Hd720p50)->Apply(EveryVectorSet);
BENCHMARK(Uhd2160p50)->Apply(EveryVectorSet);
BENCHMARK(Uhd2160p50FromMemory)->ArgNames({"set", "streamed", "large"})->ArgsProduct({{1, 2}, {0, 1}, {0, 1}});
BENCHMARK(SdField4By3)->Apply(EveryVectorSet);
BENCHMARK(SdField16By9)->Apply(EveryVectorSet);
