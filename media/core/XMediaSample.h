#pragma once

#include "media/core/XAVFrame.h"

#include <QString>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stop_token>
#include <vector>

// What travels through the filter graph. For each frame a player delivers one video sample and then one audio sample
// with the same number; nobody changes them afterwards.
struct CXMediaSample {
    // Counts the frames since the graph began to run.
    int64_t frameNumber = 0;
    RefTime time = 0;
    RefTime duration = 0;
    // The frame does not follow the previous one in time, and is due at once.
    bool discontinuity = false;
};

struct CXVideoSample : CXMediaSample {
    CXAVFrame frame;
    // The closed caption that is current at this frame.
    QString caption;
};

struct CXAudioSample : CXMediaSample {
    // kAudioChannels interleaved channels.
    std::vector<int16_t> data;

    int GetSampleCount() const { return static_cast<int>(data.size() / kAudioChannels); }
};

using VideoSamplePtr = std::shared_ptr<const CXVideoSample>;
using AudioSamplePtr = std::shared_ptr<const CXAudioSample>;

// Bounds the samples that are under way, which is how an output's pace holds its player back. A sample's place is
// free again when its last holder lets go, which may be after the pool has gone. Any thread.
template <class Sample>
class CXSamplePool {
public:
    void SetCapacity(int capacity) {
        const std::lock_guard lock(m_state->mutex);
        m_state->capacity = capacity;
        m_state->freed.notify_all();
    }

    int GetCapacity() const {
        const std::lock_guard lock(m_state->mutex);
        return m_state->capacity;
    }

    int GetUsed() const {
        const std::lock_guard lock(m_state->mutex);
        return m_state->used;
    }

    // Waits for a free place; null when asked to stop.
    std::shared_ptr<Sample> Acquire(std::stop_token stop) {
        std::unique_lock lock(m_state->mutex);
        m_state->freed.wait(lock, stop, [this] { return m_state->used < m_state->capacity; });
        if (stop.stop_requested())
            return nullptr;
        ++m_state->used;
        return {new Sample, [state = m_state](Sample* sample) {
                    delete sample;
                    const std::lock_guard returning(state->mutex);
                    --state->used;
                    state->freed.notify_all();
                }};
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable_any freed;
        int capacity = 0;
        int used = 0;
    };

    const std::shared_ptr<State> m_state = std::make_shared<State>();
};
