#pragma once

#include "media/core/XFilterGraph.h"
#include "media/output/XOutputControl.h"
#include "media/player/XTPlayer2.h"
#include "common/foundation/Event.h"
#include "platform/system/Clock.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>

// The seconds that the player takes, unpaced, to send the whole clip through the network output; -1 when it cannot.
// Without a converter the player fits the pictures itself. For benchmarks, which link the player and the outputs.
inline double SecondsToPlayUnpaced(const QString& clip, int standardId, OutputMode mode,
                                   CXFrameConverter* converter = nullptr) {
    const CStopwatch watch;
    CEvent ended;
    CXTPlayer2 player;
    const std::shared_ptr<CXOutputControl> output = CreateNdiOutput();
    CXFilterGraph graph(std::make_shared<CXUnpacedClock>());
    player.Setup(standardId, mode);
    player.SetFrameConverter(converter);
    player.SetNotifyCallback([&](PlayerNotifyCode code, uint32_t) {
        if (code == PlayerNotifyCode::ClipEnded)
            ended.Set();
    });
    graph.AddFilter(player);
    graph.AddFilter(output->GetFilter());
    for (const int pin : {0, 1})
        player.GetPin(pin)->Connect(output->GetFilter()->GetPin(pin));
    if (!output->Open("Benchmark", standardId, mode) || player.AddClip(clip, 0, 0, 0, 1, false) != kMediaOk)
        return -1;
    player.Play();
    if (!graph.Run())
        return -1;
    ended.Wait();
    return watch.GetElapsed();
}

// A clip that ffmpeg makes in the folder from the arguments, split at each space.
inline QString MakeClip(const CScratchFolder& folder, const QString& file, const QString& arguments) {
    const QString clip = folder.Path(file);
    RunTool("ffmpeg", arguments.split(' ') << clip);
    return clip;
}

// Five seconds of 2160p50 H.264 under moving grain, as the channel bench's.
inline QString MakeUhd2160p50Clip(const CScratchFolder& folder) {
    return MakeClip(folder, "uhd.mov",
                    "-f lavfi -i testsrc2=s=3840x2160:r=50:d=5,noise=alls=14:allf=t+u -c:v libx264 -preset veryfast "
                    "-b:v 60M -maxrate 60M -bufsize 60M -pix_fmt yuv420p");
}

// Twenty seconds of 1080p25 H.264 with sound, as a broadcaster's camera might give it.
inline QString MakeHd1080Clip(const CScratchFolder& folder) {
    return MakeClip(folder, "clip.mp4",
                    "-f lavfi -i testsrc2=s=1920x1080:r=25:d=20 -f lavfi -i sine=r=48000:d=20 -c:v libx264 -preset "
                    "veryfast -b:v 15M -pix_fmt yuv420p");
}

// Ten seconds of 1080i50 that look like a station's: moving pictures under moving grain, with stereo sound. The same
// recipes as bench/e2e/station.py.
enum class StationClip { H264, Mpeg2, ProRes };

inline QString MakeStationClip(const CScratchFolder& folder, StationClip kind) {
    struct Recipe {
        const char* file;
        const char* options;
    };
    static constexpr Recipe kRecipes[] = {
        {"h264.mov", "-c:v libx264 -preset veryfast -b:v 20M -maxrate 20M -bufsize 20M -flags +ildct+ilme "
                     "-x264-params tff=1 -pix_fmt yuv420p -c:a pcm_s16le"},
        {"mpeg2.mxf", "-c:v mpeg2video -pix_fmt yuv422p -b:v 50M -minrate 50M -maxrate 50M -bufsize 17M -g 12 -bf 2 "
                      "-flags +ildct+ilme -top 1 -c:a pcm_s16le"},
        {"prores.mov", "-c:v prores_ks -profile:v 3 -pix_fmt yuv422p10le -c:a pcm_s16le"},
    };
    const Recipe& recipe = kRecipes[static_cast<int>(kind)];
    const QString clip = folder.Path(recipe.file);
    RunTool("ffmpeg", QString("-f lavfi -i testsrc2=s=1920x1080:r=25:d=10,noise=alls=24:allf=t+u -f lavfi "
                              "-i sine=f=1000:r=48000:d=10 %1 -ac 2")
                              .arg(recipe.options)
                              .split(' ')
                          << clip);
    return clip;
}

