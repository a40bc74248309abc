#pragma once

#include "media/player/PlayerStatus.h"
#include "playout/model/PlayItem.h"

// What the windows know of the player. The main window brings it up to date ten times a second; it belongs to the
// window thread.

inline PlayerStatus g_PlayoutStatus;
// Paused or playing.
inline bool g_PlayerActive = false;
// From a cue of the idle player until it is no longer paused.
inline bool g_PlayerCued = false;
// The item on air and the playlist that holds it; 0 for none.
inline ItemId g_PlayingItemId = 0;
inline ItemId g_PlayingPlaylistId = 0;

// The place of the item in the queue of g_PlayoutStatus, or -1.
inline int FindQueuedItem(ItemId id) {
    const auto queued = std::span(g_PlayoutStatus.queuedIds).first(size_t(g_PlayoutStatus.queuedCount));
    const auto found = std::ranges::find(queued, id);
    return found != queued.end() ? int(found - queued.begin()) : -1;
}

// Whether the item, or one below it, is on air, queued or held for resuming while the player runs. Such an item is
// neither deleted nor moved to another block, whether the operator or a network client asks. The player is asked
// itself, so that the answer also holds between two updates of g_PlayoutStatus.
bool IsItemInUse(const CPlayItem& item);

// Whether a display of the one status would also do for the other.
inline bool IsSamePlayerStatus(const PlayerStatus& a, const PlayerStatus& b) {
    const auto shown = [](const PlayerStatus& status) {
        return std::tie(status.active, status.paused, status.currentId, status.entryState, status.position,
                        status.trimIn, status.trimOut, status.queuedIds);
    };
    return shown(a) == shown(b);
}
