#include "playout/engine/HandOff.h"

#include "platform/system/File.h"
#include "platform/system/Priority.h"
#include "playout/engine/Engine.h"
#include "playout/model/BlockItem.h"
#include "playout/model/ClipItem.h"
#include "playout/model/DtmfPresets.h"
#include "playout/model/EventItems.h"
#include "playout/model/PlayOrder.h"
#include "playout/model/Programs.h"

#include <unordered_set>

namespace {

PlayerEvent ToPlayerEvent(const CInsideEvent& inside) {
    switch (inside.GetKind()) {
    case InsideEventKind::Cg: {
        const auto& cg = static_cast<const CCgInsideEvent&>(inside);
        return {PlayerEventCode::CgShow, cg.plane, cg.file, cg.start, cg.duration};
    }
    case InsideEventKind::Gpi: {
        const auto& gpi = static_cast<const CGpiInsideEvent&>(inside);
        return {PlayerEventCode::GpiOut, gpi.plane, gpi.note, gpi.start, 0, gpi.lineMask};
    }
    case InsideEventKind::Tcp: {
        const auto& tcp = static_cast<const CTcpInsideEvent&>(inside);
        return {.code = PlayerEventCode::TcpOut, .text = tcp.address, .timeMs = tcp.start, .command = tcp.command};
    }
    case InsideEventKind::Dtmf: {
        const auto& dtmf = static_cast<const CDtmfInsideEvent&>(inside);
        return {PlayerEventCode::CueTone, 0, dtmf.command, dtmf.start, 0, dtmf.audioMask};
    }
    }
    return {};
}

// The clip's inside events and its title, or else its playlist's, timed from the start of play.
std::vector<PlayerEvent> CollectTimedEvents(const CClipItem& clip) {
    std::vector<PlayerEvent> events;
    if (const CInsideEventList* inside = clip.GetInsideEvents()) {
        for (int index = 0; index < inside->GetChildCount(); ++index)
            events.push_back(ToPlayerEvent(*inside->GetEvent(index)));
    }
    const CBlockItem* const playlist = clip.GetParentBlock();
    const CgTitle& title = clip.GetCgTitle().on || !playlist ? clip.GetCgTitle() : playlist->GetCgTitle();
    if (title.on)
        events.push_back({PlayerEventCode::CgShow, title.plane, title.file, title.start, title.duration});
    return events;
}

// True when the file is no longer what the clip knew of it.
bool RefreshMedia(CClipItem& clip, const MediaInfo& info, const std::optional<FileInfo>& file) {
    clip.SetValidity(ClipMedia::kPlayable);
    ClipMedia media = clip.GetMedia();
    media.duration = std::clamp<int64_t>(info.duration / kRefTimePerMs, 0, kMaxItemTime);
    media.video = info.video;
    media.audio = info.audio;
    if (file)
        media.fileSize = file->size;
    return clip.SetMedia(std::move(media));
}

HandOffResult MarkUnplayable(CClipItem& clip) {
    const CItemLock lock(clip);
    const uint32_t validity = clip.GetMedia().validity;
    if (validity & ClipMedia::kNoStreams)
        return {};
    clip.SetValidity(validity | ClipMedia::kNoStreams);
    return {HandOffResult::kMarkedUnplayable};
}

} // namespace

// What a clip asks of the player, read on the window thread. Only the window thread changes a clip's file and trims,
// so it may read them without the lock.
struct ClipRequest {
    QString path;
    int64_t start = 0;
    int64_t trimIn = 0;
    int64_t trimOut = 0;
    ItemId id = 0;
    SourceOpenOptions options;

    ClipRequest(const CClipItem& clip, int64_t from)
        : path(clip.GetFileName()), start(from < 0 ? clip.GetTrimIn() : from), trimIn(clip.GetTrimIn()),
          trimOut(clip.GetTrimOut()), id(clip.GetId()), options{.audioStream = clip.GetAudioStream(),
                                                                .subtitleFile = clip.GetSubtitles(),
                                                                .captionFile = clip.GetCaptions()} {}

