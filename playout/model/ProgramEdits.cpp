#include "playout/model/ProgramEdits.h"

#include "platform/system/Path.h"
#include "playout/model/ClipItem.h"

#include <algorithm>
#include <array>

namespace {

std::function<bool(const CPlayItem&)> g_InUseTest;

ProgramEdits::IEditNews* g_News = nullptr;
// Of the CToldAsOne alive; whether one of them tells in place of the edits.
int g_AsOneDepth = 0;
bool g_TellsInstead = false;
// Items inserted one behind the other while a CToldAsOne lives, not yet told.
struct PendingInsert {
    const CBlockItem* block = nullptr;
    int first = 0;
    std::vector<const CPlayItem*> items;
} g_Pending;

bool IsTold() {
    return g_News && !g_TellsInstead;
}

// Before any other edit, so that no item told of is gone by then.
void TellPending() {
    PendingInsert pending = std::exchange(g_Pending, {});
    if (pending.block && IsTold())
        g_News->Inserted(*pending.block, pending.first, pending.items);
}

void TellInserted(const CBlockItem& block, const CPlayItem& item) {
    if (!IsTold())
        return;
    const int index = block.IndexOfChild(&item);
    if (g_AsOneDepth == 0)
        return g_News->Inserted(block, index, std::array{&item});
    if (g_Pending.block != &block || index != g_Pending.first + int(g_Pending.items.size())) {
        TellPending();
        g_Pending = {&block, index, {}};
    }
    g_Pending.items.push_back(&item);
}

void TellMoved(const CPlayItem& item, const CBlockItem& block) {
    if (!IsTold())
        return;
    const int row = block.IndexOfChild(&item);
    const CPlayItem& before = row > 0 ? *block.GetItem(row - 1) : static_cast<const CPlayItem&>(block);
    g_News->Moved(item.GetIdText(), block.GetIdText(), before.GetIdText());
}

// Not of an item that is in no program yet, such as a copy about to be inserted.
void TellProperties(const CPlayItem& item, const CNameValueList& values) {
    if (IsTold() && !values.IsEmpty() && item.GetParent())
        g_News->PropertiesChanged(item, values);
}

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

namespace {

Outcome MoveUntold(CPlayItem& item, CBlockItem& block, const CPlayItem* after) {
    // Moved items are told of as such, not as inserted.
    const auto insertAfter = [&](ItemPtr detached) {
        const CItemLock lock(block);
        return block.InsertItemAt(IndexAfter(block, after), std::move(detached));
    };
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
        return detached && insertAfter(std::move(detached)) ? Outcome::Done : Outcome::Failed;
    }
    {
        const CItemLock lock(item);
        if (IsInUse(item))
            return Outcome::Refused;
    }
    ItemPtr detached = Detach(item);
    return detached && insertAfter(std::move(detached)) ? Outcome::Done : Outcome::Failed;
}

} // namespace

void SetInUseTest(std::function<bool(const CPlayItem&)> test) {
    g_InUseTest = std::move(test);
}

bool IsInUse(const CPlayItem& item) {
    return g_InUseTest && g_InUseTest(item);
}

void SetNews(IEditNews* news) {
    g_News = news;
}

CToldAsOne::CToldAsOne() {
    ++g_AsOneDepth;
}

CToldAsOne::CToldAsOne(std::function<void()> tell) : CToldAsOne() {
    if (g_TellsInstead)
        return;
    TellPending();
    g_TellsInstead = true;
    m_tell = std::move(tell);
}

CToldAsOne::~CToldAsOne() {
    if (m_tell)
        g_TellsInstead = false;
    if (--g_AsOneDepth == 0)
        TellPending();
    if (m_tell)
        m_tell();
}

bool InsertAfter(CBlockItem& block, const CPlayItem* after, ItemPtr item) {
    const CItemLock lock(block);
    return InsertAt(block, IndexAfter(block, after), std::move(item));
}

bool InsertAt(CBlockItem& block, int index, ItemPtr item) {
    const CItemLock lock(block);
    const CPlayItem* const inserted = item.get();
    if (!block.InsertItemAt(index, std::move(item)))
        return false;
    TellInserted(block, *inserted);
    return true;
}

bool MoveAt(CBlockItem& block, int from, int to) {
    const CItemLock lock(block);
    TellPending();
    const CPlayItem* const item = block.GetItem(from);
    if (!block.MoveItem(from, to))
        return false;
    if (item && block.IndexOfChild(item) != from)
        TellMoved(*item, block);
    return true;
}

bool Copy(CBlockItem& block, int from, int position) {
    const CItemLock lock(block);
    TellPending();
    if (!block.CopyItem(from, position))
        return false;
    if (const CPlayItem* copy = block.GetItem(std::clamp(position, 0, block.GetChildCount() - 1)))
        TellInserted(block, *copy);
    return true;
}

// The lock of the item's program is let go before it goes into the other one's.
Outcome Move(CPlayItem& item, CBlockItem& block, const CPlayItem* after) {
    if (&item == &block || item.IsAncestorOf(&block))
        return Outcome::Failed;
    TellPending();
    const Outcome outcome = MoveUntold(item, block, after);
    // An item moved after itself stays, and nobody is told.
    if (outcome == Outcome::Done && after != &item && item.GetParent() == &block) {
        const CItemLock lock(block);
        TellMoved(item, block);
    }
    return outcome;
}

Outcome Delete(CPlayItem& item) {
    const CItemLock lock(item);
    if (IsInUse(item))
        return Outcome::Refused;
    TellPending();
    CBlockItem* const parent = item.GetParentBlock();
    const QString id = item.GetIdText();
    if (!Detach(item))
        return Outcome::Failed;
    if (parent)
        CBlockItem::AskForRecue(*parent);
    if (IsTold())
        g_News->Deleted(id);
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
    TellProperties(item, changed);
    return changed;
}

PropertyResult SetProperty(CPlayItem& item, const QString& name, const QString& value) {
    const CItemLock lock(item);
    const PropertyResult result = item.SetProperty(name, value);
    if (result != PropertyResult::Changed)
        return result;
    if (AltersWhatAirs(item, name))
        CBlockItem::AskForRecue(item);
    CNameValueList changed;
    changed.Add(name, value);
    TellProperties(item, changed);
    return result;
}

void ItemChanged(CPlayItem& item) {
    const CItemLock lock(item);
    item.OnChanged();
    CBlockItem::AskForRecue(item);
}

void InsideEventsChanged(CClipItem& clip) {
    const CItemLock lock(clip);
    ItemChanged(clip);
    if (IsTold())
        g_News->InsideEventsChanged(clip);
}

void CorrectClip(CClipItem& clip, const QString& path, ClipMedia media) {
    const CItemLock lock(clip);
    if (clip.GetFileName() != path)
        return;
    // A clip from a text playlist, or one given another file over the network, is now named after its file.
    // Of the properties, only the name changes; the media are none.
    if (media.validity == ClipMedia::kPlayable && clip.GetName() != ExtractFileTitle(path)) {
        clip.SetFile(path);
        CNameValueList changed;
        changed.Add("Name", clip.GetName());
        TellProperties(clip, changed);
    }
    clip.SetMedia(std::move(media));
}

} // namespace ProgramEdits
