#include "playout/model/ClipFileChecker.h"

#include "platform/system/File.h"
#include "platform/system/Path.h"
#include "playout/model/ClipItem.h"
#include "playout/model/PlayOrder.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <unordered_map>

namespace {

constexpr int kClipsAhead = 4;

// What is needed of a clip while the program is unlocked, and the clip may go.
struct ClipState {
    ItemId id;
    QString path;
    ClipMedia media;
    CClipItem* item; // good only while the program's version says so: see CClipFinder
};

// One round's clips, and the program's version when they were listed; 0 when it changed while they were.
struct ClipRound {
    std::vector<ClipState> clips;
    uint64_t version = 0;
};

// The items visited under one hold of the lock, so that a large program is listed in parts with the lock let go
// between them: the window thread waits at most for one part. A lock let go and taken again at once would rarely
// pass to a thread that waits for it, so the listing pauses after each part for as long as the part took, and
// holds the lock at most half of the time.
constexpr int kItemsPerHold = 2'000;
constexpr auto kLeastPause = std::chrono::microseconds(100);

// Where a listing stopped, as the child indices from the program down, so that it can go on after the lock was let go
// whatever changed meanwhile: an item that an edit has moved is at worst listed twice, or left to the next round.
using ItemPath = std::vector<int>;

ItemPath PathOf(const CPlayItem& item) {
    ItemPath path;
    for (const CTreeNode* node = &item; const CTreeNode* parent = node->GetParent(); node = parent)
        path.push_back(parent->IndexOfChild(node));
    std::ranges::reverse(path);
    return path;
}

// The item at the path, or, where the path now ends early, the first item after the last that it still reaches.
CPlayItem* ItemAt(CBlockItem& program, const ItemPath& path) {
    CTreeNode* node = &program;
    for (const int index : path) {
        CTreeNode* child = node->GetChild(index);
        if (!child)
            return static_cast<CPlayItem*>(node->GetLastDescendant()->GetNextInOrder());
        node = child;
    }
    return static_cast<CPlayItem*>(node);
}

ClipRound ListClips(CBlockItem& program) {
    ClipRound round;
    bool changed = false;
    for (ItemPath next{0}; !next.empty();) {
        const auto started = std::chrono::steady_clock::now();
        {
            const CItemLock lock(program);
            changed = changed || (round.version != 0 && program.GetVersion() != round.version);
            round.version = program.GetVersion();
            CPlayItem* item = ItemAt(program, next);
            for (int visited = 0; item && visited < kItemsPerHold; ++visited, item = item->GetNextItemInOrder()) {
                if (auto* clip = item->As<CClipItem>())
                    round.clips.push_back({clip->GetId(), clip->GetFileName(), clip->GetMedia(), clip});
            }
            next = item ? PathOf(*item) : ItemPath();
        }
        if (!next.empty())
            std::this_thread::sleep_for(std::max<std::chrono::steady_clock::duration>(
                std::chrono::steady_clock::now() - started, kLeastPause));
    }
    if (changed)
        round.version = 0;
    return round;
}

// Finds a listed clip again for its update without a walk through the program each time. A clip that leaves the
// program, or is deleted, changes the program's version; while the version is the one that the listing, or this
// round's own last update, left, the pointers taken are good. After a change by anyone else the clips are indexed by
// id once again, under the lock that the update holds.
class CClipFinder {
public:
    explicit CClipFinder(uint64_t version) : m_version(version) {}

    // The caller holds the program's lock.
    CClipItem* Find(CBlockItem& program, const ClipState& clip) {
        if (program.GetVersion() != m_version)
            Index(program);
        if (!m_indexed)
            return clip.item;
        const auto found = m_byId.find(clip.id);
        return found != m_byId.end() ? found->second : nullptr;
    }
    // After a change made under the same hold of the lock as the Find before it.
    void Changed(const CBlockItem& program) { m_version = program.GetVersion(); }

private:
    void Index(CBlockItem& program) {
        m_byId.clear();
        for (CPlayItem* item = program.GetItem(0); item; item = item->GetNextItemInOrder()) {
            if (auto* clip = item->As<CClipItem>())
                m_byId.emplace(clip->GetId(), clip);
        }
        m_indexed = true;
        m_version = program.GetVersion();
    }

    uint64_t m_version;
    bool m_indexed = false;
    std::unordered_map<ItemId, CClipItem*> m_byId;
};

bool NeedsProbe(const ClipState& clip) {
    if (clip.media.video.aspectNumerator < 0 || clip.media.validity & ClipMedia::kMissing)
        return true;
    const auto file = clip.media.fileSize != 0 ? GetFileInfo(clip.path) : std::nullopt;
    return file && file->size != clip.media.fileSize;
}

ClipMedia LookAtFile(const ClipState& clip) {
    ClipMedia media = clip.media;
    if (!FileExists(clip.path))
        media.validity |= ClipMedia::kMissing;
    else if (NeedsProbe(clip))
        media.Probe(clip.path);
    return media;
}

void Update(CBlockItem& program, CClipFinder& finder, const ClipState& before, ClipMedia media) {
    const CItemLock lock(program);
    CClipItem* clip = finder.Find(program, before);
    if (!clip || clip->GetFileName() != before.path)
        return;
    // A clip from a text playlist, or one given another file over the network, is now named after its file.
    if (media.validity == ClipMedia::kPlayable && clip->GetName() != ExtractFileTitle(before.path))
        clip->SetFile(before.path);
    clip->SetMedia(std::move(media));
    finder.Changed(program);
}

QStringList ListFilesAhead(CBlockItem& program, ItemId startId) {
    const CItemLock lock(program);
    CPlayItem* start = FindItemById(&program, startId);
    CPlayOrderWalk walk(start ? start : &program);
    QStringList paths;
    for (const CPlayItem* item = nullptr; paths.size() < kClipsAhead && (item = walk.Next()) && item != start;) {
        if (item->GetKind() == ItemKind::Clip)
            paths.append(item->GetFileName());
    }
    return paths;
}

} // namespace

bool CClipFileChecker::StartChecking(CBlockItem* mainProgram, CBlockItem* schedulerProgram) {
    if (IsRunning())
        return false;
    m_programs = {mainProgram, schedulerProgram};
    return Start();
}

void CClipFileChecker::Run() {
    while (Sleep(m_interval.load())) {
        for (CBlockItem* program : m_programs) {
            if (!program)
                continue;
            if (m_options & kProbeAhead)
                ProbeAhead(*program);
            CheckProgram(*program);
        }
    }
}

void CClipFileChecker::ProbeAhead(CBlockItem& program) const {
    for (const QString& path : ListFilesAhead(program, m_probeStartId)) {
        if (!IsStopRequested())
            ClipMedia().Probe(path);
    }
}

void CClipFileChecker::CheckProgram(CBlockItem& program) const {
    const ClipRound round = ListClips(program);
    CClipFinder finder(round.version);
    for (const ClipState& clip : round.clips) {
        if (IsStopRequested())
            return;
        if (ClipMedia media = LookAtFile(clip); media != clip.media)
            Update(program, finder, clip, std::move(media));
    }
}