    // Whether the clip still asks for what was opened.
    bool Fits(const CClipItem& clip) const {
        const ClipRequest now(clip, start);
        return now.path == path && now.trimIn == trimIn && now.trimOut == trimOut &&
               now.options.audioStream == options.audioStream && now.options.subtitleFile == options.subtitleFile &&
               now.options.captionFile == options.captionFile;
    }
};

// A clip opened for the player, or why it could not be. What is not queued is closed off the caller's thread.
struct OpenedClip {
    int result = kMediaFailed;
    PreparedClip prepared;
    std::optional<FileInfo> file;

    OpenedClip() = default;
    OpenedClip(const OpenedClip&) = delete;
    OpenedClip& operator=(const OpenedClip&) = delete;
    ~OpenedClip() { g_Player.ReleasePrepared(std::move(prepared)); }
};

namespace {

// On any thread: waits no longer than the open's deadline.
void OpenClip(const ClipRequest& request, OpenedClip& opened) {
    opened.result = g_Player.PrepareClip(opened.prepared, request.path, request.start, request.trimIn, request.trimOut,
                                         request.id, request.options);
    // Only after the open, which gives up on a share that does not answer.
    if (opened.result == kMediaOk)
        opened.file = GetFileInfo(request.path);
}

HandOffResult QueueOpened(CClipItem& clip, const ClipRequest& request, OpenedClip& opened, bool cut) {
    if (opened.result != kMediaOk)
        return opened.result == kMediaCannotOpen ? MarkUnplayable(clip) : HandOffResult();
    const MediaInfo info = opened.prepared.info;
    if (g_Player.AddPrepared(std::move(opened.prepared), cut) != kMediaOk)
        return {};

    const CItemLock lock(clip);
    g_Player.AddInsideEvents(clip.GetId(), CollectTimedEvents(clip), request.start, clip.GetParameters());
    const uint32_t refreshed = RefreshMedia(clip, info, opened.file) ? uint32_t{HandOffResult::kMediaRefreshed} : 0;
    return {HandOffResult::kQueued | refreshed, &clip};
}

HandOffResult HandClip(CClipItem& clip, int64_t start, bool cut) {
    const ClipRequest request(clip, start);
    OpenedClip opened;
    OpenClip(request, opened);
    return QueueOpened(clip, request, opened, cut);
}

PlayerEventCode GetCgEventCode(const CCgEvent& cg) {
    if (cg.GetEventCode() == ItemEventCode::CgShow)
        return PlayerEventCode::CgShow;
    return cg.GetEventCode() == ItemEventCode::CgClear ? PlayerEventCode::CgClear : PlayerEventCode::None;
}

// Nothing for an item that the player cannot take as an event.
std::optional<PlayerEvent> ToPlayerEvent(const CPlayItem& item) {
    using enum PlayerEventCode;
    if (item.As<CStopEvent>())
        return PlayerEvent{Stop};
    if (const auto* wait = item.As<CWaitEvent>())
        return PlayerEvent{.code = Wait, .layer = int(wait->GetBlendMode()), .value = int(wait->GetWaitMode())};
    if (const auto* cg = item.As<CCgEvent>())
        return PlayerEvent{GetCgEventCode(*cg), cg->GetPlane(), cg->GetFileName()};
    if (const auto* gpi = item.As<CGpiOutEvent>())
        return PlayerEvent{
            .code = GpiOut, .layer = gpi->GetEventPlane(), .text = gpi->GetGpiNote(), .value = gpi->GetGpiMask()};
    if (const auto* tcp = item.As<CTcpEvent>())
        return PlayerEvent{.code = TcpOut, .text = tcp->GetAddress()};
    if (const auto* tone = item.As<CDtmfToneEvent>())
        return PlayerEvent{.code = CueTone, .text = tone->GetCommand(), .value = tone->GetAudioMask()};
    if (const auto* command = item.As<CDtmfCmdItem>()) {
        if (const DtmfPreset* preset = g_DtmfPresets.GetPreset(command->GetPreset()))
            return PlayerEvent{.code = CueTone, .text = preset->command, .value = int(preset->audioMask)};
    }
    return {};
}

int HandEvent(const CPlayItem& item, int64_t start, bool cut) {
    if (const auto* live = item.As<CLiveItem>())
        return g_Player.AddLive(live->GetId(), cut, live->GetInput(), start, live->GetDuration());
    const std::optional<PlayerEvent> event = ToPlayerEvent(item);
    if (!event)
        return kMediaFailed;
    return g_Player.AddEvent(event->code, event->layer, event->text, start, item.GetDuration(), event->value,
                             item.GetId(), cut);
}

CPlayItem* FindNext(CPlayItem& item) {
    const CItemLock lock(item);
    return GetNextPlayItem(&item);
}

// Tries `item` and what follows it. The bits are those of the last item tried.
HandOffResult Walk(QueueMode mode, CPlayItem* item, int64_t start) {
    std::unordered_set<const CPlayItem*> tried;
    HandOffResult result;
    for (; item; item = FindNext(*item)) {
        if (!tried.insert(item).second)
            return {result.bits | HandOffResult::kPassedOver | HandOffResult::kEndReached};
        result = HandItemToPlayer(*item, start, mode);
        if (result.WasQueued())
            return result;
        result.bits |= HandOffResult::kPassedOver;
    }
    return {result.bits | HandOffResult::kQueued | HandOffResult::kEndReached};
}

} // namespace

