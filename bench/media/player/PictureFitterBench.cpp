// What fitting one picture to 1080i50 costs the player's thread. The counter "frames" is the share of a frame period,
// and "cpu" the same for the processor time of all threads, the scaler's helpers included. Narrowed, each frame's
// pictures are first made a frame of the output, as the clip's narrowing thread makes them, and fitted from that;
// "narrowing" is the narrowing's own share of the frame period.

#include "media/player/PictureNarrower.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <optional>

namespace {

// A 50p source gives each frame two pictures, the later one for the second field.
void FitTo1080i50(benchmark::State& state, int width, int height, AVPixelFormat format, FieldMode fields,
                  bool twoPictures = false, bool narrowed = false) {
    const VideoStandard& standard = *GetVideoStandard(kStandardHd1080i50);
    const VideoOptions options = {kVideoSdToHdByField | kVideoOutputAspect};
    CPictureFitter fitter(standard, AV_PIX_FMT_UYVY422);
    std::optional<CPictureNarrower> narrower;
    if (narrowed)
        narrower.emplace(standard, AV_PIX_FMT_UYVY422, options, std::make_shared<CXFramePool>());
    // Four, since the fitter does not convert the same picture twice.
    CXAVFrame pictures[] = {{width, height, format}, {width, height, format}, {width, height, format},
                            {width, height, format}};
    for (CXAVFrame& picture : pictures) {
        picture.FillBlack();
        picture.SetFieldMode(fields);
    }
    int count = 0;
    double narrowing = 0;
    const CStopwatch watch;
    const std::clock_t started = std::clock();
    for (auto _ : state) {
        FeedFrame frame = {PictureKind::Frame, pictures[count % 2 * 2], false, 0,
                           twoPictures ? pictures[count % 2 * 2 + 1] : CXAVFrame()};
        ++count;
        if (narrower) {
            const CStopwatch narrowWatch;
            frame = narrower->Narrow(std::move(frame));
            narrowing += narrowWatch.GetElapsed();
        }
        fitter.Fit(frame, options);
    }
    const double processor = static_cast<double>(std::clock() - started) / CLOCKS_PER_SEC;
    state.counters["frames"] = watch.GetElapsed() * standard.rate.ToDouble() / count;
    state.counters["cpu"] = processor * standard.rate.ToDouble() / count;
    if (narrower)
        state.counters["narrowing"] = narrowing * standard.rate.ToDouble() / count;
}

} // namespace

BENCHMARK_CAPTURE(FitTo1080i50, Dv, 720, 576, AV_PIX_FMT_YUV420P, FieldMode::BottomFirst)->UseRealTime();
BENCHMARK_CAPTURE(FitTo1080i50, Hd720, 1280, 720, AV_PIX_FMT_YUV420P, FieldMode::Progressive)->UseRealTime();
BENCHMARK_CAPTURE(FitTo1080i50, Hd720p50, 1280, 720, AV_PIX_FMT_YUV420P, FieldMode::Progressive, true)->UseRealTime();
BENCHMARK_CAPTURE(FitTo1080i50, Hd720p50TenBit422, 1280, 720, AV_PIX_FMT_YUV422P10, FieldMode::Progressive, true)
    ->UseRealTime();
BENCHMARK_CAPTURE(FitTo1080i50, Hd720p50TenBit420, 1280, 720, AV_PIX_FMT_YUV420P10, FieldMode::Progressive, true)
    ->UseRealTime();
BENCHMARK_CAPTURE(FitTo1080i50, Uhd2160p50, 3840, 2160, AV_PIX_FMT_YUV420P, FieldMode::Progressive, true)
    ->UseRealTime();
BENCHMARK_CAPTURE(FitTo1080i50, Uhd2160p50Narrowed, 3840, 2160, AV_PIX_FMT_YUV420P, FieldMode::Progressive, true, true)
    ->UseRealTime();
BENCHMARK_CAPTURE(FitTo1080i50, Uhd2160p50Yuv444, 3840, 2160, AV_PIX_FMT_YUV444P, FieldMode::Progressive, true)
    ->UseRealTime();
BENCHMARK_CAPTURE(FitTo1080i50, Uhd2160p50Yuv444Narrowed, 3840, 2160, AV_PIX_FMT_YUV444P, FieldMode::Progressive, true,
                  true)
    ->UseRealTime();
BENCHMARK_CAPTURE(FitTo1080i50, Hd1080, 1920, 1080, AV_PIX_FMT_YUV420P, FieldMode::TopFirst)->UseRealTime();
BENCHMARK_CAPTURE(FitTo1080i50, Hd1080p, 1920, 1080, AV_PIX_FMT_YUV420P, FieldMode::Progressive)->UseRealTime();
BENCHMARK_CAPTURE(FitTo1080i50, Nv12, 1920, 1080, AV_PIX_FMT_NV12, FieldMode::TopFirst)->UseRealTime();
BENCHMARK_CAPTURE(FitTo1080i50, TenBit, 1920, 1080, AV_PIX_FMT_YUV422P10, FieldMode::TopFirst)->UseRealTime();
BENCHMARK_CAPTURE(FitTo1080i50, TenBitNarrowed, 1920, 1080, AV_PIX_FMT_YUV422P10, FieldMode::TopFirst, false, true)
    ->UseRealTime();
BENCHMARK_CAPTURE(FitTo1080i50, TenBit420p50Narrowed, 1920, 1080, AV_PIX_FMT_YUV420P10, FieldMode::Progressive, true,
                  true)
    ->UseRealTime();
BENCHMARK_CAPTURE(FitTo1080i50, EightBit422, 1920, 1080, AV_PIX_FMT_YUV422P, FieldMode::TopFirst)->UseRealTime();
