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

void CProgramView::PlayAnswering(CommandSource source, const std::function<void(bool carriedOut)>& done) {
    if (g_OperatorLocked)
        return done ? done(true) : void();
    const PlayerState state = g_Player.GetState();
    if (source == CommandSource::Keyboard && state != PlayerState::Idle) {
        LogCommand(source, "PLAY", state == PlayerState::Paused ? "Unpause" : "Pause");
        TogglePause();
        if (done)
            done(true);
    } else {
        LogCommand(source, "PLAY");
        StartPlayAnswering(done);
    }
    ReportCommand(source, "EXECUTE");
}

void CProgramView::NextAnswering(CommandSource source, const std::function<void(bool carriedOut)>& done) {
    if (g_OperatorLocked)
        return done ? done(false) : void();
    LogCommand(source, "NEXT");
    if (IsPlayerIdle()) {
        StartPlay();
        if (done)
            done(true);
    } else {
        NextCommand(done);
    }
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

void CProgramView::CueAnswering(CommandSource source, const std::function<void(bool carriedOut)>& done) {
    const auto answer = [&done](bool carriedOut) { return done ? done(carriedOut) : void(); };
    if (g_OperatorLocked)
        return answer(true);
    LogCommand(source, "CUE");
    CPlayItem* const item = m_clipList.GetSelectedItem();
    if (CancelPendingCue(item ? item->GetId() : 0)) {
        ReportCommand(source, "DECUE", item ? item->GetIdText() : QString());
        UpdatePlayButtons();
        return answer(true);
    }
    if (IsPlayerIdle())
        return CueIfIdle(kFromTrimIn, done);
    if (!item)
        return answer(true);
    const ItemId id = item->GetId();
    if (g_Player.IsQueued(id)) {
        g_Player.RemoveClip(id);
        ReportCommand(source, "DECUE", item->GetIdText());
        RedrawLists();
        return answer(true);
    }
    // Queued behind what plays once its clip is open; a second cue meanwhile gives it up.
    const uint64_t handOff = StartHandOff(
        {.mode = QueueMode::Append, .item = id},
        [this, source, id, idText = item->GetIdText(), done](const HandOffResult& result) {
            m_cueing.erase(id);
            const bool queued = !result.WasDropped() && ShowHandOff(result);
            if (queued)
                ReportCommand(source, "CUE", idText);
            RedrawLists();
            if (done)
                done(queued);
        });
    if (handOff != 0)
        m_cueing[id] = handOff;
}

bool CProgramView::CancelPendingCue(ItemId selected) {
    if (m_idleStart != 0 && m_idleStartByCue) {
        CancelHandOff(m_idleStart);
        return true;
    }
    const auto cueing = m_cueing.find(selected);
    if (cueing == m_cueing.end())
        return false;
    CancelHandOff(cueing->second);
    return true;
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
    DropHandOffs();
    g_Player.Stop();
}

void CProgramView::JumpTo(CPlayItem& item) {
    StartHandOff({.item = item.GetId(), .walks = true},
                 [this, name = GetLockedName(item)](const HandOffResult& result) {
                     if (result.WasDropped())
                         return;
                     const bool queued = ShowHandOff(result);
                     g_Player.Play();
                     if (queued)
                         LogViewText("Jump-to %s\n", name);
                     else
                         LogViewText("Jump-to end (no more clips)\n");
                     UpdatePlayButtons();
                 });
}

void CProgramView::StartFromIdle(int64_t start, std::function<void(bool queued)> then) {
    CPlayItem* const item = GetItemToPlay();
    if (!IsPlayerIdle() || !item)
        return then(false);
    m_idleStartThen.push_back(std::move(then));
    m_idleStartByCue = false;
    if (m_idleStart != 0)
        return;
    const uint64_t handOff = StartHandOff(
        {.mode = QueueMode::Append, .item = item->GetId(), .start = start, .walks = true},
        [this](const HandOffResult& result) {
            m_idleStart = 0;
            m_idleStartByCue = false;
            const bool queued = !result.WasDropped() && ShowHandOff(result);
            for (const auto& then : std::exchange(m_idleStartThen, {}))
                then(queued);
        });
    // Not yet answered: the clip is being opened.
    if (!m_idleStartThen.empty())
        m_idleStart = handOff;
}

void CProgramView::CueIfIdle(int64_t start, const std::function<void(bool queued)>& done) {
    StartFromIdle(start, [this, done](bool queued) {
        if (queued) {
            g_Player.Pause();
            g_PlayerCued = true;
        }
        UpdatePlayButtons();
        if (done)
            done(queued);
    });
    m_idleStartByCue = m_idleStart != 0;
    UpdatePlayButtons();
}

void CProgramView::TogglePause() {
    if (g_Player.GetState() != PlayerState::Idle) {
        g_Player.SetPause(g_Player.GetState() != PlayerState::Paused);
        return UpdatePlayButtons();
    }
    StartFromIdle(kFromTrimIn, [this](bool queued) {
        if (queued)
            g_Player.SetPause(true);
        UpdatePlayButtons();
    });
    UpdatePlayButtons();
}

void CProgramView::NextCommand(const std::function<void(bool carriedOut)>& done) {
    const PlayerStatus status = g_Player.GetStatus();
    if (status.queuedCount > 1) {
        g_Player.EndCurrentEntry();
        return done ? done(true) : void();
    }

    CPlayItem* current = m_clipList.GetRowItem(0);
    if (status.currentId != 0) {
        const std::optional<ItemPlace> place = FindItemInProgram(status.currentId);
        current = place ? place->playlist->GetItem(place->index) : nullptr;
    }
    if (!current)
        return done ? done(false) : void();
    const HandOffRequest next = {.item = current->GetId(), .walks = true, .after = true};
    StartHandOff(next, [this, done, from = GetLockedName(*current)](const HandOffResult& result) {
        if (result.WasDropped())
            return done ? done(false) : void();
        if (ShowHandOff(result)) {
            LogViewText("Next FROM %s TO %s\n", from, GetLockedName(*result.item));
        } else {
            LogViewText("Next FROM %s TO end (no more clips)\n", from);
            StopPlayer();
        }
        UpdatePlayButtons();
        if (done)
            done(result.WasQueued() || result.ReachedEnd());
    });
}

void CProgramView::PlayItemAt(const ItemPlace& place, int64_t start, QueueMode mode,
                              const std::function<void(bool queued)>& done) {
    CPlayItem* const item = place.playlist->GetItem(place.index);
    if (!item)
        return done ? done(false) : void();
    SelectItemById(item->GetId(), false);
    StartHandOff({.mode = mode, .item = item->GetId(), .start = start}, [this, done](const HandOffResult& result) {
        if (result.WasDropped())
            return done ? done(false) : void();
        const bool queued = ShowHandOff(result);
        if (queued) {
            g_Player.Play();
            UpdatePlayButtons();
        }
        if (done)
            done(queued);
    });
}

bool CProgramView::ShowHandOff(const HandOffResult& result) {
    if (result.ChangedLists())
        RedrawLists();
    return result.WasQueued();
}
