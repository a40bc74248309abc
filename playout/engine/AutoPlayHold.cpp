#include "playout/engine/AutoPlayHold.h"

#include "common/foundation/TimeText.h"
#include "playout/app/Logs.h"
#include "playout/automation/PlayoutHost.h"
#include "playout/engine/Engine.h"
#include "playout/engine/OnAirStatus.h"
#include "playout/model/Programs.h"

namespace {

HeldItem s_hold;

CPlayItem* FindInMainProgram(ItemId id) {
    const CItemLock lock(g_MainProgram);
    return id != 0 ? FindItemById(&g_MainProgram, id) : nullptr;
}

void LogHold(const char* format, const CPlayItem& item, RefTime position) {
    const CItemLock lock(item);
    LogUser(format, FormatHms(position / kRefTimePerMs), item.GetName());
}

bool TryHold(ItemId id, RefTime position) {
    const CPlayItem* const item = FindInMainProgram(id);
    if (!item)
        return false;
    SetAutoPlayHold(id, position);
    LogHold("[SCHEDULER] AutoPlay hold__ at:%s item %s\n", *item, position);
    return true;
}

} // namespace

ItemId GetAutoPlayHoldItem() {
    return s_hold.id;
}

RefTime GetAutoPlayHoldPosition() {
    return s_hold.position;
}

bool IsAutoPlayHeld() {
    return s_hold.id != 0;
}

void SetAutoPlayHold(ItemId id, RefTime position) {
    s_hold = {id, position};
}

void ClearAutoPlayHold() {
    s_hold = {};
}

bool AutoPlayHold() {
    DropFinishedAutoPlayHold();
    if (IsAutoPlayHeld())
        return false;
    const PlayerStatus& status = g_PlayoutStatus = g_Player.GetStatus();
    if (status.active && !TryHold(status.currentId, status.position) && status.queuedCount > 1)
        TryHold(status.queuedIds.at(size_t(status.queuedCount - 1)), 0);
    return true;
}

void AutoPlayResume(QueueMode mode, std::function<void(bool queued)> done) {
    const HeldItem held = s_hold;
    CPlayItem* const item = FindInMainProgram(held.id);
    // Appended, it stays held while its clip opens.
    if (!item || held.position < 0 || mode == QueueMode::Cut)
        ClearAutoPlayHold();
    if (!item || held.position < 0)
        return done(false);
    LogHold("[SCHEDULER] AutoPlay resume at:%s item %s\n", *item, held.position);
    // An item that was held before it began starts at its trim in.
    const int64_t start = held.position > 0 ? held.position / kRefTimePerMs : kFromTrimIn;
    const HandOffRequest resume = {.mode = mode, .item = held.id, .start = start, .find = FindInMainProgram};
    StartHandOff(resume, [mode, held, done = std::move(done)](const HandOffResult& result) {
        if (result.WasDropped())
            return;
        if (!result.WasQueued() && s_hold.id == held.id)
            ClearAutoPlayHold();
        done(result.WasQueued());
    });
}

void DropFinishedAutoPlayHold() {
    // A scheduled playlist's clip may still be opening, with the held item on air until then.
    if (!IsAutoPlayHeld() || AreHandOffsUnderWay())
        return;
    const PlayerStatus status = g_Player.GetStatus();
    if (!status.active || FindInMainProgram(status.currentId))
        ClearAutoPlayHold();
}
