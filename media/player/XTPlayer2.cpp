#include "media/player/XTPlayer2.h"

#include "media/core/MediaLog.h"
#include "media/input/XLiveInputManager.h"
#include "media/player/XClipFeed.h"
#include "media/player/XLiveFeed.h"
#include "media/player/XWaitFeed.h"

#include <algorithm>

namespace {

// Of each clip's decoder, unless the program says otherwise. Each thread holds frames of its own, and two decode a
// station's HD clips well faster than real time. 2160p50, HEVC 1080p50 and H.264 4:2:2 10-bit intra at 100 Mb/s need
// more: on a busy machine two made 46 to 64 pictures a second of 2160p50, 46 to 50 of HEVC, and 24 frames of the
// intra clip's 25. Three kept up there, but not on a slower one, where a channel on four cores got 190 to 209 of
// every 250 pictures of HEVC and 2160p with three and 238 to 245 of HEVC with four, while five kept every one, at no
// more CPU time than three (2.80 to 2.86 CPU s per s against 2.92 to 2.96 for HEVC) and a few pictures more memory.
constexpr int kPlayerDecodeThreads = 2;
constexpr int kPlayerFastDecodeThreads = 5;

// Read ahead for a clip until it comes first in the queue.
constexpr int64_t kCuedReadLimit = 4 << 20;

// Keeps the sums of stored times from overflowing: a hundred years.
constexpr int64_t kLongestMs = 100LL * 365 * 24 * 3600 * 1000;

int64_t ValidMs(int64_t ms) {
    return std::clamp<int64_t>(ms, 0, kLongestMs);
}

RefTime FromMs(int64_t ms) {
    return ValidMs(ms) * kRefTimePerMs;
}

PictureKind PictureOfWait(int mode) {
    if (mode == static_cast<int>(WaitMode::Black))
        return PictureKind::Black;
    return mode == static_cast<int>(WaitMode::Transparent) ? PictureKind::Transparent : PictureKind::Hold;
}

// A clip plays without texts that cannot be read.
CSubtitleTrack LoadTexts(const QString& path) {
    CSubtitleTrack track;
    if (!path.isEmpty() && !track.Load(path))
        LogSource(kSourceLogError, "Cannot read " + path);
    return track;
}

} // namespace

CXTPlayer2::CXTPlayer2() : CXBasePlayer("Player") {}

CXTPlayer2::~CXTPlayer2() {
    SetNotifyCallback({});
    SetEventCallback({});
    SetSubtitleCallback({});
    Close();
}

bool CXTPlayer2::Setup(int standardId, OutputMode mode) {
    Close();
    const VideoStandard* standard = GetVideoStandard(standardId);
    if (!standard || ToPixelFormat(mode) == AV_PIX_FMT_NONE || !m_releaser.Start())
        return false;
    // The scaled pictures are written past the caches: the graphics are keyed into a few of the frame's lines, and the
    // output and the senders read it later, after the decoder's pictures have passed through the caches, so that
    // reading each cache line from memory only to overwrite it would cost more than it spares them.
    m_fitter = std::make_unique<CPictureFitter>(*standard, ToPixelFormat(mode), LineWrites::Streamed);
    m_latencyDelay = {};
    m_cueTones.Reset();
    m_frameNumber = 0;
    const std::lock_guard lock(m_mutex);
    m_unpacedVideoFrames = m_settings.videoFrames;
    m_unpacedAudioFrames = m_settings.audioFrames;
    m_standard = standard;
    m_format = ToPixelFormat(mode);
    return true;
}

void CXTPlayer2::Close() {
    StopThread();
    Command([this] {
        m_queue.Stop();
        m_standard = nullptr;
        m_lastFrame.Reset();
    });
    m_releaser.Stop();
    m_fitter.reset();
}

const VideoStandard* CXTPlayer2::GetStandard() const {
    const std::lock_guard lock(m_mutex);
    return m_standard;
}

void CXTPlayer2::SetNotifyCallback(NotifyCallback callback) {
    const std::lock_guard lock(m_mutex);
    m_notifyCallback = std::move(callback);
}

