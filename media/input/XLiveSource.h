#pragma once

#include "media/source/XMediaSource.h"

#include <atomic>
#include <memory>

class CLiveChannel;

// The pictures of a live input of g_LiveInputs, read like a file's. Their times start at 0 and rise by one frame
// duration; a reader that falls behind loses frames, and the format may change from one frame to the next. A read
// waits a tenth of a second at most, and then fails with kMediaNoData.
class CXLiveSource : public CXMediaSource, private CXVideoStream {
public:
    CXLiveSource();

    // Both before Open. The input is a slot, from 0.
    void SetInputNumber(int input) { m_input = input; }
    void SetStopTime(RefTime time) { m_stopTime = time; }

    // The path is only a name. Fails for an empty slot.
    int Open(const QString& path, const SourceOpenOptions& options = {}) override;
    bool IsOpen() const override { return m_channel != nullptr; }
    CXVideoStream* GetVideoStream() override { return IsOpen() ? this : nullptr; }
    RefTime GetDuration() const override { return m_stopTime; }
    // Sets the time of the next frame.
    bool Seek(RefTime time) override;
    int PumpVideo() override;
    bool IsEndOfStream() const override { return m_endOfStream; }
    void Abort() override;

private:
    class CInbox;

    VideoFormat GetVideoFormat() const override;
    RefTime GetStartTime() const override { return 0; }
    int GetFrame(CXAVFrame& frame, RefTime& time, RefTime& duration) override;

    int m_input = 0;
    RefTime m_stopTime = kEndlessTime;
    RefTime m_nextTime = 0;
    std::atomic<bool> m_endOfStream = false;
    const std::shared_ptr<CInbox> m_inbox;
    std::shared_ptr<CLiveChannel> m_channel;
};
