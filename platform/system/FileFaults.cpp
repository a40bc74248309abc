#include "platform/system/FileFaults.h"

#include <mutex>

namespace {

std::mutex g_hookMutex;
FileFaultHook g_hook;

} // namespace

void SetFileFaultHook(FileFaultHook hook) {
    const std::lock_guard lock(g_hookMutex);
    g_hook = std::move(hook);
}

int GetInjectedFileFault(FileStep step, const QString& path) {
    std::unique_lock lock(g_hookMutex);
    const FileFaultHook hook = g_hook;
    lock.unlock();
    return hook ? hook(step, path) : 0;
}