HandOffResult HandItemToPlayer(CPlayItem& item, int64_t start, QueueMode mode) {
    const bool cut = mode == QueueMode::Cut;
    if (auto* clip = item.As<CClipItem>())
        return HandClip(*clip, start, cut);
    return HandEvent(item, start, cut) == kMediaOk ? HandOffResult{HandOffResult::kQueued, &item} : HandOffResult();
}

HandOffResult QueueFromItem(QueueMode mode, CPlayItem& item, int64_t start) {
    return Walk(mode, &item, start);
}

HandOffResult QueueAfterItem(QueueMode mode, CPlayItem& item) {
    return Walk(mode, FindNext(item), kFromTrimIn);
}

// The openers -------------------------------------------------------------------------------------------------------

struct CClipOpeners::Opener {
    std::jthread thread;
    std::shared_ptr<std::atomic<bool>> finished = std::make_shared<std::atomic<bool>>(false);
};

CClipOpeners::CClipOpeners() = default;

CClipOpeners::~CClipOpeners() = default;

void CClipOpeners::Open(std::shared_ptr<const ClipRequest> request, Deliver deliver) {
    std::erase_if(m_openers, [](const std::unique_ptr<Opener>& opener) { return opener->finished->load(); });
    auto opener = std::make_unique<Opener>();
    opener->thread =
        std::jthread([request = std::move(request), deliver = std::move(deliver), finished = opener->finished] {
            SetCurrentThreadName("Hand-off opener");
            auto opened = std::make_shared<OpenedClip>();
            OpenClip(*request, *opened);
            deliver(request, opened);
            *finished = true;
        });
    m_openers.push_back(std::move(opener));
}

// The successor walk ------------------------------------------------------------------------------------------------

CSuccessorWalk::CSuccessorWalk(Post post) : m_post(std::move(post)) {}

CSuccessorWalk::~CSuccessorWalk() {
    m_alive.reset();
}

void CSuccessorWalk::Start(ItemId awaited, Done done) {
    ++m_generation;
    m_awaited = awaited;
    m_done = std::move(done);
    m_busy = true;
    StartOver();
}

void CSuccessorWalk::StartOver() {
    m_tried.clear();
    m_bits = 0;
    CPlayItem* const awaited = FindItemInPrograms(m_awaited);
    if (!awaited)
        return Finish({});
    Go(FindNext(*awaited));
}

