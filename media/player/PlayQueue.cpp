#include "media/player/PlayQueue.h"

#include "media/core/MediaLog.h"

#include <algorithm>

namespace {

// The current entry and the next one decode ahead; those further back hold only an open file, and no decoder's frames.
constexpr int kRunningFeeds = 2;
// Bounds a loop of events that take no time.
constexpr int kMostEndsPerFrame = 64;
// How long an empty queue stays on air for the program's answer.
constexpr RefTime kAnswerTime = 2 * kRefTimePerSecond;
constexpr RefTime kLongestStarvation = 10 * kRefTimePerSecond;

bool IsCgClear(const PlayerEvent& event) {
    return event.code == PlayerEventCode::CgClear;
}

} // namespace

void CPlayQueue::Add(PlayEntry entry, bool cut) {
    if (cut) {
        DropBehind(1);
        DropCurrent();
    }
    m_awaitedId.reset();
    m_entries.push_back(std::move(entry));
    StartFeeds();
}

bool CPlayQueue::AddEvents(uint32_t id, std::span<const PlayerEvent> events) {
    const auto entry = std::ranges::find(m_entries.rbegin(), m_entries.rend(), id, &PlayEntry::id);
    if (entry == m_entries.rend())
        return false;
    // Where one title ends as the next begins on its layer, the clear must not take the new one away.
    const auto order = [](const PlayerEvent& event) { return std::pair(event.timeMs, !IsCgClear(event)); };
    for (const PlayerEvent& event : events)
        entry->events.insert(std::ranges::upper_bound(entry->events, order(event), {}, order), event);
    return true;
}

void CPlayQueue::Remove(uint32_t id) {
    const int first = m_state == PlayerState::Idle ? 0 : 1;
    for (int i = GetCount() - 1; i >= first; --i) {
        if (m_entries[i].id == id) {
            m_spentFeeds.push_back(std::move(m_entries[i].feed));
            m_entries.erase(m_entries.begin() + i);
        }
    }
}

void CPlayQueue::Flush() {
    if (m_entries.empty())
        return;
    DropBehind(1);
    m_entries.front().successorRequested = false;
    m_awaitedId.reset();
}

void CPlayQueue::EndCurrent() {
    if (m_state != PlayerState::Idle)
        DropCurrent();
}

bool CPlayQueue::SeekCurrent(RefTime position) {
    if (m_state == PlayerState::Idle || m_entries.empty())
        return false;
    PlayEntry& entry = m_entries.front();
    position = std::max(std::min(position, entry.trimOut - FramesToTime(1, m_timing.rate)), RefTime{0});
    if (!entry.feed->Seek(position))
        return false;
    entry.position = position;
    entry.positionShown = false;
    // What was jumped over does not fire, but no graphic may be left behind.
    std::erase_if(entry.events, [&](const PlayerEvent& event) {
        return event.timeMs < position / kRefTimePerMs && !IsCgClear(event);
    });
    return true;
}

void CPlayQueue::Start(PlayerState state) {
    if (m_state != PlayerState::Idle || !m_entries.empty())
        m_state = state;
}

void CPlayQueue::Stop() {
    DropBehind(1);
    DropCurrent();
    m_state = PlayerState::Idle;
    m_awaitedId.reset();
}

bool CPlayQueue::Contains(uint32_t id) const {
    return std::ranges::count(m_entries, id, &PlayEntry::id) > 0;
}

RefTime CPlayQueue::GetQueuedDuration() const {
    RefTime duration = 0;
    for (const PlayEntry& entry : m_entries)
        duration += std::max<RefTime>(entry.trimOut - entry.position, 0);
    return duration;
}

PlayerStatus CPlayQueue::GetStatus() const {
    PlayerStatus status = {.queuedCount = std::min(GetCount(), kMaxQueuedIds),
                           .queuedDuration = GetQueuedDuration(),
                           .active = m_state != PlayerState::Idle,
                           .paused = m_state == PlayerState::Paused};
    for (int i = 0; i < status.queuedCount; ++i)
        status.queuedIds[i] = m_entries[i].id;
    if (status.active && !m_entries.empty()) {
        const PlayEntry& entry = m_entries.front();
        status.position = entry.position;
        status.trimIn = entry.trimIn;
        status.trimOut = std::max(entry.trimOut, entry.position + 1);
        status.length = std::max(entry.length, entry.position);
        status.currentId = entry.id;
        status.entryState = entry.successorRequested ? EntryState::Requested : EntryState::Present;
    }
    return status;
}

QueueStats CPlayQueue::GetStats() const {
    QueueStats stats = {GetCount(), GetQueuedDuration()};
    for (size_t i = 0; i < std::min(m_entries.size(), stats.caches.size()); ++i)
        stats.caches[i] = m_entries[i].feed->GetReadCacheFill();
    return stats;
}

TimedTexts CPlayQueue::GetTexts() const {
    if (m_entries.empty() || !m_entries.front().positionShown)
        return {};
    const PlayEntry& entry = m_entries.front();
    return {entry.subtitles.GetTextAt(entry.position), entry.captions.GetTextAt(entry.position)};
}

void CPlayQueue::BeginFrame(RefTime frameTime, const Timing& timing) {
    m_frameTime = frameTime;
    m_timing = timing;
    m_endedThisFrame = 0;
}

