#pragma once

#include "media/core/MediaTypes.h"

#include <QString>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

struct AVIOInterruptCB;

// How long opening a clip, header and stream search included, may take. A clip that needs longer counts as one that
// cannot be opened: on a hung share or a device the wait would otherwise have no end.
constexpr std::chrono::milliseconds kClipOpenDeadline{2000};
// How long reading one packet, or seeking, may take before the file counts as unreadable from there on.
constexpr std::chrono::milliseconds kClipReadDeadline{2000};

// A test sets this to make opening a clip wait as a share that does not answer would, where no interrupt reaches: the
// time that the open of the path is held before it begins. Without one, which is how the programs run, no open
// waits. Any thread may be asking; null removes the hook.
using ClipOpenDelayHook = std::function<std::chrono::milliseconds(const QString& path)>;
void SetClipOpenDelayHook(ClipOpenDelayHook hook);
std::chrono::milliseconds GetInjectedOpenDelay(const QString& path);

// While it lives, FFmpeg's file operations on the calling thread give up at the deadline, through the interrupt
// callback below. Scopes nest; the inner one holds until it ends. For one thread, on its stack.
class CMediaDeadline {
public:
    explicit CMediaDeadline(std::chrono::milliseconds allowed);
    ~CMediaDeadline();
    CMediaDeadline(const CMediaDeadline&) = delete;
    CMediaDeadline& operator=(const CMediaDeadline&) = delete;

    bool HasPassed() const;

private:
    const std::chrono::steady_clock::time_point m_deadline;
    const CMediaDeadline* const m_outer;
};

// For the contexts of media files: interrupts when the calling thread's deadline has passed, never without one.
AVIOInterruptCB GetMediaInterrupt();

// Runs the job on a thread of its own and waits for its result at most `allowed`. Nothing when it takes longer: the
// result then goes to `discard`, on that thread, whenever it comes. For work that may wait where no interrupt reaches,
// such as the system's open of a file on a share that hangs.
template <class Result>
std::optional<Result> CallWithin(std::chrono::milliseconds allowed, std::function<Result()> job,
                                 std::function<void(Result&)> discard) {
    struct Pending {
        std::mutex mutex;
        std::condition_variable done;
        std::optional<Result> result;
        bool abandoned = false;
    };
    auto pending = std::make_shared<Pending>();
    std::thread([pending, job = std::move(job), discard = std::move(discard)] {
        Result result = job();
        const std::lock_guard lock(pending->mutex);
        if (pending->abandoned)
            discard(result);
        else
            pending->result = std::move(result);
        pending->done.notify_one();
    }).detach();

    std::unique_lock lock(pending->mutex);
    if (!pending->done.wait_for(lock, allowed, [&] { return pending->result.has_value(); })) {
        pending->abandoned = true;
        return std::nullopt;
    }
    return std::move(pending->result);
}