void CSuccessorWalk::Go(CPlayItem* item) {
    for (; item; item = FindNext(*item)) {
        if (!g_Player.IsAwaitingSuccessor(m_awaited))
            return Drop();
        if (!m_tried.insert(item->GetId()).second)
            return Finish({m_bits | HandOffResult::kPassedOver | HandOffResult::kEndReached});
        if (auto* clip = item->As<CClipItem>())
            return Open(*clip);
        const HandOffResult result = HandItemToPlayer(*item, kFromTrimIn, QueueMode::Append);
        if (result.WasQueued())
            return Finish({m_bits | result.bits, item});
        m_bits |= result.bits | HandOffResult::kPassedOver;
    }
    Finish({m_bits | HandOffResult::kQueued | HandOffResult::kEndReached});
}

void CSuccessorWalk::Open(const CClipItem& clip) {
    m_openers.Open(std::make_shared<const ClipRequest>(clip, kFromTrimIn),
                   [this, alive = std::weak_ptr(m_alive), generation = m_generation](auto request, auto opened) {
                       // The walk outlives its openers, and the window thread alone runs what is posted.
                       m_post([this, alive, generation, request, opened] {
                           if (alive.lock())
                               OnOpened(generation, *request, *opened);
                       });
                   });
}

void CSuccessorWalk::OnOpened(uint64_t generation, const ClipRequest& request, OpenedClip& opened) {
    if (generation != m_generation || !m_busy)
        return;
    if (!g_Player.IsAwaitingSuccessor(m_awaited))
        return Drop();
    auto* const clip = FindItemInPrograms(request.id);
    auto* const clipItem = clip ? clip->As<CClipItem>() : nullptr;
    // Taken out of the program meanwhile: its place is gone, so the walk begins again.
    if (!clipItem)
        return StartOver();
    // Given another file or trims meanwhile.
    if (!request.Fits(*clipItem))
        return Open(*clipItem);
    const HandOffResult result = QueueOpened(*clipItem, request, opened, false);
    if (result.WasQueued())
        return Finish({m_bits | result.bits, clipItem});
    m_bits |= result.bits | HandOffResult::kPassedOver;
    Go(FindNext(*clipItem));
}

void CSuccessorWalk::Finish(const HandOffResult& result) {
    m_busy = false;
    if (const Done done = std::exchange(m_done, {}))
        done(result);
}

void CSuccessorWalk::Drop() {
    m_busy = false;
    m_done = {};
}

// The hand-offs of commands ------------------------------------------------------------------------------------------

namespace {

CHandOffs* s_handOffs = nullptr;

CPlayItem* FindFor(const HandOffRequest& request, ItemId id) {
    return request.find ? request.find(id) : FindItemInPrograms(id);
}

} // namespace

struct CHandOffs::Walk {
    HandOffRequest request;
    Done done;
    std::unordered_set<ItemId> tried;
    uint32_t bits = 0;
};

CHandOffs::CHandOffs(Post post) : m_post(std::move(post)) {
    s_handOffs = this;
}

CHandOffs::~CHandOffs() {
    s_handOffs = nullptr;
    m_alive.reset();
}

uint64_t CHandOffs::Start(HandOffRequest request, Done done) {
    if (request.mode == QueueMode::Cut)
        Drop();
    const uint64_t id = ++m_lastId;
    CPlayItem* const first = FindFor(request, request.item);
    m_walks[id] = {std::move(request), std::move(done)};
    if (!first)
        Finish(id, {});
    else
        Go(id, m_walks[id].request.after ? FindNext(*first) : first);
    return id;
}

bool CHandOffs::IsUnderWay(uint64_t id) const {
    return m_walks.contains(id);
}

void CHandOffs::Cancel(uint64_t id) {
    Finish(id, {HandOffResult::kDropped});
}

