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

void CRemoteControl::NetPlay() {
    m_window.Play(CommandSource::Network);
}

void CRemoteControl::NetPause() {
    m_window.Pause(CommandSource::Network);
}

void CRemoteControl::NetCue() {
    m_window.CueCommand(CommandSource::Network);
}

void CRemoteControl::NetStop() {
    m_window.Stop(CommandSource::Network);
}

void CRemoteControl::NetNext() {
    m_window.Next(CommandSource::Network);
}

void CRemoteControl::NetPlayItem(ItemId id, int64_t start) {
    LogNetCommand("Play %08X Start:%s\n", id, FormatHms(start));
    if (id == 0)
        m_window.StartPlay();
    else
        PlayItem(id, OrTrimIn(start), QueueMode::Append);
}

void CRemoteControl::NetJump(ItemId id, int64_t start) {
    if (start < 0)
        LogNetCommand("Jump %08X\n", id);
    else
        LogNetCommand("Jump %08X Start:%s\n", id, FormatHms(start));
    PlayItem(id, start, QueueMode::Cut);
}

void CRemoteControl::NetCueItem(ItemId id, int64_t position) {
    LogNetCommand("Cue %08X, PosMs:%s\n", id, HmsCsText(position));
    if (IsPlayerIdle()) {
        for (CProgramView* view : m_window.GetViews()) {
            if (view->SelectItemById(id, true))
                view->CueIfIdle(OrTrimIn(position));
        }
    } else if (CPlayItem* item = FindItemInPrograms(id)) {
        m_window.ShowHandOff(HandItemToPlayer(*item, OrTrimIn(position), QueueMode::Append));
    }
}

void CRemoteControl::NetDecue(ItemId id) {
    LogNetCommand("Decue %08X\n", id);
    g_Player.RemoveClip(id);
}

// The file is loaded and the item checked aside, so that a wrong name or index leaves the channel and the program as
// they were.
bool CRemoteControl::NetPlayProgramFile(const QString& path, int index, int64_t start, int64_t offset) {
    CBlockItem loaded;
    if (path.isEmpty()) {
        LogNetCommand("Run Index:%d Start:%s Offset: %dms\n", index, FormatHms(start), offset);
    } else {
        LogNetCommand("Load_and_Run %s Index:%d Start:%s Offset: %dms\n", path, index, FormatHms(start), offset);
        if (!loaded.LoadFile(path)) {
            LogNetCommand("Cannot load %s\n", path);
            return false;
        }
    }
    CBlockItem& program = path.isEmpty() ? g_MainProgram : loaded;
    CPlayItem* const item = GetPlayableAtIndex(program, index);
    if (!item) {
        LogNetCommand("Nothing to play at index %d\n", index);
        return false;
    }
    // The item goes on air in place of what is queued only once its clip is open, so that a file which went since
    // the check leaves the channel playing what it played.
    const HandOffResult handed = HandItemToPlayer(*item, OrTrimIn(start), QueueMode::Cut);
    if (!handed.WasQueued()) {
        LogNetCommand("Cannot play the item at index %d\n", index);
        return false;
    }
    ClearAutoPlayHold();
    if (!path.isEmpty()) {
        g_MainProgram.TakeLoaded(loaded);
        m_window.ShowNewProgram();
    }
    m_window.ShowHandOff(handed);
    for (CProgramView* view : m_window.GetViews())
        view->SelectItemById(item->GetId(), false);
    g_Player.Play();
    m_window.UpdatePlayButtons();
    return true;
}

bool CRemoteControl::PlayItem(ItemId id, int64_t start, QueueMode mode) {
    for (CProgramView* view : m_window.GetViews()) {
        if (const auto place = view->FindItemInProgram(id))
            return view->PlayItemAt(*place, start, mode);
    }
    return false;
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