void CXTPlayer2::SetEventCallback(EventCallback callback) {
    const std::lock_guard lock(m_mutex);
    m_eventCallback = std::move(callback);
}

void CXTPlayer2::SetFrameConverter(CXFrameConverter* converter) {
    const std::lock_guard lock(m_converterMutex);
    m_converter = converter;
}

int CXTPlayer2::AddClip(const QString& path, int64_t startMs, int64_t trimInMs, int64_t trimOutMs, uint32_t id,
                        bool cut, MediaInfo* info, SourceOpenOptions options) {
    PreparedClip prepared;
    if (const int result = PrepareClip(prepared, path, startMs, trimInMs, trimOutMs, id, std::move(options));
        result != kMediaOk)
        return result;
    if (info)
        *info = prepared.info;
    return AddPrepared(std::move(prepared), cut);
}

int CXTPlayer2::PrepareClip(PreparedClip& prepared, const QString& path, int64_t startMs, int64_t trimInMs,
                            int64_t trimOutMs, uint32_t id, SourceOpenOptions options) {
    const auto [standard, format] = [this] {
        const std::lock_guard lock(m_mutex);
        return std::pair(m_standard, m_format);
    }();
    if (!standard)
        return kMediaFailed;
    const PlayerSettings settings = GetSettings();
    const int64_t onAirReadLimit = options.readLimit < 0 ? settings.readCacheMb << 20 : options.readLimit;
    // A clip that waits its turn needs only its start.
    options.readLimit = onAirReadLimit > 0 ? std::min(onAirReadLimit, kCuedReadLimit) : kCuedReadLimit;
    if (options.decodeThreads < 0 && g_DecodeThreads > 0)
        options.decodeThreads = g_DecodeThreads;
    if (options.decodeThreads < 0) {
        options.decodeThreads = kPlayerDecodeThreads;
        options.fastDecodeThreads = kPlayerFastDecodeThreads;
    }
    options.withAudio = true;
    options.downmix = settings.downmix;
    options.promotedLanguages = settings.promotedLanguages;
    options.demotedLanguages = settings.demotedLanguages;
    auto source = std::make_unique<CXFileSource>();
    if (const int result = source->Open(path, options); result != kMediaOk)
        return result;
    prepared.info = source->GetMediaInfo();

    const RefTime length = source->GetDuration();
    RefTime start = FromMs(startMs);
    RefTime in = FromMs(trimInMs);
    RefTime out = trimOutMs > 0 ? FromMs(trimOutMs) : kEndlessTime;
    if (in >= out || (length > 0 && in >= length)) {
        start = start == in ? 0 : start;
        in = 0;
        out = kEndlessTime;
    }
    const RefTime expectedEnd = length > 0 || out == kEndlessTime ? std::min(out, length) : out;

    auto feed =
        std::make_unique<CXClipFeed>(std::move(source), standard->rate, settings.videoFrames, m_correctTimeBase);
    feed->SetOnAirReadLimit(onAirReadLimit);
    feed->NarrowPictures(*standard, format, GetVideoOptions(), m_narrowedFrames);
    feed->SetEnd(out);
    feed->Seek(start);
    prepared.entry = {id, std::move(feed), start, in, expectedEnd, length};
    prepared.entry.title = path;
    prepared.entry.subtitles = LoadTexts(options.subtitleFile);
    prepared.entry.captions = LoadTexts(options.captionFile);
    prepared.standard = standard;
    return kMediaOk;
}

int CXTPlayer2::AddPrepared(PreparedClip prepared, bool cut) {
    int result = kMediaFailed;
    Command([&] {
        if (m_standard && m_standard == prepared.standard) {
            m_queue.Add(std::move(prepared.entry), cut);
            result = kMediaOk;
        }
    });
    if (prepared.entry.feed)
        ReleasePrepared(std::move(prepared));
    return result;
}

void CXTPlayer2::ReleasePrepared(PreparedClip prepared) {
    if (!prepared.entry.feed)
        return;
    std::vector<std::unique_ptr<CXEntryFeed>> feeds;
    feeds.push_back(std::move(prepared.entry.feed));
    m_releaser.Release(std::move(feeds));
}

