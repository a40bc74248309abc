#include "playout/engine/OnAirStatus.h"

#include "playout/engine/AutoPlayHold.h"
#include "playout/engine/Engine.h"

namespace {

bool IsInUse(const CPlayItem& item, const PlayerStatus& player) {
    const ItemId id = item.GetId();
    const auto queued = std::span(player.queuedIds).first(size_t(player.queuedCount));
    if (id == player.currentId || id == g_PlayingItemId || id == GetAutoPlayHoldItem() ||
        std::ranges::find(queued, id) != queued.end())
        return true;
    for (int index = 0; index < item.GetChildCount(); ++index) {
        if (IsInUse(*item.GetItem(index), player))
            return true;
    }
    return false;
}

} // namespace

bool IsItemInUse(const CPlayItem& item) {
    const PlayerStatus player = g_Player.GetStatus();
    return player.active && IsInUse(item, player);
}
