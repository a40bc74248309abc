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

bool AutoPlayResume(QueueMode mode) {
    const HeldItem held = std::exchange(s_hold, {});
    CPlayItem* const item = FindInMainProgram(held.id);
    if (!item || held.position < 0)
        return false;
    LogHold("[SCHEDULER] AutoPlay resume at:%s item %s\n", *item, held.position);
    // An item that was held before it began starts at its trim in.
    const int64_t start = held.position > 0 ? held.position / kRefTimePerMs : kFromTrimIn;
    const bool queued = HandItemToPlayer(*item, start, mode).WasQueued();
    if (queued && mode == QueueMode::Append)
        s_hold = held;
    return queued;
}

void DropFinishedAutoPlayHold() {
    if (!IsAutoPlayHeld())
        return;
    const PlayerStatus status = g_Player.GetStatus();
    if (!status.active || FindInMainProgram(status.currentId))
        ClearAutoPlayHold();
}
