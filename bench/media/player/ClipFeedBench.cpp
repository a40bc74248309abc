// The pace that a 2160p50 clip keeps for 1080i50 when nothing paces it: decoded on the threads that the player gives
// such a clip, with its pictures narrowed beside the decoder or left as they are, and fitted as the player fits them,
// each frame as it is taken. The counter "fps" is frames of the output a second, which the channel needs 25 of, and
// "cpu" the processor time of all threads in frame periods, each frame's.

#include "media/player/XClipFeed.h"
#include "tests/support/media/UnpacedPlayout.h"

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

void Feed2160p50(benchmark::State& state, bool narrowed) {
    const VideoStandard& standard = *GetVideoStandard(kStandardHd1080i50);
    const CScratchFolder folder;
    const QString clip = MakeUhd2160p50Clip(folder);
    constexpr int kFramesAhead = 5;
    int frames = 0;
    double seconds = 0;
    const std::clock_t started = std::clock();
    for (auto _ : state) {
        auto source = std::make_unique<CXFileSource>();
        if (source->Open(clip, {.decodeThreads = 2, .fastDecodeThreads = 3}) != kMediaOk) {
            state.SkipWithError("the clip does not open");
            return;
        }
        CXClipFeed feed(std::move(source), standard.rate, kFramesAhead, false);
        if (narrowed)
            feed.NarrowPictures(standard, AV_PIX_FMT_UYVY422, {}, std::make_shared<CXFramePool>(1));
        feed.Seek(0);
        CPictureFitter fitter(standard, AV_PIX_FMT_UYVY422);
        CEvent changed;
        const CStopwatch watch;
        feed.Start(changed);
        feed.GoOnAir();
        std::vector<int16_t> sound(2 * kAudioChannels * 960);
        for (FeedState polled; (polled = feed.Poll()) != FeedState::Ended;) {
            if (polled == FeedState::Pending) {
                changed.Wait();
                continue;
            }
            benchmark::DoNotOptimize(fitter.Fit(feed.Take(sound), {}).GetData());
            ++frames;
        }
        seconds += watch.GetElapsed();
        state.SetIterationTime(watch.GetElapsed());
    }
    const double processor = static_cast<double>(std::clock() - started) / CLOCKS_PER_SEC;
    state.counters["fps"] = frames / seconds;
    state.counters["cpu"] = processor * standard.rate.ToDouble() / frames;
}

} // namespace

BENCHMARK_CAPTURE(Feed2160p50, AsDecoded, false)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Feed2160p50, Narrowed, true)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
