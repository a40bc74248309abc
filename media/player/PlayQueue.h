#pragma once

#include "media/player/PlayerEvent.h"
#include "media/player/PlayerStatus.h"
#include "media/player/XEntryFeed.h"
#include "media/subtitle/SubtitleTrack.h"

#include <deque>
#include <optional>
#include <variant>

// A clip, a live input or an event in the queue. Times are on its own timeline.
struct PlayEntry {
    uint32_t id = 0;
    std::unique_ptr<CXEntryFeed> feed;
    // Of the frame last played, or the one to start with.
    RefTime position = 0;
    RefTime trimIn = 0;
    // What is expected: the feed says when the entry is really over.
    RefTime trimOut = 0;
    RefTime length = 0;
    // None unless the entry is itself an event.
    std::optional<PlayerEventCode> eventCode;
    // Not yet fired, in order of time.
    std::deque<PlayerEvent> events;
    // What the play log calls it; empty for an entry that is not logged.
    QString title;
    CSubtitleTrack subtitles;
    CSubtitleTrack captions;

    bool feedStarted = false;
    bool started = false;
    bool successorRequested = false;
    // The picture on air is the one at the position.
    bool positionShown = false;
    int starvedFrames = 0;
};

struct PlayerNotification {
    PlayerNotifyCode code;
    uint32_t id;
    // Of an entry that starts or ends.
    QString title;
    RefTime position = 0;
};

struct TimedTexts {
    QString subtitle;
    QString caption;
};

using PlayerMessage = std::variant<PlayerNotification, PlayerEvent>;

// The rules of the on-air player: what is queued, what each frame shows and what the program is told. It has no thread
// and no lock, calls nobody and never waits. The operations that CXTPlayer2 has too are described there.
class CPlayQueue {
public:
    enum class Progress {
        // The frame is there.
        Done,
        // Send the messages and call again.
        Again,
        // A feed or the program's answer is still to come.
        Waiting,
    };

    struct Timing {
        Ratio rate = {25, 1};
        RefTime minCueLength = 0;
        // Whether anybody may answer a request for the next item.
        bool expectsAnswers = false;
    };

    // The feeds set the event when they have news.
    explicit CPlayQueue(CEvent& feedChanged) : m_feedChanged(feedChanged) {}

    void Add(PlayEntry entry, bool cut);
    bool AddEvents(uint32_t id, std::span<const PlayerEvent> events);
    void Remove(uint32_t id);
    void Flush();
    void EndCurrent();
    bool SeekCurrent(RefTime position);
    void Start(PlayerState state);
    void Stop();
    bool IsAwaitingSuccessor(uint32_t id) const { return m_awaitedId == id; }
    void SetEndOfProgram() { m_awaitedId.reset(); }

    PlayerState GetState() const { return m_state; }
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    bool Contains(uint32_t id) const;
    PlayerStatus GetStatus() const;
    QueueStats GetStats() const;
    // Those of the picture on air.
    TimedTexts GetTexts() const;

    // For each output frame: BeginFrame, then Advance until it is Done or there is no time left, and then NoteStarved.
    void BeginFrame(RefTime frameTime, const Timing& timing);
    Progress Advance(FeedFrame& frame, std::span<int16_t> sound);
    void NoteStarved();

    // In the order in which they arose.
    std::optional<PlayerMessage> TakeMessage();
    // Of entries that have left the queue. Ending one can take long.
    std::vector<std::unique_ptr<CXEntryFeed>> TakeSpentFeeds() { return std::exchange(m_spentFeeds, {}); }

private:
    RefTime GetQueuedDuration() const;
    void StartFeeds();
    bool RequestSuccessor();
    Progress AdvanceEmpty();
    Progress AdvancePaused(FeedFrame& frame);
    Progress AdvancePlaying(FeedFrame& frame, std::span<int16_t> sound);
    void Begin(PlayEntry& entry);
    void FireDueEvents(PlayEntry& entry);
    void Fire(PlayerEvent event);
    void DropCurrent();
    void DropBehind(size_t kept);

    CEvent& m_feedChanged;
    PlayerState m_state = PlayerState::Idle;
    std::deque<PlayEntry> m_entries;
    std::deque<PlayerMessage> m_messages;
    std::vector<std::unique_ptr<CXEntryFeed>> m_spentFeeds;

    // The request for a next item that has had no answer yet, and when on the monotonic clock it is given up.
    std::optional<uint32_t> m_awaitedId;
    RefTime m_answerDeadline = 0;

    Timing m_timing;
    RefTime m_frameTime = 0;
    int m_endedThisFrame = 0;
};
