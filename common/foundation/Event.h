#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

// A signal between the threads of one process; it starts clear.
class CEvent {
public:
    enum class Mode {
        AutoReset,   // releases one wait and clears itself
        ManualReset, // stays set until Reset
    };

    explicit CEvent(Mode mode = Mode::AutoReset) : m_mode(mode) {}

    void Set();
    void Reset();

    void Wait();
    // False when the time ran out first.
    bool Wait(std::chrono::nanoseconds timeout);

private:
    const Mode m_mode;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_set = false;
};