// What one run cost: wall and CPU seconds, and the most memory resident at once, in MiB. Negative seconds: it failed.
struct RunCost {
    double seconds = -1;
    double cpuSeconds = 0;
    double peakMib = 0;
};

// VmHWM of a /proc status file.
inline double ReadPeakMib(const QByteArray& status) {
    for (const QByteArray& line : status.split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

// A run within this process, whose CPU time counts all its threads, and whose peak memory is counted afresh from the
// start of the run: what the process held before is part of it.
template <class Run>
RunCost MeasureInProcess(Run run) {
    const auto cpu = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
        return seconds(usage.ru_utime) + seconds(usage.ru_stime);
    };
    QFile resetPeak("/proc/self/clear_refs");
    if (resetPeak.open(QIODevice::WriteOnly))
        resetPeak.write("5");
    resetPeak.close();
    const double cpuBefore = cpu();
    const CStopwatch watch;
    if (!run())
        return {};
    RunCost cost = {watch.GetElapsed(), cpu() - cpuBefore};
    QFile status("/proc/self/status");
    if (status.open(QIODevice::ReadOnly))
        cost.peakMib = ReadPeakMib(status.readAll());
    return cost;
}

// The peak of a tool is read from its own memory while it runs: what the kernel counts for a child includes the memory
// of the process that started it.
inline RunCost MeasureTool(const QString& program, const QStringList& arguments) {
    QByteArrayList words = {program.toUtf8()};
    for (const QString& argument : arguments)
        words << argument.toUtf8();
    std::vector<char*> pointers(words.size() + 1);
    std::ranges::transform(words, pointers.begin(), [](QByteArray& word) { return word.data(); });
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (const int descriptor : {0, 1, 2})
        posix_spawn_file_actions_addopen(&actions, descriptor, "/dev/null", O_RDWR, 0);
    const CStopwatch watch;
    pid_t child = 0;
    const int error = posix_spawnp(&child, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return {};
    RunCost cost;
    int status = -1;
    rusage usage{};
    while (wait4(child, &status, WNOHANG, &usage) == 0) {
        QFile memory(QString("/proc/%1/status").arg(child));
        if (memory.open(QIODevice::ReadOnly))
            cost.peakMib = std::max(cost.peakMib, ReadPeakMib(memory.readAll()));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
    cost.seconds = watch.GetElapsed();
    cost.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return cost;
}

// Runs both for every iteration, gives ours as the iteration's time and reports ours over ffmpeg's for the wall time
// ("ratio") and the CPU time ("cpu_ratio"), with the peaks of resident memory in MiB ("peak_mib", "ffmpeg_peak_mib").
// Each returns a RunCost.
template <class Ours, class Theirs>
void CompareWithFfmpeg(benchmark::State& state, Ours costOfOurs, Theirs costOfFfmpeg) {
    RunCost ours = {0};
    RunCost theirs = {0};
    for (auto _ : state) {
        const RunCost reference = costOfFfmpeg();
        const RunCost cost = costOfOurs();
        if (reference.seconds < 0 || cost.seconds < 0)
            return state.SkipWithError("The clip cannot be played");
        state.SetIterationTime(cost.seconds);
        ours = {ours.seconds + cost.seconds, ours.cpuSeconds + cost.cpuSeconds, std::max(ours.peakMib, cost.peakMib)};
        theirs = {theirs.seconds + reference.seconds, theirs.cpuSeconds + reference.cpuSeconds,
                  std::max(theirs.peakMib, reference.peakMib)};
    }
    state.counters["ratio"] = ours.seconds / theirs.seconds;
    state.counters["cpu_ratio"] = ours.cpuSeconds / theirs.cpuSeconds;
    state.counters["peak_mib"] = ours.peakMib;
    state.counters["ffmpeg_peak_mib"] = theirs.peakMib;
}