int CXTPlayer2::AddEvent(PlayerEventCode code, int layer, const QString& text, int64_t timeMs, int64_t durationMs,
                         int value, uint32_t id, bool cut) {
    const VideoStandard* standard = GetStandard();
    if (!standard)
        return kMediaFailed;
    const RefTime start = FromMs(timeMs);
    const RefTime end = FromMs(durationMs);
    const PictureKind kind = code == PlayerEventCode::Wait ? PictureOfWait(value) : PictureKind::Hold;
    PlayEntry entry = {id, std::make_unique<CXWaitFeed>(kind, standard->rate, start, end), start, 0, end, end, code};
    if (code != PlayerEventCode::None)
        entry.events.push_back({code, layer, text, ValidMs(timeMs), ValidMs(durationMs), value, {}, id});
    return AddEntry(std::move(entry), cut);
}

int CXTPlayer2::AddLive(uint32_t id, bool cut, int input, int64_t startMs, int64_t durationMs) {
    const VideoStandard* standard = GetStandard();
    if (!standard)
        return kMediaFailed;
    const std::shared_ptr<CLiveChannel> channel = g_LiveInputs.GetChannel(input);
    if (!channel)
        return kMediaCannotOpen;
    auto feed = std::make_unique<CXLiveFeed>(channel, standard->rate, FromMs(startMs), FromMs(durationMs));
    return AddFeed(std::move(feed), startMs, durationMs, id, cut, QString("Live input %1").arg(input + 1));
}

int CXTPlayer2::AddFeed(std::unique_ptr<CXEntryFeed> feed, int64_t startMs, int64_t durationMs, uint32_t id, bool cut,
                        const QString& title) {
    if (!feed)
        return kMediaFailed;
    PlayEntry entry = {id, std::move(feed), FromMs(startMs), 0, FromMs(durationMs), FromMs(durationMs)};
    entry.title = title;
    return AddEntry(std::move(entry), cut);
}

int CXTPlayer2::AddEntry(PlayEntry entry, bool cut) {
    int result = kMediaFailed;
    Command([&] {
        if (m_standard) {
            m_queue.Add(std::move(entry), cut);
            result = kMediaOk;
        }
    });
    return result;
}

int CXTPlayer2::AddEntryEvent(PlayerEventCode code, int layer, const QString& text, int64_t timeMs, int64_t durationMs,
                              int value, uint32_t id, const CNameValueList& parameters) {
    const PlayerEvent event = {code, layer, text, timeMs, durationMs, value};
    return AddInsideEvents(id, {&event, 1}, 0, parameters);
}

int CXTPlayer2::AddInsideEvents(uint32_t id, std::span<const PlayerEvent> events, int64_t startMs,
                                const CNameValueList& parameters) {
    std::vector<PlayerEvent> timed;
    for (PlayerEvent event : events) {
        event.timeMs = ValidMs(event.timeMs) + ValidMs(startMs);
        event.itemId = id;
        event.isInside = true;
        event.parameters = parameters;
        timed.push_back(event);
        if (event.code == PlayerEventCode::CgShow) {
            event.code = PlayerEventCode::CgClear;
            event.timeMs += std::max<int64_t>(ValidMs(std::exchange(event.durationMs, 0)), 1);
            timed.push_back(event);
        }
    }
    const std::lock_guard lock(m_mutex);
    return m_queue.AddEvents(id, timed) ? kMediaOk : kMediaFailed;
}

void CXTPlayer2::Play() {
    Command([this] { m_queue.Start(PlayerState::Playing); });
}

void CXTPlayer2::Pause() {
    Command([this] { m_queue.Start(PlayerState::Paused); });
}

void CXTPlayer2::Stop() {
    Command([this] { m_queue.Stop(); });
}

void CXTPlayer2::EndCurrentEntry() {
    Command([this] { m_queue.EndCurrent(); });
}

void CXTPlayer2::FlushQueue() {
    Command([this] { m_queue.Flush(); });
}

void CXTPlayer2::RemoveClip(uint32_t id) {
    Command([&] { m_queue.Remove(id); });
}

