#include "platform/system/Priority.h"

#include <QDir>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

// Linux keeps one nice value for each thread. A thread's is the value that the process started with, plus the
// process's offset, plus its own.

namespace {

constexpr int kMinNice = -20;
constexpr int kMaxNice = 19;

std::mutex g_mutex;
int g_processOffset = 0;

int GetNice(int threadId) {
    return getpriority(PRIO_PROCESS, static_cast<id_t>(threadId));
}

bool SetNice(int threadId, int nice) {
    return setpriority(PRIO_PROCESS, static_cast<id_t>(threadId), nice) == 0;
}

struct NiceRange {
    int initial;
    int lowest; // that the user may set

    bool CanRaise() const { return lowest < initial; }
    int At(int offset) const { return std::clamp(initial + offset, lowest, kMaxNice); }
};

// Limits, capabilities and containers all have a say, so a thread of its own tries it out.
const NiceRange& GetNiceRange() {
    static const NiceRange range = [] {
        NiceRange found{GetNice(getpid()), kMinNice};
        std::thread([&found] {
            while (found.lowest < found.initial && !SetNice(GetCurrentThreadId(), found.lowest))
                ++found.lowest;
        }).join();
        return found;
    }();
    return range;
}

int NiceOffset(ProcessPriority priority) {
    switch (priority) {
    case ProcessPriority::AboveNormal:
        return -3;
    case ProcessPriority::High:
        return -6;
    case ProcessPriority::RealTime:
        return -12;
    default:
        return 0;
    }
}

int NiceOffset(ThreadPriority priority) {
    constexpr int kNicePerLevel = -2;
    constexpr int kMaxOffset = 8;
    return std::clamp(static_cast<int>(priority) * kNicePerLevel, -kMaxOffset, kMaxOffset);
}

std::vector<int> ListThreads() {
    std::vector<int> threadIds;
    for (const QString& name : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        threadIds.push_back(name.toInt());
    return threadIds;
}

} // namespace

bool SetProcessPriority(ProcessPriority priority) {
    const std::lock_guard lock(g_mutex);
    const NiceRange& range = GetNiceRange();
    const int offset = NiceOffset(priority);
    if (!range.CanRaise())
        return offset == 0;

    const int shift = range.At(offset) - range.At(g_processOffset);
    for (const int threadId : ListThreads())
        SetNice(threadId, std::clamp(GetNice(threadId) + shift, range.lowest, kMaxNice));
    g_processOffset = offset;
    return true;
}

bool SetProcessIoPriority(int level) {
    // The best-effort class needs no privilege; within it 0 is the most urgent.
    constexpr int kWhoThread = 1;
    constexpr int kBestEffortClass = 2 << 13;
    constexpr int kUrgency[] = {7, 6, 4, 0};
    const int value = kBestEffortClass | kUrgency[std::clamp(level, 0, 3)];
    for (const int threadId : ListThreads()) {
        if (syscall(SYS_ioprio_set, kWhoThread, threadId, value) != 0 && errno != ESRCH)
            return false;
    }
    return true;
}

int GetCurrentThreadId() {
    return gettid();
}

bool SetThreadPriority(int threadId, ThreadPriority priority) {
    const std::lock_guard lock(g_mutex);
    const NiceRange& range = GetNiceRange();
    return range.CanRaise() && SetNice(threadId, range.At(g_processOffset + NiceOffset(priority)));
}

void SetCurrentThreadName(const char* name) {
    prctl(PR_SET_NAME, name);
}
