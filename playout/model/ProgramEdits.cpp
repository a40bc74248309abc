#include "playout/model/ProgramEdits.h"

#include "platform/system/Path.h"
#include "playout/model/ClipItem.h"

namespace {

std::function<bool(const CPlayItem&)> g_InUseTest;

// Those that change only what the lists show, or what is read when the item starts.
bool AltersWhatAirs(const CPlayItem& item, const QString& name) {
    if (item.As<CBlockItem>())
        return name == "Loop" || name == "Cont";
    static const QStringList kShownOnly = {"Name",  "Note",      "Category", "Logo",
                                           "INote", "TrimGroup", "TrimPart", "GpiNote"};
    return !kShownOnly.contains(name);
}

ItemPtr Detach(CPlayItem& item) {
    const CItemLock lock(item);
    return ItemPtr(static_cast<CPlayItem*>(DetachTreeNode(&item).release()));
}

// Where InsertAfter puts an item.
int IndexAfter(const CBlockItem& block, const CPlayItem* after) {
    if (after == &block)
        return 0;
    const int index = after ? block.IndexOfChild(after) : -1;
    return index >= 0 ? index + 1 : block.GetChildCount();
}

} // namespace

namespace ProgramEdits {

void SetInUseTest(std::function<bool(const CPlayItem&)> test) {
    g_InUseTest = std::move(test);
}

bool IsInUse(const CPlayItem& item) {
    return g_InUseTest && g_InUseTest(item);
}

bool InsertAfter(CBlockItem& block, const CPlayItem* after, ItemPtr item) {
    const CItemLock lock(block);
    return InsertAt(block, IndexAfter(block, after), std::move(item));
}

bool InsertAt(CBlockItem& block, int index, ItemPtr item) {
    return block.InsertItemAt(index, std::move(item));
}

bool MoveAt(CBlockItem& block, int from, int to) {
    return block.MoveItem(from, to);
}

bool Copy(CBlockItem& block, int from, int position) {
    return block.CopyItem(from, position);
}

// The lock of the item's program is let go before it goes into the other one's.
Outcome Move(CPlayItem& item, CBlockItem& block, const CPlayItem* after) {
    if (&item == &block || item.IsAncestorOf(&block))
        return Outcome::Failed;
    if (item.GetLock() == block.GetLock()) {
        const CItemLock lock(block);
        if (item.GetParent() == &block) {
            if (after == &item)
                return Outcome::Done;
            const int from = block.IndexOfChild(&item);
            const int to = IndexAfter(block, after);
            return block.MoveItem(from, to) ? Outcome::Done : Outcome::Failed;
        }
        if (IsInUse(item))
            return Outcome::Refused;
        ItemPtr detached = Detach(item);
        return detached && InsertAfter(block, after, std::move(detached)) ? Outcome::Done : Outcome::Failed;
    }
    {
        const CItemLock lock(item);
        if (IsInUse(item))
            return Outcome::Refused;
    }
    ItemPtr detached = Detach(item);
    return detached && InsertAfter(block, after, std::move(detached)) ? Outcome::Done : Outcome::Failed;
}

Outcome Delete(CPlayItem& item) {
    const CItemLock lock(item);
    if (IsInUse(item))
        return Outcome::Refused;
    CBlockItem* const parent = item.GetParentBlock();
    if (!Detach(item))
        return Outcome::Failed;
    if (parent)
        CBlockItem::AskForRecue(*parent);
    return Outcome::Done;
}

CNameValueList SetProperties(CPlayItem& item, const CNameValueList& values) {
    const CItemLock lock(item);
    CNameValueList changed;
    bool airs = false;
    for (const auto& [name, value] : values) {
        if (item.SetProperty(name, value) == PropertyResult::Changed) {
            changed.Add(name, value);
            airs = airs || AltersWhatAirs(item, name);
        }
    }
    if (airs)
        CBlockItem::AskForRecue(item);
    return changed;
}

PropertyResult SetProperty(CPlayItem& item, const QString& name, const QString& value) {
    const CItemLock lock(item);
    const PropertyResult result = item.SetProperty(name, value);
    if (result == PropertyResult::Changed && AltersWhatAirs(item, name))
        CBlockItem::AskForRecue(item);
    return result;
}

void ItemChanged(CPlayItem& item) {
    const CItemLock lock(item);
    item.OnChanged();
    CBlockItem::AskForRecue(item);
}

void CorrectClip(CClipItem& clip, const QString& path, ClipMedia media) {
    const CItemLock lock(clip);
    if (clip.GetFileName() != path)
        return;
    // A clip from a text playlist, or one given another file over the network, is now named after its file.
    if (media.validity == ClipMedia::kPlayable && clip.GetName() != ExtractFileTitle(path))
        clip.SetFile(path);
    clip.SetMedia(std::move(media));
}

} // namespace ProgramEdits
