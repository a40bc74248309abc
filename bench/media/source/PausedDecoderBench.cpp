// What a picture decoder that was let go costs the picture after it: a clip of 10-bit 4:2:2 H.264 intra or DNxHD, as
// stations send them, read a picture at a time 40 ms apart, as the clip on air is, with two decoding threads. The
// counter "ms" is the mean time of the read that follows a pause (or, for ".../Kept", the same read without one).
//
// A long-GOP clip cannot go on from its packets alone: a decoder opened afresh must decode again from the key frame.
// For the station's HEVC Main 10 1080p50 clip, cued at its key frame, "ReadHevc/SecondFrameAfterCut/FromKeyFrame" gives
// the time from the cut to the picture that completes the clip's second frame (its fourth: the cued clip has its first
// frame's two and the one after them) when the decoder is opened afresh and decodes again from the key frame, and
// ".../Kept" that of the same picture from the decoder that the clip kept. "ReadHevc/DecodeRate" reads the clip through
// and gives its pictures a second.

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

const QStringList kHevc50p = {"-c:v", "libx265", "-preset", "veryfast", "-pix_fmt", "yuv420p10le", "-b:v", "25M",
                               "-x265-params", "log-level=error"};

QString MakeHevcClip(const CScratchFolder& folder) {
    const QString path = folder.Path("hevc.mov");
    RunTool("ffmpeg", QStringList{"-f", "lavfi", "-i", "testsrc2=s=1920x1080:r=50:d=4,noise=alls=24:allf=t+u"} +
                          kHevc50p + QStringList{path});
    return path;
}

enum class HevcRead { FromKeyFrame, Kept, Through };

void ReadHevc(benchmark::State& state, HevcRead read) {
    const CScratchFolder folder;
    const QString path = MakeHevcClip(folder);
    CXAVFrame frame;
    RefTime time = 0;
    double total = 0;
    int count = 0;
    for (auto _ : state) {
        CXFileSource source;
        if (source.Open(path, {.decodeThreads = 2}) != kMediaOk)
            return state.SkipWithError("the clip could not be opened");
        if (read == HevcRead::Through) {
            const CStopwatch watch;
            while (source.ReadVideo(frame, time, kEndlessTime) == kMediaOk)
                ++count;
            total += watch.GetElapsed();
            continue;
        }
        for (int picture = 0; picture < 3; ++picture)
            if (source.ReadVideo(frame, time, kEndlessTime) != kMediaOk)
                return state.SkipWithError("the clip could not be read");
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        const CStopwatch watch;
        if (read == HevcRead::FromKeyFrame)
            source.Seek(time + FramesToTime(1, {50, 1}));
        if (source.ReadVideo(frame, time, kEndlessTime) != kMediaOk)
            return state.SkipWithError("the clip could not be read");
        total += watch.GetElapsed();
        ++count;
    }
    if (read == HevcRead::Through)
        state.counters["pictures/s"] = total > 0 ? count / total : 0;
    else
        state.counters["ms"] = count ? total * 1000 / count : 0;
}

} // namespace

BENCHMARK_CAPTURE(ReadAfterPause, IntraH264/Paused, kIntraH264, true)->Iterations(20);
BENCHMARK_CAPTURE(ReadAfterPause, IntraH264/Kept, kIntraH264, false)->Iterations(20);
BENCHMARK_CAPTURE(ReadAfterPause, Dnxhd/Paused, kDnxhd, true)->Iterations(20);
BENCHMARK_CAPTURE(ReadAfterPause, Dnxhd/Kept, kDnxhd, false)->Iterations(20);
BENCHMARK_CAPTURE(ReadHevc, SecondFrameAfterCut/FromKeyFrame, HevcRead::FromKeyFrame)->Iterations(20);
BENCHMARK_CAPTURE(ReadHevc, SecondFrameAfterCut/Kept, HevcRead::Kept)->Iterations(20);
BENCHMARK_CAPTURE(ReadHevc, DecodeRate, HevcRead::Through)->Iterations(3);
