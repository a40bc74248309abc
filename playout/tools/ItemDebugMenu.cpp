#include "playout/tools/ItemDebugMenu.h"

#include "common/foundation/Format.h"
#include "platform/system/Path.h"
#include "platform/window/Application.h"
#include "platform/window/Clipboard.h"
#include "playout/app/CommandMenu.h"
#include "playout/model/BlockItem.h"
#include "playout/model/ClipItem.h"
#include "playout/model/ProgramEdits.h"

#include <QFileInfo>

namespace {

constexpr int kMostParts = 100;
constexpr int kEveryPartUpTo = 20;
constexpr int kPartsStep = 5;
constexpr int64_t kOverlapMs = 5000;
constexpr int64_t kLabelExtraMs = 10000;
constexpr int64_t kNearEndMs = 1000;

// The outermost block above the item: the program.
CBlockItem* GetTopBlock(CPlayItem& item) {
    CBlockItem* top = nullptr;
    for (CBlockItem* block = item.GetParentBlock(); block; block = block->GetParentBlock())
        top = block;
    return top;
}

// The clips below the block whose file is that one, compared without case.
std::vector<CClipItem*> FindClipsOfFile(const CBlockItem& top, const QString& file) {
    std::vector<CTreeNode*> nodes;
    top.CollectDescendants(nodes);
    std::vector<CClipItem*> clips;
    for (CTreeNode* node : nodes) {
        auto* clip = static_cast<CPlayItem*>(node)->As<CClipItem>();
        if (clip && clip->GetFileName().compare(file, Qt::CaseInsensitive) == 0)
            clips.push_back(clip);
    }
    return clips;
}

void SetTrims(CClipItem& clip, int32_t group, int32_t part, int64_t in, int64_t out) {
    CNameValueList trims;
    trims.Add("TrimGroup", QString::number(group));
    trims.Add("TrimPart", QString::number(part));
    trims.Add("TrimIn", QString::number(in));
    trims.Add("TrimOut", QString::number(out));
    ProgramEdits::SetProperties(clip, trims);
}

// The item again, or null when a client has deleted it while the menu was open.
CClipItem* FindClip(CBlockItem& program, ItemId id) {
    CPlayItem* const item = FindItemById(&program, id);
    return item ? item->As<CClipItem>() : nullptr;
}

CCommandMenu MakeSplitMenu(CBlockItem& program, const CClipItem& clip) {
    CCommandMenu menu;
    const int64_t duration = clip.GetMediaDuration();
    const int seconds = static_cast<int>(std::min<int64_t>(duration / 1000, kMostParts));
    for (int parts = 2; parts <= seconds; ++parts) {
        if (parts > kEveryPartUpTo && parts % kPartsStep != 0)
            continue;
        menu.Add(Format("Split in %d parts, %s each", parts, FormatDurationShort(duration / parts + kLabelExtraMs)),
                 [&program, id = clip.GetId(), parts] {
                     const CItemLock lock(program);
                     if (CClipItem* found = FindClip(program, id))
                         SplitClip(*found, parts);
                 });
    }
    return menu;
}

} // namespace

QString FormatDurationShort(int64_t ms) {
    const int hundredths = static_cast<int>(ms % 1000 * 100 / 1000);
    const int64_t seconds = ms / 1000;
    if (seconds >= 3600) {
        return QString::asprintf("%02d:%02d:%02d.%02d", static_cast<int>(seconds / 3600),
                                 static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60), hundredths);
    }
    if (seconds >= 60)
        return QString::asprintf("%02d:%02d.%02d", static_cast<int>(seconds / 60), static_cast<int>(seconds % 60),
                                 hundredths);
    if (seconds > 0)
        return QString::asprintf("%02d.%02d", static_cast<int>(seconds), hundredths);
    return QString::asprintf("0.%02d", hundredths);
}

bool SplitClip(CClipItem& clip, int parts) {
    const CItemLock lock(clip);
    CBlockItem* const playlist = clip.GetParentBlock();
    CBlockItem* const top = GetTopBlock(clip);
    if (!playlist || parts < 2)
        return false;
    const QString file = clip.GetFileName();
    const int32_t oldGroup = clip.GetTrimGroup();
    int32_t newGroup = 0;
    for (const CClipItem* other : FindClipsOfFile(*top, file))
        newGroup = std::max(newGroup, other->GetTrimGroup());
    ++newGroup;

    const int64_t duration = clip.GetMediaDuration();
    const int64_t length = duration / parts;
    CClipItem* part = &clip;
    for (int index = 0; index < parts; ++index) {
        if (index > 0) {
            ItemPtr clone = part->CloneItem();
            auto* const next = clone->As<CClipItem>();
            if (!next || !ProgramEdits::InsertAt(*playlist, playlist->IndexOfChild(part) + 1, std::move(clone)))
                return false;
            part = next;
        }
        const int64_t in = std::max<int64_t>(index * length - kOverlapMs, 0);
        int64_t out = std::min(in + length + kOverlapMs, duration);
        if (std::abs(duration - out) <= kNearEndMs)
            out = 0;
        SetTrims(*part, newGroup, index, in, out);
    }
    if (oldGroup == 0)
        return true;
    // The parts of the earlier split of this clip.
    for (CClipItem* other : FindClipsOfFile(*top, file)) {
        if (other->GetTrimGroup() != oldGroup)
            continue;
        ProgramEdits::Delete(*other);
    }
    return true;
}

void AddItemDebugMenu(CCommandMenu& menu, CBlockItem& program, const CPlayItem* item) {
    CCommandMenu debug;
    const CClipItem* const clip = item ? item->As<CClipItem>() : nullptr;
    if (clip) {
        const QString file = clip->GetFileName();
        const auto clearMark = [&program, id = clip->GetId()](const char* property) {
            const CItemLock lock(program);
            if (CClipItem* found = FindClip(program, id))
                ProgramEdits::SetProperty(*found, property, "0");
        };
        debug.Add("Copy path", [file] { PutClipboardText(file); });
        debug.Add("Open clip folder", [file] { OpenWithDesktop(QFileInfo(file).absolutePath() + '/'); });
        debug.AddSeparator();
        debug.Add("Mark:  In Clear", [clearMark] { clearMark("TrimIn"); });
        debug.Add("Mark: Out Clear", [clearMark] { clearMark("TrimOut"); });
        if (clip->GetParentBlock() && clip->GetMediaDuration() >= 2000)
            debug.AddSubMenu(Format("Split with %s over", FormatDurationShort(kOverlapMs)),
                             MakeSplitMenu(program, *clip));
        debug.AddSeparator();
    }
    debug.Add("Open Program Folder", [] { OpenWithDesktop(GetProgramFolder()); });
    menu.AddSeparator();
    menu.AddSubMenu("Debug", std::move(debug));
}
