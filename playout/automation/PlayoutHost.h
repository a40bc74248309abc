#pragma once

#include "platform/system/Clock.h"
#include "playout/model/PlayItem.h"

#include <functional>

// The player, as network clients are told of it.
struct PlayoutStatus {
    // The values go on the wire.
    enum class State { Idle = 0, Running = 1, Paused = 2 };

    State state = State::Idle;
    ItemId currentId = 0;
    std::vector<ItemId> queuedIds;
    RefTime position = 0;
    RefTime trimIn = 0;
    RefTime trimOut = 0;
    RefTime total = 0;
    std::array<uint16_t, 16> levels{};
};

// The on-air item that a scheduled playlist has interrupted; an id of 0 for none.
struct HeldItem {
    ItemId id = 0;
    RefTime position = 0;
};

// Tells a client whether its command was carried out; once, on the window thread, and perhaps only once a clip has
// been opened.
using NetAnswer = std::function<void(bool carriedOut)>;

// What the control server needs of the playout program. Called on the window thread, with no lock held but, in
// the first two, perhaps a program's. Positions and offsets are in milliseconds.
class IPlayoutHost {
public:
    virtual ~IPlayoutHost() = default;

    virtual PlayoutStatus GetPlayoutStatus() const = 0;
    virtual HeldItem GetHeldItem() const = 0;
    // A line for the user log, with its line end.
    virtual void LogRemoteLine(const QString& line) = 0;
    // What is on air, queued or held for resuming, or holds such an item, may be neither deleted nor moved to
    // another block. The caller holds the item's lock.
    virtual bool IsItemInUse(const CPlayItem& item) const = 0;

    // These two answer once what they put on air or queued is open, or could not be.
    virtual void NetPlay(NetAnswer answer) = 0;
    virtual void NetPause() = 0;
    virtual void NetCue(NetAnswer answer) = 0;
    virtual void NetStop() = 0;
    // These three answer once the item is on air or queued, so that the window thread never waits for its clip.
    virtual void NetNext(NetAnswer answer) = 0;
    virtual void NetPlayItem(ItemId id, int64_t start, NetAnswer answer) = 0;
    // A negative start stands for the item's own.
    virtual void NetJump(ItemId id, int64_t start, NetAnswer answer) = 0;
    virtual void NetCueItem(ItemId id, int64_t position, NetAnswer answer) = 0;
    virtual void NetDecue(ItemId id) = 0;
    // An empty path keeps the loaded program. The index counts in tree order, the program being 0. The file is read
    // and the clip opened off the window thread, and the answer follows.
    virtual void NetPlayProgramFile(const QString& path, int index, int64_t start, int64_t offset,
                                    NetAnswer answer) = 0;

    // Runs `make` (files to read, clips to open) on a thread of its own, and hands the items it made, which lie in no
    // program, to `done` on the window thread.
    virtual void MakeItemsAside(std::function<ItemList()> make, std::function<void(ItemList items)> done) = 0;

    // Around a client's edit, which may delete any item, the shown playlist included; views must not look at the
    // programs in between. OnNetListChanged follows with the edited item or block, which may be gone.
    virtual void OnNetEditBegin() = 0;
    virtual void OnNetEditEnd() = 0;
    virtual void OnNetListChanged(ItemId id) = 0;
};
