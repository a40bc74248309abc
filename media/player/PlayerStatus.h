#pragma once

#include "media/source/XFileSource.h"

#include <array>

enum class PlayerState { Idle = 0, Paused = 1, Playing = 2 };

enum class EntryState {
    None = 0,
    Present = 1,
    // The player has asked for what follows it, or already holds that. FlushQueue takes this back.
    Requested = 3,
};

constexpr int kMaxQueuedIds = 32;

struct PlayerStatus {
    // When the record was taken, as GetLocalTimeMs gives it.
    int64_t localTimeMs = 0;
    // Times in the current entry's file. Trim out is its effective end, and never 0 while there is an entry.
    RefTime position = 0;
    RefTime trimIn = 0;
    RefTime trimOut = 0;
    // At least the position; negative when nothing is loaded.
    RefTime length = -1;
    uint32_t currentId = 0;
    EntryState entryState = EntryState::None;
    // The current entry first.
    std::array<uint32_t, kMaxQueuedIds> queuedIds{};
    // At most kMaxQueuedIds.
    int queuedCount = 0;
    // The current entry's remainder included.
    RefTime queuedDuration = 0;
    // Paused or playing.
    bool active = false;
    bool paused = false;
};

struct QueueStats {
    int count = 0;
    RefTime duration = 0;
    // Of the first entries; all 0 for one that is no clip.
    std::array<ReadCacheFill, 4> caches{};
};

struct PoolStats {
    int videoUsed = 0;
    int videoTotal = 0;
    int audioUsed = 0;
    int audioTotal = 0;
};