bool CXTPlayer2::SeekCurrent(RefTime position) {
    bool moved = false;
    Command([&] { moved = m_queue.SeekCurrent(position); });
    return moved;
}

bool CXTPlayer2::IsAwaitingSuccessor(uint32_t id) const {
    const std::lock_guard lock(m_mutex);
    return m_queue.IsAwaitingSuccessor(id);
}

void CXTPlayer2::SetEndOfProgram() {
    Command([this] { m_queue.SetEndOfProgram(); });
}

void CXTPlayer2::Command(const std::function<void()>& change) {
    std::unique_lock lock(m_mutex);
    change();
    m_changed.Set();
    SendMessages(lock);
}

// Whoever is sending already takes the new messages along, so they stay in order and nobody waits for a callback.
void CXTPlayer2::SendMessages(std::unique_lock<std::mutex>& lock) {
    m_releaser.Release(m_queue.TakeSpentFeeds());
    if (std::exchange(m_sendingMessages, true))
        return;
    while (const std::optional<PlayerMessage> message = m_queue.TakeMessage()) {
        const NotifyCallback notify = m_notifyCallback;
        const EventCallback fire = m_eventCallback;
        lock.unlock();
        ActOn(*message);
        if (const auto* notification = std::get_if<PlayerNotification>(&*message); notification && notify)
            notify(notification->code, notification->id);
        if (const auto* event = std::get_if<PlayerEvent>(&*message); event && fire)
            fire(*event);
        lock.lock();
    }
    m_sendingMessages = false;
}

void CXTPlayer2::ActOn(const PlayerMessage& message) {
    if (const auto* notification = std::get_if<PlayerNotification>(&message))
        m_playLog.Note(*notification);
    else if (const auto& event = std::get<PlayerEvent>(message); event.code == PlayerEventCode::CueTone)
        m_cueTones.Send(event.text, event.value);
}

PlayerState CXTPlayer2::GetState() const {
    const std::lock_guard lock(m_mutex);
    return m_queue.GetState();
}

PlayerStatus CXTPlayer2::GetStatus() const {
    const int64_t now = GetLocalTimeMs();
    const std::lock_guard lock(m_mutex);
    PlayerStatus status = m_queue.GetStatus();
    status.localTimeMs = now;
    return status;
}

int CXTPlayer2::GetQueueCount() const {
    const std::lock_guard lock(m_mutex);
    return m_queue.GetCount();
}

bool CXTPlayer2::IsQueued(uint32_t id) const {
    const std::lock_guard lock(m_mutex);
    return m_queue.Contains(id);
}

QueueStats CXTPlayer2::GetQueueStats() const {
    const std::lock_guard lock(m_mutex);
    return m_queue.GetStats();
}

CXAVFrame CXTPlayer2::CaptureLastFrame() const {
    std::unique_lock lock(m_mutex);
    const CXAVFrame last = m_lastFrame;
    lock.unlock();
    CXAVFrame capture(last.GetWidth(), last.GetHeight());
    capture.SetSampleAspect(last.GetSampleAspect());
    return CXFrameScaler().Convert(capture, last) ? capture : CXAVFrame();
}

PlayerSettings CXTPlayer2::GetSettings() const {
    const std::lock_guard lock(m_mutex);
    return m_settings;
}

void CXTPlayer2::SetSettings(const PlayerSettings& settings) {
    const std::lock_guard lock(m_mutex);
    m_settings = settings;
}

void CXTPlayer2::SetVideoFlags(unsigned flags, unsigned mask) {
    const std::lock_guard lock(m_mutex);
    m_videoOptions.flags = (m_videoOptions.flags & ~mask) | (flags & mask);
}

void CXTPlayer2::SetVideoRect(const VideoRect& rect) {
    const std::lock_guard lock(m_mutex);
    m_videoOptions.rect = rect;
}

void CXTPlayer2::SetScalingQuality(unsigned scalerFlags) {
    const std::lock_guard lock(m_mutex);
    m_videoOptions.scalerFlags = scalerFlags;
}

VideoOptions CXTPlayer2::GetVideoOptions() const {
    const std::lock_guard lock(m_mutex);
    return m_videoOptions;
}
