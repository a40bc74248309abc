#include "playout/model/ClipFileChecker.h"

#include "platform/system/File.h"
#include "platform/system/Path.h"
#include "playout/model/ClipItem.h"
#include "playout/model/PlayOrder.h"
#include "playout/model/ProgramEdits.h"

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

// Finds a listed clip again for its correction without a walk through the program each time; used by the thread
// that corrects. A clip that leaves the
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

struct Correction {
    ClipState before;
    ClipMedia media;
};

// Posted as the round goes on, so that the first corrections show before the round ends, and so that the thread that
// corrects holds the lock no longer than for one batch.
constexpr size_t kCorrectionsPerBatch = kItemsPerHold;

void Correct(CBlockItem& program, CClipFinder& finder, std::vector<Correction>& batch) {
    const CItemLock lock(program);
    for (Correction& correction : batch) {
        if (CClipItem* clip = finder.Find(program, correction.before)) {
            ProgramEdits::CorrectClip(*clip, correction.before.path, std::move(correction.media));
            finder.Changed(program);
        }
    }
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

bool CClipFileChecker::StartChecking(CBlockItem* mainProgram, CBlockItem* schedulerProgram, Post post) {
    if (IsRunning())
        return false;
    m_programs = {mainProgram, schedulerProgram};
    m_post = std::move(post);
    return Start();
}

void CClipFileChecker::Run() {
    while (Sleep(m_interval.load())) {
        for (CBlockItem* program : m_programs) {
            if (!program)
                continue;
            if (m_options & kProbeAhead)
                ProbeAhead(*program);
            CheckProgram(*program, m_post);
        }
    }
}

void CClipFileChecker::ProbeAhead(CBlockItem& program) const {
    for (const QString& path : ListFilesAhead(program, m_probeStartId)) {
        if (!IsStopRequested())
            ClipMedia().Probe(path);
    }
}

void CClipFileChecker::CheckProgram(CBlockItem& program, const Post& post) const {
    const ClipRound round = ListClips(program);
    const auto finder = std::make_shared<CClipFinder>(round.version);
    std::vector<Correction> batch;
    const auto send = [&] {
        if (batch.empty())
            return;
        post([&program, finder, corrections = std::make_shared<std::vector<Correction>>(std::move(batch))] {
            Correct(program, *finder, *corrections);
        });
        batch.clear();
    };
    for (const ClipState& clip : round.clips) {
        if (IsStopRequested())
            break;
        if (ClipMedia media = LookAtFile(clip); media != clip.media)
            batch.push_back({clip, std::move(media)});
        if (batch.size() == kCorrectionsPerBatch)
            send();
    }
    send();
}
