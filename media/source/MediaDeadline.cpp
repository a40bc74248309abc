#include "media/source/MediaDeadline.h"

#include "media/core/Ffmpeg.h"

namespace {

thread_local const CMediaDeadline* t_Deadline = nullptr;

std::mutex g_delayHookMutex;
ClipOpenDelayHook g_delayHook;

int IsPastDeadline(void*) {
    return t_Deadline && t_Deadline->HasPassed();
}

} // namespace

void SetClipOpenDelayHook(ClipOpenDelayHook hook) {
    const std::lock_guard lock(g_delayHookMutex);
    g_delayHook = std::move(hook);
}

std::chrono::milliseconds GetInjectedOpenDelay(const QString& path) {
    ClipOpenDelayHook hook;
    {
        const std::lock_guard lock(g_delayHookMutex);
        hook = g_delayHook;
    }
    return hook ? hook(path) : std::chrono::milliseconds{};
}

CMediaDeadline::CMediaDeadline(std::chrono::milliseconds allowed)
    : m_deadline(std::chrono::steady_clock::now() + allowed), m_outer(t_Deadline) {
    t_Deadline = this;
}

CMediaDeadline::~CMediaDeadline() {
    t_Deadline = m_outer;
}

bool CMediaDeadline::HasPassed() const {
    return std::chrono::steady_clock::now() >= m_deadline;
}

AVIOInterruptCB GetMediaInterrupt() {
    return {IsPastDeadline, nullptr};
}
