#pragma once

#include "playout/model/PlayItem.h"

// Hands the items of a program to g_Player. For the window thread; the caller need not hold the program's lock, and
// had better not, since clips are opened here.

// Where the new entry goes: behind what is queued, or on air at once in place of it all.
enum class QueueMode { Append, Cut };

// As a start position: the item's own beginning, which for a clip is its trim in.
constexpr int64_t kFromTrimIn = -1;

struct HandOffResult {
    enum Bit : uint32_t {
        kQueued = 1, // also set by a walk that ends for lack of a next item
        kMediaRefreshed = 2,
        kPassedOver = 4,
        kMarkedUnplayable = 8,
        kEndReached = 16,
    };

    uint32_t bits = 0;
    // The item that was queued.
    CPlayItem* item = nullptr;

    bool WasQueued() const { return item != nullptr; }
    bool ReachedEnd() const { return bits & kEndReached; }
    bool ChangedLists() const { return bits & (kMediaRefreshed | kPassedOver | kMarkedUnplayable); }
};

// Tries this one item. The start is in milliseconds on the item's own timeline.
HandOffResult HandItemToPlayer(CPlayItem& item, int64_t start, QueueMode mode);

// These go on in play order until an item can be queued, the program ends, or an item comes round again.
HandOffResult QueueFromItem(QueueMode mode, CPlayItem& item, int64_t start);
HandOffResult QueueAfterItem(QueueMode mode, CPlayItem& item);

inline HandOffResult QueueFromItemAtTrim(QueueMode mode, CPlayItem& item) {
    return QueueFromItem(mode, item, kFromTrimIn);
}
