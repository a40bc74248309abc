#include "platform/system/Clock.h"
#include "playout/model/BlockItem.h"
#include "playout/model/ClipItem.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Seconds to save, load and time a playlist of that many clips.
double MeasureRound(int clips) {
    const QTemporaryDir folder;
    const QString path = folder.filePath("day.qzpl");
    ProgramLock lock;
    CBlockItem list(&lock);
    for (int index = 0; index < clips; ++index) {
        auto clip = std::make_unique<CClipItem>();
        clip->SetFile(QString("/media/clips/story-%1.mxf").arg(index));
        list.InsertItemAt(index, std::move(clip));
    }

    const CStopwatch watch;
    if (!list.SaveFile(path) || !list.LoadFile(path))
        return 0;
    list.CalcPlayTimesLocked(0, 0, 0);
    benchmark::DoNotOptimize(list.CalcSpan(list.GetItem(0)->GetId(), list.GetItem(clips - 1)->GetId()));
    return watch.GetElapsed();
}

// Ten times the items may take at most 15 times as long.
void TenfoldProgram(benchmark::State& state) {
    double small = 0;
    double large = 0;
    for (auto _ : state) {
        small += MeasureRound(5'000);
        large += MeasureRound(50'000);
    }
    state.counters["ratio"] = large / small;
}

// The expected times and the length of a program of 50,000 clips in one playlist, as the window asks for them once a
// second and, on air, on every tick: walked whole after a change, kept from the last walk while nothing has changed,
// and kept across a trim of the second clip, which every 65th time is walked whole.
enum class Times { Kept, Walked, Trimmed };
void TimesOfALargeProgram(benchmark::State& state) {
    const auto times = Times(state.range(0));
    ProgramLock lock;
    CBlockItem program(&lock);
    auto list = std::make_unique<CBlockItem>();
    for (int index = 0; index < 50'000; ++index) {
        auto clip = std::make_unique<CClipItem>();
        clip->SetFile(QString("/media/clips/story-%1.mxf").arg(index));
        clip->SetValidity(ClipMedia::kPlayable);
        clip->SetMediaDuration(40'000);
        list->InsertItemAt(index, std::move(clip));
    }
    program.InsertItemAt(0, std::move(list));
    CPlayItem& last = *program.GetItem(0)->GetItem(49'999);
    CPlayItem& second = *program.GetItem(0)->GetItem(1);
    int64_t now = 0;
    int64_t trim = 0;
    const uint64_t walks = CBlockItem::GetWalkCount();
    for (auto _ : state) {
        if (times == Times::Walked)
            last.OnChanged();
        if (times == Times::Trimmed)
            second.SetPropertyInt("TrimIn", trim = 1'000 - trim);
        program.CalcPlayTimesLocked(now += 1'000, 0, 0);
        benchmark::DoNotOptimize(last.GetPlayTimes());
        benchmark::DoNotOptimize(program.GetDuration());
    }
    state.counters["walks"] = double(CBlockItem::GetWalkCount() - walks);
    state.SetLabel(times == Times::Walked ? "walked" : times == Times::Kept ? "kept" : "trimmed");
}

} // namespace

BENCHMARK(TimesOfALargeProgram)
    ->Arg(int(Times::Walked))
    ->Arg(int(Times::Kept))
    ->Arg(int(Times::Trimmed))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(TenfoldProgram)->Unit(benchmark::kMillisecond)->Iterations(5);
