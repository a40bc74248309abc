#pragma once

#include "media/audio/AudioDelayLine.h"
#include "media/audio/AudioProcessor.h"
#include "media/audio/DtmfGenerator.h"
#include "media/core/XFrameConverter.h"
#include "media/player/FeedReleaser.h"
#include "media/player/PictureFitter.h"
#include "media/player/PictureNarrower.h"
#include "media/player/PlayLog.h"
#include "media/player/PlayQueue.h"
#include "media/player/SubtitleDisplay.h"
#include "media/player/XBasePlayer.h"

#include <functional>

struct PlayerSettings {
    // For each clip; 0 for no limit. A few seconds of a station's clips: more only keeps memory from other uses.
    int64_t readCacheMb = 16;
    // Taken over by Setup. The clip on air is decoded `videoFrames` ahead: a fifth of a second takes up what decoding
    // a station's clips varies, and each frame is a full picture of memory. The two are the sizes of the player's pools
    // when the graph runs unpaced; against a paced clock the player keeps only one frame ahead of the output, so that a
    // command shows at the next frame.
    int videoFrames = 5;
    int audioFrames = 7;
    RefTime minCueLength = 5 * kRefTimePerSecond;
    // Kept for the program; it has no effect.
    int outputProcessing = 0;
    // These three apply to the clips added afterwards. The lists are comma-separated language codes.
    bool downmix = false;
    QString promotedLanguages;
    QString demotedLanguages;
};

// A clip opened for the player and not yet queued.
struct PreparedClip {
    PlayEntry entry;
    MediaInfo info;
    const VideoStandard* standard = nullptr;
};

// The on-air player: it plays a queue of entries, one frame for every tick of the output, and goes on with black or
// the held picture, silence and graphics when it has nothing to play.
//
// Setup, Close and the graph's Run and Stop belong to one thread; everything else may be called from any. Commands
// have taken effect, also in the status, when they return. All settings and callbacks survive Close and Setup.
//
// The callbacks run one at a time and in order, without the player's lock: on the player's thread before the frame
// concerned is converted, or on the thread of a command that ends an entry. They may give commands, but not wait.
//
// The channel map, gains and dynamics are those of CAudioProcessor. Cue tone events are sounded by the player itself,
// after that processing.
class CXTPlayer2 : public CXBasePlayer, public CAudioProcessor {
public:
    using NotifyCallback = std::function<void(PlayerNotifyCode code, uint32_t id)>;
    using EventCallback = std::function<void(const PlayerEvent& event)>;

    CXTPlayer2();
    ~CXTPlayer2() override;

    // Closes first. False for an unknown standard or mode.
    bool Setup(int standardId, OutputMode mode);
    // Stops the player and its threads and empties the queue.
    void Close();
    // Null while closed.
    const VideoStandard* GetStandard() const;

    void SetNotifyCallback(NotifyCallback callback);
    void SetEventCallback(EventCallback callback);
    // Not owned; null for none. When it returns, the previous converter is no longer in use.
    void SetFrameConverter(CXFrameConverter* converter);

    // Adding never starts an idle player, and an id may be queued several times. `cut` drops what is queued and ends
    // the current entry. A negative start is 0. All return a MediaResult.

    // Opens the file on the calling thread. Trim out 0 is the end; trims that leave nothing mean the whole clip.
    int AddClip(const QString& path, int64_t startMs, int64_t trimInMs, int64_t trimOutMs, uint32_t id, bool cut,
                MediaInfo* info = nullptr, SourceOpenOptions options = {});
    // The two halves of AddClip, so that the open may run on a thread of its own and the entry be queued later from
    // another. A clip opened for one standard is refused (kMediaFailed) once the player has been set up again.
    // Any thread; a prepared clip that is not added goes to ReleasePrepared, which closes it off the caller's thread.
    int PrepareClip(PreparedClip& prepared, const QString& path, int64_t startMs, int64_t trimInMs, int64_t trimOutMs,
                    uint32_t id, SourceOpenOptions options = {});
    int AddPrepared(PreparedClip prepared, bool cut);
    void ReleasePrepared(PreparedClip prepared);
    // An entry that fires its event and lasts from `timeMs` to `durationMs`, silent and holding the picture; for a wait
    // the value is the WaitMode.
    int AddEvent(PlayerEventCode code, int layer, const QString& text, int64_t timeMs, int64_t durationMs, int value,
                 uint32_t id, bool cut);
    // A slot of g_LiveInputs, from `startMs` to `durationMs`. kMediaCannotOpen when the slot is empty.
    int AddLive(uint32_t id, bool cut, int input, int64_t startMs, int64_t durationMs);
    // An entry whose feed the caller made for GetStandard(). The feed decides when it ends. The play log has
    // it under the title, if there is one.
    int AddFeed(std::unique_ptr<CXEntryFeed> feed, int64_t startMs, int64_t durationMs, uint32_t id, bool cut,
                const QString& title = {});

