#include "playout/model/ClipFileChecker.h"

#include "platform/system/File.h"
#include "platform/system/Path.h"
#include "playout/model/ClipItem.h"
#include "playout/model/PlayOrder.h"

namespace {

constexpr int kClipsAhead = 4;

// What is needed of a clip while the program is unlocked, and the clip may go.
struct ClipState {
    ItemId id;
    QString path;
    ClipMedia media;
};

std::vector<ClipState> ListClips(CBlockItem& program) {
    const CItemLock lock(program);
    std::vector<ClipState> clips;
    for (const CPlayItem* item = program.GetItem(0); item; item = item->GetNextItemInOrder()) {
        if (const auto* clip = item->As<CClipItem>())
            clips.push_back({clip->GetId(), clip->GetFileName(), clip->GetMedia()});
    }
    return clips;
}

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

void Update(CBlockItem& program, const ClipState& before, ClipMedia media) {
    const CItemLock lock(program);
    CPlayItem* item = FindItemById(&program, before.id);
    CClipItem* clip = item ? item->As<CClipItem>() : nullptr;
    if (!clip || clip->GetFileName() != before.path)
        return;
    // A clip from a text playlist, or one given another file over the network, is now named after its file.
    if (media.validity == ClipMedia::kPlayable && clip->GetName() != ExtractFileTitle(before.path))
        clip->SetFile(before.path);
    clip->SetMedia(std::move(media));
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
    for (const ClipState& clip : ListClips(program)) {
        if (IsStopRequested())
            return;
        if (ClipMedia media = LookAtFile(clip); media != clip.media)
            Update(program, clip, std::move(media));
    }
}
