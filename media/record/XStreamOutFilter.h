#pragma once

#include "media/core/XBaseFilter.h"
#include "media/record/RecordProfiles.h"

#include <atomic>
#include <deque>
#include <thread>

class CRecordWriter;

// Records or streams the program that passes it; all four pins are to be connected. A thread of its own encodes and
// writes. When that falls behind, whole frames are left out with their sound; when it fails, the recording ends.
// Neither holds the program up. For one thread at a time; any may ask how the recording is doing.
class CXStreamOutFilter : public CXTapFilter {
public:
    // The player's standard, from the table.
    explicit CXStreamOutFilter(const VideoStandard& standard);
    ~CXStreamOutFilter() override;

    // Ends a running recording first. It may be called before the graph runs. False when the output cannot be opened.
    bool Start(const RecordProfiles& profile);
    // Writes the frames that are still waiting and closes the file.
    void Stop();
    // False too once a recording has failed.
    bool IsRunning() const { return m_isRunning; }

    const VideoStandard& GetStandard() const { return m_standard; }
    // That of the last Start, unless set since.
    const RecordProfiles& GetProfile() const { return m_profile; }
    void SetProfile(const RecordProfiles& profile) { m_profile = profile; }

    // Both since the last Start; the text is empty while all is well.
    QString GetLastErrorText() const;
    // The file or address that the recording writes to now, or wrote to last; empty before the first Start.
    QString GetTarget() const;
    int64_t GetDroppedFrames() const { return m_droppedFrames; }

private:
    struct Frame {
        CXAVFrame picture;
        std::vector<int16_t> sound;
    };

    bool OnGraphRun(CXReferenceClock& clock) override;
    void OnVideo(const CXVideoSample& sample) override;
    void OnAudio(const CXAudioSample& sample) override;

    void Run(std::stop_token stop);
    std::optional<Frame> NextFrame(std::stop_token stop);
    bool OpenWriter(int leastPart);
    bool Write(const Frame& frame);
    // False, with the reason noted, for one of FFmpeg's errors.
    bool Check(int error);

    const VideoStandard& m_standard;
    const size_t m_mostFrames;
    RecordProfiles m_profile;
    std::atomic<bool> m_isRunning = false;
    std::atomic<int64_t> m_droppedFrames = 0;

    // For the player's thread.
    bool m_isPaced = true;
    CXAVFrame m_picture;

    mutable std::mutex m_mutex;
    std::condition_variable_any m_changed;
    std::deque<Frame> m_frames;
    QString m_lastError;
    QString m_target;

    // For the writing thread while there is one.
    RecordProfiles m_runningProfile;
    std::unique_ptr<CRecordWriter> m_writer;
    std::jthread m_thread;
};
