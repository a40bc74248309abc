#include "playout/engine/Recue.h"

#include "playout/engine/Engine.h"
#include "playout/model/PlayOrder.h"
#include "playout/model/Programs.h"

namespace {

constexpr RefTime kLeastTimeToRecue = kRefTimePerSecond;

CPlayItem* GetNextPlayable(CPlayItem* item) {
    CPlayOrderWalk walk(item);
    do
        item = walk.Next();
    while (item && !IsPlayableKind(item));
    return item;
}

// `waiting` are the ids behind the current entry. There may be several, since events take no time.
bool IsQueueOutdated(CPlayItem& current, std::span<const ItemId> waiting, const CPlayItem& edited) {
    const CItemLock lock(current);
    if (waiting.empty())
        return GetNextPlayable(&current) != nullptr;
    CPlayItem* item = &current;
    return std::ranges::any_of(waiting, [&](ItemId id) {
        item = GetNextPlayable(item);
        return !item || item == &edited || item->GetId() != id;
    });
}

} // namespace

void RecueNextAfterEdit(CPlayItem& item) {
    // A block's edit may change the play order as much as an item's.
    if (!IsPlayableKind(&item) && !item.As<CBlockItem>())
        return;
    const PlayerStatus status = g_Player.GetStatus();
    if (!status.active || status.entryState != EntryState::Requested || status.queuedCount == 0)
        return;
    const auto waiting = std::span(status.queuedIds).subspan(1, size_t(status.queuedCount - 1));
    // What is queued behind the item on air stays for its last second, since the player may be taking it already.
    // With nothing queued there is nothing to take: the player is only asked again, and plays on to what the edit
    // placed rather than stop.
    if (!waiting.empty() && !status.paused && status.trimOut - status.position < kLeastTimeToRecue)
        return;
    CPlayItem* const current = FindItemInPrograms(status.currentId);
    if (!current)
        return;

    // A change from one program to the other could not be queued a second time.
    const bool staysInProgram = std::ranges::all_of(waiting, [&](ItemId id) {
        const CPlayItem* const queued = FindItemInPrograms(id);
        return queued && queued->GetLock() == current->GetLock();
    });
    if (staysInProgram && IsQueueOutdated(*current, waiting, item))
        g_Player.FlushQueue();
}
