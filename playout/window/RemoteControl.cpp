#include "playout/window/RemoteControl.h"

#include "common/foundation/TimeText.h"
#include "playout/engine/AutoPlayHold.h"
#include "playout/engine/Engine.h"
#include "playout/engine/OnAirStatus.h"
#include "playout/model/ClipItem.h"
#include "playout/model/Programs.h"
#include "playout/window/PlayoutMainWnd.h"

namespace {

// A position that the client left out arrives as 0.
int64_t OrTrimIn(int64_t position) {
    return position > 0 ? position : kFromTrimIn;
}

// An item that a view can hand to the player: one of a playlist of the program, and no block, note or clip whose file
// is known to be unplayable. Null for none. Only the window thread changes a program, so the item stays.
CPlayItem* GetPlayableAtIndex(CBlockItem& program, int index) {
    const CItemLock lock(program);
    auto* const item = index >= 0 ? static_cast<CPlayItem*>(program.GetNodeAtIndex(index)) : nullptr;
    if (!IsPlayableKind(item) || !item->GetParent() || item->GetParent()->GetParent() != &program)
        return nullptr;
    const auto* const clip = item->As<CClipItem>();
    return clip && !clip->IsValid() ? nullptr : item;
}

} // namespace

PlayoutStatus CRemoteControl::GetPlayoutStatus() const {
    return ReadPlayoutStatus();
}

HeldItem CRemoteControl::GetHeldItem() const {
    return {GetAutoPlayHoldItem(), GetAutoPlayHoldPosition()};
}

void CRemoteControl::LogRemoteLine(const QString& line) {
    WriteUserLog(line);
}

bool CRemoteControl::IsItemInUse(const CPlayItem& item) const {
    return ::IsItemInUse(item);
}

void CRemoteControl::NetPlay(NetAnswer answer) {
    m_window.PlayAnswering(CommandSource::Network, answer);
}

void CRemoteControl::NetPause() {
    m_window.Pause(CommandSource::Network);
}

void CRemoteControl::NetCue(NetAnswer answer) {
    m_window.CueAnswering(CommandSource::Network, answer);
}

void CRemoteControl::NetStop() {
    m_window.Stop(CommandSource::Network);
}

CRemoteControl::CRemoteControl(CPlayoutMainWnd& window)
    : m_window(window), m_reader([&window](std::function<void()> action) { window.Post(std::move(action)); }) {}

void CRemoteControl::NetNext(NetAnswer answer) {
    m_window.NextAnswering(CommandSource::Network, answer);
}

void CRemoteControl::NetPlayItem(ItemId id, int64_t start, NetAnswer answer) {
    LogNetCommand("Play %08X Start:%s\n", id, FormatHms(start));
    if (id != 0)
        return PlayItem(id, OrTrimIn(start), QueueMode::Append, std::move(answer));
    m_window.StartPlayAnswering(answer);
}

void CRemoteControl::NetJump(ItemId id, int64_t start, NetAnswer answer) {
    if (start < 0)
        LogNetCommand("Jump %08X\n", id);
    else
        LogNetCommand("Jump %08X Start:%s\n", id, FormatHms(start));
    PlayItem(id, start, QueueMode::Cut, std::move(answer));
}

void CRemoteControl::NetCueItem(ItemId id, int64_t position, NetAnswer answer) {
    LogNetCommand("Cue %08X, PosMs:%s\n", id, HmsCsText(position));
    if (!IsPlayerIdle()) {
        return (void)StartHandOff({.mode = QueueMode::Append, .item = id, .start = OrTrimIn(position)},
                                  [this, answer](const HandOffResult& result) {
                                      m_window.ShowHandOff(result);
                                      answer(result.WasQueued());
                                  });
    }
    for (CProgramView* view : m_window.GetViews()) {
        if (view->SelectItemById(id, true))
            return view->CueIfIdle(OrTrimIn(position), answer);
    }
    answer(false);
}

void CRemoteControl::NetDecue(ItemId id) {
    LogNetCommand("Decue %08X\n", id);
    g_Player.RemoveClip(id);
}

// The file is read and the item checked aside, off the window thread, so that neither a large file nor a wrong name
// or index holds the channel or changes the program.
void CRemoteControl::NetPlayProgramFile(const QString& path, int index, int64_t start, int64_t offset,
                                        NetAnswer answer) {
    if (path.isEmpty()) {
        LogNetCommand("Run Index:%d Start:%s Offset: %dms\n", index, FormatHms(start), offset);
        return PlayAtIndex(nullptr, index, start, std::move(answer));
    }
    LogNetCommand("Load_and_Run %s Index:%d Start:%s Offset: %dms\n", path, index, FormatHms(start), offset);
    m_reader.Read(path, g_MainProgram, index, CProgramReader::Answer::Each,
                  [this, path, index, start, answer = std::move(answer)](std::shared_ptr<CBlockItem> loaded) {
                      if (loaded)
                          return PlayAtIndex(loaded, index, start, answer);
                      LogNetCommand("Cannot load %s\n", path);
                      answer(false);
                  });
}

// The item goes on air in place of what is queued only once its clip is open, so that a file which went since the
// check leaves the channel playing what it played.
void CRemoteControl::PlayAtIndex(std::shared_ptr<CBlockItem> loaded, int index, int64_t start, NetAnswer answer) {
    CPlayItem* const item = GetPlayableAtIndex(loaded ? *loaded : g_MainProgram, index);
    if (!item) {
        LogNetCommand("Nothing to play at index %d\n", index);
        return answer(false);
    }
    HandOffRequest request = {.item = item->GetId(), .start = OrTrimIn(start)};
    if (loaded) {
        request.find = [loaded](ItemId id) {
            const CItemLock lock(*loaded);
            return FindItemById(loaded.get(), id);
        };
    }
    StartHandOff(request, [this, loaded, index, answer](const HandOffResult& handed) {
        if (!handed.WasQueued()) {
            if (!handed.WasDropped())
                LogNetCommand("Cannot play the item at index %d\n", index);
            return answer(false);
        }
        ClearAutoPlayHold();
        if (loaded) {
            // The one clip tried was opened: what the program's preparation worked out holds unless its length changed.
            if (!(handed.bits & (HandOffResult::kPassedOver | HandOffResult::kMarkedUnplayable)))
                loaded->KeepPreparedAcross(*handed.item);
            m_reader.TakeOver(g_MainProgram, *loaded);
            m_window.ShowNewProgram();
        }
        m_window.ShowHandOff(handed);
        for (CProgramView* view : m_window.GetViews())
            view->SelectItemById(handed.item->GetId(), false);
        g_Player.Play();
        m_window.UpdatePlayButtons();
        answer(true);
    });
}

void CRemoteControl::PlayItem(ItemId id, int64_t start, QueueMode mode, NetAnswer answer) {
    for (CProgramView* view : m_window.GetViews()) {
        if (const auto place = view->FindItemInProgram(id))
            return view->PlayItemAt(*place, start, mode, answer);
    }
    answer(false);
}

void CRemoteControl::OnNetEditBegin() {
    HoldLists(true);
}

void CRemoteControl::OnNetEditEnd() {
    HoldLists(false);
}

void CRemoteControl::OnNetListChanged(ItemId) {
    for (CProgramView* view : m_window.GetViews())
        view->RefreshAfterChange();
}

void CRemoteControl::HoldLists(bool hold) {
    for (CProgramView* view : m_window.GetViews()) {
        for (CxList* list : std::initializer_list<CxList*>{&view->GetPlaylistList(), &view->GetClipList()})
            hold ? list->SetNoRedraw() : list->ClearNoRedraw();
    }
}
