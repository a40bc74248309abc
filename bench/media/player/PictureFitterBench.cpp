// What fitting one picture to 1080i50 costs the player's thread. The counter "frames" is the share of a frame period,
// and "cpu" the same for the processor time of all threads, the scaler's helpers included.

#include "media/player/PictureFitter.h"

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

// A 50p source gives each frame two pictures, the later one for the second field.
void FitTo1080i50(benchmark::State& state, int width, int height, AVPixelFormat format, FieldMode fields,
                  bool twoPictures = false) {
    const VideoStandard& standard = *GetVideoStandard(kStandardHd1080i50);
    CPictureFitter fitter(standard, AV_PIX_FMT_UYVY422);
    // Four, since the fitter does not convert the same picture twice.
    CXAVFrame pictures[] = {{width, height, format}, {width, height, format}, {width, height, format},
                            {width, height, format}};
    for (CXAVFrame& picture : pictures) {
        picture.FillBlack();
        picture.SetFieldMode(fields);
    }
    int count = 0;
    const CStopwatch watch;
    const std::clock_t started = std::clock();
    for (auto _ : state) {
        const FeedFrame frame = {PictureKind::Frame, pictures[count % 2 * 2], false, 0,
                                 twoPictures ? pictures[count % 2 * 2 + 1] : CXAVFrame()};
        ++count;
        fitter.Fit(frame, {kVideoSdToHdByField | kVideoOutputAspect});
    }
    const double processor = static_cast<double>(std::clock() - started) / CLOCKS_PER_SEC;
    state.counters["frames"] = watch.GetElapsed() * standard.rate.ToDouble() / count;
    state.counters["cpu"] = processor * standard.rate.ToDouble() / count;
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
BENCHMARK_CAPTURE(FitTo1080i50, Hd1080, 1920, 1080, AV_PIX_FMT_YUV420P, FieldMode::TopFirst)->UseRealTime();
BENCHMARK_CAPTURE(FitTo1080i50, Hd1080p, 1920, 1080, AV_PIX_FMT_YUV420P, FieldMode::Progressive)->UseRealTime();
BENCHMARK_CAPTURE(FitTo1080i50, Nv12, 1920, 1080, AV_PIX_FMT_NV12, FieldMode::TopFirst)->UseRealTime();
BENCHMARK_CAPTURE(FitTo1080i50, TenBit, 1920, 1080, AV_PIX_FMT_YUV422P10, FieldMode::TopFirst)->UseRealTime();