void CHandOffs::Drop() {
    for (auto walks = std::exchange(m_walks, {}); auto& [id, walk] : walks) {
        if (walk.done)
            walk.done({HandOffResult::kDropped});
    }
}

void CHandOffs::Go(uint64_t id, CPlayItem* item) {
    Walk& walk = m_walks.at(id);
    if (!item)
        return Finish(id, {walk.bits | (walk.request.walks ? HandOffResult::kQueued | HandOffResult::kEndReached : 0)});
    if (!walk.tried.insert(item->GetId()).second)
        return Finish(id, {walk.bits | HandOffResult::kPassedOver | HandOffResult::kEndReached});
    if (auto* clip = item->As<CClipItem>())
        return Open(id, *clip);
    const HandOffResult result = HandItemToPlayer(*item, walk.request.start, walk.request.mode);
    if (result.WasQueued())
        return Finish(id, {walk.bits | result.bits, item});
    Fail(id, *item, result.bits);
}

// Walking, the next item is tried; else the hand-off ends with what the item gave.
void CHandOffs::Fail(uint64_t id, CPlayItem& item, uint32_t bits) {
    Walk& walk = m_walks.at(id);
    if (!walk.request.walks)
        return Finish(id, {walk.bits | bits});
    walk.bits |= bits | HandOffResult::kPassedOver;
    Go(id, FindNext(item));
}

void CHandOffs::Open(uint64_t id, const CClipItem& clip) {
    m_openers.Open(std::make_shared<const ClipRequest>(clip, m_walks.at(id).request.start),
                   [this, alive = std::weak_ptr(m_alive), id](auto request, auto opened) {
                       // This outlives its openers, and the window thread alone runs what is posted.
                       m_post([this, alive, id, request, opened] {
                           if (alive.lock())
                               OnOpened(id, *request, *opened);
                       });
                   });
}

void CHandOffs::OnOpened(uint64_t id, const ClipRequest& request, OpenedClip& opened) {
    const auto found = m_walks.find(id);
    if (found == m_walks.end())
        return;
    Walk& walk = found->second;
    CPlayItem* const item = FindFor(walk.request, request.id);
    auto* const clip = item ? item->As<CClipItem>() : nullptr;
    // Taken out meanwhile: its place is gone.
    if (!clip)
        return Finish(id, {walk.bits});
    if (!request.Fits(*clip))
        return Open(id, *clip);
    const HandOffResult result = QueueOpened(*clip, request, opened, walk.request.mode == QueueMode::Cut);
    if (result.WasQueued())
        return Finish(id, {walk.bits | result.bits, clip});
    Fail(id, *clip, result.bits);
}

void CHandOffs::Finish(uint64_t id, const HandOffResult& result) {
    const auto found = m_walks.find(id);
    if (found == m_walks.end())
        return;
    const Done done = std::move(found->second.done);
    m_walks.erase(found);
    if (done)
        done(result);
}

uint64_t StartHandOff(HandOffRequest request, CHandOffs::Done done) {
    if (s_handOffs) {
        const uint64_t id = s_handOffs->Start(std::move(request), std::move(done));
        return s_handOffs && s_handOffs->IsUnderWay(id) ? id : 0;
    }
    CPlayItem* const item = FindFor(request, request.item);
    HandOffResult result;
    if (item && request.after)
        result = QueueAfterItem(request.mode, *item);
    else if (item && request.walks)
        result = QueueFromItem(request.mode, *item, request.start);
    else if (item)
        result = HandItemToPlayer(*item, request.start, request.mode);
    if (done)
        done(result);
    return 0;
}

void CancelHandOff(uint64_t id) {
    if (s_handOffs && id != 0)
        s_handOffs->Cancel(id);
}

void DropHandOffs() {
    if (s_handOffs)
        s_handOffs->Drop();
}

bool AreHandOffsUnderWay() {
    return s_handOffs && s_handOffs->IsBusy();
}
