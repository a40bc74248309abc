#include "media/input/XLiveSource.h"

#include "media/input/XLiveInputManager.h"

#include <condition_variable>

namespace {

constexpr std::chrono::milliseconds kLongestWait{100};
// Enough for a reader that takes every second frame of a faster input in pairs.
constexpr size_t kMostFrames = 3;

} // namespace

// The frames that have not been read yet.
class CXLiveSource::CInbox : public ILiveConsumer {
public:
    void Push(const LiveFramePtr& frame) override {
        const std::lock_guard lock(m_mutex);
        m_frames.push_back(frame);
        if (m_frames.size() > kMostFrames)
            m_frames.pop_front();
        m_changed.notify_all();
    }

    // 1 when there is a frame to take.
    int Wait() {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, kLongestWait, [this] { return m_aborted || !m_frames.empty(); });
        if (m_aborted)
            return kMediaFailed;
        return m_frames.empty() ? kMediaNoData : 1;
    }

    LiveFramePtr Take() {
        const std::lock_guard lock(m_mutex);
        LiveFramePtr frame = std::move(m_frames.front());
        m_frames.pop_front();
        return frame;
    }

    void Abort() {
        const std::lock_guard lock(m_mutex);
        m_aborted = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<LiveFramePtr> m_frames;
    bool m_aborted = false;
};

CXLiveSource::CXLiveSource() : m_inbox(std::make_shared<CInbox>()) {}

int CXLiveSource::Open(const QString&, const SourceOpenOptions&) {
    if (IsOpen() || !(m_channel = g_LiveInputs.GetChannel(m_input)))
        return kMediaCannotOpen;
    m_channel->Attach(m_inbox);
    return kMediaOk;
}

bool CXLiveSource::Seek(RefTime time) {
    m_nextTime = std::max<RefTime>(time, 0);
    m_endOfStream = false;
    return IsOpen();
}

int CXLiveSource::PumpVideo() {
    if (!IsOpen())
        return kMediaFailed;
    m_endOfStream = m_nextTime >= m_stopTime;
    return m_endOfStream ? kMediaEndOfStream : m_inbox->Wait();
}

void CXLiveSource::Abort() {
    m_inbox->Abort();
}

VideoFormat CXLiveSource::GetVideoFormat() const {
    return m_channel->GetFormat();
}

int CXLiveSource::GetFrame(CXAVFrame& frame, RefTime& time, RefTime& duration) {
    if (const int result = PumpVideo(); result < 0)
        return result;
    const LiveFramePtr captured = m_inbox->Take();
    frame = captured->picture;
    duration = FramesToTime(1, captured->rate);
    time = std::exchange(m_nextTime, m_nextTime + duration);
    return kMediaOk;
}
