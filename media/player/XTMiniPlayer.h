#pragma once

#include "media/core/XFrameScaler.h"
#include "media/player/XBasePlayer.h"
#include "media/player/XEntryFeed.h"

#include <optional>

class CXClipFeed;

// Previews one clip at its own size and rate. While it does not play it sends a frame only when the picture changes;
// a frame asked for before the graph runs is sent as soon as it does. At the end of the clip it stops.
//
// Commands belong to one thread; state, status and levels may be read from any.
class CXTMiniPlayer : public CXBasePlayer {
public:
    CXTMiniPlayer();
    ~CXTMiniPlayer() override;

    // Closes the clip and chooses the pixel format. False for an unknown mode.
    bool Init(OutputMode mode);
    // Leaves the player stopped, without marks. Returns a MediaResult.
    int OpenClip(const QString& path, MediaInfo* info = nullptr, SourceOpenOptions options = {});
    void CloseClip();

    // From stopped, both begin at the start mark.
    void Play();
    void Pause();
    // Lets go of the file, which Play and Pause open again.
    void Stop();
    // A mark out of 0 is the clip's end. kMediaFailed without a clip.
    int SetMarks(RefTime markIn, RefTime markOut, RefTime startMark);
    // Shows the frame at the position, limited to the marks; a stopped player pauses there.
    void Seek(RefTime position);

    PlayerState GetState() const;
    PlayerStatus GetStatus() const;

private:
    struct Marks {
        RefTime in = 0;
        RefTime out = 0;
        RefTime start = 0;
    };

    bool OnGraphRun(CXReferenceClock& clock) override;
    void MakeFrame(CXVideoSample& video, CXAudioSample& audio, std::stop_token stop) override;
    std::optional<FeedFrame> NextFeedFrame(CXVideoSample& video, CXAudioSample& audio);
    CXAVFrame ToOutputFormat(const CXAVFrame& picture);

    int OpenFeed();
    void Start(PlayerState state);
    // With the lock held.
    void MoveTo(RefTime position);

    QString m_path;
    SourceOpenOptions m_options;
    std::atomic<AVPixelFormat> m_format = AV_PIX_FMT_UYVY422;

    mutable std::mutex m_mutex;
    // Changed by commands alone.
    std::unique_ptr<CXClipFeed> m_feed;
    MediaInfo m_info;
    Ratio m_rate = {25, 1};
    Marks m_marks;
    PlayerState m_state = PlayerState::Idle;
    RefTime m_position = 0;
    bool m_positionShown = false;
    bool m_wasInterrupted = true;

    // For the player's thread.
    CXFramePool m_pool;
    CXFrameScaler m_scaler;
    int64_t m_frameNumber = 0;
};
