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
    const std::lock_guard lock(g_hookMutex);
    return g_hook ? g_hook(step, path) : 0;
}
