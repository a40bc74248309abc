#include "tests/support/faults/HeldReads.h"

#include "platform/system/FileFaults.h"

#include <QFileInfo>
#include <chrono>
#include <condition_variable>
#include <mutex>

struct CHeldReads::State {
    std::mutex mutex;
    std::condition_variable changed;
    int held = 0;
    bool released = false;
};

CHeldReads::CHeldReads(const QString& path) : m_state(std::make_shared<State>()) {
    SetFileFaultHook([state = m_state, target = QFileInfo(path)](FileStep step, const QString& read) {
        if (step != FileStep::Read || QFileInfo(read) != target)
            return 0;
        std::unique_lock lock(state->mutex);
        ++state->held;
        state->changed.notify_all();
        // A test that goes wrong fails rather than hangs.
        state->changed.wait_for(lock, std::chrono::seconds(30), [&] { return state->released; });
        return 0;
    });
}

CHeldReads::~CHeldReads() {
    Release();
    SetFileFaultHook(nullptr);
}

bool CHeldReads::WaitUntilHeld() const {
    std::unique_lock lock(m_state->mutex);
    return m_state->changed.wait_for(lock, std::chrono::seconds(60), [&] { return m_state->held > 0; });
}

void CHeldReads::Release() {
    const std::lock_guard lock(m_state->mutex);
    m_state->released = true;
    m_state->changed.notify_all();
}
