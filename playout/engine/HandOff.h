#pragma once

#include "playout/model/PlayItem.h"

#include <functional>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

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
        // Given up for a later cut or a stop: nothing was done, and nothing more is to be done.
        kDropped = 32,
    };

    uint32_t bits = 0;
    // The item that was queued.
    CPlayItem* item = nullptr;

    bool WasQueued() const { return item != nullptr; }
    bool ReachedEnd() const { return bits & kEndReached; }
    bool WasDropped() const { return bits & kDropped; }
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

class CClipItem;
struct ClipRequest;
struct OpenedClip;

// Opens clips for the player, each on a thread of its own, and hands what each open gave to its `deliver`, on that
// thread. Waits for the openers when it goes, each no longer than an open's deadline.
class CClipOpeners {
public:
    using Deliver = std::function<void(std::shared_ptr<const ClipRequest>, std::shared_ptr<OpenedClip>)>;

    CClipOpeners();
    ~CClipOpeners();
    CClipOpeners(const CClipOpeners&) = delete;
    CClipOpeners& operator=(const CClipOpeners&) = delete;

    void Open(std::shared_ptr<const ClipRequest> request, Deliver deliver);

private:
    struct Opener;
    std::vector<std::unique_ptr<Opener>> m_openers;
};

// Answers the player's request for what follows an item, as QueueAfterItem does in Append mode, but without holding
// the window thread for any open: each clip is opened on a thread of its own and queued once it is open, from what
// is posted back to the window thread. A clip that cannot be opened is marked and passed over, as by the walk above,
// and a slow one delays only itself while what is queued plays on. For the window thread.
class CSuccessorWalk {
public:
    // Hands an action to the window thread; called from the openers.
    using Post = std::function<void(std::function<void()>)>;
    // The walk's result, on the window thread.
    using Done = std::function<void(const HandOffResult& result)>;

    explicit CSuccessorWalk(Post post);
    // Waits for the openers, each no longer than an open's deadline.
    ~CSuccessorWalk();
    CSuccessorWalk(const CSuccessorWalk&) = delete;
    CSuccessorWalk& operator=(const CSuccessorWalk&) = delete;

    // Answers the request for the successor of `awaited`, in place of any walk before. `done` may come before this
    // returns, and never comes for a walk that another replaced, or once the player no longer awaits the answer.
    void Start(ItemId awaited, Done done);
    bool IsBusy() const { return m_busy; }

private:
    void StartOver();
    void Go(CPlayItem* item);
    void Open(const CClipItem& clip);
    void OnOpened(uint64_t generation, const ClipRequest& request, OpenedClip& opened);
    void Finish(const HandOffResult& result);
    void Drop();

    const Post m_post;
    // What is posted checks that the walk is still there.
    std::shared_ptr<int> m_alive = std::make_shared<int>();
    uint64_t m_generation = 0;
    ItemId m_awaited = 0;
    Done m_done;
    bool m_busy = false;
    std::unordered_set<ItemId> m_tried;
    uint32_t m_bits = 0;
    // Last, so that they are joined first.
    CClipOpeners m_openers;
};

// What a command hands to the player without waiting for its clip.
struct HandOffRequest {
    QueueMode mode = QueueMode::Cut;
    // The first item tried; or, with `after`, the one after which the walk begins.
    ItemId item = 0;
    // On the timeline of each item tried.
    int64_t start = kFromTrimIn;
    // On to the items that follow until one is queued, as QueueFromItem does; else only the one item.
    bool walks = false;
    bool after = false;
    // Where the items are found by id, also once a clip is open; the two programs when not given.
    std::function<CPlayItem*(ItemId)> find;
};

// Carries out hand-offs as HandItemToPlayer, QueueFromItem and QueueAfterItem do, but without holding the window
// thread for any open: each clip is opened on a thread of its own and queued once it is open, so that what is on
// air plays on until then. A clip that was taken out meanwhile is not queued, one that was given another file or
// trims is opened again. A cut drops every hand-off under way, and so does Drop. One object, made by the window;
// for the window thread.
class CHandOffs {
public:
    using Post = CSuccessorWalk::Post;
    // On the window thread, once for each hand-off; with kDropped when it was dropped.
    using Done = std::function<void(const HandOffResult& result)>;

    explicit CHandOffs(Post post);
    // Waits for the openers, each no longer than an open's deadline.
    ~CHandOffs();
    CHandOffs(const CHandOffs&) = delete;
    CHandOffs& operator=(const CHandOffs&) = delete;

    // `done` may come before this returns. The id names the hand-off for Cancel while it is under way.
    uint64_t Start(HandOffRequest request, Done done);
    // Drops that one hand-off, if it is still under way.
    void Cancel(uint64_t id);
    void Drop();
    bool IsBusy() const { return !m_walks.empty(); }
    bool IsUnderWay(uint64_t id) const;

private:
    struct Walk;

    void Go(uint64_t id, CPlayItem* item);
    void Open(uint64_t id, const CClipItem& clip);
    void OnOpened(uint64_t id, const ClipRequest& request, OpenedClip& opened);
    void Fail(uint64_t id, CPlayItem& item, uint32_t bits);
    void Finish(uint64_t id, const HandOffResult& result);

    const Post m_post;
    std::shared_ptr<int> m_alive = std::make_shared<int>();
    uint64_t m_lastId = 0;
    std::map<uint64_t, Walk> m_walks;
    // Last, so that they are joined first.
    CClipOpeners m_openers;
};

// Through the window's CHandOffs; at once, on this thread, while there is none. The id is 0 unless the hand-off is
// still under way when this returns.
uint64_t StartHandOff(HandOffRequest request, CHandOffs::Done done);
// Drops that hand-off, if it is still under way; its `done` follows with kDropped.
void CancelHandOff(uint64_t id);
// Drops the hand-offs under way, as a stop must.
void DropHandOffs();
// While one is, what is on air is about to change.
bool AreHandOffsUnderWay();
