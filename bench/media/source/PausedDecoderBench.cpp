// What a picture decoder that was let go costs the picture after it: a clip of 10-bit 4:2:2 H.264 intra or DNxHD, as
// stations send them, read a picture at a time 40 ms apart, as the clip on air is, with two decoding threads. The
// counter "ms" is the mean time of the read that follows a pause (or, for ".../Kept", the same read without one).

#include "media/source/XFileSource.h"
#include "tests/support/TestSupport.h"

#include <benchmark/benchmark.h>

#include <thread>

namespace {

const QStringList kIntraH264 = {"-c:v", "libx264", "-profile:v", "high422", "-pix_fmt", "yuv422p10le", "-x264-params",
                                "keyint=1", "-b:v", "100M"};
const QStringList kDnxhd = {"-c:v", "dnxhd", "-b:v", "185M", "-pix_fmt", "yuv422p"};

void ReadAfterPause(benchmark::State& state, const QStringList& codec, bool pause) {
    const CScratchFolder folder;
    const QString path = folder.Path("clip.mov");
    RunTool("ffmpeg", QStringList{"-f", "lavfi", "-i", "testsrc2=s=1920x1080:r=25:d=4,noise=alls=24:allf=t+u"} + codec +
                          QStringList{path});
    CXFileSource source;
    if (source.Open(path, {.decodeThreads = 2}) != kMediaOk)
        return state.SkipWithError("the clip could not be opened");
    CXAVFrame frame;
    RefTime time = 0;
    double total = 0;
    int count = 0;
    for (auto _ : state) {
        if (source.ReadVideo(frame, time, kEndlessTime) != kMediaOk) {
            source.Seek(0);
            continue;
        }
        if (pause)
            source.PauseVideo();
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        const CStopwatch watch;
        if (source.ReadVideo(frame, time, kEndlessTime) != kMediaOk) {
            source.Seek(0);
            continue;
        }
        total += watch.GetElapsed();
        ++count;
    }
    state.counters["ms"] = count ? total * 1000 / count : 0;
}

} // namespace

BENCHMARK_CAPTURE(ReadAfterPause, IntraH264/Paused, kIntraH264, true)->Iterations(20);
BENCHMARK_CAPTURE(ReadAfterPause, IntraH264/Kept, kIntraH264, false)->Iterations(20);
BENCHMARK_CAPTURE(ReadAfterPause, Dnxhd/Paused, kDnxhd, true)->Iterations(20);
BENCHMARK_CAPTURE(ReadAfterPause, Dnxhd/Kept, kDnxhd, false)->Iterations(20);
