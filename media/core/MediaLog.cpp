#include "media/core/MediaLog.h"

#include <mutex>

namespace {

struct LogState {
    std::mutex mutex;
    MediaLogSink sink;
};

// Never destroyed: the threads of a global player may log while the process ends.
LogState& State() {
    static auto* state = new LogState;
    return *state;
}

} // namespace

void SetMediaLogSink(MediaLogSink sink) {
    const std::lock_guard lock(State().mutex);
    State().sink = std::move(sink);
}

void LogMedia(const QString& tag, const QString& text) {
    const std::lock_guard lock(State().mutex);
    if (State().sink)
        State().sink(tag, text);
}
