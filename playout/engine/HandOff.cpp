#include "playout/engine/HandOff.h"

#include "platform/system/File.h"
#include "playout/engine/Engine.h"
#include "playout/model/BlockItem.h"
#include "playout/model/ClipItem.h"
#include "playout/model/DtmfPresets.h"
#include "playout/model/EventItems.h"
#include "playout/model/PlayOrder.h"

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

// Only the window thread changes a clip's file and trims, so it may read them without the lock.
HandOffResult HandClip(CClipItem& clip, int64_t start, bool cut) {
    const QString path = clip.GetFileName();
    if (start < 0)
        start = clip.GetTrimIn();
    const SourceOpenOptions options = {
        .audioStream = clip.GetAudioStream(), .subtitleFile = clip.GetSubtitles(), .captionFile = clip.GetCaptions()};
    MediaInfo info;
    const int result =
        g_Player.AddClip(path, start, clip.GetTrimIn(), clip.GetTrimOut(), clip.GetId(), cut, &info, options);
    if (result != kMediaOk)
        return result == kMediaCannotOpen ? MarkUnplayable(clip) : HandOffResult();
    // Only after the open, which gives up on a share that does not answer.
    const std::optional<FileInfo> file = GetFileInfo(path);

    const CItemLock lock(clip);
    g_Player.AddInsideEvents(clip.GetId(), CollectTimedEvents(clip), start, clip.GetParameters());
    const uint32_t refreshed = RefreshMedia(clip, info, file) ? uint32_t{HandOffResult::kMediaRefreshed} : 0;
    return {HandOffResult::kQueued | refreshed, &clip};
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