CPlayQueue::Progress CPlayQueue::Advance(FeedFrame& frame, std::span<int16_t> sound) {
    if (m_state == PlayerState::Idle) {
        frame.kind = PictureKind::Black;
        return Progress::Done;
    }
    if (m_endedThisFrame >= kMostEndsPerFrame)
        return Progress::Done;
    if (m_entries.empty())
        return AdvanceEmpty();
    StartFeeds();
    if (RequestSuccessor())
        return Progress::Again;
    return m_state == PlayerState::Paused ? AdvancePaused(frame) : AdvancePlaying(frame, sound);
}

void CPlayQueue::StartFeeds() {
    if (!m_entries.empty())
        m_entries.front().feed->GoOnAir();
    int running = 0;
    for (PlayEntry& entry : m_entries) {
        if (!std::exchange(entry.feedStarted, true))
            entry.feed->Start(m_feedChanged);
        if (!entry.eventCode && ++running == kRunningFeeds)
            return;
    }
}

bool CPlayQueue::RequestSuccessor() {
    PlayEntry& last = m_entries.back();
    if (GetCount() > 1) {
        m_entries.front().successorRequested = true;
        if (GetCount() >= kMaxQueuedIds || GetQueuedDuration() >= m_timing.minCueLength)
            return false;
    } else if (last.eventCode == PlayerEventCode::Stop) {
        // The answer would reach a player that has stopped, and be played before whatever is chosen next.
        return false;
    }
    if (std::exchange(last.successorRequested, true))
        return false;
    m_messages.emplace_back(PlayerNotification{PlayerNotifyCode::NeedNextItem, last.id});
    m_awaitedId = last.id;
    m_answerDeadline = GetMonotonicTime() + kAnswerTime;
    return true;
}

CPlayQueue::Progress CPlayQueue::AdvanceEmpty() {
    if (m_awaitedId && m_timing.expectsAnswers && GetMonotonicTime() < m_answerDeadline)
        return Progress::Waiting;
    Stop();
    return Progress::Again;
}

CPlayQueue::Progress CPlayQueue::AdvancePaused(FeedFrame& frame) {
    PlayEntry& entry = m_entries.front();
    if (entry.positionShown)
        return Progress::Done;
    switch (entry.feed->Poll()) {
    case FeedState::Pending:
        return Progress::Waiting;
    case FeedState::Ended:
        return Progress::Done;
    case FeedState::Ready:
        break;
    }
    frame = entry.feed->Peek();
    entry.position = frame.position;
    entry.positionShown = true;
    Begin(entry);
    return Progress::Done;
}

CPlayQueue::Progress CPlayQueue::AdvancePlaying(FeedFrame& frame, std::span<int16_t> sound) {
    PlayEntry& entry = m_entries.front();
    const FeedState state = entry.feed->Poll();
    if (state == FeedState::Pending)
        return Progress::Waiting;
    if (state == FeedState::Ready) {
        frame = entry.feed->Take(sound);
        entry.position = frame.position;
        entry.positionShown = true;
        entry.starvedFrames = 0;
    }
    if (state == FeedState::Ready || entry.eventCode) {
        Begin(entry);
        FireDueEvents(entry);
    }
    if (state == FeedState::Ready)
        return Progress::Done;

    ++m_endedThisFrame;
    if (entry.eventCode == PlayerEventCode::Stop)
        Stop();
    else
        DropCurrent();
    return Progress::Again;
}

void CPlayQueue::NoteStarved() {
    if (m_state != PlayerState::Playing || m_entries.empty())
        return;
    PlayEntry& entry = m_entries.front();
    if (FramesToTime(++entry.starvedFrames, m_timing.rate) >= kLongestStarvation) {
        LogMedia("Player", QString::asprintf("Item %08X gives no frames and is passed over", entry.id));
        DropCurrent();
    }
}

void CPlayQueue::Begin(PlayEntry& entry) {
    if (!std::exchange(entry.started, true))
        m_messages.emplace_back(
            PlayerNotification{PlayerNotifyCode::ClipStarted, entry.id, entry.title, entry.position});
}

void CPlayQueue::FireDueEvents(PlayEntry& entry) {
    // As with trim points, a time up to a third of a frame early belongs to the next frame.
    const int64_t lastMs = (entry.position + FramesToTime(1, m_timing.rate) * 2 / 3) / kRefTimePerMs;
    while (!entry.events.empty() && entry.events.front().timeMs <= lastMs) {
        Fire(std::move(entry.events.front()));
        entry.events.pop_front();
    }
}

void CPlayQueue::Fire(PlayerEvent event) {
    event.frameTime = m_frameTime;
    m_messages.emplace_back(std::move(event));
}

void CPlayQueue::DropCurrent() {
    if (m_entries.empty())
        return;
    PlayEntry& entry = m_entries.front();
    if (entry.started) {
        for (PlayerEvent& event : entry.events) {
            if (IsCgClear(event))
                Fire(std::move(event));
        }
        m_messages.emplace_back(PlayerNotification{PlayerNotifyCode::ClipEnded, entry.id, entry.title, entry.position});
    }
    m_spentFeeds.push_back(std::move(entry.feed));
    m_entries.pop_front();
}

void CPlayQueue::DropBehind(size_t kept) {
    for (; m_entries.size() > kept; m_entries.pop_back())
        m_spentFeeds.push_back(std::move(m_entries.back().feed));
}

std::optional<PlayerMessage> CPlayQueue::TakeMessage() {
    if (m_messages.empty())
        return std::nullopt;
    PlayerMessage message = std::move(m_messages.front());
    m_messages.pop_front();
    return message;
}
