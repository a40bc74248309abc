#include "platform/system/SystemLoad.h"

#include "platform/system/Clock.h"

#include <ctime>
#include <fstream>
#include <limits>
#include <unistd.h>

namespace {

constexpr RefTime kMinInterval = 250 * kRefTimePerMs;

struct CpuSample {
    RefTime time = 0;
    double processSeconds = 0;
    int64_t totalTicks = 0;
    int64_t idleTicks = 0;
};

CpuSample TakeSample() {
    CpuSample sample{GetMonotonicTime(), static_cast<double>(std::clock()) / CLOCKS_PER_SEC};
    std::ifstream file("/proc/stat");
    std::string label;
    int64_t user = 0, nice = 0, system = 0, idle = 0, ioWait = 0, irq = 0, softIrq = 0, stolen = 0;
    file >> label >> user >> nice >> system >> idle >> ioWait >> irq >> softIrq >> stolen;
    sample.idleTicks = idle + ioWait;
    sample.totalTicks = user + nice + system + irq + softIrq + stolen + sample.idleTicks;
    return sample;
}

double Percent(double part, double whole) {
    return whole > 0 ? std::clamp(100 * part / whole, 0.0, 100.0) : 0;
}

CpuLoad LoadBetween(const CpuSample& from, const CpuSample& to) {
    const double ticks = static_cast<double>(to.totalTicks - from.totalTicks);
    const double idleTicks = static_cast<double>(to.idleTicks - from.idleTicks);
    const double seconds = static_cast<double>(to.time - from.time) / kRefTimePerSecond;
    const double processors = static_cast<double>(sysconf(_SC_NPROCESSORS_ONLN));
    const double process = Percent(to.processSeconds - from.processSeconds, seconds * processors);
    return {std::max(Percent(ticks - idleTicks, ticks), process), process};
}

} // namespace

CpuLoad GetCpuLoad() {
    static std::mutex mutex;
    static CpuSample last = TakeSample();
    static CpuLoad load;

    const std::lock_guard lock(mutex);
    if (GetMonotonicTime() - last.time >= kMinInterval) {
        const CpuSample now = TakeSample();
        load = LoadBetween(last, now);
        last = now;
    }
    return load;
}

MemoryStatus GetMemoryStatus() {
    MemoryStatus status;
    std::ifstream file("/proc/meminfo");
    std::string label;
    int64_t kibibytes = 0;
    while (file >> label >> kibibytes) {
        if (label == "MemTotal:")
            status.total = kibibytes * 1024;
        else if (label == "MemAvailable:")
            status.available = kibibytes * 1024;
        file.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return status;
}