    // Add timed events to the last queued entry of the id; kMediaFailed when there is none. A CG show brings its own
    // clear after its duration.
    int AddEntryEvent(PlayerEventCode code, int layer, const QString& text, int64_t timeMs, int64_t durationMs,
                      int value, uint32_t id, const CNameValueList& parameters = {});
    // The events' times count from `startMs`.
    int AddInsideEvents(uint32_t id, std::span<const PlayerEvent> events, int64_t startMs,
                        const CNameValueList& parameters = {});

    // From idle, both start on the first queued entry, and do nothing when there is none.
    void Play();
    void Pause();
    void SetPause(bool pause) { pause ? Pause() : Play(); }
    // Ends the current entry, empties the queue and goes idle.
    void Stop();
    void EndCurrentEntry();
    // Keeps only the current entry, and asks for its successor again.
    void FlushQueue();
    // Removes the entries of the id, except the one on air.
    void RemoveClip(uint32_t id);
    // To a time in the file. False unless the current entry is a clip. Events that are jumped over do not fire.
    bool SeekCurrent(RefTime position);

    // Whether a NeedNextItem for the id still wants an answer. One that was posted is stale after a stop, a cut, a
    // flush or another answer.
    bool IsAwaitingSuccessor(uint32_t id) const;
    // The answer that nothing follows. Without any answer, a queue that runs out stays on air with the picture held
    // until the request is two seconds old.
    void SetEndOfProgram();

    PlayerState GetState() const;
    PlayerStatus GetStatus() const;
    int GetQueueCount() const;
    bool IsQueued(uint32_t id) const;
    QueueStats GetQueueStats() const;
    // The last frame that was made, graphics included, as BGRA. Empty before the first.
    CXAVFrame CaptureLastFrame() const;

    PlayerSettings GetSettings() const;
    void SetSettings(const PlayerSettings& settings);
    // For the clips added afterwards; see CClipSlicer. On at first.
    void SetTimeBaseCorrection(bool on) { m_correctTimeBase = on; }
    bool GetTimeBaseCorrection() const { return m_correctTimeBase; }

    // These act on the next frame. The flags are VideoFlag bits.
    void SetVideoFlags(unsigned flags, unsigned mask);
    void SetVideoRect(const VideoRect& rect = {});
    void SetScalingQuality(unsigned scalerFlags);
    VideoOptions GetVideoOptions() const;
    VideoRect GetVideoRect() const { return GetVideoOptions().rect; }

    // The style acts on the next frame. The callback runs on the player's thread when the CG style's text changes.
    void SetSubtitleStyle(const CSubtitleStyle& style) { m_subtitles.SetStyle(style); }
    void SetSubtitleCallback(SubtitleCallback callback) { m_subtitles.SetCallback(std::move(callback)); }
    void SetPlayLogFolder(const QString& folder, bool enable) { m_playLog.SetFolder(folder, enable); }
    bool IsPlayLogFailing() const { return m_playLog.IsFailing(); }

private:
    bool OnGraphRun(CXReferenceClock& clock) override;
    void MakeFrame(CXVideoSample& video, CXAudioSample& audio, std::stop_token stop) override;
    FeedFrame NextFeedFrame(RefTime time, std::span<int16_t> sound, TimedTexts& texts, std::stop_token stop);
    RefTime GetPatience() const;
    // Returns the converter's latency in frames.
    int ConvertPicture(CXVideoSample& video, const CXAVFrame& picture);

    int AddEntry(PlayEntry entry, bool cut);
    // Changes the queue under the lock, wakes the player's thread and sends what the change has to tell.
    void Command(const std::function<void()>& change);
    void SendMessages(std::unique_lock<std::mutex>& lock);
    void ActOn(const PlayerMessage& message);

    // After m_changed, which its feeds use.
    CFeedReleaser m_releaser;
    std::atomic<bool> m_correctTimeBase = true;
    CDtmfGenerator m_cueTones;
    CSubtitleDisplay m_subtitles;
    CPlayLog m_playLog;

    mutable std::mutex m_mutex;
    CPlayQueue m_queue{m_changed};
    const VideoStandard* m_standard = nullptr;
    AVPixelFormat m_format = AV_PIX_FMT_NONE;
    PlayerSettings m_settings;
    VideoOptions m_videoOptions;
    NotifyCallback m_notifyCallback;
    EventCallback m_eventCallback;
    bool m_sendingMessages = false;
    CXAVFrame m_lastFrame;
    // The frames that the clips' 10-bit pictures are made into as they are decoded (see CPictureNarrower).
    const std::shared_ptr<CXFramePool> m_narrowedFrames = CPictureNarrower::NewFramePool();

    std::mutex m_converterMutex;
    CXFrameConverter* m_converter = nullptr;

    // The player's thread alone uses these while it runs.
    std::unique_ptr<CPictureFitter> m_fitter;
    CAudioDelayLine m_latencyDelay;
    int m_unpacedVideoFrames = 1;
    int m_unpacedAudioFrames = 1;
    int64_t m_frameNumber = 0;
    bool m_isPaced = true;
    bool m_wasStarved = false;
};
