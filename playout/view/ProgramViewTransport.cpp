#include "playout/app/Security.h"
#include "playout/engine/AutoPlayHold.h"
#include "playout/engine/Engine.h"
#include "playout/engine/OnAirStatus.h"
#include "playout/view/ProgramView.h"

namespace {

// The file checker may rename a clip.
QString GetLockedName(const CPlayItem& item) {
    const CItemLock lock(item);
    return item.GetName();
}

} // namespace

void CProgramView::Play(CommandSource source) {
    if (g_OperatorLocked)
        return;
    const PlayerState state = g_Player.GetState();
    if (source == CommandSource::Keyboard && state != PlayerState::Idle) {
        LogCommand(source, "PLAY", state == PlayerState::Paused ? "Unpause" : "Pause");
        TogglePause();
    } else {
        LogCommand(source, "PLAY");
        StartPlay();
    }
    ReportCommand(source, "EXECUTE");
}

void CProgramView::Next(CommandSource source) {
    if (g_OperatorLocked)
        return;
    LogCommand(source, "NEXT");
    if (IsPlayerIdle())
        StartPlay();
    else
        NextCommand();
    UpdatePlayButtons();
    ReportCommand(source, "NEXT");
}

void CProgramView::StopCue(CommandSource source) {
    if (g_OperatorLocked)
        return;
    LogCommand(source, "STOPCUE");
    if (!IsPlayerIdle())
        StopPlayer();
    CueIfIdle();
    ReportCommand(source, "STOPCUE");
}

void CProgramView::Pause(CommandSource source) {
    if (g_OperatorLocked)
        return;
    LogCommand(source, "PAUSE");
    TogglePause();
    ReportCommand(source, "PAUSE");
}

void CProgramView::CueCommand(CommandSource source) {
    if (g_OperatorLocked)
        return;
    LogCommand(source, "CUE");
    if (IsPlayerIdle())
        return CueIfIdle();
    CPlayItem* const item = m_clipList.GetSelectedItem();
    if (!item)
        return;
    if (g_Player.IsQueued(item->GetId())) {
        g_Player.RemoveClip(item->GetId());
        ReportCommand(source, "DECUE", item->GetIdText());
    } else {
        HandItemToPlayer(*item, kFromTrimIn, QueueMode::Append);
        ReportCommand(source, "CUE", item->GetIdText());
    }
    RedrawLists();
}

void CProgramView::JumpCommand(CommandSource source) {
    if (g_OperatorLocked)
        return;
    LogCommand(source, "JUMP");
    if (CPlayItem* item = GetItemToPlay()) {
        JumpTo(*item);
        ReportCommand(source, "JUMP", item->GetIdText());
    }
}

void CProgramView::StopPlayer() {
    ClearAutoPlayHold();
    g_Player.Stop();
}

void CProgramView::JumpTo(CPlayItem& item) {
    const bool queued = ShowHandOff(QueueFromItemAtTrim(QueueMode::Cut, item));
    g_Player.Play();
    if (queued)
        LogViewText("Jump-to %s\n", GetLockedName(item));
    else
        LogViewText("Jump-to end (no more clips)\n");
    UpdatePlayButtons();
}

bool CProgramView::CueSelected(int64_t start) {
    CPlayItem* const item = GetItemToPlay();
    return IsPlayerIdle() && item && ShowHandOff(QueueFromItem(QueueMode::Append, *item, start));
}

void CProgramView::CueIfIdle(int64_t start) {
    if (CueSelected(start)) {
        g_Player.Pause();
        g_PlayerCued = true;
    }
    UpdatePlayButtons();
}

void CProgramView::TogglePause() {
    const PlayerState state = g_Player.GetState();
    if (state != PlayerState::Idle || CueSelected())
        g_Player.SetPause(state != PlayerState::Paused);
    UpdatePlayButtons();
}

void CProgramView::NextCommand() {
    const PlayerStatus status = g_Player.GetStatus();
    if (status.queuedCount > 1)
        return g_Player.EndCurrentEntry();

    CPlayItem* current = m_clipList.GetRowItem(0);
    if (status.currentId != 0) {
        const std::optional<ItemPlace> place = FindItemInProgram(status.currentId);
        current = place ? place->playlist->GetItem(place->index) : nullptr;
    }
    if (!current)
        return;
    const HandOffResult result = QueueAfterItem(QueueMode::Cut, *current);
    if (ShowHandOff(result)) {
        LogViewText("Next FROM %s TO %s\n", GetLockedName(*current), GetLockedName(*result.item));
    } else {
        LogViewText("Next FROM %s TO end (no more clips)\n", GetLockedName(*current));
        StopPlayer();
    }
}

bool CProgramView::PlayItemAt(const ItemPlace& place, int64_t start, QueueMode mode) {
    CPlayItem* const item = place.playlist->GetItem(place.index);
    if (!item)
        return false;
    SelectItemById(item->GetId(), false);
    if (!ShowHandOff(HandItemToPlayer(*item, start, mode)))
        return false;
    g_Player.Play();
    UpdatePlayButtons();
    return true;
}

bool CProgramView::ShowHandOff(const HandOffResult& result) {
    if (result.ChangedLists())
        RedrawLists();
    return result.WasQueued();
}
